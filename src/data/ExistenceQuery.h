#pragma once
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "platform/ErrorInfo.h"
#include <span>
#include <string>

namespace kvo {

class DB_Dll;

// One existence query: opens the text, answers whether a row came back, and closes its own
// recordset (a caller's one stays open on its first row). A failing step is put to the user:
// Retry runs it again, Ignore goes on with the next step, Abort leaves with the answer so far.
class ExistenceQuery {
public:
    // Over `db`'s connection, the text in the engine's form, `valores` bound to its "?" markers.
    ExistenceQuery(std::string&& sql, DB_Dll& db, std::span<const Variant> valores = {})
        : propio_(std::move(sql)), sql_(propio_), db_(db), valores_(valores)
    {
    }
    // The same over a text the caller keeps while the query runs: it is not copied.
    ExistenceQuery(const std::string& sql, DB_Dll& db, std::span<const Variant> valores = {})
        : sql_(sql), db_(db), valores_(valores)
    {
    }
    ExistenceQuery(const ExistenceQuery&) = delete;
    ExistenceQuery& operator=(const ExistenceQuery&) = delete;

    // `fallo` receives whether the query failed (the answer then means nothing).
    bool run(ado::Recordset* lrcs, bool soloLectura, bool* fallo);

    // The dialog of these queries: the description, "Aviso al Operador", Abort, Retry and Ignore.
    static int ask(const ErrorInfo& error);

private:
    std::string propio_;      // the text, when the query was given it to keep
    const std::string& sql_;
    DB_Dll& db_;
    std::span<const Variant> valores_;
};

} // namespace kvo
