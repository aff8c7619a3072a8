/*
 * Creates the statistics login on the server and, when SQL Server answers that the database does
 * not exist, prepares its creation script and reopens the statistics connection under that login.
 * The work is cut into lambdas handed to runSteps, with a handler that picks by error how the run
 * goes on. CreaUsuarioEstadisticas uses the main or the given connection, while
 * CreaBaseEstadisticas closes and reconfigures the shared gDBEstadisticas. Scripts go no further
 * than ProcesaArchivoScript, which ignores its argument.
 */
#include "app/CreaUsuarioEstadisticas.h"
#include "app/ConectaEstadisticas.h"
#include "app/IniciaAplicacion.h"
#include "app/StatisticsScripts.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ClsEntorno.h"
#include "platform/ClsFunciones.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include "platform/UiService.h"
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

namespace kvo {
namespace {

// Native errors of sp_addlogin.
constexpr long kBaseInexistente = 15010;
constexpr long kLoginExistente = 15025;

// The fallback of the handlers below: an error they do not settle themselves goes to DialogoError,
// and its answer becomes the Resume value.
Resume standardAnswer(const ErrorInfo& e)
{
    return resumeFor(ClsFunciones().DialogoError(e));
}

} // namespace

void ProcesaArchivoScript(const std::string& RutaScript)
{
    (void)RutaScript;
}

void CreaUsuarioEstadisticas(const std::string& NombreBase, const std::string& NombreLogin,
                             const std::string& ClaveLogin, DB_Dll* Conexion)
{
    DB_Dll& db = *gDB;
    DB_Dll& cn = Conexion ? *Conexion : db;
    if (motorEmbebido(db.gConnString))
        return;
    // Without a password setting there is no login that could be given safely.
    if (ClaveLogin.empty())
        return;

    if (sqltext::containsNoCase(db.gProveedor, "ORACLE")) {
        // A refused name or password ends the call silently, before any statement is built from
        // them.
        if (!StatisticsScripts::oracleName(NombreLogin) || !StatisticsScripts::oraclePassword(ClaveLogin))
            return;
        runSteps({[&] { db.EjecutaConsultaSQL(StatisticsScripts::oracleUser(NombreLogin, ClaveLogin)); }},
                 standardAnswer);
        return;
    }

    // Written by the first step and read by the second: a login that already exists is left as it
    // is, without the grant.
    bool stop = false;
    runSteps(
        {
            [&] {
                cn.EjecutaConsultaSQL(StatisticsScripts::addLogin(NombreLogin, ClaveLogin, NombreBase));
                // Reached only when the statement did not throw; a refusal can still stand in the
                // error collection, and its first entry decides. 15025 sets stop, 15010 creates
                // the database and then still goes on to the grant, as does any other number.
                const ado::Errors& errors = cn.gCnn.Errors();
                if (errors.Count() == 0)
                    return;
                long nativo = errors.Item(0).NativeError;
                if (nativo == kLoginExistente)
                    stop = true;
                else if (nativo == kBaseInexistente)
                    CreaBaseEstadisticas(db.gServidor, NombreLogin, ClaveLogin, NombreBase);
            },
            [&] {
                if (!stop)
                    cn.EjecutaConsultaSQL(StatisticsScripts::grantAccess(NombreLogin, NombreBase));
            },
        },
        [&](const ErrorInfo& e) {
            // A statement the server refused goes on with the next one, as its error says nothing new.
            if (e.Number == static_cast<long>(ado::DB_E_ERRORSINCOMMAND))
                return Resume::Next;
            return standardAnswer(e);
        });
}

bool CreaBaseEstadisticas(const std::string& TextoServidor, const std::string& NombreLogin,
                          const std::string& ClaveLogin, const std::string& NombreBase)
{
    ClsFunciones fn;
    const std::string completo = fn.AgregaBarra(programFolder()) + "completokvoe.sql";
    if (!QFileInfo(QString::fromStdString(completo)).isFile()) {
        ui().msgBox("No se encuentra el archivo " + completo + ", Por favor, ingrese la ruta donde se encuentra! ",
                    mb::OkOnly, {});   // titled with the program's name
        return false;
    }
    const std::string base = sqltext::trim(NombreBase);
    DB_Dll& est = *gDBEstadisticas;
    bool abierta = false;
    std::string script;
    bool ok = runSteps(
        {
            [&] {
                std::string temp;
                if (const char* t = std::getenv("TEMP"))
                    temp = t;
                // An unset TEMP and one holding only blanks both fall back to the program's own
                // temporary folder.
                if (sqltext::trim(temp).empty())
                    temp = ClsEntorno().CarpetaTemporal();
                script = fn.AgregaBarra(temp) + "CDB7.SQL";
            },
            [&] {
                if (!writePrivateFile(script, StatisticsScripts::cdb7(base, NombreLogin)))
                    throw std::runtime_error("No se pudo escribir el archivo " + script);
            },
            [&] { ProcesaArchivoScript(script); },
            [&] { est.gCnn.Close(); },
            [&] {
                // Cleared before opening, so that abierta cannot pick up a true left by the
                // previous connection.
                est.gOpenFlag = false;
                est.gUsuario = NombreLogin;
                est.gDBName = base;
                est.gUserPassWord = ClaveLogin;
                est.gServidor = ObtieneNombreServidor(TextoServidor);
                est.OpenServerADODB(false, 3, "", false, true);
                abierta = est.gOpenFlag;
            },
        },
        [&](const ErrorInfo& e) {
            // A connection that was already closed is no obstacle to opening it again, so the
            // close may fail this way.
            if (e.Number == ado::adErrObjectClosed)
                return Resume::Next;
            return standardAnswer(e);
        });
    if (!ok || !abierta)
        return false;
    // The connection is open by now, so a failure in these last steps does not change the true
    // returned.
    runSteps({[&] { est.gCnn.setDefaultDatabase(base); }, [&] { ProcesaArchivoScript(completo); }},
             [&](const ErrorInfo& e) { return e.Number == ado::adErrObjectClosed ? Resume::Next : standardAnswer(e); });
    return true;
}

} // namespace kvo
