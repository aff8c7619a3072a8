#include "platform/DateTime.h"
#include "platform/Trim.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <utility>

namespace kvo {
namespace {

std::chrono::year_month_day civil(int64_t days)
{
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

// Reads from minDigits to maxDigits digits at `pos`.
bool readNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out)
{
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    if (pos - start < minDigits)
        return false;
    out = value;
    return true;
}

// "HH:MM[:SS[.fraction]]" from `pos` to the end of the text.
bool readTime(std::string_view text, size_t pos, bool allowFraction, int& h, int& mi, int& s, int& ms)
{
    h = mi = s = ms = 0;
    if (!readNumber(text, pos, 1, 2, h) || pos >= text.size() || text[pos] != ':')
        return false;
    ++pos;
    if (!readNumber(text, pos, 2, 2, mi))
        return false;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readNumber(text, pos, 2, 2, s))
            return false;
        if (allowFraction && pos < text.size() && text[pos] == '.') {
            ++pos;
            size_t start = pos;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Milliseconds; finer digits (the database may keep seven) are dropped.
                if (digits < 3)
                    ms = ms * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (pos == start || digits > 9)
                return false;
            for (; digits < 3; ++digits)
                ms *= 10;
        }
    }
    return pos == text.size();
}

std::string twoDigits(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Two digits of 0 to 99 written at `at`, without printf: a price lookup writes the day for every article.
void putTwoDigits(std::string& s, size_t at, int v)
{
    s[at] = static_cast<char>('0' + v / 10);
    s[at + 1] = static_cast<char>('0' + v % 10);
}

// What now() answers while a test has fixed the clock.
std::optional<DateTime>& fixedNow()
{
    static std::optional<DateTime> at;
    return at;
}

// The system clock's second and millisecond in the workstation's zone. The zone is looked up
// again (tzset, which reads its file) when the second changes or TZ does, not at every reading:
// an entry reads the clock for each of its lines, and a change of the zone is still seen at the
// next reading. Within one second and one zone the parts are those already worked out: a bulk add
// reads the clock for every article.
struct LocalClock {
    std::tm parts;
    int millisecond;
};

timespec realtimeClock()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return ts;
}

DateTime::SystemClock& systemClock()
{
    static DateTime::SystemClock clock = realtimeClock;
    return clock;
}

LocalClock readLocalClock()
{
    static std::mutex guard;
    static std::time_t lookedUpAt = -1;
    static std::optional<std::string> zoneLookedUp;
    static std::tm partsOfSecond{};
    const timespec ts = systemClock()();
    LocalClock c{};
    c.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    const std::lock_guard lock(guard);
    const char* zone = std::getenv("TZ");
    const bool zoneChanged = zone ? !zoneLookedUp || *zoneLookedUp != zone : zoneLookedUp.has_value();
    if (ts.tv_sec != lookedUpAt || zoneChanged) {
        ::tzset();
        ::localtime_r(&ts.tv_sec, &partsOfSecond);
        lookedUpAt = ts.tv_sec;
        zoneLookedUp = zone ? std::optional<std::string>(zone) : std::nullopt;
    }
    c.parts = partsOfSecond;
    return c;
}

} // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond)
{
    if (year < 1 || year > 9999)
        return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                    std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || month > 12 || day < 1 || !ymd.ok())
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0
        || millisecond > 999)
        return std::nullopt;
    DateTime d;
    d.days_ = std::chrono::sys_days{ymd}.time_since_epoch().count();
    d.msOfDay_ = ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return d;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text)
{
    text = trimmed(text);
    size_t pos = 0;
    int y = 0, m = 0, d = 0;
    if (!readNumber(text, pos, 4, 4, y) || pos >= text.size() || text[pos++] != '-'
        || !readNumber(text, pos, 2, 2, m) || pos >= text.size() || text[pos++] != '-'
        || !readNumber(text, pos, 2, 2, d))
        return std::nullopt;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T')
            return std::nullopt;
        if (!readTime(text, pos + 1, true, h, mi, s, ms))
            return std::nullopt;
    }
    return fromParts(y, m, d, h, mi, s, ms);
}

