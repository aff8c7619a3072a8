/*
 * Trims and compares UTF-8 texts. Comparisons go through QString, so case is ignored for accented
 * letters too, while the keyword search works on upper-cased copies.
 */
#include "lookup/LookupText.h"
#include "data/SqlText.h"
#include <QString>

namespace kvo::lookuptext {
namespace {

QString qtext(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string trim(std::string_view text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    // In an all-blank text b reaches e here, so the second loop does not run and the result is
    // empty.
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return qtext(a).compare(qtext(b), Qt::CaseInsensitive) == 0;
}

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    return qtext(text).startsWith(qtext(start), Qt::CaseInsensitive);
}

std::size_t findNoCase(std::string_view text, std::string_view word)
{
    // The position comes from the upper-cased copy and fits the given text only while upper keeps
    // every byte's place.
    return sqltext::upper(text).find(sqltext::upper(word));
}

} // namespace kvo::lookuptext
