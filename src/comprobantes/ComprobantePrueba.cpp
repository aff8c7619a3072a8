/*
 * Keeps the sample voucher: its three grids, the tax data they are totalled with, and the payments
 * of its totals dialog. An article typed in a line goes through tomaArticulo, which brings price,
 * tax and stock data; unit and quantity changes then adjust the line, and totalizaLinea works out
 * its amounts. The rechazo methods judge a text before it is taken and answer an empty string to
 * accept it. totaliza adds up without the dialog, while totalizaConDialogo runs it and keeps it
 * loaded, with its payments, until olvidaPagos or a change of owner.
 */
#include "comprobantes/ComprobantePrueba.h"
#include "app/BuscaArticulo.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/CellText.h"
#include "offers/clsTotalesMotor.h"
#include "platform/GrillasComprobante.h"
#include "platform/NumberText.h"
#include "posting/LineaPosteada.h"
#include "stock/ModStock.h"
#include "stock/PipeList.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/ModMediosDePago.h"
#include "totals/TotalsDialog.h"
#include "totals/TotalsText.h"
#include <algorithm>
#include <cmath>

namespace kvo::comprobantes {
namespace {

namespace T = GrillaTareas;
namespace A = GrillaArticulos;
namespace O = GrillaOtrosConceptos;

struct Columna {
    int numero;
    const char* titulo;
    int ancho;   // twips
};

// Shows the columns the totals read and write, with their titles; the others stay hidden.
void dispone(GridModel& g, std::initializer_list<Columna> columnas)
{
    // Everything is hidden first, so a column that showed in an earlier layout and is not in the
    // list does not stay visible.
    for (int c = 0; c < g.Cols(); ++c)
        g.setColWidth(c, 0);
    for (const Columna& c : columnas) {
        g.setTextMatrix(0, c.numero, c.titulo);
        g.setColWidth(c.numero, c.ancho);
        // The width tells texts from figures: a description of 2600 twips is aligned left, a
        // quantity of 850 right. A narrower column of text has to be aligned apart, as
        // disponeEjemplo does with the lots and serials.
        g.setColAlignment(c.numero, c.ancho >= 2000 ? gridalign::LeftCenter : gridalign::RightCenter);
    }
}

// Writes just the cells given; the others of the row keep their text.
void fila(GridModel& g, int r, std::initializer_list<std::pair<int, const char*>> celdas)
{
    for (const auto& [c, texto] : celdas)
        g.setTextMatrix(r, c, texto);
}

std::string importe(Amount a)
{
    return FmtMoneda(a, -1);
}

// A flag of the article master as the grid keeps it: "-1" or "0".
std::string marca(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() != 0 ? "-1" : "0";
}

// Whether a column is one of those given.
bool esUnaDe(int col, std::initializer_list<int> cols)
{
    return std::find(cols.begin(), cols.end(), col) != cols.end();
}

// The unit an article is counted in; empty for an article that does not exist.
std::string unidadPropia(const std::string& codigo)
{
    return std::string(recorta(gDB->DatosTabla("V_MA_ARTICULOS", codigo, "IDUNIDAD", "IDARTICULO", 8, "", true, true)
                                   .toText()));
}

// The line's second unit and its quantity, proposed for the line's quantity from the equivalence
// between the line's unit and it (none: the two emptied).
void poneSegundaUnidad(GridModel& g, int r, const std::string& segunda)
{
    // The unit is written even when it is blank, so that the three cells always change together
    // and no coefficient is left from a former unit.
    g.setTextMatrix(r, A::AuxIdUnidadBase, segunda);
    if (segunda.empty()) {
        g.setTextMatrix(r, A::AuxCoeficiente, "");
        g.setTextMatrix(r, A::AuxCantidadUD, "");
        return;
    }
    std::string desde(recorta(g.TextMatrix(r, A::IdUnidad)));
    // The coefficient is how much of the second unit one of the line's unit makes. If one unit
    // weighs 0.5 kilos, the coefficient is 0.5 and a quantity of 6 proposes 3. sigueCantidad
    // relies on the stored coefficient later.
    const double coeficiente = ConvierteCantidadAUnidad(std::string(recorta(g.TextMatrix(r, A::IdArticulo))), desde,
                                                        1, segunda);
    g.setTextMatrix(r, A::AuxCoeficiente, cellText(Variant(coeficiente)));
    g.setTextMatrix(r, A::AuxCantidadUD,
                    cellText(Variant(coeficiente * gFunciones->TextoADoble(g.TextMatrix(r, A::Cantidad)))));
}

// The second unit a line takes from its unit: a weighable article not counted in kilos its weight
// in kilos (the user types over it what was weighed), another counted in a unit not its own the
// article's unit; a line in the article's unit has none.
void proponeSegundaUnidad(GridModel& g, int r)
{
    const std::string kilos(recorta(gUnidadKG));
    // With no kilo unit configured, a weighable article is treated as any other and compared with
    // its own unit.
    std::string segunda = g.TextMatrix(r, A::AuxPesable) == "-1" && !kilos.empty()
        ? kilos
        : unidadPropia(std::string(recorta(g.TextMatrix(r, A::IdArticulo))));
    // Covers both choices: a weighable article already in kilos and an article in its own unit
    // need no second unit. The blank unit then makes poneSegundaUnidad clear the coefficient and
    // the quantity.
    if (igualSinMayusculas(segunda, recorta(g.TextMatrix(r, A::IdUnidad))))
        segunda.clear();
    poneSegundaUnidad(g, r, segunda);
}

// What stock posting reads of a typed article: its flags, unit and second unit.
void celdasDeStock(GridModel& g, int r)
{
    const std::string codigo(recorta(g.TextMatrix(r, A::IdArticulo)));
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT USASERIE, USALOTE, PERECEDERO, USATALLE, PESABLE, IDUNIDAD FROM V_MA_ARTICULOS "
                        "WHERE IDARTICULO = " + sqltext::quoted(codigo),
                        rs);
    if (rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    const std::pair<int, const char*> marcas[] = {{A::AuxPideSerie, "USASERIE"}, {A::AuxPidelote, "USALOTE"},
                                                  {A::Auxesperecedero, "PERECEDERO"}, {A::AuxPideTalle, "USATALLE"},
                                                  {A::AuxPesable, "PESABLE"}};
    // The flags go in before the second unit is proposed, because that step reads the weighable
    // flag from the grid.
    for (const auto& [c, campo] : marcas)
        g.setTextMatrix(r, c, marca(rs.Fields(campo).Value()));
    // A unit already in the line is kept, as the user or a loaded voucher may have set one; a
    // blank cell takes the article's unit.
    std::string unidad(recorta(g.TextMatrix(r, A::IdUnidad)));
    if (unidad.empty())
        unidad = recorta(gFunciones->ValorCampo(rs.Fields("IDUNIDAD").Value()).toText());
    gDB->CierraRecordset(rs);
    g.setTextMatrix(r, A::IdUnidad, unidad);
    proponeSegundaUnidad(g, r);
}

} // namespace

// Each grid starts with one title row and no fixed column. The row counts are the same constants
// vacia goes back to, so an emptied voucher has the size of a new one.
ComprobantePrueba::ComprobantePrueba()
    : tareas(kFilasTareas, T::Columnas, 1, 0), articulos(kFilasArticulos, A::Columnas, 1, 0),
      otros(kFilasOtros, O::Columnas, 1, 0)
{
    tareas.setName("MSFlexGrid1");
    articulos.setName("MSFlexGrid2");
    otros.setName("MSFlexGrid3");
    disponeEjemplo();
}

// Sets columns, titles and widths and does not clear the data rows; vacia does that before calling
// it.
void ComprobantePrueba::disponeEjemplo()
{
    // A loaded voucher's layout may have other columns, titles and alignments.
    const std::pair<GridModel*, int> grillas[] = {{&tareas, T::Columnas}, {&articulos, A::Columnas},
                                                  {&otros, O::Columnas}};
    for (const auto& [g, columnas] : grillas) {
        // The column count is set before anything else, as dispone walks the columns the grid has
        // and writes to the column numbers of this layout. All titles are then blanked, since
        // dispone writes just those of the columns it shows.
        g->setCols(columnas);
        for (int c = 0; c < columnas; ++c)
            g->setTextMatrix(0, c, {});
    }
    dispone(tareas, {{T::IdTarea, "Tarea", 750}, {T::Descripcion, "Descripción", 2600}, {T::HorasEstimadas, "Horas", 750},
                     {T::ValorHora, "Valor hora", 1100}, {T::Total, "Total", 1200}, {T::AuxEsExento, "Exento", 750},
                     {T::ImporteSinIVA, "Hora sin IVA", 1200}, {T::AuxTasaIVA, "Tasa IVA", 850}});
    dispone(articulos, {{A::IdArticulo, "Artículo", 850}, {A::Descripcion, "Descripción", 3500},
                        {A::IdUnidad, "UD", 500}, {A::Cantidad, "Cantidad", 850}, {A::PorcDtoArticulo, "% Dto", 650},
                        {A::ArtImporte, "Precio", 1050}, {A::Total, "Total", 1300}, {A::AuxEsExento, "Exento", 750},
                        {A::AuxPrecioSinIVA, "P. sin IVA", 1050}, {A::TotalConImpuestos, "TOTAL", 1150},
                        {A::AuxPrecioConIVA, "P. con IVA", 1050}, {A::AuxImporteDescuentoArticulo, "Dto.", 1100},
                        {A::AuxTasaIVA, "Tasa IVA", 850}, {A::Impuestos, "Imp. int.", 850}, {A::ITC, "ITC", 550},
                        {A::AuxCantidadM3, "M3", 550}, {A::AuxCantidadBL, "BL", 550}, {A::AuxCantidadKG, "KG", 550},
                        {A::AuxIdUnidadBase, "UD 2ª", 650}, {A::AuxCantidadUD, "2ª unidad", 950},
                        // The line's lists, in the columns stock posting reads them from.
                        {A::AuxNroLote, "Lotes", 1800}, {A::AuxNroSerie, "Series / cantidades", 1700}});
    dispone(otros, {{O::OCDescripcion, "Concepto", 2600}, {O::OCImporteSinIva, "Importe sin IVA", 1500},
                    {O::OCImporte, "Importe con IVA", 1500}, {O::OCTasaIVA, "Tasa IVA", 850}});
    // These two hold lists but are narrower than the 2000 twips at which dispone aligns left, so
    // they are aligned here, after it has run.
    for (int c : {A::AuxNroLote, A::AuxNroSerie})
        articulos.setColAlignment(c, gridalign::LeftCenter);
}

// Payments, load record, cells and layout all go, but the letter, VAT condition and other tax data
// stay as they were; cargaEjemplo sets them itself.
void ComprobantePrueba::vacia()
{
    olvidaPagos();
    // A loaded voucher leaves its own number of rows (a grid without tasks keeps one): the
    // voucher starts again from the rows it was made with.
    const std::pair<GridModel*, int> grillas[] = {{&tareas, kFilasTareas}, {&articulos, kFilasArticulos},
                                                  {&otros, kFilasOtros}};
    carga = {};
    for (const auto& [g, filas] : grillas) {
        g->setRows(filas);
        // Row 0 is left to disponeEjemplo. The cells are blanked over the columns the grid has
        // now, before the layout changes their number.
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, {});
    }
    // And in the sample's columns, whatever layout a load gave them.
    disponeEjemplo();
}

