#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// Money: a fixed-point number with four decimals (ten-thousandths in a 64-bit integer).
// Rounding is always half to even, in decimal.
class Amount {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Amount() = default;
    static constexpr Amount fromUnits(int64_t tenThousandths) { Amount a; a.units_ = tenThousandths; return a; }
    // A whole number beyond the range gives the range's limit (a stored value must not overflow).
    static constexpr Amount fromInt(int64_t whole)
    {
        int64_t units = 0;
        if (__builtin_mul_overflow(whole, kScale, &units))
            units = whole < 0 ? INT64_MIN : INT64_MAX;
        return fromUnits(units);
    }
    // Nearest amount to a double, half to even on the fifth decimal (for values that arrive as doubles).
    static Amount fromDouble(double value);

    // Invariant text: optional sign, digits, optional "." and decimals; blanks around allowed.
    // More than four decimals are rounded half to even. Empty or malformed text gives nullopt.
    static std::optional<Amount> parse(std::string_view text);
    // Regional text: the given decimal and grouping separators ("1.234,56" with ',' and '.').
    static std::optional<Amount> parseRegional(std::string_view text, char decimalSep, char groupSep);

    constexpr int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kScale; }
    // Whole part rounded half to even.
    int64_t toInt() const { return round(0).units_ / kScale; }

    // Rounded half to even to the given number of decimals (0 to 4).
    Amount round(int decimals) const;

    // Invariant text with exactly `decimals` decimals (rounded half to even), "." as the point, no grouping.
    std::string toString(int decimals = 4) const;
    // The shortest invariant text that keeps the value ("12.5", "3", "-0.0001").
    std::string toPlainString() const;
    // The same text written over `into`, whose room is kept, with `point` as its decimal point.
    void toPlainString(std::string& into, char point) const;
    // Regional text: decimal separator and optional grouping separator (0 for none).
    std::string toRegional(int decimals, char decimalSep, char groupSep = 0) const;

    constexpr auto operator<=>(const Amount&) const = default;
    constexpr Amount operator+(Amount o) const { return fromUnits(units_ + o.units_); }
    constexpr Amount operator-(Amount o) const { return fromUnits(units_ - o.units_); }
    constexpr Amount operator-() const { return fromUnits(-units_); }
    Amount& operator+=(Amount o) { units_ += o.units_; return *this; }
    Amount& operator-=(Amount o) { units_ -= o.units_; return *this; }
    // Products and quotients are exact before the final rounding to four decimals (half to even).
    Amount operator*(Amount o) const;
    Amount operator*(int64_t n) const { return fromUnits(units_ * n); }
    // Division by zero gives zero; callers check the divisor where zero means something.
    Amount operator/(Amount o) const;
    constexpr bool isZero() const { return units_ == 0; }

private:
    int64_t units_ = 0;
};

} // namespace kvo
