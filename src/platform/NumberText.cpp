#include "platform/NumberText.h"
#include "platform/Locale.h"
#include "platform/Trim.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvo {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

using u128 = unsigned __int128;

// Rounds a magnitude given by its whole digits and `keep` decimals, half to even on the rest.
// Returns false when it does not fit in `limit`.
bool scaledMagnitude(const std::string& whole, const std::string& fraction, size_t keep, u128 limit, u128& out)
{
    // 39 digits overflow 128 bits; anything that long is far beyond every limit used here.
    if (whole.size() + keep > 38)
        return false;
    u128 v = 0;
    for (char c : whole)
        v = v * 10 + static_cast<unsigned>(c - '0');
    for (size_t i = 0; i < keep; ++i)
        v = v * 10 + (i < fraction.size() ? static_cast<unsigned>(fraction[i] - '0') : 0u);
    if (fraction.size() > keep) {
        char first = fraction[keep];
        // The fraction has no trailing zeros, so anything after a 5 makes it more than a half.
        bool moreThanHalf = first > '5' || (first == '5' && fraction.size() > keep + 1);
        bool half = first == '5' && fraction.size() == keep + 1;
        if (moreThanHalf || (half && (v & 1)))
            ++v;
    }
    if (v > limit)
        return false;
    out = v;
    return true;
}

} // namespace

void NumberText::add(char digit, bool inFraction)
{
    if (inFraction)
        fraction_ += digit;
    else if (!(whole_.empty() && digit == '0'))
        whole_ += digit;
}

void NumberText::finish()
{
    while (!fraction_.empty() && fraction_.back() == '0')
        fraction_.pop_back();
    if (isZero())
        negative_ = false;
}

NumberText NumberText::leading(std::string_view text)
{
    return leadingRegional(text, '.', 0);
}

NumberText NumberText::leadingRegional(std::string_view text, char decimalSep, char groupSep)
{
    NumberText n;
    size_t i = 0;
    const size_t size = text.size();
    auto skipBlanks = [&] { while (i < size && isBlank(text[i])) ++i; };
    skipBlanks();
    if (i < size && (text[i] == '-' || text[i] == '+')) {
        n.negative_ = text[i] == '-';
        ++i;
    }
    bool inFraction = false;
    for (; i < size; ++i) {
        char c = text[i];
        if (isDigit(c))
            n.add(c, inFraction);
        else if (isBlank(c))
            continue;
        else if (c == decimalSep && !inFraction)
            inFraction = true;
        else if (groupSep != 0 && c == groupSep && !inFraction)
            continue;
        else
            break;
    }
    n.finish();
    return n;
}

std::optional<NumberText> NumberText::exact(std::string_view text)
{
    text = trimmed(text);
    NumberText n;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        n.negative_ = text[i] == '-';
        ++i;
    }
    bool inFraction = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            n.add(c, inFraction);
            anyDigit = true;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    n.finish();
    return n;
}

