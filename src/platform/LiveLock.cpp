#include "platform/LiveLock.h"
#include "platform/PrivateFile.h"
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

// The user's own folder, made when missing.
bool ownFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    return ownPrivateFolder(folder);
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
    std::string path = folder + "/" + fileName(name);
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return Result::Unavailable;
        // Each open is a holder of its own: a second one in this program is refused as another
        // program's would be.
        int taken = 0;
        while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (taken != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Result::Held : Result::Unavailable;
        }
        // The holder that released the file took it away: a lock on a file no longer at the name
        // guards nothing, and the name is tried again.
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino) {
            lock.emplace(LiveLock(fd, std::move(path)));
            return Result::Taken;
        }
        ::close(fd);
    }
}

LiveLock::LiveLock(LiveLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

LiveLock& LiveLock::operator=(LiveLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

LiveLock::~LiveLock() { release(); }

// The file goes while it is still locked, so that whoever opened it meanwhile finds it gone once
// it gets the lock; closing the only open then releases the lock.
void LiveLock::release()
{
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace kvo