// The dialog is unloaded before it is released, and there may be none yet. With the owner blank,
// the next totalizaConDialogo sees a change of owner and begins without payments.
void ComprobantePrueba::olvidaPagos()
{
    if (totales.FrmMvVTotales)
        totales.FrmMvVTotales->unload();
    totales.FrmMvVTotales.reset();
    totales.mTienePagos = false;
    duenioPagos_.clear();
}

// The order matters: the rows get their codes and quantities, tomaArticulo completes the article
// lines from the master, and the lines are totalled last, when their prices are there.
void ComprobantePrueba::cargaEjemplo()
{
    vacia();
    Letra = "B";
    CondicionIVA = "1";
    IDPercIVA = "PIVA";
    IDPercIB = "IB01";
    ExIvaServicios = ExIvaArticulos = ExIvaOtros = false;
    fila(tareas, 1, {{T::IdTarea, "T01"}, {T::Descripcion, "Entrega a domicilio"}, {T::HorasEstimadas, "1:30"},
                     {T::ImporteSinIVA, "4500"}});
    // Hours can be written as a clock time, as "1:30" in the row above, or as a plain number, as
    // here.
    fila(tareas, 2, {{T::IdTarea, "T02"}, {T::Descripcion, "Armado de exhibidor"}, {T::HorasEstimadas, "2"},
                     {T::ImporteSinIVA, "3000"}});
    fila(articulos, 1, {{A::IdArticulo, "100001"}, {A::Cantidad, "6"}});
    // A line with a discount and a weight, so that the sample also exercises those columns.
    fila(articulos, 2, {{A::IdArticulo, "100013"}, {A::Cantidad, "10"}, {A::PorcDtoArticulo, "5"},
                        {A::AuxCantidadKG, "10"}});
    fila(articulos, 3, {{A::IdArticulo, "100073"}, {A::Cantidad, "12"}, {A::AuxCantidadBL, "2"},
                        {A::AuxCantidadKG, "27"}});
    fila(articulos, 4, {{A::IdArticulo, "100901"}, {A::Cantidad, "1"}});
    fila(otros, 1, {{O::OCDescripcion, "Flete"}, {O::OCImporteSinIva, "2500"}});
    // The limit is the number of article rows written above; a fifth sample article would need it
    // raised. The result is not looked at: an article missing from the database keeps just what
    // was written here.
    for (int r = 1; r <= 4; ++r)
        tomaArticulo(r);
    totalizaLineas();
}

