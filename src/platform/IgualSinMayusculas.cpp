#include "platform/IgualSinMayusculas.h"
#include <QString>
#include <algorithm>

namespace kvo {

bool igualSinMayusculas(std::string_view a, std::string_view b)
{
    const auto ascii = [](std::string_view t) {
        return std::none_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    // ASCII letters keep their length in either case: the Unicode comparison is only for the rest.
    if (a.size() != b.size() && ascii(a) && ascii(b))
        return false;
    if (a.size() == b.size()) {
        bool ascii = true;
        bool iguales = true;
        for (size_t i = 0; i < a.size() && iguales; ++i) {
            unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (x >= 0x80 || y >= 0x80) {
                ascii = false;
                break;
            }
            if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
            if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
            iguales = x == y;
        }
        if (ascii)
            return iguales;
    }
    // Accented letters may change byte length between cases ("ñ"/"Ñ" do not, others might).
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive)
        == 0;
}

} // namespace kvo
