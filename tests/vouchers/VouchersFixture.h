#pragma once
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kvo::test {

// A fresh copy of the demo database open as the main connection for each test, the session
// values of the voucher services as the demo configuration sets them, and a scripted user.
class VouchersFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the test's database through the main connection.
    void exec(const std::string& sql);
    // Sets a configuration key (nullptr removes it).
    void config(const std::string& clave, const char* valor);

    std::optional<ScriptedUi> user_;
    std::string file_;
};

// A text measurer of 100 twips per character, so that n X measure n * 100.
int cienPorLetra(const std::string& texto);

} // namespace kvo::test
