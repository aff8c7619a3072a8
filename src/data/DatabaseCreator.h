#pragma once
#include <string>
#include <vector>

namespace kvo {

// Creates an embedded database through the program's own database layer (so the text collation is
// the one every connection registers): the schema files, then optionally the demo data and the
// demo users' passwords. Failures throw std::runtime_error with a message for the operator.
class DatabaseCreator {
public:
    // `dbFolder` holds schema/*.sql and demo/*.sql (run in name order) and demo/credenciales.txt
    // ("NAME PASSWORD" lines). An existing `file` is never touched; a failed creation leaves no file.
    static void create(const std::string& file, const std::string& dbFolder, bool demo);

    // The statements of a SQL file's text: cut at each ";" outside quotes and comments, and
    // outside the BEGIN ... END body of a CREATE TRIGGER.
    static std::vector<std::string> statements(const std::string& text);
};

} // namespace kvo
