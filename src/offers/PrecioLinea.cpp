/*
 * Gives an Insert line its cost, price and markup, both for one article and for stored lines still
 * without a price. The article's master data is read first, then priced against the selected list
 * or group, and the markup is worked out from the results. An amount that cannot be converted for
 * want of a quotation travels as an empty optional, not as 0, and whatever depends on it stays
 * empty too.
 */
#include "offers/PrecioLinea.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/CotizacionesLeidas.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasInsert.h"

namespace kvo {
namespace {

Variant leeCampo(ado::Recordset& rs, const char* nombre) { return gFunciones->ValorCampo(rs.Fields(nombre).Value()); }

} // namespace

// Goes through the article's price rows, in the one list or in every list of the group, and
// returns the first currency that cannot be converted. Empty means that all of them convert or
// that there are no rows.
std::string MonedaDePrecioSinCotizacion(const std::string& idArticulo, const std::string& textoLista)
{
    const std::string clave = gFunciones->FormatoClave(Variant(idArticulo), 25);
    std::string sql = "SELECT P.MONEDA FROM V_MA_PRECIOS P";
    if (itemlista::tipo(textoLista) == itemlista::Tipo::Grupo)
        sql += " INNER JOIN V_MA_PRECIOSCAB C ON C.IDLISTA = P.IDLISTA WHERE C.GRUPO = "
             + sqltext::quoted(itemlista::nombreGrupo(textoLista));
    else
        sql += " WHERE P.IDLISTA = " + sqltext::quoted(itemlista::codigoLista(textoLista));
    sql += " AND P.IDARTICULO = " + sqltext::quoted(clave);
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    std::string falta;
    for (; rs.State() == ado::adStateOpen && !rs.Eof() && falta.empty(); rs.MoveNext()) {
        const std::string moneda = sqltext::trim(leeCampo(rs, "MONEDA").toText());
        // The amount is zero and the settings are defaults because only whether a conversion
        // exists matters here, not its result.
        if (!aLocal(AjustesPrecio{}, Amount(), moneda))
            falta = moneda;
    }
    gDB->CierraRecordset(rs);
    return falta;
}

// Empty when the master has no such article. The code is brought to the key width of 25 before the
// search, and the id returned is the master's own, trimmed.
std::optional<ArticuloLinea> LeeArticuloLinea(const std::string& codigo, const std::string& clasePrecioVenta)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::articuloMaestro(clasePrecioVenta, gFunciones->FormatoClave(Variant(codigo), 25)), rs);
    std::optional<ArticuloLinea> a;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        a.emplace();
        a->idArticulo = sqltext::trim(leeCampo(rs, "idarticulo").toText());
        a->descripcion = leeCampo(rs, "descripcion").toText();
        a->presentacion = leeCampo(rs, "presentacion").toText();
        a->marca = leeCampo(rs, "marca").toText();
        a->costo = gFunciones->TextoAMoneda(leeCampo(rs, "costo"));
        a->monedaCosto = sqltext::trim(leeCampo(rs, "Moneda").toText());
        a->exento = leeCampo(rs, "Exento").toBool();
        a->tasa = leeCampo(rs, "TasaIVA").toDouble();
    }
    gDB->CierraRecordset(rs);
    return a;
}

// Cost and price are settled separately, so one can be known while the other waits.
PrecioLinea PreciaLinea(const AjustesPrecio& ventana, FirstUse<clsTotales>& totales, const ArticuloLinea& articulo,
                        const std::string& textoLista, bool conIva)
{
    PrecioLinea p;
    const CotizacionesLeidas unaVez;
    // The cost stands beside prices in pesos: one kept in another currency is converted too.
    p.costo = aLocal(ventana, articulo.costo, articulo.monedaCosto);
    if (!p.costo)
        p.monedaSinCotizacion = articulo.monedaCosto;
    std::string clave = itemlista::codigoLista(textoLista);   // a list code, or "||||" for a group
    const Amount precio = kvo::BuscaPrecioEnGrupo(ventana, totales, articulo.idArticulo, clave, textoLista);
    // A price of 0 is the list's, unless its currency has no quotation today.
    const std::string falta = precio.isZero() ? MonedaDePrecioSinCotizacion(articulo.idArticulo, textoLista) : "";
    // The result has room for one currency, and the cost's comes first: with the cost waiting on
    // currency "2" and the price on "3", "2" is reported, yet the price is left empty as well.
    if (falta.empty())
        p.precio = precio;
    else if (p.monedaSinCotizacion.empty())
        p.monedaSinCotizacion = falta;
    // The earlier markup needs both amounts; with either one missing it stays empty.
    if (p.costo && p.precio)
        p.mupAnterior = CalPorcUtilidad(ventana, *p.costo, {}, *p.precio, true, conIva, articulo.exento, articulo.tasa);
    return p;
}

