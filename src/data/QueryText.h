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

    // The value a trimmed text comparison binds to a "?" marker written in the literal's place:
    // the compared side is an expression, which every engine compares with a marker as with the
    // literal (on SQLite the adaptation collates the expression). None for an empty value, whose
    // literal Oracle reads as NULL, and for the other comparisons (a bare column compared with a
    // marker would take its own collation instead of the literal's).
    static std::optional<std::string> valorLigado(const std::string& valor, int tipodato, bool usaTrim);

    // `ligado`: the trimmed text comparison is written with a "?" marker (see valorLigado).
    static std::string existeEnTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                     int tipodato, const std::string& condicion, bool ligado = false);
    static std::string existeEnTablaST(const std::string& tabla, const std::string& valor, const std::string& campo,
                                       int tipodato, const std::string& condicion);
    static std::string existeRegistro(const std::string& tabla, const std::string& valor, const std::string& campo,
                                      int tipodato, const std::string& condicion);
    static std::string datosTabla(const std::string& tabla, const std::string& valor, const std::string& campo,
                                  int tipodato, const std::string& condicion, bool usaTrim, bool ligado = false);
    static std::string buscaMaximo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion);
    static std::string buscaMinimo(const std::string& tabla, const std::string& campo,
                                   const std::optional<std::string>& condicion);
    static std::string buscaUltimoCodigo(const std::string& tabla, const std::string& campo,
                                         const std::string& condicion);
    static std::string cuentaContable(const std::string& cuenta, bool porCodigoOpcional);
    // Made once: the price lookups ask the server's date for every article.
    static const std::string& fechaServidor();
};

} // namespace kvo