// Completes the row from its article code. It answers false and leaves the row as it is when the
// search finds nothing. On success it overwrites price and tax data but keeps a unit and quantity
// already there, which is why cambiaUnidad can use it to price a line again.
bool ComprobantePrueba::tomaArticulo(int r)
{
    const ClsFunciones& fn = *gFunciones;
    ado::Recordset rs;
    BusquedaArticulo busqueda;
    busqueda.codigo = std::string(recorta(articulos.TextMatrix(r, A::IdArticulo)));
    // The search leaves its record in `rs`, from which the price, unit and tax fields are read
    // below, so it is closed after the last of them.
    const ArticuloEncontrado hallado = BuscaArticuloPorCodigo(busqueda, rs);
    if (!hallado.encontrado) {
        gDB->CierraRecordset(rs);
        return false;
    }
    // The code found replaces the one typed, so the later steps that look up by this cell use the
    // article the search settled on.
    articulos.setTextMatrix(r, A::IdArticulo, hallado.codigo);
    articulos.setTextMatrix(r, A::Descripcion, hallado.descripcion.value_or(""));
    // The price is the article's unit's: a line in another unit is priced by its equivalence (a
    // bundle of ten, ten units).
    Amount precio = fn.TextoAMoneda(rs.Fields("PRECIO1").Value());
    std::string unidad(recorta(articulos.TextMatrix(r, A::IdUnidad)));
    const std::string propia(recorta(gFunciones->ValorCampo(rs.Fields("UDBASE").Value()).toText()));
    if (!unidad.empty() && !igualSinMayusculas(unidad, propia)) {
        // How many of the article's unit one of the line's unit holds. With a price of 100 and a
        // bundle of ten, this gives 10 and the line is priced at 1000.
        const double unidades = ConvierteCantidadAUnidad(hallado.codigo, unidad, 1, propia);
        // Without an equivalence the factor is not positive, and the article's own price stays
        // instead of becoming zero.
        if (unidades > 0)
            precio = precio * Amount::fromDouble(unidades);
    }
    articulos.setTextMatrix(r, A::AuxPrecioSinIVA, plainText(precio));
    articulos.setTextMatrix(r, A::AuxTasaIVA, plainText(fn.TextoAMoneda(rs.Fields("TASAIVA").Value())));
    // Here the flag is "1" or "0", not the "-1" of the stock flags written by celdasDeStock.
    articulos.setTextMatrix(r, A::AuxEsExento, rs.Fields("EXENTO").Value().toBool() ? "1" : "0");
    articulos.setTextMatrix(r, A::Impuestos, plainText(fn.TextoAMoneda(rs.Fields("IMPUESTOS").Value())));
    // Overwrites the price with VAT of whatever the line held before, which would not match the
    // new price without VAT.
    articulos.setTextMatrix(r, A::AuxPrecioConIVA, "0");
    // Filled before celdasDeStock, which multiplies the second unit's coefficient by it. A
    // quantity already typed is kept.
    if (recorta(articulos.TextMatrix(r, A::Cantidad)).empty())
        articulos.setTextMatrix(r, A::Cantidad, "1");
    gDB->CierraRecordset(rs);
    // Opens a recordset of its own and runs last, since it needs the final code, unit and quantity
    // in the row.
    celdasDeStock(articulos, r);
    return true;
}

