// The statement texts of the loading of a source voucher.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "vouchers/CargaComprobante.h"

namespace kvo::sentencias {
namespace {

// For values written into the statement text: an apostrophe becomes two, so O'B stays inside its
// quotes as O''B. Bound values must not pass through it.
std::string d(std::string_view v) { return sqltext::doubled(v); }
std::string clave(const std::string& v, int ancho) { return gFunciones->FormatoClave(Variant(v), ancho); }

} // namespace

std::string lineasPorHoja(const std::string& CpteDestino, const std::string& LetraDestino)
{
    return "SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC='" + d(CpteDestino) + "' AND LETRA='" +
           d(LetraDestino) + "' ORDER BY ID";
}

// The result starts with a blank and WHERE, so it follows a table name directly and the statements
// below can add their own AND after it.
std::string condicionComprobante(const std::string& tc, const std::string& SucNroLetra,
                                 const std::string& IdComplemento, bool Compras, const std::string& Proveedor)
{
    std::string sql = " WHERE TC = '" + d(clave(std::string(recorta(tc)), 4)) + "' AND IDCOMPROBANTE = '" +
                      d(recorta(SucNroLetra)) + "'";
    // A purchase is told apart by its supplier and IdComplemento is ignored; for a sale it is the
    // other way round.
    if (Compras)
        return sql + " AND CUENTA = '" + d(Proveedor) + "'";
    // The complement goes in bare, as the number it is.
    return sql + " AND IdComplemento = " + sqltext::generalNumber(IdComplemento);
}

// The prefix selects the family of tables: "V_" reads V_MV_CPTE and "C_" reads C_MV_CPTE.
std::string cabecera(const std::string& prefijo, const std::string& condicion)
{
    return "SELECT * FROM " + prefijo + "MV_CPTE  with(nolock)  " + condicion + " ORDER BY ID ";
}

std::string tareas(const std::string& prefijo, const std::string& condicion, const std::string& WhrTareas)
{
    // WhrTareas is appended as it stands, so unless empty it must bring its own leading blank and
    // AND.
    return "SELECT * FROM " + prefijo + "MV_CPTETAREAS  with(nolock)  " + condicion + WhrTareas + " ORDER BY ID ";
}

std::string articulos(const std::string& prefijo, const std::string& condicion, const std::string& tc,
                      bool preparadas, bool aFacturar)
{
    const bool pedido = igualSinMayusculas(tc, "NP");
    std::string cola = " ORDER BY ID ";
    // Both flags count only for "NP"; other types read every line by ID. To invoice, only lines
    // whose quantity exceeds the prepared one are read, and `preparadas` then changes just the
    // order, to PALLETS. Without invoicing, `preparadas` orders by PALLETS and drops no line.
    if (pedido && aFacturar)
        cola = preparadas ? " AND (Cantidad > Cantidadpreparada) ORDER BY PALLETS "
                          : " AND (Cantidad > Cantidadpreparada) ORDER BY ID";
    else if (pedido && preparadas)
        cola = " ORDER BY PALLETS ";
    return "SELECT * FROM " + prefijo + "MV_CPTEINSUMOS  with(nolock)  " + condicion + cola;
}

std::string otrosConceptos(const std::string& prefijo, const std::string& condicion)
{
    return "SELECT * FROM " + prefijo + "MV_CPTE_Observ  with(nolock)  " + condicion + " AND TIPO_OBS ='OC' " +
           " ORDER BY ID ";
}

Consulta pendienteComprobante(const std::string& tc, const std::string& SucNroLetra, const std::string& clave)
{
    // The values are bound in the order of the question marks. SUM without GROUP BY gives one row
    // even when nothing matches, with a null CANTIDAD. The parameter `clave` hides the helper of
    // that name, and `tc` is bound as received, not brought to width 4.
    return {"SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_CPTEINSUMOS_UDART WHERE (TC = ?) AND IDCOMPROBANTE = ? AND "
            "IDARTICULO = ?",
            {Variant(tc), Variant(std::string(recorta(SucNroLetra))), Variant(clave)}};
}

Consulta pendienteMovido(const std::string& tc, const std::string& SucNroLetra, const std::string& clave)
{
    // Takes the same three values in the same order as pendienteComprobante, but sums the stock
    // view.
    return {"SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons WHERE (TC = ?) AND IDCOMPROBANTE = ? AND "
            "IDARTICULO = ?",
            {Variant(tc), Variant(std::string(recorta(SucNroLetra))), Variant(clave)}};
}

Consulta aplicado(const std::string& SucNroLetra, const std::string& clave)
{
    // The parentheses are needed: AND binds tighter than OR, and without them every 'RM' row would
    // match whatever its voucher. Nothing is summed here, so several rows can come back.
    return {"SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' or TCO_ORIGEN = 'NP') "
            "AND IDCOMPROBANTEORIGEN = ? AND IDARTICULO = ?",
            {Variant(std::string(recorta(SucNroLetra))), Variant(clave)}};
}

Consulta maestro(const std::string& clave)
{
    // By the exact code: the typed-code search would also take prefixes and barcodes.
    return {"SELECT *, IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ?", {Variant(clave)}};
}

Consulta listaConIva(const std::string& IdArticulo, const std::string& IdLista)
{
    // Here `clave` is the helper: the list code is brought to the key form of width 4 before it is
    // bound.
    return {"SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ? AND IDLISTA = ? AND TIPOLISTA = 'V'",
            {Variant(IdArticulo), Variant(clave(IdLista, 4))}};
}

std::string unidadesDeLasLineas(const std::string& prefijo, const std::string& condicion)
{
    // STK_UNIDADES_ARTICULO's first row in its order, read arm by arm: each arm finds its row by the
    // article's key, where the compound view would be made whole for every line.
    const std::string art = "TRIM(I.IdArticulo) COLLATE CI_AI", ud = "TRIM(I.IdUnidad) COLLATE CI_AI";
    // COALESCE takes the first arm that finds a row: 1 when the line's unit is the article's own,
    // the coefficient when the table converts the line's unit to it, and the inverse when the
    // table holds the opposite direction. With a coefficient of 12 the second arm gives 12 and the
    // third 0.0833. The 1.0 forces a fractional division, as an integer one would give 0, and the
    // zero test guards the inverse. Factor is null when no arm matches.
    return "SELECT TRIM(I.IdArticulo) AS IdArticulo, TRIM(I.IdUnidad) AS IdUnidad, COALESCE("
           "(SELECT 1.0 FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = " + art + " AND A.IDUNIDAD = " + ud +
           " AND TRIM(IFNULL(A.IDUNIDAD, '')) <> '' LIMIT 1), "
           "(SELECT E.Coeficiente / 1.0 FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo "
           "AND A.IDUNIDAD = E.IDUNIDAD_EQUIV WHERE E.IdArticulo = " + art + " AND E.IDUNIDAD = " + ud +
           " AND E.Coeficiente <> 0 LIMIT 1), "
           "(SELECT 1.0 / E.Coeficiente FROM S_TA_EQUIV E JOIN V_MA_ARTICULOS A ON A.IDARTICULO = E.IdArticulo "
           "AND A.IDUNIDAD = E.IDUNIDAD WHERE E.IdArticulo = " + art + " AND E.IDUNIDAD_EQUIV = " + ud +
           " AND E.Coeficiente <> 0 LIMIT 1)) AS Factor FROM " + prefijo + "MV_CPTEINSUMOS I " + condicion;
}

} // namespace kvo::sentencias

namespace kvo {

void abre(const Consulta& consulta, ado::Recordset& rs)
{
    // The values are bound: each statement is prepared once for the whole load.
    ado::Recordset nuevo;
    // Opened in a local recordset first, so if the statement throws, `rs` still holds what it had.
    nuevo.openResult(gDB->EjecutaSentencia(consulta.texto, consulta.valores), &gDB->gCnn, consulta.texto);
    rs = std::move(nuevo);
}

} // namespace kvo
