// The paged grid over the embedded engine: page list, last page, searches over all pages,
// ordering over ties, reloads after changes and the fallbacks of the page load.
#include "GridFixture.h"
#include "data/Globales.h"
#include "dbgrid/OleColor.h"
#include "dbgrid/SearchCondition.h"
#include "platform/QtUi.h"
#include "support/LocaleScope.h"
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <utility>

namespace kvo::test {
namespace {

const std::string kSql = "SELECT CODIGO, NOMBRE, GRUPO, FECHA, NOTAS FROM PRUEBA_GRID";

class PagedGrid : public GridFixture {};

TEST_F(PagedGrid, FourThousandAndOneRowsInPagesOf2000)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    EXPECT_EQ(pageEntries(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(indicator(), "        Página        1 de 3");
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(dataRows(), 2000);
    EXPECT_EQ(g.MsFlexGrid().TextMatrix(1, 0), "1");
    // Long Unicode text is not shown; the key closes the row.
    EXPECT_EQ(column("NOTAS"), -1);
    EXPECT_EQ(g.MsFlexGrid().TextMatrix(0, g.MsFlexGrid().Cols() - 1), "ID");

    // Every row shows its number in the table, on the next page too (over the numbers it had).
    auto numbersFrom = [&g](int first) {
        for (int r = 1; r < g.MsFlexGrid().Rows(); ++r)
            if (g.MsFlexGrid().TextMatrix(r, 0) != std::to_string(first + r - 1))
                return "row " + std::to_string(r) + ": " + g.MsFlexGrid().TextMatrix(r, 0);
        return std::string("all");
    };
    EXPECT_EQ(numbersFrom(1), "all");
    g.CargarPagina(2);
    EXPECT_EQ(numbersFrom(2001), "all");

    g.CargarPagina(3);
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(indicator(), "        Página        3 de 3");
    ASSERT_EQ(dataRows(), 1);
    EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{"C04001"});
    EXPECT_EQ(g.MsFlexGrid().TextMatrix(1, 0), "4001");

    child<QToolButton>("cmdSiguiente")->click();
    EXPECT_EQ(g.PaginaActual(), 3);
    g.CargarPagina(4);
    EXPECT_EQ(g.PaginaActual(), 3);
    child<QToolButton>("cmdPrimero")->click();
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00001");
    EXPECT_EQ(numbersFrom(1), "all");
    g.CargarPagina(2);
    g.CargarGrid();   // the same page again, as a sort or a refresh loads it
    EXPECT_EQ(numbersFrom(2001), "all");
}

TEST_F(PagedGrid, MoreThan32767RowsAndPages)
{
    createGridTable(40000);
    KvoDbGrid& g = load(kSql, 1);
    EXPECT_EQ(g.UltimaPagina(), 40000);
    EXPECT_EQ(pages()->count(), 40000);
    EXPECT_EQ(pages()->itemText(39999).toStdString(), "40000");
    g.CargarPagina(32768);
    EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{"C32768"});
    child<QToolButton>("cmdUltimo")->click();
    EXPECT_EQ(g.PaginaActual(), 40000);
    EXPECT_EQ(indicator(), "        Página        40000 de 40000");
    EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{"C40000"});
    EXPECT_EQ(g.MsFlexGrid().TextMatrix(1, 0), "40000");
}

TEST_F(PagedGrid, AnAllPagesSearchNarrowsAndRefreshRestores)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    search("C0400");
    EXPECT_EQ(columnTexts("CODIGO"), (std::vector<std::string>{"C04000", "C04001"}));
    EXPECT_EQ(pageEntries(), std::vector<std::string>{"1"});
    EXPECT_EQ(child<QLineEdit>("txtBuscar")->text(), "");

    search("4001", "CODIGO");
    EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{"C04001"});

    action("ACTUALIZAR")->trigger();
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(dataRows(), 2000);
}

