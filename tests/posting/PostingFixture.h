#pragma once
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kvo::test {

// A fresh copy of the demo database open as the main connection for each test, and a scripted user.
class PostingFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the test's database through the main connection.
    void exec(const std::string& sql);

    std::optional<ScriptedUi> user_;
    std::string file_;
};

} // namespace kvo::test
