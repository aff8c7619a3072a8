/*
 * Lays out the voucher grids, loads stored vouchers into them and answers each action with text
 * lines. cargar is the centre: it decides between a new voucher, laid out by disponer, and adding
 * to the one in the grids, then loads each number and compares the count of used rows before and
 * after to tell what came. What has been loaded is remembered in `c.carga`, which disponer clears,
 * so a layout makes the next load start afresh. buscar, registrar and relacionados do not touch
 * the grids; the number lists they receive are split by numeros.
 */
#include "comprobantes/CargaDemo.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/GrillasComprobante.h"
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include "vouchers/CargaComprobante.h"
#include <algorithm>

namespace kvo::comprobantes {
namespace {

// Counts of used rows by grid. The initialiser in usadas gives them in this order: tasks,
// articles, other concepts.
struct Lineas {
    int tareas = 0, articulos = 0, otros = 0;
    int total() const { return tareas + articulos + otros; }
};

// Row 0 holds the titles, so counting starts at 1. A row is used when its first column has text,
// whatever the other columns hold.
int usadas(const GridModel& g)
{
    int n = 0;
    for (int r = 1; r < g.Rows(); ++r)
        n += !recorta(g.TextMatrix(r, 0)).empty();
    return n;
}

Lineas usadas(const ComprobantePrueba& c)
{
    return {usadas(c.tareas), usadas(c.articulos), usadas(c.otros)};
}

// Looks at all the columns, unlike usadas: a row with a blank first column but text elsewhere is
// not empty and must not be cut off.
bool filaVacia(const GridModel& g, int r)
{
    for (int col = 0; col < g.Cols(); ++col)
        if (!recorta(g.TextMatrix(r, col)).empty())
            return false;
    return true;
}

// The loading writes from a grid's last row on: the empty rows at the end, but one, go first, so
// that what is added follows the lines already there.
void dejaUnaFilaLibre(GridModel& g)
{
    int filas = g.Rows();
    // With 10 rows and text down to row 4, rows 9 to 5 are empty. The count drops while the last
    // two rows are both empty and stops at 6, which leaves row 5 free. The limit of 2 keeps the
    // title row and one row below it. A grid whose last row is in use is left as it is.
    while (filas > 2 && filaVacia(g, filas - 1) && filaVacia(g, filas - 2))
        --filas;
    g.setRows(filas);
}

std::string siNo(bool b) { return b ? "Sí" : "No"; }

void aviso(const std::string& texto)
{
    ui().msgBox(texto, mb::Exclamation | mb::OkOnly, "Aviso al Operador");
}

long cuenta(const std::string& sql)
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    // Answers 0 when the query gives no row, so callers need no separate test.
    return rs.Eof() ? 0 : static_cast<long>(rs.Fields(0L).Value().toInt());
}

// The voucher a load of `o` reads: whether its header is there, and how many lines it has.
struct Fuente {
    bool existe = false;
    long lineas = 0;
};

// The same condition serves the header and the lines, so both counts are of the same voucher. It
// is placed right after the table name and may be followed by an AND, so it has to bring its own
// WHERE. Of the observations, just those of type OC count as lines.
Fuente fuente(const OrigenCarga& o, const std::string& id)
{
    const std::string prefijo = o.compras ? "C_" : "V_";
    const std::string donde = sentencias::condicionComprobante(o.tc, id, o.complemento, o.compras, o.proveedor);
    auto filas = [&](const char* tabla, const char* mas) {
        return cuenta("SELECT COUNT(*) FROM " + prefijo + tabla + donde + mas);
    };
    return {filas("MV_CPTE", "") > 0,
            filas("MV_CPTEINSUMOS", "") + filas("MV_CPTETAREAS", "") + filas("MV_CPTE_Observ", " AND TIPO_OBS = 'OC'")};
}

// The voucher as the user knows it: type, number, and its supplier or complement.
std::string nombre(const OrigenCarga& o, const std::string& id)
{
    const std::string tipo = mayusculas(recorta(o.tc));
    if (o.compras)
        return tipo + " " + id + " del proveedor " + std::string(recorta(o.proveedor));
    const std::string complemento(recorta(o.complemento));
    // A complement that is blank or "0" is no complement to the user and is left out of the name.
    return tipo + " " + id + (complemento.empty() || complemento == "0" ? "" : " complemento " + complemento);
}

// The key by which cargar recognises a voucher it has loaded. It is in capitals, so a type typed
// in small letters matches: sale np 000900000001X with complement 0 gives "NP|000900000001X|0". A
// purchase has "C" and its supplier in the last place, so it does not share a key with a sale
// whose complement has the same digits. `id` is not trimmed here because numeros has done so.
std::string claveOrigen(const OrigenCarga& o, const std::string& id)
{
    return mayusculas(std::string(recorta(o.tc)) + "|" + id + "|" +
                      (o.compras ? "C" + std::string(recorta(o.proveedor)) : std::string(recorta(o.complemento))));
}

} // namespace

