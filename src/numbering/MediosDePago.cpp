/*
 * Looks up accounts in ma_cuentas and classifies them by their MedioDePago code. The yes/no
 * functions choose a search column, load the row into a local recordset, copy the account's texts
 * out to the caller and compare its code with those they accept. An account that is not found
 * answers false. The recordset is closed only after the last field is read, since the texts come
 * from its current row.
 */
#include "numbering/MediosDePago.h"
#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"

namespace kvo::ast {

using sqltext::equalsNoCase;
using sqltext::trim;

namespace {

std::string campo(ado::Recordset& rs, const char* nombre)
{
    return trim(ClsFunciones().ValorCampo(rs.Fields(nombre).Value()).toText());
}

bool buscaPor(const char* columna, const std::string& valor, ado::Recordset& rs)
{
    return gDB->ExisteEnTabla("ma_cuentas", trim(valor), columna, &rs, Variant(8), "", true);
}

// The account by the argument tried first when it is not empty, else by the other one trimmed.
bool buscaCuenta(const char* primera, const std::string& valorPrimero, const char* segunda,
                 const std::string& valorSegundo, ado::Recordset& rs)
{
    // The first value is tested untrimmed, so one of only blanks still selects its column. The
    // second is a substitute for an empty first value, not a retry after a search that found
    // nothing.
    if (!valorPrimero.empty())
        return buscaPor(primera, valorPrimero, rs);
    if (trim(valorSegundo).empty())
        return false;
    return buscaPor(segunda, valorSegundo, rs);
}

bool medioEs(ado::Recordset& rs, std::initializer_list<const char*> codigos)
{
    // The code is compared trimmed and without regard to case, so "ef " counts as "EF".
    const std::string medio = campo(rs, "MedioDePago");
    for (const char* c : codigos)
        if (equalsNoCase(medio, c))
            return true;
    return false;
}

} // namespace

std::string ListaCuentasMedioDePago(std::string& Detalle, std::string& Codigos)
{
    // Cleared before the query, so the caller's old texts do not survive even when there are no
    // accounts.
    Detalle.clear();
    Codigos.clear();
    std::string lista;
    ClsFunciones fn;
    ado::Recordset rs;
    abreConsulta(numsql::cuentasMedioDePago(), rs);
    while (hayFila(rs)) {
        const std::string opcional = fn.ValorCampo(rs.Fields("CodigoOpcional").Value()).toText();
        if (!trim(opcional).empty()) {
            Detalle += opcional + ": " + fn.ValorCampo(rs.Fields("Descripcion").Value()).toText() + "\r\n";
            // The separator precedes every entry, the first included: codes 10 and 20 give " , 10
            // , 20". The three texts grow in the same pass, so the same position in each belongs
            // to the same account.
            lista += " , " + opcional;
            Codigos += " , " + fn.ValorCampo(rs.Fields("Codigo").Value()).toText();
        }
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    return lista;
}

bool EsCuentaEfectivoORetencion(const std::string& Cuenta, std::string& Descripcion, const std::string& Codigo)
{
    Descripcion.clear();
    ado::Recordset rs;
    bool hallada = false;
    // A given Codigo decides alone; Cuenta is then not looked at.
    if (!Codigo.empty()) {
        hallada = buscaPor("Codigo", Codigo, rs);
    } else {
        if (trim(Cuenta).empty())
            return false;
        std::string cuenta = trim(Cuenta);
        bool opcionalPrimero = true;
        hallada = ExisteCuentaContable(cuenta, rs, true, opcionalPrimero);
    }
    if (!hallada) {
        gDB->CierraRecordset(rs);
        return false;
    }
    Descripcion = campo(rs, "Descripcion");
    const bool es = medioEs(rs, {"EF", "RI", "RG", "RB"});
    gDB->CierraRecordset(rs);
    return es;
}

bool EsCuentaBancoCheque(const std::string& CodigoOpcional, std::string& Codigo, const std::string& /*Reservado*/,
                         std::string& Descripcion)
{
    ado::Recordset rs;
    if (!buscaCuenta("CodigoOpcional", CodigoOpcional, "Codigo", Codigo, rs)) {
        gDB->CierraRecordset(rs);
        return false;
    }
    Descripcion = campo(rs, "Descripcion");
    // Codigo may have been the search value above, so it is replaced only once the account is
    // found; after a failed search it keeps what the caller passed.
    Codigo = campo(rs, "Codigo");
    const bool es = equalsNoCase(campo(rs, "TipoVista"), "BC") && medioEs(rs, {"CH"});
    gDB->CierraRecordset(rs);
    return es;
}

namespace {

bool clasifica(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo,
               const char* medio)
{
    ado::Recordset rs;
    // The opposite precedence to EsCuentaBancoCheque: here Codigo wins when both codes are given.
    if (!buscaCuenta("Codigo", Codigo, "CodigoOpcional", CodigoOpcional, rs)) {
        gDB->CierraRecordset(rs);
        return false;
    }
    Descripcion = campo(rs, "Descripcion");
    const bool es = medioEs(rs, {medio});
    gDB->CierraRecordset(rs);
    return es;
}

} // namespace

bool EsCuentaCheque(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo)
{
    return clasifica(CodigoOpcional, Descripcion, Codigo, "CH");
}

bool EsCuentaTarjeta(const std::string& CodigoOpcional, std::string& Descripcion, const std::string& Codigo)
{
    return clasifica(CodigoOpcional, Descripcion, Codigo, "TJ");
}

} // namespace kvo::ast
