// The loading of a source voucher: settings, the sheet limit, the source queries, the rows of the
// three grids in order, and what goes back to the caller.
#include "app/Formato.h"
#include "app/Horas.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/NumberText.h"
#include "vouchers/CargaInterna.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kvo {
namespace {

bool siCfg(const std::string& clave) { return igualSinMayusculas(Cfg(clave), "SI"); }

std::string numero(double v) { return cellText(Variant(v)); }

} // namespace

Carga::Carga(std::string& nppCliente, std::string& nppIdCpte, const std::string& tc, const std::string& SucNroLetra,
             const std::string& IdComplemento, GridModel& tareas, GridModel& articulos, GridModel& otros,
             ParametrosCarga& p)
    : nppCliente_(nppCliente), nppIdCpte_(nppIdCpte), tc_(tc), id_(SucNroLetra), complemento_(IdComplemento), g1_(tareas), g2_(articulos),
      g3_(otros), p_(p)
{
}

const Variant& Carga::campo(ado::Recordset& rs, const char* nombre)
{
    if (&rs != &R_)
        return rs.Fields(nombre).Value();
    // Names are compared by address, not by text, so callers must pass literals or other text that
    // stays in place and unchanged for the whole load. The same name at a second address only adds
    // another entry with the same index. The stored indexes stay right because R_ is opened once.
    for (const auto& [n, i] : camposLineas_)
        if (n == nombre)
            return rs.Fields(i).Value();
    const long i = rs.Fields(nombre).index();
    camposLineas_.emplace_back(nombre, i);
    return rs.Fields(i).Value();
}

Variant Carga::valor(ado::Recordset& rs, const char* nombre)
{
    return gFunciones->ValorCampo(campo(rs, nombre));
}

std::string Carga::texto(ado::Recordset& rs, const char* nombre)
{
    return std::string(recorta(cellText(valor(rs, nombre))));
}

// Multiplies by the rate of the header in H_, so H_ must be open on its row when a row routine
// gets here.
Amount Carga::porCotizacion(const Variant& v)
{
    const Variant cotizacion = valor(H_, "Cotizacion");
    // An empty value cannot be multiplied: the cell fails rather than taking 0.
    auto vacio = [](const Variant& x) { return x.isText() && recorta(x.toText()).empty(); };
    if (vacio(v) || vacio(cotizacion))
        throw std::invalid_argument("No coinciden los tipos");
    return gFunciones->TextoAMoneda(v) * gFunciones->TextoAMoneda(cotizacion);
}

std::string Carga::importe(ado::Recordset& rs, const char* campo)
{
    if (p_.ConvertirMoneda)
        return FmtMoneda(porCotizacion(valor(rs, campo)), -1);
    return FmtMoneda(texto(rs, campo), -1);
}

