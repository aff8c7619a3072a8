// The system's end signals handed to the event loop, and those the program was started ignoring.
#include "platform/EndSignals.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <vector>

namespace kvo {
namespace {

// Started under nohup, SIGHUP is ignored: it stays ignored, and only SIGTERM reaches the loop.
// Once the object is gone, the ignored signal is still ignored.
TEST(EndSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    struct sigaction hupBefore {}, termBefore {};
    ::sigaction(SIGHUP, nullptr, &hupBefore);
    ::sigaction(SIGTERM, nullptr, &termBefore);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGTERM, SIG_DFL);
    std::vector<int> received;
    {
        EndSignals ends([&received](int s) { received.push_back(s); });
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::sigaction(SIGHUP, &hupBefore, nullptr);
    ::sigaction(SIGTERM, &termBefore, nullptr);
}

// Whichever of the three the program was started ignoring stays ignored; the others reach the loop
// while the object lives, and get their default action back when it goes.
TEST(EndSignals, EachSignalReachesTheLoopUnlessIgnoredAndGetsItsDefaultBack)
{
    struct Case {
        std::vector<int> ignored;
        std::vector<int> received;
    };
    const Case cases[] = {{{}, {SIGTERM, SIGHUP, SIGINT}},
                          {{SIGHUP}, {SIGTERM, SIGINT}},
                          {{SIGTERM}, {SIGHUP, SIGINT}},
                          {{SIGINT}, {SIGTERM, SIGHUP}},
                          {{SIGTERM, SIGHUP, SIGINT}, {}}};
    const int all[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before[3] {};
    for (int i = 0; i < 3; ++i)
        ::sigaction(all[i], nullptr, &before[i]);
    for (const Case& c : cases) {
        for (int s : all)
            std::signal(s, std::find(c.ignored.begin(), c.ignored.end(), s) != c.ignored.end() ? SIG_IGN : SIG_DFL);
        std::vector<int> received;
        {
            EndSignals ends([&received](int s) { received.push_back(s); });
            for (int s : all)
                std::raise(s);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
        EXPECT_EQ(received, c.received) << c.ignored.size();
        for (int s : all) {
            struct sigaction after {};
            ::sigaction(s, nullptr, &after);
            const bool ignored = std::find(c.ignored.begin(), c.ignored.end(), s) != c.ignored.end();
            EXPECT_EQ(after.sa_handler, ignored ? SIG_IGN : SIG_DFL) << s << " ignored: " << ignored;
        }
    }
    for (int i = 0; i < 3; ++i)
        ::sigaction(all[i], &before[i], nullptr);
}

} // namespace
} // namespace kvo
