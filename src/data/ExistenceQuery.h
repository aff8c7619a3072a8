#pragma once
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "platform/ErrorInfo.h"
#include <string>

namespace kvo {

class DB_Dll;

// One existence query: opens the text, answers whether a row came back, and closes its own
// recordset (a caller's one stays open on its first row). A failing step is put to the user:
// Retry runs it again, Ignore goes on with the next step, Abort leaves with the answer so far.
class ExistenceQuery {
public:
    ExistenceQuery(std::string sql, ado::Connection& cnn) : sql_(std::move(sql)), cnn_(cnn) {}

    // `oracle`: the object whose Oracle adaptation applies when the query uses its own recordset
    // (null: none). `fallo` receives whether the query failed (the answer then means nothing).
    bool run(ado::Recordset* lrcs, bool soloLectura, DB_Dll* oracle, bool* fallo);

    // The dialog of these queries: the description, "Aviso al Operador", Abort, Retry and Ignore.
    static int ask(const ErrorInfo& error);

private:
    std::string sql_;
    ado::Connection& cnn_;
};

} // namespace kvo
