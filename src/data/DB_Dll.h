#pragma once
#include "data/FirstUse.h"
#include "data/TextAnswers.h"
#include "data/ado/Connection.h"
#include "data/ado/DbException.h"
#include "data/ado/Error.h"
#include "data/ado/Recordset.h"
#include "platform/ClsDialogoArchivo.h"
#include "platform/ClsFunciones.h"
#include "platform/ErrorInfo.h"
#include "platform/FunctionRef.h"
#include "platform/Variant.h"
#include <cstdint>
#include <optional>
#include <vector>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

enum class Resume;   // data/ErrorResume.h

// The database-access object: one connection with the values it was opened with, and the
// operations through which the whole program reads and writes the database. The members are
// split over DB_Dll*.cpp by topic.
//
// Optional arguments that come back changed are pointers (null: not given).
class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // ---- Public fields ----
    FirstUse<ClsDialogoArchivo> CmdDlg;  // the file dialog of OpenLocalADODB
    bool gOpenFlag = false;              // a connection is open and usable
    Variant gIgnoraPassWord;             // Access database password: take gUserPassWord, don't ask
    ado::Connection gCnn;
    ado::Recordset glrcs;
    Variant gCursorLocation;
    std::string gProveedor;
    std::string gDsn;
    std::string gServidor;               // a "#" anywhere selects Oracle
    std::string gDBName;                 // database; Oracle data source; Access (SQLite) file
    std::string gUsuario;
    bool gEsAdmin = false;
    std::string gUserPassWord;
    // The text last used to open gCnn, with its password masked: the password stays in gCnn.
    std::string gConnString;
    std::string gExtended;               // further properties appended to a built text
    std::string gLogErr;                 // error log path behind ArchivoErrores; empty: the default
    bool ParametrosSQL = false;
    int gKVOTimeOut = 0;

    // ---- Existence and value queries ----
    Variant BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo = {},
                        const Variant& Condicion = {});
    Variant BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo = {},
                        const Variant& Condicion = {});

    // ---- Connections ----
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = 3, const std::string& ConnString = "",
                         bool ValidaAdmin = true, bool MuestraError = true);
    void ReintentaConectar();
    void OpenLocalADODB(const std::string& ConnString = "", const std::string& CadenaID = "User Id",
                        const std::string& CadenaPWD = "Password");

    // ---- Existence and value queries ----
    // A failure is put to the user (Abort, Retry, Ignore). `Fallo`, when given, tells a failed
    // query (true) from a row that is not there (false).
    bool ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado,
                         const std::string& Campo = "Codigo", ado::Recordset* lrcs = nullptr,
                         const Variant& Tipodato = 8, const std::string& Condicion = "",
                         bool SoloLectura = false, bool* Fallo = nullptr);
    bool ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado,
                       const std::string& Campo = "Codigo", ado::Recordset* lrcs = nullptr,
                       const Variant& Tipodato = 8, const std::string& Condicion = "", bool SoloLectura = true,
                       bool* Fallo = nullptr);
    // Whether a row of `Tabla` meets `Condicion`, `Valores` bound to its "?" markers in order, the
    // same answers to a failure: a condition that keeps its values out is prepared once for every call.
    bool ExisteEnTabla(std::string_view Tabla, std::string_view Condicion, std::span<const Variant> Valores);
    // The field as text ("" when there is no such row); Empty when the query failed.
    Variant DatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& CampoDevuelto,
                       const std::string& Campo = "Codigo", const Variant& Tipodato = 8,
                       const std::string& Condicion = "", bool UsaTrim = true, bool IgnoraError = false,
                       bool* Fallo = nullptr);

    // ---- Type classes ----
    bool adodate(const Variant& Qtype);
    std::string ADOComilla(const Variant& Qtype);
    bool ADOText(const Variant& Qtype);
    bool ADONumeric(const Variant& Qtype);
    bool ADOCurrency(const Variant& Qtype);
    bool ADOBoolean(const Variant& Qtype);

    // ---- Recordsets and statements ----
    void CierraRecordset(ado::Recordset& LrcsTemp);
    void QConsulta(std::string& TB, double& Rsp, std::string& Cl1, std::string& Cl2,
                   const std::string& CmpDisplay = "Codigo", const Variant& SQLWHERE = {});
    void QGridConsulta(std::string& Sentencia, std::string& CampoDevuelto1, std::string& gCnnString,
                       const Variant& CampoDevuelto2 = {}, const Variant& CampoDevuelto3 = {});

    // ---- Object-name helpers ----
    std::string stSTF(std::string& rsName, int rnPart);
    std::string AddBrackets(const std::string& rObjName);
    std::string StripConnect(const std::string& rsTblName);
    std::string StripBrackets(const std::string& rsObjName);
    std::string StripOwner(std::string& rsTblName);
    std::string StripFileName(const std::string& rsFileName);

    // ---- Recordsets and statements ----
    // Runs a statement that is not read row by row; never throws: the outcome is in gCnn.Errors().
    // `EsLote` marks the statement batches (begin, body, commit, rollback), whose runner reads the
    // errors itself: nothing is shown for them.
    // `Valores` bind the text's "?" markers in the order they stand; a batch's values reach every
    // engine so (on Oracle each statement of the script takes its own).
    void EjecutaConsultaSQL(std::string& SentenciaSQL, long* RecordsAffected = nullptr,
                            ado::Recordset* lrcs = nullptr, bool EsLote = false, std::span<const Variant> Valores = {})
    {
        ejecutaConsulta(SentenciaSQL, &SentenciaSQL, Valores, RecordsAffected, lrcs, EsLote);
    }
    void EjecutaConsultaSQL(const std::string& SentenciaSQL, long* RecordsAffected = nullptr,
                            ado::Recordset* lrcs = nullptr, bool EsLote = false)
    {
        ejecutaConsulta(SentenciaSQL, nullptr, {}, RecordsAffected, lrcs, EsLote);
    }
    // One statement with `Valores` bound to its "?" markers in order, the same report of a failure:
    // a text that keeps its values out is adapted and prepared once for every call.
    void EjecutaConsultaSQL(const std::string& SentenciaSQL, std::span<const Variant> Valores,
                            long* RecordsAffected = nullptr, ado::Recordset* lrcs = nullptr, bool EsLote = false)
    {
        ejecutaConsulta(SentenciaSQL, nullptr, Valores, RecordsAffected, lrcs, EsLote);
    }
    // Runs one statement, the values bound to its "?" markers, and gives its rows read whole; throws
    // as the connection does and shows nothing. Statements reach the connection through here or the
    // members above, never straight, so that each is in the engine's form.
    ado::StatementResult EjecutaSentencia(const std::string& SentenciaSQL, std::span<const Variant> Valores = {});
    // Opens `lrcs` on the statement (closing it first); never throws: a failed open leaves it closed.
    void AbrirRecordset(std::string& SentenciaSQL, ado::Recordset& lrcs, ado::Connection* Conexionactiva = nullptr,
                        long CursorType = ado::adOpenForwardOnly, long LockType = ado::adLockReadOnly,
                        long Options = -1, bool ConvOracle = true)
    {
        abreRecordset(SentenciaSQL, &SentenciaSQL, {}, lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
    }
    void AbrirRecordset(const std::string& SentenciaSQL, ado::Recordset& lrcs,
                        ado::Connection* Conexionactiva = nullptr, long CursorType = ado::adOpenForwardOnly,
                        long LockType = ado::adLockReadOnly, long Options = -1, bool ConvOracle = true)
    {
        abreRecordset(SentenciaSQL, nullptr, {}, lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
    }
    // The same with `Valores` bound to the text's "?" markers in order, the same answers to a
    // failure: a text that keeps its values out is adapted and prepared once for every call.
    void AbrirRecordset(const std::string& SentenciaSQL, std::span<const Variant> Valores, ado::Recordset& lrcs,
                        ado::Connection* Conexionactiva = nullptr, long CursorType = ado::adOpenForwardOnly,
                        long LockType = ado::adLockReadOnly, long Options = -1, bool ConvOracle = true)
    {
        abreRecordset(SentenciaSQL, nullptr, Valores, lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
    }
    // Field `Campo` of the statement's first row, opened through the same steps and answers to a
    // failure as AbrirRecordset, but read from the result without a recordset made and closed around
    // it: for the one-row questions a bulk add asks for every article (the server's date, whether the
    // Insert still has rows). nullopt when the open failed or gave no row; a row without the field
    // throws as Fields(Campo) does.
    std::optional<Variant> ValorDeFila(const std::string& SentenciaSQL, std::string_view Campo,
                                       std::span<const Variant> Valores = {});

    // ---- Engine adaptation ----
    std::string ORACLE_Dicc(const std::string& Valor);
    // The statement in the engine's form: `Valor` itself, but on Oracle its form made into `adaptado`.
    const std::string& textoDelMotor(const std::string& Valor, std::string& adaptado)
    {
        if (!isOracleConnection())
            return Valor;   // as it is: no copy
        adaptado = ORACLE_Dicc(Valor);
        return adaptado;
    }

    // ---- Existence and value queries ----
    Variant BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo = 8,
                              const std::string& Condicion = "");

    // ---- Provider names ----
    std::string pJETOLEDB40() const { return "Microsoft.Jet.OLEDB.4.0"; }
    std::string pJETOLEDB35() const { return "Microsoft.Jet.OLEDB.3.51"; }
    std::string pSQLOLEDB() const { return "SQLOLEDB"; }

    // ---- SQL text ----
    Variant SQLValue(const Variant& Valor, const std::string& Tipo = "'");

    // ---- Schema ----
    void AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo, bool PermiteNulos,
                  const Variant& ValorDefault = {});
    bool ExisteTablaDB(const std::string& Tabla);
    bool ExisteCampoDB(const std::string& Tabla, const std::string& Campo);
    bool VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar = true,
                    const std::string& Tipo = "", bool PermiteNulos = false, const Variant& ValorDefault = {});

    // ---- Engine adaptation ----
    std::string SS_TSinonimos(const std::string& SQL);

    // ---- Error dialog and log ----
    Variant ArchivoErrores() const;
    void ArchivoErrores(const Variant& valor);
    // The standard error dialog (Abort, Retry, Ignore unless `Botones` says otherwise) with its
    // log line; returns the answer: 4 retry, 5 go on, anything else leave. 0 and nothing shown
    // for an error numbered 0.
    int16_t TratamientoErrores(const ado::Error& CodErr, const Variant& Botones = {}, const Variant& Rutina = {});

    // While one lives, a recordset that cannot be opened is no question for the user: the open
    // throws RequiredStatementFailed (which the error handlers between pass on), so that the
    // start-up stops at the first statement it cannot do without, with one message.
    class RequiredStatements {
    public:
        explicit RequiredStatements(DB_Dll& db) : db_(db), before_(db.requiredStatements_)
        {
            db.requiredStatements_ = true;
        }
        ~RequiredStatements() { db_.requiredStatements_ = before_; }
        RequiredStatements(const RequiredStatements&) = delete;
        RequiredStatements& operator=(const RequiredStatements&) = delete;

    private:
        DB_Dll& db_;
        bool before_;
    };

