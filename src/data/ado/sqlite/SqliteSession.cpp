#include "data/ado/sqlite/SqliteSession.h"
#include "data/ado/CellBuffers.h"
#include "data/ErrorLog.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include "data/ado/Constants.h"
#include "data/ado/DbException.h"
#include "data/ado/ErrorKind.h"
#include "data/ado/sqlite/SqliteErrors.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/StoredDate.h"
#include "platform/StatementUnderWay.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include "platform/VectorState.h"
#include <sqlite3.h>
#include <sys/stat.h>
#include <cctype>
#include <algorithm>
#include <climits>
#include <thread>
#include <utility>

namespace kvo::ado::sqlite {
namespace {

constexpr size_t kStatementCacheSize = 128;
constexpr size_t kAdaptCacheSize = 512;
constexpr size_t kShapeCacheSize = 512;
constexpr size_t kMetOnceSize = 4096;

std::string bareName(std::string_view name)
{
    // "dbo.[Mi Tabla]" -> "Mi Tabla": the owner is ignored, brackets and quotes removed, trimmed.
    std::string s(trimmed(name, " \t"));
    int depth = 0;
    size_t lastDot = std::string::npos;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '[')
            ++depth;
        else if (s[i] == ']')
            --depth;
        else if (s[i] == '.' && depth == 0)
            lastDot = i;
    }
    if (lastDot != std::string::npos)
        s = s.substr(lastDot + 1);
    if (s.size() >= 2 && ((s.front() == '[' && s.back() == ']') || (s.front() == '"' && s.back() == '"')))
        s = s.substr(1, s.size() - 2);
    return s;
}