// Each step runs in its own paso, so an error is handled where it happens and, unless the user
// leaves, the steps after it still run. LeaveProcedure is what ends the load early.
void Carga::corre()
{
    namespace S = sentencias;
    try {
        // An FC destination counts whatever the source, an FP one only from an NP. Both the
        // default letter and the articles query depend on this.
        const bool aFacturar = igualSinMayusculas(p_.CpteDestino, "FC") ||
                               (igualSinMayusculas(p_.CpteDestino, "FP") && igualSinMayusculas(tc_, "NP"));
        paso([&] { descargaStockRemitos_ = siCfg("DescargaStockRemitos"); });
        // Must be read before the header step below, which can overwrite IdRepartoRM with the
        // source's own IdReparto.
        cargaNegativa_ = p_.IdRepartoRM == -98;
        // The invoice's letter first, so that the sheet limit is the one of the letter it gets.
        if (aFacturar && p_.LetraDestino.empty())
            p_.LetraDestino = "A";
        paso([&] {
            // Set inside the step, so a retry starts from it again and a destination with no row
            // keeps it. avisoDeHojas takes both 9999 and 0 as no limit to warn about.
            limite_ = 9999;
            gDB->AbrirRecordset(S::lineasPorHoja(p_.CpteDestino, p_.LetraDestino), aux_);
            if (!aux_.Eof())
                limite_ = static_cast<int>(
                    std::nearbyint(gFunciones->TextoAMoneda(valor(aux_, "CantLineas")).toDouble()));
            gDB->CierraRecordset(aux_);
        });
        paso([&] { entregaParcialRemito_ = TextoABooleano(Cfg("EntregaParcialRemito"), Variant(true)); });
        prefijo_ = p_.Compras ? "C_" : "V_";
        condicion_ = S::condicionComprobante(tc_, id_, complemento_, p_.Compras, p_.Proveedor);
        paso([&] {
            // This is what the source type belongs to, separate from p_.Compras: that one picks
            // the tables, this one decides whether IdRepartoRM is sent back.
            esCompras_ = igualSinMayusculas(gDB->DatosTabla("V_TA_CPTE", tc_, "SISTEMA", "Codigo").toText(), "COMPRAS");
        });
        paso([&] { gDB->AbrirRecordset(S::cabecera(prefijo_, condicion_), H_); });
        paso([&] { gDB->AbrirRecordset(S::tareas(prefijo_, condicion_, p_.WhrTareas), T_); });
        bool preparadas = false;
        paso([&] { preparadas = siCfg("FacturaNPPreparadas"); });
        paso([&] { gDB->AbrirRecordset(S::articulos(prefijo_, condicion_, tc_, preparadas, aFacturar), R_); });
        paso([&] { gDB->AbrirRecordset(S::otrosConceptos(prefijo_, condicion_), O_); });
        paso([&] {
            // A source that is not there leaves the caller's value; a Null one reads 0.
            if (H_.Eof())
                return;
            const std::string reparto(recorta(valor(H_, "IdReparto").toText()));
            const int n = static_cast<int>(std::nearbyint(gFunciones->TextoADoble(reparto)));
            // A blank IdReparto leaves idReparto_ empty while IdRepartoRM can still receive n, so
            // inside the load a header without one stays distinct from a header that stores 0.
            if (!reparto.empty())
                idReparto_ = n;
            if (!esCompras_)
                p_.IdRepartoRM = n;
        });
        filasTareas(T_, g1_, &Carga::filaTarea);
        filasArticulos();
        filasTareas(O_, g3_, &Carga::filaOtroConcepto);
        // The handover waits for the rows for two reasons: porCotizacion reads the rate from H_,
        // and avisoDeHojas reads the caller's previous header through this same pointer. Moving it
        // earlier would take both away.
        if (p_.LrcsCpte)
            *p_.LrcsCpte = std::move(H_);
        for (ado::Recordset* rs : {&T_, &R_, &O_})
            paso([&] { gDB->CierraRecordset(*rs); });
    } catch (const LeaveProcedure&) {
        // What was loaded stays; the caller's header is not replaced.
    }
}

// The grid's last row must be the blank one to fill. The first record goes there, each further one
// gets a new row, and a blank row is added at the end: a grid of 2 rows with 3 records fills rows
// 1 to 3 and ends with 5 rows. With no records the grid is unchanged.
void Carga::filasTareas(ado::Recordset& rs, GridModel& g, void (Carga::*fila)(ado::Recordset&, GridModel&, int))
{
    bool fin = true;
    paso([&] { fin = rs.Eof(); });
    if (fin)
        return;
    for (bool primera = true;; primera = false) {
        if (!primera)
            g.setRows(g.Rows() + 1);
        (this->*fila)(rs, g, g.Rows() - 1);
        // Stays false when MoveNext fails and the error is passed over. Without it the loop would
        // stay on the same record and keep adding rows.
        bool movio = false;
        paso([&] {
            rs.MoveNext();
            movio = true;
        });
        if (!movio || rs.Eof())
            break;
    }
    g.setRows(g.Rows() + 1);
}