// Answers the message to show, or an empty text when the cell may take `texto`. The grid is
// recognised by its address, so it must be one of this object's own; another grid is not checked.
std::string ComprobantePrueba::rechazoCelda(const GridModel& g, int fila, int col, const std::string& texto) const
{
    // Units are texts and have a check of their own, so they leave before the test for numbers.
    if (&g == &articulos && (col == A::IdUnidad || col == A::AuxIdUnidadBase))
        return rechazoUnidad(fila, col, texto);
    const auto en = [col](std::initializer_list<int> cols) { return esUnaDe(col, cols); };
    // The hours of a task are left out, since they may be a time such as "1:30". Titles, codes and
    // descriptions are not numbers either.
    const bool numerica = &g == &tareas ? en({T::ValorHora, T::Total, T::ImporteSinIVA, T::AuxTasaIVA})
        : &g == &articulos ? en({A::Cantidad, A::PorcDtoArticulo, A::ArtImporte, A::Total, A::AuxPrecioSinIVA,
                                 A::TotalConImpuestos, A::AuxPrecioConIVA, A::AuxImporteDescuentoArticulo,
                                 A::AuxTasaIVA, A::Impuestos, A::ITC, A::AuxCantidadM3, A::AuxCantidadBL,
                                 A::AuxCantidadKG, A::AuxCantidadUD})
        : &g == &otros ? en({O::OCImporteSinIva, O::OCImporte, O::OCTasaIVA})
                       : false;
    // A blank cell is accepted even in a numeric column: clearing an amount is no error.
    if (!numerica || recorta(texto).empty() || typedAmountIfValid(texto))
        return {};
    return "Campo " + std::string(recorta(g.TextMatrix(0, col))) + ": Se requiere un valor numerico";
}

