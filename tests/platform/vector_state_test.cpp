// The upper halves of the AVX registers cleared before work that moves many values.
#include "platform/VectorState.h"
#include "support/VectorUnit.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(VectorState, ClearsTheUpperHalvesLeftInUse)
{
    if (!test::canSeeUpperHalves())
        GTEST_SKIP() << "the processor does not report its registers' state";
    test::leaveUpperHalvesInUse();
    ASSERT_TRUE(test::upperHalvesInUse());
    clearUpperVectorState();
    EXPECT_FALSE(test::upperHalvesInUse());
    clearUpperVectorState();   // cleared already: nothing changes
    EXPECT_FALSE(test::upperHalvesInUse());
}

} // namespace
} // namespace kvo