TEST_F(PagedGrid, SearchTextIsTakenAsText)
{
    createGridTable(30);
    gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET NOMBRE = 'D''Angelo' WHERE ID = 7");
    gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET NOMBRE = '100% puro' WHERE ID = 9");
    gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET NOMBRE = 'Fila_12' WHERE ID = 12");
    load(kSql, 10);
    search("D'Angelo", "NOMBRE");
    EXPECT_EQ(columnTexts("NOMBRE"), std::vector<std::string>{"D'Angelo"});
    action("ACTUALIZAR")->trigger();
    search("0%", "NOMBRE");
    EXPECT_EQ(columnTexts("NOMBRE"), std::vector<std::string>{"100% puro"});
    action("ACTUALIZAR")->trigger();
    search("a_1", "NOMBRE");
    EXPECT_EQ(columnTexts("NOMBRE"), std::vector<std::string>{"Fila_12"});
    EXPECT_TRUE(ui.shown().empty());
}

// A money or numeric(18,4) column is searched in the text SQL Server writes of it ("3.00", "12.50",
// "10.0000"), which is what a user copies from the grid or a report.
TEST_F(PagedGrid, AMoneyColumnIsSearchedInTheTextTheServerWrites)
{
    gDB->gCnn.Execute("CREATE TABLE PRUEBA_COSTOS (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), COSTO MONEY, "
                      "CANTIDAD NUMERIC(18,4))");
    gDB->gCnn.Execute("INSERT INTO PRUEBA_COSTOS (ID, CODIGO, COSTO, CANTIDAD) VALUES (1, 'A1', 3, 10), "
                      "(2, 'A2', 12.5, 2.5), (3, 'A3', 5430.5, 0.125), (4, 'A4', 7, 1)");
    load("SELECT CODIGO, COSTO, CANTIDAD FROM PRUEBA_COSTOS", 10);
    for (const auto& [texto, campo, codigo] : {std::tuple{"12.50", "COSTO", "A2"}, {"5430.50", "COSTO", "A3"},
                                              {"3.00", "COSTO", "A1"}, {"10.0000", "CANTIDAD", "A1"},
                                              {"0.1250", "CANTIDAD", "A3"}}) {
        search(texto, campo);
        EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{codigo}) << texto;
        action("ACTUALIZAR")->trigger();
    }
}

TEST_F(PagedGrid, ASearchThatFindsNothingShowsEveryPageAgain)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    search("no-existe");
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(dataRows(), 2000);
    g.CargarPagina(3);
    EXPECT_EQ(columnTexts("CODIGO"), std::vector<std::string>{"C04001"});
}

TEST_F(PagedGrid, ADateColumnWantsADate)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    ui.expectMessage("Debe Ingresar un Formato de Fecha Válido.");
    search("31/02/2024", "FECHA");
    EXPECT_EQ(child<QLineEdit>("txtBuscar")->text(), "31/02/2024");
    EXPECT_EQ(g.UltimaPagina(), 3);
    search("15/01/2024", "FECHA");
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(columnTexts("FECHA").front(), "15/01/2024");
}

TEST_F(PagedGrid, LeavingTheAllPagesModeDropsItsSearch)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    search("C0400");
    ASSERT_EQ(dataRows(), 2);
    action("ActualPage")->trigger();
    EXPECT_EQ(g.Find(), 1);
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(dataRows(), 2000);
    g.CargarPagina(2);
    EXPECT_EQ(dataRows(), 2000);
}

