#include "platform/LiveLock.h"
#include <cerrno>
#include <cstring>
#include <limits>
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

// A number's note: the node of the file it was written in, then the holder's name as a hash.
struct Note {
    uint64_t node = 0;
    uint64_t holder = 0;
};

constexpr int64_t kNoteSize = static_cast<int64_t>(sizeof(Note));

uint64_t hashOf(const std::string& text)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Where the number's note lies; none for a number whose note would lie past what a file can hold.
std::optional<off_t> noteOffset(int64_t number)
{
    if (number < 0 || number > (std::numeric_limits<int64_t>::max() >> 24) / kNoteSize)
        return std::nullopt;
    return static_cast<off_t>(number * kNoteSize);
}

std::optional<Note> noteHere(int fd, const std::string& holder)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return Note{static_cast<uint64_t>(st.st_ino), hashOf(holder)};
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
        lock.emplace(LiveLock(fd, number));
        return Result::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EAGAIN || error == EACCES)
        return Result::Held;
    why = std::strerror(error);
    return Result::Unavailable;
}

bool LiveLock::note(const std::string& holder)
{
    const std::optional<off_t> at = noteOffset(number_);
    const std::optional<Note> n = fd_ >= 0 && at ? noteHere(fd_, holder) : std::nullopt;
    return n && ::pwrite(fd_, &*n, sizeof *n, *at) == static_cast<ssize_t>(sizeof *n);
}

bool LiveLock::notedFor(const std::string& holder) const
{
    const std::optional<off_t> at = noteOffset(number_);
    const std::optional<Note> here = fd_ >= 0 && at ? noteHere(fd_, holder) : std::nullopt;
    Note read;
    return here && ::pread(fd_, &read, sizeof read, *at) == static_cast<ssize_t>(sizeof read)
        && read.node == here->node && read.holder == here->holder;
}

LiveLock::LiveLock(LiveLock&& other) noexcept : fd_(other.fd_), number_(other.number_) { other.fd_ = -1; }

LiveLock& LiveLock::operator=(LiveLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        number_ = other.number_;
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
