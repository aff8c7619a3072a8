/*
 * Turns the name given for a database into a path on the disk and words, in Spanish, the reasons
 * for not opening it. The refusals take the path as it stands and do not resolve links for the
 * caller, so resolveDatabaseFile has to run first. They look at the disk as it is at that moment
 * and open nothing. An empty answer means no objection, except that readOnlyRefusal takes the
 * refusal as settled and only tells its cause.
 */
#include "data/ado/sqlite/DatabaseFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Trim.h"
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kvo::ado::sqlite {

namespace fs = std::filesystem;

std::string resolveDatabaseFile(std::string_view name)
{
    const std::string text(trimmed(name, " \t"));
    if (text.empty() || text == ":memory:")
        return text;
    fs::path p(text);
    if (p.is_relative())
        p = fs::path(kvo::programFolder()) / p;
    // Never cut ".." out of the text: after a link it leads out of where the link leads, not back
    // out of the link.
    std::error_code ec;
    // Works only when the whole path exists, and then it replaces the links, "." and ".." in it. A
    // missing file makes it fail, which leads to the folder's turn below.
    fs::path resolved = fs::canonical(p, ec);
    if (!ec)
        return resolved.string();
    resolved = fs::canonical(p.parent_path(), ec);
    // A last part of "." or ".." is no name a new file could have, and joining it would put back
    // what the resolving removed.
    if (!ec && p.has_filename() && p.filename() != "." && p.filename() != "..")
        return (resolved / p.filename()).string();
    return p.string();   // leads nowhere: the open fails and names it
}

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so each one closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {

// The top folder of the disk that holds `folder`: every name of a file on it is under that one.
std::string diskTop(const std::string& folder, dev_t device)
{
    fs::path top(folder);
    // Climbs while the parent is on the same device. With a disk mounted at /srv, /srv/kvo/datos
    // climbs to /srv and stops, since / has another device number. At the root the parent is the
    // path itself, which ends the loop.
    for (fs::path up = top.parent_path(); up != top && !up.empty(); up = top.parent_path()) {
        struct stat st {};
        if (::stat(up.c_str(), &st) != 0 || st.st_dev != device)
            break;
        top = up;
    }
    return top.string();
}

// " (grupo G, permisos 0770)" of a file or folder; empty when it cannot be read.
std::string groupAndMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    const struct group* g = ::getgrgid(st.st_gid);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return " (grupo " + (g ? std::string(g->gr_name) : std::to_string(st.st_gid)) + ", permisos " + mode + ")";
}

} // namespace

std::string otherNamesRefusal(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink <= 1)
        return {};
    const std::string top = diskTop(fs::path(path).parent_path().string(), st.st_dev);
    return "El archivo de la base de datos " + path + " tiene " + std::to_string(st.st_nlink)
        + " nombres en el disco (enlaces duros) y no se abre: por cada nombre se llevaría un registro de cambios "
          "aparte, y los usuarios de un nombre dejarían de ver el trabajo de los otros. Deje un solo nombre.\n"
          "Es el archivo " + std::to_string(st.st_ino) + " (inodo) del dispositivo "
        + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev))
        + "; sus nombres los lista el comando:\n    find " + shellQuoted(top.empty() ? "/" : top) + " -xdev -inum "
        + std::to_string(st.st_ino) + "\n";
}

std::string folderRefusal(const std::string& path)
{
    fs::path folder;
    for (const fs::path& part : fs::path(path).parent_path()) {
        folder /= part;
        // Asks with the effective user, as an open does. Failures other than EACCES, such as a
        // missing folder, are passed over because they are not a matter of permission.
        if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0 || errno != EACCES)
            continue;
        return "No se puede abrir la base de datos " + path
            + ": el usuario del sistema no tiene permiso para entrar en la carpeta " + folder.string()
            + groupAndMode(folder.string()) + ".";
    }
    return {};
}

std::string readOnlyRefusal(const std::string& path)
{
    // errno is read only after a failed call; EROFS tells a read-only disk from denied
    // permissions.
    const bool disk = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EROFS;
    return "No se puede abrir la base de datos " + path + ": "
        + (disk ? "el disco que la guarda está montado solo para lectura"
                : "el usuario del sistema no tiene permiso para escribir en el archivo" + groupAndMode(path))
        + ".";
}

} // namespace kvo::ado::sqlite
