#include "data/DatabaseCreator.h"
#include "data/ConnectionText.h"
#include "data/SqlScan.h"
#include "data/ado/Connection.h"
#include "data/ado/Credentials.h"
#include "data/ado/DbException.h"
#include "data/ado/Recordset.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace kvo {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("No se puede leer " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> sqlFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void runFile(ado::Connection& cn, const fs::path& file)
{
    for (const std::string& statement : DatabaseCreator::statements(readFile(file))) {
        try {
            cn.Execute(statement);
        } catch (const ado::DbException& e) {
            throw std::runtime_error(file.filename().string() + ": " + e.Description() + "\n" + statement);
        }
    }
}

void setPasswords(ado::Connection& cn, const fs::path& file)
{
    if (!fs::exists(file))
        return;
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string user, password;
        if (!(words >> user) || user[0] == '#')
            continue;
        if (!(words >> password))
            throw std::runtime_error(file.filename().string() + ": falta la contraseña de " + user);
        ado::setUserPassword(cn, user, password);
    }
}

void removeDatabase(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file.string() + suffix, ignored);
}

[[noreturn]] void alreadyThere(const fs::path& path)
{
    throw std::runtime_error("El archivo " + path.string() + " ya existe; no se sobrescribe.");
}

// Gives the finished database its name in one step, failing on anything that stands there.
void moveIntoPlace(const std::string& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    // A file system without that rename: a second name made with the same refusal, then the first
    // one taken away.
    if ((errno == EINVAL || errno == ENOSYS) && ::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return;
    }
    if (errno == EEXIST)
        alreadyThere(to);
    throw std::runtime_error("No se pudo dar el nombre " + to.string() + " a la base de datos creada: "
                             + std::strerror(errno) + ".");
}

} // namespace

std::vector<std::string> DatabaseCreator::statements(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    bool hasCode = false;
    int words = 0;          // words of the statement so far
    bool trigger = false;   // a CREATE TRIGGER, whose body's statements end in ";" too
    int depth = 0;          // BEGIN and CASE not yet closed by their END inside a trigger
    for (const SqlScan::Piece& piece : SqlScan::scan(text)) {
        if (piece.is(';') && depth == 0) {
            if (hasCode)
                out.push_back(SqlScan::trim(current));
            current.clear();
            hasCode = false;
            words = 0;
            trigger = false;
            continue;
        }
        if (piece.kind == SqlScan::Kind::Comment)
            continue;
        if (piece.kind != SqlScan::Kind::Space)
            hasCode = true;
        if (piece.kind == SqlScan::Kind::Word) {
            ++words;
            if (words <= 4 && piece.isWord("TRIGGER"))
                trigger = true;
            else if (trigger && (piece.isWord("BEGIN") || piece.isWord("CASE")))
                ++depth;
            else if (trigger && depth > 0 && piece.isWord("END"))
                --depth;
        }
        current += piece.text;
    }
    if (hasCode)
        out.push_back(SqlScan::trim(current));
    return out;
}

void DatabaseCreator::create(const std::string& file, const std::string& dbFolder, bool demo,
                             const std::vector<std::pair<std::string, std::string>>& logins)
{
    const fs::path path = fs::absolute(file);
    const fs::path folder(dbFolder);
    const std::vector<fs::path> schema = sqlFiles(folder / "schema");
    if (schema.empty())
        throw std::runtime_error("No hay archivos de esquema en " + (folder / "schema").string());
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec)))
        alreadyThere(path);
    // A change log left at the name by an earlier database would be replayed into the new one on
    // its first open, mixing the two.
    for (const char* log : {"-wal", "-journal"})
        if (const fs::path left = path.string() + log; fs::exists(fs::symlink_status(left, ec)))
            throw std::runtime_error("El archivo " + left.string() + " es de una base de datos anterior y se "
                                     "aplicaría a la nueva; quítelo antes de crearla.");
    // The file holds the users' password hashes and all the data: it is made here, empty and the
    // owner's alone, under a name nobody had, beside the final one (the same file system, so the
    // move is one step). SQLite then takes it as a new database and gives its -wal and -shm files
    // the same mode. Until it is whole, nothing stands at the database's name for a program to open.
    std::string work = (path.parent_path() / ("." + path.filename().string() + ".creando-XXXXXX")).string();
    const int fd = ::mkostemp(work.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("No se pudo crear el archivo " + work + ": " + std::strerror(errno) + ".");
    ::close(fd);

    try {
        ado::Connection cn;
        cn.OpenForSetup(ConnectionText::sqlServer("sqlite", work, "", "", ""));
        for (const fs::path& f : schema)
            runFile(cn, f);
        if (demo) {
            for (const fs::path& f : sqlFiles(folder / "demo"))
                runFile(cn, f);
            setPasswords(cn, folder / "demo" / "credenciales.txt");
        }
        for (const auto& [user, password] : logins)
            ado::setUserPassword(cn, user, password);
        cn.Close();   // the last connection: its log is written into the file and removed
        moveIntoPlace(work, path);
    } catch (const ado::DbException& e) {
        removeDatabase(work);
        throw std::runtime_error(e.Description());
    } catch (...) {
        removeDatabase(work);
        throw;
    }
}

} // namespace kvo