// Cuts at the commas and keeps the order and any repeated number: "A, ,B" gives A and B. A text
// without commas gives one number, a blank text none.
std::vector<std::string> CargaDemo::numeros(const std::string& texto)
{
    std::vector<std::string> ids;
    size_t desde = 0;
    for (;;) {
        const size_t coma = texto.find(',', desde);
        const std::string id(recorta(std::string_view(texto).substr(desde, coma == std::string::npos ? std::string::npos
                                                                                                       : coma - desde)));
        if (!id.empty())
            ids.push_back(id);
        // The piece after the last comma has been taken by now, so the end is tested after adding
        // and not before.
        if (coma == std::string::npos)
            return ids;
        desde = coma + 1;
    }
}

// Besides emptying the grids this drops the payments and the list of loaded vouchers. A caller
// that needs either must read it first, and must set `c.carga` after the call.
std::vector<std::string> CargaDemo::disponer(ComprobantePrueba& c, const std::string& tc, const MedidorTexto& medidor)
{
    TextBox e1, e2, e3;
    e1.Name = "TxtEdit";
    e2.Name = "txtEdit2";
    e3.Name = "txtEdit3";
    ClsCmnCptes().InicializaGrids(&c.tareas, &c.articulos, &c.otros, &e1, &e2, &e3, medidor, tc);
    // Grids laid out afresh hold another voucher: the last one's payments are not its own.
    c.olvidaPagos();
    c.carga = {};
    int visibles = 0;
    for (int col = 0; col < c.articulos.Cols(); ++col)
        visibles += c.articulos.ColWidth(col) > 0;
    return {"Grillas para " + tc + ": " + std::to_string(visibles) + " columnas de artículos"};
}

