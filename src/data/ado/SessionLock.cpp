/*
 * Asks the engine for a named session lock and lets it go again, with the dialect supplying the
 * texts and interpreting both the returned cell and the errors, so no engine's rules are written
 * here.
 */
#include "data/ado/SessionLock.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include <exception>

namespace kvo::ado {

LockAnswer SessionLock::take(EngineSession& session, std::string_view name, std::string& why)
{
    why.clear();
    const Dialect& dialect = session.dialect();
    const std::string text = dialect.sessionLockTake(name);
    if (text.empty()) {
        why = "la base de datos no ofrece bloqueos de sesión";
        return LockAnswer::NotOffered;
    }
    try {
        const StatementResult r = session.execute(text);
        // A result without cells becomes an Empty value, so the dialect judges that case too.
        const Variant cell = r.cells.empty() ? Variant() : r.cells.front();
        const LockAnswer answer = dialect.sessionLockGiven(cell);
        if (answer == LockAnswer::Unusable)
            why = "el servidor respondió " + (cell.isEmpty() ? std::string("sin resultado") : cell.toText())
                + " al pedido del bloqueo";
        return answer;
    } catch (const DbException& e) {
        // A database error is turned into an answer, with its description in why; exceptions of
        // other types pass to the caller.
        const LockAnswer answer = dialect.sessionLockRefused(e.errors());
        why = e.Description();
        return answer;
    }
}

void SessionLock::release(EngineSession& session, std::string_view name) noexcept
{
    try {
        const std::string text = session.dialect().sessionLockRelease(name);
        if (!text.empty())
            session.execute(text);
    } catch (const std::exception&) {
    }
}

} // namespace kvo::ado