// The `true` passed on asks for the markup that a given price yields, so the markup argument is
// left at its default.
std::optional<Amount> MarkupDeOferta(const AjustesPrecio& ventana, std::optional<Amount> costo, Amount oferta, bool conIva,
                                     const ArticuloLinea& articulo)
{
    if (!costo)
        return std::nullopt;
    return CalPorcUtilidad(ventana, *costo, {}, oferta, true, conIva, articulo.exento, articulo.tasa);
}

// The inverse of MarkupDeOferta: with `false` the markup goes in, the price argument is left at
// its default and the offer comes out.
std::optional<Amount> OfertaDeMarkup(const AjustesPrecio& ventana, std::optional<Amount> costo, Amount markup, bool conIva,
                                     const ArticuloLinea& articulo)
{
    if (!costo)
        return std::nullopt;
    return CalPorcUtilidad(ventana, *costo, markup, {}, false, conIva, articulo.exento, articulo.tasa);
}

std::string AvisoSinCotizacion(const std::string& moneda, const std::vector<std::string>& articulos)
{
    // Without a description in the currency table the notice falls back to the code itself.
    const std::string nombre = sqltext::trim(gDB->DatosTabla("TA_MONEDAS", moneda, "DESCRIPCION", "CODIGO").toText());
    std::string lista;
    for (size_t i = 0; i < articulos.size(); ++i)
        lista += (i ? ", " : "") + articulos[i];
    return "No hay cotización del día de " + (nombre.empty() ? "la moneda " + moneda : nombre) + ": el costo y el precio "
         + (articulos.size() == 1 ? "del articulo " : "de los articulos ") + lista + " quedan sin informar hasta que se cargue.";
}

// Prices the stored lines again and fills in what has become known. A line can count both as
// completed and as waiting: with its cost known and its price not, the cost is written and the
// line is still listed in `esperan`.
LineasCompletadas CompletaLineasSinPrecio(const AjustesPrecio& ventana, FirstUse<clsTotales>& totales, int64_t numero,
                                          const std::string& textoLista, bool conIva)
{
    struct Pendiente {
        int64_t id = 0;
        std::string articulo;
        Variant oferta;
        Variant markup;
    };
    // The lines are collected and the recordset closed before any pricing, since the loop below
    // runs its own queries and updates.
    std::vector<Pendiente> pendientes;
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::lineasSinPrecio(numero), rs);
    // Offer and markup are kept as raw values because the choice below tells null from 0.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
        pendientes.push_back({leeCampo(rs, "ID").toInt(), sqltext::trim(leeCampo(rs, "IdArticulo").toText()),
                              rs.Fields("PrecioOferta").Value(), rs.Fields("MupActual").Value()});
    gDB->CierraRecordset(rs);

    LineasCompletadas hecho;
    const CotizacionesLeidas unaVez;
    for (const Pendiente& l : pendientes) {
        const std::optional<ArticuloLinea> a = LeeArticuloLinea(l.articulo, ventana.mClasePrecioVenta);
        // An article no longer in the master leaves its line untouched and is not reported as
        // waiting.
        if (!a)
            continue;
        const PrecioLinea p = PreciaLinea(ventana, totales, *a, textoLista, conIva);
        if (!p.monedaSinCotizacion.empty())
            hecho.esperan.push_back({l.articulo, p.monedaSinCotizacion});
        std::vector<std::pair<std::string, std::optional<Amount>>> valores = {
            {"Costo", p.costo}, {"Precio", p.precio}, {"MupAnterior", p.mupAnterior}};
        // A null offer and an offer of 0 both fail this test, but only the null one can go on to
        // be derived from the markup.
        const bool conOferta = !l.oferta.isNull() && gFunciones->TextoAMoneda(l.oferta) > Amount();
        if (conOferta)
            valores.emplace_back("MupActual", MarkupDeOferta(ventana, p.costo, gFunciones->TextoAMoneda(l.oferta), conIva, *a));
        else if (l.oferta.isNull() && !l.markup.isNull())
            // Only an offer left unknown for want of a cost follows its markup: an offer stored
            // beside a known cost (0 when none was typed) is the user's already.
            valores.emplace_back("PrecioOferta",
                                 OfertaDeMarkup(ventana, p.costo, gFunciones->TextoAMoneda(l.markup), conIva, *a));
        // Column names and bound values grow in step, since they are matched by position. An
        // amount still unknown is left out, so the update does not touch its column.
        std::vector<std::string> campos;
        std::vector<Variant> ligados;
        for (const auto& [columna, valor] : valores)
            if (valor) {
                campos.push_back(columna);
                ligados.emplace_back(*valor);
            }
        if (campos.empty())
            continue;
        // The line's id and then the number are bound last, after the columns' values; the
        // statement's placeholders must keep that order.
        ligados.insert(ligados.end(), {Variant(static_cast<long long>(l.id)), Variant(static_cast<long long>(numero))});
        // A line deleted meanwhile by another user got nothing.
        if (gDB->EjecutaSentencia(sentencias::actualizaCampos(campos), ligados).recordsAffected > 0)
            ++hecho.completadas;
    }
    return hecho;
}

} // namespace kvo