void bind(sqlite3_stmt* st, int index, const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        sqlite3_bind_null(st, index);
        break;
    case Variant::Kind::Boolean:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        break;
    // Read where the value keeps them: a conversion's call for each of a line's amounts.
    case Variant::Kind::Integer:
        sqlite3_bind_int64(st, index, *v.intPtr());
        break;
    case Variant::Kind::Double:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    case Variant::Kind::Amount:
        sqlite3_bind_double(st, index, v.amountPtr()->toDouble());
        break;
    case Variant::Kind::Text: {
        const std::string& s = *v.textPtr();
        sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
    }
    case Variant::Kind::Date: {
        std::string s = storedDate(v.toDate());
        sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// An ISO date text read as a date. The last text that read as one is kept with its date: the
// server's time, read for every article of a run, and a column's dates down a list repeat.
std::optional<DateTime> isoDate(std::string_view s)
{
    struct Read {
        std::string text;
        DateTime date;
    };
    static Read& last = *new Read{};   // never destroyed: handlers at the process's exit may read
    if (!last.text.empty() && s == last.text)
        return last.date;
    std::optional<DateTime> d = DateTime::parseIso(s);
    if (d) {
        last.text.assign(s);
        last.date = *d;
    }
    return d;
}

// Reads column i of the current row as the next of `cells`, each value made where it is kept.
// The cell is found once and read where SQLite holds it: each sqlite3_column_* call finds it again
// and looks at the connection's allocation state, which was most of a cell's cost. The value it
// gives is unprotected, which SQLite lets the sqlite3_value_* readers take only on a connection
// without a mutex: the session's is opened so (SQLITE_OPEN_NOMUTEX) and used from one thread.
void read(sqlite3_stmt* st, int i, DeclaredType::Value kind, std::vector<Variant>& cells)
{
    using V = DeclaredType::Value;
    auto put = [&cells](auto&& value) { cells.emplace_back(std::forward<decltype(value)>(value)); };
    sqlite3_value* cell = sqlite3_column_value(st, i);
    const int type = sqlite3_value_type(cell);
    if (type == SQLITE_NULL)
        return put(Variant::NullT{});
    // The cell's text, made straight into the value that keeps it (a string made first would be
    // moved into the value once more). No memory for the text: asked again through the statement,
    // which then fails its next step, as when every cell was read that way.
    auto text = [&] {
        const unsigned char* p = sqlite3_value_text(cell);
        if (!p)
            p = sqlite3_column_text(st, i);
        const size_t n = p ? static_cast<size_t>(sqlite3_value_bytes(cell)) : 0;
        return std::string_view(p ? reinterpret_cast<const char*>(p) : "", n);
    };
    switch (kind) {
    case V::Text:
    case V::Blob:
        return put(text());
    case V::Integer:
        if (type == SQLITE_INTEGER)
            return put(static_cast<long long>(sqlite3_value_int64(cell)));
        if (type == SQLITE_FLOAT)
            return put(sqlite3_value_double(cell));
        return put(text());
    case V::Boolean:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return put(sqlite3_value_int64(cell) != 0);
        return put(Variant(text()).toBool());
    case V::Double:
        if (type == SQLITE_TEXT)
            return put(text());
        return put(sqlite3_value_double(cell));
    case V::Amount:
        if (type == SQLITE_INTEGER)
            return put(Amount::fromInt(sqlite3_value_int64(cell)));
        if (type == SQLITE_FLOAT)
            return put(Amount::fromDouble(sqlite3_value_double(cell)));
        if (auto a = Amount::parse(text()))
            return put(*a);
        return put(text());
    case V::Date:
        if (type == SQLITE_TEXT) {
            const std::string_view s = text();
            if (auto d = isoDate(s))
                return put(*d);
            if (auto d = DateTime::parseDayFirst(s))
                return put(*d);
            return put(s);
        }
        return put(sqlite3_value_double(cell));
    case V::Dynamic:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER:
        return put(static_cast<long long>(sqlite3_value_int64(cell)));
    case SQLITE_FLOAT:
        return put(sqlite3_value_double(cell));
    default:
        return put(text());
    }
}

// The type an expression column takes from what it holds (SQL Server would have typed it from the
// expression). Its size and precision follow from the type but for a text's size.
struct ValueType {
    int type = 0;
    long longest = 0;   // the longest text's characters

    long definedSize() const
    {
        return type == adVarChar ? std::max(longest, 1L) : type == adInteger ? 4 : type == adDBTimeStamp ? 16 : 8;
    }
    int precision() const
    {
        return type == adInteger ? 10 : type == adBigInt || type == adCurrency ? 19 : type == adDouble ? 15
                                                    : type == adDBTimeStamp ? 23 : 0;
    }
    // Against a description this one made (every column of the last result's): the type, and a
    // text's size, tell it.
    bool describes(const ColumnInfo& c) const
    {
        return c.type == type && (type != adVarChar || c.definedSize == std::max(longest, 1L));
    }
    void applyTo(ColumnInfo& c) const
    {
        c.type = type;
        c.definedSize = definedSize();
        c.precision = precision();
    }
};

// Inlined where a result is checked against the last one's types: a call of its own was fetched
// again for every column of every such result.
[[gnu::always_inline]] inline ValueType typeFromValues(const std::vector<Variant>& cells, size_t col, size_t ncols)
{
    long longest = 0;
    int type = 0;
    for (size_t i = col; i < cells.size(); i += ncols) {
        const Variant& v = cells[i];
        switch (v.kind()) {
        case Variant::Kind::Integer:
            if (type == 0 || type == adInteger) {
                const int64_t n = v.toInt();
                type = (n > INT32_MAX || n < INT32_MIN) ? adBigInt : adInteger;
            }
            break;
        case Variant::Kind::Double:
            if (type == 0 || type == adInteger || type == adBigInt)
                type = adDouble;
            break;
        case Variant::Kind::Text:
            type = adVarChar;
            longest = std::max(longest, static_cast<long>(v.textPtr()->size()));
            break;
        case Variant::Kind::Date:
            if (type == 0)
                type = adDBTimeStamp;
            break;
        case Variant::Kind::Amount:
            if (type == 0 || type == adInteger || type == adBigInt)
                type = adCurrency;
            break;
        default:
            break;
        }
    }
    if (type == 0)
        type = adVarChar;
    return {type, longest};
}

bool firstWordIs(std::string_view text, std::initializer_list<std::string_view> words)
{
    size_t b = text.find_first_not_of(" \t\r\n(");
    if (b == std::string_view::npos)
        return false;
    size_t e = b;
    while (e < text.size() && (std::isalpha(static_cast<unsigned char>(text[e])) || text[e] == '_'))
        ++e;
    for (std::string_view w : words)
        if (sqltext::equalsNoCase(text.substr(b, e - b), w))
            return true;
    return false;
}

void scopeIdentityFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* id = static_cast<const std::optional<int64_t>*>(sqlite3_user_data(ctx));
    if (id && *id)
        sqlite3_result_int64(ctx, **id);
    else
        sqlite3_result_null(ctx);
}

DbException refused(const std::string& construct, bool nothingRan)
{
    return DbException({engineError(DB_E_ERRORSINCOMMAND, nativeSyntax, "42000",
                                    "The embedded database cannot run this T-SQL as written: " + construct
                                        + (nothingRan ? ". Nothing of the text was run." : "."))});
}

// The "?" markers of adapted statements, conditions and both branches of an IF included.
size_t markersOf(const std::vector<AdaptedStatement>& list)
{
    size_t n = 0;
    for (const AdaptedStatement& s : list)
        if (s.kind == AdaptedStatement::Kind::Sql)
            n += SqlTokenizer::markers(s.text);
        else if (s.kind == AdaptedStatement::Kind::If)
            n += SqlTokenizer::markers(s.condition) + markersOf(s.then) + markersOf(s.otherwise);
    return n;
}

// The places a statement takes among those of a kept text, which follow the order statements are
// prepared in: its own, and for an IF its condition's and then both its branches'.
size_t placesOf(const AdaptedStatement& s);

size_t placesOf(const std::vector<AdaptedStatement>& list)
{
    size_t n = 0;
    for (const AdaptedStatement& s : list)
        n += placesOf(s);
    return n;
}

size_t placesOf(const AdaptedStatement& s)
{
    if (s.kind == AdaptedStatement::Kind::Sql)
        return 1;
    if (s.kind == AdaptedStatement::Kind::If)
        return 1 + placesOf(s.then) + placesOf(s.otherwise);
    return 0;
}

// A copy of the place at `k`, when there is one: the kept place stays as it was found, whatever
// the run finds.
template <class Places>
std::optional<typename Places::value_type> placeAt(const Places* places, size_t k)
{
    if (places && k < places->size())
        return (*places)[k];
    return std::nullopt;
}

// The wait window shows only when the wait is long enough to be noticed.
constexpr auto kShowWaitAfter = std::chrono::milliseconds(400);

} // namespace

SqliteSession::SqliteSession(sqlite3* db, std::string name, long commandTimeout)
    : db_(db), name_(std::move(name)), defaultDatabase_(name_), adaptCache_(kAdaptCacheSize),
      statements_(kStatementCacheSize, [](Prepared& p) {
          sqlite3_finalize(p.stmt);
          p.stmt = nullptr;
      }),
      metOnce_(kStatementCacheSize, kMetOnceSize), adaptedOnce_(kAdaptCacheSize, kMetOnceSize)
{
    setCommandTimeout(commandTimeout);
    // A statement that runs past CommandTimeout is stopped, as the server's command timeout does.
    sqlite3_progress_handler(db_, 20000, &SqliteSession::checkDeadline, this);
    sqlite3_busy_handler(db_, &SqliteSession::onBusy, this);
    sqlite3_commit_hook(db_, &SqliteSession::onCommit, this);
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA main.journal_mode", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW) {
        const unsigned char* m = sqlite3_column_text(mode, 0);
        wal_ = m && sqltext::equalsNoCase(reinterpret_cast<const char*>(m), "wal");
    }
    sqlite3_finalize(mode);
    sqlite3_create_function_v2(db_, "kvo_scope_identity", 0, SQLITE_UTF8, &scopeIdentity_, scopeIdentityFn, nullptr,
                               nullptr, nullptr);
}

