#include "platform/LiveLock.h"
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

// The user's own folder (a directory, not a link, ours, closed to others), made when missing.
bool ownFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 0077) == 0;
}

// The session's runtime folder when the system gives one (private and emptied at logout), else
// one of the user's own in the temporary folder; empty when neither can be had.
std::string lockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const std::string folder = std::string(runtime) + "/insertos";
        if (ownFolder(folder))
            return folder;
    }
    const std::string temp = QDir::tempPath().toStdString();
    if (temp.empty())
        return {};
    const std::string folder = temp + "/insertos-" + std::to_string(::geteuid());
    return ownFolder(folder) ? folder : std::string();
}

std::string fileName(const std::string& name)
{
    std::string s;
    for (char c : name)
        s += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ? c : '_';
    return s + ".lock";
}

} // namespace

LiveLock::Result LiveLock::tryTake(const std::string& name, std::optional<LiveLock>& lock)
{
    lock.reset();
    const std::string folder = lockFolder();
    if (folder.empty())
        return Result::Unavailable;
    const std::string path = folder + "/" + fileName(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return Result::Unavailable;
    // Each open is a holder of its own: a second one in this program is refused as another
    // program's would be.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::Held : Result::Unavailable;
    }
    lock.emplace(LiveLock(fd));
    return Result::Taken;
}

LiveLock::LiveLock(LiveLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

LiveLock& LiveLock::operator=(LiveLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Closing the only open of the file releases its lock.
LiveLock::~LiveLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace kvo
