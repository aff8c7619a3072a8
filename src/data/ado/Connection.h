#pragma once
#include "data/ado/ColumnInfo.h"
#include "data/ado/ConnectionParams.h"
#include "data/ado/Constants.h"
#include "data/ado/Errors.h"
#include "data/ado/Recordset.h"
#include "data/ado/StatementResult.h"
#include "platform/DateTime.h"
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo::ado {

class Dialect;
class EngineSession;

// In place of ADODB.Connection. Opens an engine by connection text:
//   PROVIDER=SQLOLEDB;Server=sqlite;Database =demo.db;UId=...;Pwd=...;  -> SQLite on demo.db
//   PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =x.db;User Id=...;Password=...;  -> SQLite on x.db
//   any other server or provider -> the ODBC engine (3706 until one is registered)
// Relative file names resolve against kvo::programFolder(). Operations raise DbException as ADO
// raises; provider errors are also left in Errors() (cleared when the next operation starts).
class Connection {
public:
    Connection();
    ~Connection();                       // closes; rolls back an open transaction
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with the text (empty: the ConnectionString property). A text equal to what
    // ConnectionString() reports (the password masked) reopens with the password kept inside, so a
    // reconnect can use the connection's own text. Non-empty user/password override the text's.
    // 3705 when already open.
    void Open(std::string_view connectionString = {}, std::string_view userId = {},
              std::string_view password = {}, long options = -1);
    // For the database creation tool only: opens (creating the SQLite file when missing) without the
    // login check, so it can create the schema and set the first passwords.
    void OpenForSetup(std::string_view connectionString);
    void Close();                        // 3704 when closed
    long State() const;                  // adStateClosed / adStateOpen

    // Runs a T-SQL text (several statements joined by line breaks run one by one). Returns the
    // result rows when the text returned any (a static client-side recordset), else null.
    // `params` bind the "?" markers of a one-statement text in order.
    std::unique_ptr<Recordset> Execute(std::string_view commandText, long* recordsAffected = nullptr,
                                       long options = -1, std::span<const Variant> params = {});

    // The same with "?" markers bound to `params`, giving the rows read whole (for this layer's own
    // statements and for callers that bind values instead of quoting them).
    StatementResult executeResult(std::string_view commandText, std::span<const Variant> params = {});
    // Whether the text's first result set has a row (none when it gave no result set), its cells unread.
    std::optional<bool> hasRow(std::string_view commandText, std::span<const Variant> params = {});

    ado::Errors& Errors() { return errors_; }
    const ado::Errors& Errors() const { return errors_; }

    long CommandTimeout() const { return commandTimeout_; }        // seconds, default 30
    void setCommandTimeout(long seconds);
    long ConnectionTimeout() const { return connectionTimeout_; }  // seconds, default 15
    void setConnectionTimeout(long seconds) { connectionTimeout_ = seconds; }
    long IsolationLevel() const { return isolationLevel_; }        // default adXactReadCommitted
    void setIsolationLevel(long level);
    std::string DefaultDatabase() const;
    void setDefaultDatabase(std::string_view name);
    long CursorLocation() const { return cursorLocation_; }        // recordsets are always client-side
    void setCursorLocation(long location) { cursorLocation_ = location; }
    // The text as given to Open with every password masked; never the password itself.
    std::string ConnectionString() const;
    void setConnectionString(std::string_view text);               // 3705 while open

    long BeginTrans();                   // returns the nesting level
    void CommitTrans();
    void RollbackTrans();

    // Schema questions (table or view by name, case ignored, "dbo." ignored).
    bool TableExists(std::string_view tableOrView);
    std::vector<std::string> TableNames();
    std::vector<ColumnInfo> TableColumns(std::string_view table);

    // The database's clock read without a statement, when its engine can (an embedded database's);
    // none when closed or from a server.
    std::optional<DateTime> ownClock() const;

    // The engine's SQL differences (paging ...). 3704 when closed.
    const Dialect& dialect() const;
    // The open session, for the recordset and the engine-level helpers. 3704 when closed.
    EngineSession& session();

private:
    void openWith(std::string_view text, std::string_view user, std::string_view password, bool setup);
    EngineSession& requireOpen() const;

    std::unique_ptr<EngineSession> session_;
    ado::Errors errors_;
    std::string connectionString_;       // as given, password included: stays here
    long commandTimeout_ = 30;
    long connectionTimeout_ = 15;
    long isolationLevel_ = adXactReadCommitted;
    long cursorLocation_ = adUseServer;
};

} // namespace kvo::ado
