#include "app/ControlaAccesoProceso.h"
#include "app/AppSettings.h"
#include "app/ConectaEstadisticas.h"
#include "app/EndBySystem.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/StartupHooks.h"
#include "data/GActualizarDatoScript.h"
#include "data/ErrorLog.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "data/ado/EngineSession.h"
#include "platform/ClsFunciones.h"
#include "platform/UiService.h"
#include <filesystem>

namespace kvo {
namespace {

namespace fs = std::filesystem;

using sqltext::equalsNoCase;

bool nameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

std::string ahoraComoTexto()
{
    return formatDateTime(startupHooks().now(), FormatoFechaHora());
}

// The task that lets the user run the process; nullopt when the query found none or failed.
std::optional<std::string> tareaDelUsuario(const std::string& proceso)
{
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    std::optional<std::string> tarea;
    try {
        db.AbrirRecordset(sentenciaTareasUsuario(gUsuarioLogeado), rs);
        ClsFunciones fn;
        while (rs.State() == ado::adStateOpen && !rs.Eof()) {
            std::string menu = fn.ValorCampo(rs.Fields("Proceso").Value()).toText();
            if (procesoNombraPrograma(menu, proceso)) {
                tarea = fn.ValorCampo(rs.Fields("Nombre").Value()).toText();
                break;
            }
            rs.MoveNext();
        }
    } catch (const RequiredStatementFailed&) {
        throw;
    } catch (const std::exception&) {
        // A query that cannot be read counts as one that found nothing: the user is refused.
        tarea.reset();
    }
    if (rs.State() == ado::adStateOpen)
        db.CierraRecordset(rs);
    return tarea;
}

// The database's own name, not the name the user gave for it: for the embedded file, the name of
// the file the connection opened (a link named like the user leads to the real file, and the
// engine refuses a file with other names); for a server, the name the server gives the database it
// opened. Empty when it cannot be told, and then nobody is let in by it.
std::string nombrePropioBase(DB_Dll& db)
{
    try {
        if (!motorEmbebido(db.gConnString))
            return db.gCnn.DefaultDatabase();
        return fs::path(db.gCnn.session().databaseFile()).filename().string();
    } catch (const std::exception&) {
        return {};
    }
}

bool usuarioComoLaBase(DB_Dll& db)
{
    const std::string base = nombrePropioBase(db);
    return !base.empty() && equalsNoCase(db.gUsuario, base);
}

// The first `caracteres` characters of the text (a UTF-8 character is never cut).
std::string primeros(std::string texto, size_t caracteres)
{
    size_t vistos = 0;
    for (size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && vistos++ == caracteres) {
            texto.resize(i);
            break;
        }
    return texto;
}

// Writes this run's session row; the failure's text when it could not. Each name keeps as much
// as its column holds: a workstation may be named with up to 64 characters, and a run is not
// refused for it.
std::string registraIngreso(const std::string& proceso, const std::string& tarea)
{
    ParesCampoValor pares;
    LoteSentencias lote;
    std::string sinCondicion;
    AgregaCampoValor(pares, "Maquina", primeros(mayusculas(recorta(startupHooks().nombrePC())), 50), "'", true);
    AgregaCampoValor(pares, "Usuario", primeros(mayusculas(recorta(gUsuarioLogeado)), 50), "'", false);
    AgregaCampoValor(pares, "Formulario", primeros(mayusculas(recorta(proceso)), 50), "'", false);
    AgregaCampoValor(pares, "Tarea", primeros(mayusculas(recorta(tarea)), 60), "'", false);
    AgregaCampoValor(pares, "Ingreso", ahoraComoTexto(), "'", false);
    AgregaCampoValor(pares, "NombreUsuario", primeros(gUsuarioLogeado, 50), "'", false);
    ArmaSentenciaSQL(pares, lote, "Control_Acceso", false, sinCondicion, false);

    bool falla = false;
    long nativo = 0;
    std::string textoLote, textoError;
    int64_t id = 0;
    // The identity of this very insert: another workstation's row, or one a trigger adds, is
    // never taken for this run's.
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, false, id);
    if (falla)
        return sqltext::trim(textoError).empty() ? std::string("error ") + std::to_string(nativo) : textoError;
    gIdControlAcceso = static_cast<int32_t>(id);
    return {};
}

} // namespace

