/*
 * Settles where files live on disk: a program folder, looked up once and kept for the whole
 * process, and a user folder, worked out and checked anew at each call. Both build on the same
 * environment reader, and the file functions only join a name to the folder. A changed environment
 * reaches the program folder only after resetProgramFolder empties the kept value.
 */
#include "platform/ProgramFolder.h"
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kvo {
namespace {

namespace fs = std::filesystem;

std::optional<std::string>& cached()
{
    static std::optional<std::string> folder;
    return folder;
}

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable and one set to nothing read alike, so callers test only for empty.
    return v ? std::string(v) : std::string();
}

bool writable(const std::string& folder)
{
    return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

std::string withoutTrailingSeparator(std::string folder)
{
    // The size test keeps the root "/" whole, while "/opt/kvo//" becomes "/opt/kvo".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string findFolder()
{
    std::string folder = env("KVO_PROGRAM_DIR");
    if (folder.empty()) {
        folder = executableFolder();
        // An unknown executable folder is empty, which counts as not writable and leads to the
        // data folder too.
        if (!writable(folder)) {
            std::string data = env("XDG_DATA_HOME");
            if (data.empty())
                data = env("HOME").empty() ? fs::temp_directory_path().string() : env("HOME") + "/.local/share";
            folder = data + "/insertos";
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);   // a folder that cannot be made shows up when its files are written
    return withoutTrailingSeparator(folder);
}

} // namespace

std::string executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string programFolder()
{
    if (!cached())
        cached() = findFolder();
    return *cached();
}

std::string programFile(const std::string& name)
{
    // Names may come written with Windows separators ("htmlhelp\\file.chm").
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return programFolder() + "/" + relative;
}

std::string userFolder()
{
    std::string base = env("XDG_DATA_HOME");
    if (base.empty()) {
        if (env("HOME").empty())
            return {};
        base = env("HOME") + "/.local/share";
    }
    const std::string folder = withoutTrailingSeparator(base) + "/insertos";
    std::error_code ec;
    // Only the last folder is made with 0700; its mkdir may fail because it already exists, so the
    // stat below decides.
    fs::create_directories(base, ec);
    ::mkdir(folder.c_str(), 0700);
    // Followed when it is a link: a user may keep his folders elsewhere. It must be his, and his alone.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // Mode 0750 leaves 050 under the mask and is narrowed; 0700 leaves 0 and skips the chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return folder;
}

std::string userFile(const std::string& name)
{
    const std::string folder = userFolder();
    // Without the empty test the name would land in the root, as "/name".
    return folder.empty() ? std::string() : folder + "/" + name;
}

void resetProgramFolder()
{
    cached().reset();
}

} // namespace kvo
