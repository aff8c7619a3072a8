#include "platform/LiveLock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

// The file as this open made it, or as it is when another program made it first: a plain file
// under one name, reached without a link.
int openLockFile(const std::string& path, std::string& why)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
    if (fd >= 0) {
        // Read and written by the installation's group, as the database: the umask would take
        // the group's writing away, and the other users could not lock.
        ::fchmod(fd, 0660);
        return fd;
    }
    if (errno == EEXIST)
        fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = errno == ELOOP    ? std::string("es un enlace")
            : errno == EISDIR ? std::string("no es un archivo común")
                              : std::string(std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        why = S_ISREG(st.st_mode) ? "tiene " + std::to_string(st.st_nlink) + " nombres en el disco"
                                  : std::string("no es un archivo común");
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string LiveLock::lockFileOf(const std::string& databaseFile) { return databaseFile + ".reservas"; }

LiveLock::Result LiveLock::tryTake(const std::string& lockFile, int64_t number, std::optional<LiveLock>& lock,
                                   std::string& why)
{
    lock.reset();
    why.clear();
    if (number < 0) {
        why = "número fuera de rango";
        return Result::Unavailable;
    }
    const int fd = openLockFile(lockFile, why);
    if (fd < 0)
        return Result::Unavailable;
    // A lock of the open file description: released when this open closes, however the program
    // ends, and not shared by the program's other opens of the file.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(number);
    range.l_len = 1;
    int taken = 0;
    while ((taken = ::fcntl(fd, F_OFD_SETLK, &range)) != 0 && errno == EINTR) {
    }
    if (taken == 0) {
        lock.emplace(LiveLock(fd));
        return Result::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EAGAIN || error == EACCES)
        return Result::Held;
    why = std::strerror(error);
    return Result::Unavailable;
}

LiveLock::LiveLock(LiveLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

LiveLock& LiveLock::operator=(LiveLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

LiveLock::~LiveLock() { release(); }

// Closing the holder's only open releases its lock; the file stays for the other programs.
void LiveLock::release()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace kvo
