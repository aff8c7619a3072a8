/*
 * Builds the accounting entry of a voucher's stock movement as a list of SQL statements for the
 * caller to run. The entry is settled in stages that need one another in order: movement type,
 * contra account, register and entry number, amounts per account, then the lines. A stage that
 * cannot be settled ends the call with an empty list. `estado` links the calls of one voucher,
 * holding its key, entry number and first readings. Row by row, one row's statements must have run
 * before the next row is asked for, because existing lines are looked up in the database.
 */
#include "posting/AsientoStock.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "data/ado/Recordset.h"
#include "dbgrid/GridModel.h"
#include "numbering/Asientos.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/ProximoNumero.h"
#include "numbering/StepGuard.h"
#include "platform/FunctionRef.h"
#include "platform/UiService.h"
#include "posting/AsientoStockCuentas.h"
#include "posting/AsientoStockLineas.h"
#include "posting/AsientoStockTipo.h"
#include "vouchers/Auditoria.h"
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kvo {
namespace {

using sqltext::trim;

// Only an OK button is offered, so there is no answer to hand back; each caller ends its own work
// after the message.
void avisa(const std::string& texto, int estilo = mb::Exclamation)
{
    ui().msgBox(texto, estilo | mb::OkOnly, "Aviso al Operador");
}

std::string yaCargado(const std::string& asiento)
{
    return "El comprobante ya ha Sido Cargado. Asiento " + asiento;
}

// The motive goes through FormatoClave with 4 and comes back already quoted, so the queries append
// it as it is, without quotes of their own.
std::string claveMotivo(const std::string& motivo)
{
    return sqlLiteral(Variant(gFunciones->FormatoClave(Variant(motivo), 4)), "'");
}

// The contra account and the description of the motive; false when the motive has no row.
bool leeContra(const std::string& sql, const char* campoCuenta, std::string& cuenta, std::string& detalle)
{
    // Without a row, `cuenta` and `detalle` keep what they held. The account is trimmed, so one
    // made of blanks counts as empty when the caller tests it; the description is left untrimmed.
    ado::Recordset rs;
    abreConsulta(sql, rs);
    const bool hay = hayFila(rs);
    if (hay) {
        cuenta = trim(gFunciones->ValorCampo(rs.Fields(campoCuenta).Value()).toText());
        detalle = gFunciones->ValorCampo(rs.Fields("Descripcion").Value()).toText();
    }
    gDB->CierraRecordset(rs);
    return hay;
}

bool leeContraStock(const std::string& motivo, std::string& cuenta, std::string& detalle)
{
    return leeContra("SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = "
                         + claveMotivo(motivo),
                     "CUENTACONTABLE", cuenta, detalle);
}

bool leeContraVenta(const std::string& motivo, std::string& cuenta, std::string& detalle)
{
    return leeContra("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, "
                     "V_TA_Input_Ventas.COSTO_MERCADERIA "
                     "FROM V_TA_Input_Ventas INNER JOIN "
                     "V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = V_TA_MotivoVta.IdMotivoVta "
                     "WHERE V_TA_MotivoVta.IdMotivoVta = "
                         + claveMotivo(motivo),
                     "COSTO_MERCADERIA", cuenta, detalle);
}

// The cost of a sale voucher is booked once: a second whole-grid call finds the "CMV" entry that
// names it.
bool costoYaCargado(const std::string& tcOrigen, const std::string& cpteOrigen, std::string& asiento)
{
    // `cpteOrigen` has to be joined as Suc + Nro + Letra, the same text the header of the cost
    // entry carries, or the earlier entry is not found. `asiento` is set only on a match: month 5
    // and entry 123 give "05 - 000123".
    ado::Recordset rs;
    abreConsulta("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'CMV' AND TC_ORIGEN = "
                     + sqlLiteral(Variant(gFunciones->FormatoClave(Variant(trim(tcOrigen)), 4)), "'")
                     + " AND CPTE_ORIGEN = " + sqlLiteral(Variant(cpteOrigen), "'"),
                 rs);
    const bool hay = hayFila(rs);
    if (hay)
        asiento = rellenaCeros(gFunciones->ValorCampo(rs.Fields("Mes_Operativo").Value()).toInt(), 2) + " - "
            + rellenaCeros(gFunciones->ValorCampo(rs.Fields("Numero Asiento").Value()).toInt(), 6);
    gDB->CierraRecordset(rs);
    return hay;
}

int mesDe(const std::string& Fecha)
{
    // The day comes first: "03/04/2024" gives month 4, not 3. A text that is no date throws
    // instead of returning a month, so no entry is built with an invented one.
    const auto fecha = DateTime::parseDayFirst(trim(Fecha));
    if (!fecha)
        throw std::invalid_argument("La fecha del comprobante no es válida: " + Fecha);
    return fecha->month();
}

bool hayLinea(const Consulta& consulta)
{
    ado::Recordset rs;
    abreConsulta(consulta.texto, consulta.valores, rs);
    const bool hay = hayFila(rs);
    gDB->CierraRecordset(rs);
    return hay;
}

// The statements of the lines. Row by row, a line of an account and side the voucher has already
// adds to it, and every line then carries the entry's new total.
std::vector<Consulta> sentencias(const std::vector<LineaAsiento>& lineas, const CabeceraAsiento& cab, bool porFila,
                                 bool ligadas, FunctionRef<void(FunctionRef<void()>)> paso)
{
    std::vector<Consulta> resultado;
    for (const LineaAsiento& linea : lineas) {
        // Stays without text when the guarded step below is cut short, and such a line is then
        // left out of the list.
        Consulta c;
        if (porFila)
            paso([&] {
                // The lookup runs now, while the statements are only being collected, so it sees
                // lines already in the database and not those placed earlier in this same list.
                c = hayLinea(selectLineaAsiento(cab, linea)) ? updateLineaAsiento(cab, linea, ligadas)
                                                             : Consulta{insertLineaAsiento(linea, cab), {}};
            });
        else
            c.texto = insertLineaAsiento(linea, cab);
        if (!c.texto.empty())
            resultado.push_back(std::move(c));
    }
    // Placed last so that, run in order, it comes after the lines that change the total. A fresh
    // whole-grid entry needs no such update: its inserts already carry the full total from the
    // header.
    if (porFila)
        resultado.push_back(updateTotalAsiento(cab, ligadas));
    return resultado;
}

// The accounts of some rows only, each account once with what its rows add up to.
std::vector<CuentaAsiento> cuentasDeFilas(const GridModel& Grid, const std::set<int32_t>& filas, int columnaCosto)
{
    // The rows must be numbered from 1, since a 0 would make cuentasAsientoStock take the whole
    // grid. If row 5 brings 100 for an account and row 7 brings 50 for the same one, the result
    // holds that account once with 150.
    std::vector<CuentaAsiento> cuentas;
    for (int32_t fila : filas)
        for (const CuentaAsiento& c : cuentasAsientoStock(Grid, fila, columnaCosto)) {
            auto it = std::find_if(cuentas.begin(), cuentas.end(), [&](const CuentaAsiento& otra) {
                return sqltext::equalsNoCase(otra.cuenta, c.cuenta);
            });
            if (it == cuentas.end())
                cuentas.push_back(c);
            else
                it->importe += c.importe;
        }
    return cuentas;
}

} // namespace

// Takes only the text of each statement and not its `valores`, so the list must have been built
// with `ligadas` false. An empty list gives an empty text.
std::string textoAsiento(const std::vector<Consulta>& sentencias)
{
    std::string texto;
    for (const Consulta& c : sentencias)
        texto += "\r\n" + c.texto;
    return texto;
}

std::vector<Consulta> generaAsientoStock(EstadoAsientoStock& estado, bool asientosXStock, GridModel& Grid,
                                         std::string& eMotivoStock, std::string& tc, std::string& Suc,
                                         std::string& Nro, std::string& Letra, const std::string& Fecha,
                                         bool& EsDebito, int16_t TipoMov, int32_t SoloRegistro, int16_t& Secuencia,
                                         const std::function<int16_t(const std::string&)>& signoStock, bool ligadas)
{
    // Cleared before the setting is tested, so that even a call that posts nothing leaves no flags
    // of an earlier call behind.
    estado.fallido = false;
    estado.existia = false;
    if (!asientosXStock)
        return {};
    const StepGuard guarda("");
    // A step the user went past leaves an entry that may miss lines: the call goes on, as asked,
    // but tells its caller.
    auto paso = [&](FunctionRef<void()> f) {
        // Set only after `f` returns. If the guard absorbs an error and goes on, it is still
        // false, which is how a skipped step is told from a finished one.
        bool hecho = false;
        guarda([&] {
            f();
            hecho = true;
        });
        if (!hecho)
            estado.fallido = true;
    };
    const bool porFila = SoloRegistro != 0;
    // A later row of the voucher whose row-by-row entry is in progress, within one posting: the
    // master rows its first row read are read again only where that row found nothing.
    const std::string llamado = tc + '\n' + Suc + Nro + Letra;
    LecturasAsientoStock& leidas = estado.leidas;
    // The readings survive only if both keys match the voucher as named on entry: that of the
    // entry in progress and that of the readings themselves. A whole-grid call starts without any.
    if (!porFila || estado.comprobante != llamado || leidas.comprobante != llamado) {
        leidas = LecturasAsientoStock();
        leidas.comprobante = llamado;
    }
    try {
        // Changes the caller's own string, and does so even when the call later finds nothing to
        // post.
        paso([&] { eMotivoStock = gFunciones->Reemplaza(eMotivoStock, "'", ""); });
        if (sinAsientoStock(TipoMov, tc))
            return {};

        // Movement type: cost column, motive and side.
        TipoAsientoStock tipo;
        paso([&] {
            // The sign is passed as a function, so it is read only if the type decision asks for
            // it. 0 stands for not read yet; a sign that really is 0 is asked for again on the
            // next row.
            tipo = tipoAsientoStock(TipoMov, tc, sqltext::equalsNoCase(Grid.Name(), "MSFlexGridDif"), [&] {
                if (leidas.signo == 0)
                    leidas.signo = signoStock(tc);
                return leidas.signo;
            });
        });
        if (!tipo.genera)
            return {};
        EsDebito = tipo.esDebito;
        // A type with its own configuration key replaces the motive the caller gave, and the
        // caller sees the replacement.
        if (!tipo.claveMotivo.empty())
            paso([&] { eMotivoStock = Cfg(tipo.claveMotivo); });

        CabeceraAsiento cab;
        if (tipo.costoMercaderia) {
            // The origin is saved here because `tc` becomes "CMV" a few steps below and the
            // numbering call receives the other three parts; the cost entry needs the sale
            // voucher's own values to name it.
            cab.tcOrigen = tc;
            cab.cpteOrigen = Suc + Nro + Letra;
            bool cargado = false;
            std::string asiento;
            // Not asked row by row: from the second row on, the search would find the entry the
            // first row had begun and stop the rest.
            if (!porFila)
                paso([&] { cargado = costoYaCargado(tc, *cab.cpteOrigen, asiento); });
            if (cargado) {
                avisa(yaCargado(asiento));
                return {};
            }
            tc = "CMV";
            bool numerado = false;
            paso([&] {
                bool modifica = false;
                numerado = ast::Obtener_Nro_Comprobante(tc, Suc, Nro, Letra, modifica, true, "", "");
            });
            if (!numerado)
                return {};
        }

        // Contra account.
        std::string contra;
        bool hayMotivo = false;
        // The motive is compared as well as the voucher, since the account and description belong
        // to the motive. A failed reading is stored with `hayContra` false, so the next row reads
        // again.
        if (leidas.hayContra && leidas.motivo == eMotivoStock) {
            hayMotivo = true;
            contra = leidas.contra;
            cab.detalle = leidas.detalle;
        } else {
            paso([&] {
                hayMotivo = tipo.costoMercaderia ? leeContraVenta(eMotivoStock, contra, cab.detalle)
                                                 : leeContraStock(eMotivoStock, contra, cab.detalle);
            });
            leidas.motivo = eMotivoStock;
            leidas.hayContra = hayMotivo;
            leidas.contra = contra;
            leidas.detalle = cab.detalle;
        }
        if (!hayMotivo)
            return {};
        if (tipo.costoMercaderia && contra.empty()) {
            avisa("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta",
                  mb::Information);
            return {};
        }
        if (contra.empty())
            return {};

        // Register and entry number. The first call of a posting takes a fresh number; the later
        // row-by-row calls of the same voucher add to its entry, or to nothing when the voucher
        // had an entry before the posting.
        const std::string comprobante = tc + '\n' + Suc + Nro + Letra;
        // A whole-grid call starts an entry each time; a row does so only when the voucher differs
        // from the one in `estado`. The key uses the final `tc`, after a possible change to "CMV".
        const bool inicia = !porFila || estado.comprobante != comprobante;
        // The first row has already shown the warning, so the later rows of that voucher end
        // silently.
        if (!inicia && estado.yaCargado)
            return {};
        // A later stage adds to the voucher's entry, as a later row adds to it within a posting.
        bool agrega = false;
        if (inicia) {
            bool existe = false;
            std::string asiento;
            paso([&] { existe = ast::ExisteAsientoComprobante(tc, Suc, Nro, Letra, asiento, "", true); });
            if (existe && estado.etapa) {
                // The entry number is what follows the last space: "05 - 000123" gives 123. A text
                // without a number gives 0, which is below 1 and ends the call as failed.
                const size_t guion = asiento.rfind(' ');
                estado.ultimoNro = std::atof(asiento.c_str() + (guion == std::string::npos ? 0 : guion + 1));
                agrega = estado.ultimoNro >= 1;
                if (!agrega) {
                    estado.fallido = true;
                    return {};
                }
                if (porFila) {
                    estado.comprobante = comprobante;
                    estado.yaCargado = false;
                }
            } else if (existe) {
                estado.existia = true;
                if (porFila) {
                    estado.comprobante = comprobante;
                    estado.yaCargado = true;
                }
                avisa(yaCargado(asiento));
                return {};
            }
        }
        std::string tipoReg = leidas.tipoReg;
        if (trim(tipoReg).empty()) {
            paso([&] { tipoReg = ast::ObtieneTipoRegCont(tc); });
            leidas.tipoReg = tipoReg;
        }
        if (tipoReg.empty()) {
            avisa("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                  "configuración y vuelva a intentarlo");
            return {};
        }
        const std::string periodo = trim(std::to_string(gPeriodo));
        paso([&] { cab.mesOperativo = mesDe(Fecha); });
        // When lines are added to an existing entry no number is taken; `estado.ultimoNro` already
        // holds the one to use.
        if (inicia && !agrega) {
            double numero = 0;
            paso([&] {
                numero = ast::ObtieneProximoNroAsiento(Variant(cab.mesOperativo), Variant(periodo), Variant(tipoReg));
            });
            // No number (an error the user went past): no lines rather than lines of entry 0.
            if (numero < 1) {
                estado.fallido = true;
                return {};
            }
            estado.ultimoNro = numero;
            if (porFila) {
                estado.comprobante = comprobante;
                estado.yaCargado = false;
            }
        }

        // Article side and lines.
        std::vector<CuentaAsiento> cuentas;
        // A stage posted in one call takes only its own rows. Otherwise `SoloRegistro` chooses
        // between one row and the whole grid.
        paso([&] {
            cuentas = estado.etapa && !porFila ? cuentasDeFilas(Grid, estado.filasEtapa, tipo.columnaCosto)
                                               : cuentasAsientoStock(Grid, SoloRegistro, tipo.columnaCosto);
        });
        // A copy, so the caller's sequence moves on only once the statements are built; leaving at
        // a step in between keeps it as it was.
        int16_t siguiente = Secuencia;
        const std::vector<LineaAsiento> lineas = lineasAsientoStock(contra, EsDebito, cuentas, siguiente);
        if (lineas.empty())
            return {};

        cab.numeroAsiento = static_cast<int64_t>(estado.ultimoNro);
        cab.fecha = Fecha;
        cab.tc = tc;
        cab.sucursal = Suc;
        cab.numero = Nro;
        cab.letra = Letra;
        cab.periodo = periodo;
        cab.tipoReg = tipoReg;
        cab.fechaHora = ahoraDelPrograma();
        cab.usuario = gUsuarioLogeado;
        // The total is the size of the signed sum, not the sum of the sizes: 100 and -130 give
        // -30, stored as 30.
        for (const CuentaAsiento& c : cuentas)
            cab.total += c.importe;
        if (cab.total < Amount())
            cab.total = -cab.total;
        cab.cuentaContra = contra;
        cab.motivo = eMotivoStock;
        cab.unegocio = gUNegocio;
        cab.caja = gCaja;

        // A stage added to an existing entry is handled like a row, even when it covers several:
        // matching lines are updated and the total is renewed.
        std::vector<Consulta> resultado = sentencias(lineas, cab, porFila || agrega, ligadas, paso);
        Secuencia = siguiente;
        return resultado;
    } catch (const StepGuard::Left&) {
        // The user chose to leave at a step. No statements are returned, but changes already made
        // to the arguments and to `estado` remain.
        estado.fallido = true;
        return {};
    }
}

} // namespace kvo