// Changes just what is shown; the cell keeps its full text, so the totals do not work from a
// rounded figure.
std::string ComprobantePrueba::textoMostrado(const GridModel& g, int col, const std::string& texto) const
{
    const auto en = [col](std::initializer_list<int> cols) { return esUnaDe(col, cols); };
    const bool importe = &g == &tareas ? en({T::ImporteSinIVA})
        : &g == &articulos ? en({A::Total, A::AuxPrecioSinIVA, A::AuxPrecioConIVA, A::AuxImporteDescuentoArticulo,
                                 A::Impuestos, A::ITC})
                           : false;
    // The lots keep the character 255 that posting reads; the user reads the lots.
    if (&g == &articulos && col == A::AuxNroLote)
        return pipelist::ParaMostrar(texto);
    // A text that is no valid amount, a blank one included, gives no value here and is shown as it
    // stands instead of as zero.
    const std::optional<Amount> a = importe ? typedAmountIfValid(texto) : std::nullopt;
    return a ? FmtMoneda(*a, -1) : texto;
}

// Only clears; the new article's data come from tomaArticulo. As the unit is cleared too, that
// call prices the line in the new article's own unit.
void ComprobantePrueba::cambiaArticulo(int r)
{
    // Only the article, its quantity and its warehouse are the line's own: the rest came with the
    // former article (from its master or its source voucher), so the line starts as one typed anew.
    for (int c = 0; c < articulos.Cols(); ++c)
        if (!esUnaDe(c, {A::IdArticulo, A::Cantidad, A::IdDepositoArt}))
            articulos.setTextMatrix(r, c, "");
}

// Checks that the typed unit can be converted. A blank unit is accepted, since cambiaUnidad turns
// it into the article's own, and so is any unit while the line has no known article to compare
// with.
std::string ComprobantePrueba::rechazoUnidad(int fila, int col, const std::string& texto) const
{
    const std::string codigo(recorta(articulos.TextMatrix(fila, A::IdArticulo)));
    std::string unidad(recorta(texto));
    const std::string propia = codigo.empty() ? std::string() : unidadPropia(codigo);
    if (unidad.empty() || propia.empty())
        return {};
    // The line's unit against the article's, the second unit against the line's.
    std::string otra(recorta(articulos.TextMatrix(fila, A::IdUnidad)));
    // For a line in boxes of an article counted in units, a new line unit is compared with units
    // and a new second unit with boxes. A line with no unit yet counts as being in the article's.
    if (col == A::IdUnidad || otra.empty())
        otra = propia;
    // Kept for the message before `unidad` is handed to the conversion, so the user reads the unit
    // as typed.
    const std::string tipeada = unidad;
    // Zero stands for no equivalence; any other factor will do, as its size does not matter here.
    if (ConvierteCantidadAUnidad(codigo, unidad, 1, otra) != 0)
        return {};
    return "El artículo " + codigo + " no tiene equivalencia entre " + tipeada + " y " + otra
        + ": la unidad no se toma.";
}

// Serial numbers limit the units a line may be in, so the check runs when the unit, the lots or
// the serials change and lets other columns through. A line without an article or without any
// serial has nothing to refuse.
std::string ComprobantePrueba::rechazoSerieEnUnidad(int fila, int col, const std::string& texto) const
{
    if (!esUnaDe(col, {A::IdUnidad, A::AuxNroLote, A::AuxNroSerie}))
        return {};
    const std::string codigo(recorta(articulos.TextMatrix(fila, A::IdArticulo)));
    // The typed text is passed along with its column because the grid still holds the old one at
    // this point.
    const std::string serie = codigo.empty() ? std::string() : primeraSerie(articulos, fila, col, texto);
    if (serie.empty())
        return {};
    // When the unit is what is being typed, the new text is the one to judge; otherwise it is the
    // unit in the line.
    const std::string& unidad = col == A::IdUnidad ? texto : articulos.TextMatrix(fila, A::IdUnidad);
    return lineaEnUnidad(codigo, unidad).rechazoSerie(fila, serie).value_or("");
}

// Runs once the new unit is in the cell, after the rechazo checks have accepted it. A new second
// unit just works out its coefficient and quantity again; a new line unit changes the price too.
void ComprobantePrueba::cambiaUnidad(int r, int col)
{
    GridModel& g = articulos;
    const std::string codigo(recorta(g.TextMatrix(r, A::IdArticulo)));
    if (codigo.empty())
        return;
    std::string unidad(recorta(g.TextMatrix(r, col)));
    // Stored in capitals, so that the same unit typed in two ways reads alike. The unsigned char
    // keeps accented letters from reaching toupper as negative values.
    std::transform(unidad.begin(), unidad.end(), unidad.begin(), [](unsigned char c) { return std::toupper(c); });
    if (col == A::AuxIdUnidadBase) {
        poneSegundaUnidad(g, r, unidad);
        return;
    }
    // A blank unit is the article's own; the line is priced and takes its second unit anew.
    g.setTextMatrix(r, A::IdUnidad, unidad.empty() ? unidadPropia(codigo) : unidad);
    tomaArticulo(r);
}

