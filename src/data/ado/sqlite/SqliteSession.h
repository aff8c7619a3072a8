#pragma once
#include "data/ado/EngineSession.h"
#include "data/ado/Error.h"
#include "data/ado/sqlite/DeclaredType.h"
#include "data/ado/sqlite/LruCache.h"
#include "data/ado/sqlite/RecentTexts.h"
#include "data/ado/sqlite/SqliteDialect.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <sqlite3.h>
#include <vector>

namespace kvo {
class ProgressWindow;
}

namespace kvo::ado::sqlite {

// One open SQLite database. Texts arrive as T-SQL and are adapted (adapted texts and prepared
// statements are cached, so a repeated statement is neither adapted nor prepared again). A text
// holding a construct that cannot run here fails whole, before any of it runs.
class SqliteSession final : public EngineSession, private SchemaCatalog {
public:
    // Takes an open handle with the functions registered; `name` is the database text as given.
    SqliteSession(sqlite3* db, std::string name, long commandTimeout);
    ~SqliteSession() override;

    const Dialect& dialect() const override { return dialect_; }
    StatementResult execute(std::string_view sql, std::span<const Variant> params) override;
    std::optional<bool> hasRow(std::string_view sql, std::span<const Variant> params) override;
    long beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;
    long transactionLevel() const override { return level_; }
    bool tableExists(std::string_view tableOrView) override;
    std::vector<std::string> tableNames() override;
    std::vector<ColumnInfo> columns(std::string_view table) override;
    int64_t lastIdentity() const override;
    void setCommandTimeout(long seconds) override;
    void setIsolationLevel(long adoLevel) override;
    std::string defaultDatabase() const override { return defaultDatabase_; }
    void setDefaultDatabase(std::string_view name) override;
    std::string databaseFile() const override;
    std::optional<DateTime> ownClock() const override;

    sqlite3* handle() const { return db_; }

    // The clock that spaces the looks at the file's name (tests give their own); gives back the last.
    using LookClock = std::chrono::steady_clock::time_point (*)();
    static LookClock readLookClockWith(LookClock clock);

    // Tests only: the next statement that has a row throws `fault` as its first row is read, as a
    // reader that refuses a value would.
    void failNextRowForTests(std::exception_ptr fault) { rowFault_ = std::move(fault); }

private:
    const std::vector<CatalogColumn>& columnsOf(std::string_view table) override;

    // What a statement's result columns are. Statements of one shape (the same query with other
    // literals) share one: describing 40 columns again for every such text costs as much as a lookup.
    struct Shape {
        std::shared_ptr<const std::vector<ColumnInfo>> columns;
        std::vector<DeclaredType::Value> kinds;
        std::vector<size_t> dynamic;   // the columns that are expressions
        // The last result's columns, when dynamic: kept with the shape, so that a text met once
        // (the same query with other literals) shares them too.
        mutable std::shared_ptr<const std::vector<ColumnInfo>> typed;
    };
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        std::shared_ptr<const Shape> shape;                         // null for statements without rows
        size_t lastCells = 0;                                       // the size of its last result, to reserve
        int reprepared = 0;                                         // SQLite's re-prepare count when described
        // Asked of SQLite once, as it is prepared: the same text keeps them when SQLite prepares it again.
        size_t markers = 0;                                         // its "?" markers
        bool writes = false;                                        // not read-only
        bool insert = false;                                        // an INSERT: its row id is this text's identity
        bool schema = false;                                        // CREATE, ALTER or DROP
    };

    using Places = std::vector<LruCache<Prepared>::Ref>;
    // A text kept adapted; when it is one statement, `prepared` finds its prepared statement
    // again without a second lookup by text.
    struct AdaptedText {
        std::vector<AdaptedStatement> list;
        LruCache<Prepared>::Ref prepared;
        size_t markers = 0;   // the "?" markers of a text of several statements
        // A text of several statements each of which was last found kept prepared: where they
        // are, in the order they are prepared (empty when not all were).
        Places keptAt;
        bool runnable = false;   // no construct of it is refused here: asked once, as it was kept
        // Nothing of it is prepared before it runs (a lone COMMIT, or a CREATE first): known once
        // it was tried, so that a bulk add's COMMIT of every line is not tried again.
        bool nothingToPrepare = false;
    };

