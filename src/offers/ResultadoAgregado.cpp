/*
 * Builds the Spanish text that reports a bulk adding, from a ResultadoAgregado it only reads.
 * MensajeAgregado writes the count first and adds a line for each group that is not empty, so a
 * run without exceptions gives the count alone. The database is asked only for currency names,
 * once per distinct currency that waits for a quotation.
 */
#include "offers/ResultadoAgregado.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/EnumeraCodigos.h"
#include <algorithm>

namespace kvo {
namespace {

// The trim makes a description of blanks count as empty, so the code itself is named instead: code
// "3" without one reads "la moneda 3".
std::string nombreMoneda(const std::string& moneda)
{
    const std::string nombre = sqltext::trim(gDB->DatosTabla("TA_MONEDAS", moneda, "DESCRIPCION", "CODIGO").toText());
    return nombre.empty() ? "la moneda " + moneda : nombre;
}

} // namespace

std::string MensajeAgregado(const ResultadoAgregado& r)
{
    std::string texto = r.detenido.empty() ? std::string() : r.detenido + "\r\n";
    texto += r.agregados > 0 ? "Se agregaron satisfactoriamente " + std::to_string(r.agregados) + " Items"
                             : std::string("No se han agregado Items");
    // Each currency once, with its articles in the order read.
    std::vector<std::string> monedas;
    for (const EsperaCotizacion& e : r.esperanPrecio)
        if (std::find(monedas.begin(), monedas.end(), e.moneda) == monedas.end())
            monedas.push_back(e.moneda);
    // Two passes keep both orders: articles A (currency 2), B (currency 3) and C (currency 2) give
    // one line for 2 with A and C, then one for 3 with B.
    for (const std::string& m : monedas) {
        std::vector<std::string> codigos;
        for (const EsperaCotizacion& e : r.esperanPrecio)
            if (e.moneda == m)
                codigos.push_back(e.articulo);
        texto += "\r\nAgregados sin precio hasta que se cargue la cotización del día de " + nombreMoneda(m) + ": "
               + EnumeraCodigos(codigos);
    }
    if (!r.sinPrecio.empty())
        texto += "\r\nNo se agregaron, por no tener precio en la lista: " + EnumeraCodigos(r.sinPrecio);
    if (!r.yaEstaban.empty())
        texto += "\r\nNo se agregaron, por estar ya en el Insert: " + EnumeraCodigos(r.yaEstaban);
    if (!r.noGrabados.empty())
        texto += "\r\nNo se pudieron grabar: " + EnumeraCodigos(r.noGrabados);
    // The cause already opened the message; this closes it with the consequence.
    if (!r.detenido.empty())
        texto += "\r\nSe detuvo el proceso: los Artículos que faltaban no se agregaron.";
    if (r.cancelado)
        texto += "\r\nSe canceló el proceso: los Artículos que faltaban no se agregaron.";
    return texto;
}

} // namespace kvo
