// The tree lookup without a window: the families tree by its parent column, the automatic tree by
// code prefix, find, ticking whole branches, and the codes handed back.
#include "LookupFixture.h"
#include "data/Globales.h"
#include "lookup/LookupTree.h"
#include "lookup/TreeChoice.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <map>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

class Tree : public test::LookupFixture {
protected:
    // The tree built from a statement.
    LookupTree build(std::string sql, bool families)
    {
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        LookupTree t;
        if (families)
            t.buildFamilies(rs);
        else
            t.buildByPrefix(rs);
        return t;
    }
    // Each node's code and its parent's code, in the order added.
    static std::vector<std::pair<std::string, std::string>> parents(const LookupTree& t)
    {
        std::vector<std::pair<std::string, std::string>> out;
        // The root's code is empty, so a pair such as 01 and "" means that 01 hangs from the root.
        for (int i = 1; i < t.size(); ++i)
            out.emplace_back(LookupTree::code(t.node(i)), LookupTree::code(t.node(t.node(i).parent)));
        return out;
    }
};

using Parents = std::vector<std::pair<std::string, std::string>>;

// Rows are inserted out of order and still come out by code. For 0201 the shorter codes before it
// are 01 and 02, and the greater one, 02, is its parent. For 02 there is only 01, of the same
// length, so it goes under the root.
TEST_F(Tree, FamiliesHangFromTheGreatestShorterCodeBeforeThem)
{
    exec("DELETE FROM V_TA_FAMILIAS");
    exec("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('0201', 'Gaseosas'), ('01', 'Almacén'), "
         "('010101', 'Aceite de girasol'), ('02', 'Bebidas'), ('0101', 'Aceites')");
    const LookupTree t = build(LookupTree::SentenciaFamilias, true);
    EXPECT_EQ(parents(t), (Parents{{"01", ""}, {"0101", "01"}, {"010101", "0101"}, {"02", ""}, {"0201", "02"}}));
    EXPECT_EQ(t.node(0).text, "Consulta...");
    // A key is the letter A followed by the code; the root's is the bare letter, which is why its
    // code reads as empty.
    EXPECT_EQ(t.node(0).key, "A");
    EXPECT_EQ(t.node(2).text, "0101 - Aceites");
    EXPECT_EQ(t.node(2).key, "A0101");
}

// The root is there even when nothing was read, so node 0 can be used without asking for the size.
TEST_F(Tree, AStatementWithoutRowsGivesTheRootOnly)
{
    EXPECT_EQ(build("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS WHERE 1 = 0", false).size(), 1);
}

// A parent must already be in the tree when its child arrives: B01 comes before B and stays under
// the root. Letter case is ignored, so a0101 goes under A01. Blanks count, so "C " is no prefix of
// C1.
TEST_F(Tree, TheAutomaticTreeNestsByTheLongestCodePrefix)
{
    const LookupTree t = build("SELECT 'A' AS C, 'Pasillo A' AS D UNION ALL SELECT 'A01', 'Estante' "
                               "UNION ALL SELECT 'a0101', 'Nivel' UNION ALL SELECT 'B01', 'Antes que B' "
                               "UNION ALL SELECT 'B', 'Pasillo B' UNION ALL SELECT 'C ', 'Con blanco' "
                               "UNION ALL SELECT 'C1', 'Sin padre'",
                               false);
    EXPECT_EQ(parents(t), (Parents{{"A", ""}, {"A01", "A"}, {"a0101", "A01"}, {"B01", ""}, {"B", ""},
                                   {"C ", ""}, {"C1", ""}}));
}

TEST_F(Tree, ARepeatedCodeIsReportedAndSkipped)
{
    // Ignore drops the repeated row and goes on reading: 11 is still added, under the first 1.
    ui_.expectMessage("repetido", mb::Ignore);
    const LookupTree t = build("SELECT '1' AS C, 'Uno' AS D UNION ALL SELECT '1', 'Otra vez' "
                               "UNION ALL SELECT '11', 'Once'",
                               false);
    EXPECT_EQ(parents(t), (Parents{{"1", ""}, {"11", "1"}}));
    EXPECT_NE(ui_.shown().back().title.find("ArmarTreeVAutomatico"), std::string::npos);

    ui_.expectMessage("repetido", mb::Abort);   // any other answer stops with the nodes so far
    EXPECT_EQ(build("SELECT '1' AS C, 'Uno' AS D UNION ALL SELECT '1', 'Otra' UNION ALL SELECT '2', 'Dos'", false)
                  .size(),
              2);
}

