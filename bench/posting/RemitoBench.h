#pragma once
// The delivery note both posting benchmarks post: its articles grid and its voucher.
#include "data/Globales.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "posting/ActualizaStockParametros.h"
#include "support/BenchRecorder.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace kvo::bench {

// Article i: "3" followed by five digits, as the benchmarks' databases number them.
inline std::string articuloRemito(int i)
{
    char s[16];
    std::snprintf(s, sizeof s, "3%05d", i);
    return s;
}

// Article i on line i, 1 + i % 7 units of "UN" at 100 with VAT 21, cost 50, without lots, serials
// or sizes.
inline std::unique_ptr<GridModel> grillaRemito(int lineas)
{
    using namespace GrillaArticulos;
    auto g = std::make_unique<GridModel>(lineas + 1, Columnas);
    for (int f = 1; f <= lineas; ++f) {
        auto celda = [&](int c, const std::string& t) { g->setTextMatrix(f, c, t); };
        celda(IdArticulo, articuloRemito(f));
        celda(Descripcion, "Artículo " + std::to_string(f));
        celda(IdUnidad, "UN");
        celda(Cantidad, std::to_string(1 + f % 7));
        celda(AuxCoeficiente, "1");
        celda(AuxIdUnidadBase, "UN");
        celda(ArtImporte, "100");
        celda(AuxPrecioSinIVA, "82.6446");
        celda(AuxTasaIVA, "21");
        celda(AuxEsExento, "0");
        celda(AuxCosto, "50");
        celda(AuxPideSerie, "0");
        celda(Auxesperecedero, "0");
        celda(AuxPideTalle, "0");
        celda(AuxPesable, "0");
        celda(EnComodato, "0");
        celda(Ud_Pr, "UN");
        celda(Importe_Ud, "100");
    }
    return g;
}

// The delivery note RM `SucNroLetra` of 14/12/2026, posted in direct mode with the progress window
// the stock page shows.
inline ParametrosActualizaStock remitoDirecto(const std::string& SucNroLetra = "000100000001X")
{
    ParametrosActualizaStock p;
    p.MuestraCartel = true;
    p.tc = "RM";
    p.SucNroLetra = SucNroLetra;
    p.IdComplemento = "0";
    p.Fecha = "14/12/2026";
    return p;
}

// The layer's own SQLite connection, for a side to be reset through. The session stops what runs
// on it past the time-out counted from the last statement it ran (a slow replay under valgrind
// outlasts it): one run first starts that count again.
inline sqlite3* conexionCapa()
{
    gDB->gCnn.Execute("SELECT 1");
    return dynamic_cast<ado::sqlite::SqliteSession&>(gDB->gCnn.session()).handle();
}

} // namespace kvo::bench