namespace {

// Day-first text; a two-digit year is the one with those last digits among the hundred years from
// `firstYear` on.
std::optional<DateTime> dayFirst(std::string_view text, int firstYear)
{
    size_t pos = 0;
    int d = 0, m = 0, y = 0;
    if (!readNumber(text, pos, 1, 2, d) || pos >= text.size())
        return std::nullopt;
    char sep = text[pos++];
    if (sep != '/' && sep != '-' && sep != '.')
        return std::nullopt;
    if (!readNumber(text, pos, 1, 2, m) || pos >= text.size() || text[pos++] != sep)
        return std::nullopt;
    size_t yearStart = pos;
    if (!readNumber(text, pos, 2, 4, y) || pos - yearStart == 3)
        return std::nullopt;
    if (pos - yearStart == 2)
        y = firstYear + (y - firstYear % 100 + 100) % 100;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (pos < text.size()) {
        if (text[pos] != ' ')
            return std::nullopt;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (!readTime(text, pos, false, h, mi, s, ms))
            return std::nullopt;
    }
    return DateTime::fromParts(y, m, d, h, mi, s, ms);
}

} // namespace

std::optional<DateTime> DateTime::parseDayFirst(std::string_view text)
{
    return dayFirst(trimmed(text), 1930);
}

std::optional<DateTime> DateTime::parseTyped(std::string_view text)
{
    return dayFirst(trimmedBlanks(text), now().year() - 80);
}

std::optional<DateTime> DateTime::parseStored(std::string_view text)
{
    if (auto d = parseIso(text))
        return d;
    return parseDayFirst(text);
}

std::optional<DateTime> DateTime::fixNow(std::optional<DateTime> at)
{
    return std::exchange(fixedNow(), at);
}

DateTime::SystemClock DateTime::readSystemClockWith(SystemClock clock)
{
    return std::exchange(systemClock(), clock);
}

DateTime DateTime::now()
{
    if (fixedNow())
        return *fixedNow();
    const LocalClock c = readLocalClock();
    // A leap second reads as the one before it.
    return *fromParts(c.parts.tm_year + 1900, c.parts.tm_mon + 1, c.parts.tm_mday, c.parts.tm_hour, c.parts.tm_min,
                      std::min(c.parts.tm_sec, 59), c.millisecond);
}

int DateTime::year() const { return static_cast<int>(civil(days_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(civil(days_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(civil(days_).day())); }
int DateTime::hour() const { return static_cast<int>(msOfDay_ / 3600000); }
int DateTime::minute() const { return static_cast<int>(msOfDay_ / 60000 % 60); }
int DateTime::second() const { return static_cast<int>(msOfDay_ / 1000 % 60); }
int DateTime::millisecond() const { return static_cast<int>(msOfDay_ % 1000); }

int DateTime::weekday() const
{
    // 1970-01-01 was a Thursday (5).
    return static_cast<int>(((days_ % 7 + 7) % 7 + 4) % 7) + 1;
}

std::string DateTime::toIsoDate() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year(), month(), day());
    return buf;
}

std::string DateTime::toIso() const
{
    std::string s = toIsoDate() + " " + twoDigits(hour()) + ":" + twoDigits(minute()) + ":" + twoDigits(second());
    if (millisecond() != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, ".%03d", millisecond());
        s += buf;
    }
    return s;
}

std::string DateTime::toDayFirst() const
{
    const std::chrono::year_month_day ymd = civil(days_);
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    if (y < 0 || y > 9999) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
        return buf;
    }
    // Digit by digit: a list shows thousands of dates, and printf costs more than reading them.
    std::string s = "00/00/0000";
    auto two = [&](size_t at, int v) {
        s[at] = static_cast<char>('0' + v / 10);
        s[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, d);
    two(3, m);
    two(6, y / 100);
    two(8, y % 100);
    return s;
}

std::string DateTime::toDayFirstWithTime() const
{
    std::string s = toDayFirst();
    const size_t at = s.size();
    s += " 00:00:00";
    putTwoDigits(s, at + 1, hour());
    putTwoDigits(s, at + 4, minute());
    putTwoDigits(s, at + 7, second());
    return s;
}

} // namespace kvo
