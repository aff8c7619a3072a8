#pragma once
#include <string>
#include <string_view>

namespace kvo::ado::sqlite {

// The file an embedded database's name leads to, resolved once as the system resolves it (each link
// and ".." where it stands in the name), so that the file the engine opens and the name the access
// check reads are one. Relative names start at the program folder. The result holds no link, "."
// or ".."; for a file not made yet, its folder is resolved and its own name kept. ":memory:" and
// the empty name come back as they are.
std::string resolveDatabaseFile(std::string_view name);

// The refusal of a database file with more than one name on the disk (hard links): SQLite keeps a
// change log (-wal) per name, so the users of one name would stop seeing the others' work and a
// stale log could later undo it. Empty when the file at `path` has one name (or is no file).
std::string otherNamesRefusal(const std::string& path);

} // namespace kvo::ado::sqlite