int SqliteSession::onBusy(void* self, int count)
{
    // The wait window lets events through: the end by the system waits for the statement.
    StatementUnderWay underWay;
    auto* s = static_cast<SqliteSession*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        s->fileSeenAt_ = {};   // the file may go during the wait: the write looks again once it has the lock
        s->busySince_ = now;
        s->waitCancelled_ = false;
        if (s->deadline_ == std::chrono::steady_clock::time_point{})   // a wait counts in the text's time
            s->deadline_ = now + std::chrono::seconds(s->commandTimeout_);
    }
    const auto waited = now - s->busySince_;
    if (s->commandTimeout_ > 0 && waited >= std::chrono::seconds(s->commandTimeout_))
        return 0;   // SQLite then reports the lock time-out
    if (!s->waitWindow_ && !s->waitShown_ && waited >= kShowWaitAfter) {
        s->waitShown_ = true;   // asked once per wait, whether or not anyone can show it
        try {
            s->waitWindow_ = ui().progress("Esperando la base de datos");
            s->waitWindow_->setText("Otra estación de trabajo está grabando en la base de datos.\n"
                                    "Esperando a que termine...");
        } catch (const std::exception&) {
            // Nobody to show it to: the wait goes on all the same.
        }
    }
    if (s->waitWindow_)
        clearUpperVectorState();   // the window's code may leave them in use, as the text began without
    if (s->waitWindow_ && s->waitWindow_->cancelled()) {
        s->waitCancelled_ = true;   // the user gave up waiting
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(count < 20 ? 2 : 20));
    return 1;
}

void SqliteSession::endWait()
{
    waitShown_ = false;
    if (waitWindow_) {
        waitWindow_->close();
        waitWindow_.reset();
    }
}

int SqliteSession::checkDeadline(void* self)
{
    auto* s = static_cast<SqliteSession*>(self);
    if (s->commandTimeout_ <= 0)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    if (s->deadline_ == std::chrono::steady_clock::time_point{}) {
        // The text's first check, a few thousand steps in: its time counts from here.
        s->deadline_ = now + std::chrono::seconds(s->commandTimeout_);
        return 0;
    }
    return now > s->deadline_ ? 1 : 0;
}

SqliteSession::~SqliteSession()
{
    statements_.clear();
    sqlite3_finalize(begin_);
    sqlite3_finalize(commit_);
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void SqliteSession::fail(int rc)
{
    throw DbException(errorsOf(rc));
}

std::vector<Error> SqliteSession::errorsOf(int rc) const
{
    if (waitCancelled_ && (rc & 0xFF) == SQLITE_BUSY)
        return {engineError(DB_E_CANCELED, nativeCancelledByClient, "HY008",
                            "Se dejó de esperar a la base de datos (Cancelar): otra estación de trabajo estaba "
                            "grabando en ella, y no se grabó nada de esta operación.")};
    return sqliteErrors(db_, rc);
}

namespace {

SqliteSession::LookClock& lookClock()
{
    static SqliteSession::LookClock clock = std::chrono::steady_clock::now;
    return clock;
}

} // namespace

SqliteSession::LookClock SqliteSession::readLookClockWith(LookClock clock)
{
    return std::exchange(lookClock(), clock);
}

bool SqliteSession::fileInPlace()
{
    // A file that goes within a millisecond after a look loses what is written meanwhile, as it
    // loses what was written just before it went: the user cannot tell the two apart, and a
    // look a line cost a bulk act's every line a stat. The next write after it is refused.
    const auto now = lookClock()();
    if (fileSeenAt_ != std::chrono::steady_clock::time_point{} && now - fileSeenAt_ < std::chrono::milliseconds(1))
        return true;
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return true;
    if (moved || writtenOver())
        return false;
    fileSeenAt_ = now;
    return true;
}

// The marks a checkpoint leaves in the shared index (its first header's salts; then frames
// written back, and those a checkpoint set out to write back, which it sets before it writes
// into the file). Read where this connection has it mapped; none outside WAL mode.
std::optional<SqliteSession::CheckpointMarks> SqliteSession::checkpointMarks()
{
    // The file's handle lives as long as the connection: asked once, as this runs after every commit.
    if (!mainFile_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &mainFile_) != SQLITE_OK)
        mainFile_ = nullptr;
    sqlite3_file* f = mainFile_;
    if (!f || !f->pMethods || f->pMethods->iVersion < 2 || !f->pMethods->xShmMap)
        return std::nullopt;
    volatile void* region = nullptr;
    if (f->pMethods->xShmMap(f, 0, 32768, 0, &region) != SQLITE_OK || !region)
        return std::nullopt;
    const volatile unsigned* word = static_cast<const volatile unsigned*>(region);
    return CheckpointMarks{word[32 / 4], word[36 / 4], word[96 / 4], word[128 / 4]};
}

// A file written into by another program (a copy put over it, emptied): its size or time of
// change moved while no checkpoint, SQLite's only write into the file in WAL mode, was under way
// or has been made since they were last seen.
bool SqliteSession::writtenOver()
{
    if (!wal_)
        return false;   // outside WAL mode every commit writes into the file
    const std::optional<CheckpointMarks> before = checkpointMarks();
    struct stat st {};
    if (::stat(databaseFile().c_str(), &st) != 0)
        return false;   // only just found in place: a removal is seen at the next look
    const std::optional<CheckpointMarks> after = checkpointMarks();
    const FileFacts facts{static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                          st.st_mtim.tv_nsec};
    if (fileFacts_ && facts == *fileFacts_)
        return false;
    const bool explained = !fileFacts_ || !marksSettled_ || !after || *after != marks_;
    if (!explained)
        return true;
    fileFacts_ = facts;
    // A checkpoint under way as they are read may write into the file after the look: its change
    // is taken as the checkpoint's.
    marksSettled_ = before && after && *before == *after && after->backfilled == after->attempted;
    if (after)
        marks_ = *after;
    return false;
}

