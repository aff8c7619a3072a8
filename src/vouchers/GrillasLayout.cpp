/*
 * Lays out the voucher entry grids and binds their floating editors to database columns.
 * InicializaGrids turns the voucher type and the configuration into one Opciones value, then
 * passes it to a layout function for the tasks, articles and other-concepts grids; the summary
 * grid needs no options. These functions work through Disposicion, which resets a grid and then
 * sets widths and titles, and later steps adjust widths set by earlier ones, so their order
 * matters. TextPropiedades is independent of that path: it picks a binding table by the editor's
 * name and a row by the column.
 */
#include "vouchers/GrillasLayout.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/TextBox.h"
#include <stdexcept>

namespace kvo {
namespace {

namespace GT = GrillaTareas;
namespace GA = GrillaArticulos;
namespace GO = GrillaOtrosConceptos;
namespace GR = GrillaTotalesControl;

// A setting is on when its value is "SI" in either case; other text counts as off.
bool activa(const std::string& clave) { return igualSinMayusculas(Cfg(clave), "SI"); }

// Looks the type up by its trimmed code, passed through FormatoClave with 4 and then quoted.
std::string sistemaDe(const std::string& tc)
{
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT SISTEMA FROM V_TA_CPTE with(nolock) WHERE CODIGO = " +
                            sqltext::quoted(gFunciones->FormatoClave(Variant(std::string(recorta(tc))), 4)),
                        rs);
    // A type without a row has no system: the layout of a system other than STOCK and VENTAS.
    if (rs.Eof())
        return {};
    return std::string(recorta(gFunciones->ValorCampo(rs.Fields("Sistema").Value()).toText()));
}

// Widths in X of the window's font, and the column edits the steps repeat.
class Disposicion {
public:
    // Keeps references, so the grid and the measurer must outlive this object; each layout
    // function makes its own as a local.
    Disposicion(GridModel& g, const MedidorTexto& medidor) : g_(g), medidor_(medidor) {}

