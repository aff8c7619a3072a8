/*
 * Translates SQLite's result codes and messages into errors shaped like a database server's, with
 * an OLE DB number, a native number, an SQLSTATE and an English description. The overload taking a
 * connection gathers the code, message and file name from it and hands them to the other, which
 * does the translating. That one tries exact extended codes first, then the family in the low
 * byte, and for plain SQL errors the wording of the message. Many errors also carry a Notice in
 * Spanish for the person at the screen. A refused constraint gives two errors, the cause first.
 */
#include "data/ado/sqlite/SqliteErrors.h"
#include "data/ado/Constants.h"
#include <sqlite3.h>
#include <string>

namespace kvo::ado::sqlite {
namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The text after `prefix` up to the end (or a blank/parenthesis), for "no such table: X".
std::string after(std::string_view msg, std::string_view prefix)
{
    // "no such table: ventas" with the prefix "no such table: " gives "ventas". The prefix may
    // stand anywhere in the message; when it is absent the result is empty. With no blank or
    // parenthesis after the name, e is npos and the text runs to its end.
    size_t p = msg.find(prefix);
    if (p == std::string_view::npos)
        return {};
    std::string_view rest = msg.substr(p + prefix.size());
    size_t e = rest.find_first_of(" )\r\n");
    return std::string(rest.substr(0, e));
}

// The whole text after `prefix` ("T.a, T.b" of "UNIQUE constraint failed: T.a, T.b").
std::string rest(std::string_view msg, std::string_view prefix)
{
    // Unlike after(), this does not stop at a blank, which would cut "T.a, T.b" down to "T.a,".
    // Without the prefix the whole message comes back, so the notice still says something.
    const size_t p = msg.find(prefix);
    return p == std::string_view::npos ? std::string(msg) : std::string(msg.substr(p + prefix.size()));
}

} // namespace

Error engineError(long number, long native, std::string state, std::string description)
{
    // Notice is left as Error makes it; told() in sqliteErrors fills it in for the errors that
    // have one.
    Error e;
    e.Number = number;
    e.NativeError = native;
    e.SQLState = std::move(state);
    e.Description = std::move(description);
    e.Source = "kvo.sqlite";
    return e;
}

std::vector<Error> sqliteErrors(sqlite3* db, int resultCode)
{
    // The name may be null, and is empty for a database in memory; both reach the other overload
    // as an empty text.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    // The code kept in the connection is preferred because it is the extended one, which tells a
    // duplicate key from a missing reference even when the call returned only the basic code. The
    // message has to be read before another call on the same connection replaces it.
    return sqliteErrors(sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : resultCode,
                        db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode), file ? file : "");
}