// After this session's own commit: one that began the log anew, or was followed by its own
// checkpoint, moved the marks; they and the file's facts are taken again, so that only another's
// checkpoint explains a change at the next look.
void SqliteSession::afterOwnCommit()
{
    if (!fileFacts_)
        return;
    if (const std::optional<CheckpointMarks> now = checkpointMarks(); now && *now != marks_) {
        fileFacts_.reset();
        writtenOver();
    }
}

void SqliteSession::refuseWrite()
{
    bool told = false;
    if (fileGone_.empty()) {
        fileGone_ = "El archivo de la base de datos " + databaseFile()
            + " ya no es el que este programa abrió: fue borrado, movido y reemplazado por otro, o escrito encima "
              "por otro programa, mientras el programa lo usaba.\r\nNo se graba nada más: lo que se grabe ahora no "
              "llegaría al archivo que está en ese nombre. Cierre el programa y vuelva a abrirlo.";
        ErrorLog::notice(fileGone_);
        // Nor does this session's log go into the file as it closes: it holds what went before.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        try {
            // An act over many items says it once, at its end, with what it did.
            if (!BulkAct::running()) {
                ui().msgBox(fileGone_, mb::Critical, "Aviso al operador...");
                // The write that met it fails without a box of its own: one box says it.
                told = true;
            }
        } catch (const std::exception&) {
            // Nobody to show it to: the error log has it, and every write says it.
        }
    }
    Error gone = engineError(E_FAIL, nativeDatabaseFileGone, "HY000", fileGone_);
    gone.told = told;
    throw DbException({std::move(gone)});
}

int SqliteSession::onCommit(void* self)
{
    auto* s = static_cast<SqliteSession*>(self);
    // Said, and the write refused, once the statement is back (no box within SQLite's commit).
    s->goneAtCommit_ = !s->fileGone_.empty() || !s->fileInPlace();
    return s->goneAtCommit_ ? 1 : 0;
}

void SqliteSession::exec(const char* sql)
{
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

// As with prepared statements, a text met for the first time (or back only after more others than
// the cache holds) is adapted for this run only (into `oneShot`): keeping every text that carries
// its values would only push the others out.
const std::vector<AdaptedStatement>& SqliteSession::adapted(std::string_view sql,
                                                            std::optional<std::vector<AdaptedStatement>>& oneShot,
                                                            LruCache<Prepared>::Ref*& prepared, size_t& markers,
                                                            AdaptedText*& kept)
{
    // A lone statement's markers are counted by SQLite as it is prepared.
    auto counted = [](const std::vector<AdaptedStatement>& list) {
        const bool one = list.size() == 1 && list[0].kind == AdaptedStatement::Kind::Sql;
        return one ? size_t{0} : markersOf(list);
    };
    prepared = nullptr;
    kept = nullptr;
    LruCache<AdaptedText>::Ref& last = lastOfLength_[sql.size() % lastOfLength_.size()];
    AdaptedText* hit = adaptCache_.find(last, sql);
    if (!hit)
        hit = adaptCache_.find(sql, &last);
    if (!hit) {
        if (!adaptedOnce_.backSoon(std::hash<std::string_view>{}(sql))) {
            const std::vector<AdaptedStatement>& list = oneShot.emplace(adaptTsql(sql, this));
            markers = counted(list);
            return list;
        }
        std::vector<AdaptedStatement> list = adaptTsql(sql, this);
        const size_t n = counted(list);
        const bool runnable = firstUnsupported(list) == nullptr;
        hit = &adaptCache_.put(sql, AdaptedText{std::move(list), {}, n, {}, runnable}, &last);
    }
    prepared = &hit->prepared;
    markers = hit->markers;
    kept = hit;
    return hit->list;
}

const std::vector<CatalogColumn>& SqliteSession::columnsOf(std::string_view table)
{
    static const std::vector<CatalogColumn> none;
    std::string key = sqltext::upper(bareName(table));
    if (auto it = catalog_.find(key); it != catalog_.end())
        return it->second;
    std::vector<CatalogColumn> cols;
    for (const ColumnInfo& c : columns(table))
        cols.push_back(catalogColumn(c.name, c.declaredType));
    if (cols.empty())
        return none;   // asked again next time: the table may be made meanwhile
    return catalog_.emplace(std::move(key), std::move(cols)).first->second;
}

// A text met for the first time is prepared for this run only (into `oneShot`, which the caller
// finalizes): most texts that carry their values are never run again, and keeping them would only
// push the statements that are out of the cache. A text back soon after its first time is kept.
SqliteSession::Prepared& SqliteSession::prepare(const std::string& text, Prepared& oneShot,
                                                LruCache<Prepared>::Ref* ref)
{
    if (Prepared* hit = statements_.find(text, ref))
        return *hit;
    if (!pending_.empty())
        if (auto it = pending_.find(text); it != pending_.end())
            return it->second;
    const bool keep = metOnce_.backSoon(std::hash<std::string>{}(text));
    Prepared p;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size() + 1),
                                keep ? SQLITE_PREPARE_PERSISTENT : 0, &p.stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(p.stmt);
        fail(rc);
    }
    std::string_view rest = tail ? std::string_view(tail) : std::string_view();
    size_t more = rest.find_first_not_of(" \t\r\n;");
    if (more != std::string_view::npos && rest.substr(more, 2) != "--") {   // never run half a text silently
        sqlite3_finalize(p.stmt);
        throw DbException({engineError(DB_E_ERRORSINCOMMAND, nativeSyntax, "42000",
                                       "Incorrect syntax near '" + std::string(rest.substr(more, 20)) + "'.")});
    }
    if (p.stmt) {   // null for a text of only comments
        p.markers = static_cast<size_t>(sqlite3_bind_parameter_count(p.stmt));
        p.writes = !sqlite3_stmt_readonly(p.stmt);
        describe(p);
    }
    p.insert = firstWordIs(text, {"INSERT", "REPLACE"});
    p.schema = firstWordIs(text, {"CREATE", "ALTER", "DROP"});
    if (!keep) {
        oneShot = std::move(p);
        return oneShot;
    }
    return statements_.put(text, std::move(p), ref);
}