    // n must not be negative, since the cast to size_t would turn it into a huge length. To narrow
    // a column, negate the result instead, as in addW(c, -x(1)). x(0) is the width used for hidden
    // columns.
    int x(int n) const { return medidor_(std::string(static_cast<size_t>(n), 'X')); }
    int ancho(const std::string& texto) const { return medidor_(texto); }
    int w(int col) const { return g_.ColWidth(col); }
    void setW(int col, int twips) { g_.setColWidth(col, twips); }
    void addW(int col, int twips) { g_.setColWidth(col, g_.ColWidth(col) + twips); }
    void titulo(int col, const std::string& t) { g_.setTextMatrix(0, col, t); }
    void col(int c, int equis, const std::string& t)
    {
        setW(c, x(equis));
        titulo(c, t);
    }
    void izquierda(int c) { g_.setColAlignment(c, gridalign::LeftCenter); }
    // Moves the widths of `desde` into `hacia`, hiding them.
    void pasaA(int hacia, std::initializer_list<int> desde)
    {
        // Each width is read before its column is hidden, so the grid keeps its overall width when
        // x(0) measures 0. With 120 twips per X, taking 11 X twice into a column of 37 X gives
        // 4440 + 2640 = 7080 twips.
        int suma = 0;
        for (int c : desde) {
            suma += w(c);
            setW(c, x(0));
        }
        addW(hacia, suma);
    }
    // Rows include the title row 0, so 2 rows leave one blank row for entry.
    void reinicia(int filas, int columnas)
    {
        g_.Clear();
        g_.setRows(filas);
        g_.setCols(columnas);
    }

private:
    GridModel& g_;
    const MedidorTexto& medidor_;
};

// What the layouts need to know about the voucher type, worked out once per call. At most one of
// stock, ventas and compras is true because they test the same sistema; for other systems all
// three stay false.
struct Opciones {
    std::string sistema;
    bool stock = false;
    bool ventas = false;
    bool compras = false;
    bool ocultaImportes = false;
    bool deposito = false;
    std::string tituloArticulo;
};

// Starts from the full layout and then folds hidden amounts into the description, which therefore
// has to have its own width first.
void tareas(GridModel& g, const MedidorTexto& m, const Opciones& o, const std::string& tc)
{
    Disposicion d(g, m);
    d.reinicia(2, GT::Columnas);
    d.col(GT::IdTarea, 7, "Código");
    d.col(GT::Descripcion, 37, "Descripción");
    d.izquierda(GT::Descripcion);
    d.col(GT::HorasEstimadas, 7, "Cantidad");
    d.col(GT::ValorHora, 11, "Importe");
    d.col(GT::Total, 11, "Total");
    if (o.ocultaImportes) {
        d.pasaA(GT::Descripcion, {GT::ValorHora, GT::Total});
        // Work orders without amounts lose the quantity too, and the description grows from 37 X
        // to 37 + 22 + 7 = 66. For other types without amounts the quantity stays visible.
        if (igualSinMayusculas(recorta(tc), "OT"))
            d.pasaA(GT::Descripcion, {GT::HorasEstimadas});
    }
    static const std::pair<int, const char*> ocultas[] = {
        {GT::AuxEsExento, "AuxEsExento"}, {GT::ImporteSinIVA, "ImporteSinIVA"}, {GT::AuxObservAdic, "AuxObservAdic"},
        {GT::AuxFechaInicio, "AuxFechaInicio"}, {GT::AuxFechaFin, "AuxFechaFin"}, {GT::AuxIdTecnico, "AuxIdTecnico"},
        {GT::CodigoOriginal, "CodigoOriginal"}, {GT::AuxFechaREALInicio, "AuxFechaREALInicio"},
        {GT::AuxFechaREALFin, "AuxFechaREALFin"}, {GT::AuxCuentaContable, "AuxCuentaContable"},
        {GT::Prioridad, "Prioridad"}, {GT::Usuario, "Usuario"}, {GT::AuxFhPresentacion, "AuxFhPresentacion"},
        {GT::AuxFhEmision, "AuxFhEmision"}, {GT::AuxNroExp, "AuxNroExp"}, {GT::AuxFhEntrega, "AuxFhEntrega"},
        {GT::AuxTasaIVA, "AuxTasaIVA"}};
    // Hidden columns still get a width and a title, because their cells carry row data even though
    // the user does not see them.
    for (const auto& [c, t] : ocultas)
        d.col(c, 0, t);
    g.Refresh();
}

// Sets base widths first, then trades width between columns as options demand. The adjustments
// read current widths, so moving one above the base width it changes would lose it.
void articulos(GridModel& g, const MedidorTexto& m, const Opciones& o, const std::string& tc)
{
    Disposicion d(g, m);
    d.reinicia(2, GA::Columnas);
    d.col(GA::IdArticulo, 15, o.tituloArticulo);
    d.izquierda(GA::IdArticulo);
    d.col(GA::Descripcion, o.stock ? 39 : 29, "Descripción");
    d.izquierda(GA::Descripcion);
    d.col(GA::IdListaPrecioArticulo, 0, "Lista");
    // The 4 X of the price list column come from the article (15 to 14) and the description (29 to
    // 26), so the row gets no wider.
    if (o.ventas && activa("V_ListaPreciosPorItemArticulos")) {
        d.addW(GA::IdArticulo, -d.x(1));
        d.addW(GA::Descripcion, -d.x(3));
        d.setW(GA::IdListaPrecioArticulo, d.x(4));
    }
    d.col(GA::IdUnidad, 4, "UD");
    d.col(GA::Cantidad, 6, "Cant.");
    d.setW(GA::IdUnidadEquiv, d.x(0));
    d.setW(GA::CantidadEquiv, d.x(0));
    if (activa("ConfirmaUDEquiv")) {
        d.col(GA::IdUnidadEquiv, 7, "UDEquiv");
        d.col(GA::CantidadEquiv, 9, "Cant. Equiv");
    }
    d.col(GA::IdDepositoArt, o.deposito ? 4 : 0, "Dep.");
    d.col(GA::ArtImporte, 11, "Importe");
    if (!o.stock) {
        d.col(GA::PorcDtoArticulo, 0, "% Dto.");
        // Only one of the two can hold: a type has one system.
        const bool dtoVentas = o.ventas && activa("V_DescuentoPorArticulos");
        const bool dtoCompras =
            o.compras && igualSinMayusculas(recorta(Cfg("ComprasDescuentoPorArticulo")), "SI");
        // The 5 X for the discount are taken from three columns: 1 + 1 + 3. Together with the
        // price list column this leaves the article at 13 X, the description at 23 and the amount
        // at 10.
        if (dtoVentas || dtoCompras) {
            d.addW(GA::ArtImporte, -d.x(1));
            d.addW(GA::IdArticulo, -d.x(1));
            d.addW(GA::Descripcion, -d.x(3));
            d.setW(GA::PorcDtoArticulo, d.x(5));
        }
    } else {
        d.col(GA::PorcDtoArticulo, 0, "");
    }
    // Total gets zero width for every system; the total the user sees is TotalConImpuestos, and
    // stock types hide that one as well.
    d.col(GA::Total, 0, "Total");
    d.col(GA::TotalConImpuestos, o.stock ? 0 : 10, o.stock ? "" : "TOTAL");
    // Runs after the discount step so that the description receives the amount column at its final
    // width.
    if (o.ocultaImportes)
        d.pasaA(GA::Descripcion, {GA::ArtImporte, GA::Total, GA::TotalConImpuestos});
    d.col(GA::AuxEsExento, 0, "AuxEsExento");
    d.col(GA::AuxPrecioSinIVA, 0, "AuxPrecioSinIVA");
    if (!o.stock) {
        d.col(GA::Impuestos, 10, "Impuestos");
        d.col(GA::ITC, activa("TransporteCombustibles") ? 10 : 0, "ITC");
    } else {
        d.col(GA::Impuestos, 0, "");
    }
    d.col(GA::AuxPideSerie, 0, "AuxPideSerie");
    d.col(GA::AuxPidelote, 0, "AuxPidelote");
    // For this type the serial and lot columns are visible, sized by a text slightly longer than
    // their titles.
    if (igualSinMayusculas(tc, "DVPE")) {
        d.setW(GA::AuxNroSerie, d.ancho("Nro. de Serie"));
        d.titulo(GA::AuxNroSerie, "Nro. Serie");
        d.setW(GA::AuxNroLote, d.ancho("Nro. de Lote"));
        d.titulo(GA::AuxNroLote, "Nro. Lote");
    } else {
        d.col(GA::AuxNroSerie, 0, "AuxNroSerie");
        d.col(GA::AuxNroLote, 0, "AuxNroLote");
    }
    d.col(GA::AuxRestoPorAplicar, 0, "AuxRestoPorAplicar");
    if (o.stock) {
        // Stock types give the amount column's width, less 480 twips, to the description. The
        // width must be read before the column is hidden on the next line. With 120 twips per X
        // and amounts not already folded away: 4680 + 1320 - 480 = 5520.
        d.addW(GA::Descripcion, d.w(GA::ArtImporte) - 480);
        d.setW(GA::ArtImporte, d.x(0));
        d.addW(GA::Descripcion, d.w(GA::Total));
        d.setW(GA::Total, d.x(0));
        // Unit and quantity widen from 4 to 8 X and from 6 to 13 X.
        d.addW(GA::IdUnidad, d.x(4));
        d.addW(GA::Cantidad, d.x(7));
    }
    static const std::pair<int, const char*> conTitulo[] = {
        {GA::AuxRubroArticulo, "AuxRubroArticulo"}, {GA::AuxTipoArticulo, "AuxTipoArticulo"},
        {GA::AuxListaConIVA, "AuxListaConIVA"}, {GA::AuxPrecioConIVA, "AuxPrecioConIVA"},
        {GA::AuxCantidadInsumo, "AuxCantidadInsumo"}, {GA::AuxImporteDescuentoArticulo, "AuxImporteDescuentoArticulo"},
        {GA::AuxTipoCoeficiente, "AuxTipoCoeficiente"}, {GA::AuxCoeficiente, "AuxCoeficiente"},
        {GA::AuxStockDisponible, "AuxStockDisponible"}, {GA::AuxStockMinimo, "AuxStockMinimo"},
        {GA::AuxTasaIVA, "AuxTasaIVA"}, {GA::AuxCpteOrigen, "AuxCpteOrigen"}, {GA::AuxIdCpteOrigen, "AuxIdCpteOrigen"},
        {GA::AuxCodigoPercepcion, "AuxCodigoPercepcion"}, {GA::Lote_Origen, "Lote_Origen"},
        {GA::Lote_Aduana, "Lote_Aduana"}};
    for (const auto& [c, t] : conTitulo)
        d.col(c, 0, t);
    // Hides a whole run of columns by number, so it depends on the order of the constants in
    // GrillaArticulos. Impuestos is skipped to keep the width and title it got above; another
    // visible column placed in this run would need the same exception or a later step.
    for (int c = GA::AuxCosto; c <= GA::AuxReservado82; ++c)
        if (c != GA::Impuestos)
            d.col(c, 0, "");
    for (int c : {int(GA::MotivoStock), int(GA::ControladoPor), int(GA::AuxPideEquivalencia)})
        d.col(c, 0, "");
    // Lumber sales show the measures and the amount per unit in place of ArtImporte. This must
    // follow the hiding loops, since AuxCoeficiente was hidden there and reappears here as
    // "Largo".
    if (o.ventas && gMaderera) {
        d.col(GA::Espesor, 7, "Espesor");
        d.col(GA::Ancho, 7, "Ancho");
        d.col(GA::AuxCoeficiente, 7, "Largo");
        d.col(GA::Ud_Pr, 4, "UD");
        d.col(GA::Importe_Ud, 9, "Importe");
        d.setW(GA::ArtImporte, d.x(0));
    } else {
        for (int c : {int(GA::Espesor), int(GA::Ancho), int(GA::Ud_Pr), int(GA::Importe_Ud)})
            d.col(c, 0, "");
    }
    static const std::pair<int, const char*> finales[] = {
        {GA::PideMedidas, "PideMedidas"}, {GA::LargoAnt, "LargoAnt"}, {GA::AuxOferta, ""},
        {GA::EnComodato, "EnComodato"}, {GA::MKBaseFamilia, "MKBaseFamilia"}, {GA::CodError, "CodError"},
        {GA::Moneda, "Moneda"}, {GA::Cotizacion, "Cotizacion"}, {GA::AuxSecuenciaOrigen, "AuxSecuenciaOrigen"}};
    for (const auto& [c, t] : finales)
        d.col(c, 0, t);
    g.Refresh();
}

// Clears the editor's text so that an earlier edit does not carry over. Without amounts the detail
// column takes 49 + 11 + 11 = 71 X.
void otrosConceptos(GridModel& g, TextBox& editor, const MedidorTexto& m, const Opciones& o)
{
    editor.Text.clear();
    Disposicion d(g, m);
    d.reinicia(2, GO::Columnas);
    d.col(GO::OCDescripcion, 49, "Detalle");
    d.col(GO::OCImporteSinIva, 11, "Importe S/Iva");
    d.col(GO::OCImporte, 11, "Importe");
    d.col(GO::Cuenta, 0, "Cuenta");
    d.izquierda(GO::OCDescripcion);
    if (o.ocultaImportes)
        d.pasaA(GO::OCDescripcion, {GO::OCImporteSinIva, GO::OCImporte});
    d.col(GO::AuxReservado5, 0, "");
    d.col(GO::AuxReservado4, 0, "");
}

// The same layout for every voucher type: the title row and four rows for totals.
void resumen(GridModel& g, const MedidorTexto& m)
{
    Disposicion d(g, m);
    d.reinicia(5, GR::Columnas);
    d.col(GR::Descripcion, 50, "Descripcion");
    d.col(GR::CantidadItems, 15, "Cantidad ITEM'S");
    d.col(GR::Cantidad, 10, "Cantidad");
    d.izquierda(GR::Descripcion);
}

} // namespace

