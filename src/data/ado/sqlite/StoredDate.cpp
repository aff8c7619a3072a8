#include "data/ado/sqlite/StoredDate.h"
#include "platform/Trim.h"
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace kvo::ado::sqlite {

std::string storedDate(const DateTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), d.hour(),
                  d.minute(), d.second(), d.millisecond());
    return buf;
}

std::optional<DateTime> readDate(std::string_view text)
{
    text = trimmed(text);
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
    if (da && db)
        return *da < *db ? -1 : *db < *da ? 1 : 0;
    if (da || db)
        return da ? -1 : 1;
    int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace kvo::ado::sqlite
