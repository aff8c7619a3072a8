/*
 * Converts dates to text and back, and orders date texts. Two writers build text from the parts of
 * a DateTime, one in the stored form and one in a numbered style, while readDate goes the other
 * way. The comparison reads both of its texts through readDate first and looks at raw bytes only
 * when neither is a date. No state is kept between calls.
 */
#include "data/ado/sqlite/StoredDate.h"
#include "platform/Trim.h"
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace kvo::ado::sqlite {
namespace {

// The remainder cuts a year to its last two digits: 2024 gives "24", 2005 gives "05".
std::string two(int v) { char b[8]; std::snprintf(b, sizeof b, "%02d", v % 100); return b; }
std::string four(int v) { char b[8]; std::snprintf(b, sizeof b, "%04d", v); return b; }
std::string three(int v) { char b[8]; std::snprintf(b, sizeof b, "%03d", v); return b; }

} // namespace

std::optional<std::string> formatDate(const DateTime& d, int style)
{
    // Of the styles 1 to 12, those with a year take y2, and the same style plus 100 takes y4: 3
    // gives 15/06/24, 103 gives 15/06/2024.
    std::string y4 = four(d.year()), y2 = two(d.year()), m = two(d.month()), dd = two(d.day());
    std::string time = two(d.hour()) + ":" + two(d.minute()) + ":" + two(d.second());
    switch (style) {
    case 1: return m + "/" + dd + "/" + y2;
    case 101: return m + "/" + dd + "/" + y4;
    case 2: return y2 + "." + m + "." + dd;
    case 102: return y4 + "." + m + "." + dd;
    case 3: return dd + "/" + m + "/" + y2;
    case 103: return dd + "/" + m + "/" + y4;
    case 4: return dd + "." + m + "." + y2;
    case 104: return dd + "." + m + "." + y4;
    case 5: return dd + "-" + m + "-" + y2;
    case 105: return dd + "-" + m + "-" + y4;
    case 10: return m + "-" + dd + "-" + y2;
    case 110: return m + "-" + dd + "-" + y4;
    case 11: return y2 + "/" + m + "/" + dd;
    case 111: return y4 + "/" + m + "/" + dd;
    case 12: return y2 + m + dd;
    case 112: return y4 + m + dd;
    case 8:
    case 108: return time;
    case 14:
    case 114: return time + ":" + three(d.millisecond());
    case 20:
    case 120: return y4 + "-" + m + "-" + dd + " " + time;
    case 21:
    case 25:
    case 121: return y4 + "-" + m + "-" + dd + " " + time + "." + three(d.millisecond());
    case 23: return y4 + "-" + m + "-" + dd;
    case 126:
    case 127:   // the milliseconds only when there are some
        return y4 + "-" + m + "-" + dd + "T" + time + (d.millisecond() ? "." + three(d.millisecond()) : "");
    default: return std::nullopt;
    }
}


std::string storedDate(const DateTime& d)
{
    char buf[32];
    // Zero padding keeps byte order equal to date order: 7 ms is written ".007", before ".010".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), d.hour(),
                  d.minute(), d.second(), d.millisecond());
    return buf;
}

std::optional<DateTime> readDate(std::string_view text)
{
    text = trimmed(text);
    // Checking for digits first lets num subtract '0' blindly; "20240615" splits into 2024, 6 and
    // 15.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        auto num = [&](size_t b, size_t n) {
            int v = 0;
            for (size_t i = b; i < b + n; ++i)
                v = v * 10 + (text[i] - '0');
            return v;
        };
        return DateTime::fromParts(num(0, 4), num(4, 2), num(6, 2));
    }
    return DateTime::parseStored(text);
}

int compareDates(std::string_view a, std::string_view b)
{
    std::optional<DateTime> da = readDate(a), db = readDate(b);
    // Different forms of one date are equal here: "2024-06-15" and "15/06/2024" give 0.
    if (da && db)
        return *da < *db ? -1 : *db < *da ? 1 : 0;
    if (da || db)
        return da ? -1 : 1;
    // readDate trimmed only its own view, so outer blanks still count in this comparison.
    int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0)
        return c < 0 ? -1 : 1;
    // With the common bytes equal, the shorter text comes first: "abc" before "abcd".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace kvo::ado::sqlite