// Arguments are checked first, then the system is queried, and after that the grids are laid out
// one by one.
void InicializaGrids(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3, TextBox* TxtEdit,
                     TextBox* txtEdit2, TextBox* txtEdit3, const MedidorTexto& Obj, const std::string& tc,
                     GridModel* MSFlexGrid4)
{
    // An empty std::function would otherwise throw bad_function_call halfway through, with a grid
    // already cleared.
    if (!Obj)
        throw std::invalid_argument("InicializaGrids: no text measurer");
    if ((MSFlexGrid1 && !TxtEdit) || (MSFlexGrid3 && !txtEdit3))
        throw std::invalid_argument("InicializaGrids: a grid without its editor");
    Opciones o;
    o.sistema = sistemaDe(tc);
    o.stock = igualSinMayusculas(o.sistema, "STOCK");
    o.ventas = igualSinMayusculas(o.sistema, "VENTAS");
    o.compras = igualSinMayusculas(o.sistema, "Compras");
    const bool pideDeposito = activa("PideDepositoEnCptes");
    // OP hides the amounts unconditionally, OT by configuration. OT and PR leave the deposit
    // column hidden whatever the setting says; the remaining types, OP included, follow it.
    if (igualSinMayusculas(tc, "OP")) {
        o.ocultaImportes = true;
        o.deposito = pideDeposito;
    } else if (igualSinMayusculas(tc, "OT")) {
        o.ocultaImportes = activa("NoMostrarImportesEnOT");
    } else if (!igualSinMayusculas(tc, "PR")) {
        o.deposito = pideDeposito;
    }
    const std::string nombre = Cfg("NombreArticulos");
    // A blank configured name falls back to "Código" as the article column's title.
    o.tituloArticulo = nombrePropio(recorta(nombre).empty() ? std::string("Código") : nombre);

    if (MSFlexGrid1) {
        tareas(*MSFlexGrid1, Obj, o, tc);
        TxtEdit->Visible = false;
    }
    if (MSFlexGrid2) {
        articulos(*MSFlexGrid2, Obj, o, tc);
        // Editors are hidden because a cell they were floating over may have moved or gone after
        // the new layout.
        if (txtEdit2)
            txtEdit2->Visible = false;
    }
    if (MSFlexGrid3)
        otrosConceptos(*MSFlexGrid3, *txtEdit3, Obj, o);
    if (MSFlexGrid4)
        resumen(*MSFlexGrid4, Obj);
}

