#include "numbering/Cheques.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"
#include "platform/UiService.h"

namespace kvo::ast {

namespace {

std::string texto(ado::Recordset& rs, const char* columna)
{
    return ClsFunciones().ValorCampo(rs.Fields(columna).Value()).toText();
}

void avisa(const std::string& mensaje)
{
    ui().msgBox(mensaje, mb::OkOnly + mb::Information, "Atención!");
}

} // namespace

bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, double Numero, bool MuestraMensaje)
{
    ado::Recordset rs;
    abreConsulta(numsql::chequerasBancoSerie(IdBanco, Serie), rs);
    if (hayFila(rs)) {
        std::string desde;
        std::string hasta;
        while (hayFila(rs)) {
            const Variant d = rs.Fields("Numero_Desde").Value();
            const Variant h = rs.Fields("Numero_Hasta").Value();
            desde = ClsFunciones().ValorCampo(d).toText();
            hasta = ClsFunciones().ValorCampo(h).toText();
            if (!d.isNull() && !h.isNull() && d.toDouble() <= Numero && Numero <= h.toDouble()) {
                gDB->CierraRecordset(rs);
                return true;
            }
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
        if (MuestraMensaje)
            avisa("Rangos Habilitados: \r\nSerie: " + Serie + " Desde: " + desde + " Hasta: " + hasta);
        return false;
    }

    abreConsulta(numsql::chequerasBanco(IdBanco), rs);
    if (!hayFila(rs)) {
        gDB->CierraRecordset(rs);
        avisa("No hay Chequeras Habilitadas ");
        return false;
    }
    std::string lista;
    while (hayFila(rs)) {
        lista = "Serie: " + texto(rs, "SERIE") + " Desde: " + texto(rs, "Numero_Desde") + " Hasta: "
            + texto(rs, "Numero_Hasta") + "\r\n" + lista;
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    avisa("Chequeras Habilitadas:\r\n" + lista);
    return false;
}

bool MismoNumeroCheque(const std::string& a, const std::string& b)
{
    const std::string x = sqltext::trim(a);
    const std::string y = sqltext::trim(b);
    ClsFunciones fn;
    if (fn.EsNumero(Variant(x)) && fn.EsNumero(Variant(y)))
        return fn.TextoAMoneda(x) == fn.TextoAMoneda(y);
    return sqltext::equalsNoCase(x, y);
}

bool ExisteChequeFirmado(const std::string& Cuenta, const Variant& NroComprobanteBancario)
{
    const std::string cheque = sqltext::trim(NroComprobanteBancario.toText());
    const size_t guion = cheque.rfind('-');
    ado::Recordset rs;
    if (guion == std::string::npos) {
        abreConsulta(numsql::chequeFirmado(Cuenta, cheque), rs);
        const bool hay = hayFila(rs);
        gDB->CierraRecordset(rs);
        return hay;
    }
    // The cheques of the series, their numbers compared as numbers.
    const std::string serie = sqltext::trim(cheque.substr(0, guion));
    const std::string numero = cheque.substr(guion + 1);
    abreConsulta(numsql::chequesFirmadosSerie(Cuenta, serie), rs);
    bool hay = false;
    while (!hay && hayFila(rs)) {
        const std::string firmado = sqltext::trim(texto(rs, "NroComprobanteBancario"));
        const size_t g = firmado.rfind('-');
        hay = g != std::string::npos && sqltext::equalsNoCase(sqltext::trim(firmado.substr(0, g)), serie)
            && MismoNumeroCheque(firmado.substr(g + 1), numero);
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    return hay;
}

bool ExisteChequeEnCartera(const std::string& IdBanco, const Variant& NroComprobanteBancario, ado::Recordset& Cheques)
{
    abreConsulta(numsql::chequeEnCartera(IdBanco, NroComprobanteBancario.toText()), Cheques);
    return hayFila(Cheques);
}

} // namespace kvo::ast
