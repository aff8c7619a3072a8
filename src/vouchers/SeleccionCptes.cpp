/*
 * Fills a voucher list from the database. ConsultaCptes drives the rest in a fixed order:
 * resolverModo splits the mode word into the type in `tc` and the flag mPendientes,
 * leerConfiguracion sets the switches, Encolumnar builds the headers, sentencia writes the SELECT
 * and llenar copies its rows into items. All the later steps read `tc` and mPendientes, so none
 * may run before the mode is resolved. Encolumnar and llenar branch on the type in parallel and
 * must be changed together, since a cell meets its header by position alone.
 */
#include "vouchers/SeleccionCptes.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/Dialect.h"
#include "dbgrid/CellText.h"
#include <initializer_list>
#include <span>
#include <utility>

namespace kvo {
namespace {

using sqltext::equalsNoCase;

// Case is ignored but the whole word must match: "fc" is found by "FC" and not by "FCC".
bool es(const std::string& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (equalsNoCase(tipo, t))
            return true;
    return false;
}

// NCPE and NDPR are left out: they read another table and have branches of their own.
bool esCompra(const std::string& tipo) { return es(tipo, {"FCC", "NCC", "NCCP", "NDC", "RMC"}); }
bool esVenta(const std::string& tipo)
{
    // PR, OC and T3 must stay off this list: Encolumnar and llenar test it first, so their own
    // branches would never be reached.
    return es(tipo, {"OT", "FC", "RM", "ND", "NC", "NCFP", "OP", "NP", "FP", "GF"});
}

// Every "where", in any case and inside words too, taken out.
std::string sinWhere(std::string texto)
{
    // After an erase `p` stays put, because the text that followed has moved down to it:
    // "wherewhere" ends empty. Writing the bound as p + 5 keeps a text shorter than five letters
    // from underflowing the unsigned size.
    for (size_t p = 0; p + 5 <= texto.size();) {
        if (equalsNoCase(std::string_view(texto).substr(p, 5), "where"))
            texto.erase(p, 5);
        else
            ++p;
    }
    return texto;
}

// Joins the optional pieces of a condition. Empty parts leave no blank behind, so callers pass
// every piece without testing it: {"", "AND X", ""} gives "AND X".
std::string unir(std::initializer_list<std::string> partes)
{
    std::string r;
    for (const std::string& p : partes) {
        if (p.empty())
            continue;
        if (!r.empty())
            r += ' ';
        r += p;
    }
    return r;
}

const char* const kColsRemito = "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, OBSERVACIONES";
// The empty OBSERVACIONES column keeps the name present, since llenar asks for it in the "RM" type
// when the reference column is on.
const char* const kColsRemitoContado =
    "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, '' AS OBSERVACIONES";
// `comentarios` feeds the reference cell of a budget row.
const char* const kColsPresupuesto = "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, comentarios";

} // namespace

// The order is the contract: a tag's place plus one is its image number, so "PR" is 1, "Generico"
// 8 and "OCG" 11. A tag put in the middle shifts all those after it, and the images must shift
// with it.
const std::vector<std::string>& SeleccionCptes::etiquetas()
{
    static const std::vector<std::string> tags = {"PR", "Anulado", "Aprobado", "FC", "NC", "ND",
                                                  "OT", "Generico", "T3", "OC", "OCG"};
    return tags;
}

SeleccionCptes::SeleccionCptes(std::function<int(const std::string&)> medir) : medir_(std::move(medir)) {}

void SeleccionCptes::resolverModo()
{
    // Runs once per object, because it overwrites its own input: "RM/PENDIENTES" becomes "RM", and
    // a second pass would match nothing and turn mPendientes back to false.
    if (resuelto_)
        return;
    resuelto_ = true;
    struct Modo {
        const char* palabra;
        const char* tipo;
        bool pendientes;
    };
    // Two words resolve to their type with the flag off: after "FC/ANTICIPOS" or "FP/PENDIENTES",
    // pendientes() is false. A word not in the table stays in `tc` as it came.
    static const Modo modos[] = {
        {"RM/PENDIENTES", "RM", true},          {"NP/PENDIENTES", "NP", true},  {"OT/PENDIENTES", "OT", true},
        {"RM/PENDIENTES_COMPRAS", "RMC", true}, {"PR/PENDIENTES", "PR", true},  {"FC/ANTICIPOS", "FC", false},
        {"FP/PENDIENTES", "FP", false},
    };
    mPendientes = false;
    for (const Modo& m : modos)
        if (equalsNoCase(tc, m.palabra)) {
            tc = m.tipo;
            mPendientes = m.pendientes;
            return;
        }
}

std::string SeleccionCptes::condicionBusqueda() const
{
    // A box still showing its hint counts as no search. One holding only blanks does count, and
    // its trimmed text then gives the pattern '%%'.
    auto busca = [](const std::string& caja, const char* pista) {
        return !caja.empty() && !equalsNoCase(caja, pista);
    };
    // The piece starts with AND because it always follows the TC condition. A number box with 12
    // gives AND IDCOMPROBANTE LIKE '%12%'. ESCAPE is added only when likeText had to escape
    // something.
    auto como = [this](const char* campo, const std::string& caja) {
        // Typed text matches itself: apostrophes doubled, wildcards escaped.
        const sqltext::LikeText t = sqltext::likeText(recorta(caja), escapeCorchetes_);
        return std::string("AND ") + campo + " LIKE '%" + t.pattern + "%' " + (t.escaped ? "ESCAPE '\\' " : "");
    };
    if (busca(TxtNumero, kPistaNumero))
        return como("IDCOMPROBANTE", TxtNumero);
    if (busca(TxtNombre, kPistaNombre))
        return como("NOMBRE", TxtNombre);
    return {};
}

// The branches are tried from the particular to the general, and the first that fits returns. Each
// one must select the columns llenar reads for the same type.
std::string SeleccionCptes::sentencia()
{
    // The type is brought to the key form of width 4 before it is compared with TC, and doubled
    // since it goes inside quotes.
    const std::string K = sqltext::doubled(gFunciones->FormatoClave(Variant(std::string(recorta(tc))), 4));
    const std::string S = condicionBusqueda();
    const bool conF = !recorta(Filtro).empty();
    const std::string F = "AND " + Filtro;
    // Empty when the filter is blank, where F would be a lone "AND "; unir then drops it.
    const std::string Fopt = conF ? F : std::string();
    // The WHERE already holds the type, so every condition handed in must begin with AND or be
    // empty.
    auto select = [&](const std::string& columnas, const std::string& origen, const std::string& condiciones,
                      const std::string& orden) {
        return "SELECT " + columnas + " FROM " + origen + " with(nolock) WHERE TC = '" + K + "' " + condiciones +
               " ORDER BY " + orden;
    };
    const char* desc = "IDCOMPROBANTE DESC";
    const bool rm = equalsNoCase(tc, "RM") && mPendientes;
    const bool contado = equalsNoCase(Cfg("UsaRemitoContado"), "SI");

    // Must come before the esCompra test, which also accepts "RMC" and would read C_MV_CPTE
    // instead of the pending view.
    if (equalsNoCase(tc, "RMC") && mPendientes)
        return select("CUENTA, ANULADA, Nombre, TC, IDCOMPROBANTE, ID, FECHA, Importe", "C_RemitosPendientes",
                      unir({S, F}), desc);
    // With a filter, UsaRemitoContado alone chooses the view; without one, EntregaParcialRemito at
    // "SI" sends the query back to V_MV_CPTE. That table is narrowed by FINALIZADA = 0, a
    // condition the statement does not add for V_RemitosPendientes.
    if (rm && conF)
        return contado ? select(kColsRemitoContado, "V_RemitosPendientes", unir({S, F}), desc)
                       : select(kColsRemito, "V_MV_CPTE", unir({S, F, "AND FINALIZADA = 0"}), desc);
    if (rm)
        return contado && !equalsNoCase(Cfg("EntregaParcialRemito"), "SI")
                   ? select(kColsRemitoContado, "V_RemitosPendientes", S, desc)
                   : select(kColsRemito, "V_MV_CPTE", unir({S, "AND FINALIZADA = 0"}), desc);
    // Neither the type, the search texts nor the filter enter this statement: it reads the whole
    // view.
    if (equalsNoCase(tc, "T3"))
        return "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO";
    // The search texts are not used here, and a filter takes the place of SECUENCIA = 1 instead of
    // adding to it.
    if (es(tc, {"NCPE", "NDPR"}))
        return select("*", "MV_ASIENTOS", conF ? F : "AND SECUENCIA = 1", "SUCURSAL, NUMERO, LETRA DESC");
    if (esCompra(tc))
        return select("*", "C_MV_CPTE", unir({S, Fopt}), desc);
    const char* colsOT = "CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe";
    if (equalsNoCase(tc, "OT"))
        return select(colsOT, "V_OT_Pendientes", unir({S, mPendientes ? F : Fopt}), desc);
    // FechaPreparacion is selected for llenar, which skips the rows where it is null.
    if (equalsNoCase(tc, "NP") && mPendientes)
        return select("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, FechaPreparacion, "
                      "OBSERVACIONES",
                      "V_MV_CPTE", unir({S, Fopt, "AND FINALIZADA = 0 and anulada = 0"}), desc);
    // A filter is applied to V_MV_CPTE with the pending conditions spelled out; without one the
    // pending view is read.
    if (equalsNoCase(tc, "PR") && mPendientes)
        return conF ? select(kColsPresupuesto, "V_MV_CPTE", unir({S, "AND APROBADO = 1", F, "AND FINALIZADA = 0"}),
                             desc)
                    : select(kColsPresupuesto, "V_PR_PENDIENTES", unir({S, "AND APROBADO = 1"}), desc);
    if (es(tc, {"OC", "FP"})) {
        // The statement has its WHERE already, and a second would not parse. The member itself is
        // changed, so the caller sees the shortened filter afterwards.
        if (sqltext::containsNoCase(recorta(Filtro), "where"))
            Filtro = sinWhere(Filtro);
        // Built anew, because F was composed before "where" was taken out.
        const std::string Fw = recorta(Filtro).empty() ? std::string() : "AND " + Filtro;
        if (equalsNoCase(tc, "OC"))
            return select("FECHA, CUENTA, NOMBRE, ANULADA, APROBADO, TC, IDCOMPROBANTE, ID, Importe, comentarios, "
                          "Garantia",
                          "C_MV_CPTE",
                          unir({S, "AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0)", Fw}), desc);
        return select("CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe", "V_MV_CPTE",
                      unir({Fw, S, "AND FINALIZADA = 0"}), desc);
    }
    // What is left comes here, such as FC, ND, or RM and PR when not pending.
    return select("*", "V_MV_CPTE", unir({S, Fopt}), "IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC");
}

void SeleccionCptes::Encolumnar()
{
    runSteps({[&] {
                 ListView1.ColumnHeaders.clear();
                 // A width is that of `x` letters X in the list's font, so columns follow the
                 // font; with no measuring function it is 0.
                 auto col = [&](const char* titulo, int x) {
                     ListView1.ColumnHeaders.push_back({titulo, medir_ ? medir_(std::string(size_t(x), 'X')) : 0});
                 };
                 // The reference column makes a sale six columns wide instead of five; llenar
                 // tests the same mUsaReferencia before writing its cell.
                 if (esVenta(tc)) {
                     col("FECHA", 13), col("COMPROBANTE", 15), col("ID", 5), col("NOMBRE", 21);
                     if (mUsaReferencia)
                         col("Referencia", 21);
                     col("IMPORTE", 10);
                 } else if (esCompra(tc) || es(tc, {"NCPE", "NDPR"})) {
                     col("FECHA", 13), col("COMPROBANTE", 15), col("PROVEEDOR", 15), col("NOMBRE", 21);
                     col("CONCEPTO", 21), col("IMPORTE", 10);
                 } else if (equalsNoCase(tc, "PR")) {
                     col("FECHA", 13), col("COMPROBANTE", 15), col("NOMBRE", 21), col("ID", 5);
                     if (mUsaReferencia)
                         col("Referencia", 21);
                     col("IMPORTE", 10);
                 } else if (equalsNoCase(tc, "T3")) {
                     col("Nº Int.", 7), col("FECHA", 13), col("COMPROBANTE", 15), col("ID", 4);
                     col("FH Envio", 10), col("FH Recep", 10);
                 } else if (equalsNoCase(tc, "OC")) {
                     col("FECHA", 13), col("PROVEEDOR", 13), col("COMPROBANTE", 17), col("IMPORTE", 9);
                     col("COMENTARIOS", 15), col("Inf. Recepción", 15);
                 } else {
                     col("FECHA", 13), col("COMPROBANTE", 15), col("CUENTA", 15), col("NOMBRE", 21);
                     col("CONCEPTO", 21), col("IMPORTE", 10);
                 }
             }},
             tratamientoErrores("Encolumnar"));
}

int16_t SeleccionCptes::ObtieneIndiceImagen(const std::string& tag) const
{
    const auto& tags = etiquetas();
    const std::string buscado(recorta(tag));
    // The loop goes on past "Generico", so "OC" still finds 10, while an unknown tag such as "RM"
    // falls back to 8.
    int16_t generico = -1;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (equalsNoCase(tags[i], buscado))
            return static_cast<int16_t>(i + 1);
        if (tags[i] == "Generico" && generico == -1)
            generico = static_cast<int16_t>(i + 1);
    }
    return generico;
}

