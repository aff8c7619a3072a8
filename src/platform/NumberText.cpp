#include "platform/NumberText.h"
#include "platform/Trim.h"
#include <charconv>
#include <cmath>
#include <limits>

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
