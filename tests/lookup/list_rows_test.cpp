// The rows of the list lookup without a window: type-ahead search, columns by caption, sorting,
// rows ticked by the default values, stock colours, the quantity keys and the choice handed back.
#include "LookupFixture.h"
#include "data/Globales.h"
#include "lookup/ListChoice.h"
#include "lookup/LookupLoader.h"
#include "lookup/LookupRows.h"
#include "lookup/LookupRowsModel.h"
#include "lookup/QuantityKeys.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include "support/WithoutQt.h"
#include "support/VectorUnit.h"
#include <gtest/gtest.h>

// Tables built in memory or read through gDB are passed through the lookup's parts, and the
// resulting texts, ticks and colours are compared with literals. A LookupRows gets its columns
// first and its rows after, directly or through a LookupLoader that takes an open recordset in
// batches. QuantityKeys and ListChoice then work on that same object, whose selected row and ticks
// decide what is handed back. Positions mix two bases: value and setValue count rows from 0 and
// columns from 1, while Busqueda takes a column from 0 and answers a row from 1, with 0 for none.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

LookupRows rowsOf(std::vector<std::string> captions, std::vector<std::vector<std::string>> cells)
{
    LookupRows rows;
    std::vector<LookupColumn> columns;
    for (const std::string& c : captions)
        columns.push_back({c, c, 10, 0});
    rows.setColumns(columns);
    for (auto& r : cells)
        rows.add(r);
    return rows;
}

// The texts are picked for their edge cases: one description starts in lower case, so a search or
// sort that minded case would give other rows, and the quantities include an empty cell and a text
// that is no number.
LookupRows articles()
{
    return rowsOf({"Descripcion", "IdArticulo", "**Cantidad**"},
                  {{"Aceite", "100001", ""}, {"abadejo", "100002", "1.0"}, {"Arroz", "100003", "x"},
                   {"Yerba", "100004", "2.5"}});
}

