// DB_Dll: opening and closing recordsets, and running statements.
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/OracleDicc.h"
#include "data/SinonimosSS.h"
#include "data/ado/CellBuffers.h"
#include "data/ado/EngineSession.h"
#include "data/ado/FieldPlaces.h"
#include "data/SqlScan.h"
#include "data/SqlTokenizer.h"
#include "data/SqlText.h"
#include "platform/UiService.h"

namespace kvo {

namespace {

// Reconnect-and-retry rounds one open may make before the error is put to the user: a failure that
// persists on a healthy connection must not loop.
constexpr int kMaxReconnectRounds = 2;

// A re-open would drop the transaction the connection holds, and what the caller runs next would
// commit on its own; the caller is told instead. A connection that cannot say is taken as lost.
bool holdsTransaction(ado::Connection& cn)
{
    try {
        return cn.State() == ado::adStateOpen && cn.session().transactionLevel() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool isSilentStatementError(long number)
{
    return number == ado::E_FAIL || number == ado::DB_E_ERRORSINCOMMAND || number == ado::DB_E_NOTABLE
        || number == ado::DB_E_INTEGRITYVIOLATION;
}

} // namespace

bool DB_Dll::oracleOfChangedText() const
{
    oracleCheckedText_ = gConnString;
    oracleConnection_ = OracleDicc::esOracle(gConnString);
    return oracleConnection_;
}

// What an open has come to: the text it runs (the caller's, or redirected to the restricted views
// into the caller's own or a copy) and the reconnect rounds it made.
struct DB_Dll::Apertura {
    const std::string* sql;
    std::string* delLlamador;
    std::string redirigida;
    int rondas = 0;
};

void DB_Dll::pasosDeApertura(const std::string& SentenciaSQL, std::string* DelLlamador, ado::Connection* Conexionactiva,
                             bool ConvOracle, FunctionRef<void()> cierra,
                             FunctionRef<void(const std::string&, ado::Connection&)> abre)
{
    Apertura a{&SentenciaSQL, DelLlamador, {}};
    runSteps([this, &a](const ErrorInfo& err) { return aperturaFallida(err, a); }, cierra,
             [this, &a] { redirigeSiCabe(a); },
             [&] {
                 ado::Connection& cn = Conexionactiva ? *Conexionactiva : gCnn;
                 if (ConvOracle && isOracleConnection())
                     abre(ORACLE_Dicc(*a.sql), cn);
                 else
                     abre(*a.sql, cn);
             });
}

void DB_Dll::abreRecordset(const std::string& SentenciaSQL, std::string* DelLlamador, std::span<const Variant> Valores,
                           ado::Recordset& lrcs, ado::Connection* Conexionactiva, long CursorType, long LockType,
                           long Options, bool ConvOracle)
{
    pasosDeApertura(
        SentenciaSQL, DelLlamador, Conexionactiva, ConvOracle, [&] { CierraRecordset(lrcs); },
        [&](const std::string& sql, ado::Connection& cn) { lrcs.Open(sql, cn, CursorType, LockType, Options, Valores); });
}

std::optional<Variant> DB_Dll::ValorDeFila(const std::string& SentenciaSQL, std::string_view Campo,
                                           std::span<const Variant> Valores)
{
    ado::StatementResult resultado;
    pasosDeApertura(
        SentenciaSQL, nullptr, nullptr, true, [] {},
        [&](const std::string& sql, ado::Connection& cn) { resultado = cn.executeResult(sql, Valores); });
    std::optional<Variant> valor;
    const long lugar = resultado.rowCount() > 0 ? ado::fieldPlace(resultado.columns, Campo) : 0;
    if (resultado.rowCount() > 0 && lugar >= 0)
        valor = std::move(resultado.cells[static_cast<size_t>(lugar)]);
    ado::giveBackCellBuffer(std::move(resultado.cells));   // for the next result, as a closed recordset
    if (lugar < 0)
        throw ado::DbException::ado(ado::adErrItemNotFound);
    return valor;
}

// The text goes to the restricted views, into the caller's own or a copy, when it may.
void DB_Dll::redirigeSiCabe(Apertura& a)
{
    if (!redirigibles_(*a.sql, gEsAdmin,
                       [this](std::string_view texto) { return SinonimosSS::puedeCambiar(texto, gEsAdmin); }))
        return;
    std::string redirigida = SS_TSinonimos(*a.sql);
    std::string& destino = a.delLlamador ? *a.delLlamador : a.redirigida;
    destino = std::move(redirigida);
    a.sql = &destino;
}

[[gnu::cold]] Resume DB_Dll::aperturaFallida(const ErrorInfo& err, Apertura& a)
{
    const bool perdida =
        (err.Number == ado::E_FAIL || err.Number == ado::adErrInvalidConnection) && !holdsTransaction(gCnn);
    if (perdida && gCnn.Errors().Count() > 0 && a.rondas < kMaxReconnectRounds) {
        ++a.rondas;
        ReintentaConectar();
        if (!gOpenFlag)
            ReintentaConectar();
        if (gOpenFlag)
            return Resume::Retry;
    }
    if (requiredStatements_)
        throw RequiredStatementFailed("la base de datos no aceptó una sentencia que el inicio necesita ("
                                      + err.Description + "):\n" + *a.sql);
    return resumeFor(mFunciones->DialogoError(err, mb::AbortRetryIgnore + mb::Critical, "AbrirRecordset"));
}

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp)
{
    // A closed recordset has nothing to close and one without a pending row closes without fail:
    // neither needs the error handling, which every open builds for its recordset.
    if (LrcsTemp.State() == ado::adStateClosed)
        return;
    if (LrcsTemp.EditMode() == ado::adEditNone)
        return LrcsTemp.Close();
    runSteps({[&] {
                 if (LrcsTemp.State() != ado::adStateClosed)
                     LrcsTemp.Close();
             }},
             [&](const ErrorInfo& err) {
                 if (err.Number == ado::adErrIllegalOperation) {
                     // A pending new or edited row: it is dropped, not written.
                     try {
                         LrcsTemp.CancelUpdate();
                     } catch (...) {
                     }
                     try {
                         if (LrcsTemp.State() != ado::adStateClosed)
                             LrcsTemp.Close();
                     } catch (...) {
                     }
                     return Resume::Next;
                 }
                 return resumeFor(mFunciones->DialogoError(err, mb::AbortRetryIgnore + mb::Critical, "CierraRecordset"));
             });
}

void DB_Dll::ejecutaConsulta(const std::string& SentenciaSQL, std::string* DelLlamador,
                             std::span<const Variant> Valores, long* RecordsAffected, ado::Recordset* lrcs,
                             bool EsLote)
{
    // The Oracle script runner adds to the caller's count; a plain run sets it.
    long afectados = RecordsAffected ? *RecordsAffected : 0;
    try {
        // A text that needs no rewriting, on an engine that takes it as it is, runs uncopied.
        const Reescritura reescritura = reescrituraDe(SentenciaSQL);
        if (reescritura == Reescritura::Ninguna && !isOracleConnection())
            corre(SentenciaSQL, Valores, afectados, lrcs);
        else
            ejecutaAdaptada(reescritura, SentenciaSQL, DelLlamador, Valores, afectados, lrcs, EsLote);
    } catch (...) {
        consultaFallida(EsLote);
    }
    if (RecordsAffected)
        *RecordsAffected = afectados;
}

// The rows go straight into the caller's recordset, as Execute would give them: a batch of the bulk
// add gives its identity's row for every line.
void DB_Dll::corre(const std::string& sql, std::span<const Variant> Valores, long& afectados, ado::Recordset* lrcs)
{
    ado::StatementResult resultado = gCnn.executeResult(sql, Valores);
    afectados = resultado.recordsAffected < 0 ? 0 : resultado.recordsAffected;
    if (lrcs) {
        if (lrcs->State() != ado::adStateClosed || !resultado.hasRows())
            *lrcs = ado::Recordset();
        if (resultado.hasRows())
            lrcs->openResult(std::move(resultado), &gCnn, sql);
    }
}

[[gnu::noinline, gnu::cold]] void DB_Dll::ejecutaAdaptada(Reescritura reescritura, const std::string& SentenciaSQL,
                                                          std::string* DelLlamador, std::span<const Variant> Valores,
                                                          long& afectados, ado::Recordset* lrcs, bool EsLote)
{
    // A rewriting goes into the caller's own text, or into a copy of a const one.
    std::string reescrita;
    const std::string* sql = &SentenciaSQL;
    auto reescribe = [&](std::string nueva) {
        std::string& destino = DelLlamador ? *DelLlamador : reescrita;
        destino = std::move(nueva);
        sql = &destino;
    };
    // The base-table placeholder, and the synonyms for scripts that drop and re-create objects
    // (looked for only in a text without the placeholder). A text without either is left as it
    // is, uncopied.
    switch (reescritura) {
    case Reescritura::Admin:
        reescribe(SqlScan::replaceAllNoCase(*sql, "@Admin_", ""));
        break;
    case Reescritura::Sinonimos:
        reescribe(SS_TSinonimos(*sql));
        break;
    case Reescritura::Ninguna:
        break;
    }

    // A text with markers goes to the engine whole, which counts them against the values: the
    // script runner would send the statements before the first with a marker. A batch goes
    // through the runner, which counts them before any of it runs and gives each statement its own.
    const bool oracle = isOracleConnection();
    if (oracle && ((Valores.empty() && SqlTokenizer::markers(*sql) == 0) || EsLote)) {
        if (sql != &reescrita && !DelLlamador)
            reescribe(*sql);   // the script runner takes a text of its own
        EjecutaScriptOracle(DelLlamador ? *DelLlamador : reescrita, afectados, Valores);
        return;
    }
    if (oracle)
        reescribe(ORACLE_Dicc(*sql));
    corre(*sql, Valores, afectados, lrcs);
}

// Every failure is left in the collection, the caller's only report (ADO's own errors, such as a
// closed connection, would otherwise read as a success). Called only from a handler.
[[gnu::noinline, gnu::cold]] void DB_Dll::consultaFallida(bool EsLote)
{
    const ErrorInfo err = errorOf(std::current_exception());
    if (gCnn.Errors().Count() == 0)
        gCnn.Errors().Append(ado::Error{err.Number, err.Description, err.Source, {}, 0});
    if (!EsLote && !isSilentStatementError(err.Number))
        ui().msgBox(err.Description, mb::Critical | mb::OkOnly, "Aviso al operador!!!");
}

DB_Dll::Reescritura DB_Dll::reescrituraDe(std::string_view sql)
{
    return reescrituras_(sql, 0, [](std::string_view texto) {
        if (SqlScan::findNoCase(texto, "@Admin_", 0) != std::string::npos)
            return Reescritura::Admin;
        if (sqltext::containsNoCase(texto, "DROP") && sqltext::containsNoCase(texto, "CREATE")
            && !sqltext::containsNoCase(texto, "DELETE"))
            return Reescritura::Sinonimos;
        return Reescritura::Ninguna;
    });
}

ado::StatementResult DB_Dll::EjecutaSentencia(const std::string& SentenciaSQL, std::span<const Variant> Valores)
{
    std::string adaptado;
    return gCnn.executeResult(textoDelMotor(SentenciaSQL, adaptado), Valores);
}

void DB_Dll::QConsulta(std::string& TB, double& Rsp, std::string& Cl1, std::string& Cl2, const std::string& CmpDisplay,
                       const Variant& SQLWHERE)
{
}

void DB_Dll::QGridConsulta(std::string& Sentencia, std::string& CampoDevuelto1, std::string& gCnnString,
                           const Variant& CampoDevuelto2, const Variant& CampoDevuelto3)
{
}

} // namespace kvo
