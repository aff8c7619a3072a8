/*
 * Works out where the statistics database belongs and creates it there unless the name is already
 * taken.
 */
#include "app/StatisticsDatabaseFile.h"
#include "app/AppSettings.h"
#include "app/ConectaEstadisticas.h"
#include "data/DatabaseCreator.h"
#include <filesystem>
#include <stdexcept>

namespace kvo {

namespace fs = std::filesystem;

std::string StatisticsDatabaseFile::besides(const std::string& mainDatabaseFile)
{
    return (fs::path(mainDatabaseFile).parent_path() / (std::string(kBaseEstadisticas) + ".db")).string();
}

bool StatisticsDatabaseFile::createBesides(const std::string& mainDatabaseFile, const std::string& dbFolder, bool demo)
{
    // Made absolute first, so that a bare file name has a folder to take as its parent.
    const std::string file = besides(fs::absolute(mainDatabaseFile).string());
    std::error_code ec;
    // symlink_status does not follow links, so even a link whose target is gone counts as existing
    // and nothing is created through it.
    if (fs::exists(fs::symlink_status(file, ec)))
        return false;
    // Without a password no login can open it until one is set.
    std::vector<std::pair<std::string, std::string>> logins;
    if (const std::string clave = AppSettings::claveEstadisticas(); !clave.empty())
        logins.emplace_back(kBaseEstadisticas, clave);
    DatabaseCreator::create(file, (fs::path(dbFolder) / "estadisticas").string(), demo, logins);
    return true;
}

} // namespace kvo
