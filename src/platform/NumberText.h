#pragma once
#include "platform/Amount.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The program's one reader of numbers written as text. It keeps the digits as they stand, so that
// money never passes through a double and a huge digit string overflows nothing: the conversions
// below refuse or saturate instead.
class NumberText {
public:
    // The leading number of a text: blanks, tabs and line feeds anywhere are skipped, an optional
    // sign, digits and "." as the decimal point; reading stops at the first other character.
    // A text without a leading number gives 0.
    static NumberText leading(std::string_view text);
    // The same rule for text in regional form: `decimalSep` is the point, `groupSep` (0 for none)
    // is skipped before it; a "." that is neither stops the reading.
    static NumberText leadingRegional(std::string_view text, char decimalSep, char groupSep);
    // The whole text as an invariant number: blanks around, an optional sign, digits, an optional
    // "." and decimals, with a digit on at least one side of the point. nullopt for anything else.
    static std::optional<NumberText> exact(std::string_view text);
    // The whole text as a user types it under `decimalSep` and `groupSep` (0 for none): blanks of
    // any kind around (trimmedBlanks: a pasted no-break space too), an optional sign, digits grouped by threes or not, one decimal separator. With no
    // decimal separator, a single "." or "," that is not a thousands separator (not followed by
    // exactly three digits) is the decimal point the keypad gives: "12.50" is twelve and a half
    // under a decimal comma, "1,5" one and a half under a decimal point. nullopt for anything
    // else ("12,5.3", "5-", "abc").
    static std::optional<NumberText> typed(std::string_view text, char decimalSep, char groupSep);

    bool negative() const { return negative_; }
    const std::string& whole() const { return whole_; }         // no leading zeros; empty for 0
    const std::string& fraction() const { return fraction_; }   // no trailing zeros
    bool isZero() const { return whole_.empty() && fraction_.empty(); }

    // The amount, decimals past the fourth rounded half to even; nullopt beyond the Amount range.
    std::optional<Amount> toAmount() const;
    // As toAmount, with the range limits in place of values beyond them.
    Amount toAmountSaturated() const;
    // As toAmount; beyond the Amount range an error (std::overflow_error), never a cut value.
    Amount toAmountChecked() const;
    // The nearest double; plus or minus infinity beyond its range.
    double toDouble() const;
    // Rounded half to even to a whole number, with the int64 limits in place of values beyond them.
    int64_t toIntSaturated() const;

private:
    void add(char digit, bool inFraction);
    void finish();

    bool negative_ = false;
    std::string whole_;
    std::string fraction_;
};

// Numbers and dates between the database, the program and the user. The rule:
//
// A value read from the database travels as a number or a date (Amount, DateTime, Variant), never
// as text to be read again: the workstation's settings decide how a text reads, so a "7.5" read
// back as typed is 75 under a decimal comma, and "15 Dec 2026" is no date at all. Where text cannot
// be avoided there are two readers, one for each writer, and nothing else reads a number:
//
// - storedAmount / storedNumber (and DateTime::parseStored for dates): the program or the database
//   wrote it (configuration values, amounts handed on as text, SQL, files): "." is the decimal
//   point whatever the workstation's settings ("10.5" is ten and a half under any locale); a text
//   with a comma and no point was written on a workstation with a decimal comma and is read with
//   the comma ("10,5"). Dates are ISO or dd/mm/yyyy.
// - typedAmount / typedNumber / isTypedNumber (and DateTime::parseTyped for dates): the user
//   typed it: the workstation's decimal and grouping separators as NumberText::typed reads them
//   ("1.234,56", "12.50" and "12,50" under es_AR). ClsFunciones::TextoAMoneda, TextoADoble,
//   TextoAEntero and EsNumero read so. A date box always shows dd/mm/yyyy and reads what is typed
//   with parseTyped (day first, a two-digit year in the window around the current year).
//
// Both readers follow the leading-number rule for what is no number (a text without a leading
// number gives 0, "12,5 kg" gives 12,5), and throw std::overflow_error for an amount beyond the
// money type's range. A window checks a typed text with isTypedNumber before storing it.
Amount storedAmount(std::string_view text);
double storedNumber(std::string_view text);
Amount typedAmount(std::string_view text);
double typedNumber(std::string_view text);
int64_t typedInteger(std::string_view text);   // rounded half to even, saturated
bool isTypedNumber(std::string_view text);
// The whole text as typed, as an amount: nullopt when it is no typed number (isTypedNumber) or lies
// beyond the money type's range, so that a window refuses it as it refuses any other bad value.
std::optional<Amount> typedAmountIfValid(std::string_view text);

} // namespace kvo
