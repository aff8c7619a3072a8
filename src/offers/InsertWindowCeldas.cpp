// The rules of the article cells: quantities, the article code (which fills and prices the row)
// and the offer price and current markup, which recompute each other.
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/AbreConsulta.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "offers/ArticulosGrid.h"
#include "offers/LimitesLinea.h"
#include "offers/PrecioLinea.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/NumberText.h"
#include "totals/TotalsText.h"
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kvo {
namespace {

namespace col = edicion::col;

bool es(const std::string& campo, const char* nombre) { return sqltext::equalsNoCase(campo, nombre); }

Variant campoDe(ado::Recordset& rs, const char* nombre) { return gFunciones->ValorCampo(rs.Fields(nombre).Value()); }

Amount importe(const GridModel& g, int r, int c) { return gFunciones->TextoAMoneda(g.TextMatrix(r, c)); }

// A number typed as an amount; none when it is past the amount's range (the columns hold it).
std::optional<Amount> leeImporte(const std::string& valor)
{
    try {
        return gFunciones->TextoAMoneda(valor);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Whether a number typed fits an amount column.
bool cabe(const std::string& valor) { return leeImporte(valor).has_value(); }

} // namespace

void InsertWindow::validaCelda(TextBox&, const std::string& valor, const std::string& campo, std::string& mensaje)
{
    if (sentencias::esCantidad(campo)) {
        if (valor.empty())
            return;
        // The quantity is read once: a number, within the column's range, not below 0, not past its limit.
        std::optional<Amount> cantidad;
        if (!gFunciones->EsNumero(Variant(valor)))
            mensaje = "Debe Ingresar un Valor Numérico.";
        else if (!(cantidad = leeImporte(valor)))
            mensaje = "El valor " + valor + " es demasiado grande para la columna.";
        else if (*cantidad < Amount())
            mensaje = "La cantidad no puede ser menor a 0.";
        else if (limites::excede(*cantidad, limites::kCantidad))
            mensaje = "La cantidad no puede ser mayor a " + std::to_string(limites::kCantidad) + ".";
        mHayError = !mensaje.empty();
        return;
    }
    const bool numerica = es(campo, "PrecioOferta") || es(campo, "MupActual");
    if (numerica && !valor.empty() && gFunciones->EsNumero(Variant(valor)) && !cabe(valor)) {
        mensaje = "El valor " + valor + " es demasiado grande para la columna.";
        mHayError = true;
        return;
    }
    if (es(campo, "idarticulo")) {
        validaArticulo(valor, mensaje);
    } else if (es(campo, "PrecioOferta") || es(campo, "MupActual")) {
        validaPrecio(valor, campo, mensaje);
    }
}

void InsertWindow::validaArticulo(const std::string& valor, std::string& mensaje)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const int r = g.Row();
    // A stored line whose offer a finalisation cut short published keeps its article: under another
    // code that offer would stand in the lists with no line to complete it. Its code goes back.
    if (const std::optional<std::string> publicado = articuloPublicado(r, valor)) {
        g.setTextMatrix(r, col::Articulo, *publicado);
        mensaje = "No se cambió el articulo " + *publicado + ": su oferta ya está publicada en las listas de "
                  "precios.\r\nFinalice el Insert " + sentencias::ochoDigitos(numeroInsert())
                + " para completar la publicación.";
        codigoDevuelto_ = true;
        mHayError = true;
        return;
    }
    const std::optional<ArticuloLinea> articulo = LeeArticuloLinea(valor, mClasePrecioVenta);
    if (!articulo) {
        for (int c : {col::Articulo, col::Descripcion, col::Presentacion, col::Marca, col::MupAnterior, col::Precio, col::Costo})
            g.setTextMatrix(r, c, "");
        mensaje = "Articulo inexistente";
        mHayError = true;
        return;
    }
    int otra = 0;
    if (ExisteArticuloEnGrid(valor, r, otra)) {
        mensaje = "Articulo duplicado en la carga";
        mHayError = true;
        return;
    }
    // No key goes into the ID cell here: an empty ID is what marks a line not yet stored.
    g.setTextMatrix(r, col::Articulo, articulo->idArticulo);
    g.setTextMatrix(r, col::Descripcion, articulo->descripcion);
    g.setTextMatrix(r, col::Presentacion, articulo->presentacion);
    g.setTextMatrix(r, col::Marca, articulo->marca);
    const PrecioLinea p = PreciaLinea(ajustesPrecio(), mTotales, *articulo, dpdLista.Text(), ChkConIVa);
    // A value waiting for a quotation stays empty: it is no 0.
    g.setTextMatrix(r, col::Precio, p.precio ? plainText(*p.precio) : std::string());
    g.setTextMatrix(r, col::Costo, p.costo ? plainText(*p.costo) : std::string());
    g.setTextMatrix(r, col::MupAnterior, p.mupAnterior ? plainText(*p.mupAnterior) : std::string());
    if (!p.monedaSinCotizacion.empty())
        avisa(AvisoSinCotizacion(p.monedaSinCotizacion, {articulo->idArticulo}));
    // What was typed on the line before its code stands, and the other of the pair follows from
    // it now that the code brought the cost: the offer when there is one, else the markup.
    if (!sqltext::trim(g.TextMatrix(r, col::PrecioOferta)).empty())
        calculaPar(r, col::PrecioOferta, *articulo);
    else if (!sqltext::trim(g.TextMatrix(r, col::MupActual)).empty())
        calculaPar(r, col::MupActual, *articulo);
}

std::optional<std::string> InsertWindow::articuloPublicado(int r, const std::string& queda)
{
    const std::optional<int64_t> id = idGuardado(r);
    if (!id)
        return std::nullopt;
    std::optional<std::string> publicado;
    const Variant codigo[] = {queda.empty() ? Variant(std::string()) : Variant(gFunciones->FormatoClave(Variant(queda), 25))};
    ado::Recordset rs;
    abreConsulta(sentencias::articuloPublicadoQueDeja(numeroInsert(), *id), codigo, rs);
    if (!rs.Eof())
        publicado = sqltext::trim(gFunciones->ValorCampo(rs.Fields("IdArticulo").Value()).toText());
    gDB->CierraRecordset(rs);
    return publicado;
}

void InsertWindow::calculaPar(int r, int tecleada, const ArticuloLinea& articulo)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const std::optional<Amount> costo =
        sqltext::trim(g.TextMatrix(r, col::Costo)).empty() ? std::nullopt : std::optional<Amount>(importe(g, r, col::Costo));
    std::optional<Amount> otra;
    if (tecleada == col::PrecioOferta)
        otra = MarkupDeOferta(ajustesPrecio(), costo, importe(g, r, col::PrecioOferta), ChkConIVa, articulo);
    else
        otra = OfertaDeMarkup(ajustesPrecio(), costo, importe(g, r, col::MupActual), ChkConIVa, articulo);
    g.setTextMatrix(r, tecleada == col::PrecioOferta ? col::MupActual : col::PrecioOferta,
                    otra ? plainText(*otra) : std::string());
}

std::string InsertWindow::textoImporte(const std::string& texto)
{
    // Read once: what is no amount (a number beyond the money type's range neither) stays as it is.
    const std::optional<Amount> importe = typedAmountIfValid(sqltext::trim(texto));
    return importe ? cellText(Variant(*importe), true) : texto;
}

void InsertWindow::muestraImportes(int r)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (r < g.FixedRows() || r >= g.Rows())
        return;
    const int hasta = std::min(col::PrimeraCantidad + static_cast<int>(mCantidadUNegocios), IdKvoGrid(r));
    for (int c = col::Costo; c < hasta; ++c)
        g.setTextMatrix(r, c, textoImporte(g.TextMatrix(r, c)));
    if (TxtEdit.Visible && g.Row() == r && g.Col() >= col::Costo && g.Col() < hasta)
        TxtEdit.Text = textoImporte(TxtEdit.Text);
}

