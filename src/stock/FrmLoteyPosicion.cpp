/*
 * Lets the user spread an article's quantity over the stock rows of one warehouse and packs the
 * rows that take something into two parallel lists. The driver's fields must be set before
 * CargaDatos, which builds the grid: position rows first, then the row for stock outside any
 * position, whose index filaDeposito lets the other methods treat it apart. On request the earlier
 * choice is then written over those rows. CampoValida checks one cell against its row's balance;
 * the total is compared on acceptance, which then writes the lists and sets aceptado.
 */
#include "stock/FrmLoteyPosicion.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "stock/ModStock.h"
#include "stock/PipeList.h"
#include "stock/SentenciasStock.h"

namespace kvo {
namespace {

// Columnas is the column count, given to the base constructor and to setCols. The lot column
// exists with and without lots, so the indices are the same in both cases.
enum Columna : int { Posicion = 0, Lote = 1, Unidad = 2, Disponible = 3, Cant = 4, Columnas = 5 };

constexpr const char* kAviso = "Aviso al Operador";

// The copy is made while the text that recorta looks into still exists. Trimming keeps padding out
// of the comparisons in mezclaAnteriores and out of the packed lists.
std::string texto(const Variant& v)
{
    return std::string(recorta(gFunciones->ValorCampo(v).toText()));
}

} // namespace

FrmLoteyPosicion::FrmLoteyPosicion() : DialogoCaptura("Posiciones", 2, Columnas)
{
    MSFlexGrid1.setFixedCols(0);
    PoliticaEdicion p;
    p.columnaRelleno = [] { return int(Unidad); };
    // CANT. is the one column that opens an editor, so the balance that CampoValida compares with
    // cannot be overtyped.
    p.abreEditor = [](int col) { return col == Cant; };
    p.propiedadesAntesDeLaGuarda = false;
    p.esCantidad = [](int col) { return col == Cant; };
    p.columnaEnter = [] { return int(Cant); };
    p.alFinalAceptar = true;
    // Captures this and reads EsPosicionYLote at each call, because CargaDatos computes the flag
    // after the constructor has run; a value copied here would stay false.
    p.columnaTrasFila = [this] { return EsPosicionYLote ? int(Cant) : -1; };
    p.avanzaColumna = [this] { return EsPosicionYLote; };
    p.avanceHastaUltima = false;
    p.columnaBotones = Cant;
    p.textoBlanqueo = "0";
    p.propone = [this] { ProponeCantidadesPosicion(); };
    preparaEdicion(std::move(p));
}

std::vector<std::string> FrmLoteyPosicion::botonesBarra() const
{
    return {"Llenar las demas celdas con el valor de las seleccionadas",
            "Blanquear las Celdas a partir de la celda seleccionada", "Proponer Automaticamente"};
}

// The order of the steps matters: InicializaGrid empties the grid, VerificaAnteriores appends the
// rows, and only then is there a last row to select and text to fit the widths to. Each step has
// its own resumeNext, so they are guarded one by one and not as a block.
void FrmLoteyPosicion::CargaDatos()
{
    EsPosicionYLote = EsPosicion && EsLote;
    // With none of the three cases the caption stays as it was.
    if (EsPosicionYLote)
        Caption = "Posiciones y Lotes (Deposito: " + Deposito + ")";
    else if (EsPosicion)
        Caption = "Posiciones (Deposito: " + Deposito + ")";
    else if (EsLote)
        Caption = "Números de Lote (Deposito: " + Deposito + ")";
    lblArticulo = nombrePropio(ArticuloDescripcion);
    resumeNext([&] { InicializaGrid(); });
    resumeNext([&] { VerificaAnteriores(); });
    resumeNext([&] { MSFlexGrid1.setCurrentCell(MSFlexGrid1.Rows() - 1, Cant); });
    resumeNext([&] { AjustaAnchoColumnasPosicion(); });
    avisa();
}

void FrmLoteyPosicion::InicializaGrid()
{
    GridModel& g = MSFlexGrid1;
    g.Clear();
    g.setCols(Columnas);
    // The index belongs to the grid just cleared. Left over from an earlier load, it would make
    // mezclaAnteriores write to a row that now stands for something else.
    filaDeposito = -1;
    if (!EsPosicion)
        return;
    g.setTextMatrix(0, Posicion, "POSICION");
    g.setTextMatrix(0, Lote, EsLote ? "LOTE" : "");
    g.setTextMatrix(0, Unidad, "UNIDAD");
    g.setTextMatrix(0, Disponible, "DISPONIBLE");
    g.setTextMatrix(0, Cant, "CANT.");
    // Leaves the heading row alone, so that the stock rows are appended from row 1, where the
    // loops of mezclaAnteriores and items start.
    g.setRows(1);
    g.setColAlignment(Posicion, gridalign::CenterTop);
    g.setColAlignment(Lote, gridalign::CenterTop);
    // Hidden by width and not removed, because the later columns are addressed by fixed index.
    if (!EsLote)
        g.setColWidth(Lote, 0);
}

// One row per stock row of the query, in its order: the position (and lot), the line's unit and
// the balance in that unit.
void FrmLoteyPosicion::filasDeConsulta(bool conLote)
{
    GridModel& g = MSFlexGrid1;
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::saldosPorPosicion(Deposito, Articulo, conLote), rs);
    while (!rs.Eof()) {
        g.setRows(g.Rows() + 1);
        const int r = g.Rows() - 1;
        g.setTextMatrix(r, Posicion, texto(rs.Fields("IdPosicion").Value()));
        if (conLote)
            g.setTextMatrix(r, Lote, texto(rs.Fields("NroLote").Value()));
        g.setTextMatrix(r, Unidad, IUNIDAD);
        // A variable of its own, not a temporary: ConvierteCantidadDeUnidad takes the source unit
        // by reference and writes the article's unit into it when it is empty.
        std::string base = gFunciones->FormatoClave(gFunciones->ValorCampo(rs.Fields("IdUnidadBase").Value()), 4);
        const double saldo = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("disponible").Value()));
        ponNumero(r, Disponible, ConvierteCantidadDeUnidad(Articulo, base, saldo, IUNIDAD));
        // Without lots the cell stays blank. Acceptance treats both alike, since items skips a
        // blank as it does a 0.
        if (conLote)
            g.setTextMatrix(r, Cant, "0");
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
}