// The result columns as the statement gives them now (again after SQLite re-prepared it for a
// schema change). The description follows from the columns' names, declared types and origins
// alone, so a shape already met is shared.
void SqliteSession::describe(Prepared& p)
{
    p.shape.reset();
    p.reprepared = sqlite3_stmt_status(p.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    const int n = sqlite3_column_count(p.stmt);
    if (n == 0)
        return;
    auto text = [](const char* t) { return t ? t : ""; };
    shapeKey_.clear();
    for (int i = 0; i < n; ++i) {
        for (const char* part : {sqlite3_column_name(p.stmt, i), sqlite3_column_decltype(p.stmt, i),
                                 sqlite3_column_table_name(p.stmt, i), sqlite3_column_origin_name(p.stmt, i)}) {
            shapeKey_ += text(part);
            shapeKey_ += '\x1f';
        }
        shapeKey_ += '\x1e';
    }
    if (auto it = shapes_.find(shapeKey_); it != shapes_.end()) {
        p.shape = it->second;
        return;
    }
    auto shape = std::make_shared<Shape>();
    auto cols = std::make_shared<std::vector<ColumnInfo>>();
    cols->reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = text(sqlite3_column_name(p.stmt, i));
        c.declaredType = text(sqlite3_column_decltype(p.stmt, i));
        DeclaredType t = declaredType(c.declaredType);
        c.type = t.adoType;
        c.definedSize = t.definedSize;
        c.precision = t.precision;
        c.numericScale = t.numericScale;
        c.baseTable = text(sqlite3_column_table_name(p.stmt, i));
        c.baseColumn = text(sqlite3_column_origin_name(p.stmt, i));
        if (t.value == DeclaredType::Value::Dynamic)
            shape->dynamic.push_back(static_cast<size_t>(i));
        shape->kinds.push_back(t.value);
        cols->push_back(std::move(c));
    }
    shape->columns = std::move(cols);
    if (shapes_.size() >= kShapeCacheSize)
        shapes_.clear();
    p.shape = shapes_.emplace(shapeKey_, std::move(shape)).first->second;
}

void SqliteSession::runOne(const std::string& text, std::span<const Variant> params, size_t& nextParam,
                           StatementResult& result, long& affected, const std::vector<DeclaredType::Value>& resultKinds,
                           LruCache<Prepared>::Ref* ref, std::optional<bool>* rowOnly, bool wholeText)
{
    Prepared oneShot;
    struct Finalizer {
        Prepared& p;
        ~Finalizer()
        {
            if (p.stmt)   // only a text met for the first time has one to finalize
                sqlite3_finalize(p.stmt);
        }
    } finalizer{oneShot};
    noteEnded();   // the database may have ended the transaction after the text's previous statement
    if (!rolledBack_.empty())
        throwEnded();
    // A statement found where the text kept it is taken from there without a call.
    Prepared* kept = ref ? statements_.find(*ref) : nullptr;
    Prepared& p = kept ? *kept : prepare(text, oneShot, ref);
    sqlite3_stmt* st = p.stmt;
    const size_t wanted = p.markers;   // 0 for no statement
    const size_t left = params.size() - nextParam;   // never below 0: nextParam stays within params
    if (wanted > left || (wholeText && wanted != left))
        throw DbException::valueCount(wanted, left, "kvo.sqlite");
    if (!st)
        return;
    // However the statement is left (read whole, a failure, a throw while a row is read), a kept
    // one is reset: its next use starts from its first row. Its values need no clearing: every use
    // binds each of its markers again before it steps (the count is checked above).
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    // The values walked from a pointer of their own: the caller's index, which every bind could
    // change as far as the compiler knows, is read and written once.
    const Variant* value = params.data() + nextParam;
    nextParam += wanted;
    for (size_t i = 1; i <= wanted; ++i)
        bind(st, static_cast<int>(i), *value++);
    // Whether the file is looked at, and the changed rows counted.
    const bool writes = p.writes;
    if (writes && level_ == 0 && !fileGone_.empty())
        refuseWrite();   // without waiting for the lock; else the commit looks, the lock had
    const int64_t before = writes ? sqlite3_total_changes64(db_) : 0;
    const StatementClock clock;
    int rc = sqlite3_step(st);
    if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0) != p.reprepared)
        describe(p);   // the schema changed under the cached statement
    const Shape* shape = p.shape.get();
    const bool keep = shape && !result.hasRows();   // the text's first result set is the one returned
    const size_t ncols = shape ? shape->columns->size() : 0;
    if (keep && rowOnly) {
        // Whether a row came is all that is asked: no cell is read, no later row stepped.
        *rowOnly = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW)
            rc = SQLITE_DONE;
    }
    // Storage only for a result that has rows: most point queries find none.
    std::vector<Variant> cells =
        keep && !rowOnly && rc == SQLITE_ROW ? takeCellBuffer(p.lastCells) : std::vector<Variant>();
    // An expression column the adaptation knows the type of reads as that type; made only for a
    // result that has rows, in the session's room for it (no allocation once it has grown).
    const std::vector<DeclaredType::Value>* kindsRead = shape ? &shape->kinds : &knownKinds_;
    if (keep && rc == SQLITE_ROW && !resultKinds.empty() && !shape->dynamic.empty()) {
        knownKinds_.assign(shape->kinds.begin(), shape->kinds.end());
        for (size_t c : shape->dynamic)
            if (c < resultKinds.size())
                knownKinds_[c] = resultKinds[c];
        kindsRead = &knownKinds_;
    }
    const std::vector<DeclaredType::Value>& kinds = *kindsRead;
    if (rowFault_ && rc == SQLITE_ROW)
        std::rethrow_exception(std::exchange(rowFault_, nullptr));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        if (!keep)
            continue;
        for (size_t c = 0; c < ncols; ++c)
            read(st, static_cast<int>(c), kinds[c], cells);
    }
    if (rc != SQLITE_DONE) {
        if (std::exchange(goneAtCommit_, false))
            refuseWrite();
        throw DbException(errorsOf(rc));
    }
    if (writes && level_ == 0)
        afterOwnCommit();
    if (!shape && writes) {
        int64_t changed = sqlite3_total_changes64(db_) - before;
        affected = (affected < 0 ? 0 : affected) + static_cast<long>(changed);
        if (p.insert && changed > 0)
            scopeIdentity_ = sqlite3_last_insert_rowid(db_);
    }
    if (p.schema) {
        schemaChanged_ = true;
        ++schemaChanges_;
        catalog_.clear();
    }
    if (keep && !rowOnly) {
        if (!shape->dynamic.empty()) {
            result.columns = typedColumns(*shape, cells);
        } else {
            result.columns = shape->columns;
        }
        p.lastCells = cells.size();
        result.cells = std::move(cells);
    }
}

