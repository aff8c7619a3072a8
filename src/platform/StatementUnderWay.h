#pragma once
#include <functional>

namespace kvo {

// A database statement under way: while it waits for another program's write lock it lets the
// window system's events through, and with them the system's signal to end. Work that must not
// run inside a statement (the end by the system rolls back and closes the connection) waits
// until the last one under way has returned.
class StatementUnderWay {
public:
    StatementUnderWay() noexcept;
    ~StatementUnderWay();
    StatementUnderWay(const StatementUnderWay&) = delete;
    StatementUnderWay& operator=(const StatementUnderWay&) = delete;

    static bool any();
    // Runs `work` now when no statement is under way; else it is kept (the latest replaces an
    // earlier one) and runs from the event loop once the last has returned.
    static void afterStatements(std::function<void()> work);
};

} // namespace kvo
