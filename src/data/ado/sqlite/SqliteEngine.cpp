#include "data/ado/sqlite/SqliteEngine.h"
#include "data/ado/Constants.h"
#include "data/ado/Credentials.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/DatabaseFile.h"
#include "data/ado/sqlite/SqliteErrors.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <sqlite3.h>
#include <filesystem>

namespace kvo::ado::sqlite {
namespace {

namespace fs = std::filesystem;

// The refusal a server gives for a bad login; a Jet file answers with its own state, which the
// local-file open recognises.
DbException loginFailed(const ConnectionParams& params)
{
    if (params.provider() == ConnectionParams::Provider::Jet)
        return DbException({engineError(E_FAIL, 3031, "3031", "Not a valid password.")});
    return DbException({engineError(DB_SEC_E_AUTH_FAILED, nativeLoginFailed, "28000",
                                    "Login failed for user '" + params.user() + "'.")});
}

// The stored hash of the user, or nothing (no table or no such user).
std::optional<std::string> storedHash(sqlite3* db, const std::string& user)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT hash FROM KVO_CREDENCIALES WHERE usuario = ?1 COLLATE CI_AI", -1, &st, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    sqlite3_bind_text(st, 1, user.data(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

// A hash of the same cost as the stored ones, made once, for logins of unknown users.
const std::string& dummyHash()
{
    static const std::string hash = hashPassword("kvo-usuario-inexistente");
    return hash;
}

} // namespace

std::unique_ptr<EngineSession> SqliteEngine::open(const ConnectionParams& params, const OpenOptions& options)
{
    const bool jet = params.provider() == ConnectionParams::Provider::Jet;
    std::string path = resolveDatabaseFile(params.database());
    std::error_code ec;
    bool memory = path == ":memory:";
    if (path.empty() || (!memory && !options.setupMode && !fs::is_regular_file(path, ec))) {
        // A folder on the way that this user may not enter hides the file: that is the cause.
        const std::string refusal = path.empty() ? std::string() : folderRefusal(path);
        if (!refusal.empty())
            throw DbException({engineError(E_FAIL, jet ? 3051 : nativeCannotOpenDatabase, jet ? "3051" : "42000", refusal)});
        if (jet)
            throw DbException({engineError(E_FAIL, 3024, "3024", "Could not find file '" + path + "'.")});
        throw DbException({engineError(E_FAIL, nativeCannotOpenDatabase, "42000",
                                       "Cannot open database \"" + std::string(params.database())
                                           + "\" requested by the login. The login failed.")});
    }
    auto cannotOpen = [&](const std::string& why) {
        return DbException({engineError(E_FAIL, jet ? 3051 : nativeCannotOpenDatabase, jet ? "3051" : "42000", why)});
    };
    sqlite3* db = nullptr;
    // The resolved path holds no link; one put at its last name meanwhile is not followed.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW
        | (options.setupMode ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::vector<Error> errors = sqliteErrors(db, rc);
        sqlite3_close_v2(db);
        if (jet)
            errors.front().SQLState = "3051";   // the file cannot be opened
        throw DbException(std::move(errors));
    }
    if (!memory) {
        // Checked on the file just opened, before anything of it (its -wal) is read.
        int moved = 0;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
        std::string refusal = moved ? "El archivo de la base de datos " + path + " cambió mientras se abría."
                                    : otherNamesRefusal(path);
        if (refusal.empty() && sqlite3_db_readonly(db, "main") == 1)
            refusal = readOnlyRefusal(path);
        if (!refusal.empty()) {
            sqlite3_close_v2(db);
            throw cannotOpen(refusal);
        }
    }
    sqlite3_extended_result_codes(db, 1);
    rc = registerFunctions(db);
    const char* setup = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;";
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, options.commandTimeout <= 0 ? 1 << 30 : static_cast<int>(options.commandTimeout * 1000));
        rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        std::vector<Error> errors = sqliteErrors(db, rc);
        sqlite3_close_v2(db);
        if (jet)
            errors.front().SQLState = "3051";
        else
            errors.front().NativeError = nativeCannotOpenDatabase;
        throw DbException(std::move(errors));
    }
    if (!options.setupMode) {
        auto hash = storedHash(db, params.user());
        // An unknown user costs the same slow hash as a wrong password, so the time taken does
        // not tell which users exist.
        const bool accepted = hash && verifyPassword(*hash, params.password());
        if (!hash)
            verifyPassword(dummyHash(), params.password());
        if (!accepted) {
            sqlite3_close_v2(db);
            throw loginFailed(params);
        }
    }
    return std::make_unique<SqliteSession>(db, std::string(params.database()), options.commandTimeout);
}

} // namespace kvo::ado::sqlite
