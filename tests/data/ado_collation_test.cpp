/*
 * Checks that text compares without regard to case, accents or trailing blanks, first by calling
 * compareCiAi and likeCiAi directly over tables of pairs, then through SQL. The SQL tests use a
 * small table of names with mixed case and accents, and look at equality, LIKE, ORDER BY and the
 * primary key, so a rule the functions keep but a query loses would show.
 */
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "data/ado/sqlite/TextCollation.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;
using kvo::ado::sqlite::compareCiAi;
using kvo::ado::sqlite::likeCiAi;

namespace {

TEST(Collation, IgnoresCaseAccentsAndTrailingBlanks)
{
    struct Case { const char* a; const char* b; int sign; };
    for (const Case& c : {Case{"USR1 ", "usr1", 0}, {"Peña", "PENA", 0}, {"ÁRBOL", "arbol", 0}, {"Çedille", "cedille", 0},
                          {"abc   ", "ABC", 0}, {"", "   ", 0}, {" a", "a", -1}, {"a", "b", -1}, {"B", "a", 1},
                          {"Zeta", "Ñandú", 1}, {"0001", "0002", -1}, {"ab", "abc", -1}, {"ß", "s", 1}}) {
        // Just the sign of the result counts, so it is reduced to -1, 0 or 1. Swapping the
        // arguments must negate it: "Zeta" against "Ñandú" gives 1, the reverse -1.
        int r = compareCiAi(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        int back = compareCiAi(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(Collation, LikeFollowsTheSameRules)
{
    struct Case { const char* value; const char* pattern; bool match; };
    // Trailing blanks are forgiven in the value but not in the pattern. A "[" that is never closed
    // stands for itself. In "%s%ss%pi" the last % must try again, because the first p of
    // "mississippi" is followed by p, not i.
    for (const Case& c : {Case{"Peña", "PENA", true}, {"Peña", "pe%", true}, {"PEÑAROL", "%ñar%", true},
                          {"abc  ", "abc", true}, {"abc", "abc ", false}, {"abc", "a_c", true}, {"ac", "a_c", false},
                          {"b1", "[abc]1", true}, {"d1", "[abc]1", false}, {"d1", "[^abc]1", true}, {"m", "[a-z]", true},
                          {"%", "[%]", true}, {"x", "[", false}, {"[", "[", true}, {"aXb", "a%%b", true},
                          {"", "%", true}, {"", "_", false}, {"mississippi", "%s%ss%pi", true}}) {
        EXPECT_EQ(likeCiAi(c.value, c.pattern), c.match) << c.value << " LIKE " << c.pattern;
    }
    // With ! as the escape, the % after it is a plain character, so "50%" matches and "500" does
    // not.
    EXPECT_TRUE(likeCiAi("50%", "50!%", U'!'));
    EXPECT_FALSE(likeCiAi("500", "50!%", U'!'));
}

class CollationInSql : public testing::Test {
protected:
    test::AdoTestDb db{"collation.db",
                       "CREATE TABLE TA_USUARIOS (Nombre VARCHAR(25) NOT NULL PRIMARY KEY, Clave CHAR(4))\n"
                       "INSERT INTO TA_USUARIOS VALUES ('USR1', 'A')\n"
                       "INSERT INTO TA_USUARIOS VALUES ('Peña', 'B')\n"
                       "INSERT INTO TA_USUARIOS VALUES ('arbol', 'C')\n"
                       "INSERT INTO TA_USUARIOS VALUES ('Zapato', 'D')\n"
                       "INSERT INTO TA_USUARIOS VALUES ('Ábaco', 'E')"};
};

TEST_F(CollationInSql, EqualityLikeAndOrderAsTheServerDoes)
{
    EXPECT_EQ(db.scalar("SELECT Clave FROM TA_USUARIOS WHERE Nombre = 'usr1 '"), "A");
    EXPECT_EQ(db.scalar("SELECT Clave FROM TA_USUARIOS WHERE Nombre = 'PENA'"), "B");
    // Trimmed through functions the column's collation is lost; the literal carries it.
    EXPECT_EQ(db.scalar("SELECT Clave FROM TA_USUARIOS WHERE LTRIM(RTRIM(Nombre)) ='usr1'"), "A");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TA_USUARIOS WHERE Nombre LIKE 'pe%'"), "1");
    // Peña, arbol, Zapato and Ábaco hold an a in some form; USR1 has none.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TA_USUARIOS WHERE Nombre LIKE '%A%'"), "4");
    auto rs = db.cn.Execute("SELECT Nombre FROM TA_USUARIOS ORDER BY Nombre");
    std::vector<std::string> order;
    for (; !rs->Eof(); rs->MoveNext())
        order.push_back(rs->Fields(0L).Value().toText());
    // Byte order would put arbol after Zapato and Ábaco last.
    EXPECT_EQ(order, (std::vector<std::string>{"Ábaco", "arbol", "Peña", "USR1", "Zapato"}));
}

TEST_F(CollationInSql, KeysEqualUnderTheCollationAreDuplicates)
{
    // Equal to the stored Peña once case, accent and trailing blank are ignored, so the primary
    // key refuses it.
    EXPECT_THROW(db.cn.Execute("INSERT INTO TA_USUARIOS VALUES ('PENA ', 'X')"), DbException);
    EXPECT_EQ(db.cn.Errors().Item(0).NativeError, nativeDuplicateKey);
}

} // namespace
