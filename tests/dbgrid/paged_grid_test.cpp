// The paged grid over the embedded engine: page list, last page, searches over all pages,
// ordering over ties, reloads after changes and the fallbacks of the page load.
#include "GridFixture.h"
#include "data/Globales.h"
#include <QPushButton>
#include <QToolButton>
#include <set>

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

} // namespace
} // namespace kvo::test
