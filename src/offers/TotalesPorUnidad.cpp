#include "offers/TotalesPorUnidad.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include <algorithm>

namespace kvo {

std::vector<TotalUnidad> TotalesPorUnidad(const std::string& numeroInsert, int cantidadUNegocios)
{
    const int unidades = std::clamp(cantidadUNegocios, 0, 10);
    std::vector<TotalUnidad> totales(static_cast<size_t>(unidades));
    if (unidades == 0)
        return totales;
    std::string sql = "SELECT IDARTICULO, PRECIOOFERTA, COSTO";
    for (int i = 1; i <= unidades; ++i)
        sql += ", CANTIDAD" + std::to_string(i);
    sql += " FROM V_MV_VOLANDA WHERE IDINSERT = " + std::to_string(NumberText::leading(numeroInsert).toIntSaturated());

    DB_Dll& db = *gDB;
    ClsFunciones fn;
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen)
        throw ado::DbException::ado(ado::adErrObjectClosed);
    for (; !rs.Eof(); rs.MoveNext()) {
        if (sqltext::trim(fn.ValorCampo(rs.Fields(0L).Value()).toText()).empty())
            continue;
        const Amount precio = fn.TextoAMoneda(fn.ValorCampo(rs.Fields(1L).Value()));
        const Amount costo = fn.TextoAMoneda(fn.ValorCampo(rs.Fields(2L).Value()));
        for (int i = 0; i < unidades; ++i) {
            const Amount cantidad = fn.TextoAMoneda(fn.ValorCampo(rs.Fields(3L + i).Value()));
            const Amount valor = precio * cantidad;
            totales[static_cast<size_t>(i)].total += valor;
            totales[static_cast<size_t>(i)].rentabilidad += valor - costo * cantidad;
        }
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
        GridTotales.setTextMatrix(1, col, FmtMoneda(totales[i].total, -1));
        GridTotales.setTextMatrix(2, col, FmtMoneda(totales[i].rentabilidad, -1));
    }
}

} // namespace kvo
