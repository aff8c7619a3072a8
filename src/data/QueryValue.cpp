#include "data/QueryValue.h"
#include "data/SqlText.h"
#include <charconv>

namespace kvo {

std::string queryValueText(const Variant& valor)
{
    switch (valor.kind()) {
    case Variant::Kind::Double: {
        std::string text = sqltext::generalNumber(valor.toDouble());
        if (text.find('E') != std::string::npos) {
            // Out of the plain range: every digit, never an exponent the reader would stop at.
            char buf[400];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, valor.toDouble(), std::chars_format::fixed);
            if (ec == std::errc())
                text.assign(buf, end);
        }
        return text;
    }
    case Variant::Kind::Date: {
        // Day first with four digits whatever the workstation's short date: the text is read
        // back as a date, and "05/01/31" or "15 Dec 2026" would not read back as the same day.
        const DateTime d = valor.toDate();
        return d.hasTime() ? d.toDayFirstWithTime() : d.toDayFirst();
    }
    default:
        return valor.toText();   // Null gives "", amounts and whole numbers are written with "."
    }
}

} // namespace kvo
