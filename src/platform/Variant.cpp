/*
 * Converts a value held in one of several kinds to text, whole number, double, amount, truth value
 * or date. Each conversion except the one to date switches on kind(), which is the index of the
 * alternative v_ holds, so the std::get in a case matches as long as Kind and the variant's list
 * keep the same order. Text read as a number goes through NumberText, and a date read as a number
 * goes through dateAsNumber, so the numeric reads share one rule for each.
 */
#include "platform/Variant.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace kvo {
namespace {

// Days between the OLE automation epoch (1899-12-30), which dates counted as numbers use, and 1970-01-01.
constexpr int64_t kOleEpochOffset = 25569;

// Whole days plus the fraction of the day: 1970-01-01 at 12:00 gives 25569 + 0.5 = 25569.5.
double dateAsNumber(const DateTime& d)
{
    return static_cast<double>(d.daysSinceEpoch() + kOleEpochOffset) + static_cast<double>(d.msOfDay()) / 86400000.0;
}

// Rounds a tie to the even neighbour (2.5 gives 2, 3.5 gives 4) and holds what does not fit to the
// int64_t limits.
int64_t doubleToInt(double d)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(d))
        return 0;
    double r = std::nearbyint(d);   // the default rounding mode: half to even
    // The bound is 2^63, one above the largest int64_t, hence >=; -2^63 itself fits, hence the
    // strict < below.
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (r < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// Changes A to Z only, whatever the locale; the bytes of a UTF-8 accented letter pass through as
// they are.
std::string lowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// A text already held comes back with its old contents, so the caller must overwrite or clear it;
// a value of another kind is destroyed and replaced by an empty string.
std::string& Variant::makeText()
{
    if (std::string* text = std::get_if<std::string>(&v_))
        return *text;
    return v_.emplace<std::string>();
}

std::string Variant::toText() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return std::get<bool>(v_) ? "True" : "False";
    case Kind::Integer:
        return std::to_string(std::get<int64_t>(v_));
    case Kind::Double: {
        char buf[64];
        // Gives the shortest text that reads back as the same double, with "." in any locale; it
        // adds no terminating zero, so the string is built up to `end`.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    case Kind::Amount:
        return std::get<kvo::Amount>(v_).toPlainString();
    case Kind::Text:
        return std::get<std::string>(v_);
    case Kind::Date: {
        const DateTime& d = std::get<DateTime>(v_);
        return d.hasTime() ? d.toIso() : d.toIsoDate();
    }
    }
    return {};
}

int64_t Variant::toInt() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(v_);
    case Kind::Double:
        return doubleToInt(std::get<double>(v_));
    case Kind::Amount:
        return std::get<kvo::Amount>(v_).toInt();
    case Kind::Text:
        return NumberText::leading(std::get<std::string>(v_)).toIntSaturated();
    case Kind::Date:
        // Rounds to the nearest day, so 1970-01-01 at 18:00 (25569.75) gives 25570.
        return doubleToInt(dateAsNumber(std::get<DateTime>(v_)));
    }
    return 0;
}

double Variant::toDouble() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return 0.0;
    case Kind::Boolean:
        return std::get<bool>(v_) ? 1.0 : 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<int64_t>(v_));
    case Kind::Double:
        return std::get<double>(v_);
    case Kind::Amount:
        return std::get<kvo::Amount>(v_).toDouble();
    case Kind::Text:
        return NumberText::leading(std::get<std::string>(v_)).toDouble();
    case Kind::Date:
        return dateAsNumber(std::get<DateTime>(v_));
    }
    return 0.0;
}

kvo::Amount Variant::toAmount() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return kvo::Amount::fromInt(std::get<bool>(v_) ? 1 : 0);
    case Kind::Integer:
        return kvo::Amount::fromInt(std::get<int64_t>(v_));
    case Kind::Double:
        return kvo::Amount::fromDouble(std::get<double>(v_));
    case Kind::Amount:
        return std::get<kvo::Amount>(v_);
    case Kind::Text:
        return NumberText::leading(std::get<std::string>(v_)).toAmountSaturated();
    case Kind::Date:
        return kvo::Amount::fromDouble(dateAsNumber(std::get<DateTime>(v_)));
    }
    return {};
}

bool Variant::toBool() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return std::get<bool>(v_);
    case Kind::Text: {
        const std::string word = lowerAscii(std::string(trimmed(std::get<std::string>(v_))));
        if (word == "true" || word == "verdadero" || word == "si" || word == "s\xc3\xad")
            return true;
        return !NumberText::leading(word).isZero();
    }
    case Kind::Amount:
        return !std::get<kvo::Amount>(v_).isZero();
    // Compared directly, since toInt() would round 0.4 to 0 and make it false.
    case Kind::Double:
        return std::get<double>(v_) != 0.0;
    default:
        return toInt() != 0;
    }
}

// Numbers are not turned back into dates: a Double of 25569 gives an empty DateTime, as does text
// that parseStored does not accept.
DateTime Variant::toDate() const
{
    if (const DateTime* d = std::get_if<DateTime>(&v_))
        return *d;
    if (const std::string* s = std::get_if<std::string>(&v_))
        if (auto d = DateTime::parseStored(*s))
            return *d;
    return {};
}

} // namespace kvo
