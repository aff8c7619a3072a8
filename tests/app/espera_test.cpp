#include "app/Espera.h"
#include <QTimer>
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Events queued before the wait run during it: the windows stay responsive.
TEST(EsperaMilisegundos, QueuedEventsRunDuringTheWait)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EsperaMilisegundos(20);
    EXPECT_TRUE(ran);
}

TEST(EsperaMilisegundos, NothingToWaitReturnsAtOnce)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EsperaMilisegundos(0);
    EsperaMilisegundos(-5);
    EXPECT_FALSE(ran);   // no event loop ran
}

} // namespace
} // namespace kvo