    const std::vector<AdaptedStatement>& adapted(std::string_view sql, std::optional<std::vector<AdaptedStatement>>& oneShot,
                                                 LruCache<Prepared>::Ref*& prepared, size_t& markers,
                                                 AdaptedText*& kept);
    Prepared& prepare(const std::string& text, Prepared& oneShot, LruCache<Prepared>::Ref* ref = nullptr);
    bool prepareAll(const std::vector<AdaptedStatement>& list, Places* places = nullptr);
    void preparePending(const std::string& text, Places* places);
    bool allHeld(const Places& places) const;
    bool findAllKept(const Places& places);
    void dropPending()
    {
        if (!pending_.empty())   // as after almost every text: clearing would still wipe every bucket
            finalizePending();
    }
    void finalizePending();
    // `keptAt`, when given, holds where the list's statements were found kept, in their order.
    // The first result set goes into `result`, the changed rows into its recordsAffected.
    void runSteps(std::string_view sql, const std::vector<AdaptedStatement>& list, std::span<const Variant> params,
                  const Places* keptAt, StatementResult& result);
    void describe(Prepared& p);
    // The description kept with the shape, made again when the values type a column otherwise.
    static const std::shared_ptr<const std::vector<ColumnInfo>>& typedColumns(const Shape& shape,
                                                                             const std::vector<Variant>& cells);
    static const std::shared_ptr<const std::vector<ColumnInfo>>& retyped(const Shape& shape,
                                                                        const std::vector<Variant>& cells);
    // `rowOnly`, when given, receives whether the statement gave a row, read no further.
    StatementResult run(std::string_view sql, std::span<const Variant> params, std::optional<bool>* rowOnly);
    // Runs one statement of a text, binding its markers from params[nextParam]; more markers than
    // values left, or for the text's only statement (`wholeText`) any other count, is refused.
    // `rowOnly`, when given, receives whether the statement gave a row, read no further.
    void runOne(const std::string& text, std::span<const Variant> params, size_t& nextParam,
                StatementResult& result, long& affected, const std::vector<DeclaredType::Value>& resultKinds,
                LruCache<Prepared>::Ref* ref = nullptr, std::optional<bool>* rowOnly = nullptr,
                bool wholeText = false);
    // `places`, when given, holds where a kept text's statements were found, in the order they are
    // prepared (an IF's condition, then its branches' statements), up to its first CREATE, ALTER or
    // DROP; `at` is the place of the first statement of `list` or `s` there.
    void runList(const std::vector<AdaptedStatement>& list, std::span<const Variant> params, size_t& nextParam,
                 StatementResult& result, long& affected, const Places* places, size_t at);
    // One statement of a text: an IF runs its condition and the branch it chooses.
    void runStep(const AdaptedStatement& s, std::span<const Variant> params, size_t& nextParam,
                 StatementResult& result, long& affected, const Places* places, size_t at);
    bool runCondition(const std::string& text, std::span<const Variant> params, size_t& nextParam,
                      LruCache<Prepared>::Ref* place);
    size_t preparedMarkers(const std::vector<AdaptedStatement>& list, const Places* places, size_t at);
    void exec(const char* sql);
    // Runs `sql` (BEGIN IMMEDIATE, COMMIT) on the statement kept in `kept`, prepared on its first
    // use, and leaves it reset; SQLite's code, SQLITE_OK once it ran to its end.
    int runKept(sqlite3_stmt*& kept, const char* sql);
    [[noreturn]] void fail(int rc);
    // The errors of SQLite's `rc`; a busy answer after the user gave up the wait is his Cancelar.
    std::vector<Error> errorsOf(int rc) const;
    // Every commit, a lone statement's or a transaction's, the write lock had: once the file at the
    // database's name is no longer the one this session writes to (removed, moved aside and
    // another put in its place, or written over by another program), the commit is turned into a
    // rollback, the user told once, and every write from then on is refused, so nothing written a
    // millisecond or more after the file went is taken for stored. At most one look at the name
    // per commit, none within a millisecond of the last look that found the file in place unless
    // a wait for the lock came between, none per row read.
    static int onCommit(void* self);
    // The look itself: false once the file at the name is not the one open, or was written over.
    bool fileInPlace();
    bool writtenOver();
    void afterOwnCommit();
    // Says once why nothing is written any more, and refuses the write.
    [[noreturn]] void refuseWrite();

