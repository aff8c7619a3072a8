// KvoDbGrid: the "Excel" button's export of the page shown.
#include "data/SqlText.h"
#include "dbgrid/KvoDbGrid.h"
#include "dbgrid/ModExportarExcel.h"
#include "dbgrid/PageSql.h"

namespace kvo {
namespace {

// What the cells of a field hold, by its ADO type.
TipoCelda tipoDeCampo(int tipo)
{
    switch (tipo) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21:
        return TipoCelda::Entero;
    case 4: case 5:
        return TipoCelda::Decimal;
    case 6: case 14: case 131: case 139:
        return TipoCelda::Importe;
    case 7: case 133: case 135:
        return TipoCelda::Fecha;
    case 8: case 129: case 130: case 134: case 200: case 201: case 202: case 203:
        return TipoCelda::Texto;
    default:
        return TipoCelda::Auto;
    }
}

// The order of the date texts that CONVERT writes with a style number.
OrdenFecha ordenDeEstilo(int estilo)
{
    switch (estilo) {
    case 1: case 10: case 101: case 110:
        return OrdenFecha::MesDia;
    case 20: case 21: case 23: case 120: case 121: case 126: case 127:
        return OrdenFecha::Iso;
    default:
        return OrdenFecha::DiaMes;
    }
}

} // namespace

void KvoDbGrid::ExportarExcel()
{
    // Column 0 holds the row numbers; column c the page's field c - 1, by position (a host may
    // retitle columns, and titles may repeat), typed by what the field holds.
    std::vector<TipoCelda> tipos(static_cast<size_t>(std::max(grid_.Cols(), 0)), TipoCelda::Auto);
    if (!tipos.empty())
        tipos[0] = TipoCelda::Entero;
    for (int c = 1; c < grid_.Cols(); ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        if (i < fechasPagina_.size() && fechasPagina_[i])
            tipos[static_cast<size_t>(c)] = TipoCelda::Fecha;
        else if (i < camposPagina_.size())
            tipos[static_cast<size_t>(c)] = tipoDeCampo(camposPagina_[i].type);
    }

    ModExportarExcel exportador;
    exportador.setTipos(std::move(tipos));
    exportador.setOrdenFecha(ordenDeEstilo(mFormatDate));
    exportador.setContenido(PageSql::tableName(mSQL) + " página " + std::to_string(paging_.Pagina) + " de "
                            + std::to_string(std::max(paging_.UltimaPagina, 1L)));
    exportador.ExportarGrillaExcel(grid_);
}

} // namespace kvo
