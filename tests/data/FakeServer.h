#pragma once
#include "data/ado/ConnectionParams.h"
#include "data/ado/Error.h"
#include "data/ado/odbc/OdbcBackend.h"
#include "platform/Variant.h"
#include <string>
#include <vector>

namespace kvo {
class DB_Dll;
}

namespace kvo::test {

// A database server for the DB_Dll tests that no machine here has: it takes the place of the
// server engine (every connection text whose server is not "sqlite"), records what reaches it,
// and fails on command as a server does (a refused login, a lost network, a timeout).
class FakeServer {
public:
    // Installs a fresh fake as the server engine and returns it; it stays until the next install.
    static FakeServer& install();
    // Installs a fresh fake and fills in `db`'s fields to log in to it: server SRV01, database
    // EMPRESA, user USR1 and `password`.
    static FakeServer& installFor(DB_Dll& db, const std::string& password = "clave");
    static FakeServer& current();

    // What reached the server, one entry per open attempt.
    std::vector<ado::ConnectionParams> opens;
    std::vector<std::string> statements;
    std::vector<std::vector<Variant>> boundValues;   // those of each statement, in its order

    // Logins are refused (18456) unless the password is this one.
    std::string password = "clave";
    // The next `failOpens` opens fail with a network error (E_FAIL).
    int failOpens = 0;
    // Opens fail with an error of the layer itself (none in the provider's collection).
    bool adoErrorOnOpen = false;
    // The next `failStatements` statements fail with this error (then errors stop), once
    // `passStatements` more have gone through (a script failing at its second statement).
    int failStatements = 0;
    int passStatements = 0;
    ado::Error statementError = lostConnection();
    // The cell of the one row every statement gives.
    Variant cell = Variant(1);
    // Statements give no row at all.
    bool sinFilas = false;
    // The engine whose session locks it serves (their texts and the meaning of its answers).
    ado::odbc::OdbcBackend backend = ado::odbc::OdbcBackend::SqlServer;
    // Asking a session for its transaction level fails (a server asked over a lost network).
    bool failTransactionLevel = false;

    static ado::Error lostConnection();
    static ado::Error timeout();
    static ado::Error truncation();
};

} // namespace kvo::test
