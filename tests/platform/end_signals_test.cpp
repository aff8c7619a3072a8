// The system's end signals handed to the event loop, and those the program was started ignoring.
#include "platform/EndSignals.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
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

} // namespace
} // namespace kvo
