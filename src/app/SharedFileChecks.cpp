/*
 * Looks at the permissions and ownership of files that hold keys or data, and writes what it finds
 * to the error log. The key files are checked before connecting, and one that others can read is
 * closed to them. Database files are only reported, once the connections have been tried. The
 * installation's group, taken from the program folder, is the measure of who may read a database.
 */
#include "app/SharedFileChecks.h"
#include "app/ConectaEstadisticas.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "data/ado/sqlite/DatabaseFile.h"
#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>

namespace kvo {
namespace {

std::string octal(mode_t mode)
{
    // The mask drops the file type and leaves at most four octal digits, which fit the buffer with
    // the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string groupName(gid_t gid)
{
    const struct group* g = ::getgrgid(gid);
    // A group without an entry in the system's database is shown by its number.
    return g ? std::string(g->gr_name) : std::to_string(gid);
}

bool holdsKey(const std::string& path)
{
    return !ClsArchivoIni().LeeIni(path, CipherKey::kSection, CipherKey::kKey).empty();
}

// A file that holds (or is to hold) the user's cipher key.
void checkKeyFile(const std::string& path, bool usersOwnFile)
{
    if (path.empty())
        return;
    switch (ownFile(path)) {
    case OwnFile::OpenToOthers:
        // The mode is changed only when the file really holds a key, and the notice is written
        // only after the change succeeded.
        if (holdsKey(path) && ::chmod(path.c_str(), 0600) == 0)
            ErrorLog::notice("El archivo " + path
                             + " guarda la clave de cifrado de este usuario y lo podían leer otros usuarios; "
                               "ahora es solo suyo.");
        break;
    case OwnFile::NotOwn:
        // The user's own path is reported even without a key in it, because his key belongs there;
        // the installation's file only matters when it holds one.
        if (usersOwnFile || holdsKey(path))
            ErrorLog::notice("El archivo " + path
                             + " no es de este usuario (es de otro, un enlace o tiene otros nombres en el disco); "
                               "no se usa su clave de cifrado. La de este usuario va en "
                             + userFile(CipherKey::kSettingsFile) + ".");
        break;
    default:
        break;
    }
}

// A database file that users outside the installation's group can read.
void reportReadable(const std::string& databaseFile)
{
    struct stat st {};
    if (databaseFile.empty() || ::stat(databaseFile.c_str(), &st) != 0)
        return;
    struct stat folder {};
    const bool known = ::stat(programFolder().c_str(), &folder) == 0;
    const bool byOthers = (st.st_mode & S_IROTH) != 0;
    // Group reading counts only when the file's group differs from the program folder's: mode 0640
    // with the folder's group is not reported, with another group it is. If the folder cannot be
    // examined this test is left out and only reading by others counts.
    const bool byAnotherGroup = (st.st_mode & S_IRGRP) != 0 && known && st.st_gid != folder.st_gid;
    if (!byOthers && !byAnotherGroup)
        return;
    const std::string installationGroup = known ? groupName(folder.st_gid) : std::string("?");
    ErrorLog::notice("La base de datos " + databaseFile + " (modo " + octal(st.st_mode) + ", grupo "
                     + groupName(st.st_gid) + ") la pueden leer usuarios ajenos al grupo de la instalación ("
                     + installationGroup + "), y con cualquier programa leen sus datos y las claves cifradas de "
                     "sus usuarios. Para dejarla solo a ese grupo: chgrp " + installationGroup + " ARCHIVO; "
                     "chmod 0660 ARCHIVO (y lo mismo sus archivos -wal y -shm).");
}

} // namespace

void checkSharedFiles()
{
    const std::string own = userFile(CipherKey::kSettingsFile);
    checkKeyFile(own, true);
    const std::string installation = programFile(CipherKey::kSettingsFile);
    // Both paths can be the same file, which would otherwise be checked and reported twice.
    if (installation != own)
        checkKeyFile(installation, false);
}

void reportDatabaseFiles()
{
    for (DB_Dll* db : {&*gDB, &*gDBEstadisticas}) {
        // The try is inside the loop so that a failure with one database does not keep the other
        // from being looked at.
        try {
            if (!motorEmbebido(db->gConnString))
                continue;
            if (db->gOpenFlag) {
                reportReadable(db->gCnn.session().databaseFile());
                continue;
            }
            // A database that is not open has no session to ask for its file, so the path is
            // worked out from the configured name.
            const std::string refusal = ado::sqlite::otherNamesRefusal(ado::sqlite::resolveDatabaseFile(db->gDBName));
            if (!refusal.empty())
                ErrorLog::notice(refusal);
        } catch (const std::exception&) {
            // Nothing to tell of a database that cannot be looked at.
        }
    }
}

} // namespace kvo