// `o` is also an output: its supplier comes back trimmed and its letter as the loading left it.
// Each number is handled by itself, so one that is missing or already loaded does not stop those
// after it.
std::vector<std::string> CargaDemo::cargar(ComprobantePrueba& c, OrigenCarga& o, const MedidorTexto& medidor)
{
    const std::vector<std::string> ids = numeros(o.id);
    if (ids.empty()) {
        aviso("Indique el número del comprobante a cargar.");
        return {"Ningún comprobante a cargar"};
    }
    // The supplier is read as the voucher names him, whatever blanks the box kept around him.
    o.proveedor = std::string(recorta(o.proveedor));
    std::vector<std::string> lineas;
    // Counted before disponer empties the grids, since the message about the discarded lines needs
    // the number.
    const int enGrillas = usadas(c).total();
    if (c.carga.origenes.empty() || !igualSinMayusculas(c.carga.destino, recorta(o.destino))) {
        // A new voucher of the destination: what the grids held (the sample, lines typed, another
        // type's voucher) goes.
        lineas = disponer(c, o.destino, medidor);
        if (enGrillas > 0)
            lineas.push_back("Comprobante nuevo: sus " + std::to_string(enGrillas) + " líneas anteriores se descartan");
        // Set after disponer, which resets `c.carga` and would wipe it.
        c.carga.destino = recorta(o.destino);
    } else {
        for (GridModel* g : {&c.tareas, &c.articulos, &c.otros})
            dejaUnaFilaLibre(*g);
        lineas.push_back("Se agrega al " + c.carga.destino + " ya cargado (" + std::to_string(enGrillas) + " líneas)");
    }
    for (const std::string& id : ids) {
        const std::string clave = claveOrigen(o, id);
        // Keys are added as the vouchers load, so a number written twice in one list is caught
        // here as well as one loaded by an earlier click.
        if (std::find(c.carga.origenes.begin(), c.carga.origenes.end(), clave) != c.carga.origenes.end()) {
            const std::string texto = nombre(o, id) + " ya está cargado en el comprobante.";
            aviso(texto);
            lineas.push_back(texto);
            continue;
        }
        const Lineas antes = usadas(c);
        // A new object for each voucher, so that the sheet order data read from it below cannot
        // come from the voucher before.
        ClsCmnCptes cpte;
        // The source's header, for the sheet warning.
        ado::Recordset cabecera;
        gDB->AbrirRecordset(std::string("SELECT * FROM ") + (o.compras ? "C_" : "V_") + "MV_CPTE WHERE TC = " +
                                sqltext::quoted(o.tc) + " AND IDCOMPROBANTE = " + sqltext::quoted(id),
                            cabecera);
        // Carries values both ways: the loading reads the source and destination from it, and the
        // letter and the delivery id are read back below.
        ParametrosCarga p;
        p.LrcsCpte = &cabecera;
        p.Compras = o.compras;
        p.Proveedor = o.proveedor;
        p.ConvertirMoneda = o.convertirMoneda;
        p.CpteDestino = o.destino;
        p.LetraDestino = o.letra;
        cpte.AsignarDatosComprobante(o.tc, id, o.complemento, c.tareas, c.articulos, c.otros, p);
        // The letter is passed on to the next number of the list, so the vouchers joined into one
        // destination go on with the same letter.
        o.letra = p.LetraDestino;
        const Lineas despues = usadas(c);
        lineas.push_back(o.tc + " " + id + " en " + o.destino + (o.letra.empty() ? "" : " " + o.letra) + ":");
        lineas.push_back("  " + std::to_string(despues.articulos - antes.articulos) + " artículos, " +
                         std::to_string(despues.tareas - antes.tareas) + " servicios, " +
                         std::to_string(despues.otros - antes.otros) + " otros");
        // No used row more in the three grids together. The source is counted just in this case,
        // to find out which of the reasons applies.
        if (despues.total() == antes.total()) {
            // An empty load is no success: the voucher is not there, or none of its lines came.
            const Fuente f = fuente(o, id);
            // Three cases: no header, so the voucher does not exist; a header with lines, so none
            // of them came; a header without lines, which gives no message and goes on to be
            // counted as loaded.
            const std::string motivo = !f.existe ? "No existe el comprobante " + nombre(o, id) + ": no se cargó nada."
                                       : f.lineas > 0 ? "De " + nombre(o, id) + " no se cargó ninguna de sus " +
                                                            std::to_string(f.lineas) + " líneas."
                                                      : std::string();
            if (!motivo.empty()) {
                aviso(motivo);
                lineas.push_back("  " + motivo);
            }
            // Only a voucher with nothing to bring counts as loaded: one whose lines did not come may be
            // loaded again once they can.
            if (!f.existe || f.lineas > 0)
                continue;
        }
        c.carga.origenes.push_back(clave);
        if (!cpte.NPP_IDCpte.empty())
            lineas.push_back("  Pedido por hojas de " + cpte.NPP_Cliente);
        if (!o.compras)
            lineas.push_back("  IdReparto del origen: " + std::to_string(p.IdRepartoRM));
    }
    return lineas;
}

// ActualizaBuchon is called twice for each number. The first call, with true, hands back the
// statement's text to be shown and its result is not used; the second, with false, gives the
// result that chooses the message. Both must get the same arguments, or the text shown would not
// be that of the action.
std::vector<std::string> CargaDemo::registrar(const OrigenCarga& o, bool alta, bool modificacion)
{
    const ClsCmnCptes cpte;
    std::vector<std::string> lineas;
    for (const std::string& id : numeros(o.id)) {
        std::string sql;
        cpte.ActualizaBuchon(o.tc, id, o.complemento, alta, modificacion, true, &sql);
        const bool escrita = cpte.ActualizaBuchon(o.tc, id, o.complemento, alta, modificacion, false);
        lineas.push_back(escrita ? "Acción registrada" : "No se registró la acción");
        lineas.push_back(sql);
    }
    return lineas;
}

