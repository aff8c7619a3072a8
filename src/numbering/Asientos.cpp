/*
 * Finds the register in which a voucher type is booked and the next entry number within a
 * register. Each function runs its queries as steps of a StepGuard, in order, since later steps
 * use what earlier ones read. When a step throws StepGuard::Left, the rest are skipped and the
 * result keeps the value it had.
 */
#include "numbering/Asientos.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"

namespace kvo::ast {

using sqltext::trim;

// The result starts as four blanks and changes only when both the voucher's row and its register's
// row are found.
std::string ObtieneTipoRegCont(const std::string& TC)
{
    const StepGuard paso("ObtieneTipoRegCont$");
    std::string resultado = "    ";
    ado::Recordset tipo;
    ado::Recordset registro;
    try {
        paso([&] { abreConsulta(numsql::subdiarioComprobante(TC), tipo); });
        paso([&] {
            if (!hayFila(tipo))
                return;
            const Variant subdiario = tipo.Fields("Subdiario").Value();
            if (subdiario.isNull())
                throw std::runtime_error("Uso no válido de Null: el comprobante no tiene subdiario");
            abreConsulta(numsql::subdiario(subdiario.toText()), registro);
            if (hayFila(registro))
                resultado = ClsFunciones().ValorCampo(subdiario).toText();
        });
    } catch (const StepGuard::Left&) {
    }
    // Closing stands after the catch, so it is reached whether the steps finish or one leaves
    // early.
    gDB->CierraRecordset(registro);
    gDB->CierraRecordset(tipo);
    return resultado;
}

// Only a number may stand unquoted in the statement: both are read by the program's number reader.
std::string mesParaSentencia(const Variant& MesOperativo)
{
    return sqltext::generalNumber(MesOperativo.toText());
}

// "5" becomes " 5", while "-5" stays as it is.
std::string periodoParaSentencia(const Variant& Periodo)
{
    const std::string texto = sqltext::generalNumber(Periodo.toText());
    return texto.rfind('-', 0) == 0 ? texto : " " + texto;
}

// Gives 0 when a step leaves before the number is set; a register without entries gives 1.
int32_t ObtieneProximoNroAsiento(const Variant& MesOperativo, const Variant& Periodo, const Variant& TipoReg)
{
    const StepGuard paso("ValidaTCRegistraciones");
    int32_t proximo = 0;
    ado::Recordset rs;
    try {
        std::string sql;
        paso([&] { sql = numsql::proximoAsiento(mesParaSentencia(MesOperativo), periodoParaSentencia(Periodo),
                                                trim(TipoReg.toText())); });
        paso([&] { abreConsulta(*gDB, sql, {}, rs, true, &gDB->gCnn); });
        paso([&] {
            const Variant maximo = hayFila(rs) ? rs.Fields("Nro_Asiento").Value() : Variant::null();
            // A highest number of 41 gives 42; no row, Null or an empty value gives 1.
            proximo = maximo.isNull() || maximo.isEmpty() ? 1 : static_cast<int32_t>(maximo.toInt() + 1);
        });
    } catch (const StepGuard::Left&) {
    }
    gDB->CierraRecordset(rs);
    return proximo;
}

} // namespace kvo::ast