// Moves the second quantity along with the first as long as it is still the one proposed. With a
// coefficient of 0.5 and a change from 10 to 12, a second quantity of 5 becomes 6; one typed over
// as 5.3 is a real weighing and stays. `anterior` is the quantity before the change, which the
// grid no longer holds.
void ComprobantePrueba::sigueCantidad(int r, const std::string& anterior)
{
    GridModel& g = articulos;
    const ClsFunciones& fn = *gFunciones;
    // No coefficient means no second unit, so there is nothing to follow.
    if (recorta(g.TextMatrix(r, A::AuxCoeficiente)).empty())
        return;
    const double peso = fn.TextoADoble(g.TextMatrix(r, A::AuxCoeficiente));
    // Both sides are rounded to four decimals before comparing. In doubles 0.1 times 3 is not
    // exactly 0.3, and without this a proposed quantity could be taken for a typed one.
    const auto cuatro = [](double x) { return std::round(x * 10000) / 10000; };
    const auto kilos = [&](double cantidad) { return cuatro(peso * cantidad); };
    if (kilos(fn.TextoADoble(anterior)) != cuatro(fn.TextoADoble(g.TextMatrix(r, A::AuxCantidadUD))))
        return;
    g.setTextMatrix(r, A::AuxCantidadUD, cellText(Variant(kilos(fn.TextoADoble(g.TextMatrix(r, A::Cantidad))))));
}

// Chooses the calculation by the grid's address; one that is neither the tasks nor the articles is
// treated as the other concepts. A row with a blank first column is no line, and its other cells
// are left alone.
void ComprobantePrueba::totalizaLinea(GridModel& g, int r)
{
    if (recorta(g.TextMatrix(r, 0)).empty())
        return;
    if (&g == &tareas)
        totales.TotalizaLineaTareas(g, r, Letra, g.TextMatrix(r, T::IdTarea), false, ExIvaServicios);
    else if (&g == &articulos)
        totales.TotalizaLineaArticulos(g, r, Letra, g.TextMatrix(r, A::IdArticulo), false, false, ExIvaArticulos);
    else
        totales.TotalizaLineaOtrosConceptos(g, r, Letra, false, false, ExIvaOtros);
}

void ComprobantePrueba::totalizaLineas()
{
    // Starts at 1 to leave out the titles. Blank rows are passed over by totalizaLinea.
    for (GridModel* g : {&tareas, &articulos, &otros})
        for (int r = 1; r < g->Rows(); ++r)
            totalizaLinea(*g, r);
}

// Totals the three grids without showing the dialog and without going through the options. It
// reads the amounts in the lines, so these should have been totalled before.
ComprobantePrueba::Totales ComprobantePrueba::totaliza()
{
    Totales t;
    clsTotalesMotor::corre(totales, [&](TotalsEngine& motor) {
        t.total = motor.ObtieneImporte(&tareas, &articulos, &otros, CondicionIVA, Letra, IDPercIB, IDPercIVA,
                                       ExIvaServicios, ExIvaArticulos, ExIvaOtros);
        // Copied inside the callback, where the engine is at hand, so the result stays valid after
        // the run.
        t.acumulados = motor.accumulators();
    });
    return t;
}

// Turns a result of totaliza into labelled lines. The perception percentages come from `totales`
// and not from `t`, so the two agree as long as no other run has come between.
std::vector<ComprobantePrueba::LineaResumen> ComprobantePrueba::resumen(const Totales& t) const
{
    const TotalsAccumulators& a = t.acumulados;
    std::vector<LineaResumen> lineas;
    auto linea = [&](std::string rotulo, Amount valor) { lineas.push_back({std::move(rotulo), importe(valor)}); };
    linea("Servicios sin IVA", a.TotServiciosSinIVA);
    linea("Artículos sin IVA", a.TotRepuestosSinIVA);
    linea("Otros conceptos sin IVA", a.TotOtrosSinIVA);
    linea("Parcial", a.TotParcial);
    linea("Neto gravado", a.TotNetoGravado);
    linea("Neto no gravado", a.TotNetoNoGravado);
    // Three parallel arrays: the same index gives the rate, its net amount and its VAT.
    const float tasas[] = {a.AlicIVA1, a.AlicIVA2, a.AlicIVA3};
    const Amount netos[] = {a.NetoGravado1, a.NetoGravado2, a.NetoGravado3};
    const Amount ivas[] = {a.ImporteIVA1, a.ImporteIVA2, a.ImporteIVA3};
    for (int i = 0; i < 3; ++i) {
        // A band is left out just when its rate and its net are both zero. A net of 100 at rate 0
        // still shows, since it is part of the total.
        if (tasas[i] == 0 && netos[i].isZero())
            continue;
        const std::string tasa = FmtMoneda(rateText(tasas[i]), -1) + " %";
        linea("  Neto al " + tasa, netos[i]);
        linea("  IVA al " + tasa, ivas[i]);
    }
    linea("IVA", a.TotIVA);
    linea("IVA recargo", a.TotIVARec);
    linea("Impuestos internos", a.TotImpuestoInterno);
    linea("Impuesto ITC", a.TotImpuestoITC);
    linea("Percepción IVA (" + FmtMoneda(totales.mPorcentajeRetIVA, -1) + " %)", a.TotPercepcionIVA);
    linea("Percepción IIBB (" + FmtMoneda(totales.mPorcentajeRetIB, -1) + " %)", a.TotPercepcionIBrutos);
    linea("TOTAL", t.total);
    return lineas;
}

