// The list lookup dialog as the program shows it, driven through the lookup service by the
// scripted user: its window, type-ahead, narrowing searches, sorting, ticks, quantities, the
// missing-article report, the column widths file, and the choice handed back.
#include "DialogFixture.h"
#include "data/Globales.h"
#include "lookup/ColumnWidthsFile.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/Trim.h"
#include "support/LocaleScope.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kvo {
namespace {

namespace fs = std::filesystem;
using test::celda;
using test::escribe;
using test::pulsa;
using test::seleccionada;

bool beginsWithNoCase(const std::string& text, const char* start)
{
    return QString::fromStdString(text).startsWith(QLatin1String(start), Qt::CaseInsensitive);
}

// The WHERE and ORDER BY are both needed by the narrowing tests: a search has to join with "and"
// and go in before the ORDER BY.
const std::string kArticulos =
    "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY Descripcion";

// Removes the column widths file before and after each test, so widths saved by one dialog cannot
// change the layout of the next test's.
class ListDialog : public test::DialogFixture {
protected:
    void SetUp() override
    {
        test::DialogFixture::SetUp();
        fs::remove(ColumnWidthsFile::path());
    }
    void TearDown() override
    {
        fs::remove(ColumnWidthsFile::path());
        test::DialogFixture::TearDown();
    }
    // The first column of a statement on the database.
    static std::vector<std::string> primeraColumna(const std::string& sql)
    {
        const test::Filas f = test::ejecuta(sql);
        // The column is looked up by the name the result gives it; `at` throws when the statement
        // did not open and there are no columns.
        return f.columna(f.columnas.at(0));
    }
    static std::vector<std::string> columnaDeLista(const Lib_FrmCons3& f, int column)
    {
        std::vector<std::string> out;
        // Reads through the model, so rows scrolled out of view are included, in the order the
        // list has them at that moment.
        for (int r = 0; r < f.ListView1->model()->rowCount(); ++r)
            out.push_back(celda(f, r, column));
        return out;
    }
};

TEST_F(ListDialog, TheWindowHasItsCaptionControlsAndOneSearchBoxPerColumn)
{
    // Ticks must be asked for before the lookup runs; the check state read further down depends on
    // it.
    gConsultas->Checks = true;
    lista([](Lib_FrmCons3& f) {
        EXPECT_EQ(f.windowTitle(), "Consulta...");
        EXPECT_EQ(f.CmdAceptar->text(), "&Aceptar");
        EXPECT_TRUE(f.CmdAceptar->isDefault());
        EXPECT_EQ(f.CmdCancelar->text(), "&Cancelar");
        EXPECT_EQ(f.CmdNueva->text(), "&Nueva Busqueda");
        EXPECT_TRUE(f.CmdNueva->isVisible());
        EXPECT_TRUE(f.ListView1->font().bold());
        EXPECT_EQ(f.ListView1->font().pointSize(), 10);
        // At least three, as there may be more boxes than columns; the loop below needs the first
        // three.
        ASSERT_GE(f.CmbSearch.size(), 3u);
        const QHeaderView* header = f.ListView1->header();
        for (int i = 0; i < 3; ++i) {
            QComboBox* box = f.CmbSearch[static_cast<std::size_t>(i)];
            EXPECT_TRUE(box->isVisible()) << i;
            EXPECT_EQ(box->toolTip(), "F5 realiza nueva busqueda");
            // Above its column, a little narrower than it.
            const int left = header->sectionViewportPosition(i);
            // Box and header have different parents, so both positions are brought to the dialog's
            // coordinates before they are compared.
            const int x = box->mapTo(&f, QPoint(0, 0)).x() - header->viewport()->mapTo(&f, QPoint(0, 0)).x();
            EXPECT_EQ(x, left) << i;
            EXPECT_LT(box->width(), header->sectionSize(i)) << i;
        }
        EXPECT_EQ(f.ListView1->model()->headerData(2, Qt::Horizontal).toString(), "MARCA");
        EXPECT_EQ(f.ListView1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_EQ(f.HScroll1, f.ListView1->horizontalScrollBar());
        f.CmdCancelar->click();
    });
    // The dialog opens inside this call, and the checks above run then. Registering them earlier
    // only stores them.
    gConsultas->ConsultaSearch(kArticulos);
}

TEST_F(ListDialog, TypeAheadSelectsTheFirstRowThatBeginsWithTheTypedText)
{
    const std::string sql = "SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS ORDER BY DESCRIPCION";
    const test::Filas filas = test::ejecuta(sql);
    // The expected article comes from the database, not from the dialog: the first row in
    // statement order whose description begins with "ar" in any case.
    std::string esperado;
    for (const auto& fila : filas.filas)
        if (esperado.empty() && beginsWithNoCase(fila[0], "ar"))
            esperado = fila[1];
    // Without such a row in the demo data, the checks below would compare against an empty code.
    ASSERT_FALSE(esperado.empty());

    gConsultas->CampoDevuelto = "IDARTICULO";
    lista([&](Lib_FrmCons3& f) {
        EXPECT_EQ(seleccionada(f, 1), celda(f, 0, 1));   // the first row to begin with
        escribe(f.CmbSearch[0], "ar");
        EXPECT_EQ(seleccionada(f, 2), esperado);
        // The keys are added to the text already there, so the box now holds "arzzzz".
        escribe(f.CmbSearch[0], "zzzz");   // no row begins so: the selection stays
        EXPECT_EQ(seleccionada(f, 2), esperado);
        f.CmbSearch[0]->clearEditText();   // empty: the first row
        EXPECT_EQ(seleccionada(f, 1), celda(f, 0, 1));
        // Letters typed in the list go to the current search box.
        pulsa(f.ListView1, Qt::Key_A);
        pulsa(f.ListView1, Qt::Key_R);
        EXPECT_EQ(f.CmbSearch[0]->currentText(), "AR");
        EXPECT_EQ(seleccionada(f, 2), esperado);
        pulsa(f.ListView1, Qt::Key_5, Qt::KeypadModifier);   // only the main keyboard types
        EXPECT_EQ(f.CmbSearch[0]->currentText(), "AR");
        // Return in the search box accepts the selected row and closes the dialog.
        pulsa(f.CmbSearch[0]->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    gConsultas->ConsultaSearch(sql, nullptr, {}, nullptr, nullptr, {}, false, {});
    // The search ran on DESCRIPCION, but the value handed back is from the column named in
    // CampoDevuelto.
    EXPECT_EQ(gConsultas->ValorDevuelto, Variant(esperado));
}

TEST_F(ListDialog, TheInitialTextSearchesTheFirstColumn)
{
    gConsultas->CampoDevuelto = "DESCRIPCION";
    lista([](Lib_FrmCons3& f) {
        EXPECT_EQ(f.CmbSearch[0]->currentText(), "yerba");
        EXPECT_TRUE(beginsWithNoCase(seleccionada(f, 1), "yerba"));
        pulsa(f.ListView1, Qt::Key_Return);
    });
    // The third argument is the initial text. It behaves like typed text: it fills the first box
    // and selects the first match before the user does anything.
    gConsultas->ConsultaSearch("SELECT DESCRIPCION FROM V_MA_ARTICULOS ORDER BY DESCRIPCION", nullptr, "yerba");
    EXPECT_TRUE(beginsWithNoCase(gConsultas->ValorDevuelto.toText(), "yerba"));
}

TEST_F(ListDialog, F5NarrowsTheStatementAndNuevaBusquedaRestoresIt)
{
    // With "NO" a search matches the beginning of the column: the text becomes 'SAN%', without a
    // leading %.
    config("UsaConsultaLike", "NO");
    const std::vector<std::string> todos = primeraColumna(kArticulos);
    // The expected rows come from the same condition written by hand. 'San%' here and the typed
    // 'SAN%' find the same rows, as SQLite's LIKE ignores the case of plain letters.
    const std::vector<std::string> santa =
        primeraColumna("SELECT IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 AND MARCA LIKE 'San%' ORDER BY Descripcion");
    // The search has to find some rows but not all, or the comparison below would prove nothing.
    ASSERT_FALSE(santa.empty());
    ASSERT_LT(santa.size(), todos.size());

    lista([&](Lib_FrmCons3& f) {
        EXPECT_EQ(columnaDeLista(f, 1), todos);
        escribe(f.CmbSearch[2], "SAN");
        pulsa(f.CmbSearch[2]->lineEdit(), Qt::Key_F5);
        // The condition goes in before the ORDER BY and joins with "and", because the statement
        // already has a WHERE.
        EXPECT_EQ(trimmed(f.SQL), "SELECT IDARTICULO, DESCRIPCION, MARCA FROM VT_MA_ARTICULOS WHERE SUSPENDIDO "
                                           "= 0  and MARCA like 'SAN%' ORDER BY Descripcion");
        // The box is emptied once its text is part of the statement, so the same text is not
        // searched twice.
        EXPECT_EQ(f.CmbSearch[2]->currentText(), "");
        EXPECT_EQ(columnaDeLista(f, 1), santa);

        // A second search narrows further.
        escribe(f.CmbSearch[1], "zzz");
        // The key goes to the combo box itself this time, not to its edit line; both have to start
        // the search.
        pulsa(f.CmbSearch[1], Qt::Key_F5);
        // The second condition follows the first, so searches add up until a new one is started.
        EXPECT_NE(f.SQL.find("MARCA like 'SAN%'  and DESCRIPCION like 'zzz%' ORDER BY"), std::string::npos) << f.SQL;
        EXPECT_EQ(f.ListView1->model()->rowCount(), 0);

        f.CmdNueva->click();
        // Both conditions are gone: the button goes back to the statement the lookup was opened
        // with, not just one step.
        EXPECT_EQ(trimmed(f.SQL), kArticulos);
        EXPECT_EQ(columnaDeLista(f, 1), todos);
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch(kArticulos);
}

TEST_F(ListDialog, WithContainsSearchesTheTextMayStandAnywhere)
{
    // With "SI" the text is put between two % signs, so "girasol" also matches in the middle of a
    // description.
    config("UsaConsultaLike", "SI");
    lista([&](Lib_FrmCons3& f) {
        escribe(f.CmbSearch[1], "girasol");
        pulsa(f.CmbSearch[1]->lineEdit(), Qt::Key_F5);
        EXPECT_NE(f.SQL.find("and DESCRIPCION like '%girasol%' ORDER BY"), std::string::npos) << f.SQL;
        // An empty list would pass the loop below without checking anything.
        ASSERT_GT(f.ListView1->model()->rowCount(), 0);
        for (const std::string& d : columnaDeLista(f, 2))
            EXPECT_NE(QString::fromStdString(d).indexOf("girasol", 0, Qt::CaseInsensitive), -1) << d;
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch(kArticulos);
}

TEST_F(ListDialog, AColumnHeaderSortsTheListTogglingTheOrder)
{
    lista([&](Lib_FrmCons3& f) {
        std::vector<std::string> ids = columnaDeLista(f, 1);
        std::vector<std::string> asc = ids;
        // The expected orders are built from the codes compared as text, the way the list is
        // expected to sort them.
        std::sort(asc.begin(), asc.end());
        std::vector<std::string> desc(asc.rbegin(), asc.rend());
        // Clicks a few pixels inside the first header section, so the sort is started as the user
        // does it.
        QTest::mouseClick(f.ListView1->header()->viewport(), Qt::LeftButton, {},
                          QPoint(f.ListView1->header()->sectionViewportPosition(0) + 5, 5));
        EXPECT_EQ(columnaDeLista(f, 1), desc);   // the list was ascending: descending first
        // The handler counts columns from 0, unlike `celda`. A second sort of the same column
        // turns the order round.
        f.ListView1_ColumnClick(0);
        EXPECT_EQ(columnaDeLista(f, 1), asc);
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch(kArticulos);
}

TEST_F(ListDialog, TickedRowsComeBackInListOrder)
{
    Lib_ClsCons3& c = *gConsultas;
    c.Checks = true;
    c.CampoDevuelto = "IDARTICULO";
    std::vector<Variant> esperado;
    lista([&](Lib_FrmCons3& f) {
        // The default values start ticked: whole values only.
        std::vector<std::string> tildadas;
        for (int r = 0; r < f.ListView1->model()->rowCount(); ++r)
            if (f.ListView1->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                tildadas.push_back(celda(f, r, 1));
        // Of "100002|0004|10", only the first part is a whole article code. "0004" and "10" tick
        // nothing, although "10" is the beginning of such codes as 100002.
        EXPECT_EQ(tildadas, (std::vector<std::string>{"100002"}));
        // Row 5 is ticked before row 1 on purpose, to tell list order from ticking order in the
        // result.
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(5, 0));
        pulsa(f.ListView1, Qt::Key_Space);
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(1, 0));
        pulsa(f.ListView1, Qt::Key_Space);
        // Unticked again by clicking it.
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(f.ListView1->model()->rowCount() - 1, 0));
        // The default row is found by its code, since its position depends on the order of the
        // descriptions, and is unticked through the model.
        for (int r = 0; r < f.ListView1->model()->rowCount(); ++r)
            if (celda(f, r, 1) == "100002")
                f.ListView1->model()->setData(f.ListView1->model()->index(r, 0), Qt::Unchecked, Qt::CheckStateRole);
        // Taken while the dialog is open, as the cells can no longer be read after the lookup
        // returns.
        esperado = {celda(f, 1, 1), celda(f, 5, 1)};
        f.CmdAceptar->click();
    });
    c.ConsultaSearch("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS ORDER BY DESCRIPCION", nullptr, {}, nullptr,
                     nullptr, {}, false, "100002|0004|10");
    EXPECT_EQ(c.Valores, esperado);
    // With ticks the answer is the list in Valores; the single value stays empty.
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
}

TEST_F(ListDialog, CancelarReturnsNoChoice)
{
    Lib_ClsCons3& c = *gConsultas;
    // A value from an earlier lookup must not survive a cancelled one, or the caller would take it
    // for a choice.
    c.ValorDevuelto = "previo";
    c.Checks = true;
    c.CampoDevuelto = "IDARTICULO";
    c.CmpsDevueltos = {"DESCRIPCION"};
    lista([](Lib_FrmCons3& f) {
        // Ticks the current row first, so that there is something for Escape to throw away.
        pulsa(f.ListView1, Qt::Key_Space);
        pulsa(f.ListView1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.CmpsDevueltos.empty());
    });
    // The service gets a pointer to its own member, so the requested columns are emptied there as
    // well.
    c.ConsultaSearch(kArticulos, &c.CmpsDevueltos);
    EXPECT_EQ(c.ValorDevuelto.toText(), "");
    EXPECT_TRUE(c.Valores.empty());
    EXPECT_TRUE(c.CmpsDevueltos.empty());
}

TEST_F(ListDialog, TheSelectedRowGivesTheReturnedColumns)
{
    Lib_ClsCons3& c = *gConsultas;
    c.CampoDevuelto = "IDARTICULO";
    // The order asked for differs from the statement's, and "Descripcion" is written in another
    // case: values come back in the order requested, matched in any case.
    c.CmpsDevueltos = {"MARCA", "Descripcion"};
    std::vector<Variant> esperado;
    std::string id;
    lista([&](Lib_FrmCons3& f) {
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(3, 0));
        // MARCA is column 3 and DESCRIPCION column 2, so the expected values follow the request
        // and not the list.
        esperado = {celda(f, 3, 3), celda(f, 3, 2)};
        id = celda(f, 3, 1);
        // Clicks the second column of the row, away from the returned code, since a double click
        // anywhere on the row has to choose it.
        const QPoint at = f.ListView1->visualRect(f.ListView1->model()->index(3, 1)).center();
        QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.ListView1->viewport(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(f.isVisible());
    });
    c.ConsultaSearch(kArticulos, &c.CmpsDevueltos);
    EXPECT_EQ(c.Valores, esperado);
    EXPECT_EQ(c.ValorDevuelto, Variant(id));
}

TEST_F(ListDialog, F12ReportsTheSelectedArticleAsMissing)
{
    // The doubled quote stores one apostrophe. The description then has to pass through the
    // question and the new record unharmed.
    exec("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Galletas D''Angelo' WHERE IDARTICULO = '100003'");
    // The two codes in a fixed order make row 0 article 100001 and row 1 article 100003.
    const std::string sql = "SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('100001', '100003') "
                            "ORDER BY IDARTICULO";
    lista([&](Lib_FrmCons3& f) {
        ui_.expectMessage("Desea informar el articulo 100003 Galletas D'Angelo\r\ncomo un faltante de stock?", mb::Yes);
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(1, 0));
        pulsa(f.ListView1, Qt::Key_F12);
        EXPECT_EQ(ui_.shown().back().title, "Atención!");
        // The answer No writes nothing. The key is pressed in the search box this time, so F12 has
        // to work from there as well as from the list.
        ui_.expectMessage("Desea informar el articulo 100001", mb::No);
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(0, 0));
        pulsa(f.CmbSearch[0]->lineEdit(), Qt::Key_F12);
        EXPECT_TRUE(f.isVisible());
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch(sql);

    const test::Filas filas = test::ejecuta("SELECT FechaHora, IdArticulo, Descripcion, Usuario FROM V_MV_FALTANTES");
    // Two questions were asked and one was answered Yes, which leaves one record.
    ASSERT_EQ(filas.filas.size(), 1u);
    EXPECT_EQ(trimmed(filas.filas[0][1]), "100003");
    // The code is stored filled up to 25 characters: six for 100003 and 19 blanks. That is why the
    // comparison above trims it.
    EXPECT_EQ(filas.filas[0][1].size(), 25u);
    EXPECT_EQ(filas.filas[0][2], "Galletas D'Angelo");
    EXPECT_EQ(filas.filas[0][3], "ADMIN");
    // Compares the first ten characters, the date, as the time of the key press is not known.
    EXPECT_EQ(filas.filas[0][0].substr(0, 10), DateTime::now().toIsoDate());

    // Outside an article lookup F12 reports nothing (an unexpected question would fail the test).
    lista([](Lib_FrmCons3& f) {
        pulsa(f.ListView1, Qt::Key_F12);
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS");
    EXPECT_EQ(test::ejecuta("SELECT IdArticulo FROM V_MV_FALTANTES").filas.size(), 1u);
}

// The quantities as a workstation with a decimal point writes them.
TEST_F(ListDialog, QuantityKeysWriteTheQuantityColumnAndTickTheRow)
{
    // Fixes the number settings for this test, so the texts expected below do not depend on the
    // computer it runs on.
    test::LocaleScope point(LocaleSettings{});
    Lib_ClsCons3& c = *gConsultas;
    c.UsaCantidades = true;
    c.Checks = true;
    c.CampoDevuelto = "IDARTICULO";
    lista([&](Lib_FrmCons3& f) {
        EXPECT_EQ(f.ListView1->model()->headerData(2, Qt::Horizontal).toString(), "**Cantidad**");
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(0, 0));
        pulsa(f.ListView1, Qt::Key_Insert);
        pulsa(f.ListView1, Qt::Key_Insert);
        // Each Insert adds one to the row: empty, then 1, then 2. This key writes one decimal,
        // while the asked quantity and the reset below write two.
        EXPECT_EQ(celda(f, 0, 3), "2.0");
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(1, 0));
        // Shift with Insert asks for the quantity instead of adding one; the answer "3" is written
        // as "3.00".
        ui_.expectInput("3", "Ingrese la Cantidad del Articulo...");
        pulsa(f.ListView1, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(celda(f, 1, 3), "3.00");
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(2, 0));
        pulsa(f.ListView1, Qt::Key_Insert);
        // Delete sets the quantity back to zero and also takes the row out of the result, as the
        // codes checked at the end show.
        pulsa(f.ListView1, Qt::Key_Delete);
        EXPECT_EQ(celda(f, 2, 3), "0.00");
        f.CmdAceptar->click();
    });
    // The empty column named **Cantidad** gives the quantity keys a place to write; it is the
    // list's third column.
    c.ConsultaSearch("SELECT IDARTICULO, DESCRIPCION, '' AS [**Cantidad**] FROM V_MA_ARTICULOS ORDER BY IDARTICULO");
    // The rows with quantities 2 and 3 come back without Space ever being pressed, so the quantity
    // keys ticked them.
    EXPECT_EQ(c.Valores, (std::vector<Variant>{"100001", "100002"}));
    EXPECT_TRUE(c.Cantidades.empty());
}

// A quantity key on a lookup without the quantity column is an error of the program that runs,
// titled with its name.
TEST_F(ListDialog, AQuantityKeyWithoutTheQuantityColumnIsAnErrorOfTheProgramThatRuns)
{
    // The application name belongs to the whole process, so it is kept here and put back after the
    // lookup for the tests that follow.
    const QString antes = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("comprobantes"));
    Lib_ClsCons3& c = *gConsultas;
    c.UsaCantidades = true;
    lista([&](Lib_FrmCons3& f) {
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(0, 0));
        // The message is expected before the key is pressed, because it is shown while the key is
        // being handled.
        ui_.expectMessage("La consulta no tiene la columna de cantidades.");
        pulsa(f.ListView1, Qt::Key_Insert);
        // The dialog is still open after the error and can be closed as usual.
        f.CmdCancelar->click();
    });
    c.ConsultaSearch("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS ORDER BY IDARTICULO");
    QCoreApplication::setApplicationName(antes);
    EXPECT_TRUE(ui_.allAnswered());
    ASSERT_FALSE(ui_.shown().empty());
    // A find that starts at 0 and returns 0 means the title begins with the program's name; what
    // follows it is left open.
    EXPECT_EQ(ui_.shown().back().title.rfind("comprobantes", 0), 0u) << ui_.shown().back().title;
}

TEST_F(ListDialog, ArticleRowsTakeTheirStockColour)
{
    // The colours are numbers with red in the lowest byte, then green, then blue. 32768 is 128 ×
    // 256, so green 128; 10485760 is 160 × 65536, so blue 160; 25800 is 100 × 256 + 200, so red
    // 200 and green 100; 192 is red alone.
    config("Stk_Nivel1", "32768");
    config("Stk_Nivel2", "10485760");
    config("Stk_Nivel3", "25800");
    config("Stk_Nivel4", "192");
    lista([](Lib_FrmCons3& f) {
        // 100002: no point, stock (1); 100003: above the point (2); 100005: below it (3); 100008:
        // no stock row (4).
        const QColor colours[] = {QColor(0, 128, 0), QColor(0, 0, 160), QColor(200, 100, 0), QColor(192, 0, 0)};
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(f.ListView1->model()->index(r, 1).data(Qt::ForegroundRole).value<QColor>(), colours[r]) << r;
        f.CmdCancelar->click();
    });
    // Ordering by code puts one article of each level in rows 0 to 3, so row r must show colour r.
    // The statement also brings the point and the stock, which decide the level.
    gConsultas->ConsultaSearch("SELECT IDARTICULO, DESCRIPCION, PRECIO3, PUNTOPEDIDO, Stock FROM STK_MA_ARTICULOS "
                               "WHERE IDARTICULO IN ('100002', '100003', '100005', '100008') ORDER BY IDARTICULO");
}

TEST_F(ListDialog, PriceColumnsOfArticleLookupsCarryThePriceClassNames)
{
    lista([](Lib_FrmCons3& f) {
        // The field is PRECIO1; its header shows the name of the price class in place of the field
        // name.
        EXPECT_EQ(f.ListView1->model()->headerData(1, Qt::Horizontal).toString(), "Mayorista");
        EXPECT_EQ(f.ListView1->model()->headerData(2, Qt::Horizontal).toString(), "Distribuidor");
        // The search box keeps the field's name.
        EXPECT_EQ(f.CmbSearch[2]->property("campo").toString(), "PRECIO3");
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch("SELECT IDARTICULO, PRECIO1, PRECIO3 FROM STK_MA_ARTICULOS");
}

TEST_F(ListDialog, ColumnWidthsComeFromTheWidthsFileAtEveryLoad)
{
    {
        // The stream is a temporary that is closed at the end of this statement, so the whole file
        // is on disk before the dialog reads it.
        std::ofstream(ColumnWidthsFile::path(), std::ios::binary)
            << "\"V_TA_RUBROS\",\"1440|2880|\"\r\n\"OTRA\",\"1|2|\"\r\n";
    }
    lista([](Lib_FrmCons3& f) {
        // The widths are kept by table name: the word after FROM, without the "with(nolock)" that
        // follows it.
        EXPECT_EQ(f.tabla(), "V_TA_RUBROS");
        const int dpi = f.ListView1->logicalDpiX();
        // Widths in the file are in twips, 1440 to the inch. At 96 dots per inch, 1440 gives 96
        // pixels and 2880 gives 192.
        EXPECT_EQ(f.ListView1->columnWidth(0), qRound(1440.0 * dpi / 1440));   // one inch
        EXPECT_EQ(f.ListView1->columnWidth(1), qRound(2880.0 * dpi / 1440));
        f.ListView1->setColumnWidth(1, dpi * 3);   // the user widens a column
        // Asks for the widths to be saved. They are written although the dialog is then cancelled.
        f.GrabarCfg = true;
        f.CmdCancelar->click();
    });
    gConsultas->ConsultaSearch("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS with(nolock)");

    std::ifstream in(ColumnWidthsFile::path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Three inches are saved as 3 × 1440 = 4320. The table's old record is replaced by one at the
    // end, and the record of the other table is kept as it was.
    EXPECT_EQ(text.str(), "\"OTRA\",\"1|2|\"\r\n\"V_TA_RUBROS\",\"1440|4320|\"\r\n");
}

TEST_F(ListDialog, OptionListsShowTheirOptions)
{
    Lib_ClsCons3& c = *gConsultas;
    lista([](Lib_FrmCons3& f) {
        EXPECT_EQ(f.windowTitle(), "Unidades");
        EXPECT_FALSE(f.CmdNueva->isVisible());
        EXPECT_EQ(f.ListView1->model()->headerData(0, Qt::Horizontal).toString(), "Unidades");
        EXPECT_EQ(celda(f, 1, 1), "Sucursal Funes");
        // The first character of an option is its tick and not part of its text: "1Casa central"
        // starts ticked, "0Sucursal Funes" does not.
        EXPECT_EQ(f.ListView1->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        f.ListView1->setCurrentIndex(f.ListView1->model()->index(1, 0));
        pulsa(f.ListView1, Qt::Key_Space);
        f.CmdAceptar->click();
    });
    // The call itself returns empty text; the ticked options are read from Valores, without their
    // leading digit. The second one is there because Space ticked it.
    EXPECT_EQ(c.CheckOpciones("Unidades", {}, {"1Casa central", "0Sucursal Funes"}), "");
    EXPECT_EQ(c.Valores, (std::vector<Variant>{"Casa central", "Sucursal Funes"}));

    lista([](Lib_FrmCons3& f) {
        // "Ven" selects "Vender" by type-ahead and Return accepts it, so a menu gives back the
        // option's text itself.
        escribe(f.CmbSearch[0], "Ven");
        pulsa(f.CmbSearch[0]->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(c.MenuOpciones("Acción", {"Comprar", "Vender", "Salir"}), "Vender");
}

} // namespace
} // namespace kvo
