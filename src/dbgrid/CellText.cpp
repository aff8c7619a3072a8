/*
 * Turns a Variant into the text a grid cell shows, choosing the form by the kind of value.
 * cellText is the convenient form, which fetches the regional settings itself; writeCellText takes
 * them from the caller and fills an existing string, which suits long runs of cells. The money
 * flag affects amounts only.
 */
#include "dbgrid/CellText.h"
#include "data/QueryValue.h"
#include "data/SqlText.h"
#include <algorithm>
#include <charconv>

namespace kvo {
namespace {

void regional(std::string& text, char decimal)
{
    std::replace(text.begin(), text.end(), '.', decimal);
}

// The shortest text of an amount with at least `minDigits` decimals ("12,5", "3", "-0,0001";
// "12,50" with two), written straight from its units into the cell: a page holds thousands.
void amountText(std::string& out, Amount a, int minDigits, char decimal)
{
    const int64_t units = a.units();
    // Negated as unsigned because the lowest int64_t has no positive counterpart. The sign is
    // written apart, as -1 unit has a whole part of 0 that would lose it.
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    uint64_t fraction = magnitude % Amount::kScale;
    char buf[32];
    char* p = buf;
    if (units < 0)
        *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, magnitude / Amount::kScale).ptr;
    if (fraction != 0 || minDigits > 0) {
        *p++ = decimal;
        int digits = 4;
        // Drops trailing zeros down to minDigits. For 125000 units at a scale of 10000 the
        // fraction is 5000: with no minimum it shrinks to 5 and gives "12,5", with two it stops at
        // 50 and gives "12,50".
        while (digits > minDigits && fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        char frac[4];
        // Filled from the right so that leading zeros are kept: a fraction of 1 with four digits
        // becomes 0001.
        for (int i = digits - 1; i >= 0; --i, fraction /= 10)
            frac[i] = static_cast<char>('0' + fraction % 10);
        p = std::copy(frac, frac + digits, p);
    }
    out.assign(buf, p);
}

} // namespace

std::string cellText(const Variant& valor, bool money)
{
    std::string texto;
    writeCellText(texto, valor, money, locale());
    return texto;
}

void writeCellText(std::string& celda, const Variant& valor, bool money, const LocaleSettings& regionales)
{
    switch (valor.kind()) {
    case Variant::Kind::Double:
        celda = sqltext::generalNumber(valor.toDouble());
        regional(celda, regionales.decimalSeparator);
        return;
    case Variant::Kind::Amount:
        amountText(celda, valor.toAmount(), money ? std::clamp(regionales.currencyDigits, 0, 4) : 0,
                   regionales.decimalSeparator);
        return;
    case Variant::Kind::Date:
        celda = queryValueText(valor);
        return;
    case Variant::Kind::Empty:
    // Both kinds show as an empty cell; clearing also removes what a reused string held before.
    case Variant::Kind::Null:
        celda.clear();
        return;
    case Variant::Kind::Integer: {
        char buf[24];
        celda.assign(buf, std::to_chars(buf, buf + sizeof buf, valor.toInt()).ptr);
        return;
    }
    default:
        if (const std::string* texto = valor.textPtr())
            celda.assign(*texto);
        else
            celda = valor.toText();
        return;
    }
}

} // namespace kvo
