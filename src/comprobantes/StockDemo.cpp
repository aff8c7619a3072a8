/*
 * Answers questions about an article's stock, lots, components and units as lists of choices or as
 * lines of text. Typed codes pass through clave into the SQL, and filas brings the rows back as
 * trimmed text. The methods that return a report check the article with sinArticulo first and give
 * back its message instead when it fails; the stock functions then compute the figures. Queries
 * and conversions go through the globals gDB and gFunciones, which must be set up before any call.
 */
#include "comprobantes/StockDemo.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "stock/ModStock.h"
#include "stock/SaldosStock.h"
#include "stock/SentenciasStock.h"
#include <algorithm>
#include <optional>

namespace kvo::comprobantes {

namespace {

std::string numero(double valor)
{
    return cellText(Variant(valor));
}

std::string sinBlancos(const std::string& texto)
{
    return std::string(recorta(texto));
}

// The code at its key width between apostrophes, as the stock queries place it.
std::string clave(const std::string& codigo, int ancho)
{
    // Trimming comes first, so a code typed with stray blanks reaches FormatoClave as the same
    // text as one typed without them.
    return sqltext::quoted(gFunciones->FormatoClave(Variant(sinBlancos(codigo)), ancho));
}

// The rows of a listing, each column trimmed; no rows when it cannot be read (already told).
std::vector<std::vector<std::string>> filas(const std::string& sql)
{
    std::vector<std::vector<std::string>> out;
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen)
        return out;
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> fila;
        // Columns keep the order of the SELECT, and callers pick them by position, so reordering a
        // query means changing its caller too.
        for (long i = 0; i < rs.FieldCount(); ++i)
            fila.push_back(sinBlancos(gFunciones->ValorCampo(rs.Fields(i).Value()).toText()));
        out.push_back(std::move(fila));
    }
    gDB->CierraRecordset(rs);
    return out;
}

// Blank values are dropped, so stock rows without a lot, series or position add no empty entry to
// the lists built from here.
std::vector<std::string> primeraColumna(const std::string& sql)
{
    std::vector<std::string> out;
    for (const auto& fila : filas(sql))
        if (!fila.empty() && !fila[0].empty())
            out.push_back(fila[0]);
    return out;
}

// The query must select at least two columns, the code first and its description second; with
// fewer, at throws std::out_of_range on the first row.
std::vector<Opcion> opciones(const std::string& sql)
{
    std::vector<Opcion> out;
    for (const auto& fila : filas(sql))
        out.push_back({fila.at(0), fila.at(1)});
    return out;
}

// A typed quantity; none when the text holds no number at all.
std::optional<double> cantidadTipeada(const std::string& texto)
{
    // Looking for a digit first keeps "nothing typed" apart from a real zero: "abc" or "-" gives
    // none, while "0" goes on to TextoADoble.
    if (std::none_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return gFunciones->TextoADoble(texto);
}

// The message for an article code the master does not hold (none for one it holds).
std::optional<std::string> sinArticulo(const std::string& articulo)
{
    // Blank input gets its own message and skips the query. An empty result means the article was
    // found, so callers go on when they get none.
    if (sinBlancos(articulo).empty())
        return "Elija un artículo.\n";
    if (filas("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = " + clave(articulo, 25)).empty())
        return "El artículo '" + sinBlancos(articulo) + "' no existe.\n";
    return std::nullopt;
}

// Apostrophes mark a value that is really filtered by: lot L1 shows as 'L1', an ignored one as the
// bare word Ignorar.
std::string filtro(const std::string& valor)
{
    const std::string v = sinBlancos(valor);
    return esIgnorar(v) ? "Ignorar" : "'" + v + "'";
}

} // namespace

// One OR condition is enough to bring an article in, and because the other tables are reached
// through IN rather than joins, an article meeting several conditions is still listed once.
std::vector<Opcion> StockDemo::articulos()
{
    return opciones("SELECT A.IDARTICULO, A.DESCRIPCION FROM V_MA_ARTICULOS A WHERE A.USALOTE = 1 OR A.USASERIE = 1"
                    " OR A.USATALLE = 1 OR A.IDARTICULO IN (SELECT IDARTICULO FROM V_MA_INSUMOS)"
                    " OR A.IDARTICULO IN (SELECT IdArticulo FROM S_TA_EQUIV)"
                    // Every article with stock has a second-unit balance: the weighable ones show one
                    // apart from their unit, and those the demo's vouchers moved show their movements.
                    " OR A.PESABLE = 1 OR A.IDARTICULO IN (SELECT IdArticulo FROM V_MV_STOCK) ORDER BY A.IDARTICULO");
}

std::vector<Opcion> StockDemo::depositos()
{
    return opciones("SELECT IdDeposito, Descripcion FROM V_TA_DEPOSITO ORDER BY IdDeposito");
}