bool procesoNombraPrograma(std::string_view proceso, std::string_view nombre)
{
    if (sqltext::trim(nombre).empty())
        return false;
    const std::string wanted = sqltext::trim(nombre);
    size_t i = 0;
    while (i < proceso.size()) {
        while (i < proceso.size() && !nameChar(proceso[i]))
            ++i;
        size_t start = i;
        while (i < proceso.size() && nameChar(proceso[i]))
            ++i;
        std::string_view item = proceso.substr(start, i - start);
        if (item.empty())
            continue;
        if (equalsNoCase(item, wanted))
            return true;
        if (item.size() > 4 && equalsNoCase(item.substr(item.size() - 4), ".EXE")
            && equalsNoCase(item.substr(0, item.size() - 4), wanted))
            return true;
    }
    return false;
}

std::string sentenciaTareasUsuario(const std::string& usuario)
{
    return "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
           " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
           " WHERE (TA_TAREAS.USUARIO = '"
        + sqltext::doubled(usuario) + " ')";
}

bool ControlaAccesoProceso(const std::string& NombreProceso)
{
    StartupHooks& hooks = startupHooks();
    DB_Dll& db = *gDB;
    const std::string ejecutable = hooks.executableName();
    std::string proceso = NombreProceso.empty() ? ejecutable : NombreProceso;
    gUsuarioLogeado = db.gUsuario;

    bool exento = false;
    bool mapeado = false;
    for (const auto& [variante, base] : AppSettings::mapeoProcesos()) {
        if (equalsNoCase(proceso, variante)) {
            proceso = base;
            mapeado = true;
            break;
        }
    }
    if (!mapeado)
        for (const std::string& nombre : AppSettings::procesosExentos())
            if (equalsNoCase(proceso, nombre)) {
                exento = true;
                break;
            }

    std::string tarea;
    if (!exento) {
        if (auto t = tareaDelUsuario(proceso)) {
            tarea = *t;
        } else if (equalsNoCase(ejecutable, "MAINMNU")) {
            tarea = "Menu Principal";
        } else {
            const std::string supervisor = AppSettings::supervisor();
            const bool comoLaBase = AppSettings::usuarioIgualBaseEntra() && usuarioComoLaBase(db);
            if (comoLaBase || (!supervisor.empty() && equalsNoCase(db.gUsuario, supervisor))) {
                tarea = ejecutable;
            } else {
                ui().msgBox("NO TIENE ACCESO A ESTE PROCESO, UTILICE EL MENU CORRESPONDIENTE!!!",
                            mb::OkOnly + mb::Critical, "ATENCION!");
                hooks.endProgram("acceso denegado");
                return false;
            }
        }
    }

    // Without its session row a run would hold reservations nobody can trace and leave no exit
    // mark: it does not go on.
    std::string falla;
    try {
        falla = registraIngreso(proceso, tarea);
    } catch (const std::exception& e) {
        falla = e.what();
    }
    if (falla.empty())
        return true;
    ui().msgBox("NO SE PUDO REGISTRAR EL INGRESO AL PROGRAMA en la base de datos, y el programa no se abre sin él:\n"
                    + falla,
                mb::OkOnly + mb::Critical, "ATENCION!");
    hooks.endProgram("sin registro de ingreso");
    return false;
}

void RegistraEgresoAcceso()
{
    if (gIdControlAcceso == 0)
        return;
    DB_Dll& db = *gDB;
    std::string sql = "UPDATE CONTROL_ACCESO  SET EGRESO = '" + ahoraComoTexto() + "' WHERE EGRESO IS NULL AND "
        + " ID = " + std::to_string(gIdControlAcceso);
    // Run without the statement runner's own messages: every failure is this one's to report.
    const std::string falla = retriedWhileEnding([&] {
        db.EjecutaConsultaSQL(sql, nullptr, nullptr, true);
        if (db.gCnn.Errors().Count() == 0)
            return std::string();
        const std::string descripcion = db.gCnn.Errors().Item(0).Description;
        db.gCnn.Errors().Clear();
        return descripcion;
    });
    if (falla.empty())
        return;
    if (!endingBySystem())
        ui().msgBox(falla, mb::OkOnly, {});   // titled with the program's name
    else
        ErrorLog::notice("No se pudo registrar la salida de la " + sessionIdentity()
                         + " al cerrar el programa por el sistema: " + falla);
}

} // namespace kvo
