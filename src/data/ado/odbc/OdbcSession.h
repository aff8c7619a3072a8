#pragma once
#include "data/ado/EngineSession.h"
#include "data/ado/odbc/OdbcBackend.h"
#include "data/ado/odbc/OdbcDialect.h"
#include "data/ado/odbc/OdbcHandle.h"
#include <memory>
#include <optional>

namespace kvo::ado::odbc {

// One connection through an ODBC driver. On SQL Server the texts go to the server as written (cut
// only at GO lines) and transactions are the server's own, so texts and calls that begin, commit
// or roll back see the same @@TRANCOUNT. Other databases get one statement per call, and
// transactions are the driver's (auto-commit off while one is open).
class OdbcSession : public EngineSession {
public:
    // Takes a connected handle; `environment` outlives it.
    OdbcSession(std::shared_ptr<OdbcHandle> environment, OdbcHandle connection, long commandTimeout);
    ~OdbcSession() override;

    OdbcBackend backend() const { return backend_; }
    // The database the driver reached, as the driver names it (SQL_DBMS_NAME); empty when unsaid.
    const std::string& dbmsName() const { return dbmsName_; }
    const Dialect& dialect() const override { return dialect_; }

    StatementResult execute(std::string_view sql, std::span<const Variant> params = {}) override;

    long beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    long transactionLevel() const override;

    bool tableExists(std::string_view tableOrView) override;
    std::vector<std::string> tableNames() override;
    std::vector<ColumnInfo> columns(std::string_view table) override;

    int64_t lastIdentity() const override;

    void setCommandTimeout(long seconds) override { commandTimeout_ = seconds; }
    void setIsolationLevel(long adoLevel) override;
    std::string defaultDatabase() const override;
    void setDefaultDatabase(std::string_view name) override;

private:
    OdbcHandle newStatement() const;
    // Runs one text on a new statement handle, adding its results to `out`.
    void run(std::string_view sql, std::span<const Variant> params, StatementResult& out, bool& haveRows) const;
    long scalar(std::string_view sql) const;
    void setAutoCommit(bool on);
    const char* tableTypes() const;
    // The table's name as the catalogue writes it, when it exists.
    std::optional<std::string> catalogueName(std::string_view tableOrView);

    std::shared_ptr<OdbcHandle> environment_;
    OdbcHandle connection_;
    OdbcBackend backend_ = OdbcBackend::Other;
    std::string dbmsName_;
    OdbcDialect dialect_{OdbcBackend::Other};
    long commandTimeout_ = 30;
    long level_ = 0;   // open transactions (not on SQL Server, which counts them itself)
};

} // namespace kvo::ado::odbc