// The stock outside any position, converted into the line's unit as the position rows are.
void FrmLoteyPosicion::agregaFilaDeposito()
{
    GridModel& g = MSFlexGrid1;
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::saldoSinPosicion(Deposito, Articulo), rs);
    // No such stock: filaDeposito stays -1 and the grid ends with the position rows.
    if (rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    std::string base = gFunciones->FormatoClave(gFunciones->ValorCampo(rs.Fields("IdUnidadBase").Value()), 4);
    const double saldo = gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("Saldo").Value()));
    gDB->CierraRecordset(rs);
    g.setRows(g.Rows() + 1);
    filaDeposito = g.Rows() - 1;
    g.setTextMatrix(filaDeposito, Posicion, "DEPOSITO " + Deposito);
    ponNumero(filaDeposito, Disponible, ConvierteCantidadDeUnidad(Articulo, base, saldo, IUNIDAD));
    g.setTextMatrix(filaDeposito, Cant, "0");
}

void FrmLoteyPosicion::VerificaAnteriores()
{
    const bool conLote = EsPosicionYLote;
    if (!conLote && !EsPosicion && !EsConsultaDePosicionLote)
        return;
    // The warehouse row is added after the query's rows so that it comes last, and the earlier
    // quantities go in at the end because they are matched against rows that must already exist.
    filasDeConsulta(conLote);
    agregaFilaDeposito();
    if (EsConsultaDePosicionLote)
        mezclaAnteriores(conLote);
}

// Puts each earlier quantity back on the row it came from. The three vectors run in parallel by
// index; where one is shorter, the missing quantity or lot counts as empty. An entry whose
// position, or lot when conLote, matches no row is left out of the grid, and a later entry for the
// same row replaces the former.
void FrmLoteyPosicion::mezclaAnteriores(bool conLote)
{
    std::vector<std::string> posiciones, cantidades, lotes;
    Cuenta_Series_Y_Lotes(PosicionesAnteriores, LotesAnteriores, posiciones, cantidades, lotes);
    GridModel& g = MSFlexGrid1;
    for (size_t i = 0; i < posiciones.size(); ++i) {
        const std::string& cantidad = i < cantidades.size() ? cantidades[i] : std::string();
        if (posiciones[i].empty()) {
            // An earlier quantity outside any position needs the warehouse row, even without stock.
            if (filaDeposito < 0) {
                g.setRows(g.Rows() + 1);
                filaDeposito = g.Rows() - 1;
                g.setTextMatrix(filaDeposito, Posicion, "DEPOSITO " + Deposito);
                g.setTextMatrix(filaDeposito, Disponible, "0");
            }
            g.setTextMatrix(filaDeposito, Cant, cantidad);
            continue;
        }
        const std::string lote = i < lotes.size() ? lotes[i] : std::string();
        for (int j = 1; j < g.Rows(); ++j) {
            // The warehouse row holds a label, not a position code, so it must not match by its
            // text.
            if (j == filaDeposito)
                continue;
            if (igualSinMayusculas(posiciones[i], g.TextMatrix(j, Posicion))
                && (!conLote || igualSinMayusculas(lote, g.TextMatrix(j, Lote)))) {
                g.setTextMatrix(j, Cant, cantidad);
                break;
            }
        }
    }
}