// Each cell is a step of its own, so one bad field costs that cell and not the rest of the row.
void Carga::filaTarea(ado::Recordset& rs, GridModel& g, int r)
{
    namespace G = GrillaTareas;
    paso([&] { g.setTextMatrix(r, G::IdTarea, texto(rs, "IdTarea")); });
    paso([&] { g.setTextMatrix(r, G::CodigoOriginal, texto(rs, "IdTarea")); });
    paso([&] { g.setTextMatrix(r, G::Descripcion, texto(rs, "Descripcion")); });
    paso([&] {
        // The source holds minutes; a blank or a text that is no number is an error of the row.
        const Variant horas = valor(rs, "Horas");
        const std::string* texto = horas.textPtr();
        // A number passes at once, a text only if NumberText::exact accepts it. The check comes
        // before TextoADoble so that a bad value raises an error instead of being converted.
        if (!horas.isNumeric() && !(texto && NumberText::exact(*texto)))
            throw std::invalid_argument("No coinciden los tipos");
        int32_t h = 0, m = 0;
        g.setTextMatrix(r, G::HorasEstimadas, MinutosAHora(gFunciones->TextoADoble(horas), h, m));
    });
    paso([&] { g.setTextMatrix(r, G::ValorHora, importe(rs, "ValorHora")); });
    paso([&] { g.setTextMatrix(r, G::ImporteSinIVA, importe(rs, "valorHora_S_Iva")); });
    paso([&] { g.setTextMatrix(r, G::Total, importe(rs, "Total")); });
    if (p_.Compras)
        return;
    const std::pair<int, const char*> textos[] = {
        {G::AuxObservAdic, "descripcionadicional"}, {G::AuxFechaInicio, "FechaEstInicio"},
        {G::AuxFechaFin, "FechaEstFin"},           {G::AuxIdTecnico, "IdTecnico"},
        {G::AuxFechaREALInicio, "FechaREALInicio"}, {G::AuxFechaREALFin, "FechaREALFin"}};
    for (const auto& [c, campo] : textos)
        paso([&, c = c, campo = campo] { g.setTextMatrix(r, c, texto(rs, campo)); });
    for (const auto& [c, campo] : {std::pair<int, const char*>{G::Prioridad, "Prioridad"}, {G::Usuario, "Usuario"}})
        paso([&, c = c, campo = campo] { g.setTextMatrix(r, c, numero(gFunciones->TextoADoble(texto(rs, campo)))); });
    const std::pair<int, const char*> crudos[] = {{G::AuxFhPresentacion, "FHPRESENTACION"},
                                                   {G::AuxFhEmision, "FHEMISION"},
                                                   {G::AuxNroExp, "NROEXP"},
                                                   {G::AuxFhEntrega, "FhEntrega"}};
    for (const auto& [c, campo] : crudos)
        paso([&, c = c, campo = campo] { g.setTextMatrix(r, c, cellText(valor(rs, campo))); });
}

void Carga::filaOtroConcepto(ado::Recordset& rs, GridModel& g, int r)
{
    namespace G = GrillaOtrosConceptos;
    paso([&] { g.setTextMatrix(r, G::OCDescripcion, texto(rs, "Observacion")); });
    paso([&] { g.setTextMatrix(r, G::OCImporte, importe(rs, "Importe")); });
    paso([&] { g.setTextMatrix(r, G::OCImporteSinIva, importe(rs, "Importe_S_IVA")); });
}

void Carga::filasArticulos()
{
    bool fin = true;
    paso([&] { fin = R_.Eof(); });
    if (fin)
        return;
    long filas = 0;
    paso([&] { filas = R_.RecordCount(); });
    // Remains false when avisoDeHojas throws, for example for lack of a header, so a load that
    // gets cut is still announced at the end.
    bool avisado = false;
    paso([&] { avisado = avisoDeHojas(filas); });
    long contador = 0;
    bool cortada = false;
    for (bool primera = true; !R_.Eof(); primera = false) {
        if (!primera)
            g2_.setRows(g2_.Rows() + 1);
        ++contador;
        // The count includes the row about to be loaded: with a limit of 20 and 45 rows, 20 are
        // loaded, the 21st stops the loop and 25 are left. A limit of 0 cuts nothing.
        if (contador > limite_ && limite_ > 0) {
            cortada = true;
            break;
        }
        filaArticulo();
        bool movio = false;
        paso([&] {
            R_.MoveNext();
            movio = true;
        });
        if (!movio)
            break;
    }
    g2_.setRows(g2_.Rows() + 1);
    // A load the limit cut always says so.
    if (cortada && !avisado)
        ui().msgBox("Se cargaron " + std::to_string(limite_) + " de los " + std::to_string(filas) +
                        " renglones del comprobante; quedaron " + std::to_string(filas - limite_) +
                        " sin cargar (El sistema tiene configurado " + std::to_string(limite_) + " por hoja)",
                    mb::OkOnly | mb::Information, "Aviso al operador");
}

// The result tells filasArticulos whether the operator has already been warned, which spares a
// second message. When the warning does not apply, the two output strings are emptied to clear
// values from an earlier load.
bool Carga::avisoDeHojas(long filas)
{
    const bool aplica = igualSinMayusculas(tc_, "NP") &&
                        (igualSinMayusculas(p_.CpteDestino, "FC") || igualSinMayusculas(p_.CpteDestino, "FP")) &&
                        filas > limite_ && limite_ != 9999 && limite_ != 0;
    if (!aplica) {
        nppCliente_.clear();
        nppIdCpte_.clear();
        return false;
    }
    if (!p_.LrcsCpte)
        throw std::invalid_argument("No se indicó la cabecera del pedido");
    nppCliente_ = texto(*p_.LrcsCpte, "Cuenta");
    nppIdCpte_ = texto(*p_.LrcsCpte, "IdComprobante");
    // Rounds up: 45 rows at 20 a sheet are 2 full sheets and 5 rows over, so 3, while 40 rows need
    // exactly 2.
    const long hojas = filas / limite_ + (filas % limite_ > 0 ? 1 : 0);
    ui().msgBox("Recuerde que para facturar este pedido completo necesita " + std::to_string(hojas) +
                    " Hojas (El sistema tiene configurado " + std::to_string(limite_) + " por hoja)",
                mb::OkOnly | mb::Information, "Aviso al operador");
    return true;
}