TEST_F(PagedGrid, SortedPagingOverTiesNeitherRepeatsNorSkipsARow)
{
    createGridTable(4001, 3);
    KvoDbGrid& g = load(kSql);
    for (auto sort : {&KvoDbGrid::ImgOrdenAsc_Click, &KvoDbGrid::ImgOrdenDesc_Click}) {
        g.MsFlexGrid().setCol(column("GRUPO"));
        (g.*sort)();
        std::set<std::string> ids;
        std::vector<int> grupos;
        for (long p = 1; p <= g.UltimaPagina(); ++p) {
            g.CargarPagina(p);
            for (const std::string& id : columnTexts("ID"))
                EXPECT_TRUE(ids.insert(id).second) << "repeated " << id;
            for (const std::string& grupo : columnTexts("GRUPO"))
                grupos.push_back(std::stoi(grupo));
            // Turning the page keeps the sort column (the page load reads the current column).
            g.MsFlexGrid().setCol(column("GRUPO"));
        }
        EXPECT_EQ(ids.size(), 4001u);
        EXPECT_TRUE(sort == &KvoDbGrid::ImgOrdenAsc_Click ? std::is_sorted(grupos.begin(), grupos.end())
                                                          : std::is_sorted(grupos.rbegin(), grupos.rend()));
        g.CargarPagina(1);
    }
    EXPECT_EQ(g.OrderBy(), " Order by [GRUPO] Desc ");
}

TEST_F(PagedGrid, TheHostsReloadCountsAgain)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    gDB->gCnn.Execute("INSERT INTO PRUEBA_GRID (ID, CODIGO) SELECT ID + 4001, 'N' FROM PRUEBA_GRID WHERE ID <= 2000");
    g.setSQL(kSql);
    g.CargarPaginas();
    EXPECT_EQ(g.UltimaPagina(), 4);
    g.CargarPagina(4);
    EXPECT_EQ(dataRows(), 1);
}

TEST_F(PagedGrid, APageSizeChangeKeepsTheCountAndTheLastPage)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    g.CargarPagina(3);
    gDB->gCnn.Execute("DELETE FROM PRUEBA_GRID WHERE ID > 4000");
    auto* box = child<QComboBox>("CboRegistros");
    box->setCurrentIndex(box->findText("1000"));
    emit box->activated(box->currentIndex());
    // The count is the one taken at the load: 4001 rows in pages of 1000.
    EXPECT_EQ(g.UltimaPagina(), 5);
    EXPECT_EQ(g.PaginaActual(), 3);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C02001");
}

// Picking the page size the grid already has from the list reloads nothing: a line the host has
// not stored yet stays on the page.
TEST_F(PagedGrid, PickingTheCurrentPageSizeKeepsThePageAsItStands)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    g.MsFlexGrid().setTextMatrix(1, column("NOMBRE"), "sin grabar");
    auto* box = child<QComboBox>("CboRegistros");
    const int mismo = box->findText("10");
    ASSERT_GE(mismo, 0);
    box->setCurrentIndex(mismo);
    emit box->activated(mismo);
    EXPECT_EQ(columnTexts("NOMBRE").front(), "sin grabar");
    EXPECT_EQ(g.PageSize(), 10);
}

// An emptied grid is bound to no statement: a reload or another page size counts nothing, loads
// nothing and says nothing.
TEST_F(PagedGrid, AnEmptiedGridStaysEmptyWhateverReloadsIt)
{
    createGridTable(30);
    const std::vector<std::pair<const char*, std::function<void(KvoDbGrid&)>>> recargas = {
        {"the host's reload", [](KvoDbGrid& g) { g.CargarPaginas(); }},
        {"a size from the list",
         [this](KvoDbGrid&) {
             auto* box = child<QComboBox>("CboRegistros");
             box->setCurrentIndex(box->findText("1000"));
             emit box->activated(box->currentIndex());
         }},
        {"a size typed", [this](KvoDbGrid&) {
             auto* box = child<QComboBox>("CboRegistros");
             box->lineEdit()->clear();
             QTest::keyClicks(box, "5");
             QTest::keyClick(box, Qt::Key_Return);
         }},
    };
    for (const auto& [como, recarga] : recargas) {
        SCOPED_TRACE(como);
        KvoDbGrid& g = load(kSql, 10);
        ASSERT_EQ(dataRows(), 10);
        g.Vaciar();
        recarga(g);
        EXPECT_EQ(dataRows(), 0);
        EXPECT_EQ(g.UltimaPagina(), 0);
        EXPECT_EQ(indicator(), "        Página        0 de 0");
        EXPECT_TRUE(ui.shown().empty());
    }
}