void SeleccionCptes::leerConfiguracion()
{
    mUsaReferencia = Cfg("UsaReferenciaPresupuestos") == "SI";
    // With no open connection the dialect is unknown and brackets are escaped.
    const ado::Dialect* d = gDB->gOpenFlag ? &gDB->gCnn.dialect() : nullptr;
    // In SQLite's LIKE a bracket is an ordinary character, while in SQL Server's it opens a
    // character set.
    escapeCorchetes_ = !(d && d->name() == "sqlite");
}

void SeleccionCptes::ConsultaCptes()
{
    std::string sql;
    runSteps({[&] {
                  ListView1.limpiar();
                  ListView1.Checkboxes = false;
              },
              [&] { resolverModo(); },
              [&] {
                  // Comes before the headers and the statement: it sets mUsaReferencia for the
                  // first and escapeCorchetes_ for the second.
                  leerConfiguracion();
                  ListView1.Checkboxes = equalsNoCase(tc, "OC");
                  Encolumnar();
              },
              [&] { sql = sentencia(); },
              [&] { llenar(sql); }},
             tratamientoErrores(""));
    // Sorting and the notice come after the fill, so the listener hears once, about rows already
    // in order. `cambio` may be unset.
    ListView1.aplicarOrden();
    if (ListView1.cambio)
        ListView1.cambio();
}