// Lists the dialog's payments, one line each with its amount and, where they apply, detail lines
// with a blank amount. Rows without an account code are skipped.
std::vector<ComprobantePrueba::LineaResumen> ComprobantePrueba::pagos(const GridModel& grilla)
{
    namespace M = GrillaMediosDePago;
    std::vector<LineaResumen> lineas;
    for (int r = 1; r < grilla.Rows(); ++r) {
        const std::string cpte(recorta(grilla.TextMatrix(r, M::Cpte)));
        if (cpte.empty())
            continue;
        // A cheque by its bank and number, anything else by its description.
        const std::string numero(recorta(grilla.TextMatrix(r, M::Numero)));
        const std::string serie(recorta(grilla.TextMatrix(r, M::Serie)));
        // A number marks a cheque: bank 011, series A and number 123 give "011 A-123", and without
        // a series "011 123".
        const std::string detalle = numero.empty()
            ? std::string(recorta(grilla.TextMatrix(r, M::Descripcion)))
            : std::string(recorta(grilla.TextMatrix(r, M::CodBco))) + " " + (serie.empty() ? numero : serie + "-" + numero);
        const std::string rotulo = "  " + cpte + " " + detalle;
        lineas.push_back({rotulo, importe(gFunciones->TextoAMoneda(grilla.TextMatrix(r, M::Importe)))});
        // Below it, a cheque's due date; a card's coupon and instalments, when its coupon was asked.
        const std::string vence(recorta(grilla.TextMatrix(r, M::Vencimiento)));
        // The due date shows just for a payment with a number; the cell may be filled for others
        // without being of use here.
        if (!numero.empty() && !vence.empty())
            lineas.push_back({"    vence " + vence, ""});
        // Both conditions are needed: the payment is of type TJ and its account is one that asks
        // for the card's data. Otherwise the coupon and instalment cells were not asked for and
        // are not shown.
        if (igualSinMayusculas(recorta(grilla.TextMatrix(r, M::AuxMedioDePago)), "TJ") && CuentaPideDatosTarjeta(cpte)) {
            const std::string cuotas(recorta(grilla.TextMatrix(r, M::Cuotas)));
            lineas.push_back({"    cupón " + std::string(recorta(grilla.TextMatrix(r, M::CuponNro))) + ", " + cuotas
                                  + (cuotas == "1" ? " cuota" : " cuotas"),
                              ""});
        }
    }
    return lineas;
}