// Emptied on a later page, the grid shows no columns and lists no pages, and its page buttons
// move nowhere: the indicator keeps saying there are none.
TEST_F(PagedGrid, AnEmptiedGridHasNoColumnsNorPagesToMoveTo)
{
    createGridTable(30);
    for (const char* boton : {"cmdPrimero", "cmdAnterior", "cmdSiguiente", "cmdUltimo"}) {
        SCOPED_TRACE(boton);
        KvoDbGrid& g = load(kSql, 10);
        g.CargarPagina(3);
        ASSERT_EQ(g.PaginaActual(), 3);
        g.Vaciar();
        EXPECT_EQ(g.MsFlexGrid().Cols(), g.MsFlexGrid().FixedCols());
        EXPECT_TRUE(pageEntries().empty());
        child<QToolButton>(boton)->click();
        EXPECT_EQ(indicator(), "        Página        0 de 0");
        EXPECT_EQ(dataRows(), 0);
        EXPECT_TRUE(ui.shown().empty());
    }
}

// The page-size box is written only when the size it shows changes: loading another page leaves
// where the user had put the cursor in it.
TEST_F(PagedGrid, APageLoadLeavesThePageSizeBoxAsTheUserHasIt)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    QLineEdit* box = child<QComboBox>("CboRegistros")->lineEdit();
    ASSERT_EQ(box->text(), "10");
    box->setCursorPosition(1);
    g.CargarPagina(2);
    EXPECT_EQ(box->cursorPosition(), 1);
}

TEST_F(PagedGrid, NoRowsShowTheTitlesOverOneEmptyRow)
{
    createGridTable(0);
    KvoDbGrid& g = load(kSql);
    EXPECT_EQ(pageEntries(), std::vector<std::string>{"1"});
    EXPECT_EQ(indicator(), "        Página        1 de 1");
    EXPECT_EQ(g.UltimaPagina(), 1);
    GridModel& m = g.MsFlexGrid();
    EXPECT_EQ(m.Rows(), 2);
    EXPECT_EQ(m.Cols(), 6);
    EXPECT_EQ(m.TextMatrix(0, 1), "CODIGO");
    EXPECT_EQ(m.TextMatrix(0, 5), "ID");
    EXPECT_EQ(m.TextMatrix(1, 1), "");
    EXPECT_EQ(m.TextMatrix(1, 0), "1");
}

TEST_F(PagedGrid, AKeyTheTableLacksShowsTheWholeStatement)
{
    createGridTable(30);
    ui.expectMessage("", mb::Abort);
    grid = std::make_unique<KvoDbGrid>();
    grid->setSQL(kSql);
    grid->setPrimaryKey("NO_EXISTE");
    grid->setPageSize(10);
    grid->LoadKvoDBGrid();
    EXPECT_EQ(dataRows(), 30);
}

TEST_F(PagedGrid, JoinsAreRefusedAndNothingLoads)
{
    createGridTable(3);
    ui.expectMessage("''JOIN''");
    KvoDbGrid& g = load("SELECT A.CODIGO FROM PRUEBA_GRID A inner join PRUEBA_GRID B on A.ID = B.ID");
    EXPECT_FALSE(g.isEnabled());
    EXPECT_EQ(g.UltimaPagina(), 0);
    EXPECT_EQ(ui.shown().back().title, "Aviso al Usuario");
}

TEST_F(PagedGrid, TheGridOnlyUsesTheProgramsConnection)
{
    createGridTable(3);
    load(kSql);
    grid.reset();
    ASSERT_TRUE(gDB.exists());
    EXPECT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM PRUEBA_GRID"), "3");
}


