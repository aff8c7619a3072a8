#include "dbgrid/CellText.h"
#include "data/QueryValue.h"
#include "data/SqlText.h"
#include "platform/Locale.h"
#include <algorithm>
#include <charconv>

namespace kvo {
namespace {

std::string regional(std::string text)
{
    std::replace(text.begin(), text.end(), '.', locale().decimalSeparator);
    return text;
}

// The shortest text of an amount with at least `minDigits` decimals ("12,5", "3", "-0,0001";
// "12,50" with two), written straight from its units: a page holds thousands of them.
std::string amountText(Amount a, int minDigits)
{
    const int64_t units = a.units();
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    uint64_t fraction = magnitude % Amount::kScale;
    char buf[32];
    char* p = buf;
    if (units < 0)
        *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, magnitude / Amount::kScale).ptr;
    if (fraction != 0 || minDigits > 0) {
        *p++ = locale().decimalSeparator;
        int digits = 4;
        while (digits > minDigits && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        char frac[4];
        for (int i = digits - 1; i >= 0; --i, fraction /= 10)
            frac[i] = static_cast<char>('0' + fraction % 10);
        p = std::copy(frac, frac + digits, p);
    }
    return std::string(buf, p);
}

} // namespace

std::string cellText(const Variant& valor, bool money)
{
    switch (valor.kind()) {
    case Variant::Kind::Double:
        return regional(sqltext::generalNumber(valor.toDouble()));
    case Variant::Kind::Amount:
        return amountText(valor.toAmount(), money ? std::clamp(locale().currencyDigits, 0, 4) : 0);
    case Variant::Kind::Date:
        return queryValueText(valor);
    default:
        return valor.toText();
    }
}

} // namespace kvo
