/*
 * Proposes the next free number of a voucher, checking it against the vouchers already stored. The
 * first proposal comes from the numbering books through Obtener_Nro_Comprobante_Contable; the type
 * code then decides where duplicates are looked for, and a number already taken is replaced by one
 * past the highest stored. Database steps run under a StepGuard, so the user can repeat a failed
 * step, skip it or leave, and leaving yields no number. The stock entry point builds on the same
 * proposal, tests the resulting id once more with the stock queries, and joins branch, number and
 * letter.
 */
#include "numbering/ProximoNumero.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "numbering/Talonarios.h"
#include "platform/ClsFunciones.h"

namespace kvo::ast {

using sqltext::equalsNoCase;

namespace {

bool esUnoDe(const std::string& tc, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (equalsNoCase(tc, t))
            return true;
    return false;
}

// The ULTIMO column of a maximum query; empty when no row or Null.
std::string ultimo(const std::string& sql)
{
    ado::Recordset rs;
    abreConsulta(sql, rs);
    std::string valor = hayFila(rs) ? ClsFunciones().ValorCampo(rs.Fields("ULTIMO").Value()).toText() : std::string();
    gDB->CierraRecordset(rs);
    // A value made only of blanks counts as no maximum; any other value is returned with its
    // blanks kept.
    return sqltext::trim(valor).empty() ? std::string() : valor;
}

bool existe(const std::string& sql)
{
    ado::Recordset rs;
    abreConsulta(sql, rs);
    const bool hay = hayFila(rs);
    gDB->CierraRecordset(rs);
    return hay;
}

// Turns number text into an amount, so that numbers are compared by value and not character by
// character.
Amount monto(const std::string& texto)
{
    return ClsFunciones().TextoAMoneda(texto);
}

// Past the highest id of the branch and letter when the proposal is not above its number.
void pasaElMayorId(const std::string& sqlMaximo, std::string& Numero)
{
    const std::string u = ultimo(sqlMaximo);
    if (u.empty())
        return;
    const Amount enUso = monto(numeroDeId(u));
    // With 41 the highest in use, a proposal of "00000041" or less becomes "00000042", while
    // "00000050" stays as it is.
    if (!(monto(Numero) > enUso))
        Numero = rellenaCeros((enUso + Amount::fromInt(1)).toInt(), 8);
}

} // namespace

bool Obtener_Nro_Comprobante(const std::string& TC, std::string& Sucursal, std::string& Numero, std::string& Letra,
                             bool& ModificaNumeracion, bool ControlaDuplicados, const std::string& /*Reservado*/,
                             const std::string& UNegocio, int16_t* Talonario)
{
    if (TC.empty())
        return false;
    const StepGuard paso("Obtener_Nro_Comprobante");
    bool propuesto = false;
    try {
        std::string tcNumeracion = TC;
        // If this step fails and is skipped, the voucher's own type serves as its numbering type.
        // The result only picks the book: the duplicate tests below go on using TC.
        paso([&] { tcNumeracion = ObtieneTCNumeracion(TC); });
        std::string nroHasta;
        if (!Obtener_Nro_Comprobante_Contable(tcNumeracion, Sucursal, Numero, Letra, ModificaNumeracion, "", UNegocio,
                                              nroHasta, Talonario))
            return false;
        // Set before the duplicate control, so a check that is skipped after an error leaves the
        // book's proposal standing.
        propuesto = true;
        if (!ControlaDuplicados)
            return true;

        // Joined only now because the book may have replaced branch and letter: "0001", "00000042"
        // and "A" give "00010000042A" with the number's full eight digits, as the existence
        // queries expect it.
        const std::string id = Sucursal + Numero + Letra;
        if (equalsNoCase(TC, "VJ")) {
            paso([&] {
                // The maximum is asked for only when this exact id is taken. With 38 and 45
                // stored, a proposal of 40 is kept, but 38 becomes 46.
                if (existe(numsql::existeId("MV_VIAJES", TC, id)))
                    pasaElMayorId(numsql::maximoId("MV_VIAJES", TC, Sucursal, Letra), Numero);
            });
        } else if (ClsFunciones().EstaEnLista(TC, {"AJP", "AJN", "VS", "IR"})) {
            paso([&] {
                if (existe(numsql::existeId("V_MV_STOCK", TC, id)))
                    pasaElMayorId(numsql::maximoId("V_MV_STOCK", TC, Sucursal, Letra), Numero);
            });
        } else {
            bool hayAsiento = false;
            paso([&] {
                std::string asiento;
                hayAsiento = ExisteAsientoComprobante(TC, Sucursal, Numero, Letra, asiento, "", true);
            });
            if (hayAsiento) {
                paso([&] {
                    // This maximum is read directly as a number, without numeroDeId: 123 gives
                    // "00000124".
                    const std::string u = ultimo(numsql::maximoAsientos(TC, Sucursal, Letra));
                    Numero = u.empty() ? std::string("00000001") : rellenaCeros((monto(u) + Amount::fromInt(1)).toInt(), 8);
                });
                // A number equal to the highest in the sales headers is in use too.
                if (equalsNoCase(TC, "CBFP"))
                    paso([&] { pasaElMayorId(numsql::maximoId("V_MV_CPTE", TC, Sucursal, Letra), Numero); });
            } else if (esUnoDe(TC, {"OPG", "PG", "FC", "NC", "ND", "NP", "GF", "PR", "RM", "TK", "TKFC", "FP", "SI",
                                    "TRP"})) {
                // Numbered by their own books; a book behind the vouchers stored never proposes a
                // number one of them already has.
                paso([&] {
                    if (existe(numsql::existeId("V_MV_CPTE", TC, id)))
                        pasaElMayorId(numsql::maximoId("V_MV_CPTE", TC, Sucursal, Letra), Numero);
                });
            } else if (equalsNoCase(TC, "OC")) {
                paso([&] {
                    if (existe(numsql::existeId("C_MV_CPTE", TC, id))) {
                        // Unlike pasaElMayorId, this replaces the proposal without comparing the
                        // two.
                        const std::string u = ultimo(numsql::maximoCompras(TC, Sucursal, Letra));
                        Numero = u.empty() ? std::string("00000001")
                                           : rellenaCeros((monto(u) + Amount::fromInt(1)).toInt(), 8);
                    }
                });
            } else {
                // For the remaining types the accounting entry is the only duplicate test, and the
                // proposed number does not change here.
                paso([&] { gDB->EjecutaConsultaSQL(numsql::borraControl(TC, Sucursal, Numero, Letra)); });
            }
        }
    } catch (const StepGuard::Left&) {
        propuesto = false;
    }
    // Withdraws a number the book had already supplied when the user leaves during the duplicate
    // control.
    if (!propuesto)
        Numero.clear();
    return propuesto;
}

bool ExisteAsientoComprobante(const std::string& TC, const std::string& Sucursal, const std::string& Numero,
                              const std::string& Letra, std::string& Asiento, const std::string& Cuenta,
                              bool SinBloqueo)
{
    // Answering no for OC is what lets Obtener_Nro_Comprobante reach its own test on C_MV_CPTE.
    if (equalsNoCase(TC, "OC"))
        return false;
    ado::Recordset rs;
    abreConsulta(numsql::asientoComprobante(TC, Sucursal, Numero, Letra, Cuenta, SinBloqueo), rs);
    // Without a matching entry, Asiento keeps whatever the caller had in it.
    if (!hayFila(rs)) {
        gDB->CierraRecordset(rs);
        return false;
    }
    ClsFunciones fn;
    Asiento = rellenaCeros(valorEntero(fn.ValorCampo(rs.Fields("Mes_Operativo").Value())), 2) + " - "
        + rellenaCeros(valorEntero(rs.Fields("numero asiento").Value()), 6);
    gDB->CierraRecordset(rs);
    return true;
}

} // namespace kvo::ast