void InsertWindow::muestraCopiada(int r)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (r < g.FixedRows() || r >= g.Rows())
        return;
    const int hasta = std::min(col::PrimeraCantidad + static_cast<int>(mCantidadUNegocios), IdKvoGrid(r));
    auto muestra = [&](int c) {
        if (c >= col::Costo && c < hasta)
            g.setTextMatrix(r, c, textoImporte(g.TextMatrix(r, c)));
    };
    // The copied cell holds the same text at every row: it is written as an amount once.
    const int c = copia_->columna;
    if (c >= col::Costo && c < hasta) {
        std::string texto = g.TextMatrix(r, c);
        if (copia_->celda != texto) {
            copia_->mostrado = textoImporte(texto);
            copia_->celda = std::move(texto);
        }
        g.setTextMatrix(r, c, copia_->mostrado);
    }
    // An offer or a markup recomputed the other of the pair from the row's cost.
    if (c == col::PrecioOferta)
        muestra(col::MupActual);
    else if (c == col::MupActual)
        muestra(col::PrecioOferta);
    if (TxtEdit.Visible && g.Row() == r && g.Col() >= col::Costo && g.Col() < hasta)
        TxtEdit.Text = textoImporte(TxtEdit.Text);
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
    const int columna = es(campo, "PrecioOferta") ? col::PrecioOferta : col::MupActual;
    // No price below 0 is published: an offer under 0, or a markup under -100 (which gives one
    // over any cost), is refused.
    const Amount importeTecleado = gFunciones->TextoAMoneda(valor);
    if (columna == col::PrecioOferta && importeTecleado < Amount()) {
        mensaje = "La oferta no puede ser menor a 0.";
        mHayError = true;
        return;
    }
    if (columna == col::MupActual && importeTecleado < Amount::fromInt(-100)) {
        mensaje = "El markup no puede ser menor a -100: la oferta sería menor a 0.";
        mHayError = true;
        return;
    }
    if (columna == col::PrecioOferta && limites::excede(importeTecleado, limites::kOferta)) {
        mensaje = "La oferta no puede ser mayor a " + std::to_string(limites::kOferta) + ".";
        mHayError = true;
        return;
    }
    if (columna == col::MupActual && limites::excede(importeTecleado, limites::kMarkup)) {
        mensaje = "El markup no puede ser mayor a " + std::to_string(limites::kMarkup) + ".";
        mHayError = true;
        return;
    }
    const std::string codigo = sqltext::trim(g.TextMatrix(r, col::Articulo));
    if (codigo.empty()) {
        // A line without its code holds the last of the two typed: the other is computed from it
        // when the code brings the cost.
        g.setTextMatrix(r, columna == col::PrecioOferta ? col::MupActual : col::PrecioOferta, "");
        return;
    }
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::ivaArticulo(gFunciones->FormatoClave(Variant(codigo), 25)), rs);
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    ArticuloLinea articulo;
    articulo.idArticulo = codigo;
    articulo.exento = campoDe(rs, "exento").toBool();
    articulo.tasa = campoDe(rs, "TasaIVA").toDouble();
    gDB->CierraRecordset(rs);
    // The pair is computed before the refusal can be told: a refused value leaves both cells as
    // they were.
    const std::string oferta = g.TextMatrix(r, col::PrecioOferta);
    const std::string markup = g.TextMatrix(r, col::MupActual);
    g.setTextMatrix(r, columna, valor);
    try {
        calculaPar(r, columna, articulo);
        const std::string otra = sqltext::trim(g.TextMatrix(r, col::PrecioOferta));
        if (columna == col::MupActual && !otra.empty() && limites::excede(importe(g, r, col::PrecioOferta), limites::kOferta))
            mensaje = "El markup " + valor + " da una oferta mayor a " + std::to_string(limites::kOferta) + ": no se tomó.";
        // A published offer left at 0 or unknown (an empty cell reads 0) would stay in the lists at
        // its old price: the next finalisation leaves such a line out, and the Insert would end
        // finalised without it.
        if (mensaje.empty() && importe(g, r, col::PrecioOferta) <= Amount())
            if (const std::optional<std::string> publicado = articuloPublicado(r, {})) {
                Copia* copia = copiaEn(TxtEdit);
                if (!copia || !std::exchange(copia->publicadaDicha, true))
                    mensaje = "La oferta del articulo " + *publicado + " ya está publicada en las listas de precios: "
                              "no puede quedar en 0 ni sin informar.\r\nFinalice el Insert "
                            + sentencias::ochoDigitos(numeroInsert()) + " para completar la publicación.";
                else
                    mHayError = true;
            }
    } catch (const std::overflow_error&) {
        mensaje = columna == col::MupActual
            ? "El markup " + valor + " da una oferta mayor a " + std::to_string(limites::kOferta) + ": no se tomó."
            : "La oferta " + valor + " da un markup demasiado grande sobre el costo: no se tomó.";
    }
    if (!mensaje.empty() || mHayError) {
        g.setTextMatrix(r, col::PrecioOferta, oferta);
        g.setTextMatrix(r, col::MupActual, markup);
        mHayError = true;
    }
}

} // namespace kvo
