/*
 * Decides whether a text is a well-formed SQL name by reading it left to right, one part at a
 * time. The loop in valido and readPart share the position i, which readPart moves past a part
 * only when it accepts it.
 */
#include "lookup/NombreSql.h"
#include <QString>

namespace kvo {
namespace {

bool startChar(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool nextChar(QChar c)
{
    return startChar(c) || c.isDigit() || c == u'$';
}

// Reads one name at `i`, plain or bracketed; false when there is none.
bool readPart(const QString& s, qsizetype& i)
{
    if (i >= s.size())
        return false;
    if (s[i] == u'[') {
        // The first "]" closes the name, so a doubled "]]" is not read as an escaped bracket:
        // "[a]]b]" is refused.
        qsizetype close = s.indexOf(u']', i + 1);
        if (close < 0 || close == i + 1)
            return false;
        for (qsizetype k = i + 1; k < close; ++k)
            if (s[k].category() == QChar::Other_Control || s[k] == u'[')
                return false;
        i = close + 1;
        return true;
    }
    if (!startChar(s[i]))
        return false;
    ++i;
    while (i < s.size() && nextChar(s[i]))
        ++i;
    return true;
}

} // namespace

bool NombreSql::valido(std::string_view texto)
{
    const QString s = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).trimmed();
    qsizetype i = 0;
    // "a.b.c.d" is accepted at the fourth name. "a." fails because no name follows the dot, and
    // "a.b.c.d.e" leaves the loop after its fourth dot and is refused.
    for (int nombres = 1; nombres <= 4; ++nombres) {
        if (!readPart(s, i))
            return false;
        if (i == s.size())
            return true;
        if (s[i] != u'.')
            return false;
        ++i;
    }
    return false;
}

} // namespace kvo
