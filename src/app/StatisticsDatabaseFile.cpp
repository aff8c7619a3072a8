#include "app/StatisticsDatabaseFile.h"
#include "app/AppSettings.h"
#include "app/ConectaEstadisticas.h"
#include "data/ConnectionText.h"
#include "data/DatabaseCreator.h"
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "data/ado/DbException.h"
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
    const std::string file = besides(fs::absolute(mainDatabaseFile).string());
    if (fs::exists(file))
        return false;
    DatabaseCreator::create(file, (fs::path(dbFolder) / "estadisticas").string(), demo);
    const std::string clave = AppSettings::claveEstadisticas();
    if (clave.empty())
        return true;   // no login can open it until a password is set
    try {
        ado::Connection cn;
        cn.OpenForSetup(ConnectionText::sqlServer("sqlite", file, "", "", ""));
        ado::setUserPassword(cn, kBaseEstadisticas, clave);
        cn.Close();
    } catch (const ado::DbException& e) {
        std::error_code ignored;
        fs::remove(file, ignored);
        throw std::runtime_error(e.Description());
    }
    return true;
}

} // namespace kvo
