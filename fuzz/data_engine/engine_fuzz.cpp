// T-SQL texts adapted and run on a small database whose tables the adaptation reads (dates, money,
// integers, text), so that the date, number and collation rules meet every kind of text: no crash,
// no hang, no undefined behaviour. A text that fails leaves no transaction open, and a text refused
// whole has changed nothing. Each input is spliced into one of a few texts of the program's kind
// (its first byte chooses the text, the second where the rest goes), so that short runs reach the
// rules as well as the parser.
#include "data/ado/DbException.h"
#include "data/ado/sqlite/SqliteFunctions.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <sqlite3.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const char* kSchema =
    "CREATE TABLE T_ART (IdArticulo VARCHAR(10) NOT NULL PRIMARY KEY, Nombre VARCHAR(20), Costo MONEY, Cant INT, "
    "Alta DATETIME)\n"
    "CREATE TABLE T_MOV (ID INTEGER PRIMARY KEY, IdArticulo VARCHAR(10), Fecha DATETIME, Importe NUMERIC(12,2))\n"
    "INSERT INTO T_ART VALUES ('1', 'peña', 3, 2, '31/12/2024'), ('2', 'Árbol', 4.5, 1, '2025-01-15 10:00')\n"
    "INSERT INTO T_MOV (IdArticulo, Fecha, Importe) VALUES ('1', '01/01/2025', 10), ('2', NULL, 2.5)";

const char* const kTexts[] = {
    "SELECT COUNT(*) FROM T_MOV m WHERE m.Fecha >= '01/01/2025' AND ISNULL(m.Fecha, '01/01/1900') < GETDATE() + 1",
    "SELECT x.Fecha FROM (SELECT IdArticulo, Fecha AS Fecha FROM T_MOV) x WHERE CONVERT(DATETIME, x.Fecha, 103) > '31/12/2024'",
    "INSERT INTO T_MOV (IdArticulo, Fecha, Importe) SELECT IdArticulo, Alta + 1, Costo / 2 FROM T_ART UNION ALL SELECT '3', '15/06/2024', 1",
    "UPDATE T_ART SET Alta = DATEADD(month, 1, Alta), Cant = Cant % 2 WHERE ltrim(IdArticulo) IN ('1 ', '2')",
    "BEGIN TRANSACTION\nDELETE FROM T_MOV WHERE Fecha BETWEEN '01/01/2025' AND '31/01/2025'\nUPDATE T_ART SET Costo = Costo / Cant\nCOMMIT TRANSACTION",
    "IF EXISTS (SELECT 1 FROM T_ART WHERE CAST(Alta AS DATE) = '31/12/2024') SELECT TOP 1 Nombre, AVG(Cant) FROM T_ART GROUP BY Nombre ORDER BY LTRIM(Nombre) ELSE SELECT 'a' UNION SELECT 'A'",
    "SELECT DATEDIFF(day, Alta, '01/02/2025'), MAX(UPPER(Nombre)), CASE LTRIM(Nombre) WHEN 'PENA' THEN 1 ELSE 0 END FROM T_ART a JOIN T_MOV m ON m.IdArticulo = a.IdArticulo GROUP BY Alta, Nombre",
};

// Never a file of its own: the fuzzed text must not attach or write other databases.
int authorize(void*, int action, const char*, const char*, const char*, const char*)
{
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// A bounded amount of work per text, whatever it asks for (a recursive query, a huge join).
int steps = 0;
int stopLongRuns(void*)
{
    return ++steps > 2000 ? 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    std::string text;
    if (size >= 2) {
        const std::string base = kTexts[data[0] % std::size(kTexts)];
        const size_t at = base.size() * data[1] / 256;
        text = base.substr(0, at) + std::string(reinterpret_cast<const char*>(data) + 2, size - 2) + base.substr(at);
    } else {
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    sqlite3_extended_result_codes(db, 1);
    kvo::ado::sqlite::registerFunctions(db);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, authorize, nullptr);
    kvo::ado::sqlite::SqliteSession session(db, ":memory:", 5);
    session.execute(kSchema, {});
    steps = 0;
    sqlite3_progress_handler(db, 1000, stopLongRuns, nullptr);
    const int64_t before = sqlite3_total_changes64(db);
    try {
        session.execute(text, {});
    } catch (const kvo::ado::DbException& e) {
        if (session.transactionLevel() != 0 || !sqlite3_get_autocommit(db))
            __builtin_trap();   // a failed text left its transaction open
        if (e.Description().find("Nothing of the text was run") != std::string::npos
            && sqlite3_total_changes64(db) != before)
            __builtin_trap();   // a refused text ran some of its statements
    }
    return 0;
}