// Copies the options to the totals object, makes sure the dialog belongs to this voucher, runs it
// and lists what was accepted. The dialog is kept afterwards, so a second run for the same owner
// finds the payments already entered.
std::vector<ComprobantePrueba::LineaResumen> ComprobantePrueba::totalizaConDialogo()
{
    const OpcionesTotales& o = opciones;
    clsTotales& t = totales;
    // All the options are written on each run, since `totales` lasts between runs and would
    // otherwise keep the former ones.
    t.mEsProveedores = o.compra;
    t.mEsFacturaContado = o.facturaContado;
    t.mNoMostrarMediosDePago = o.sinMediosDePago;
    t.mOcultarTotales = o.ocultarTotales;
    t.mTotalCobrarComanda = o.aCobrar;
    t.mImporteFCAnticipo = o.anticipo;
    const std::string proveedor(recorta(o.proveedor));
    // A sale's collection is no purchase's payment, nor one supplier's another's: the voucher is
    // another one and its dialog starts from its own payments.
    const std::string duenio = o.compra ? "C" + proveedor : "V";
    if (duenio != duenioPagos_)
        olvidaPagos();
    // Set after olvidaPagos, which blanks it.
    duenioPagos_ = duenio;
    // The voucher's date is the dialog's own variable, which the due dates are checked against.
    if (!t.FrmMvVTotales)
        t.FrmMvVTotales = makeTotalsDialog();
    // Written on each run, also to a dialog kept from before, because the date may have changed in
    // the options. The dialog is created here when there is none, so that it has its date before
    // it opens.
    t.FrmMvVTotales->vars.pFechaCpte = o.fecha;
    clsTotalesMotor::corre(t, [&](TotalsEngine& m) {
        // Without a supplier the engine gets the text "NOENVIADO" in place of a blank code.
        m.Totalizar(&tareas, &articulos, &otros, CondicionIVA, Letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros, true,
                    proveedor.empty() ? "NOENVIADO" : proveedor, o.condicionCompra, false, IDPercIB, IDPercIVA,
                    o.totalManual, "FC", "0001");
    });
    // The first line tells whether the user accepted. After a cancel it is the only one.
    std::vector<LineaResumen> lineas{{"Aceptar", t.Aceptar ? "Sí" : "No"}};
    if (!t.Aceptar)
        return lineas;   // the members still hold the previous run's values
    auto linea = [&](std::string rotulo, Amount valor) { lineas.push_back({std::move(rotulo), importe(valor)}); };
    // For amounts most vouchers lack: a zero is left out, while the main ones go through `linea`
    // and show even at zero.
    auto siHay = [&](std::string rotulo, Amount valor) {
        if (!valor.isZero())
            linea(std::move(rotulo), valor);
    };
    auto tasa = [](double porcentaje) { return FmtMoneda(Amount::fromDouble(porcentaje), -1) + " %"; };
    linea("Descuento " + tasa(t.mDescuento), t.mImporteDescuento);
    // The percentages and amounts of the cascade discounts run in parallel, so both lists must
    // keep the same order.
    const double porcCascada[] = {t.MPorcMDescuento1, t.MPorcMDescuento2, t.MPorcMDescuento3, t.MPorcMDescuento4,
                                  t.MPorcMDescuento5};
    const Amount impCascada[] = {t.MImpMDescuento1, t.MImpMDescuento2, t.MImpMDescuento3, t.MImpMDescuento4,
                                 t.MImpMDescuento5};
    // Chosen by the percentage, not the amount: a step with a percentage shows even if its amount
    // came to zero.
    for (int i = 0; i < 5; ++i)
        if (porcCascada[i] != 0)
            linea("  Cascada " + tasa(porcCascada[i]), impCascada[i]);
    linea("Subtotal", t.mSubtotal);
    linea("Neto gravado", t.mNetoGravado);
    linea("Neto no gravado", t.mNetoNoGravado);
    linea("IVA " + t.mAlicIVA + " %", t.mImporteIVA);
    siHay("IVA " + t.mAlicIVA2 + " %", t.mImporteIVA2);
    siHay("IVA " + t.mAlicIVA3 + " %", t.mImporteIVA3);
    siHay("IVA recargo", t.mImporteIVARec);
    siHay("Impuestos internos", t.mImpuestoInterno);
    siHay("Impuesto ITC", t.mImpuestoITC);
    siHay("Percepción IVA", t.mPercepcionIVA);
    siHay("Percepción IIBB", t.mPercepcionIBrutos);
    siHay("Anticipo", t.mImporteFCAnticipo);
    linea("TOTAL", t.mTotal);
    // Without payments the list ends at the total, as the collected amounts below would have no
    // meaning.
    if (!t.mTienePagos)
        return lineas;
    linea("Cobrado", t.mTotalCobrado);
    siHay("Débitos", t.mTotalDebitos);
    siHay("Créditos", t.mTotalCreditos);
    siHay("Descuentos", t.mTotalDescuentos);
    siHay("Retención Ganancias", t.mTotalRetGan);
    siHay("Retención IIBB", t.mTotalRetIB);
    siHay("Retención IVA", t.mTotalRetIVA);
    siHay("Anticipo cobrado", t.mTotalAnticipo);
    lineas.push_back({"Imprimir recibo", t.mImprimirRecibo ? "Sí" : "No"});
    // The payments stay in the dialog, kept loaded for its caller to read them.
    if (auto* dialogo = dynamic_cast<FrmMvVentasTotales*>(t.FrmMvVTotales.get()))
        for (const LineaResumen& pago : pagos(dialogo->MSFlexGrid2))
            lineas.push_back(pago);
    return lineas;
}

// Passes the total as plain text and not in the currency format used for the result lines. It
// displays the total it is given and works out nothing, so `t` should come from a recent totaliza.
void ComprobantePrueba::muestraImporte(const Totales& t, StatusPanels& barra)
{
    totales.MuestraImporte(plainText(t.total), &barra);
}

} // namespace kvo::comprobantes
