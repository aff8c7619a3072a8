// The ORDER BY text: natural order, one column, a list of columns and its removal patterns.
#include "dbgrid/OrderClause.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Runs chains of sorts through OrderClause::ArmarOrderBy as plain text: play hands each step the
// clause the step before it returned, starting from the one the test gives. Blanks and commas are
// compared too, so a change in spacing alone fails a case.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

const std::string kSql = "SELECT a, b FROM T ";

// ordenSent 0 copies the statement's own clause, 1 sorts Asc and 2 Desc, while 3 and 7 keep the
// clause; order 1 replaces it and 2 adds to it.
struct Step { int ordenSent; int order; const char* termino; const char* expected; };

void play(const std::string& sql, std::string orderBy, std::initializer_list<Step> steps)
{
    int n = 0;
    for (const Step& s : steps) {
        // A mismatch does not stop the chain and the clause really returned feeds the next step,
        // so look at the first step that failed.
        orderBy = OrderClause::ArmarOrderBy(s.ordenSent, s.order, orderBy, sql, s.termino);
        EXPECT_EQ(orderBy, s.expected) << "step " << ++n;
    }
}

TEST(OrderClause, IndividualOrderReplacesTheWholeClause)
{
    play(kSql, "", {{1, 1, "[A]", " Order by [A] Asc "},
                    {2, 1, "[B]", " Order by [B] Desc "},
                    {2, 1, "[Cantidad1]", " Order by [Cantidad1] Desc "}});
}

TEST(OrderClause, MultipleOrderMovesTheColumnSortedToTheEnd)
{
    // Taking [A] off the front in the fourth step leaves its blank behind, hence the two blanks
    // after "by" from there on.
    play(kSql, "", {{1, 2, "[A]", " Order by [A] Asc "},
                    {2, 2, "[B]", " Order by [A] Asc , [B] Desc "},
                    {1, 2, "[B]", " Order by [A] Asc , [B] Asc "},
                    {2, 2, "[A]", " Order by  [B] Asc , [A] Desc "},
                    {1, 2, "[C]", " Order by  [B] Asc , [A] Desc , [C] Asc "}});
}

TEST(OrderClause, ResortingTheOnlyColumnKeepsOneBlank)
{
    play(kSql, "", {{1, 2, "[A]", " Order by [A] Asc "}, {2, 2, "[A]", " Order by [A] Desc "}});
}

TEST(OrderClause, NaturalOrderCopiesTheStatementsClause)
{
    play(kSql, " Order by [A] Asc ", {{0, 1, "[A]", ""}});
    // The copied clause keeps its case and its last blank, which then stands before the comma of
    // the column added.
    play("SELECT a FROM T ORDER BY a DESC, b ", "", {{0, 2, "[A]", " ORDER BY a DESC, b "},
                                                   {1, 2, "[C]", " ORDER BY a DESC, b , [C] Asc "}});
    play("SELECT a FROM T\nOrder by a", "", {{0, 1, "[A]", " Order by a"}});
}

TEST(OrderClause, KeepLeavesTheClause)
{
    play(kSql, " Order by x ", {{3, 1, "[A]", " Order by x "}, {7, 2, "[A]", " Order by x "}});
}

TEST(OrderClause, AColumnWithoutTitle)
{
    play(kSql, "", {{1, 1, "[]", " Order by [] Asc "}});
    EXPECT_EQ(OrderClause::statusText(""), " Orden: ");
    EXPECT_EQ(OrderClause::statusText(" Order by [A] Asc "), " Orden:  Order by [A] Asc ");
}

} // namespace
} // namespace kvo