// Dates sort as dates, both ways, across months and years, although the page shows them as
// "dd/mm/yyyy" texts under the column's own name.
TEST_F(PagedGrid, ADateColumnSortsAsDatesBothWays)
{
    createGridTable(6);
    const char* fechas[] = {"01/02/2024", "02/02/2024", "01/03/2024", "15/12/2023", "31/01/2025", "01/02/2023"};
    for (int i = 0; i < 6; ++i)
        gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET FECHA = '" + std::string(fechas[i]) + "' WHERE ID = " + std::to_string(i + 1));
    KvoDbGrid& g = load(kSql, 4);
    const std::vector<std::string> ascending = {"01/02/2023", "15/12/2023", "01/02/2024", "02/02/2024",
                                                "01/03/2024", "31/01/2025"};
    for (auto sort : {&KvoDbGrid::ImgOrdenAsc_Click, &KvoDbGrid::ImgOrdenDesc_Click}) {
        g.MsFlexGrid().setCol(column("FECHA"));
        (g.*sort)();
        std::vector<std::string> shown = columnTexts("FECHA");
        g.CargarPagina(2);
        for (const std::string& f : columnTexts("FECHA"))
            shown.push_back(f);
        g.CargarPagina(1);
        std::vector<std::string> want = ascending;
        if (sort == &KvoDbGrid::ImgOrdenDesc_Click)
            std::reverse(want.begin(), want.end());
        EXPECT_EQ(shown, want);
    }
}

// A date as the key: the pages go through every row once, in the order of the dates.
TEST_F(PagedGrid, ADateKeyPagesInDateOrder)
{
    createGridTable(5);
    const char* fechas[] = {"10/01/2024", "09/02/2023", "08/03/2024", "07/12/2023", "06/01/2025"};
    for (int i = 0; i < 5; ++i)
        gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET FECHA = '" + std::string(fechas[i]) + "' WHERE ID = " + std::to_string(i + 1));
    grid = std::make_unique<KvoDbGrid>();
    grid->setSQL("SELECT CODIGO, FECHA FROM PRUEBA_GRID");
    grid->setPrimaryKey("FECHA");
    grid->setPageSize(2);
    grid->LoadKvoDBGrid();
    std::vector<std::string> codigos;
    for (long p = 1; p <= grid->UltimaPagina(); ++p) {
        grid->CargarPagina(p);
        for (const std::string& c : columnTexts("CODIGO"))
            codigos.push_back(c);
    }
    EXPECT_EQ(codigos, (std::vector<std::string>{"C00002", "C00004", "C00001", "C00003", "C00005"}));
}

// A date column shown under an alias turns its pages like any other column.
TEST_F(PagedGrid, AnAliasOnADateColumnPages)
{
    createGridTable(30);
    KvoDbGrid& g = load("SELECT CODIGO, FECHA as [Fecha de alta] FROM PRUEBA_GRID", 10);
    g.CargarPagina(2);
    EXPECT_EQ(dataRows(), 10);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00011");
    EXPECT_EQ(columnTexts("Fecha de alta").front(), "15/01/2024");
    g.MsFlexGrid().setCol(column("Fecha de alta"));
    g.ImgOrdenDesc_Click();
    EXPECT_EQ(dataRows(), 10);
    EXPECT_TRUE(ui.shown().empty());
}

// Money shows the currency's decimals.
// Shown on a workstation with a decimal point.
TEST_F(PagedGrid, MoneyShowsTheCurrencysDecimals)
{
    LocaleScope point(LocaleSettings{});
    createGridTable(4);
    load("SELECT CODIGO, IMPORTE FROM PRUEBA_GRID", 10);
    EXPECT_EQ(columnTexts("IMPORTE"), (std::vector<std::string>{"0.25", "0.50", "0.75", "1.00"}));
}