std::vector<std::string> CargaDemo::relacionados(const OrigenCarga& o)
{
    const ClsCmnCptes cpte;
    std::vector<std::string> lineas;
    for (const std::string& id : numeros(o.id)) {
        // The account comes from the sale or purchase header with this number. Within the loop the
        // name hides the counting function `cuenta`. When blank, it is shown as "de la cuenta".
        const std::string cuenta(recorta(
            gDB->DatosTabla(o.compras ? "C_MV_CPTE" : "V_MV_CPTE", id, "CUENTA", "IDCOMPROBANTE").toText()));
        lineas.insert(lineas.end(),
                      {o.tc + " " + id + ":",
                       "  Con comprobantes derivados: " + siNo(cpte.EstaRelacionadoAOtroComprobante(o.tc, id, o.complemento)),
                       "  Importe asociado: " + FmtMoneda(cpte.ObtieneImporteCptesAsociados(o.tc, id), -1),
                       "  Cargos reales " + (cuenta.empty() ? std::string("de la cuenta") : cuenta) + ": " +
                           FmtMoneda(cpte.ImporteCargosReales(cuenta), -1)});
    }
    return lineas;
}

// `o` is written just at the end, so a cancelled dialog or a refused choice leaves it untouched
// and answers an empty text.
std::string CargaDemo::buscar(OrigenCarga& o)
{
    std::string numero, complemento, proveedor;
    const std::string deProveedor(recorta(o.proveedor));
    // A purchase is made for one supplier: the list shows his vouchers.
    std::optional<std::string> filtro;
    // Left without a value for a sale or a blank supplier, and the list is then not narrowed by
    // account.
    if (o.compras && !deProveedor.empty())
        filtro = "CUENTA = " + sqltext::quoted(deProveedor);
    ClsCmnCptes().ConsultaComprobante(o.tc, numero, filtro, &complemento, &proveedor);
    if (numero.empty())
        return {};
    if (igualSinMayusculas(recorta(o.tc), "OC") && deProveedor.empty()) {
        // Orders come back without their supplier, which the loading reads them by.
        std::string lista;
        // The ticked orders become a quoted list for the IN condition: "A,B" gives 'A', 'B'.
        // `numero` is not empty here, which the early return above makes sure of.
        for (const std::string& id : numeros(numero))
            lista += (lista.empty() ? "" : ", ") + sqltext::quoted(id);
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT DISTINCT CUENTA FROM C_MV_CPTE WHERE TC = 'OC' AND IDCOMPROBANTE IN (" + lista +
                                ") ORDER BY CUENTA",
                            rs);
        std::vector<std::string> cuentas;
        for (; !rs.Eof(); rs.MoveNext())
            cuentas.emplace_back(recorta(gFunciones->ValorCampo(rs.Fields(0L).Value()).toText()));
        // DISTINCT leaves one row for each account, so more than one row means the orders have
        // different suppliers.
        if (cuentas.size() > 1) {
            std::string todas;
            for (const std::string& c : cuentas)
                todas += (todas.empty() ? "" : ", ") + c;
            aviso("Las órdenes elegidas son de proveedores distintos (" + todas +
                  "): una compra se hace a un solo proveedor; elija las de uno.");
            return {};
        }
        // With no row found, `proveedor` stays as the dialog gave it.
        if (cuentas.size() == 1)
            proveedor = cuentas.front();
    }
    o.id = numero;
    // A blank complement or supplier means the dialog gave none, and the one in `o` is kept.
    if (!complemento.empty())
        o.complemento = complemento;
    if (!proveedor.empty())
        o.proveedor = proveedor;
    return numero;
}

} // namespace kvo::comprobantes
