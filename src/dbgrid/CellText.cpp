#include "dbgrid/CellText.h"
#include "data/QueryValue.h"
#include "data/SqlText.h"
#include "platform/Locale.h"
#include <algorithm>

namespace kvo {
namespace {

std::string regional(std::string text)
{
    std::replace(text.begin(), text.end(), '.', locale().decimalSeparator);
    return text;
}

} // namespace

std::string cellText(const Variant& valor)
{
    switch (valor.kind()) {
    case Variant::Kind::Double:
        return regional(sqltext::generalNumber(valor.toDouble()));
    case Variant::Kind::Amount:
        return regional(valor.toText());
    case Variant::Kind::Date:
        return queryValueText(valor);
    default:
        return valor.toText();
    }
}

} // namespace kvo
