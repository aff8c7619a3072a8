#include "platform/PrivateFile.h"
#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <stdlib.h>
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

bool writePrivateFile(const std::string& path, std::string_view text, const std::string& workPath)
{
    std::string work;
    int fd = -1;
    if (!workPath.empty()) {
        work = workPath;
        if (::unlink(work.c_str()) != 0 && errno != ENOENT)
            return false;
        fd = ::open(work.c_str(), kCreate, S_IRUSR | S_IWUSR);
    } else {
        std::string pattern = path + ".XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);   // 0600, made by this call
        work = pattern;
    }
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(work.c_str(), path.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(work.c_str());
    errno = error;
    return false;
}

std::string runFolder()
{
    static std::mutex guard;
    static std::string temp;
    static std::string folder;
    const std::lock_guard lock(guard);
    const std::string currentTemp = QDir::tempPath().toStdString();   // empty when it does not exist
    if (!currentTemp.empty() && currentTemp == temp && ownPrivateFolder(folder))
        return folder;
    if (currentTemp.empty())
        throw std::runtime_error("No existe la carpeta temporal.");
    std::string pattern = currentTemp + "/insertos-XXXXXX";
    if (!::mkdtemp(pattern.data()))   // 0700, a name nobody had
        throw std::runtime_error("No se pudo crear una carpeta propia en la carpeta temporal " + currentTemp + ": "
                                 + std::strerror(errno) + ".");
    temp = currentTemp;
    folder = pattern;
    return folder;
}

} // namespace kvo
