#pragma once
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kvo {

// A value as the database and the windows hand it around: Empty (never set), Null (database NULL),
// Boolean, whole number, double, Amount, text (UTF-8) or date.
class Variant {
public:
    struct EmptyT { bool operator==(const EmptyT&) const = default; };
    struct NullT { bool operator==(const NullT&) const = default; };
    enum class Kind { Empty, Null, Boolean, Integer, Double, Amount, Text, Date };

    Variant() = default;
    explicit Variant(NullT n) : v_(n) {}   // made where it is kept (a list's row of cells)
    static Variant null() { return Variant(NullT{}); }
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(static_cast<int64_t>(i)) {}
    Variant(long i) : v_(static_cast<int64_t>(i)) {}
    Variant(long long i) : v_(static_cast<int64_t>(i)) {}
    Variant(double d) : v_(d) {}
    Variant(kvo::Amount a) : v_(a) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    // The text made where the value keeps it (a string made first would be moved in once more).
    explicit Variant(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
    Variant(DateTime d) : v_(d) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isNumeric() const { return kind() == Kind::Integer || kind() == Kind::Double || kind() == Kind::Amount || kind() == Kind::Boolean; }

    // Null-safe reads. Empty and Null give "", 0, false. Text is read by the leading-number rule
    // ("." decimal point, blanks skipped, stops at the first other character).
    std::string toText() const;
    int64_t toInt() const;       // rounded half to even
    double toDouble() const;
    kvo::Amount toAmount() const;
    bool toBool() const;         // numbers: non-zero; text: "true"/"-1"/"si"/non-zero number
    // A date, or an empty DateTime when the value is no date (text is read as ISO, then day-first).
    DateTime toDate() const;

    // The value where it is kept, when of that kind (null otherwise): read without a conversion.
    const std::string* textPtr() const { return std::get_if<std::string>(&v_); }
    const int64_t* intPtr() const { return std::get_if<int64_t>(&v_); }
    const kvo::Amount* amountPtr() const { return std::get_if<kvo::Amount>(&v_); }
    // The value made a text, keeping its storage when it already is one, for the caller to write:
    // a value rewritten line after line reuses its room.
    std::string& makeText();

    bool operator==(const Variant& o) const = default;

private:
    std::variant<EmptyT, NullT, bool, int64_t, double, kvo::Amount, std::string, DateTime> v_;
};

} // namespace kvo