private:
    bool requiredStatements_ = false;
    // The bound existence check's texts last written, each for its table, condition and the
    // session's redirection: a loop of checks writes each once, also when it asks of two tables in
    // turn (the bulk add asks of this Insert's lines and of the open Inserts' for every article).
    struct TextoExistencia {
        std::string tabla;
        std::string condicion;
        bool esAdmin = false;
        bool confidencialidad = false;
        std::string sql;
    };
    static constexpr size_t kTextosExistencia = 4;
    std::vector<TextoExistencia> textosExistencia_;
    size_t reemplazaExistencia_ = 0;   // the text a new one replaces once all places are taken
    int existenciasEnCurso_ = 0;       // checks running on a kept text (one waits on an error box)
    bool existeConTexto(const std::string& sql, std::span<const Variant> Valores);   // a kept text
    bool existeConTextoNuevo(std::string_view Tabla, std::string_view Condicion, std::span<const Variant> Valores);
    FirstUse<ClsFunciones> mFunciones;   // the standard error dialog of the connection and recordset members

    // `DelLlamador`, when given, is the caller's own text (the same as `SentenciaSQL`): it receives
    // the text as rewritten (placeholder, synonyms, Oracle form); a const one is copied only then.
    void ejecutaConsulta(const std::string& SentenciaSQL, std::string* DelLlamador, std::span<const Variant> Valores,
                         long* RecordsAffected, ado::Recordset* lrcs, bool EsLote);
    // What a statement's text is rewritten for before it runs: the base-table placeholder, or the
    // synonyms of a script that drops and re-creates objects.
    enum class Reescritura { Ninguna, Admin, Sinonimos };
    Reescritura reescrituraDe(std::string_view sql);
    // The text run as it is, its count into `afectados` and its rows into `lrcs` when given.
    void corre(const std::string& sql, std::span<const Variant> Valores, long& afectados, ado::Recordset* lrcs);
    // A text rewritten before it runs, or run on Oracle: out of the way of the others.
    void ejecutaAdaptada(Reescritura reescritura, const std::string& SentenciaSQL, std::string* DelLlamador,
                         std::span<const Variant> Valores, long& afectados, ado::Recordset* lrcs, bool EsLote);
    void consultaFallida(bool EsLote);   // the report of the failure being handled
    // The answers of the last texts run and opened are kept with them: a bulk add runs its batch
    // (some 800 characters) and COMMIT, and opens its three questions, for every line, and comparing
    // a text costs a fraction of reading it for the words.
    TextAnswers<Reescritura> reescrituras_;
    TextAnswers<bool> redirigibles_;   // whether an open's text may go to the restricted views
    // `DelLlamador`, when given, is the caller's own text (the same as `SentenciaSQL`): it receives
    // the text redirected to the restricted views, as the open ran it.
    void abreRecordset(const std::string& SentenciaSQL, std::string* DelLlamador, std::span<const Variant> Valores,
                       ado::Recordset& lrcs, ado::Connection* Conexionactiva, long CursorType, long LockType,
                       long Options, bool ConvOracle);
    // The steps of an open and their answers to a failure: `cierra` what the last open left, the
    // text redirected to the restricted views, then `abre` the text in the engine's form on the
    // connection.
    struct Apertura;
    void pasosDeApertura(const std::string& SentenciaSQL, std::string* DelLlamador, ado::Connection* Conexionactiva,
                         bool ConvOracle, FunctionRef<void()> cierra,
                         FunctionRef<void(const std::string&, ado::Connection&)> abre);
    void redirigeSiCabe(Apertura& a);   // to the restricted views, when the text may go there
    Resume aperturaFallida(const ErrorInfo& err, Apertura& a);

    // Engine adaptation for Oracle.
    std::string& DescartaSentenciaNoOracle(std::string& Sentencia);
    void EjecutaScriptOracle(std::string& Script, long& RecordsAffected, std::span<const Variant> Valores = {});

    // Connections.
    enum class Login { Accepted, Cancelled };
    Login showLogin();
    std::string connectionText() const;  // the text built from the fields, password included
    void buscaBaseDeDatos();             // the file dialog for a local database
    void adminRule(bool ValidaAdmin, bool MuestraError);
    // Asked for every statement: the connection text is read again only when it changed.
    bool isOracleConnection() const
    {
        return gConnString == oracleCheckedText_ ? oracleConnection_ : oracleOfChangedText();
    }
    bool oracleOfChangedText() const;
    mutable std::string oracleCheckedText_;   // the connection text isOracleConnection last read
    mutable bool oracleConnection_ = false;
};

} // namespace kvo
