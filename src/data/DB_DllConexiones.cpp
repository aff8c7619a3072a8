// DB_Dll: opening and re-opening the connection.
#include "data/ConnectionText.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/ConnectionParams.h"
#include "data/frmAcceso.h"
#include "platform/UiService.h"
#include <QComboBox>
#include <QLineEdit>

namespace kvo {

namespace {

// A user's answers to a refused Access database password before the open gives up.
constexpr int kMaxPasswordTries = 3;

// Any exception from the state check or the close is swallowed, so the paths that give up on a
// connection can call this without a second failure replacing the outcome they are reporting.
void closeQuietly(ado::Connection& cn)
{
    try {
        if (cn.State() != ado::adStateClosed)
            cn.Close();
    } catch (...) {
    }
}

// Empty when the connection holds no errors, which then matches none of the states OpenLocalADODB
// compares it with.
std::string firstSqlState(const ado::Connection& cn)
{
    return cn.Errors().Count() > 0 ? cn.Errors().Item(0).SQLState : std::string();
}

} // namespace

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

// The "#" in gServidor alone picks the engine here, not gProveedor. The Oracle text takes its data
// source from gDBName and uses neither gServidor nor gExtended.
std::string DB_Dll::connectionText() const
{
    if (gServidor.find('#') != std::string::npos)
        return ConnectionText::oracle(gDBName, gUsuario, gUserPassWord);
    return ConnectionText::sqlServer(gServidor, gDBName, gUsuario, gUserPassWord, gExtended);
}

// The fields are overwritten only when the dialog is accepted; a cancel keeps them and just lowers
// gOpenFlag. After Accepted the caller has to build its text again with connectionText(), since
// nothing here touches gCnn or gConnString.
DB_Dll::Login DB_Dll::showLogin()
{
    frmAcceso dialogo;
    dialogo.TxtDbName->setText(QString::fromStdString(gDBName));
    dialogo.TxtServidor->setText(QString::fromStdString(gServidor));
    dialogo.TxtUserId->setText(QString::fromStdString(gUsuario));
    dialogo.TxtUserPassword->setText(QString::fromStdString(gUserPassWord));
    dialogo.CboPlataformaDB->setCurrentIndex(0);
    ui().showModal(dialogo);
    if (!dialogo.Aceptar) {
        gOpenFlag = false;
        return Login::Cancelled;
    }
    gOpenFlag = true;
    gDBName = dialogo.TxtDbName->text().toStdString();
    gServidor = dialogo.TxtServidor->text().toStdString();
    gUsuario = dialogo.TxtUserId->text().toStdString();
    gUserPassWord = dialogo.TxtUserPassword->text().toStdString();
    if (sqltext::equalsNoCase(dialogo.CboPlataformaDB->currentText().toStdString(), "ORACLE")) {
        gProveedor = "OraOLEDB.Oracle.1";
        // connectionText() recognises Oracle by this mark: "SRV" becomes "#SRV", while a name that
        // already holds one is kept, so repeated logins don't pile marks up.
        if (gServidor.find('#') == std::string::npos)
            gServidor = "#" + gServidor;
    } else {
        gProveedor = pSQLOLEDB();
    }
    return Login::Accepted;
}

// Needs an open connection, as it queries the users table. With a blank gDBName or no TA_USUARIOS
// table, gEsAdmin keeps the value it had before.
void DB_Dll::adminRule(bool ValidaAdmin, bool MuestraError)
{
    if (!ValidaAdmin) {
        gEsAdmin = true;
        return;
    }
    if (sqltext::trim(gDBName).empty())
        return;
    gCnn.setDefaultDatabase(gDBName);
    if (!gDB->ExisteTablaDB("TA_USUARIOS"))
        return;
    if (!MuestraError) {
        gEsAdmin = true;
        return;
    }
    Variant valor = DatosTabla("ta_usuarios", gUsuario, "Administrador", "nombre", 8, "", true, false);
    // Only a field that reads as the number 1 makes the user an administrator; trimming first
    // removes the padding of a fixed-width column.
    gEsAdmin = Variant(sqltext::trim(valor.toText())).toDouble() == 1.0;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, long lCursor, const std::string& ConnString, bool ValidaAdmin,
                             bool MuestraError)
{
    gOpenFlag = true;
    // Allows one close-and-reopen per call; without it, an open that kept answering "object open"
    // would retry for ever.
    bool reintento3705 = false;

    if (gProveedor.empty())
        gProveedor = pSQLOLEDB();
    // The text with its password lives only here and inside gCnn; gConnString keeps it masked.
    std::string texto = sqltext::trim(ConnString).empty() ? connectionText() : ConnString;
    if (PideParametrosSQL) {
        if (showLogin() == Login::Cancelled) {
            closeQuietly(gCnn);
            return;
        }
        texto = connectionText();
    }
    // Set before the steps run because isOracleConnection() reads gConnString, and the queries of
    // adminRule depend on its answer.
    gConnString = ado::ConnectionParams::masked(texto);

    // Giving up: no connection is left open behind a False flag.
    auto abandona = [&] {
        gOpenFlag = false;
        closeQuietly(gCnn);
        return Resume::Leave;
    };

    auto onError = [&](const ErrorInfo& err) -> Resume {
        // The connection object was still open from earlier use. When errors are shown, this quiet
        // retry is taken only if the server reported nothing; otherwise its report goes to the
        // user below.
        if (err.Number == ado::adErrObjectOpen && !reintento3705 && (!MuestraError || gCnn.Errors().Count() == 0)) {
            reintento3705 = true;
            closeQuietly(gCnn);
            return Resume::Retry;
        }
        if (!MuestraError)
            return abandona();
        if (gCnn.Errors().Count() > 0) {
            const ado::Error& e = gCnn.Errors().Item(0);
            const std::string mensaje = " Estado de Sql: " + e.SQLState + "\r" + "Numero de Error: "
                + std::to_string(e.Number) + "\r" + "Descripcion: " + e.Description + "\r" + "Codigo Nativo: "
                + std::to_string(e.NativeError) + "\r" + " - Desea Intentarlo Nuevamente??? ";
            if (ui().msgBox(mensaje, mb::YesNo | mb::Critical, " Error de Conexion a Base de Datos") != mb::Yes)
                return abandona();
            // Errors left from this attempt would make the next failure look like a server report,
            // since both tests above count them.
            gCnn.Errors().Clear();
            if (showLogin() == Login::Cancelled)
                return abandona();
            // From here on a ConnString given by the caller is no longer used: the text comes from
            // the fields the user has just edited.
            texto = connectionText();
            gConnString = ado::ConnectionParams::masked(texto);
            return Resume::Retry;
        }
        ui().msgBox(err.Description, mb::OkOnly, programName());
        // The failure may have come after the open, in adminRule, so the flag follows the real
        // state of the connection.
        gOpenFlag = gCnn.State() == ado::adStateOpen;
        return Resume::Leave;
    };

    // The open captures texto by reference, so a retry after a new login uses the rebuilt text.
    runSteps({[&] { gCnn.setCursorLocation(lCursor); },
              [&] { gCnn.Open(texto); },
              [&] { adminRule(ValidaAdmin, MuestraError); }},
             onError);
    // gOpenFlag was raised before anything was opened, and again by an accepted login, so it is
    // checked against the connection at the end.
    if (gCnn.State() != ado::adStateOpen)
        gOpenFlag = false;
}

// Re-opens with the text held by gCnn, because gConnString has its password masked and could not
// log in.
void DB_Dll::ReintentaConectar()
{
    gOpenFlag = false;
    runSteps({[&] { gCnn.setCommandTimeout(5); },
              [&] { gCnn.Close(); },
              [&] { gCnn.Open(gCnn.ConnectionString()); }},
             [&](const ErrorInfo& err) {
                 // Closing a connection that is already closed is no obstacle: go on to the open.
                 if (err.Number == ado::adErrObjectClosed)
                     return Resume::Next;
                 if (err.Number == ado::E_FAIL)
                     return Resume::Leave;
                 return resumeFor(mFunciones->DialogoError(err, mb::AbortRetryIgnore + mb::Critical, "AbrirRecordset"));
             });
    // True only when the re-open really took place, whatever the answers were.
    gOpenFlag = gCnn.State() == ado::adStateOpen;
}

// gDBName is assigned even when the dialog was cancelled, so callers must check DialogoCancelado
// before using it.
void DB_Dll::buscaBaseDeDatos()
{
    CmdDlg->TituloDialogo = "Buscar Base de Datos";
    CmdDlg->FiltroDialogo = "Base de Datos de Microsoft Access |*.MDB";
    CmdDlg->AbreDialogo();
    gDBName = CmdDlg->ArchivoElegido;
}

// Each pass of the loop builds the text afresh, tries it and, on a failure the user can mend,
// changes the file or the password part and goes round again.
void DB_Dll::OpenLocalADODB(const std::string& ConnString, const std::string& CadenaID, const std::string& CadenaPWD)
{
    std::string partePassword;
    int intentosPassword = 0;
    for (;;) {
        if (sqltext::trim(gDBName).empty()) {
            buscaBaseDeDatos();
            if (CmdDlg->DialogoCancelado)
                return;
        }
        std::string texto = ConnString.empty()
            ? ConnectionText::access(gProveedor, gDBName, CadenaID, gUsuario, CadenaPWD, gUserPassWord, gExtended)
            : ConnString;
        texto += partePassword;
        try {
            gCnn.Open(texto);
            // Recorded only after a successful open; a failed one leaves the earlier text in
            // place.
            gConnString = ado::ConnectionParams::masked(texto);
            return;
        } catch (...) {
            const ErrorInfo err = errorOf(std::current_exception());
            const std::string estado = firstSqlState(gCnn);
            // These states ask for another file. No counter limits them: the loop goes on until
            // the open gets past them or the user cancels.
            if (estado == "3024" || estado == "3051" || estado == "3044") {
                buscaBaseDeDatos();
                if (CmdDlg->DialogoCancelado)
                    return;
                continue;
            }
            // The stored password is tried once; the user may type one a few times and leaves
            // with an empty answer.
            const bool guardada = gIgnoraPassWord.toBool();
            // With a stored password the first 3031 raises the count to 1 and the second fails 1 <
            // 1, ending in the message. With typed ones, three prompts are given and a fourth
            // refusal ends there.
            if (estado == "3031" && intentosPassword < (guardada ? 1 : kMaxPasswordTries)) {
                ++intentosPassword;
                if (guardada) {
                    // Assigned, not appended, so a new attempt replaces the password part of the
                    // last one.
                    partePassword = ConnectionText::databasePassword("Jet OLEDB:Database Password=", gUserPassWord);
                } else {
                    std::string tecleada = ui().inputBox("ingrese el password:", "Password Access");
                    if (tecleada.empty())
                        return;
                    partePassword = ConnectionText::databasePassword(" Jet OLEDB:Database Password=", tecleada);
                }
                continue;
            }
            ui().msgBox(std::to_string(err.Number) + "  " + err.Description, mb::Critical | mb::OkOnly,
                        programName());
            return;
        }
    }
}

} // namespace kvo