namespace kvo::Stock {

std::string AsignarNumeroComprobante(const std::string& TC, std::string& Sucursal, std::string& Letra)
{
    const StepGuard paso("AsignarNumeroComprobante");
    std::string numero;
    try {
        bool modifica = false;
        bool propuesto = false;
        paso([&] {
            propuesto = ast::Obtener_Nro_Comprobante(TC, Sucursal, numero, Letra, modifica, true, "", gUNegocio);
        });
        if (!propuesto)
            return {};
        paso([&] {
            ado::Recordset rs;
            // Runs for whatever type is passed, whereas the earlier control probes V_MV_STOCK only
            // for AJP, AJN, VS and IR.
            abreConsulta(numsql::stockExisteId(TC, Sucursal + numero + Letra), rs);
            const bool tomado = hayFila(rs);
            // Closed before the test because the same recordset is opened again for the maximum.
            gDB->CierraRecordset(rs);
            // Leaves only this step; the proposal is free and goes into the id unchanged.
            if (!tomado)
                return;
            abreConsulta(numsql::stockMaximoId(TC, Sucursal, Letra), rs);
            const std::string u = hayFila(rs) ? ClsFunciones().ValorCampo(rs.Fields("ULTIMO").Value()).toText()
                                              : std::string();
            gDB->CierraRecordset(rs);
            numero = sqltext::trim(u).empty()
                ? std::string("00000001")
                : rellenaCeros((ClsFunciones().TextoAMoneda(numeroDeId(u)) + Amount::fromInt(1)).toInt(), 8);
        });
    } catch (const StepGuard::Left&) {
        return {};
    }
    return Sucursal + numero + Letra;
}

} // namespace kvo::Stock
