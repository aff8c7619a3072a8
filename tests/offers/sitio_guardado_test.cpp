// The room a window keeps for a step's values: the step writes where it stands, a step nested in
// it (behind a box) writes in room of its own and leaves the outer one's values as they were, and
// the room is given back on every way out.
#include "offers/SitioGuardado.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kvo {
namespace {

TEST(SitioGuardado, ANestedStepWritesInItsOwnRoomAndTheKeptOneIsGivenBackOnEveryWayOut)
{
    std::string guardado;
    bool enUso = false;
    {
        SitioGuardado<std::string> fuera(guardado, enUso);
        *fuera = "fuera";
        EXPECT_EQ(&*fuera, &guardado) << "the kept room, used where it stands";
        EXPECT_TRUE(enUso);
        {
            SitioGuardado<std::string> dentro(guardado, enUso);
            EXPECT_NE(&*dentro, &guardado);
            *dentro = "dentro";
        }
        EXPECT_TRUE(enUso) << "the nested step leaves the room to the outer one";
        EXPECT_EQ(*fuera, "fuera");
    }
    EXPECT_FALSE(enUso);
    EXPECT_EQ(guardado, "fuera") << "kept for the next step";
    try {
        SitioGuardado<std::string> fallido(guardado, enUso);
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(enUso);
}

} // namespace
} // namespace kvo
