#include "numbering/ValidaNumero.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "numbering/Talonarios.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"

namespace kvo::ast {

using sqltext::trim;

namespace {

constexpr const char* kCierre = "Verifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";

bool libroLibre(ado::Recordset& rs, const std::string& l)
{
    return banderaLibro(rs.Fields("Modificanumeracion").Value()) && valorEntero(rs.Fields(l + "_NRO_HASTA").Value()) == 0
        && valorEntero(rs.Fields(l + "_NRO_DESDE").Value()) == 0;
}

std::string texto(const Variant& v)
{
    return ClsFunciones().ValorCampo(v).toText();
}

} // namespace

std::string numeroParaSentencia(const std::string& Numero)
{
    const std::string t = trim(Numero);
    if (ClsFunciones().SoloDigitos(t))
        return Numero;
    return std::to_string(NumberText::leading(Numero).toIntSaturated());
}

bool ValidaNumeroComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                             std::string& Letra, std::string& Mensaje, const std::string& Fecha)
{
    ClsFunciones fn;
    const Amount n = fn.TextoAMoneda(Numero);
    bool vale = n > Amount();

    const std::optional<std::string> letra = letraNumeracion(Letra);
    if (!letra) {
        Mensaje = mensajeLetraInvalida();
        return false;
    }
    if (trim(Letra).empty())
        Letra = "X";
    const std::string l = *letra;

    const Variant externo = gDB->DatosTabla("V_TA_CPTE", TC, "EXTERNO", "CODIGO", Variant(8), "", true, false);
    if (!trim(externo.toText()).empty() && TextoABooleano(trim(externo.toText()), Variant(true))) {
        Mensaje.clear();
        return true;
    }

    bool esExterno = false;
    ado::Recordset rs;
    abreConsulta(numsql::talonariosSucursal(TC, l, fn.TextoAMoneda(Sucursal).toPlainString()), rs);
    while (hayFila(rs)) {
        esExterno = banderaLibro(rs.Fields("Externo").Value());
        if (esExterno || libroLibre(rs, l))
            break;
        if (!(n < fn.TextoAMoneda(rs.Fields(l + "_NRO_DESDE").Value()))
            && !(n > fn.TextoAMoneda(rs.Fields(l + "_NRO_HASTA").Value())))
            mTalonario = static_cast<int16_t>(valorEntero(rs.Fields("TALONARIO").Value()));
        rs.MoveNext();
    }

    abreConsulta(numsql::talonarioActual(TC, mTalonario), rs);
    if (!hayFila(rs)) {
        gDB->CierraRecordset(rs);
        Mensaje = "Debe configurar la numeracióN de Comprobantes";
        return false;
    }
    if (esExterno || libroLibre(rs, l)) {
        gDB->CierraRecordset(rs);
        Mensaje.clear();
        return true;
    }

    const std::string control = std::to_string(mTalonario);
    const std::string vence = trim(texto(rs.Fields("Vence" + l).Value()));
    if (!trim(Fecha).empty() && !vence.empty()
        && fechaDe(rs.Fields("Vence" + l).Value()).datePart() < fechaDe(Variant(Fecha)).datePart()) {
        vale = false;
        Mensaje = "El rango de numeracion del comprobante " + TC + " Control nro: " + control
            + " se encuenta vencida...! Debe dar de alta un nuevo talonario para el comprobante " + TC;
    }
    const Variant desde = rs.Fields(l + "_NRO_DESDE").Value();
    const Variant hasta = rs.Fields(l + "_NRO_HASTA").Value();
    if (vale && n < fn.TextoAMoneda(desde)) {
        Mensaje += "\rEl Número de comprobante (" + n.toPlainString()
            + ") no respeta el parametro NRO DESDE del comprobante (" + texto(desde) + ") , Nro de Control: " + control;
        vale = false;
    }
    if (vale && n > fn.TextoAMoneda(hasta)) {
        Mensaje += "\rEl Número de comprobante (" + n.toPlainString()
            + ") no respeta el parametro NRO HASTA del comprobante (" + texto(hasta) + ") , Nro de Control: " + control;
        vale = false;
    }
    Mensaje += std::string("\r\r") + kCierre;
    gDB->CierraRecordset(rs);
    if (vale)
        Mensaje.clear();
    return vale;
}