// The description of a result of a statement with expression columns. The last one is shared
// again while the values give every such column the same type and size: most runs do, and a copy
// of every column's description per run costs more than the statement itself.
const std::shared_ptr<const std::vector<ColumnInfo>>& SqliteSession::typedColumns(const Shape& shape,
                                                                                  const std::vector<Variant>& cells)
{
    if (const ColumnInfo* last = shape.typed ? shape.typed->data() : nullptr) {
        const size_t ncols = shape.columns->size();
        bool same = true;
        for (size_t c : shape.dynamic)
            if (!typeFromValues(cells, c, ncols).describes(last[c])) {
                same = false;
                break;
            }
        if (same)
            return shape.typed;
    }
    return retyped(shape, cells);
}

// A new description, kept with the shape; out of line, as most results share the last one.
[[gnu::noinline, gnu::cold]] const std::shared_ptr<const std::vector<ColumnInfo>>&
SqliteSession::retyped(const Shape& shape, const std::vector<Variant>& cells)
{
    const size_t ncols = shape.columns->size();
    auto cols = std::make_shared<std::vector<ColumnInfo>>(*shape.columns);
    for (size_t c : shape.dynamic)
        typeFromValues(cells, c, ncols).applyTo((*cols)[c]);
    shape.typed = std::move(cols);
    return shape.typed;
}

bool SqliteSession::runCondition(const std::string& text, std::span<const Variant> params, size_t& nextParam,
                                 LruCache<Prepared>::Ref* place)
{
    StatementResult r;
    long affected = -1;
    runOne(text, params, nextParam, r, affected, {}, place);
    return r.rowCount() > 0 && r.cells[0].toInt() != 0;
}

void SqliteSession::runList(const std::vector<AdaptedStatement>& list, std::span<const Variant> params,
                            size_t& nextParam, StatementResult& result, long& affected, const Places* places, size_t at)
{
    for (const AdaptedStatement& s : list) {
        runStep(s, params, nextParam, result, affected, places, at);
        at += placesOf(s);
    }
}

void SqliteSession::runStep(const AdaptedStatement& s, std::span<const Variant> params, size_t& nextParam,
                            StatementResult& result, long& affected, const Places* places, size_t at)
{
    switch (s.kind) {
    case AdaptedStatement::Kind::Sql: {
        std::optional<LruCache<Prepared>::Ref> place = placeAt(places, at);
        runOne(s.text, params, nextParam, result, affected, s.resultKinds, place ? &*place : nullptr);
        break;
    }
    case AdaptedStatement::Kind::Begin:
        beginTransaction();
        break;
    case AdaptedStatement::Kind::Commit:
        commitTransaction();
        break;
    case AdaptedStatement::Kind::Rollback:
        rollbackTransaction();
        break;
    case AdaptedStatement::Kind::NoOp:
    case AdaptedStatement::Kind::Unsupported:   // refused before anything ran
        break;
    case AdaptedStatement::Kind::If: {
        // The condition's place, then its branches', as they were prepared.
        const size_t thenAt = at + 1;
        const size_t otherwiseAt = thenAt + placesOf(s.then);
        std::optional<LruCache<Prepared>::Ref> place = placeAt(places, at);
        // The branch not run keeps its values, as the text's markers are counted in its order.
        const bool taken = runCondition(s.condition, params, nextParam, place ? &*place : nullptr);
        if (!taken && nextParam < params.size())
            nextParam = std::min(nextParam + preparedMarkers(s.then, places, thenAt), params.size());
        runList(taken ? s.then : s.otherwise, params, nextParam, result, affected, places,
                taken ? thenAt : otherwiseAt);
        if (taken && nextParam < params.size())
            nextParam = std::min(nextParam + preparedMarkers(s.otherwise, places, otherwiseAt), params.size());
        break;
    }
    }
}

