#include "offers/TotalesPorUnidad.h"
#include "app/Formato.h"
#include "data/AbreConsulta.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include "totals/PercentAmounts.h"
#include <algorithm>
#include <limits>

namespace kvo {

OfertaSinIva::OfertaSinIva() : tasaPorOmision_(storedNumber(Cfg("piva"))) {}

Amount OfertaSinIva::operator()(Amount oferta, const Variant& conIva, const Variant& exento, const Variant& tasa) const
{
    // Each field is read as it is kept: a Null one reads as the empty text would (false, 0).
    if (!conIva.toBool() || exento.toBool())
        return oferta;
    const double alicuota = tasa.toAmount().toDouble();
    return ImporteSinAlicIva(oferta, alicuota != 0 ? alicuota : tasaPorOmision_);
}

namespace {

// Adds `b` to `a` (takes it off when `resta`) unless the result leaves the amount's range (a
// product at the range's edge has already left it); false then, `a` unchanged.
bool suma(Amount& a, Amount b, bool resta = false)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t r = 0;
    if (b.units() == kMax || b.units() == kMin
        || (resta ? __builtin_sub_overflow(a.units(), b.units(), &r) : __builtin_add_overflow(a.units(), b.units(), &r)))
        return false;
    a = Amount::fromUnits(r);
    return true;
}

} // namespace

void SumaLinea(TotalUnidad& t, Amount oferta, Amount neto, std::optional<Amount> costo, Amount cantidad)
{
    bool cabe = suma(t.total, oferta * cantidad);
    if (costo)
        cabe = suma(t.rentabilidad, neto * cantidad) && suma(t.rentabilidad, *costo * cantidad, true) && cabe;
    t.excede = t.excede || !cabe;
}

std::string TextoTotal(Amount total, bool excede)
{
    return excede ? std::string("Excede el máximo") : FmtMoneda(total, -1);
}

std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, int cantidadUNegocios)
{
    std::vector<int> cantidades;
    for (int i = 1; i <= std::clamp(cantidadUNegocios, 0, 10); ++i)
        cantidades.push_back(i);
    return TotalesPorUnidad(numeroInsert, cantidades);
}

std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, const std::vector<int>& cantidades)
{
    std::vector<int> columnas;
    for (int c : cantidades)
        if (c >= 1 && c <= 10 && columnas.size() < 10)
            columnas.push_back(c);
    const int unidades = static_cast<int>(columnas.size());
    std::vector<TotalUnidad> totales(static_cast<size_t>(unidades));
    if (unidades == 0)
        return totales;
    std::string sql = std::string("SELECT V.IDARTICULO, V.PRECIOOFERTA, V.COSTO, ") + kColumnasIvaLinea;
    for (int c : columnas)
        sql += ", V.CANTIDAD" + std::to_string(c);
    sql += std::string(" FROM V_MV_VOLANDA V") + kUneIvaLinea
         + " WHERE V.IDINSERT = " + std::to_string(NumberText::leading(numeroInsert).toIntSaturated());
    const OfertaSinIva sinIva;

    DB_Dll& db = *gDB;
    ClsFunciones fn;
    ado::Recordset rs;
    abreConsulta(db, sql, {}, rs);
    // Each field is read where the row keeps it: a Null one reads as the empty text would (no
    // code, an amount of 0).
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant& codigo = rs.Fields(0L).Value();
        const std::string* texto = codigo.textPtr();
        if (texto ? trimmed(*texto, " ").empty() : sqltext::trim(codigo.toText()).empty())
            continue;
        const Amount precio = fn.TextoAMoneda(rs.Fields(1L).Value());
        // A line whose cost waits for a quotation has no margin yet: it is not taken as free.
        const std::optional<Amount> costo = rs.Fields(2L).Value().isNull()
            ? std::nullopt
            : std::optional<Amount>(fn.TextoAMoneda(rs.Fields(2L).Value()));
        const Amount neto = sinIva(precio, rs.Fields(3L).Value(), rs.Fields(4L).Value(), rs.Fields(5L).Value());
        for (int i = 0; i < unidades; ++i)
            SumaLinea(totales[static_cast<size_t>(i)], precio, neto, costo,
                      fn.TextoAMoneda(rs.Fields(6L + i).Value()));
    }
    db.CierraRecordset(rs);
    return totales;
}

void EscribeTotales(GridModel& GridTotales, const std::vector<TotalUnidad>& totales)
{
    if (GridTotales.Rows() < 3)
        return;
    for (size_t i = 0; i < totales.size() && static_cast<int>(i) + 1 < GridTotales.Cols(); ++i) {
        const int col = static_cast<int>(i) + 1;
        GridTotales.setTextMatrix(1, col, TextoTotal(totales[i].total, totales[i].excede));
        GridTotales.setTextMatrix(2, col, TextoTotal(totales[i].rentabilidad, totales[i].excede));
    }
}

} // namespace kvo
