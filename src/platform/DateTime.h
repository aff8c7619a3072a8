#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// A calendar date and time of day to the millisecond, with no time zone (as the database stores it).
class DateTime {
public:
    DateTime() = default;
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // ISO text: "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.mmm]]" or with a "T"; nullopt when malformed.
    static std::optional<DateTime> parseIso(std::string_view text);
    // Day-first text: "DD/MM/YYYY" with an optional time "HH:MM[:SS]"; "-" or "." may separate the date.
    // A two-digit year as stored "dd/mm/yy" texts have it: 00-29 this century, 30-99 the last.
    static std::optional<DateTime> parseDayFirst(std::string_view text);
    // A date the user typed: day first as parseDayFirst reads it (never ISO), blanks of any kind
    // around, and a two-digit year taken in the hundred years from 80 before the current year
    // (now()) to 19 after it: "1/1/30" is 2030 in 2026, "1/1/47" 1947.
    static std::optional<DateTime> parseTyped(std::string_view text);
    // A date the program or the database wrote: ISO or day first, as above (never the
    // workstation's short date, which may be month first or name the month).
    static std::optional<DateTime> parseStored(std::string_view text);
    // The one clock the program reads: the system's, unless a test has fixed it.
    static DateTime now();
    // Makes now() answer `at` until called again (nullopt: the system clock); returns what it answered before.
    static std::optional<DateTime> fixNow(std::optional<DateTime> at);
    // The system clock now() reads while it is not fixed; a test gives its own, to read the
    // system's way at instants of its choosing. Returns the one before.
    using SystemClock = timespec (*)();
    static SystemClock readSystemClockWith(SystemClock clock);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // 1 = Sunday ... 7 = Saturday.
    int weekday() const;
    bool hasTime() const { return msOfDay_ != 0; }
    DateTime datePart() const { DateTime d; d.days_ = days_; return d; }
    DateTime addDays(int64_t n) const { DateTime d = *this; d.days_ += n; return d; }
    int64_t daysSinceEpoch() const { return days_; }   // 1970-01-01 is 0
    int64_t msOfDay() const { return msOfDay_; }

    std::string toIsoDate() const;             // YYYY-MM-DD
    std::string toIso() const;                 // YYYY-MM-DD HH:MM:SS (".mmm" when there are milliseconds)
    std::string toDayFirst() const;            // DD/MM/YYYY
    std::string toDayFirstWithTime() const;    // DD/MM/YYYY HH:MM:SS

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t days_ = 0;
    int64_t msOfDay_ = 0;
};

} // namespace kvo
