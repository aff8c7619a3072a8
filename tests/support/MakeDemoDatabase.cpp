// make_demo_database FILE: makes the demo database the tests copy, once for a ctest run.
#include "support/DemoDatabase.h"
#include "support/FixedClock.h"
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_demo_database FILE\n", stderr);
        return 2;
    }
    const std::string file = argv[1];
    // Its dates relative to today (GETDATE()) are the tests' today.
    kvo::DateTime::fixNow(kvo::test::testNow());
    // Made aside and renamed, so that no test ever copies half a database.
    const std::string part = file + ".part" + std::to_string(getpid());
    try {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        kvo::test::makeDemoDatabase(part);
        std::filesystem::rename(part, file);
    } catch (const std::exception& e) {
        std::filesystem::remove(part);
        std::fprintf(stderr, "make_demo_database: %s\n", e.what());
        return 1;
    }
    return 0;
}
