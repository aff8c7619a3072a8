#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

KVO_TESTS_WITHOUT_QT;

namespace {

// The locale the environment names for numbers, as the C library reads it.
std::string environmentNumericLocale()
{
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return "C";
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

// The test programs read numbers under the environment's settings, as the program does from its
// start: a run under LC_ALL=es_AR.UTF-8 really reads "1.500" as fifteen hundred.
TEST(EnvironmentLocale, TheReadersOfTypedNumbersUseTheEnvironmentsSettings)
{
    const std::string env = environmentNumericLocale();
    if (startsWith(env, "es_AR")) {
        EXPECT_EQ(kvo::locale().decimalSeparator, ',');
        EXPECT_EQ(kvo::locale().groupSeparator, '.');
        EXPECT_EQ(kvo::typedAmount("1.500"), kvo::Amount::fromUnits(15000000));
        EXPECT_EQ(kvo::typedAmount("1.234,5"), kvo::Amount::fromUnits(12345000));
    } else if (env == "C" || env == "POSIX" || startsWith(env, "C.") || startsWith(env, "en_US")) {
        EXPECT_EQ(kvo::locale().decimalSeparator, '.');
        EXPECT_EQ(kvo::typedAmount("1.5"), kvo::Amount::fromUnits(15000));
        EXPECT_EQ(kvo::typedAmount("1,234.5"), kvo::Amount::fromUnits(12345000));
    } else {
        GTEST_SKIP() << "no expectation for the locale " << env;
    }
    // Stored text reads alike under every setting.
    EXPECT_EQ(kvo::storedAmount("1500.25"), kvo::Amount::fromUnits(15002500));
}