void TextPropiedades(TextBox& Texto, int Columna)
{
    // Resetting before the search keeps the previous column's binding from surviving when no entry
    // matches.
    Texto.DataField.clear();
    Texto.MaxLength = 0;
    Texto.Tag.clear();
    // An empty tabla means no lookup table, and a largo of 0 means no length limit.
    struct Vinculo {
        int col;
        const char* campo;
        const char* tabla;
        int largo;
    };
    static const Vinculo tareas[] = {{GT::IdTarea, "IdTarea", "v_ta_tareas", 4},
                                     {GT::Descripcion, "Descripcion", "", 0},
                                     {GT::HorasEstimadas, "HorasEstimadas", "", 0},
                                     {GT::ValorHora, "ValorHora", "", 0},
                                     {GT::Total, "Total", "", 0}};
    // The field name need not match the constant: AuxCoeficiente is bound as "Largo", its title in
    // the lumber layout.
    static const Vinculo articulos[] = {
        {GA::IdArticulo, "IdArticulo", "v_ma_articulos", 35},
        {GA::Descripcion, "Descripcion", "", 50},
        {GA::IdListaPrecioArticulo, "IdListaPrecioArticulo", "V_MA_PRECIOS", 4},
        {GA::Espesor, "Espesor", "", 0},
        {GA::Ancho, "Ancho", "", 0},
        {GA::IdUnidad, "IdUnidad", "V_TA_UNIDAD", 4},
        {GA::IdDepositoArt, "IdDepositoArt", "V_TA_DEPOSITO", 4},
        {GA::Cantidad, "Cantidad", "", 0},
        {GA::AuxCoeficiente, "Largo", "", 0},
        {GA::IdUnidadEquiv, "IdUnidadEquiv", "V_TA_UNIDAD", 4},
        {GA::CantidadEquiv, "CantidadEquiv", "", 0},
        {GA::PorcDtoArticulo, "PorcDtoArticulo", "", 0},
        {GA::Ud_Pr, "Ud_Pr", "V_TA_UNIDAD", 4},
        {GA::Importe_Ud, "Importe_Ud", "", 0},
        {GA::ArtImporte, "ArtImporte", "", 0},
        {GA::Total, "Total", "", 0},
        {GA::Impuestos, "Impuestos", "", 0},
        {GA::ITC, "ITC", "", 0}};
    // The first tag is more than a table name: it carries a qualifier after the slash.
    static const Vinculo otros[] = {{GO::OCDescripcion, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
                                    {GO::OCImporteSinIva, "OCImporteSinIva", "", 0},
                                    {GO::OCImporte, "OCImporte", "", 0}};
    const std::string nombre(recorta(Texto.Name));
    // Scans the whole table without stopping, so if a column were listed twice the last entry
    // would win.
    auto aplica = [&](const auto& tabla) {
        for (const Vinculo& v : tabla)
            if (v.col == Columna) {
                Texto.DataField = v.campo;
                Texto.Tag = v.tabla;
                Texto.MaxLength = v.largo;
            }
    };
    // The editor's name has to choose the table first, because column numbers have meaning only
    // within their own grid. Four editors share the articles table.
    if (igualSinMayusculas(nombre, "TxtEdit"))
        aplica(tareas);
    else if (igualSinMayusculas(nombre, "TxtEdit2") || igualSinMayusculas(nombre, "TXTAUX1") ||
             igualSinMayusculas(nombre, "TXTAUX2") || igualSinMayusculas(nombre, "TXTAUX3"))
        aplica(articulos);
    else if (igualSinMayusculas(nombre, "TxtEdit3"))
        aplica(otros);
}

} // namespace kvo
