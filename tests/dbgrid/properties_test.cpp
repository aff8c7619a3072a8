// The grid's properties: defaults of a new instance, stored settings read and written, the
// marks of the mode menus, and what setting the connection text does.
#include "GridFixture.h"
#include "data/ConnectionText.h"
#include "data/Globales.h"
#include <QToolBar>
#include <QToolButton>

namespace kvo::test {
namespace {

// Exercises the grid's properties on instances built inside each test, with the database of
// GridFixture behind them. A property bag carries settings between instances: one grid writes it,
// another reads it, and a key left out stands for a default. The last two tests go on to the load
// and to the shared connection in gDB, where the order of calls decides the outcome.
class Properties : public GridFixture {};

TEST_F(Properties, ANewInstance)
{
    KvoDbGrid g;
    // Some of these differ from what reading an empty bag gives: PageSize is 4000 here but 5
    // there, and AnchoColFijo changes from false to true.
    EXPECT_EQ(g.PageSize(), 4000);
    EXPECT_EQ(g.PrimaryKey(), "ID");
    EXPECT_EQ(g.Find(), 2);
    EXPECT_EQ(g.Order(), 1);
    EXPECT_EQ(g.AlignCommandBar(), 2);
    EXPECT_EQ(g.AlignFilterBar(), 1);
    EXPECT_EQ(g.FormatDate(), 103);
    EXPECT_EQ(g.OrdenSent(), 0);
    EXPECT_FALSE(g.AnchoColFijo());
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.SQL(), "");
}

TEST_F(Properties, StoredDefaultsAreNotWrittenAndReadBack)
{
    KvoDbGrid g;
    g.setSQL("SELECT a FROM T");
    KvoDbGrid::PropertyBag bag;
    g.WriteProperties(bag);
    for (const char* key : {"Find", "Order", "AlignCommandBar", "AlignFilterBar"})
        EXPECT_EQ(bag.count(key), 0u) << key;
    EXPECT_EQ(bag.size(), 12u);
    // The setter ends the statement with one blank, and reading the stored text back does not add
    // a second.
    EXPECT_EQ(bag.at("SQL").toText(), "SELECT a FROM T ");

    KvoDbGrid h;
    // Values other than the defaults are set first, so that the missing keys must put 2 back and
    // not merely leave it alone.
    h.setFind(1);
    h.setAlignCommandBar(4);
    h.ReadProperties(bag);
    EXPECT_EQ(h.Find(), 2);
    EXPECT_EQ(h.AlignCommandBar(), 2);
    EXPECT_EQ(h.PageSize(), 4000);
    EXPECT_EQ(h.SQL(), "SELECT a FROM T ");

    g.setOrder(2);
    g.WriteProperties(bag);
    EXPECT_EQ(bag.at("Order").toInt(), 2);
}

TEST_F(Properties, MissingKeysReadTheirReadDefaults)
{
    KvoDbGrid g;
    g.ReadProperties({});
    EXPECT_EQ(g.PageSize(), 5);
    EXPECT_TRUE(g.AnchoColFijo());
    EXPECT_EQ(g.PrimaryKey(), "ID");
    EXPECT_EQ(g.FormatDate(), 103);
    // A key that cannot be taken is passed over; the next ones are read.
    g.ReadProperties({{"Find", 7}, {"Order", 2}});
    EXPECT_EQ(g.Find(), 2);
    EXPECT_EQ(g.Order(), 2);
}

TEST_F(Properties, TheMenusShowTheModeInForce)
{
    KvoDbGrid g;
    g.setFind(1);
    EXPECT_EQ(g.findChild<QAction*>("ActualPage")->text(), "» Buscar en Página Actual");
    EXPECT_EQ(g.findChild<QAction*>("AllPage")->text(), "Buscar en todas las Páginas");
    // A refused mode throws and leaves the order in force.
    EXPECT_THROW(g.setOrder(0), std::invalid_argument);
    EXPECT_EQ(g.Order(), 1);
}

TEST_F(Properties, StoredOcultarOrdenarHidesTheOrderingAtTheLoad)
{
    createGridTable(3);
    grid = std::make_unique<KvoDbGrid>();
    grid->ReadProperties({{"OcultarOrdenar", true}, {"SQL", "SELECT CODIGO FROM PRUEBA_GRID"}});
    grid->show();
    // Reading the property hides nothing yet; the buttons go at the load. The grid must be shown
    // first, or isVisible would be false for any child.
    EXPECT_TRUE(child<QToolButton>("ImgOrdenAsc")->isVisible());
    grid->LoadKvoDBGrid();
    for (const char* name : {"ImgOrdenAsc", "ImgOrdenDesc", "ImgOrdenN"})
        EXPECT_FALSE(child<QToolButton>(name)->isVisible()) << name;
    EXPECT_FALSE(child<QToolBar>("Toolbar2")->isVisible());
    // The host may still sort.
    grid->MsFlexGrid().setCol(1);
    grid->ImgOrdenDesc_Click();
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00003");
}

TEST_F(Properties, ConStringOpensTheMainConnectionOnlyWhenNobodyHas)
{
    // The name is kept before the connection is closed, since the second half of the test opens
    // the same database again.
    const std::string file = gDB->gDBName;
    KvoDbGrid g;
    g.pConnString = "lo que el anfitrion guardo";
    g.setConString("PROVIDER=SQLOLEDB;Server=sqlite;Database =otro.db;UId=X;Pwd=Y;");
    // The text names another database, yet the open connection stays on its own, and ConString
    // still returns what pConnString held.
    EXPECT_EQ(gDB->gDBName, file);
    EXPECT_TRUE(gDB->gOpenFlag);
    EXPECT_EQ(g.ConString(), "lo que el anfitrion guardo");

    closeGridDatabase();
    g.setConString(ConnectionText::sqlServer("sqlite", file, "ADMIN", "Admin.2024", ""));
    EXPECT_TRUE(gDB->gOpenFlag);
}

} // namespace
} // namespace kvo::test
