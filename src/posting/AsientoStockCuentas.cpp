/*
 * Turns the article rows of a grid into amounts per inventory account. Rows are first valued and
 * added up by article code, then the accounts of those codes are asked from the database, and
 * finally each account collects the amounts of its articles. The article readings live for one
 * call and serve both the valuing of rows and the matching of accounts.
 */
#include "posting/AsientoStockCuentas.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "data/ado/Recordset.h"
#include "dbgrid/GridModel.h"
#include "numbering/StepGuard.h"
#include "platform/GrillasComprobante.h"
#include "posting/LineaPosteada.h"
#include <algorithm>
#include <map>

namespace kvo {
namespace {

namespace GA = GrillaArticulos;

// A statement holds at most this many codes: SQLite refuses deeper expressions than about 1000
// terms, and a voucher may hold more articles.
constexpr size_t kCodigosPorConsulta = 500;

// A code with no row in the master keeps these defaults, so it has an empty account and a default
// `maestro`.
struct Articulo {
    std::string cuenta;   // empty: none
    MaestroArticulo maestro;
};

// Each article read once per entry.
class Maestro {
public:
    // The key is in upper case, so "ab1" and "AB1" share one reading. Codes that were not found
    // are stored too and not asked again. The reference stays valid while more articles are read,
    // because a std::map does not move its elements.
    const Articulo& de(const std::string& codigo)
    {
        const std::string clave = sqltext::upper(codigo);
        auto it = leidos_.find(clave);
        if (it != leidos_.end())
            return it->second;
        Articulo a;
        ado::Recordset rs;
        const Variant valor[] = {Variant(codigo)};
        abreConsulta("select cuentacontableC, idunidad, costo from v_ma_articulos where idarticulo=?", valor, rs);
        if (hayFila(rs)) {
            a.cuenta = sqltext::trim(gFunciones->ValorCampo(rs.Fields("cuentacontableC").Value()).toText());
            a.maestro = maestroArticulo(rs);
        }
        gDB->CierraRecordset(rs);
        return leidos_.emplace(clave, a).first->second;
    }

private:
    std::map<std::string, Articulo> leidos_;
};

struct ImporteArticulo {
    std::string codigo;
    Amount importe;
};

void sumaFila(const GridModel& Grid, int fila, int columnaCosto, Maestro& maestro,
              std::vector<ImporteArticulo>& articulos)
{
    // The code is formatted before it is looked up or compared, so rows that differ only in how it
    // was typed can fall together.
    const std::string codigo = gFunciones->FormatoClave(Variant(Grid.TextMatrix(fila, GA::IdArticulo)), 25);
    // The line valued as its movement is: its quantity at the cost of one of its units.
    const Amount importe = lineaPosteada(Grid, fila, columnaCosto, maestro.de(codigo).maestro).valor();
    auto it = std::find_if(articulos.begin(), articulos.end(),
                           [&](const ImporteArticulo& a) { return sqltext::equalsNoCase(a.codigo, codigo); });
    if (it == articulos.end())
        articulos.push_back({codigo, importe});
    else
        it->importe += importe;
}

// The accounts of the codes, as the database groups them, without repeats across statements.
std::vector<std::string> cuentasDe(const std::vector<ImporteArticulo>& articulos)
{
    std::vector<std::string> cuentas;
    // With 1200 articles this runs three statements, of 500, 500 and 200 codes. An account may
    // come back from more than one of them, hence the check for repeats below.
    for (size_t desde = 0; desde < articulos.size(); desde += kCodigosPorConsulta) {
        // The codes bound: a statement of as many codes is one text, prepared once.
        std::string condicion;
        std::vector<Variant> codigos;
        for (size_t i = desde; i < std::min(articulos.size(), desde + kCodigosPorConsulta); ++i) {
            // The first code has no OR before it. The parentheses put around the whole condition
            // make the null test apply to all the codes, as AND binds tighter than OR.
            condicion += codigos.empty() ? " idarticulo =?" : " OR  idarticulo =?";
            codigos.emplace_back(articulos[i].codigo);
        }
        ado::Recordset rs;
        abreConsulta("select cuentacontableC from v_ma_articulos where (" + condicion
                         + ") and not cuentacontableC is null group by cuentacontableC",
                     codigos, rs);
        while (hayFila(rs)) {
            // Trimmed exactly as in Maestro, because the two texts are later compared to assign
            // the amounts.
            const std::string cuenta = sqltext::trim(gFunciones->ValorCampo(rs.Fields("cuentacontableC").Value()).toText());
            if (std::none_of(cuentas.begin(), cuentas.end(),
                             [&](const std::string& c) { return sqltext::equalsNoCase(c, cuenta); }))
                cuentas.push_back(cuenta);
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
    }
    return cuentas;
}

} // namespace

std::vector<CuentaAsiento> cuentasAsientoStock(const GridModel& Grid, int32_t SoloRegistro, int columnaCosto)
{
    Maestro maestro;
    std::vector<ImporteArticulo> articulos;
    if (SoloRegistro > 0) {
        sumaFila(Grid, SoloRegistro, columnaCosto, maestro, articulos);
    } else {
        // Row 0 is not read; the articles begin at row 1.
        for (int fila = 1; fila < Grid.Rows(); ++fila)
            sumaFila(Grid, fila, columnaCosto, maestro, articulos);
    }
    std::vector<CuentaAsiento> resultado;
    if (articulos.empty())
        return resultado;
    for (const std::string& cuenta : cuentasDe(articulos)) {
        CuentaAsiento c{cuenta, Amount()};
        // All these codes were read while valuing the rows, so no further query is made. With 100
        // and 50 for two articles of one account and 30 for an article of another, the results are
        // 150 and 30.
        for (const ImporteArticulo& a : articulos)
            if (sqltext::equalsNoCase(maestro.de(a.codigo).cuenta, cuenta))
                c.importe += a.importe;
        resultado.push_back(c);
    }
    return resultado;
}

} // namespace kvo
