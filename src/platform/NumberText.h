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

// Reading an amount or a number written as text. Which reader fits depends on who wrote the text;
// each follows the leading-number rule (blanks skipped, a text without a leading number gives 0)
// and throws std::overflow_error for an amount beyond the money type's range.
//
// - storedAmount / storedNumber: the program or the database wrote it (configuration values,
//   amounts handed on as text, SQL, files): "." is the decimal point whatever the workstation's
//   settings ("10.5" is ten and a half under any locale); a text with a comma and no point was
//   written on a workstation with a decimal comma and is read with the comma ("10,5").
// - typedAmount / typedNumber: the user typed it: the workstation's decimal and grouping
//   separators ("1.234,56" under es_AR). ClsFunciones::TextoAMoneda and TextoADoble read so.
// - amountInAnyForm: a text that may be either, as an amount cell holds (FmtMoneda reads so): the
//   program's own form (digits with at most one ".", not a grouped thousands form such as
//   "1.234") is read with the point; anything else as typed.
Amount storedAmount(std::string_view text);
double storedNumber(std::string_view text);
Amount typedAmount(std::string_view text);
double typedNumber(std::string_view text);
Amount amountInAnyForm(std::string_view text);

} // namespace kvo