std::vector<Error> sqliteErrors(int rc, std::string_view msg, std::string_view file)
{
    std::string m(msg);
    // Goes into the middle of the notices, so it must read well with and without a file name.
    const std::string base = file.empty() ? std::string("la base de datos") : "la base de datos " + std::string(file);
    auto told = [](Error e, std::string notice) {
        e.Notice = std::move(notice);
        return e;
    };
    // Second error of a refused constraint. Its number is replaced in ending() by that of the
    // cause, so a text too long gives DB_E_DATAOVERFLOW in both.
    Error terminated = engineError(DB_E_INTEGRITYVIOLATION, nativeStatementTerminated, "01000",
                                   "The statement has been terminated.");
    // The cause has to stay in front: a caller that looks only at the first error then sees what
    // was refused, not the general notice of termination.
    auto ending = [&](Error e) {
        terminated.Number = e.Number;
        return std::vector<Error>{std::move(e), terminated};
    };
    // These cases compare the whole extended code. A code not listed leaves through default and is
    // judged by its family below.
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, nativeDuplicateKey, "23000",
                                       "Violation of PRIMARY KEY or UNIQUE KEY constraint. Cannot insert duplicate key. (" + m + ")"),
                           "Ya hay un registro con la misma clave (" + rest(m, "failed: ") + "): no se grabó."));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                       "The statement conflicted with a FOREIGN KEY constraint. (" + m + ")"),
                           "La base de datos no aceptó el cambio: se refiere a un dato que no existe, o quita uno que "
                           "otros datos usan. No se grabó."));
    case SQLITE_CONSTRAINT_CHECK:
        // A length rule is recognised by the kvo_len_ in its constraint's name, and what follows
        // names the text in the notice: kvo_len_nombre is told as "nombre". It must be tested
        // before the general CHECK answer, since both come with the same code.
        if (m.find("kvo_len_") != std::string::npos)
            return ending(told(engineError(DB_E_DATAOVERFLOW, nativeTruncated, "22001",
                                           "String or binary data would be truncated. (" + m + ")"),
                               "El texto de " + after(m, "kvo_len_")
                                   + " es más largo de lo que la base de datos admite: no se grabó."));
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                       "The statement conflicted with a CHECK constraint. (" + m + ")"),
                           "La base de datos no aceptó el valor: no cumple la regla " + after(m, "failed: ")
                               + ". No se grabó."));
    case SQLITE_CONSTRAINT_NOTNULL:
        // SQLite's message ends in table and column, so "NOT NULL constraint failed:
        // clientes.nombre" puts clientes.nombre in both texts.
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, 515, "23000",
                                       "Cannot insert the value NULL into column '" + after(m, "failed: ")
                                           + "'; column does not allow nulls."),
                           "Falta el valor de " + after(m, "failed: ") + ": no se grabó."));
    case SQLITE_CONSTRAINT_TRIGGER:
        // A rule of the schema refused the change: its own text says what and why.
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                       "The statement conflicted with a constraint. (" + m + ")"),
                           m));
    case SQLITE_FULL:
        return {told(engineError(E_FAIL, nativeDiskFull, "HY000",
                                 "Could not allocate space: the database or disk is full. (" + m + ")"),
                     "El disco donde está " + base
                         + " está lleno: no se grabó. Libere espacio en ese disco y vuelva a intentarlo.")};
    case SQLITE_BUSY:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_BUSY_RECOVERY:
    case SQLITE_LOCKED:
    case SQLITE_LOCKED_SHAREDCACHE:
        // Waiting too long for a lock and an interrupted statement share the number and the state
        // HYT00; the native number, 1222 here and 0 below, tells them apart.
        return {engineError(DB_E_ABORTLIMITREACHED, 1222, "HYT00", "Lock request time out period exceeded. (" + m + ")")};
    case SQLITE_INTERRUPT:
        return {engineError(DB_E_ABORTLIMITREACHED, 0, "HYT00", "Query timeout expired")};
    default:
        break;
    }
    // The low byte of an extended code is its basic code, so one test covers the family:
    // SQLITE_IOERR_WRITE is 778, and 778 & 0xFF is 10, SQLITE_IOERR.
    if ((rc & 0xFF) == SQLITE_READONLY)
        return {told(engineError(E_FAIL, nativeReadOnly, "HY000",
                                 "Failed to update database because the database is read-only. (" + m + ")"),
                     "No se puede grabar en " + base
                         + ": el archivo o su carpeta es de solo lectura para este usuario. No se grabó. Pida que le "
                           "permitan escribir en ellos y vuelva a intentarlo.")};
    if ((rc & 0xFF) == SQLITE_IOERR || (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB)
        return {told(engineError(E_FAIL, nativeFileFault, "HY000", "I/O error on the database file. (" + m + ")"),
                     "No se pudo leer o escribir el archivo de " + base
                         + " (una falla del disco o de la red, o el archivo dañado): no se grabó. Cierre el programa "
                           "y avise a quien administra la base de datos.")};
    // Catches the constraint codes without a case above, such as SQLITE_CONSTRAINT_ROWID (2579,
    // whose low byte is 19). It has to stay after the switch, which gives the more exact answers.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        return ending(told(engineError(DB_E_INTEGRITYVIOLATION, nativeConstraint, "23000",
                                       "The statement conflicted with a constraint. (" + m + ")"),
                           "La base de datos no aceptó el cambio: no se grabó."));
    // SQLITE_ERROR covers nearly everything wrong with a statement, so only the message can tell
    // the cases apart. The tests depend on SQLite's English wording, and a message that matches
    // none falls through to the general answer at the end of this block.
    if ((rc & 0xFF) == SQLITE_ERROR) {
        if (startsWith(m, "no such table: "))
            return {engineError(DB_E_NOTABLE, nativeInvalidObject, "42S02",
                                "Invalid object name '" + after(m, "no such table: ") + "'.")};
        if (startsWith(m, "no such column: "))
            return {engineError(DB_E_ERRORSINCOMMAND, nativeInvalidColumn, "42S22",
                                "Invalid column name '" + after(m, "no such column: ") + "'.")};
        if (startsWith(m, "ambiguous column name: "))
            return {engineError(DB_E_ERRORSINCOMMAND, 209, "42000",
                                "Ambiguous column name '" + after(m, "ambiguous column name: ") + "'.")};
        if (startsWith(m, "no such function: "))
            return {engineError(DB_E_ERRORSINCOMMAND, 195, "42000",
                                "'" + after(m, "no such function: ") + "' is not a recognized built-in function name.")};
        // Searched anywhere in the message because the object's name comes before these words, as
        // in "table ventas already exists".
        if (m.find("already exists") != std::string::npos)
            return {engineError(DB_E_ERRORSINCOMMAND, 2714, "42S01", "There is already an object of that name in the database. (" + m + ")")};
        if (startsWith(m, "Divide by zero"))
            return {engineError(DB_E_ERRORSINCOMMAND, 8134, "22012", m)};
        // The message passes through unchanged; its opening words only choose the native number,
        // 8114 for "Error converting" and nativeConversionFailed for the other.
        if (startsWith(m, "Conversion failed") || startsWith(m, "Error converting"))
            return {engineError(DB_E_CANTCONVERTVALUE, startsWith(m, "Error converting") ? 8114 : nativeConversionFailed,
                                "22018", m)};
        if (m.find("syntax error") != std::string::npos || m.find("incomplete input") != std::string::npos
            || startsWith(m, "near "))
            return {engineError(DB_E_ERRORSINCOMMAND, nativeSyntax, "42000", "Incorrect syntax. (" + m + ")")};
        if (m.find("has no column named") != std::string::npos)
            return {engineError(DB_E_ERRORSINCOMMAND, nativeInvalidColumn, "42S22", "Invalid column name. (" + m + ")")};
        // With no server number to match, SQLite's own code goes out as the native number, as it
        // does in the last line of the function.
        return {engineError(DB_E_ERRORSINCOMMAND, rc, "42000", m)};
    }
    if ((rc & 0xFF) == SQLITE_CANTOPEN)
        return {told(engineError(E_FAIL, nativeCannotOpenDatabase, "42000", "Cannot open database. (" + m + ")"),
                     "No se pudo abrir el archivo de " + base + ": no está, o este usuario no puede leerlo.")};
    // Last resort for families not tested above, such as SQLITE_NOMEM: it gives the general state
    // HY000 and SQLite's own message, with no notice.
    return {engineError(E_FAIL, rc, "HY000", m)};
}

} // namespace kvo::ado::sqlite
