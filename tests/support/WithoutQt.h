#pragma once

namespace kvo::test {
// Records that the tests of `file` need no Qt application; see KVO_TESTS_WITHOUT_QT.
bool testsWithoutQt(const char* file);
} // namespace kvo::test

#define KVO_TESTS_WITHOUT_QT_CAT2(a, b) a##b
#define KVO_TESTS_WITHOUT_QT_CAT(a, b) KVO_TESTS_WITHOUT_QT_CAT2(a, b)

// Written once in a test file whose tests use no widget, no event loop and no database: when only
// such tests run, the test program starts no Qt application, which saves its start-up.
#define KVO_TESTS_WITHOUT_QT                                                               \
    [[maybe_unused]] static const bool KVO_TESTS_WITHOUT_QT_CAT(kvoTestsWithoutQt, __COUNTER__) = \
        ::kvo::test::testsWithoutQt(__FILE__)
