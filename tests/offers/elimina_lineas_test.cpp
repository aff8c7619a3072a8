// Deleting the selected lines of the articles grid on a copy of the demo database: all of a run
// or none, only lines of the Insert open, and the grid reloaded.
#include "ArticulosFixture.h"

namespace kvo::test {
namespace {

// Presses Delete on a selection in the grid through the window's own key handler, then compares
// two views of the result: the stored lines, read back with SQL, and the rows the grid shows. Most
// tests open Insert 2 grown to six lines, select rows by their start and end, send the key and
// check what is left. The stored codes are read in ID order, so the expected texts follow the
// order of insertion.
class EliminaLineas : public ArticulosFixture {
protected:
    // Insert 2 with six lines: the demo's three and three more.
    void abreConSeis()
    {
        // The rows go in before the Insert is opened, so that the grid loads them with the demo's
        // 100002, 100006 and 100007.
        for (const char* a : {"100011", "100012", "100013"})
            exec(std::string("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Cantidad1) VALUES ('") + a + "', 2, 1)");
        arranca();
        abre("2");
        // Six lines and the heading row, so line n of the Insert is grid row n.
        ASSERT_EQ(g().Rows(), 7);
    }
    void selecciona(int desde, int hasta)
    {
        g().setRow(desde);
        g().setRowSel(hasta);
    }
    void suprime()
    {
        int tecla = keys::Delete;
        w_->MSFlexGridKeyDown(tecla, 0);
    }
    std::string articulos()
    {
        std::string s;
        auto rs = gDB->gCnn.Execute("SELECT TRIM(IdArticulo) FROM V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID");
        // A space follows every code, the last one too, so the expected texts end in a space.
        for (; !rs->Eof(); rs->MoveNext())
            s += rs->Fields(0L).Value().toText() + " ";
        return s;
    }
};

TEST_F(EliminaLineas, ASelectionDownwardsDeletesItsLinesAndReloads)
{
    abreConSeis();
    const std::string antes = w_->GridTotales.TextMatrix(1, 1);
    // Rows 3 to 5 hold 100007, 100011 and 100012; three lines and the heading stay, hence 4 rows
    // below.
    selecciona(3, 5);
    suprime();
    EXPECT_EQ(articulos(), "100002 100006 100013 ");
    EXPECT_EQ(g().Rows(), 4);
    EXPECT_EQ(g().ColWidth(g().Cols() - 1), 0) << "the ID stays hidden after the reload";
    EXPECT_NE(w_->GridTotales.TextMatrix(1, 1), antes) << "totals recomputed";
    EXPECT_FALSE(w_->ocupada());
}

TEST_F(EliminaLineas, ASelectionUpwardsDeletesTheSameLines)
{
    abreConSeis();
    // The start lies below the end here, so the handler has to order the two before walking the
    // rows.
    selecciona(5, 3);
    suprime();
    EXPECT_EQ(articulos(), "100002 100006 100013 ");
    EXPECT_EQ(g().Rows(), 4);
}

TEST_F(EliminaLineas, ANewRowInTheSelectionSendsNothingAndGoesWithTheReload)
{
    abreConSeis();
    const int nueva = lineaNueva();
    // Row 6 is the stored 100013 and the next one has no stored line: one line is deleted, and
    // five plus the heading remain.
    selecciona(6, nueva);
    suprime();
    EXPECT_EQ(articulos(), "100002 100006 100007 100011 100012 ");
    EXPECT_EQ(g().Rows(), 6);
}

TEST_F(EliminaLineas, AFailingDeleteLeavesEveryLine)
{
    abreConSeis();
    // 100012 is row 5 of the selection 3 to 6, neither its first nor its last line, so a partial
    // delete would show in the list.
    exec("CREATE TRIGGER no_borra BEFORE DELETE ON V_MV_VOLANDA WHEN TRIM(OLD.IdArticulo) = '100012' BEGIN "
         "SELECT RAISE(ABORT, 'linea protegida'); END");
    selecciona(3, 6);
    user_->expectMessage("linea protegida", mb::Abort);
    suprime();
    EXPECT_EQ(articulos(), "100002 100006 100007 100011 100012 100013 ");
}

TEST_F(EliminaLineas, AnIdOfAnotherInsertsLineDeletesNothingThere)
{
    abreConSeis();
    const std::string ajena = scalar("SELECT MIN(ID) FROM V_MV_VOLANDA WHERE IDInsert = 3").toText();
    // The last column holds the line's ID. Row 2 (100006) now carries an ID of Insert 3, and
    // neither that line nor 100006 may go.
    g().setTextMatrix(2, g().Cols() - 1, ajena);
    selecciona(2, 2);
    suprime();
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE ID = " + ajena), 1);
    EXPECT_EQ(articulos(), "100002 100006 100007 100011 100012 100013 ");
}

TEST_F(EliminaLineas, AFinalisedInsertKeepsItsLines)
{
    arranca();
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    const long antes = count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1");
    selecciona(1, 2);
    user_->expectMessage("El Insert: 00000001 Ya esta finalizado\r\nNO puede modificar");
    suprime();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1"), antes);
}

} // namespace
} // namespace kvo::test
