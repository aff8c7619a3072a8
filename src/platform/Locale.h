#pragma once
#include <string>

namespace kvo {

// The workstation's regional settings as the windows use them. The process itself keeps
// LC_NUMERIC at "C", so SQL text and files never see a decimal comma.
struct LocaleSettings {
    char decimalSeparator = '.';
    char groupSeparator = ',';
    int currencyDigits = 2;
    std::string shortDateFormat = "dd/MM/yyyy";   // Qt's pattern letters
};

// The settings in force: from Qt's system locale in the program, injected in tests.
const LocaleSettings& locale();
void setLocale(const LocaleSettings& settings);
// Argentina as the workstation has it: decimal comma, "." grouping, two currency digits, short
// dates dd/MM/yy.
LocaleSettings argentineLocale();
// Reads the system locale (needs a QCoreApplication or not: Qt's QLocale::system()).
LocaleSettings systemLocale();

} // namespace kvo
