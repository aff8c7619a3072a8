#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kvo {

// Creates an embedded database through the program's own database layer (so the text collation is
// the one every connection registers): the schema files, then optionally the demo data and the
// demo users' passwords. Failures throw std::runtime_error with a message for the operator.
class DatabaseCreator {
public:
    // `dbFolder` holds schema/*.sql and demo/*.sql (run in name order) and demo/credenciales.txt
    // ("NAME PASSWORD" lines); `logins` are further users and passwords to set. The database is
    // built under a name of its own beside `file` and moved to `file` only when whole, so a
    // creation that fails or is interrupted leaves nothing at that name. An existing `file` (a link
    // too) is never touched.
    static void create(const std::string& file, const std::string& dbFolder, bool demo,
                       const std::vector<std::pair<std::string, std::string>>& logins = {});

    // The statements of a SQL file's text: cut at each ";" outside quotes and comments, and
    // outside the BEGIN ... END body of a CREATE TRIGGER.
    static std::vector<std::string> statements(const std::string& text);
};

} // namespace kvo
