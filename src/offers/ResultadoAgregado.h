#pragma once
#include "offers/PrecioLinea.h"
#include <string>
#include <vector>

namespace kvo {

// What a bulk adding did with each article it read: how many lines it added, and the articles it
// added without a price or left out, each group for its reason.
struct ResultadoAgregado {
    long agregados = 0;
    std::vector<EsperaCotizacion> esperanPrecio;   // added, their price waiting for a quotation
    std::vector<std::string> sinPrecio;            // left out: the list does not price them
    std::vector<std::string> yaEstaban;            // left out: already lines of the Insert
    std::vector<std::string> noGrabados;           // left out: the write refused them (its box said why)
    bool cancelado = false;                        // the user stopped the run before its last article
    std::string detenido;                          // a failure that would repeat stopped the run: what to tell
};

// The closing message of a run that read articles: what stopped it, when something did, the count
// added, then each reason with its articles.
std::string MensajeAgregado(const ResultadoAgregado& r);

} // namespace kvo
