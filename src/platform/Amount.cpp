#include "platform/Amount.h"
#include "platform/NumberText.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace kvo {
namespace {

using i128 = __int128;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t saturate(i128 v)
{
    if (v > kMax) return kMax;
    if (v < kMin) return kMin;
    return static_cast<int64_t>(v);
}

// n / d rounded half to even (d != 0).
i128 divideHalfEven(i128 n, i128 d)
{
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0) {
        i128 twice = (r < 0 ? -r : r) * 2;
        i128 absD = d < 0 ? -d : d;
        if (twice > absD || (twice == absD && (q % 2 != 0)))
            q += ((n < 0) != (d < 0)) ? -1 : 1;
    }
    return q;
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The digits of a magnitude with exactly `decimals` decimals: whole part and fraction part.
void splitDigits(uint64_t mag, int decimals, std::string& whole, std::string& fraction)
{
    // mag is in units of 10^-decimals here.
    uint64_t div = static_cast<uint64_t>(pow10(decimals));
    whole = std::to_string(mag / div);
    fraction.clear();
    if (decimals > 0) {
        std::string f = std::to_string(mag % div);
        fraction = std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
    }
}

} // namespace

Amount Amount::fromDouble(double value)
{
    if (std::isnan(value))
        return Amount();
    if (std::isinf(value))
        return fromUnits(value > 0 ? kMax : kMin);
    // Away from a halfway point the scaled double rounds as its decimal text does: the text and the
    // product each lie within a couple of ulps of the value, far less than the margin kept here.
    const double scaled = value * kScale;
    if (std::fabs(scaled) < 1e15) {
        const double below = std::floor(scaled);
        const double fraction = scaled - below;
        if (std::fabs(fraction - 0.5) > std::fabs(scaled) * 1e-15 + 1e-12)
            return fromUnits(static_cast<int64_t>(fraction < 0.5 ? below : below + 1));
    }
    // The shortest decimal text that gives back the double, read as decimal: 1.005 stays 1.005.
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc())
        return fromUnits(value > 0 ? kMax : kMin);
    auto n = NumberText::exact(std::string_view(buf, static_cast<size_t>(end - buf)));
    return n ? n->toAmountSaturated() : Amount();
}

std::optional<Amount> Amount::parse(std::string_view text)
{
    auto n = NumberText::exact(text);
    if (!n)
        return std::nullopt;
    return n->toAmount();
}

std::optional<Amount> Amount::parseRegional(std::string_view text, char decimalSep, char groupSep)
{
    std::string invariant;
    invariant.reserve(text.size());
    bool afterPoint = false;
    for (char c : text) {
        if (c == decimalSep) {
            invariant += '.';
            afterPoint = true;
        } else if (groupSep != 0 && c == groupSep) {
            if (afterPoint)
                return std::nullopt;
        } else if (c == '.') {
            return std::nullopt;   // a point that is neither separator here
        } else {
            invariant += c;
        }
    }
    return parse(invariant);
}

Amount Amount::round(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const int64_t step = pow10(4 - decimals);
    i128 q = divideHalfEven(units_, step);
    i128 v = q * step;
    // At the very ends of the range the rounded value may not fit: keep the nearest that does.
    if (v > kMax) v -= step;
    if (v < kMin) v += step;
    return fromUnits(static_cast<int64_t>(v));
}

std::string Amount::toString(int decimals) const
{
    return toRegional(decimals, '.', 0);
}

std::string Amount::toPlainString() const
{
    std::string text;
    toPlainString(text, '.');
    return text;
}

void Amount::toPlainString(std::string& into, char point) const
{
    // Written straight into a buffer: lists show every amount cell this way.
    const bool negative = units_ < 0;
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    char buf[32];
    char* end = buf;
    if (negative)
        *end++ = '-';
    end = std::to_chars(end, buf + sizeof buf, mag / kScale).ptr;
    uint64_t fraction = mag % kScale;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *end++ = point;
        for (int i = digits - 1; i >= 0; --i) {
            end[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += digits;
    }
    into.assign(buf, end);
}

std::string Amount::toRegional(int decimals, char decimalSep, char groupSep) const
{
    if (decimals > 4) decimals = 4;
    if (decimals < 0) decimals = 0;
    const int64_t rounded = round(decimals).units_;
    const bool negative = rounded < 0;
    uint64_t mag = negative ? 0 - static_cast<uint64_t>(rounded) : static_cast<uint64_t>(rounded);
    mag /= static_cast<uint64_t>(pow10(4 - decimals));
    std::string whole, fraction;
    splitDigits(mag, decimals, whole, fraction);
    std::string out;
    if (negative)
        out += '-';
    for (size_t i = 0; i < whole.size(); ++i) {
        if (groupSep != 0 && i > 0 && (whole.size() - i) % 3 == 0)
            out += groupSep;
        out += whole[i];
    }
    if (decimals > 0) {
        out += decimalSep;
        out += fraction;
    }
    return out;
}

Amount Amount::operator*(Amount o) const
{
    return fromUnits(saturate(divideHalfEven(i128(units_) * o.units_, kScale)));
}

Amount Amount::operator/(Amount o) const
{
    if (o.units_ == 0)
        return Amount();
    return fromUnits(saturate(divideHalfEven(i128(units_) * kScale, o.units_)));
}

} // namespace kvo
