/*
 * Runs a batch that opens its own transaction, then commits it or rolls it back. Success is judged
 * both by the connection's error list and by the transaction level, compared with the level noted
 * at construction. The calls go run(), then commit() if no errors came back; otherwise the
 * destructor undoes the work.
 */
#include "data/BatchTransaction.h"
#include "data/DB_Dll.h"
#include "data/ado/EngineSession.h"

namespace kvo {
namespace {

ado::Error ownError(const std::string& description)
{
    ado::Error e;
    e.Number = ado::E_FAIL;
    e.Description = description;
    e.Source = "GActualizarDatoScript";
    return e;
}

} // namespace

// The object must be built before the batch runs, or levelBefore_ would already count the batch's
// own transaction.
BatchTransaction::BatchTransaction(DB_Dll& db) : db_(db), levelBefore_(level()) {}

BatchTransaction::~BatchTransaction()
{
    if (!finished_)
        rollback();
}

long BatchTransaction::level() const noexcept
{
    try {
        if (db_.gCnn.State() != ado::adStateOpen)
            return 0;
        return db_.gCnn.session().transactionLevel();
    } catch (...) {
        // A level that cannot be read counts as 0, because the destructor's path must not throw.
        return 0;
    }
}

std::vector<ado::Error> BatchTransaction::takeErrors()
{
    if (db_.gCnn.Errors().Count() == 0)
        return {};   // a batch that ran: asked twice for every line of a bulk add
    // Copied before clearing, so that these errors are not reported again for the next statement.
    std::vector<ado::Error> errores(db_.gCnn.Errors().begin(), db_.gCnn.Errors().end());
    db_.gCnn.Errors().Clear();
    return errores;
}

std::vector<ado::Error> BatchTransaction::run(std::string& texto, ado::Recordset* resultado,
                                              std::span<const Variant> valores)
{
    try {
        db_.EjecutaConsultaSQL(texto, nullptr, resultado, true, valores);
    } catch (const std::exception& e) {
        std::vector<ado::Error> errores = takeErrors();
        // The provider's errors take precedence; the exception's text is used only when the list
        // is empty.
        if (errores.empty())
            errores.push_back(ownError(e.what()));
        return errores;
    }
    std::vector<ado::Error> errores = takeErrors();
    // With level 0 before, a batch that opened its transaction leaves 1; finding 0 still means
    // failure.
    if (errores.empty() && level() <= levelBefore_)
        errores.push_back(ownError("La transacción no quedó abierta; el lote no se ejecutó"));
    return errores;
}

std::vector<ado::Error> BatchTransaction::commit()
{
    std::vector<ado::Error> errores;
    try {
        static const std::string kCommit("COMMIT TRANSACTION");   // made once: a bulk add commits every line
        db_.EjecutaConsultaSQL(kCommit, nullptr, nullptr, true);
        errores = takeErrors();
    } catch (const std::exception& e) {
        errores = takeErrors();
        if (errores.empty())
            errores.push_back(ownError(e.what()));
    }
    if (errores.empty() && level() > levelBefore_)
        errores.push_back(ownError("La transacción no se pudo confirmar"));
    // Only a clean commit sets the flag, so after a failed one the destructor still rolls back.
    if (errores.empty())
        finished_ = true;
    return errores;
}

void BatchTransaction::rollback() noexcept
{
    // Set first, so the destructor does not try again even if the rollback fails.
    finished_ = true;
    try {
        if (level() > levelBefore_)
            db_.EjecutaConsultaSQL(std::string("ROLLBACK TRANSACTION"), nullptr, nullptr, true);
        db_.gCnn.Errors().Clear();
    } catch (...) {
    }
}

} // namespace kvo