TEST_F(PagedGrid, TheOrderMenuSetsTheModeAndSortedHeadersTakeTheirColours)
{
    createGridTable(30, 3);
    KvoDbGrid& g = load(kSql, 10);
    auto* menu = grid->findChild<QMenu*>("MenuOrden");
    ASSERT_NE(menu, nullptr);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(g.Order(), 2);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(g.Order(), 1);

    const int c = column("GRUPO");
    GridModel& m = g.MsFlexGrid();
    m.setCol(c);
    g.ImgOrdenAsc_Click();
    EXPECT_EQ(m.CellBackColor(0, c), ole::rgb(217, 246, 210));
    m.setCol(c);
    g.ImgOrdenDesc_Click();
    EXPECT_EQ(m.CellBackColor(0, c), ole::rgb(238, 214, 238));
}

TEST_F(PagedGrid, FindSetToOneDropsTheAllPagesSearch)
{
    createGridTable(4001);
    KvoDbGrid& g = load(kSql);
    search("C0400");
    ASSERT_EQ(dataRows(), 2);
    g.setFind(1);
    EXPECT_EQ(g.UltimaPagina(), 3);
    EXPECT_EQ(dataRows(), 2000);
}

// A page load gives each column the width the fit button gives for the same texts: counted in
// characters (an accent is one), titles included, from the page shown alone.
TEST_F(PagedGrid, ALoadedPageHasTheWidthsOfItsTexts)
{
    createGridTable(30);
    gDB->gCnn.Execute("UPDATE PRUEBA_GRID SET NOMBRE = 'Ñandú con acentos en la línea más larga' WHERE ID = 2");
    KvoDbGrid& g = load(kSql, 20);
    GridModel& m = g.MsFlexGrid();
    auto widths = [&m] {
        std::vector<int> w;
        for (int c = 1; c < m.Cols(); ++c)
            w.push_back(m.ColWidth(c));
        return w;
    };
    const std::vector<int> first = widths();
    g.AjustarColumnas();
    EXPECT_EQ(widths(), first);

    g.CargarPagina(2);   // without the long name
    const std::vector<int> second = widths();
    const size_t nombre = static_cast<size_t>(column("NOMBRE") - 1);
    EXPECT_LT(second[nombre], first[nombre]);
    g.AjustarColumnas();
    EXPECT_EQ(widths(), second);
}

// Every second row of each page loaded is painted, its number left as it is.
TEST_F(PagedGrid, AlternateRowsArePaintedOnEveryPage)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    g.pColorIntercalado = true;
    g.CargarPagina(2);
    GridModel& m = g.MsFlexGrid();
    for (int r = 1; r < m.Rows(); ++r) {
        EXPECT_EQ(m.TextMatrix(r, 0), std::to_string(10 + r));
        EXPECT_FALSE(m.hasCellBackColor(r, 0)) << r;
        for (int c = 1; c < m.Cols(); ++c)
            EXPECT_EQ(m.hasCellBackColor(r, c) && m.CellBackColor(r, c) == ole::ButtonFace, r % 2 == 0) << r << "," << c;
    }
}

// A page search over every column paints data cells only, never the row numbers.
TEST_F(PagedGrid, APageSearchOverAllColumnsLeavesTheRowNumbersUnpainted)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 30);
    g.setFind(1);
    search("1", "Todos");
    GridModel& m = g.MsFlexGrid();
    int painted = 0;
    for (int r = 1; r < m.Rows(); ++r) {
        EXPECT_FALSE(m.hasCellBackColor(r, 0) && m.CellBackColor(r, 0) == SearchCondition::kColorCoincidencia) << r;
        painted += m.hasCellBackColor(r, column("CODIGO"));
    }
    EXPECT_GT(painted, 0);
}

// Counts the paints a widget gets.
class Pinturas : public QObject {
public:
    explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
    int veces = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        veces += e->type() == QEvent::Paint;
        return false;
    }
};

