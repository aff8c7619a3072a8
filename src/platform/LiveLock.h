#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kvo {

// A number that one program at a time holds among every program that uses one embedded database,
// whoever runs it and from whichever workstation: a lock on the number's byte of the database's
// lock file, a file beside the database that its users share as they share the database (group
// read and write). The system releases it when the holder lets it go or ends however it ends
// (closed, killed, a crash), so a lock never outlives the program that took it. Each holder is an
// open of its own: two holders in one program exclude each other as two programs do. The file is
// made by this very open or opened as it is, never through a link, and never taken away.
class LiveLock {
public:
    enum class Result {
        Taken,       // the lock is ours
        Held,        // a live program holds it
        Unavailable  // no lock can be taken (the file cannot be made or used): nobody can tell
    };
    // The lock file of the database at `databaseFile`.
    static std::string lockFileOf(const std::string& databaseFile);
    // Takes the lock of `number` in `lockFile` unless a live holder has it; `why` says what made
    // it Unavailable.
    static Result tryTake(const std::string& lockFile, int64_t number, std::optional<LiveLock>& lock,
                          std::string& why);

    LiveLock(LiveLock&& other) noexcept;
    LiveLock& operator=(LiveLock&& other) noexcept;
    LiveLock(const LiveLock&) = delete;
    LiveLock& operator=(const LiveLock&) = delete;
    ~LiveLock();

private:
    explicit LiveLock(int fd) : fd_(fd) {}
    void release();
    int fd_ = -1;
};

} // namespace kvo
