#pragma once
#include "vouchers/ListaComprobantes.h"
#include <cstdint>
#include <functional>
#include <string>

namespace kvo {

// The engine of the voucher selection dialog: turns the mode word, the caller's filter and the two
// search texts into one statement, reads it and fills the list. The dialog owns one and shows its
// list.
class SeleccionCptes {
public:
    static constexpr const char* kPistaNombre = "Buscar por nombre...";
    static constexpr const char* kPistaNumero = "Buscar por Numero...";
    // The image tags, index 1 to 11.
    static const std::vector<std::string>& etiquetas();

    // `medir` gives the width in twips of a text in the list's font (the header widths).
    explicit SeleccionCptes(std::function<int(const std::string&)> medir);

    std::string tc;        // the mode word; after the first run the plain voucher type
    std::string Filtro;    // the caller's SQL condition (program text)
    std::string TxtNombre = kPistaNombre;
    std::string TxtNumero = kPistaNumero;
    ListaComprobantes ListView1;

    // Rebuilds the list for the mode and the search texts. Errors go to the standard error dialog.
    void ConsultaCptes();
    // The column headers of the type.
    void Encolumnar();
    // The 1-based index of the image tagged so (trimmed, any case); "Generico" when none is.
    int16_t ObtieneIndiceImagen(const std::string& tag) const;

    // The mode resolution of the first run (done by ConsultaCptes; public for the statement texts).
    void resolverModo();
    // The search condition: by number when the number box holds a search, else by name, else empty.
    std::string condicionBusqueda() const;
    // The statement of the mode; in the "OC" and "FP" modes it first takes "where" out of Filtro.
    std::string sentencia();

    bool pendientes() const { return mPendientes; }
    bool usaReferencia() const { return mUsaReferencia; }
    void setUsaReferencia(bool usa) { mUsaReferencia = usa; }

private:
    void leerConfiguracion();
    void llenar(const std::string& sql);

    std::function<int(const std::string&)> medir_;
    bool resuelto_ = false;
    bool mPendientes = false;
    bool mUsaReferencia = false;
    bool escapeCorchetes_ = true;
};

} // namespace kvo
