/*
 * Takes the program from its command text to a checked, connected session, and releases the shared
 * objects at the end. The start-up is a numbered sequence: each step sets its number and calls the
 * beforeStep hook before its work, and the handler at the end puts that number in its message.
 * Steps 8 to 14 run in a helper that gets the counter by reference, so a failure there is reported
 * with the right number too. Later steps rely on globals filled by earlier ones, such as the
 * program folder, the INI section and the connection's user and database.
 */
#include "app/IniciaAplicacion.h"
#include "app/CargaConfiguracion.h"
#include "app/CommandText.h"
#include "app/AppSettings.h"
#include "app/ConectaEstadisticas.h"
#include "app/ControlaAccesoProceso.h"
#include "app/Formato.h"
#include "app/LookupSetup.h"
#include "app/SessionValues.h"
#include "app/SharedFileChecks.h"
#include "app/SharedObjects.h"
#include "app/StartupHooks.h"
#include "data/ConnectionText.h"
#include "data/Globales.h"
#include "data/PasswordMask.h"
#include "data/SqlText.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/UiService.h"
#include <QString>
#include <exception>

namespace kvo {
namespace {

void endProgram(const std::string& reason)
{
    startupHooks().endProgram(reason);
}

// The steps up to the connection (8 to 14); false when no connection was opened.
bool connect(const std::string& comando, std::string connString, long lCursor, int& step)
{
    StartupHooks& hooks = startupHooks();
    DB_Dll& db = *gDB;

    step = 8;
    hooks.beforeStep(step);
    CommandText c = CommandText::parse(comando);
    gParametroAdicional = c.parametroAdicional;
    gMenu = c.menu;
    gUsuarioLogeado = c.usuarioLogeado;
    gCaja = c.caja;

    step = 9;
    hooks.beforeStep(step);
    std::string servidor = c.servidor;
    // A leading "#" selects Oracle: the mark is removed before the name is used, and a connection
    // text is built from the values unless the caller passed one. The mark has to be the very
    // first character; a blank before it leaves the name as it is.
    if (!sqltext::trim(servidor).empty() && servidor.front() == '#') {
        servidor.erase(0, 1);
        if (connString.empty())
            connString = ConnectionText::oracle(c.dbName, c.usuario, c.password);
    }

    step = 10;
    hooks.beforeStep(step);
    db.gUsuario = c.usuario;
    db.gDBName = c.dbName;
    db.gUserPassWord = c.password;
    db.gServidor = ObtieneNombreServidor(servidor);

    step = 11;
    hooks.beforeStep(step);
    // Tested after the "#" is removed, so a server given as "#" alone counts as missing. A missing
    // password does not count here.
    bool pide = sqltext::trim(servidor).empty() || sqltext::trim(c.usuario).empty();
    db.OpenServerADODB(pide, lCursor, connString, true, true);

    step = 12;
    hooks.beforeStep(step);
    if (!db.gOpenFlag)
        return false;

    step = 13;
    hooks.beforeStep(step);
    // Comes before reportDatabaseFiles, which looks at the statistics database as well as the main
    // one.
    ConectaEstadisticas();

    step = 14;
    hooks.beforeStep(step);
    gUsuarioLogeado = db.gUsuario;
    db.gCnn.setCommandTimeout(gTimeOut);
    // Reads on this connection do not wait for other sessions' locks, but may see rows that are
    // later rolled back.
    db.gCnn.setIsolationLevel(ado::adXactReadUncommitted);
    reportDatabaseFiles();
    return true;
}

} // namespace

std::string ObtieneNombreServidor(const std::string& TextoServidor)
{
    std::string s = TextoServidor;
    // The slash goes first: "tcp:1/SRV01" gives "SRV01", while cutting at the colon first would
    // leave "tcp". A name with neither mark comes back unchanged.
    if (auto slash = s.find('/'); slash != std::string::npos)
        s = s.substr(slash + 1);
    if (auto colon = s.find(':'); colon != std::string::npos)
        s = s.substr(0, colon);
    return s;
}

std::string seccionIni(const std::string& nombrePC, const std::string& usuarioRed)
{
    QString s = QString::fromStdString(mayusculas(nombrePC) + "|" + mayusculas(usuarioRed));
    // The length is tested without the outer blanks, but the cut counts from the start of the
    // untrimmed text. It works on QString characters, so an accented letter is not split in the
    // middle of its UTF-8 bytes.
    if (s.trimmed().size() > 50)
        s = s.left(50);
    return s.toStdString();
}

std::string comandoDesdeIni(const std::string& nombrePC, const std::string& usuarioRed)
{
    const std::string archivo = "MAINMNU.INI";
    // Unlike the section from seccionIni, this name carries the suffix "BaseDeDatos" and is not
    // cut to 50 characters.
    const std::string seccion = mayusculas(nombrePC) + "|" + mayusculas(usuarioRed) + "BaseDeDatos";
    ClsArchivoIni& ini = *gArchivoIni;
    ClsFunciones& fn = *gFunciones;
    auto sinBarras = [&](const std::string& t) { return fn.QuitaCaracteres(t, "|"); };
    std::string servidor = sinBarras(ini.LeeIni(archivo, seccion, "Servidor", ""));
    std::string dbName = sinBarras(ini.LeeIni(archivo, seccion, "DbName", ""));
    // The default is encrypted first because whatever LeeIni returns, stored value or default,
    // goes through Desencripta. The password below works the same way.
    std::string usuario = sinBarras(
        fn.Desencripta(ini.LeeIni(archivo, seccion, "Usuario", fn.Encripta(AppSettings::usuarioIniPorDefecto()))));
    std::string password = sinBarras(fn.Desencripta(
        ini.LeeIni(archivo, seccion, "UserPassWord", fn.Encripta(AppSettings::claveIniPorDefecto()))));
    return CommandText::fromIniValues(servidor, dbName, usuario, password);
}

bool IniciaAplicacion(bool DesdeIni, const std::string& Comando, const std::string& ConnString, long lCursor)
{
    StartupHooks& hooks = startupHooks();
    int step = 0;
    // A statement the start-up needs that fails (a server that does not read the program's
    // statements, a table missing) ends it with one message, not one box per statement.
    DB_Dll::RequiredStatements required(*gDB);
    try {
        step = 1;
        hooks.beforeStep(step);
        // AgregaBarra ends the folder with a separator, which the help file's path on the next
        // line relies on.
        gRutaPrograma = gFunciones->AgregaBarra(programFolder());
        gArchivoAyuda = gRutaPrograma + "htmlhelp/vezevazezaraz.chm";
        checkSharedFiles();

        step = 2;
        hooks.beforeStep(step);
        gColorLetra = 0;
        gColorFondo = 0xFFFFFF;

        step = 3;
        hooks.beforeStep(step);
        std::string comando = Comando.empty() ? hooks.commandLine() : Comando;

        step = 4;
        hooks.beforeStep(step);
        // Only a blank command text falls back to the INI file, and only when the caller allows
        // it; a text given by the caller or on the command line wins.
        if (sqltext::trim(comando).empty() && DesdeIni)
            comando = comandoDesdeIni(hooks.nombrePC(), hooks.usuarioRed());

        step = 5;
        hooks.beforeStep(step);
        gSeccionIni = seccionIni(hooks.nombrePC(), hooks.usuarioRed());

        step = 6;
        hooks.beforeStep(step);
        gFlatToolbars = NumberText::leading(gArchivoIni->LeeIni("MAINMNU.INI", gSeccionIni, "FlatToolbars", "1"))
                            .toDouble();

        step = 7;
        hooks.beforeStep(step);
        // When the main connection is already open, steps 8 to 14 are skipped as a whole: the
        // command text is not parsed and the session values it would set stay as they were.
        if (!gDB->gOpenFlag) {
            if (!connect(comando, ConnString, lCursor, step)) {
                // The user gave up in the login dialog or in the retry question: nothing to say.
                endProgram("sin conexion");
                return false;
            }
        }

        step = 15;
        hooks.beforeStep(step);
        DB_Dll& db = *gDB;
        if (!db.gDBName.empty()) {
            // The report engine gets the password only when it connects; it is never written down.
            gConexionReportes = "DSN=" + db.gDBName + "; UID=" + db.gUsuario + "; PWD=" + db.gUserPassWord;
            gReportes->CarpetaReportes = gRutaPrograma;
            db.gCnn.setDefaultDatabase(db.gDBName);
            preparaServicioConsultas(gRutaPrograma);
            // Set again after the lookup set-up, so CargaConfiguracion starts from this database
            // whatever that registered function did to the connection.
            db.gCnn.setDefaultDatabase(db.gDBName);
            CargaConfiguracion(gRutaPrograma);
        }

        step = 16;
        hooks.beforeStep(step);
        return ControlaAccesoProceso();
    } catch (const std::exception& e) {
        // Going on without the access check would let anyone in: a failure here ends the program.
        ui().msgBox("NO SE PUDO INICIAR EL PROGRAMA (paso " + std::to_string(step) + "): "
                        + maskPasswords(e.what()),
                    mb::OkOnly + mb::Critical, "ATENCION!");
        endProgram("falla en el inicio");
        return false;
    }
}

void FinalizaAplicacion()
{
    // Has to come before gDB is released, since the exit time is written to the session row in the
    // database.
    RegistraEgresoAcceso();
    gArchivoIni.release();
    gAuxiliar.release();
    gFunciones.release();
    gProgreso.release();
    gCamposForm.release();
    gDB.release();
    gEntorno.release();
    gAuxiliar2.release();
    gReportes.release();
}

} // namespace kvo
