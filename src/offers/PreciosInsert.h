#pragma once
#include "data/FirstUse.h"
#include "offers/clsTotales.h"
#include "platform/Amount.h"
#include <optional>
#include <string>

namespace kvo {

// What the Insert window's pricing reads of the window's settings (taken at its Inicializa).
struct AjustesPrecio {
    std::string mClasePrecioVenta;   // ClasePrecioVenta, as read
    Amount mDecimalesArticulos;      // CantidadDecimalesArticulos: the decimals code of article amounts
    float mTasaIVA = 0;              // piva: the default VAT rate
};

// The markup of a price over a cost (pCalUtilidad true), or the price of a cost at a markup
// (false), each the other's inverse. With VentaCIVA, and unless Exento, prices include VAT at
// TasaIVA (the default rate when 0): VAT is taken off a price before its markup, and put on the
// price a markup gives, whatever its sign: a markup of 0 is the cost with its VAT, one below 0 an
// offer under the cost, as an offer typed under the cost gives it. Prices are rounded to the
// article decimals, markups to four decimals, half to even; a result beyond the amount range throws.
Amount CalPorcUtilidad(const AjustesPrecio& ventana, Amount pBase = {}, Amount pUtilidad = {}, Amount pFinal = {},
                       bool pCalUtilidad = false, bool VentaCIVA = false, bool Exento = false, double TasaIVA = 0);

// Prices kept in a foreign currency (2 to 5, when several currencies are in use) are shown and
// typed in pesos at the day's quotation. `aLocal` gives the pesos of an amount in `moneda`,
// rounded to the article decimals as every amount of an article; `deLocal` the amount in
// `moneda` that sells at `pesos` today. nullopt when the day has no quotation of the currency; a
// local (or blank) currency gives the amount unchanged.
std::optional<Amount> aLocal(const AjustesPrecio& ventana, Amount importe, const std::string& moneda);
std::optional<Amount> deLocal(Amount pesos, const std::string& moneda);

// The configured sale price class (1 to 8); 0, after telling the user, when it is none of them.
int claseVentaValida(const AjustesPrecio& ventana);

// The list price of an article in the window's sale class: in the list whose key is `Grupo`, or,
// when `Grupo` is "||||", in the first list of the group named by the first ten characters of
// `textoLista` (the chosen line of the list combo) that prices it. `Grupo` comes back holding the
// key of the last list tried. The price comes rounded to the article decimals (a price converted
// from another currency has more). The offer class applies while the list row's offer is current. An
// article the list does not price gives 0 without a message; a sale class that is not 1 to 8 is
// reported and gives 0. `mTotales` is made on first use.
Amount BuscaPrecioEnGrupo(const AjustesPrecio& ventana, FirstUse<clsTotales>& mTotales, const std::string& IdArticulo,
                          std::string& Grupo, const std::string& textoLista);

} // namespace kvo