// When several equivalences match, the lowest Orden counts, and CI_AI makes the match ignore case
// and accents. Multiplica 12 over Divide 1 gives 12.
double UnidadesDelArticulo(const std::string& IdArticulo, const std::string& IdUnidad)
{
    if (recorta(IdUnidad).empty())
        return 1;
    ado::Recordset rs;
    abre({"SELECT Multiplica / Divide AS Factor FROM STK_UNIDADES_ARTICULO WHERE IDARTICULO = ? COLLATE CI_AI AND "
          "IDUNIDAD = ? COLLATE CI_AI ORDER BY Orden LIMIT 1",
          {Variant(std::string(recorta(IdArticulo))), Variant(std::string(recorta(IdUnidad)))}},
         rs);
    const double factor = rs.Eof() ? 1 : UnidadesLeidas(rs.Fields("Factor").Value());
    gDB->CierraRecordset(rs);
    return factor;
}

// Null, 0 and negative factors all become 1, so the result is above zero and callers may divide by
// it.
double UnidadesLeidas(const Variant& factor)
{
    if (factor.isNull())
        return 1;
    const double f = gFunciones->TextoADoble(gFunciones->ValorCampo(factor));
    return f > 0 ? f : 1;
}

double Carga::unidadesDelArticulo(const std::string& IdArticulo, const std::string& IdUnidad)
{
    std::pair<std::string, std::string> clave{recorta(IdArticulo), recorta(IdUnidad)};
    if (clave.second.empty())
        return 1;
    // The map is created before its query runs, so if the query fails the next lines do not repeat
    // it: they find nothing and ask one by one.
    if (!unidades_) {
        // Every line's unit in one statement for the load, where each line would ask for its own.
        unidades_.emplace();
        ado::Recordset rs;
        gDB->AbrirRecordset(sentencias::unidadesDeLasLineas(prefijo_, condicion_), rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const Variant& a = rs.Fields("IdArticulo").Value();
            const Variant& u = rs.Fields("IdUnidad").Value();
            if (a.isText() && u.isText())
                unidades_->emplace(std::pair{a.toText(), u.toText()}, UnidadesLeidas(rs.Fields("Factor").Value()));
        }
        gDB->CierraRecordset(rs);
    }
    // A line the statement did not name as the line reads (its texts stored otherwise) asks alone.
    auto it = unidades_->find(clave);
    // The map compares exact text while the single query ignores case and accents, so a line that
    // differs only in case lands here. The answer is stored even when it is 1, which spares
    // further lines with the same texts another query.
    if (it == unidades_->end())
        it = unidades_->emplace(clave, UnidadesDelArticulo(clave.first, clave.second)).first;
    return it->second;
}

// With 10 ordered, 4 moved leave 6 and 12 moved leave 0, while a net movement of -3 counts as 0
// and leaves 10. A query that finds no row reads as 0.
double CantRepartoPend(const std::string& tc, const std::string& SucNroLetra, const std::string& IdArticulo)
{
    const std::string clave = gFunciones->FormatoClave(Variant(std::string(recorta(IdArticulo))), 25);
    ado::Recordset rs;
    abre(sentencias::pendienteComprobante(tc, SucNroLetra, clave), rs);
    const double cantidad = rs.Eof() ? 0 : gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("Cantidad").Value()));
    abre(sentencias::pendienteMovido(tc, SucNroLetra, clave), rs);
    // Returns give back at most what went out: the open quantity never exceeds the ordered one.
    const double movido =
        std::max(0.0, rs.Eof() ? 0 : gFunciones->TextoADoble(gFunciones->ValorCampo(rs.Fields("CANTIDAD").Value())));
    return cantidad >= movido ? cantidad - movido : 0;
}

void AsignarDatosComprobante(std::string& NPP_Cliente, std::string& NPP_IDCpte, const std::string& tc, const std::string& SucNroLetra,
                             const std::string& IdComplemento, GridModel& MSFlexGrid1, GridModel& MSFlexGrid2,
                             GridModel& MSFlexGrid3, ParametrosCarga& p)
{
    Carga(NPP_Cliente, NPP_IDCpte, tc, SucNroLetra, IdComplemento, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, p).corre();
}

} // namespace kvo