// The text may be a code or part of a description in any letter case. Empty text finds the root,
// number 0, while -1 means no match.
TEST_F(Tree, FindByCodeOrDescriptionInTreeOrder)
{
    const LookupTree t = build(LookupTree::SentenciaFamilias, true);
    struct Case {
        const char* text;
        std::string code;
    };
    const Case cases[] = {
        {"0203", "0203"}, {"02", "02"}, {"gas", "0201"}, {"LIMP", "03"}, {"Aceites", "0101"}, {"", ""},
    };
    for (const Case& c : cases) {
        const int n = t.search(c.text);
        // Stops the test here, since -1 is not a valid node number.
        ASSERT_GE(n, 0) << c.text;
        EXPECT_EQ(LookupTree::code(t.node(n)), c.code) << c.text;
    }
    EXPECT_EQ(t.search("zzz"), -1);
}

TEST_F(Tree, TickingANodeTicksItsWholeBranch)
{
    // Eight levels under "1": 1, 12, 123, ... 123456789.
    std::string sql = "SELECT '9' AS C, 'Otro' AS D";
    std::string code;
    for (char c = '1'; c <= '9'; ++c) {
        code += c;
        sql += " UNION ALL SELECT '" + code + "', 'Nivel'";
    }
    LookupTree t = build(sql, false);
    // The numbers used below depend on this size: 0 is the root, 1 is "9", and node n from 2 on is
    // the code of n - 1 digits, so 4 is "123" and 10 the deepest.
    ASSERT_EQ(t.size(), 11);
    t.tick(2, true);   // "1"
    for (int i = 2; i < t.size(); ++i)
        EXPECT_TRUE(t.node(i).ticked) << LookupTree::code(t.node(i));
    EXPECT_FALSE(t.node(0).ticked);
    EXPECT_FALSE(t.node(1).ticked);
    // Clears nodes 4 to 10 and leaves the ancestors as they were, so "12" at 3 stays ticked.
    t.tick(4, false);   // "123"
    EXPECT_TRUE(t.node(3).ticked);
    EXPECT_FALSE(t.node(10).ticked);
}

TEST_F(Tree, TheCodesHandedBack)
{
    exec("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('21', 'Cuenta 21'), ('4101', 'Ventas')");
    exec("UPDATE TA_CCOSTO SET DESCRIPCION = 'Ventas mayoristas' WHERE CODIGO = '21'");
    const TreeChoice::Lookup db = TreeChoice::database();
    struct Case {
        const char* campo;
        const char* code;
        // Two different outcomes: an empty Variant when the field is known but the code is not
        // found or is the root's, and no value at all for a field that TreeChoice does not serve.
        std::optional<Variant> valor;
    };
    // With the rows inserted above, 21 is in both tables, 4101 is an account and 77 is in neither.
    const Case cases[] = {
        {"IDFAMILIA", "0101", Variant("0101")},  {"idfamilia", "9999", Variant("")},
        {"IDFAMILIA", "", Variant("")},          // the root: nothing chosen
        {"IDPOSICION", "A0101", Variant("A0101")}, {"CODIGO", "21", Variant("21")},
        {"CODIGO", "4101", Variant("4101")},     {"CODIGO", "77", Variant("")},
        {"IDRUBRO", "1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeChoice::single(c.campo, c.code, db), c.valor) << c.campo << " " << c.code;

    // TA_CCOSTO comes first even when MA_CUENTAS holds the code too.
    std::vector<std::string> tables;
    // Answers with the table's name, so the value shows which table replied and the list shows
    // that the search stopped there.
    auto spy = [&](const std::string& table, const std::string&, const std::string& code) -> std::optional<Variant> {
        tables.push_back(table);
        return code == "21" ? std::optional<Variant>(Variant(table)) : std::nullopt;
    };
    EXPECT_EQ(TreeChoice::single("CODIGO", "21", spy), Variant("TA_CCOSTO"));
    EXPECT_EQ(tables, std::vector<std::string>{"TA_CCOSTO"});
}

TEST_F(Tree, TickedCodesComeBackInTreeOrderWithoutTheRoot)
{
    LookupTree t = build("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", false);
    // All nine positions are ticked through the root; clearing B also clears B01, which leaves
    // seven.
    t.tick(0, true);   // the root ticks everything
    t.tick(t.search("B"), false);
    std::vector<Variant> codes = TreeChoice::multiple(t, "IDPOSICION", TreeChoice::database());
    EXPECT_EQ(codes, (std::vector<Variant>{"A", "A01", "A0101", "A0102", "A02", "F", "F01"}));
    codes = TreeChoice::multiple(t, "CODIGO", TreeChoice::database());
    // Only the number of entries is checked: one for each ticked node, the root aside. A field
    // that is not served gives an empty list instead.
    EXPECT_EQ(codes.size(), 7u);
    EXPECT_TRUE(TreeChoice::multiple(t, "IDRUBRO", TreeChoice::database()).empty());
}

} // namespace
} // namespace kvo
