// The rules of the article cells: quantities, the article code (which fills and prices the row)
// and the offer price and current markup, which recompute each other.
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/ArticulosGrid.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

namespace col = edicion::col;

bool es(const std::string& campo, const char* nombre) { return sqltext::equalsNoCase(campo, nombre); }

bool esCantidad(const std::string& campo)
{
    for (int i = 1; i <= 10; ++i)
        if (es(campo, ("CANTIDAD" + std::to_string(i)).c_str()))
            return true;
    return false;
}

Variant campoDe(ado::Recordset& rs, const char* nombre) { return gFunciones->ValorCampo(rs.Fields(nombre).Value()); }

Amount importe(const GridModel& g, int r, int c) { return gFunciones->TextoAMoneda(g.TextMatrix(r, c)); }

// The last four characters of the combo line: a list code, or "||||" for a group.
std::string claveCombo(const std::string& item)
{
    return sqltext::trim(item.size() > 4 ? item.substr(item.size() - 4) : item);
}

// Whether a number typed fits an amount column (the columns hold the amount's range).
bool cabe(const std::string& valor)
{
    try {
        gFunciones->TextoAMoneda(valor);
        return true;
    } catch (const std::overflow_error&) {
        return false;
    }
}

} // namespace

void InsertWindow::validaCelda(TextBox&, const std::string& valor, const std::string& campo, std::string& mensaje)
{
    const bool numerica = esCantidad(campo) || es(campo, "PrecioOferta") || es(campo, "MupActual");
    if (numerica && !valor.empty() && gFunciones->EsNumero(Variant(valor)) && !cabe(valor)) {
        mensaje = "El valor " + valor + " es demasiado grande para la columna.";
        mHayError = true;
        return;
    }
    if (esCantidad(campo)) {
        if (valor.empty())
            return;
        if (!gFunciones->EsNumero(Variant(valor)))
            mensaje = "Debe Ingresar un Valor Numérico.";
        else if (gFunciones->TextoAMoneda(valor) < Amount())
            mensaje = "La cantidad no puede ser menor a 0.";
        mHayError = !mensaje.empty();
    } else if (es(campo, "idarticulo")) {
        validaArticulo(valor, mensaje);
    } else if (es(campo, "PrecioOferta") || es(campo, "MupActual")) {
        validaPrecio(valor, campo, mensaje);
    }
}

void InsertWindow::validaArticulo(const std::string& valor, std::string& mensaje)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const int r = g.Row();
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::articuloMaestro(mClasePrecioVenta, gFunciones->FormatoClave(Variant(valor), 25)), rs);
    const bool hay = rs.State() == ado::adStateOpen && !rs.Eof();
    if (!hay) {
        gDB->CierraRecordset(rs);
        for (int c : {col::Articulo, col::Descripcion, col::Presentacion, col::Marca, col::MupAnterior, col::Precio, col::Costo})
            g.setTextMatrix(r, c, "");
        mensaje = "Articulo inexistente";
        mHayError = true;
        return;
    }
    int otra = 0;
    if (ExisteArticuloEnGrid(valor, r, otra)) {
        gDB->CierraRecordset(rs);
        mensaje = "Articulo duplicado en la carga";
        mHayError = true;
        return;
    }
    // No key goes into the ID cell here: an empty ID is what marks a line not yet stored.
    const std::string idArticulo = sqltext::trim(campoDe(rs, "idarticulo").toText());
    // The cost stands beside prices in pesos: one kept in another currency is converted too.
    const Amount costo =
        aLocal(gFunciones->TextoAMoneda(campoDe(rs, "costo")), campoDe(rs, "Moneda").toText()).value_or(Amount());
    const bool exento = campoDe(rs, "Exento").toBool();
    const double tasa = campoDe(rs, "TasaIVA").toDouble();
    g.setTextMatrix(r, col::Articulo, idArticulo);
    g.setTextMatrix(r, col::Descripcion, campoDe(rs, "descripcion").toText());
    g.setTextMatrix(r, col::Presentacion, campoDe(rs, "presentacion").toText());
    g.setTextMatrix(r, col::Marca, campoDe(rs, "marca").toText());
    gDB->CierraRecordset(rs);
    std::string grupo = claveCombo(dpdLista.Text());
    g.setTextMatrix(r, col::Precio, plainText(BuscaPrecioEnGrupo(idArticulo, grupo)));
    g.setTextMatrix(r, col::Costo, plainText(costo));
    g.setTextMatrix(r, col::MupAnterior,
                    plainText(CalPorcUtilidad(importe(g, r, col::Costo), {}, importe(g, r, col::Precio), true, ChkConIVa,
                                              exento, tasa)));
    // An offer typed before the code is now over the article's cost.
    if (!sqltext::trim(g.TextMatrix(r, col::PrecioOferta)).empty())
        g.setTextMatrix(r, col::MupActual,
                        plainText(CalPorcUtilidad(importe(g, r, col::Costo), {}, importe(g, r, col::PrecioOferta), true,
                                                  ChkConIVa, exento, tasa)));
}

void InsertWindow::validaPrecio(const std::string& valor, const std::string& campo, std::string& mensaje)
{
    if (!gFunciones->EsNumero(Variant(valor))) {
        mensaje = "Se requiere un valor numerico, Campo: " + campo;
        mHayError = true;
        return;
    }
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const int r = g.Row();
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::ivaArticulo(gFunciones->FormatoClave(Variant(sqltext::trim(g.TextMatrix(r, col::Articulo))), 25)),
                        rs);
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    const bool exento = campoDe(rs, "exento").toBool();
    const double tasa = campoDe(rs, "TasaIVA").toDouble();
    gDB->CierraRecordset(rs);
    const Amount costo = importe(g, r, col::Costo);
    if (es(campo, "PrecioOferta")) {
        g.setTextMatrix(r, col::PrecioOferta, valor);
        g.setTextMatrix(r, col::MupActual,
                        plainText(CalPorcUtilidad(costo, importe(g, r, col::MupActual), importe(g, r, col::PrecioOferta), true,
                                                  ChkConIVa, exento, tasa)));
    } else {
        g.setTextMatrix(r, col::MupActual, valor);
        g.setTextMatrix(r, col::PrecioOferta,
                        plainText(CalPorcUtilidad(costo, importe(g, r, col::MupActual), importe(g, r, col::PrecioOferta), false,
                                                  ChkConIVa, exento, tasa)));
    }
}

} // namespace kvo
