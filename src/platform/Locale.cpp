#include "platform/Locale.h"
#include <QLocale>
#include <QString>

namespace kvo {
namespace {

LocaleSettings& current()
{
    static LocaleSettings settings;
    return settings;
}

// The settings keep single-byte separators; a separator outside ASCII (a no-break space, say) is
// taken as the nearest plain character.
char asciiSeparator(const QString& s, char fallback)
{
    if (s.size() != 1)
        return fallback;
    const QChar c = s.at(0);
    if (c.unicode() < 0x80 && c.unicode() >= 0x20)
        return static_cast<char>(c.unicode());
    if (c.isSpace())
        return ' ';
    return fallback;
}

} // namespace

const LocaleSettings& locale()
{
    return current();
}

void setLocale(const LocaleSettings& settings)
{
    current() = settings;
}

LocaleSettings argentineLocale()
{
    LocaleSettings s;
    s.decimalSeparator = ',';
    s.groupSeparator = '.';
    s.currencyDigits = 2;
    s.shortDateFormat = "dd/MM/yy";
    return s;
}

LocaleSettings systemLocale()
{
    const QLocale system = QLocale::system();
    LocaleSettings s;
    s.decimalSeparator = asciiSeparator(system.decimalPoint(), '.');
    s.groupSeparator = asciiSeparator(system.groupSeparator(), s.decimalSeparator == ',' ? '.' : ',');
    if (s.groupSeparator == s.decimalSeparator)
        s.groupSeparator = 0;
    // Qt gives the currency's digits only through its formatting: count the decimals of one unit.
    const QString one = system.toCurrencyString(1.0, QStringLiteral("X"));
    const qsizetype point = one.lastIndexOf(system.decimalPoint());
    int digits = 0;
    if (point >= 0)
        for (qsizetype i = point + system.decimalPoint().size(); i < one.size() && one.at(i).isDigit(); ++i)
            ++digits;
    s.currencyDigits = digits;
    const QString shortDate = system.dateFormat(QLocale::ShortFormat);
    if (!shortDate.isEmpty())
        s.shortDateFormat = shortDate.toStdString();
    return s;
}

} // namespace kvo