std::vector<std::string> StockDemo::lotes(const std::string& articulo)
{
    return primeraColumna("SELECT DISTINCT NroLote FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = " + clave(articulo, 25)
                          + " ORDER BY NroLote");
}

std::vector<std::string> StockDemo::series(const std::string& articulo)
{
    return primeraColumna("SELECT DISTINCT NroSerie FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = "
                          + clave(articulo, 25) + " ORDER BY NroSerie");
}

std::vector<std::string> StockDemo::posiciones(const std::string& articulo)
{
    return primeraColumna("SELECT DISTINCT IdPosicion FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = "
                          + clave(articulo, 25) + " ORDER BY IdPosicion");
}

// The article's own unit comes first, followed by the units on either side of its equivalences.
// UNION removes repeats within the second query, and the comparison without case removes those
// that differ in capitals: own unit KG with equivalences kg and CJ gives KG, CJ.
std::vector<std::string> StockDemo::unidades(const std::string& articulo)
{
    const std::string a = clave(articulo, 25);
    std::vector<std::string> out = primeraColumna("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = " + a);
    for (const std::string& u : primeraColumna("SELECT IDUNIDAD FROM S_TA_EQUIV WHERE IdArticulo = " + a
                                               + " UNION SELECT IDUNIDAD_EQUIV FROM S_TA_EQUIV WHERE IdArticulo = " + a))
        if (std::none_of(out.begin(), out.end(), [&](const std::string& o) { return igualSinMayusculas(o, u); }))
            out.push_back(u);
    return out;
}

std::string StockDemo::articulo(const std::string& articulo) const
{
    if (auto falta = sinArticulo(articulo))
        return *falta;
    const auto f = filas("SELECT DESCRIPCION, IDUNIDAD, USALOTE, USASERIE, USATALLE FROM V_MA_ARTICULOS"
                         " WHERE IDARTICULO = " + clave(articulo, 25));
    const auto& a = f.front();
    std::string manejo;
    // A flag counts as set when it is neither blank nor "0". With a[2] = "1", a[3] = "0" and a[4]
    // = "1" the text becomes "lotes y talles"; with none set, the "Por" part is left out below.
    for (const auto& [valor, nombre] : {std::pair{a[2], "lotes"}, {a[3], "series"}, {a[4], "talles"}})
        if (!valor.empty() && valor != "0")
            manejo += std::string(manejo.empty() ? "" : " y ") + nombre;
    return "Artículo " + sinBlancos(articulo) + ": " + a[0] + "  Unidad: " + a[1]
        + (manejo.empty() ? std::string() : "  Por " + manejo) + "\n";
}

std::string StockDemo::saldos(const std::string& articulo, const std::string& deposito, const std::string& lote,
                              const std::string& serie, const std::string& posicion, const std::string& unidad) const
{
    if (auto falta = sinArticulo(articulo))
        return *falta;
    FiltrosStock f{sinBlancos(deposito), sinBlancos(lote), sinBlancos(serie), sinBlancos(posicion), sinBlancos(unidad)};
    std::string r = "Saldos de " + sinBlancos(articulo) + "  Depósito " + filtro(deposito) + "  Lote " + filtro(lote)
        + "  Serie " + filtro(serie) + "  Posición " + filtro(posicion) + "  Unidad " + filtro(unidad) + "\n";

    // Decided from the filters as typed, before f is handed to ObtieneStock. With lot and series
    // both ignored the balance is shown with its unit and warehouse, read from f after the call;
    // with lot L1 it is shown as a lot, series and position balance.
    const bool porUnidad = esIgnorar(f.NroLote) && esIgnorar(f.NroSerie);
    const double saldo = ObtieneStock(articulo, f);
    if (porUnidad)
        r += "  Saldo por unidad: " + numero(saldo) + " " + sinBlancos(f.IdUnidad) + " en el depósito "
            + sinBlancos(f.IdDeposito) + "\n";
    else
        r += "  Saldo por lote, serie y posición: " + numero(saldo) + "\n";

    // The lot balance always filters by warehouse; "Ignorar" there has no such warehouse to give.
    if (esIgnorar(lote) || esIgnorar(deposito))
        r += "  Saldo del lote: elija un lote (vacío: sin lote) y un depósito\n";
    else
        r += "  Saldo del lote '" + sinBlancos(lote) + "' en el depósito " + sinBlancos(deposito) + ": "
            + numero(ObtieneStockLOTE(articulo, sinBlancos(deposito), sinBlancos(lote))) + "\n";

    std::string base;   // the article's unit
    // ObtieneStockxEquiv gets an empty text where the other calls get the ignore word: an empty
    // warehouse is reported as all warehouses, and an empty unit leaves out the converted figure.
    const std::string equivalente = esIgnorar(unidad) ? std::string() : sinBlancos(unidad);
    const std::string depositoUnidad = esIgnorar(deposito) ? std::string() : sinBlancos(deposito);
    double enBase = 0, enEquivalente = 0;
    ObtieneStockxEquiv(depositoUnidad, articulo, base, equivalente, enBase, enEquivalente);
    r += "  Saldo por unidad " + (depositoUnidad.empty() ? std::string("en todos los depósitos") : "en el depósito "
                                  + depositoUnidad) + ": " + numero(enBase) + " " + base;
    // With enBase 24, base UN, enEquivalente 2 and equivalente CJ, the line ends in "24 UN = 2
    // CJ".
    if (!equivalente.empty())
        r += " = " + numero(enEquivalente) + " " + equivalente;
    return r + "\n";
}

