/*
 * Reads one key of the configuration table as a series of steps, where the answer to an error
 * dialog decides whether to repeat, go on or stop. Cfg() is the same reading over gDB. The table
 * name is a shared global that the first read fills in if blank.
 */
#include "data/Cfg.h"
#include "data/AbreConsulta.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"

namespace kvo {

std::string gTablaConfiguracion;

std::string readConfig(DB_Dll& db, const std::string& clave, std::string* valorAux, const std::string& rutina)
{
    if (sqltext::trim(gTablaConfiguracion).empty())
        gTablaConfiguracion = "TA_CONFIGURACION";
    const std::string key = sqltext::trim(clave);
    std::string sql = "SELECT VALOR, valoraux FROM " + gTablaConfiguracion + " with(nolock)  WHERE CLAVE = "
        + sqltext::quoted(key);
    // For these two keys the whole statement goes to upper case, table name and key included.
    if (sqltext::equalsNoCase(key, "[FECHA DESDE]") || sqltext::equalsNoCase(key, "[FECHA HASTA]"))
        sql = sqltext::upper(sql);

    ClsFunciones fn;
    ado::Recordset rs;
    std::string result;
    std::string aux;
    bool auxSet = false;
    bool ok = runSteps(
        {
            // A retry opens the recordset again.
            [&] { abreConsulta(db, sql, {}, rs); },
            [&] {
                if (rs.Eof()) {
                    // One blank tells a missing row from a row whose value is Null, which gives
                    // "".
                    result = " ";
                    aux.clear();
                } else {
                    result = fn.ValorCampo(rs.Fields("Valor").Value()).toText();
                    aux = fn.ValorCampo(rs.Fields("ValorAux").Value()).toText();
                }
                // Set only once both columns were read, so a failed read leaves the caller's
                // `valorAux` untouched.
                auxSet = true;
            },
            [&] { db.CierraRecordset(rs); },
        },
        [&](const ErrorInfo& e) {
            return resumeFor(fn.DialogoError(e, mb::AbortRetryIgnore + mb::Critical, rutina));
        });
    // A stopped run may have skipped the closing step, so the recordset is closed here.
    if (!ok) {
        if (rs.State() == ado::adStateOpen)
            db.CierraRecordset(rs);
        return {};
    }
    if (valorAux && auxSet)
        *valorAux = aux;
    // THEME falls back to "1" both for a missing row (" ") and for an empty value.
    if (sqltext::equalsNoCase(clave, "THEME") && sqltext::trim(result).empty())
        result = "1";
    return result;
}

std::string Cfg(const std::string& Clave, std::string* ValorAux)
{
    return readConfig(*gDB, Clave, ValorAux, "Cfg");
}

} // namespace kvo
