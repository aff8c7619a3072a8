#pragma once
#include "platform/DateTime.h"
#include <optional>

namespace kvo::test {

// The moment the tests run at: every test program fixes the clock there (TestMain, and the demo
// database the tests copy), so that no test depends on the hour or the day it runs. Dates written
// into tests are placed around it.
inline DateTime testNow() { return *DateTime::fromParts(2026, 12, 15, 9, 30); }

// Fixes the clock at another moment for a scope, and puts the previous one back after it.
class FixedClock {
public:
    explicit FixedClock(const DateTime& at) : previous_(DateTime::fixNow(at)) {}
    ~FixedClock() { DateTime::fixNow(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    std::optional<DateTime> previous_;
};

} // namespace kvo::test
