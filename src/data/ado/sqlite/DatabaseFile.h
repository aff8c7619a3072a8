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

// The refusal of a database whose folder, or one above it, this user of the system may not enter
// (a user outside the installation's group, its folders being 2770): the folder, its group and
// its permissions. Empty when every folder on the way lets him in.
std::string folderRefusal(const std::string& path);

// The refusal of a database file that the system opened for reading only (the file's permissions
// deny this user writing, or its disk is mounted read-only): every run writes its session row, so
// it could not go far. Says which and why.
std::string readOnlyRefusal(const std::string& path);

// A text as a shell takes it for one word, whatever it holds (the commands the refusals give an
// administrator to type).
std::string shellQuoted(const std::string& text);

} // namespace kvo::ado::sqlite