namespace {

bool allDigits(std::string_view s)
{
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// "1.234", "12.345.678": a first group of one to three digits that does not start with 0, then
// groups of exactly three, joined by `group`.
bool groupedThousands(std::string_view s, char group)
{
    const size_t first = s.find(group);
    if (first == std::string_view::npos || first == 0 || first > 3 || s[0] == '0' || !allDigits(s.substr(0, first)))
        return false;
    for (size_t i = first; i < s.size(); i += 4)
        if (s[i] != group || i + 4 > s.size() || !allDigits(s.substr(i + 1, 3)))
            return false;
    return true;
}

} // namespace

std::optional<NumberText> NumberText::typed(std::string_view text, char decimalSep, char groupSep)
{
    // A pasted number may bring a no-break space or another Unicode blank around it.
    text = trimmedBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string_view whole = text;
    std::string_view fraction;
    const size_t point = text.find(decimalSep);
    const char keypad = decimalSep == ',' ? '.' : ',';
    const size_t other = text.find(keypad);
    if (point != std::string_view::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
    } else if (other != std::string_view::npos && text.find(keypad, other + 1) == std::string_view::npos
               && !(groupSep == keypad && groupedThousands(text, keypad))) {
        whole = text.substr(0, other);
        fraction = text.substr(other + 1);
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    if (!allDigits(fraction) || (!allDigits(whole) && !(groupSep != 0 && groupedThousands(whole, groupSep))))
        return std::nullopt;
    NumberText n;
    n.negative_ = negative;
    for (char c : whole)
        if (isDigit(c))
            n.add(c, false);
    for (char c : fraction)
        n.add(c, true);
    n.finish();
    return n;
}

std::optional<Amount> NumberText::toAmount() const
{
    const u128 limit = negative_ ? u128(std::numeric_limits<int64_t>::max()) + 1
                                 : u128(std::numeric_limits<int64_t>::max());
    u128 mag = 0;
    if (!scaledMagnitude(whole_, fraction_, 4, limit, mag))
        return std::nullopt;
    if (negative_)
        return Amount::fromUnits(mag == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(mag));
    return Amount::fromUnits(static_cast<int64_t>(mag));
}

Amount NumberText::toAmountSaturated() const
{
    if (auto a = toAmount())
        return *a;
    return Amount::fromUnits(negative_ ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max());
}

Amount NumberText::toAmountChecked() const
{
    if (auto a = toAmount())
        return *a;
    throw std::overflow_error("Desbordamiento: el importe excede el máximo admitido");
}

double NumberText::toDouble() const
{
    if (isZero())
        return 0.0;
    std::string text = whole_.empty() ? std::string("0") : whole_;
    if (!fraction_.empty()) {
        text += '.';
        text += fraction_;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        value = whole_.empty() ? 0.0 : HUGE_VAL;
    return negative_ ? -value : value;
}

int64_t NumberText::toIntSaturated() const
{
    const u128 limit = negative_ ? u128(std::numeric_limits<int64_t>::max()) + 1
                                 : u128(std::numeric_limits<int64_t>::max());
    u128 mag = 0;
    if (!scaledMagnitude(whole_, fraction_, 0, limit, mag))
        return negative_ ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    if (negative_)
        return mag == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(mag);
    return static_cast<int64_t>(mag);
}

} // namespace kvo

namespace kvo {
namespace {

// The typed text, or for what is no number its leading number: first the run of characters a
// number is written with ("12,5" of "12,5 kg"), then the old reading that skips what it can.
NumberText typedText(std::string_view text)
{
    const LocaleSettings& loc = locale();
    // An empty cell (most of a line's optional amounts) is what the last reading below makes of it.
    if (text.empty())
        return NumberText::leadingRegional(text, loc.decimalSeparator, loc.groupSeparator);
    if (auto n = NumberText::typed(text, loc.decimalSeparator, loc.groupSeparator))
        return *n;
    const std::string_view t = trimmedBlanks(text);
    size_t end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+'))
        ++end;
    while (end < t.size() && (isDigit(t[end]) || t[end] == '.' || t[end] == ','))
        ++end;
    if (auto n = NumberText::typed(t.substr(0, end), loc.decimalSeparator, loc.groupSeparator))
        return *n;
    return NumberText::leadingRegional(text, loc.decimalSeparator, loc.groupSeparator);
}

} // namespace

// "." is the point; a text with a comma and no point was written on a workstation with a decimal
// comma (a configuration value typed there) and is read with the comma.
static NumberText storedText(std::string_view text)
{
    const bool comma = text.find(',') != std::string_view::npos && text.find('.') == std::string_view::npos;
    return NumberText::leadingRegional(text, comma ? ',' : '.', 0);
}

Amount storedAmount(std::string_view text)
{
    return storedText(text).toAmountChecked();
}

double storedNumber(std::string_view text)
{
    return storedText(text).toDouble();
}

Amount typedAmount(std::string_view text)
{
    return typedText(text).toAmountChecked();
}

double typedNumber(std::string_view text)
{
    return typedText(text).toDouble();
}

int64_t typedInteger(std::string_view text)
{
    return typedText(text).toIntSaturated();
}

bool isTypedNumber(std::string_view text)
{
    const LocaleSettings& loc = locale();
    return NumberText::typed(text, loc.decimalSeparator, loc.groupSeparator).has_value();
}

std::optional<Amount> typedAmountIfValid(std::string_view text)
{
    const LocaleSettings& loc = locale();
    const std::optional<NumberText> n = NumberText::typed(text, loc.decimalSeparator, loc.groupSeparator);
    return n ? n->toAmount() : std::nullopt;
}

} // namespace kvo
