#pragma once
#include "FakeServer.h"
#include "data/Globales.h"
#include "support/DemoDatabase.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <string>

namespace kvo::test {

// Every shared object released before and after each test, and gDB filled in to log in to a
// fresh fake server with `password` (see FakeServer::installFor).
class ServerLoginTest : public ::testing::Test {
protected:
    explicit ServerLoginTest(std::string password = "clave") : password_(std::move(password)) {}

    void SetUp() override
    {
        releaseSharedObjects();
        server = &FakeServer::installFor(*gDB, password_);
    }
    void TearDown() override { releaseSharedObjects(); }

    ScriptedUi ui;
    FakeServer* server = nullptr;

private:
    std::string password_;
};

} // namespace kvo::test
