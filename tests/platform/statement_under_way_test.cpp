// Work that must not run inside a database statement (the end by the system) waits for the last
// statement under way and then runs from the event loop, once.
#include "platform/StatementUnderWay.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kvo {
namespace {

TEST(StatementUnderWay, WorkGivenDuringStatementsRunsOnceFromTheEventLoopAfterTheLast)
{
    EXPECT_FALSE(StatementUnderWay::any());
    std::string ran;
    StatementUnderWay::afterStatements([&] { ran += "a"; });
    EXPECT_EQ(ran, "a") << "none under way: at once";
    StatementUnderWay::afterStatements({});   // no work: nothing to run

    {
        StatementUnderWay outer;
        EXPECT_TRUE(StatementUnderWay::any());
        {
            StatementUnderWay inner;   // a statement run while another waits
            StatementUnderWay::afterStatements([&] { ran += "b"; });
            StatementUnderWay::afterStatements([&] { ran += "c"; });   // the latest replaces it
            EXPECT_EQ(ran, "a");
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, "a") << "the outer statement is still under way";
        EXPECT_TRUE(StatementUnderWay::any());
    }
    EXPECT_FALSE(StatementUnderWay::any());
    EXPECT_EQ(ran, "a") << "not inside the statement's own return";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, "ac");
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, "ac") << "once";
}

} // namespace
} // namespace kvo