bool ActualizaNumeracionComprobante(const std::string& TC, const std::string& Sistema, const std::string& Sucursal,
                                    const std::string& Numero, std::string& Letra, bool GeneraSentenciaSQL,
                                    std::string& SQL, bool GrabaControl, bool SinActualizarTalonario)
{
    const StepGuard paso("ConsultaComprobante");
    const std::string sqlRecibido = SQL;
    ClsFunciones fn;
    ado::Recordset rs;
    bool grabado = false;
    try {
        std::string tc;
        paso([&] { tc = ObtieneTCNumeracion(TC); });
        bool avanza = true;

        if (!letraNumeracion(Letra)) {
            // A letter outside the list names no column here.
            ui().msgBox(mensajeLetraInvalida(), mb::OkOnly + mb::Exclamation, "Aviso al Operador");
            return false;
        }
        paso([&] {
            std::string mensaje;
            ValidaNumeroComprobante(tc, Sucursal, Numero, Letra, mensaje, "");
        });
        const std::string l = *letraNumeracion(Letra);
        const std::string numero = numeroParaSentencia(Numero);
        const Amount sucursal = fn.TextoAMoneda(Sucursal);

        auto controlSiCorresponde = [&](ado::Recordset& libro) {
            if (sqltext::equalsNoCase(trim(texto(libro.Fields("Sistema").Value())), "Contable") || GrabaControl
                || sqltext::equalsNoCase(trim(tc), "OC"))
                SQL += numsql::filaControl(tc, rellenaCeros(sucursal.toInt(), 4),
                                           rellenaCeros((fn.TextoAMoneda(Numero) - Amount::fromInt(1)).toInt(), 8), l);
        };
        auto mismaSucursal = [&](ado::Recordset& libro) {
            return fn.TextoADoble(texto(libro.Fields(l + "_SUC_DEFAULT").Value())) == fn.TextoADoble(Sucursal);
        };

        bool hayLibro = false;
        paso([&] {
            abreConsulta(numsql::talonarioParaGrabar(tc, mTalonario), rs);
            hayLibro = hayFila(rs);
        });
        if (hayLibro) {
            if (!mismaSucursal(rs))
                throw StepGuard::Left{};
            const Variant ultimo = fn.ValorCampo(rs.Fields(l + "_ULTIMO_NRO").Value());
            if (!trim(ultimo.toText()).empty()
                && fn.TextoAMoneda(ultimo) + Amount::fromInt(1) > fn.TextoAMoneda(Numero))
                avanza = false;
            if (GeneraSentenciaSQL) {
                if (avanza && !SinActualizarTalonario)
                    SQL = numsql::avanzaTalonario(l, numero, tc, mTalonario);
                controlSiCorresponde(rs);
                grabado = true;
            } else if (avanza) {
                long cambiadas = 0;
                paso([&] {
                    gDB->EjecutaConsultaSQL(numsql::avanzaTalonarioDirecto(
                                                l, numero, tc, mTalonario, formatDateTime(DateTime::now(), FormatoFechaHora())),
                                            &cambiadas);
                    if (gDB->gCnn.Errors().Count() > 0)
                        throw ado::DbException(gDB->gCnn.Errors().Item(0), true);
                });
                grabado = cambiadas > 0;
            }
        } else {
            bool hayRespaldo = false;
            paso([&] {
                abreConsulta(numsql::talonarioSistema(tc, Sistema, mTalonario), rs);
                hayRespaldo = hayFila(rs);
            });
            if (hayRespaldo) {
                if (!mismaSucursal(rs))
                    throw StepGuard::Left{};
                if (GeneraSentenciaSQL) {
                    // The book lives in TA_Comprobantes: that is the row to advance.
                    SQL = numsql::avanzaTalonarioSistema(l, numero, tc, Sistema, mTalonario);
                    controlSiCorresponde(rs);
                    grabado = true;
                } else {
                    long cambiadas = 0;
                    paso([&] {
                        gDB->EjecutaConsultaSQL(numsql::avanzaTalonarioSistemaDirecto(
                                                    l, numero, tc, Sistema, mTalonario,
                                                    formatDateTime(DateTime::now(), FormatoFechaHora())),
                                                &cambiadas);
                        if (gDB->gCnn.Errors().Count() > 0)
                            throw ado::DbException(gDB->gCnn.Errors().Item(0), true);
                    });
                    grabado = cambiadas > 0;
                }
            } else {
                paso([&] {
                    abreConsulta(numsql::talonariosTipo(tc), rs);
                    if (hayFila(rs)) {
                        if (banderaLibro(rs.Fields("Externo").Value())) {
                            // An external type records nothing.
                            SQL.clear();
                            grabado = true;
                        }
                    } else {
                        ui().msgBox("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado",
                                    mb::OkOnly + mb::Critical, "ATENCION");
                    }
                });
            }
        }
    } catch (const StepGuard::Left&) {
        grabado = false;
    }
    gDB->CierraRecordset(rs);
    if (!grabado)
        SQL = sqlRecibido;
    return grabado;
}

} // namespace kvo::ast
