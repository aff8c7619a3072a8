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
//
// Whoever can write the folder can also remove or replace the file while programs hold locks in
// it; a program then finds the number free in the new file while the holder still runs on in the
// old one. So a holder notes in the file, for its number, who it is and which file it took the
// lock in, and a free lock proves its holder gone only where that note names him in this very file
// (a file in use is never freed, so no other can get its identity while the holder runs).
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

    // Notes that `holder` holds the number in this file; false when it could not be written.
    bool note(const std::string& holder);
    // Whether the file's note of the number says that `holder` took it in this very file.
    bool notedFor(const std::string& holder) const;

private:
    LiveLock(int fd, int64_t number) : fd_(fd), number_(number) {}
    void release();
    int fd_ = -1;
    int64_t number_ = -1;
};

} // namespace kvo
