#pragma once
#include <string>

namespace kvo {

// On the embedded engine the statistics database is the file "KVO_ESTADISTICAS.db" beside the main
// database file, shared by every database of that folder as the server's one statistics database
// is. Its login is the credential "KVO_ESTADISTICAS" with the password of the settings.
class StatisticsDatabaseFile {
public:
    // The statistics file for a main database file.
    static std::string besides(const std::string& mainDatabaseFile);

    // Creates the statistics file beside `mainDatabaseFile` from `dbFolder`/estadisticas (its
    // schema, and its demo data with `demo`), with the statistics login's credential. An existing
    // file is left as it is; false then. Failures throw std::runtime_error.
    static bool createBesides(const std::string& mainDatabaseFile, const std::string& dbFolder, bool demo);
};

} // namespace kvo