// The markers of statements of the text as SQLite counts them where it has prepared them (the text
// was prepared before it ran), instead of reading their texts again for every run. One not prepared
// (a CREATE, ALTER or DROP and what follows it, prepared only when reached) is counted in its text:
// a branch not run is never made ready to run, as what it names may not be there.
size_t SqliteSession::preparedMarkers(const std::vector<AdaptedStatement>& list, const Places* places, size_t at)
{
    auto of = [&](const std::string& text, size_t k) -> size_t {
        const std::optional<LruCache<Prepared>::Ref> place = placeAt(places, k);
        const Prepared* p = place ? statements_.find(*place) : nullptr;
        if (!p)
            p = statements_.find(text);
        if (!p && !pending_.empty())
            if (auto it = pending_.find(text); it != pending_.end())
                p = &it->second;
        if (!p)
            return SqlTokenizer::markers(text);
        return p->markers;   // 0 for no statement
    };
    size_t n = 0;
    for (const AdaptedStatement& s : list) {
        if (s.kind == AdaptedStatement::Kind::Sql)
            n += of(s.text, at);
        else if (s.kind == AdaptedStatement::Kind::If)
            n += of(s.condition, at) + preparedMarkers(s.then, places, at + 1)
               + preparedMarkers(s.otherwise, places, at + 1 + placesOf(s.then));
        at += placesOf(s);
    }
    return n;
}

// Prepares a statement of the text before any of it runs; one met for the first time is held
// until the text has run.
void SqliteSession::preparePending(const std::string& text, Places* places)
{
    Prepared oneShot;
    LruCache<Prepared>::Ref place;
    Prepared& p = prepare(text, oneShot, places ? &place : nullptr);
    if (places)
        places->push_back(place);
    if (&p == &oneShot && p.stmt)
        pending_.emplace(text, std::move(oneShot));
    else if (&p == &oneShot)
        sqlite3_finalize(oneShot.stmt);
}

void SqliteSession::finalizePending()
{
    for (auto& [text, p] : pending_)
        sqlite3_finalize(p.stmt);
    pending_.clear();
}

// Prepares the statements (conditions and both branches of an IF included) as SQL Server compiles
// a text before running it: a statement SQLite cannot take fails the text before anything ran.
// A CREATE, ALTER or DROP, and what follows it, is prepared when it is reached: it may be guarded
// by a condition on the schema, and what follows may name what it makes. False once one was met.
bool SqliteSession::prepareAll(const std::vector<AdaptedStatement>& list, Places* places)
{
    for (const AdaptedStatement& s : list) {
        if (s.kind == AdaptedStatement::Kind::Sql) {
            if (firstWordIs(s.text, {"CREATE", "ALTER", "DROP"}))
                return false;
            preparePending(s.text, places);
        } else if (s.kind == AdaptedStatement::Kind::If) {
            preparePending(s.condition, places);
            if (!prepareAll(s.then, places) || !prepareAll(s.otherwise, places))
                return false;
        }
    }
    return true;
}

// Whether every place (there is one at least) finds its statement still: none has left the cache
// since they were taken.
bool SqliteSession::allHeld(const Places& places) const
{
    return !places.empty()
        && std::all_of(places.begin(), places.end(),
                       [&](const LruCache<Prepared>::Ref& place) { return statements_.holds(place); });
}

// The statements at `places`, each made the most recent in turn as looking them up by their texts
// would; false, touching none, unless every place finds its statement still.
bool SqliteSession::findAllKept(const Places& places)
{
    if (!allHeld(places))
        return false;
    for (const LruCache<Prepared>::Ref& place : places)
        statements_.find(place);
    return true;
}

StatementResult SqliteSession::execute(std::string_view sql, std::span<const Variant> params)
{
    return run(sql, params, nullptr);
}

std::optional<bool> SqliteSession::hasRow(std::string_view sql, std::span<const Variant> params)
{
    std::optional<bool> row;
    const StatementResult r = run(sql, params, &row);
    // A text of several statements was read whole.
    if (row)
        return row;
    return r.hasRows() ? std::optional<bool>(r.rowCount() > 0) : std::nullopt;
}

StatementResult SqliteSession::run(std::string_view sql, std::span<const Variant> params, std::optional<bool>* rowOnly)
{
    // The clock is read only once the text has run long enough to be checked: most end before
    // (reading it costs as much as a statement's binding).
    deadline_ = {};
    WaitEnd waitEnd(*this);
    clearUpperVectorState();   // the rows are stepped and read with SSE moves: once for the text
    scopeIdentity_.reset();
    // Made only for a text met for the first time: a kept one leaves nothing to destroy.
    std::optional<std::vector<AdaptedStatement>> oneShot;
    LruCache<Prepared>::Ref* prepared = nullptr;
    size_t markers = 0;
    AdaptedText* kept = nullptr;
    const std::vector<AdaptedStatement>& list = adapted(sql, oneShot, prepared, markers, kept);
    if (!kept || !kept->runnable)
        if (const AdaptedStatement* u = firstUnsupported(list))
            throw refused(u->text, true);
    const bool one = list.size() == 1 && list[0].kind == AdaptedStatement::Kind::Sql;
    if (!one && markers != params.size())   // a lone statement's count is checked as it is prepared
        throw DbException::valueCount(markers, params.size(), "kvo.sqlite");
    struct SchemaGuard {
        SqliteSession& s;
        ~SchemaGuard()
        {
            if (s.schemaChanged_)   // texts adapted before may name columns that changed
                s.adaptCache_.clear();
            s.schemaChanged_ = false;
            s.dropPending();
        }
    } schemaGuard{*this};
    const long levelBefore = level_;
    try {
        StatementResult result;
        if (one) {
            long affected = -1;
            size_t nextParam = 0;
            runOne(list[0].text, params, nextParam, result, affected, list[0].resultKinds, prepared, rowOnly, true);
            result.recordsAffected = affected;
        } else {
            // A kept text finds its statements where they were kept, without looking their texts
            // up, while none has left the cache since (one prepared for this run only has no place:
            // the text then keeps none).
            if (!kept || !(kept->nothingToPrepare || findAllKept(kept->keptAt))) {
                Places places;
                prepareAll(list, kept ? &places : nullptr);
                if (kept) {
                    kept->nothingToPrepare = places.empty();
                    kept->keptAt = allHeld(places) ? std::move(places) : Places();
                }
            }
            runSteps(sql, list, params, kept ? &kept->keptAt : nullptr, result);
        }
        if (noteEnded())
            throwEnded();
        return result;
    } catch (const DbException& e) {
        if (endFailedText(levelBefore, e.errors()))
            throwEnded(e.errors());
        throw;
    } catch (...) {
        endFailedText(levelBefore, {});
        throw;
    }
}

