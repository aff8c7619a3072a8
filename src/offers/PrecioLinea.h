#pragma once
#include "data/FirstUse.h"
#include "offers/PreciosInsert.h"
#include "platform/Amount.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// The article data a line's code brings (the article master's row of the code).
struct ArticuloLinea {
    std::string idArticulo;
    std::string descripcion;
    std::string presentacion;
    std::string marca;
    Amount costo;             // as kept, in `monedaCosto`
    std::string monedaCosto;
    bool exento = false;
    double tasa = 0;          // the article's VAT rate, 0 for the default one
};

// The prices of a line in pesos: its cost, its list price in the Insert's list (or the first list
// of its group that prices it) and the markup of the one over the other. A value kept in a currency
// whose quotation of the day is missing is unknown (nullopt), and so is what is computed from it;
// the line shows and stores it empty until a quotation exists.
struct PrecioLinea {
    std::optional<Amount> costo;
    std::optional<Amount> precio;
    std::optional<Amount> mupAnterior;
    std::string monedaSinCotizacion;   // the currency missing a quotation; empty when none is
};

// Reads the article of a code from the master (lent-out articles are not found); nullopt when
// there is none.
std::optional<ArticuloLinea> LeeArticuloLinea(const std::string& codigo, const std::string& clasePrecioVenta);

// A currency in which the list, or a list of the group, of the combo line `textoLista` prices the
// article and that has no quotation today; empty when there is none.
std::string MonedaDePrecioSinCotizacion(const std::string& idArticulo, const std::string& textoLista);

// Prices an article for a line of the Insert whose list is the combo line `textoLista`; `conIva`
// is whether its prices include VAT.
PrecioLinea PreciaLinea(const AjustesPrecio& ventana, FirstUse<clsTotales>& totales, const ArticuloLinea& articulo,
                        const std::string& textoLista, bool conIva);

// The offer and the current markup of a line: one computed from the other over the cost (the
// offer from the markup when `desdeOferta` is false). Unknown without a cost.
std::optional<Amount> MarkupDeOferta(const AjustesPrecio& ventana, std::optional<Amount> costo, Amount oferta,
                                     bool conIva, const ArticuloLinea& articulo);
std::optional<Amount> OfertaDeMarkup(const AjustesPrecio& ventana, std::optional<Amount> costo, Amount markup,
                                     bool conIva, const ArticuloLinea& articulo);

// The red status line's text for articles whose cost or price wait for a quotation of `moneda`.
std::string AvisoSinCotizacion(const std::string& moneda, const std::vector<std::string>& articulos);

// An article of a line that still waits for a quotation, and the currency it waits for.
struct EsperaCotizacion {
    std::string articulo;
    std::string moneda;
};

// Gives the stored lines of Insert `numero` that wait for a quotation (an article with no cost or
// no price) what they lack, now that the day's quotations allow it: cost, price, previous markup,
// and the markup of their offer (or the offer of a markup typed without it).
struct LineasCompletadas {
    int completadas = 0;                   // lines that got something
    std::vector<EsperaCotizacion> esperan; // articles that still wait
};
LineasCompletadas CompletaLineasSinPrecio(const AjustesPrecio& ventana, FirstUse<clsTotales>& totales, int64_t numero,
                                          const std::string& textoLista, bool conIva);

} // namespace kvo