std::string StockDemo::propuesta(const std::string& articulo, const std::string& deposito,
                                 const std::string& cantidad) const
{
    if (auto falta = sinArticulo(articulo))
        return *falta;
    const std::optional<double> c = cantidadTipeada(cantidad);
    if (!c)
        return "Escriba la cantidad a proponer en lotes.\n";
    std::vector<CodigoUnidadCantidad> lotes;
    // Fills lotes with the lots proposed for the quantity and tells whether there are any.
    // Dereferencing c is valid here because an empty one has already returned.
    const bool tiene = ArticuloTieneLotes(articulo, deposito, lotes, *c);
    std::string r = "Lotes de " + sinBlancos(articulo) + " en el depósito " + sinBlancos(deposito) + " para "
        + numero(*c) + " (primero entrado, primero salido)\n";
    if (!tiene)
        return r + "  Sin lotes con stock\n";
    for (const CodigoUnidadCantidad& e : lotes) {
        const std::string lote = sinBlancos(e.Codigo);
        // Stock without a lot code is named here, since its quantity is part of the proposal; the
        // list from lotes() leaves such blanks out.
        r += "  " + (lote.empty() ? std::string("(sin lote)") : lote) + ": " + numero(e.Cantidad) + "\n";
    }
    return r;
}

std::string StockDemo::componentes(const std::string& articulo) const
{
    if (auto falta = sinArticulo(articulo))
        return *falta;
    std::vector<CodigoUnidadCantidad> insumos;
    std::string r = "Componentes de " + sinBlancos(articulo) + "\n";
    if (!IdArticuloTieneInsumos(articulo, insumos, false))
        return r + "  No tiene componentes\n";
    for (const CodigoUnidadCantidad& e : insumos) {
        // Looks up the description component by component. One that is not found costs the line
        // just its description; code, quantity and unit still show.
        const auto d = filas("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = " + clave(e.Codigo, 25));
        r += "  " + sinBlancos(e.Codigo) + "  " + numero(e.Cantidad) + " " + sinBlancos(e.Unidad)
            + (d.empty() ? std::string() : "  " + d.front().front()) + "\n";
    }
    return r;
}

std::string StockDemo::conversion(const std::string& articulo, const std::string& de, const std::string& cantidad,
                                  const std::string& a) const
{
    if (auto falta = sinArticulo(articulo))
        return *falta;
    const std::optional<double> c = cantidadTipeada(cantidad);
    if (!c)
        return "Escriba la cantidad a convertir.\n";
    const std::string destino = sinBlancos(a);
    std::string origen = sinBlancos(de);
    std::string operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    std::string r = "Conversión de " + numero(*c) + " " + (origen.empty() ? "(unidad del artículo)" : origen) + " a "
        + destino + " de " + sinBlancos(articulo) + "\n";
    // The lookup works on a copy, and the lines below print the unit it holds afterwards. origen
    // keeps what was typed, possibly empty, for the two conversions.
    std::string unidad = origen;
    // Operator "/" is reported as a direct row and any other as an inverse one: "/" with
    // coefficient 12 prints "fila directa (/), coeficiente 12". On failure, sinUnidad tells an
    // article without a unit from a missing equivalence.
    if (IdArticuloTieneEquivalencias(articulo, destino, operador, unidad, coeficiente, sinUnidad))
        r += "  Equivalencia de " + sinBlancos(unidad) + " a " + destino + ": "
            + (operador == "/" ? "fila directa (/)" : "fila inversa (*)") + ", coeficiente " + numero(coeficiente) + "\n";
    else
        r += sinUnidad ? "  El artículo no tiene unidad\n" : "  Sin equivalencia entre " + sinBlancos(unidad) + " y "
                + destino + "\n";
    // Separate copies, so a unit changed by the first conversion cannot reach the second. Both
    // then start from the same typed unit and quantity, and their results can be compared.
    std::string u1 = origen, u2 = origen;
    const double aUnidad = ConvierteCantidadAUnidad(articulo, u1, *c, destino);
    const double deUnidad = ConvierteCantidadDeUnidad(articulo, u2, *c, destino);
    r += "  ConvierteCantidadAUnidad: " + numero(aUnidad) + "\n";
    return r + "  ConvierteCantidadDeUnidad: " + numero(deUnidad) + "\n";
}

} // namespace kvo::comprobantes