void SqliteSession::runSteps(std::string_view sql, const std::vector<AdaptedStatement>& list,
                             std::span<const Variant> params, const Places* keptAt, StatementResult& result)
{
    long affected = -1;
    size_t nextParam = 0;
    // The places follow the statements in the order they were prepared (an IF's condition, then
    // both its branches' statements), up to the text's first CREATE, ALTER or DROP (what follows is
    // prepared, or adapted again, when reached): each is found where it was kept, without hashing
    // its text again (the bulk add's INSERT of 700 to 800 characters, each line; a finalisation's
    // test, update and insert of each list of each article).
    const Places* places = keptAt && !keptAt->empty() ? keptAt : nullptr;
    size_t at = 0;
    // The cached statements are read where they are; only a text that changes a table it goes on
    // to use has what follows adapted again, into a list of its own.
    const std::vector<AdaptedStatement>* pasos = &list;
    std::optional<std::vector<AdaptedStatement>> readaptados;   // made only when needed: nothing to destroy else
    size_t i = 0;
    while (i < pasos->size()) {
        const AdaptedStatement& paso = (*pasos)[i];
        const long changesBefore = schemaChanges_;
        // A statement is run here, without the call that only passes it on.
        if (paso.kind == AdaptedStatement::Kind::Sql) {
            std::optional<LruCache<Prepared>::Ref> place = placeAt(places, at);
            runOne(paso.text, params, nextParam, result, affected, paso.resultKinds, place ? &*place : nullptr);
        } else {
            runStep(paso, params, nextParam, result, affected, places, at);
        }
        at += placesOf(paso);
        // A table made or changed by this text: what follows is adapted again, knowing it (it is
        // past the text's places, which end before its first CREATE, ALTER or DROP).
        if (schemaChanges_ != changesBefore && paso.sourceEnd > 0 && i + 1 < pasos->size()) {
            const size_t base = paso.sourceEnd;
            std::vector<AdaptedStatement> rest = adaptTsql(sql.substr(base), this);
            if (const AdaptedStatement* u = firstUnsupported(rest))
                throw refused(u->text, false);
            for (AdaptedStatement& r : rest)
                if (r.sourceEnd > 0)
                    r.sourceEnd += base;
            pasos = &readaptados.emplace(std::move(rest));
            i = 0;
            continue;
        }
        ++i;
    }
    result.recordsAffected = affected;
}

bool SqliteSession::tableExists(std::string_view tableOrView)
{
    std::string name = bareName(tableOrView);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc);
    return rc == SQLITE_ROW;
}

std::vector<std::string> SqliteSession::tableNames()
{
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        fail(rc);
    return out;
}

std::vector<ColumnInfo> SqliteSession::columns(std::string_view table)
{
    std::string name = bareName(table);
    std::vector<ColumnInfo> out;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1, &st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int keys = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const unsigned char* decl = sqlite3_column_text(st, 1);
        c.declaredType = decl ? reinterpret_cast<const char*>(decl) : "";
        DeclaredType t = declaredType(c.declaredType);
        c.type = t.adoType;
        c.definedSize = t.definedSize;
        c.precision = t.precision;
        c.numericScale = t.numericScale;
        c.nullable = sqlite3_column_int(st, 2) == 0;
        c.key = sqlite3_column_int(st, 3) > 0;
        keys += c.key ? 1 : 0;
        c.baseTable = name;
        c.baseColumn = c.name;
        out.push_back(std::move(c));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        fail(rc);
    for (ColumnInfo& c : out)   // an INTEGER PRIMARY KEY is SQLite's rowid: the table's identity
        if (c.key && keys == 1 && sqltext::equalsNoCase(c.declaredType, "INTEGER")) {
            c.autoIncrement = true;
            c.nullable = false;
        }
    return out;
}

int64_t SqliteSession::lastIdentity() const
{
    return sqlite3_last_insert_rowid(db_);
}

void SqliteSession::setCommandTimeout(long seconds)
{
    // 0 waits without limit, as ADO's CommandTimeout 0 does (onBusy reads it).
    commandTimeout_ = seconds < 0 ? 0 : seconds;
}

void SqliteSession::setIsolationLevel(long adoLevel)
{
    // WAL readers never wait for writers and always see committed rows; the shared-cache flag is
    // the only read-uncommitted switch SQLite has.
    sqlite3_exec(db_, adoLevel == adXactReadUncommitted ? "PRAGMA read_uncommitted = 1" : "PRAGMA read_uncommitted = 0",
                 nullptr, nullptr, nullptr);
}

void SqliteSession::setDefaultDatabase(std::string_view name)
{
    std::string wanted(name);
    auto stem = [](std::string s) {
        size_t slash = s.find_last_of("/\\");
        if (slash != std::string::npos)
            s = s.substr(slash + 1);
        size_t dot = s.rfind('.');
        if (dot != std::string::npos && dot > 0)
            s = s.substr(0, dot);
        return s;
    };
    if (!wanted.empty() && !sqltext::equalsNoCase(stem(wanted), stem(name_)) && !sqltext::equalsNoCase(wanted, "MAIN"))
        throw DbException({engineError(E_FAIL, 911, "08004",
                                       "Database '" + wanted + "' does not exist. Make sure that the name is entered correctly.")});
    defaultDatabase_ = wanted.empty() ? name_ : wanted;
}

std::optional<DateTime> SqliteSession::ownClock() const
{
    return nowOfStatement();
}

std::string SqliteSession::databaseFile() const
{
    const char* file = sqlite3_db_filename(db_, "main");
    return file ? std::string(file) : std::string();
}

} // namespace kvo::ado::sqlite
