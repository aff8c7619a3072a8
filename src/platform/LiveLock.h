#pragma once
#include <optional>
#include <string>

namespace kvo {

// A lock on a name that one holder at a time has among the programs this user runs on this
// workstation: held from `tryTake` until it is released or destroyed, and released by the system
// when the program ends however it ends (closed, killed, a crash), so that a lock never outlives
// the program that took it. Two holders in one program exclude each other as two programs do.
// The locks live in a folder of the user's own (the session's runtime folder, else one in the
// temporary folder), as empty files that are never followed through a link; a lock's file goes
// with its holder (one killed leaves it to the next holder, who takes it away in turn).
class LiveLock {
public:
    enum class Result {
        Taken,       // the lock is ours
        Held,        // a live program holds it
        Unavailable  // no lock can be taken here (no folder of our own): nobody can be told to hold it
    };
    // Takes the lock of `name` (letters, digits, "-" and "_"; anything else is replaced) unless a
    // live holder has it.
    static Result tryTake(const std::string& name, std::optional<LiveLock>& lock);

    LiveLock(LiveLock&& other) noexcept;
    LiveLock& operator=(LiveLock&& other) noexcept;
    LiveLock(const LiveLock&) = delete;
    LiveLock& operator=(const LiveLock&) = delete;
    ~LiveLock();

private:
    LiveLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void release();
    int fd_ = -1;
    std::string path_;
};

} // namespace kvo
