#pragma once
#include "platform/Locale.h"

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

} // namespace kvo::test
