#include "data/ado/sqlite/DatabaseFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Trim.h"
#include <filesystem>
#include <sys/stat.h>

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
    fs::path resolved = fs::canonical(p, ec);
    if (!ec)
        return resolved.string();
    resolved = fs::canonical(p.parent_path(), ec);
    if (!ec && p.has_filename() && p.filename() != "." && p.filename() != "..")
        return (resolved / p.filename()).string();
    return p.string();   // leads nowhere: the open fails and names it
}

std::string otherNamesRefusal(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink <= 1)
        return {};
    return "El archivo de la base de datos " + path + " tiene " + std::to_string(st.st_nlink)
        + " nombres en el disco (enlaces duros) y no se abre: por cada nombre se llevaría un registro de cambios "
          "aparte, y los usuarios de un nombre dejarían de ver el trabajo de los otros. Deje un solo nombre.";
}

} // namespace kvo::ado::sqlite
