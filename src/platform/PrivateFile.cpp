#include "platform/PrivateFile.h"
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

[[noreturn]] void cannotCreate(const std::string& path, int error)
{
    if (error == EEXIST)
        throw std::runtime_error("El archivo " + path + " ya existe; no se sobrescribe.");
    throw std::runtime_error("No se pudo crear el archivo " + path + ": " + std::strerror(error) + ".");
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool ownPrivateFolder(const std::string& folder)
{
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0077) == 0;
}

PrivateFile PrivateFile::create(const std::string& path)
{
    const int fd = ::open(path.c_str(), kCreate, S_IRUSR | S_IWUSR);
    if (fd < 0)
        cannotCreate(path, errno);
    return PrivateFile(path, fd);
}

PrivateFile PrivateFile::replace(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        cannotCreate(path, errno);
    return create(path);
}

PrivateFile PrivateFile::createNew(const std::string& folder, const std::string& name, const std::string& extension)
{
    const QDir dir(QString::fromStdString(folder));
    for (int n = 1;; ++n) {
        const std::string file = n == 1 ? name + extension : name + " (" + std::to_string(n) + ")" + extension;
        const std::string path = dir.filePath(QString::fromStdString(file)).toStdString();
        const int fd = ::open(path.c_str(), kCreate, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            return PrivateFile(path, fd);
        if (errno != EEXIST || n >= 10000)
            cannotCreate(path, errno);
    }
}

PrivateFile::PrivateFile(PrivateFile&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_)
{
    other.fd_ = -1;
}

PrivateFile::~PrivateFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string PrivateFile::openPath() const
{
    return "/proc/self/fd/" + std::to_string(fd_);
}

bool PrivateFile::write(std::string_view text)
{
    return fd_ >= 0 && writeAll(fd_, text);
}

bool PrivateFile::close()
{
    if (fd_ < 0)
        return false;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

namespace {

// A new file for the contents that go to `path`, mode 0600 until it is complete: at `workPath` when
// given (whatever stood there is taken away first, never opened), else at a fresh name beside
// `path`. `work` receives its name.
int openWorkFile(const std::string& path, const std::string& workPath, std::string& work)
{
    if (!workPath.empty()) {
        if (::unlink(workPath.c_str()) == 0 || errno == ENOENT) {
            work = workPath;
            return ::open(work.c_str(), kCreate, S_IRUSR | S_IWUSR);
        }
        // Another user's work file where the folder keeps it his (sticky): a name of our own instead.
        if (errno != EACCES && errno != EPERM)
            return -1;
    }
    std::string pattern = path + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);   // 0600, made by this call
    work = pattern;
    return fd;
}

bool replaceWhole(const std::string& path, std::string_view text, const std::string& workPath, mode_t mode)
{
    std::string work;
    const int fd = openWorkFile(path, workPath, work);
    if (fd < 0)
        return false;
    // fchmod, not the creation mode: the umask would take the others' bits away again.
    bool ok = (mode == (S_IRUSR | S_IWUSR) || ::fchmod(fd, mode) == 0) && writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(work.c_str(), path.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(work.c_str());
    errno = error;
    return false;
}

OwnFile judge(const struct stat& st)
{
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
        return OwnFile::NotOwn;
    return (st.st_mode & 077) != 0 ? OwnFile::OpenToOthers : OwnFile::Private;
}

// The run folder in use and the descriptor that holds it.
struct RunFolder {
    std::mutex guard;
    std::string temp;
    std::string folder;
    int held = -1;
};

RunFolder& current()
{
    static RunFolder run;
    return run;
}

// Now as the file times of `folder` read: the stamp of a file made there for the purpose. A folder's
// age is then told from stamps of one kind, read the same way, whatever the process's clock says
// (a clock set apart from the kernel's shifts what stat reads, and only that). nullopt when no file
// can be made there.
std::optional<time_t> stampNow(const std::string& folder)
{
    std::string probe = folder + "/insertos-reloj-XXXXXX";
    const int fd = ::mkstemp(probe.data());   // 0600, a name nobody had
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    const bool read = ::lstat(probe.c_str(), &st) == 0;
    ::unlink(probe.c_str());
    ::close(fd);
    if (!read)
        return std::nullopt;
    return st.st_mtime;
}

constexpr const char* kRunPrefix = "insertos-";
constexpr time_t kRunFolderKeptFor = 24 * 60 * 60;

} // namespace

bool writePrivateFile(const std::string& path, std::string_view text, const std::string& workPath)
{
    return replaceWhole(path, text, workPath, S_IRUSR | S_IWUSR);
}

bool writeInstallationFile(const std::string& path, std::string_view text, const std::string& workPath)
{
    return replaceWhole(path, text, workPath, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

bool openToInstallation(const std::string& path)
{
    // Judged and changed through one descriptor opened without following a link: a link put at the
    // name meanwhile, or a second name of another file of this user's (a hard link), never makes
    // that file readable to all.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool opened = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && st.st_nlink == 1 && (st.st_mode & 07777) != 0644 && ::fchmod(fd, 0644) == 0;
    ::close(fd);
    return opened;
}

OwnFile ownFile(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? OwnFile::Missing : OwnFile::NotOwn;
    return judge(st);
}

OwnFile ownFile(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return OwnFile::NotOwn;
    return judge(st);
}

std::string runFolder()
{
    RunFolder& run = current();
    const std::lock_guard lock(run.guard);
    const std::string currentTemp = QDir::tempPath().toStdString();   // empty when it does not exist
    if (!currentTemp.empty() && currentTemp == run.temp && ownPrivateFolder(run.folder))
        return run.folder;
    if (currentTemp.empty())
        throw std::runtime_error("No existe la carpeta temporal.");
    std::string pattern = currentTemp + "/" + kRunPrefix + "XXXXXX";
    if (!::mkdtemp(pattern.data()))   // 0700, a name nobody had
        throw std::runtime_error("No se pudo crear una carpeta propia en la carpeta temporal " + currentTemp + ": "
                                 + std::strerror(errno) + ".");
    run.temp = currentTemp;
    run.folder = pattern;
    // Held while the run lasts, so that a later run's clean-up leaves it alone.
    if (run.held >= 0)
        ::close(run.held);
    run.held = ::open(run.folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (run.held >= 0)
        ::flock(run.held, LOCK_SH);
    return run.folder;
}

int removeFinishedRunFolders()
{
    const std::string temp = QDir::tempPath().toStdString();
    if (temp.empty())
        return 0;
    const std::optional<time_t> now = stampNow(temp);
    if (!now)
        return 0;
    const time_t before = *now - kRunFolderKeptFor;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != std::strlen(kRunPrefix) + 6 || name.rfind(kRunPrefix, 0) != 0)
            continue;
        // "insertos-" and a user number is the folder of the reservation locks, no run's.
        if (name.find_first_not_of("0123456789", std::strlen(kRunPrefix)) == std::string::npos)
            continue;
        const std::string path = entry.path().string();
        // Only what a run of this user made: his own folder, as mkdtemp left it, no link.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
            || (st.st_mode & 07777) != 0700 || st.st_mtime > before)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A running program holds its folder; a finished one holds nothing.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code gone;
            std::filesystem::remove_all(path, gone);
            if (!gone)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}

} // namespace kvo
