// insertos-db create DBFILE [--demo]: creates the embedded database from db/schema/*.sql and, with
// --demo, db/demo/*.sql with the demo users' passwords; and, when the folder has none yet, the
// statistics database KVO_ESTADISTICAS.db beside it from db/estadisticas.
#include "app/StatisticsDatabaseFile.h"
#include "data/DatabaseCreator.h"
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::cerr << "Uso: insertos-db create ARCHIVO [--demo]\n"
                 "  Crea la base de datos SQLite ARCHIVO con el esquema de db/schema y, con --demo,\n"
                 "  los datos de demostración de db/demo. No sobrescribe un archivo existente.\n";
    return 2;
}

// db/ beside the binary (an installed copy), else the source tree's.
std::string dbFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "db" / "schema"))
        return (exe.parent_path() / "db").string();
    return (fs::path(KVO_SOURCE_DIR) / "db").string();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::string(argv[1]) != "create")
        return usage();
    std::string file;
    bool demo = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--demo")
            demo = true;
        else if (file.empty() && !arg.starts_with("--"))
            file = arg;
        else
            return usage();
    }
    if (file.empty())
        return usage();
    try {
        const std::string db = dbFolder();
        kvo::DatabaseCreator::create(file, db, demo);
        if (kvo::StatisticsDatabaseFile::createBesides(file, db, demo))
            std::cout << "Base de estadísticas creada: " << kvo::StatisticsDatabaseFile::besides(fs::absolute(file).string())
                      << "\n";
    } catch (const std::exception& e) {
        std::cerr << "insertos-db: " << e.what() << "\n";
        return 1;
    }
    std::cout << "Base de datos creada: " << fs::absolute(file).string() << (demo ? " (con datos de demostración)" : "")
              << "\n";
    return 0;
}
