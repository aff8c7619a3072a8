#pragma once
#include "platform/Amount.h"
#include "platform/Variant.h"
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class GridModel;

// The offer value and the margin of the quantities of one business unit.
struct TotalUnidad {
    Amount total;          // offer price x quantity
    Amount rentabilidad;   // (offer price without VAT - cost) x quantity
    bool excede = false;   // a sum went past what an amount holds: neither figure is shown
};

// The VAT data of an Insert's line, read by joining its list (alias C), or the lists of its group
// (alias G: VAT included when any of them includes it, see dpdLista_Click), and its article (alias
// A) to the line (alias V): the columns, and the joins that go after "FROM V_MV_VOLANDA V".
inline constexpr const char* kColumnasIvaLinea = "COALESCE(C.CONIVA, G.CONIVA) AS CONIVA, A.EXENTO, A.TASAIVA";
inline constexpr const char* kUneIvaLinea =
    " LEFT JOIN V_MA_PRECIOSCAB C ON C.IDLISTA = V.IdLista"
    " LEFT JOIN (SELECT GRUPO, MAX(CONIVA) AS CONIVA FROM V_MA_PRECIOSCAB WHERE GRUPO <> '' GROUP BY GRUPO) G"
    " ON G.GRUPO = V.Grupo"
    " LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = V.IdArticulo";

// The offer of a line without VAT, as a margin over a net cost needs it: a list that includes VAT
// has it taken off at the article's rate (the configured default "piva" when the article has
// none), unless the article is exempt. The three values are those of kColumnasIvaLinea.
class OfertaSinIva {
public:
    OfertaSinIva();
    Amount operator()(Amount oferta, const Variant& conIva, const Variant& exento, const Variant& tasa) const;

private:
    double tasaPorOmision_ = 0;
};

// The totals of business units 1 to `cantidadUNegocios` (at most ten) over every stored line of the
// Insert whose number `numeroInsert` holds (the text of the header's number box), lines without an
// article code left out. Exact amount sums.
std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, int cantidadUNegocios);
// The same over the stored quantity columns given (Cantidad1 to Cantidad10), in their order.
std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, const std::vector<int>& cantidades);

// Adds a line's quantity of one unit to its totals: the offer (and the offer without VAT, `neto`)
// times the quantity, and the margin only over a known cost (none while it waits for a quotation).
// A sum that would leave the amount's range marks the totals exceeded.
void SumaLinea(TotalUnidad& t, Amount oferta, Amount neto, std::optional<Amount> costo, Amount cantidad);

// A total as written in the totals grid and the report: with the configured decimals, or saying
// that the sum went past what an amount holds.
std::string TextoTotal(Amount total, bool excede);

// Writes the totals into rows 1 (TOTALES) and 2 (RENTABILIDAD) of the totals grid, unit i in column
// i, with the configured decimals; columns the grid lacks are left out.
void EscribeTotales(GridModel& GridTotales, const std::vector<TotalUnidad>& totales);

} // namespace kvo
