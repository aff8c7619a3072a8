#pragma once
#include "data/ado/Error.h"
#include <string_view>
#include <vector>

struct sqlite3;

namespace kvo::ado::sqlite {

// SQLite's failure as the errors SQL Server would have given through ADO: the native number the
// callers test (2627, 547, 207, 208, 8152, 102 ...), its SQL state and ADO's HRESULT. Statement-
// ending errors are followed by SQL Server's closing message (3621), as the server sends it. A
// refusal the user may meet carries its notice in Spanish, naming what was refused and, for the
// database's own failures, the file (`file`, when known) and what to do.
std::vector<Error> sqliteErrors(int resultCode, std::string_view message, std::string_view file = {});
// The same from the connection's last error, its main file named.
std::vector<Error> sqliteErrors(sqlite3* db, int resultCode);
// One error entry of this engine.
Error engineError(long number, long native, std::string state, std::string description);

} // namespace kvo::ado::sqlite
