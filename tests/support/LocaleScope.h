#pragma once
#include "platform/Locale.h"
#include <string>

namespace kvo::test {

// Puts regional settings in force for a scope (argentineLocale() for the decimal comma) and the
// previous ones back after it.
class LocaleScope {
public:
    explicit LocaleScope(const LocaleSettings& settings) : previous_(locale()) { setLocale(settings); }
    ~LocaleScope() { setLocale(previous_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    LocaleSettings previous_;
};

// A text written with the point, as the regional settings in force write it: each point between
// two digits becomes their decimal separator ("10.5" is "10,5" under Argentine settings), a
// sentence's full stop stays.
inline std::string regional(std::string texto)
{
    const auto digito = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 1; i + 1 < texto.size(); ++i)
        if (texto[i] == '.' && digito(texto[i - 1]) && digito(texto[i + 1]))
            texto[i] = locale().decimalSeparator;
    return texto;
}

} // namespace kvo::test
