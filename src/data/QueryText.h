#pragma once
#include <optional>
#include <string>

namespace kvo {

// The statement texts of the existence and value queries. Callers paste their own table, column
// and condition texts into them and rely on every blank, so they are kept here, apart from the
// running, where they can be compared as they are. Text values go between apostrophes with
// inner apostrophes doubled.
struct QueryText {
    // Value kinds of `Tipodato` (the type of the value the caller holds).
    static constexpr int kTexto = 8;
    static constexpr int kFecha = 7;
    static bool esNumero(int tipodato) { return tipodato == 3 || tipodato == 4 || tipodato == 5; }

    static std::string existeEnTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                     int tipodato, const std::string& condicion);
    static std::string existeEnTablaST(const std::string& tabla, const std::string& valor, const std::string& campo,
                                       int tipodato, const std::string& condicion);
    static std::string existeRegistro(const std::string& tabla, const std::string& valor, const std::string& campo,
                                      int tipodato, const std::string& condicion);
    static std::string datosTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                  int tipodato, const std::string& condicion, bool usaTrim);
    static std::string buscaMaximo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion);
    static std::string buscaMinimo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion);
    static std::string buscaUltimoCodigo(const std::string& tabla, const std::string& campo,
                                         const std::string& condicion);
    static std::string cuentaContable(const std::string& cuenta, bool porCodigoOpcional);
    static std::string fechaServidor() { return "select getDate() as fecha"; }
};

} // namespace kvo