void SeleccionCptes::llenar(const std::string& sql)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // An empty result leaves the headers in place with no rows.
    if (rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    // Each field is looked up by name once per fill (the names are the literals below); a row's
    // cells are then read by their places in it.
    std::vector<std::pair<const char*, size_t>> campos;
    std::span<Variant> fila;
    // Names are compared by address, not by letters, so only literals may be passed. The same text
    // at another address merely costs one more lookup. The reference returned points into the
    // current row and must not be kept past the next takeRow.
    auto campo = [&](const char* nombre) -> Variant& {
        for (auto& [n, i] : campos)
            if (n == nombre)
                return fila[i];
        return fila[campos.emplace_back(nombre, static_cast<size_t>(rs.Fields(nombre).index())).second];
    };
    // A row's cells go straight into its item: the text shown (dates and amounts as the program
    // shows them everywhere, day first and with the workstation's decimal separator) and, for a
    // number or a date, its value for the sort. The first cell is the item's text.
    ListaComprobantes::Item item;
    // Every call adds one slot to Valores, so slot k belongs to cell k even when it stays empty.
    // The third cell, for instance, makes Valores three long and goes to SubItems[1].
    auto siguiente = [&]() -> std::string& {
        item.Valores.emplace_back();
        return item.Valores.size() == 1 ? item.Text : item.SubItems.emplace_back();
    };
    auto celda = [&](std::string texto) { siguiente() = std::move(texto); };
    // A cell's value moves out of the recordset: each row's fields are read once, the rows only
    // here, and a second copy of every text would be made and freed for nothing. A text moves
    // straight from its cell into the item, without a value of its own on the way.
    auto valor = [&](const char* nombre) {
        // A text is left moved-from, so `valor` may read a field once per row; a field needed
        // twice goes through `texto`, which copies.
        Variant& v = campo(nombre);
        if (const std::string* t = v.textPtr()) {
            siguiente() = std::move(*const_cast<std::string*>(t));   // the row is this fill's own
        } else if (v.isNumeric() || v.isDate()) {
            // The text is made first, since the next line empties `v`.
            siguiente() = cellText(v);
            item.Valores.back() = std::move(v);
        } else {
            siguiente() = gFunciones->ValorCampo(v).toText();
        }
    };
    auto texto = [&](const char* nombre) {
        const Variant& v = campo(nombre);
        if (const std::string* t = v.textPtr())
            return *t;
        return gFunciones->ValorCampo(v).toText();
    };
    // A null flag counts as off.
    auto marca = [&](const char* nombre) {
        const Variant& v = campo(nombre);
        return !v.isNull() && v.toBool();
    };
    const bool venta = esVenta(tc), compra = esCompra(tc), asiento = es(tc, {"NCPE", "NDPR"});
    const bool t3 = equalsNoCase(tc, "T3"), pr = equalsNoCase(tc, "PR"), oc = equalsNoCase(tc, "OC");
    const bool conComplemento = es(tc, {"OT", "FC"}), conObservaciones = es(tc, {"NP", "RM"});
    const bool pedidosPreparados = equalsNoCase(tc, "NP") && mPendientes;
    const int16_t imagenTipo = ObtieneIndiceImagen(tc);
    const int16_t anulado = ObtieneIndiceImagen("Anulado"), aprobado = ObtieneIndiceImagen("Aprobado");
    ListView1.ListItems.reserve(ListView1.ListItems.size() + static_cast<size_t>(rs.RecordCount()));
    // The list is filled without yielding to the event loop: no search can start inside a fill.
    for (; !rs.Eof(); rs.MoveNext()) {
        // The item was moved into the list on the last pass, so it starts fresh.
        item = {};
        fila = rs.takeRow();
        int16_t imagen = 0;
        if (t3) {
            imagen = imagenTipo;
        } else if (compra) {
            imagen = marca("ANULADA") ? anulado : imagenTipo;
        } else if (asiento) {
            imagen = imagenTipo;
        } else if (pr) {
            imagen = marca("ANULADA") ? anulado : ObtieneIndiceImagen("PR");
        } else if (oc) {
            // The guarantee picks image 11 or 10, and a cancelled order then replaces either with
            // 2.
            imagen = ObtieneIndiceImagen(marca("Garantia") ? "OCG" : "OC");
            if (marca("ANULADA"))
                imagen = anulado;
        } else {
            imagen = imagenTipo;
            if (marca("ANULADA"))
                imagen = anulado;
            // Tested after ANULADA, so a row with both marks shows the approved image.
            if (marca("APROBADO"))
                imagen = aprobado;
            if (pedidosPreparados && equalsNoCase(texto("TC"), "NP")) {
                // The row is dropped before anything reaches the list; `continue` still runs
                // MoveNext.
                if (campo("FechaPreparacion").isNull())
                    continue;
                imagen = aprobado;
            }
        }
        item.SmallIcon = imagen;
        // Six cells at most in every mode.
        item.SubItems.reserve(5);
        item.Valores.reserve(6);
        if (venta) {
            valor("FECHA"), valor("IDCOMPROBANTE");
            // Sales other than OT and FC get an empty cell, which holds the place so that the name
            // stays under its header.
            conComplemento ? valor("IDCOMPLEMENTO") : celda({});
            valor("Nombre");
            if (mUsaReferencia)
                conObservaciones ? valor("OBSERVACIONES") : celda({});
            valor("Importe");
        } else if (compra) {
            valor("FECHA"), valor("IDCOMPROBANTE"), valor("CUENTA"), valor("Nombre"), celda({}), valor("Importe");
        } else if (asiento) {
            // Copied because it serves twice: as the account cell and as the key of the supplier's
            // name, looked up for each row.
            const std::string cuenta = texto("Cuenta");
            valor("Fecha");
            celda(texto("SUCURSAL") + texto("NUMERO") + texto("LETRA"));
            celda(cuenta);
            celda(gDB->DatosTabla("VT_PROVEEDORES", cuenta, "RAZON_SOCIAL", "Codigo", 8, "", true).toText());
            valor("Detalle"), valor("Importe");
        } else if (pr) {
            valor("FECHA"), valor("IDCOMPROBANTE"), valor("Nombre"), celda({});
            if (mUsaReferencia)
                valor("COMENTARIOS");
            valor("Importe");
        } else if (t3) {
            valor("ID"), valor("Fecha"), valor("IdComprobante"), valor("IdComplemento"), valor("FECHAENVIADO"),
                valor("FECHARECIBIDO");
        } else if (oc) {
            // Kept as a copy for both its own cell and the lookup below.
            const std::string id = texto("IDCOMPROBANTE");
            valor("FECHA");
            celda(texto("CUENTA") + " " + texto("NOMBRE"));
            celda(id);
            valor("Importe"), valor("COMENTARIOS");
            // Finds the "IR" row of v_mv_stock whose origin is this order; the number is doubled
            // because it goes into SQL text.
            celda(gDB->DatosTabla("v_mv_stock", "OC", "idcomprobante", "TC_origen", 8,
                                  " TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN ='" +
                                      sqltext::doubled(id) + "'",
                                  true)
                      .toText());
        } else {
            valor("FECHA"), valor("IDCOMPROBANTE"), celda({}), valor("Nombre"), celda({}), valor("Importe");
        }
        ListView1.ListItems.push_back(std::move(item));
    }
    gDB->CierraRecordset(rs);
}

} // namespace kvo