// A page's load moves the progress bar a dozen times: it paints at once only as often as the program
// lets the window system run (its clock the test's, advancing by a step at each reading), the rest
// waiting for the next pass, which shows the bar as it last stands.
TEST_F(PagedGrid, TheProgressBarPaintsAtOnceAtMostEvery50MsAndTheNextPassShowsItsLastValue)
{
    using namespace std::chrono_literals;
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    std::chrono::steady_clock::time_point ahora{};
    std::chrono::milliseconds paso{};
    QtUi qt([&] { return std::exchange(ahora, ahora + paso); });
    UiScope scope(qt);
    QProgressBar* barra = child<QProgressBar>("Pbar");
    Pinturas pinturas(barra);
    auto pantalla = [&] { return g.screen()->grabWindow(g.winId()).toImage(); };
    const struct {
        const char* reloj;
        std::chrono::milliseconds paso;
        bool variasALaVez;
    } casos[] = {{"standing still", 0ms, false}, {"50 ms a reading", 50ms, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.reloj);
        paso = c.paso;
        pinturas.veces = 0;
        g.CargarGrid();
        EXPECT_EQ(pinturas.veces > 1, c.variasALaVez) << pinturas.veces;
        const int durante = pinturas.veces;
        paso = 0ms;
        QApplication::processEvents();
        EXPECT_EQ(barra->value(), 0);
        if (!c.variasALaVez)
            EXPECT_GT(pinturas.veces, durante) << "the pass paints what was left";
        // The screen shows the bar as painted whole now.
        const QImage mostrada = pantalla();
        barra->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(mostrada == pantalla());
    }
}

// A page's load paints the cells once, whole: the bar's paints at once while it loads (here every
// move, the clock moving 50 ms a reading) leave them as they were until the page is done.
TEST_F(PagedGrid, APageLoadPaintsItsCellsOnceWhole)
{
    using namespace std::chrono_literals;
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
    std::chrono::steady_clock::time_point ahora{};
    QtUi qt([&] { return std::exchange(ahora, ahora + 50ms); });
    UiScope scope(qt);
    QWidget* celdas = child<GridView>("MsFlexGrid1")->viewport();
    Pinturas pintadas(celdas);
    Pinturas barra(child<QProgressBar>("Pbar"));
    for (const long pagina : {2, 3, 1}) {
        SCOPED_TRACE(pagina);
        pintadas.veces = 0;
        barra.veces = 0;
        g.CargarPagina(pagina);
        EXPECT_LE(pintadas.veces, 1);
        EXPECT_GT(barra.veces, 1);
        QApplication::processEvents();
        EXPECT_EQ(columnTexts("ID").front(), std::to_string(pagina * 10 - 9));
        const QImage mostrada = g.screen()->grabWindow(g.winId()).toImage();
        celdas->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(mostrada == g.screen()->grabWindow(g.winId()).toImage());
    }
}

// Whether the page loads or its statement fails, the grid's Redraw is as the host left it, and
// the host's handler of the loaded page finds it so.
TEST_F(PagedGrid, APageLoadLeavesRedrawAsTheHostHadIt)
{
    createGridTable(30);
    KvoDbGrid& g = load(kSql, 10);
    GridModel& m = g.MsFlexGrid();
    std::vector<bool> enElAnfitrion;
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long&) { enElAnfitrion.push_back(m.Redraw()); });
    for (const bool falla : {false, true}) {
        if (falla)
            gDB->gCnn.Execute("DROP TABLE PRUEBA_GRID");
        for (const bool redraw : {true, false}) {
            SCOPED_TRACE(std::string(falla ? "fails" : "loads") + (redraw ? ", Redraw on" : ", Redraw off"));
            if (falla)
                ui.expectMessage("PRUEBA_GRID", mb::Abort);
            m.setRedraw(redraw);
            g.CargarPagina(redraw ? 2 : 3);
            EXPECT_EQ(m.Redraw(), redraw);
        }
    }
    EXPECT_EQ(enElAnfitrion, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace kvo::test