TEST(LookupRows, TypeAheadFindsTheFirstRowThatBeginsWithTheText)
{
    const LookupRows rows = articles();
    struct Case {
        int column;
        const char* text;
        long row;
    };
    // Case and the blanks around the typed text are ignored, and "a" stops at Aceite although
    // abadejo and Arroz match too. An empty text gives the first row. "0" occurs inside the codes
    // but starts none of them, so it gives 0, as does column 5, which does not exist.
    const Case cases[] = {
        {0, "ab", 2}, {0, "AB", 2}, {0, " Ab ", 2}, {0, "a", 1}, {0, "", 1}, {0, "z", 0},
        {1, "100003", 3}, {1, "0", 0}, {5, "a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows.Busqueda(c.column, c.text), c.row) << c.column << " '" << c.text << "'";
}

TEST(LookupRows, ColumnsAreFoundByTheirCaption)
{
    const LookupRows rows = articles();
    // The position counts from 1, so it can be given to value as it is, and 0 is left to mean that
    // no caption matches.
    EXPECT_EQ(rows.IndiceColumna(" idarticulo "), 2);
    EXPECT_EQ(rows.IndiceColumna("DESCRIPCION"), 1);
    EXPECT_EQ(rows.IndiceColumna("Marca"), 0);
    EXPECT_EQ(rows.value(1, 2), "100002");
    EXPECT_EQ(rows.value(1, 9), "");
}

// A quantity written in a column a row had no cell for, while the list is still being read:
// every row keeps its own texts.
TEST(LookupRows, ACellWrittenPastARowsEndLeavesTheOtherRowsAsTheyWere)
{
    // Arroz starts with a single cell, so writing its column 2 leaves column 3 still without one,
    // which must read as empty.
    LookupRows rows = rowsOf({"Descripcion", "IdArticulo", "**Cantidad**"}, {{"Aceite", "100001"}, {"Arroz"}});
    rows.setValue(0, 3, "2,5");
    rows.setValue(1, 2, "100003");
    rows.add({"Yerba", "100004", "1"});
    rows.setValue(0, 1, "Aceite de oliva");
    const std::vector<std::vector<std::string>> expected = {
        {"Aceite de oliva", "100001", "2,5"}, {"Arroz", "100003", ""}, {"Yerba", "100004", "1"}};
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(rows.value(r, c), expected[r][static_cast<std::size_t>(c - 1)]) << r << "," << c;
    EXPECT_EQ(rows.value(1, 4), "");
}

// Accented texts as the list shows them and as typing finds them.
TEST(LookupRows, AccentedTextsAreShownAndFoundAsWritten)
{
    LookupRows rows = rowsOf({"Descripcion", "IdArticulo"}, {{"Aceite", "100001"}, {"Ñandú", "100002"}});
    LookupRowsModel model(rows);
    model.reset();
    // The model counts rows and columns from 0, so index(1, 0) is the text that value(1, 1)
    // returns.
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
        EXPECT_EQ(model.data(model.index(1, 0), role).toString(), QString::fromUtf8("Ñandú"));
        EXPECT_EQ(model.data(model.index(1, 1), role).toString(), QStringLiteral("100002"));
    }
    // The letter takes two bytes in UTF-8, so a match that folded only ASCII letters would miss
    // this row.
    EXPECT_EQ(rows.Busqueda(0, "ñan"), 2);
}

TEST(LookupRows, SortingByAColumnKeepsTheSelectedRow)
{
    LookupRows rows = articles();
    rows.selected = 3;   // Yerba
    // Ignoring case puts abadejo before Aceite; by bytes the capital would come first. Yerba stays
    // last, so the selected index stays 3.
    rows.sort(1, false);
    EXPECT_EQ(rows.value(0, 1), "abadejo");
    EXPECT_EQ(rows.value(1, 1), "Aceite");
    EXPECT_EQ(rows.selected, 3u);
    // Descending by code brings 100004 to the top. The selection is a position, so it has to move
    // from 3 to 0 to stay on Yerba.
    rows.sort(2, true);
    EXPECT_EQ(rows.value(0, 2), "100004");
    EXPECT_EQ(rows.selected, 0u);
}

TEST(LookupLoader, DefaultValuesNameWholeValues)
{
    // The pieces between bars are trimmed and the empty ones dropped, so the trailing bars do not
    // add an empty default that an empty cell could match.
    const auto defaults = LookupLoader::splitDefaults("A10| b20 ||");
    EXPECT_EQ(defaults, (std::vector<std::string>{"A10", "b20"}));
    const std::pair<const char*, bool> cases[] = {
        {"A10", true}, {"a10 ", true}, {"B20", true}, {"10", false}, {"A1", false}, {"", false}, {"A10|B20", false},
    };
    for (auto [value, ticked] : cases)
        EXPECT_EQ(LookupLoader::isDefault(value, defaults), ticked) << value;
}

class Loader : public test::LookupFixture {
protected:
    // Reads every row of `sql` into `rows` as the dialog's loader does; how many it read.
    std::size_t load(const std::string& sql, LookupRows& rows, const LookupLoader::Settings& s = {})
    {
        // The caller must have set the columns of `rows` already. One batch of up to 100 rows is
        // read, so a statement used here has to stay within that to be read whole.
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        // A gtest ASSERT returns without a value, so it cannot be used in a function that returns
        // a count.
        EXPECT_EQ(rs.State(), ado::adStateOpen);
        const std::size_t read = LookupLoader(rs, rows, s).read(100);
        gDB->CierraRecordset(rs);
        return read;
    }
};

// The texts a row shows: the first column trimmed of every blank, the others of spaces only (as
// codes are written), numbers with the regional decimal separator, Null empty.
TEST_F(Loader, EachColumnShowsItsText)
{
    test::LocaleScope scope(argentineLocale());
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT ' \t100002 ' AS A, '  Aceite\t ' AS B, 12.5 AS C, NULL AS D, 7 AS E", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    LookupRows rows;
    rows.setColumns({{"A", "A", 10, 0}, {"B", "B", 10, 0}, {"C", "C", 10, 0}, {"D", "D", 10, 0}, {"E", "E", 10, 0}});
    LookupLoader loader(rs, rows, {});
    EXPECT_EQ(loader.read(10), 1u);
    // In B the last space goes but the tab before it stays, while the tab in A is removed along
    // with the spaces.
    const char* expected[] = {"100002", "Aceite\t", "12,5", "", "7"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(rows.value(0, c), expected[c - 1]) << c;
    gDB->CierraRecordset(rs);
}

// Each batch is read with the upper halves of the vector registers cleared, as the window's repaint
// between two batches may leave them in use.
TEST_F(Loader, EachBatchIsReadWithTheVectorRegistersCleared)
{
    if (!test::canSeeUpperHalves())
        GTEST_SKIP() << "the processor does not report its registers' state";
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO", rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    LookupRows rows;
    rows.setColumns({{"A", "A", 10, 0}});
    LookupLoader loader(rs, rows, {});
    for (int batch = 0; batch < 2; ++batch) {
        // The registers are put in use again before each read, since the first read has already
        // cleared them and the second round would otherwise prove nothing.
        test::leaveUpperHalvesInUse();
        EXPECT_EQ(loader.read(1), 1u);
        EXPECT_FALSE(test::upperHalvesInUse()) << batch;
    }
    gDB->CierraRecordset(rs);
}

// Numbers are written only when asked for: each kind shows what it showed when written at once,
// in every place that reads a row's text (the list, type-ahead, sorting, the choice, a quantity).
TEST_F(Loader, NumbersShowTheirTextWhereverTheRowIsRead)
{
    test::LocaleScope scope(argentineLocale());
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT CAST(2.5 AS FLOAT) AS A, PRECIO1 AS B, -0.25 AS C, 1234567890123 AS D, "
                        "CAST(1e20 AS FLOAT) AS E, 0 AS F, PRECIO1 AS G, CAST('2026-03-05' AS DATETIME) AS H FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('100002', '100003') ORDER BY IDARTICULO",
                        rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    using K = Variant::Kind;
    // The kind decides the text, so it is checked first: under the Argentine settings the doubles
    // keep the point (2.5, 1e+20), while the amounts take the comma (-0,25).
    const K kinds[] = {K::Double, K::Amount, K::Amount, K::Integer, K::Double, K::Integer, K::Amount, K::Date};
    for (long i = 0; i < 8; ++i)
        ASSERT_EQ(rs.Fields(i).Value().kind(), kinds[i]) << i;
    LookupRows rows;
    rows.setColumns({{"A", "A", 10, 0}, {"B", "B", 10, 0}, {"C", "C", 10, 0}, {"D", "D", 10, 0},
                     {"E", "E", 10, 0}, {"F", "F", 10, 0}, {"**Cantidad**", "G", 10, 0}, {"H", "H", 10, 0}});
    LookupLoader loader(rs, rows, {});
    EXPECT_EQ(loader.read(10), 2u);
    // Closed before any text is asked for, so the rows must be able to write their numbers without
    // the recordset.
    gDB->CierraRecordset(rs);
    const std::vector<std::vector<std::string>> expected = {
        {"2.5", "3653,23", "-0,25", "1234567890123", "1e+20", "0", "3653,23", "05/03/2026"},
        {"2.5", "2043,45", "-0,25", "1234567890123", "1e+20", "0", "2043,45", "05/03/2026"}};
    LookupRowsModel model(rows);
    model.reset();
    for (std::size_t r = 0; r < 2; ++r)
        for (int c = 1; c <= 8; ++c) {
            const std::string& want = expected[r][static_cast<std::size_t>(c - 1)];
            EXPECT_EQ(rows.value(r, c), want) << r << "," << c;
            EXPECT_EQ(model.data(model.index(static_cast<int>(r), c - 1), Qt::DisplayRole).toString().toStdString(), want);
        }
    EXPECT_EQ(rows.value(1, "b"), "2043,45");
    EXPECT_EQ(rows.Busqueda(2, "-0,2"), 1);
    EXPECT_EQ(rows.Busqueda(1, "2043,4"), 2);
    // This is the row with 2043,45. The ascending sort brings it to index 0 and the selection goes
    // with it, which is why the choice below returns 2043,45 and not 3653,23.
    rows.selected = 1;
    rows.sort(2, false);
    EXPECT_EQ(rows.value(0, 2), "2043,45");
    EXPECT_EQ(rows.value(1, 2), "3653,23");
    std::string campo = "B";
    const auto chosen = ListChoice::accept(rows, false, campo, {"A", "E"});
    EXPECT_EQ(chosen.valores, (std::vector<Variant>{"2.5", "1e+20"}));
    EXPECT_EQ(chosen.valorDevuelto, Variant("2043,45"));
    // After the sort row 1 holds 3653,23. One more is 3654,23, which adding writes with a single
    // decimal as 3654,2; the column beside it keeps its own text.
    QuantityKeys::add(rows, 1, 7);
    EXPECT_EQ(rows.value(1, 7), "3654,2");
    EXPECT_EQ(rows.value(1, 6), "0");

    // A date first shows as the statement gives it, further on as the list writes dates.
    LookupRows dates;
    dates.setColumns({{"A", "A", 10, 0}, {"B", "B", 10, 0}});
    ASSERT_EQ(load("SELECT CAST('2026-03-05' AS DATETIME) AS A, CAST('2026-03-05' AS DATETIME) AS B", dates), 1u);
    EXPECT_EQ(dates.value(0, 1), "2026-03-05");
    EXPECT_EQ(dates.value(0, 2), "05/03/2026");
}

TEST_F(Loader, RowsStartTickedAndColouredFromTheStatement)
{
    exec("UPDATE STK_SALDOS_ARTICULOS SET PUNTOPEDIDO = NULL WHERE IDARTICULO = '100002'");
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock FROM STK_MA_ARTICULOS "
                        "WHERE IDARTICULO IN ('100002', '100003', '100005', '100008') ORDER BY IDARTICULO",
                        rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    LookupRows rows;
    rows.setColumns({{"IDARTICULO", "IDARTICULO", 25, 0}, {"DESCRIPCION", "DESCRIPCION", 60, 0},
                     {"PUNTOPEDIDO", "PUNTOPEDIDO", 12, 0}, {"Stock", "Stock", 12, 0}});
    LookupLoader::Settings s;
    s.checkBoxes = true;
    s.campoDevuelto = "idarticulo";
    // Ticks are decided on the column named by campoDevuelto, found here although its case
    // differs. 0005 is only the end of 100005, so that row stays unticked.
    s.valoresDefault = "100002|0005";
    s.colourStock = true;
    // Small distinct numbers, so that a row's colour tells directly which level was chosen.
    s.levels = {Variant("1"), Variant("2"), Variant("3"), Variant("4")};
    LookupLoader loader(rs, rows, s);
    // The first batch takes three of the four rows, so the loader is not done; the second asks for
    // ten and gets the one left.
    EXPECT_EQ(loader.read(3), 3u);
    EXPECT_FALSE(loader.done());
    EXPECT_EQ(loader.read(10), 1u);
    EXPECT_TRUE(loader.done());

    ASSERT_EQ(rows.size(), 4u);
    std::vector<bool> ticked;
    std::vector<std::optional<uint32_t>> colours;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ticked.push_back(rows.row(i).ticked);
        colours.push_back(rows.row(i).colour);
    }
    EXPECT_EQ(ticked, (std::vector<bool>{true, false, false, false}));
    // 100002: no point, stock (level 1); 100003: point 12, stock 48 (level 2); 100005: point 12,
    // stock 5 (level 3); 100008: no stock row (level 4).
    EXPECT_EQ(colours, (std::vector<std::optional<uint32_t>>{1u, 2u, 3u, 4u}));
    EXPECT_EQ(rows.value(0, 3), "");
    EXPECT_EQ(rows.value(2, 3), "12");

    // Without its stock a row keeps the list's colour.
    LookupRows withoutStock;
    withoutStock.setColumns({{"IDARTICULO", "IDARTICULO", 25, 0}, {"PUNTOPEDIDO", "PUNTOPEDIDO", 12, 0}});
    EXPECT_EQ(load("SELECT IDARTICULO, PUNTOPEDIDO FROM STK_MA_ARTICULOS WHERE IDARTICULO = '100003'", withoutStock, s),
              1u);
    EXPECT_EQ(withoutStock.row(0).colour, std::nullopt);
}

// The quantities as a workstation with a decimal point writes them.
TEST(QuantityKeys, InsertDeleteAndTheQuantityPrompt)
{
    test::LocaleScope point(LocaleSettings{});
    test::ScriptedUi ui;
    LookupRows rows = articles();
    const int column = QuantityKeys::column(rows);
    ASSERT_EQ(column, 3);

    // The empty cell counts as 0. Adding writes one decimal and ticks the row.
    QuantityKeys::add(rows, 0, column);   // Insert on an empty cell
    EXPECT_EQ(rows.value(0, 3), "1.0");
    EXPECT_TRUE(rows.row(0).ticked);
    QuantityKeys::add(rows, 3, column);
    EXPECT_EQ(rows.value(3, 3), "3.5");

    // Taking one from 1.0 leaves zero, written with two decimals, unlike the result of adding.
    QuantityKeys::subtract(rows, 1, column);   // Delete on 1.0
    EXPECT_EQ(rows.value(1, 3), "0.00");
    EXPECT_FALSE(rows.row(1).ticked);

    // The answer is queued before ask runs, because ask takes it during the call. The typed
    // quantity replaces the text x in the cell and is written with two decimals.
    ui.expectInput("3", "Ingrese la Cantidad del Articulo...");
    QuantityKeys::ask(rows, 2, column);
    EXPECT_EQ(rows.value(2, 3), "3.00");
    EXPECT_TRUE(rows.row(2).ticked);
    EXPECT_EQ(ui.shown().back().title, "Carga de Datos");

    ui.expectInput("");   // cancelled: nothing changes
    QuantityKeys::ask(rows, 2, column);
    EXPECT_EQ(rows.value(2, 3), "3.00");

    ui.expectInput("tres").expectMessage("no es un número");
    QuantityKeys::ask(rows, 2, column);
    EXPECT_EQ(rows.value(2, 3), "3.00");
    EXPECT_TRUE(rows.row(2).ticked);

    // Zero is an answer, unlike the empty text above: it is written, and it takes away the tick
    // that the 3 had set.
    ui.expectInput("0");
    QuantityKeys::ask(rows, 2, column);
    EXPECT_EQ(rows.value(2, 3), "0.00");
    EXPECT_FALSE(rows.row(2).ticked);
}

TEST(QuantityKeys, QuantitiesInTheRegionalForm)
{
    test::ScriptedUi ui;
    test::LocaleScope scope(argentineLocale());
    LookupRows rows = articles();
    // Rewritten with a comma because the sample's 2.5 has a point, and under these settings
    // quantities are read and written with the comma: 2,5 plus one is 3,5.
    rows.setValue(3, 3, "2,5");
    QuantityKeys::add(rows, 3, 3);
    EXPECT_EQ(rows.value(3, 3), "3,5");
    ui.expectInput("1,25");
    QuantityKeys::ask(rows, 3, 3);
    EXPECT_EQ(rows.value(3, 3), "1,25");
}

TEST(QuantityKeys, TheQuantityColumnIsNeverTheFirst)
{
    // 0 means that there is no quantity column; the caption in first place gives the same answer
    // as a table without it.
    EXPECT_EQ(QuantityKeys::column(rowsOf({"**Cantidad**", "B"}, {})), 0);
    EXPECT_EQ(QuantityKeys::column(rowsOf({"A", "B"}, {})), 0);
}

TEST(ListChoice, TickedRowsComeBackInListOrder)
{
    LookupRows rows = articles();
    // Ticked from the bottom up, so that a result in ticking order would differ from the list's.
    rows.row(3).ticked = true;
    rows.row(0).ticked = true;
    std::string campo = "IdArticulo";
    auto r = ListChoice::accept(rows, true, campo, {});
    EXPECT_EQ(r.valores, (std::vector<Variant>{"100001", "100004"}));
    EXPECT_EQ(r.valorDevuelto, std::nullopt);

    // accept takes campo by reference and, when it is empty, fills in the first column's caption,
    // so the caller learns where the values came from.
    campo.clear();   // the first column's values
    r = ListChoice::accept(rows, true, campo, {});
    EXPECT_EQ(campo, "Descripcion");
    EXPECT_EQ(r.valores, (std::vector<Variant>{"Aceite", "Yerba"}));

    campo = "Marca";   // no such column: empty values
    r = ListChoice::accept(rows, true, campo, {});
    EXPECT_EQ(r.valores, (std::vector<Variant>{"", ""}));
}

TEST(ListChoice, TheSelectedRowGivesItsValues)
{
    LookupRows rows = articles();
    struct Case {
        const char* campo;
        std::vector<std::string> cmps;
        std::vector<Variant> valores;
        std::optional<Variant> valor;
    };
    // The selected row is Arroz. valores follows the order of cmps, with an empty text for an
    // unknown name. The returned value comes from campo; when campo is empty it is the last value
    // taken, 100003 in the third case, or an empty text if cmps is empty too.
    const Case cases[] = {
        {"IdArticulo", {}, {}, Variant("100003")},
        {"IdArticulo", {"Descripcion", "**Cantidad**"}, {"Arroz", "x"}, Variant("100003")},
        {"", {"Descripcion", "IdArticulo"}, {"Arroz", "100003"}, Variant("100003")},   // the last taken
        {"", {}, {}, Variant("")},
        {"Marca", {"Descripcion"}, {"Arroz"}, Variant("")},   // no such column: empty
        {"IdArticulo", {"Marca"}, {""}, Variant("100003")},
    };
    rows.selected = 2;
    for (const Case& c : cases) {
        std::string campo = c.campo;
        const auto r = ListChoice::accept(rows, false, campo, c.cmps);
        EXPECT_EQ(r.valores, c.valores) << c.campo;
        EXPECT_EQ(r.valorDevuelto, c.valor) << c.campo;
    }
    // With nothing selected there is no returned value at all, which differs from the empty text a
    // selected row gives for an unknown column.
    rows.selected.reset();
    std::string campo = "IdArticulo";
    EXPECT_EQ(ListChoice::accept(rows, false, campo, {"Descripcion"}), ListChoice::Result{});
}

} // namespace
} // namespace kvo
