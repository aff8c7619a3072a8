#pragma once
// A small embedded database for the pricing tests: settings, articles, price lists and the Insert
// lines, with the main connection (gDB) open on it and the session's settings back at their start.
#include "platform/Amount.h"
#include "platform/Variant.h"
#include "support/AmountPrint.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kvo::test {

class PricingDb {
public:
    // `file` in the test's program folder, made afresh.
    explicit PricingDb(const std::string& file);
    ~PricingDb();
    PricingDb(const PricingDb&) = delete;
    PricingDb& operator=(const PricingDb&) = delete;

    void exec(const std::string& sql);
    // The first column of the first row; Empty when no row.
    Variant scalar(const std::string& sql);
    // Sets one key of the configuration table.
    void config(const std::string& clave, const std::string& valor);

    // Day-first texts of a day counted from today, with an optional time ("hh:mm:ss").
    static std::string dia(int desdeHoy, const std::string& hora = {});
};

Amount monto(const char* texto);

// A test run under the default regional settings and under the Argentine ones (decimal comma),
// with the user played by the script.
class Regional : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            argentina_.emplace(argentineLocale());
    }
    std::optional<LocaleScope> argentina_;
    ScriptedUi ui_;
};

std::string nombreRegional(const testing::TestParamInfo<bool>& info);

} // namespace kvo::test
