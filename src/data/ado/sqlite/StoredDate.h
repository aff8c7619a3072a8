#pragma once
#include "platform/DateTime.h"
#include <optional>
#include <string>
#include <string_view>

namespace kvo::ado::sqlite {

// Dates in the embedded database: every date column holds one text form,
// "YYYY-MM-DD HH:MM:SS.mmm", which sorts as the dates do. Literals, bound values, CONVERT,
// GETDATE() and date arithmetic all write it.
std::string storedDate(const DateTime& d);

// A date as a literal or a row may hold it: ISO ("2024-06-15", with a blank or "T" and a time),
// day first ("15/06/2024", "15/06/24 10:30") or "20240615". nullopt for anything else.
std::optional<DateTime> readDate(std::string_view text);

// The date as CONVERT(varchar, date, style) writes it; nullopt for a style not written here (those
// with month names, which follow the server login's language, among them).
std::optional<std::string> formatDate(const DateTime& d, int style);

// The comparison of the date collation: texts that are both dates compare as dates, whatever
// their form; dates come before other texts, which compare byte by byte.
inline constexpr const char* kDateCollationName = "KVO_DATE";
int compareDates(std::string_view a, std::string_view b);

} // namespace kvo::ado::sqlite
