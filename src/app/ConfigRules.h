#pragma once
#include "platform/Amount.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// How CargaConfiguracion turns the text of a configuration key (as Cfg gives it: one blank when the
// key is missing) into a session value. Comparisons ignore case. A rule that gives nullopt failed:
// the session value keeps what it had.
class ConfigRules {
public:
    // SI: the text is "SI", as it stands.
    static bool si(std::string_view x);
    // SI-trim: the trimmed text is "SI".
    static bool siTrim(std::string_view x);
    // not-NO: false only when the trimmed text is "NO" (a missing key gives true).
    static bool notNo(std::string_view x);
    // blank-or-NO: false when the trimmed text is empty or "NO" ("NO " is no, too); else true.
    static bool blankOrNo(std::string_view x);
    // trim: the text without surrounding blanks.
    static std::string trim(std::string_view x);
    // number: the leading number, rounded half to even to a 16-bit integer; nullopt beyond its range.
    static std::optional<int16_t> number(std::string_view x);
    // amount: the trimmed text read as a stored amount, "." as the point (blank gives 0).
    static std::optional<Amount> amount(std::string_view x);
    // colour: the text read as amount is, rounded half to even to a 32-bit integer.
    static std::optional<int32_t> colour(std::string_view x);
};

} // namespace kvo
