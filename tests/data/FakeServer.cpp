/*
 * Takes the place of the "odbc" engine so that connection code can be driven with no server behind
 * it. install() makes a new FakeServer the current one and registers a factory for FakeEngine;
 * opening gives a FakeSession, whose dialect is FakeDialect. None of the three keeps a pointer to
 * the server: each call looks it up through FakeServer::current(), records what arrived, then
 * obeys the server's switches to fail or to answer. A test can therefore change a switch while a
 * session is open, and install() must have run before anything else here is used.
 */
#include "FakeServer.h"
#include "data/DB_Dll.h"
#include "data/SqlTokenizer.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/Dialect.h"
#include "data/ado/Engine.h"
#include "data/ado/EngineSession.h"
#include "data/ado/odbc/OdbcDialect.h"
#include <memory>

namespace kvo::test {

namespace {

// Borrowed from the static owner inside install(). It is null until the first install(), and
// current() dereferences it unchecked.
FakeServer* gCurrent = nullptr;

class FakeDialect : public ado::Dialect {
public:
    std::string_view name() const override { return "sqlserver"; }
    // The select comes back whole and the other arguments are ignored, so the recorded statements
    // carry no paging.
    std::string pageStatement(std::string_view select, std::string_view, long, long) const override
    {
        return std::string(select);
    }
    std::string quoteIdentifier(std::string_view n) const override { return "[" + std::string(n) + "]"; }
    std::string sessionLockTake(std::string_view name) const override { return engine().sessionLockTake(name); }
    std::string sessionLockRelease(std::string_view name) const override { return engine().sessionLockRelease(name); }
    ado::LockAnswer sessionLockGiven(const Variant& cell) const override { return engine().sessionLockGiven(cell); }
    ado::LockAnswer sessionLockRefused(const std::vector<ado::Error>& errors) const override
    {
        return engine().sessionLockRefused(errors);
    }

private:
    // Built anew at each call, so a change of `backend` counts from the next lock question, even
    // in a session already open.
    static ado::odbc::OdbcDialect engine() { return ado::odbc::OdbcDialect(FakeServer::current().backend); }
};

class FakeSession : public ado::EngineSession {
public:
    const ado::Dialect& dialect() const override { return dialect_; }
    ado::StatementResult execute(std::string_view sql, std::span<const Variant> params) override
    {
        FakeServer& s = FakeServer::current();
        // Counted and refused as the server engine does, before anything reaches the server.
        if (const size_t markers = SqlTokenizer::markers(sql); markers != params.size())
            throw ado::DbException::valueCount(markers, params.size(), "kvo.odbc");
        // Recorded before the switches are looked at, so a statement that is made to fail is
        // listed too; one with the wrong number of values is not.
        s.statements.emplace_back(sql);
        s.boundValues.emplace_back(params.begin(), params.end());
        // passStatements is used up first. With passStatements 1 and failStatements 1, the first
        // statement answers, the second throws and the third answers again.
        if (s.passStatements > 0) {
            --s.passStatements;
        } else if (s.failStatements > 0) {
            --s.failStatements;
            throw ado::DbException(std::vector<ado::Error>{s.statementError});
        }
        ado::StatementResult r;
        ado::ColumnInfo c;
        c.name = "Valor";
        c.type = ado::adInteger;
        // The column is described even when sinFilas leaves out the cell, so the result is an
        // empty row set and not a statement without columns.
        r.columns = std::make_shared<const std::vector<ado::ColumnInfo>>(std::vector<ado::ColumnInfo>{c});
        if (!s.sinFilas)
            r.cells.push_back(s.cell);
        return r;
    }
    long beginTransaction() override { return ++level_; }
    void commitTransaction() override { level_ = 0; }
    void rollbackTransaction() override { level_ = 0; }
    long transactionLevel() const override
    {
        if (FakeServer::current().failTransactionLevel)
            throw ado::DbException(std::vector<ado::Error>{FakeServer::lostConnection()});
        return level_;
    }
    bool tableExists(std::string_view) override { return false; }
    std::vector<std::string> tableNames() override { return {}; }
    std::vector<ado::ColumnInfo> columns(std::string_view) override { return {}; }
    int64_t lastIdentity() const override { return 0; }
    void setCommandTimeout(long) override {}
    void setIsolationLevel(long) override {}
    std::string defaultDatabase() const override { return database_; }
    void setDefaultDatabase(std::string_view name) override { database_ = std::string(name); }

private:
    FakeDialect dialect_;
    long level_ = 0;
    std::string database_;
};

class FakeEngine : public ado::Engine {
public:
    std::string_view name() const override { return "odbc"; }
    std::unique_ptr<ado::EngineSession> open(const ado::ConnectionParams& params, const ado::OpenOptions&) override
    {
        FakeServer& s = FakeServer::current();
        // Recorded before any refusal. The order of the checks matters too: while adoErrorOnOpen
        // is set, failOpens is not used up, and the password is compared only once both let the
        // open through.
        s.opens.push_back(params);
        if (s.adoErrorOnOpen)
            throw ado::DbException::ado(ado::adErrProviderNotFound);
        if (s.failOpens > 0) {
            --s.failOpens;
            throw ado::DbException(std::vector<ado::Error>{FakeServer::lostConnection()});
        }
        if (params.password() != s.password) {
            ado::Error e{ado::DB_SEC_E_AUTH_FAILED, "Login failed for user '" + params.user() + "'.", "Fake Server",
                         "28000", ado::nativeLoginFailed};
            throw ado::DbException(std::vector<ado::Error>{e});
        }
        return std::make_unique<FakeSession>();
    }
};

} // namespace

FakeServer& FakeServer::install()
{
    static std::unique_ptr<FakeServer> instance;
    // This destroys the server of the previous install, so references to it end here; gCurrent
    // must be moved to the new one at once.
    instance = std::make_unique<FakeServer>();
    gCurrent = instance.get();
    ado::Engine::registerEngine("odbc", [] { return std::make_unique<FakeEngine>(); });
    return *instance;
}

FakeServer& FakeServer::installFor(DB_Dll& db, const std::string& password)
{
    FakeServer& server = install();
    db.gServidor = "SRV01";
    db.gDBName = "EMPRESA";
    db.gUsuario = "USR1";
    db.gUserPassWord = password;
    return server;
}

FakeServer& FakeServer::current()
{
    return *gCurrent;
}

ado::Error FakeServer::lostConnection()
{
    return {ado::E_FAIL, "[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.",
            "Fake Server", "08S01", 11};
}

ado::Error FakeServer::timeout()
{
    return {ado::DB_E_ABORTLIMITREACHED, "Query timeout expired", "Fake Server", "HYT00", 0};
}

ado::Error FakeServer::truncation()
{
    return {ado::DB_E_DATAOVERFLOW, "String or binary data would be truncated.", "Fake Server", "22001",
            ado::nativeTruncated};
}

} // namespace kvo::test
