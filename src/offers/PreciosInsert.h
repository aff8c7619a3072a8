#pragma once
#include "data/FirstUse.h"
#include "offers/clsTotales.h"
#include "platform/Amount.h"
#include <string>

namespace kvo {

// What the Insert window's pricing reads of the window's settings (taken at its Inicializa).
struct AjustesPrecio {
    std::string mClasePrecioVenta;   // ClasePrecioVenta, as read
    Amount mDecimalesArticulos;      // CantidadDecimalesArticulos: the decimals code of article amounts
    float mTasaIVA = 0;              // piva: the default VAT rate
};

// The markup of a price over a cost (pCalUtilidad true), or the price of a cost at a markup
// (false). With VentaCIVA, and unless Exento, VAT at TasaIVA (the default rate when 0) is first
// taken off the price, which is then rounded to the article decimals. Results are rounded to four
// decimals, half to even; a result beyond the amount range throws.
Amount CalPorcUtilidad(const AjustesPrecio& ventana, Amount pBase = {}, Amount pUtilidad = {}, Amount pFinal = {},
                       bool pCalUtilidad = false, bool VentaCIVA = false, bool Exento = false, double TasaIVA = 0);

// The configured sale price class (1 to 8); 0, after telling the user, when it is none of them.
int claseVentaValida(const AjustesPrecio& ventana);

// The list price of an article in the window's sale class: in the list whose key is `Grupo`, or,
// when `Grupo` is "||||", in the first list of the group named by the first ten characters of
// `textoLista` (the chosen line of the list combo) that prices it. `Grupo` comes back holding the
// key of the last list tried. The offer class applies while the list row's offer is current. An
// article the list does not price gives 0 without a message; a sale class that is not 1 to 8 is
// reported and gives 0. `mTotales` is made on first use.
Amount BuscaPrecioEnGrupo(const AjustesPrecio& ventana, FirstUse<clsTotales>& mTotales, const std::string& IdArticulo,
                          std::string& Grupo, const std::string& textoLista);

} // namespace kvo