    // The transaction the caller holds open, when it was ended under it (SQLite rolls back on its
    // own after some errors; a failing text that opened a transaction inside it rolls it all back).
    bool noteEnded(const std::vector<Error>& cause);
    // The same with no cause; asked before and after every statement, so it makes no list.
    // Looks at SQLite only inside a transaction still sound.
    bool noteEnded() { return level_ != 0 && rolledBack_.empty() && sqlite3_get_autocommit(db_) && noteEnded(noCause()); }
    static const std::vector<Error>& noCause();
    bool endFailedText(long levelBefore, const std::vector<Error>& cause);
    [[noreturn]] void throwEnded(std::vector<Error> cause = {}) const;

    static int checkDeadline(void* self);
    // While another connection holds the write lock: waits up to the command time-out, and after a
    // moment shows the user that it is waiting (the user may give up there).
    static int onBusy(void* self, int count);
    void endWait();
    friend class WaitEnd;

    sqlite3* db_;
    long commandTimeout_ = 30;
    // When the running text's time-out falls: unset ({}) until its first check or wait.
    std::chrono::steady_clock::time_point deadline_;
    std::string name_;
    std::string defaultDatabase_;
    SqliteDialect dialect_;
    long level_ = 0;
    // Why the caller's transaction was rolled back under it; until the caller ends it, nothing
    // else runs (empty while it is sound).
    std::string rolledBack_;
    // A write transaction's BEGIN and COMMIT, prepared once: a bulk add runs a transaction per line.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    LruCache<AdaptedText> adaptCache_;
    // Where the last text of each length was found in adaptCache_: a text run again is found there
    // by one comparison of its characters instead of by its hash. Lengths share a place only 128
    // apart (16 apart, the bulk add's row question and COMMIT took each other's place every line).
    std::array<LruCache<AdaptedText>::Ref, 128> lastOfLength_;
    LruCache<Prepared> statements_;
    // The statements of the text being run, prepared before any of it runs (those met once).
    std::unordered_map<std::string, Prepared> pending_;
    RecentTexts metOnce_;   // texts run and not kept, by their hashes
    RecentTexts adaptedOnce_;   // the same for the texts as given, before adaptation
    std::unordered_map<std::string, std::vector<CatalogColumn>> catalog_;   // by upper-case table name
    std::unordered_map<std::string, std::shared_ptr<const Shape>> shapes_;   // by names and declared types
    std::string shapeKey_;                                                    // reused, to look up without allocating
    // The kinds a result with expression columns is read as, for the statement being read (reused).
    std::vector<DeclaredType::Value> knownKinds_;
    bool schemaChanged_ = false;
    long schemaChanges_ = 0;
    std::optional<int64_t> scopeIdentity_;   // the row id of the current text's last INSERT
    std::chrono::steady_clock::time_point busySince_;
    std::unique_ptr<ProgressWindow> waitWindow_;
    bool waitShown_ = false;
    bool waitCancelled_ = false;   // the user gave up the wait that just ended
    std::string fileGone_;         // why nothing is written any more (empty while the file is in place)
    // When the last look found the file at its name: unset ({}) until the first, and by a wait.
    std::chrono::steady_clock::time_point fileSeenAt_;
    bool goneAtCommit_ = false;   // the last commit was refused by the look
    // In WAL mode only checkpoints write into the file: its size and time of change, as last seen,
    // with the checkpoints' marks in the shared index then (salts, frames written back, attempted).
    struct FileFacts {
        long long size = -1;
        long long sec = 0;
        long nsec = 0;
        bool operator==(const FileFacts&) const = default;
    };
    struct CheckpointMarks {
        unsigned salt0 = 0, salt1 = 0, backfilled = 0, attempted = 0;
        bool operator==(const CheckpointMarks&) const = default;
    };
    bool wal_ = false;
    sqlite3_file* mainFile_ = nullptr;
    std::optional<FileFacts> fileFacts_;
    CheckpointMarks marks_;
    bool marksSettled_ = false;   // no checkpoint was under way when they were read
    std::optional<CheckpointMarks> checkpointMarks();
    std::exception_ptr rowFault_;  // see failNextRowForTests
};

// Closes the wait window when the statement that waited has finished, however it ended.
class WaitEnd {
public:
    explicit WaitEnd(SqliteSession& s) : s_(s) {}
    ~WaitEnd()
    {
        if (s_.waitShown_ || s_.waitWindow_)   // almost no statement waits
            s_.endWait();
    }
    WaitEnd(const WaitEnd&) = delete;
    WaitEnd& operator=(const WaitEnd&) = delete;

private:
    SqliteSession& s_;
};

} // namespace kvo::ado::sqlite