void FrmLoteyPosicion::Cuenta_Series_Y_Lotes(const std::string& posicionesAnt, const std::string& lotesAnt,
                                             std::vector<std::string>& posiciones,
                                             std::vector<std::string>& cantidades, std::vector<std::string>& lotes)
{
    pipelist::DescomponePosicionCantidadLote(posicionesAnt, lotesAnt, posiciones, cantidades, lotes);
}

double FrmLoteyPosicion::SumaFilas(long MenosCual) const
{
    return sumaColumna(Cant, MenosCual);
}

bool FrmLoteyPosicion::ValidaCantidadCantidadPedida()
{
    // Stays false if the comparison does not complete, which acceptance then handles as a sum that
    // differs. Comparing at four decimals keeps binary fractions from mattering: 0.1 + 0.2 equals
    // 0.3 here.
    bool igual = false;
    runSteps({[&] { igual = cuatroDecimales(SumaFilas(-1)) == cuatroDecimales(Cantidad1); }}, tratamientoErrores(""));
    return igual;
}

// The rows come in lot, the positions' entry order and position order, the warehouse row last; a
// warehouse balance below zero gives nothing.
void FrmLoteyPosicion::ProponeCantidadesPosicion()
{
    proponeEnOrden(Cantidad1, Disponible, Cant);
}

void FrmLoteyPosicion::CampoValida(TextBox& Texto)
{
    // Cleared first, so that a refusal of an earlier value does not carry over to this one.
    mCampoInvalido = false;
    const std::string valor(recorta(Texto.Text));
    if (!igualSinMayusculas(recorta(Texto.DataField), "Cantidad"))
        return;
    std::string mensaje;
    // The limit is the balance of the grid's current row, so the grid must still stand on the row
    // being edited. With 5 available, 5 passes and 5.01 is refused.
    runSteps({[&] {
                 const double q = gFunciones->TextoADoble(valor);
                 if (q < 0)
                     mensaje = "La Cantidad no puede ser Menor a Cero";
                 else if (cuatroDecimales(q) > cuatroDecimales(numero(MSFlexGrid1.Row(), Disponible)))
                     mensaje = "No hay disponible para esa posicion";
             }},
             tratamientoErrores("CampoValida"));
    if (mensaje.empty())
        return;
    mCampoInvalido = true;
    ui().msgBox(mensaje, mb::OkOnly + mb::Critical, kAviso);
}

void FrmLoteyPosicion::CmdAceptar_Click()
{
    // Comes first because the sums and lists below read the grid, not an editor that is still
    // open.
    if (!cierraEdicion())
        return;
    if (!ValidaCantidadCantidadPedida()
        && !sumaAjustaCantidad(Cantidad1, SumaFilas(-1), MostrarForm,
                               "La suma de cantidades informadas es Menor a la cantidad solicitada "))
        return;
    if (EsPosicion) {
        // Both lists are built before either result is assigned, so if one cannot be packed the
        // method leaves with Posiciones and Lotes as they were and aceptado not set here. Without
        // lots, Lotes keeps its value.
        const std::optional<std::string> posiciones = listaDe(items(Posicion, true));
        const std::optional<std::string> lotes =
            EsPosicionYLote ? listaDe(items(Lote, false)) : std::optional<std::string>(Lotes);
        if (!posiciones || !lotes)
            return;
        Posiciones = *posiciones;
        Lotes = *lotes;
    }
    aceptado = true;
    oculta();
}

// One item per row that takes a quantity: the column's text ("position*quantity" with
// quantities); the warehouse row has neither position nor lot.
std::vector<std::string> FrmLoteyPosicion::items(int columna, bool conCantidades) const
{
    const GridModel& g = MSFlexGrid1;
    std::vector<std::string> v;
    for (int r = 1; r < g.Rows(); ++r) {
        const std::string q(recorta(g.TextMatrix(r, Cant)));
        // The filter looks only at CANT., so the calls for positions and for lots pick the same
        // rows and item i means the same row in both lists.
        if (q.empty() || gFunciones->TextoADoble(q) == 0)
            continue;
        // Rows A1 with 5, B2 with 0 and the warehouse with 3 give "A1*5" and "*3". The empty text
        // is kept as an item, since dropping it would shift the lots against the positions.
        const std::string t = r == filaDeposito ? std::string() : std::string(recorta(g.TextMatrix(r, columna)));
        v.push_back(conCantidades ? t + "*" + q : t);
    }
    return v;
}

} // namespace kvo
