#include "data/ado/CellBuffers.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <vector>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

std::vector<Variant> ofRoom(size_t cells)
{
    std::vector<Variant> v;
    v.reserve(cells);
    return v;
}

// Takes and gives back buffers of `room` cells: returns where the storage of one given back is.
const Variant* giveBack(size_t room)
{
    std::vector<Variant> v = ofRoom(room);
    v.emplace_back(std::string_view("una celda con un texto largo, fuera del string"));
    const Variant* at = v.data();
    giveBackCellBuffer(std::move(v));
    EXPECT_TRUE(v.empty());
    return at;
}

// A result takes the smallest buffer given back that holds its cells, emptied; when every place is
// taken the smallest kept leaves for a larger one, and a buffer beyond the largest kept is freed.
TEST(CellBuffers, AResultTakesTheSmallestKeptBufferThatHoldsIt)
{
    // Whatever earlier tests left: four of the largest kept size fill every place, then leave.
    for (int i = 0; i < 4; ++i)
        giveBack(1024);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(takeCellBuffer(1024).capacity(), 1024u);

    const Variant* of50 = giveBack(50);
    const Variant* of100 = giveBack(100);
    giveBack(30);
    const Variant* of200 = giveBack(200);
    const Variant* of60 = giveBack(60);   // every place taken: the 30 leaves
    struct Case { size_t cells; const Variant* expected; };
    for (const Case& c : {Case{55, of60}, Case{100, of100}, Case{40, of50}, Case{150, of200}}) {
        std::vector<Variant> taken = takeCellBuffer(c.cells);
        EXPECT_EQ(taken.data(), c.expected) << c.cells;
        EXPECT_TRUE(taken.empty()) << c.cells;
    }
    EXPECT_EQ(takeCellBuffer(20).capacity(), 20u);   // none left: a new one

    giveBack(2000);
    EXPECT_EQ(takeCellBuffer(1500).capacity(), 1500u);   // the 2000 was not kept
}

} // namespace
