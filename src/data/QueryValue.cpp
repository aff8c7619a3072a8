#include "data/QueryValue.h"
#include "data/SqlText.h"
#include "platform/Locale.h"
#include <QDateTime>
#include <QString>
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
        const DateTime d = valor.toDate();
        const QDateTime qt(QDate(d.year(), d.month(), d.day()), QTime(d.hour(), d.minute(), d.second()));
        QString pattern = QString::fromStdString(locale().shortDateFormat);
        if (d.hasTime())
            pattern += QStringLiteral(" HH:mm:ss");
        return qt.toString(pattern).toStdString();
    }
    default:
        return valor.toText();   // Null gives "", amounts and whole numbers are written with "."
    }
}

} // namespace kvo
