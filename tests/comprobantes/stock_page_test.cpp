// The page "Stock, lotes y unidades" on the demo data: what its actions answer, and the page itself
// with its lists filled from the chosen article. The page is also saved as a picture.
#include "HostFixture.h"
#include "comprobantes/ComprobantesWindow.h"
#include "comprobantes/StockDemo.h"
#include "comprobantes/StockPage.h"
#include "support/LocaleScope.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kvo::test {
namespace {

using comprobantes::StockDemo;

class StockPageTest : public HostDb {
protected:
    void SetUp() override
    {
        HostDb::SetUp();
        connect("ADMIN", "Admin.2024");
    }

    static std::string lineas(std::initializer_list<const char*> l)
    {
        std::string out;
        for (const char* s : l)
            out += std::string(s) + "\n";
        return out;
    }

    StockDemo demo_;
};

TEST_F(StockPageTest, TheBalancesFollowTheFiltersChosen)
{
    LocaleScope punto(LocaleSettings{});   // the quantities as a workstation with a decimal point shows them
    const struct {
        const char *articulo, *deposito, *lote, *serie, *posicion, *unidad;
        std::string saldos;
    } casos[] = {
        // Lot and series ignored: the balance by unit, with the article's unit written back.
        {"100155", "2", "Ignorar", "Ignorar", "Ignorar", "Ignorar",
         lineas({"  Saldo por unidad: 10 UN en el depósito 2",
                 "  Saldo del lote: elija un lote (vacío: sin lote) y un depósito",
                 "  Saldo por unidad en el depósito 2: 10 UN"})},
        // No warehouse for the lot balance: every warehouse; the unit balance the default one.
        {"100155", "Ignorar", "L01", "Ignorar", "Ignorar", "KG",
         lineas({"  Saldo por lote, serie y posición: 7",
                 "  Saldo del lote: elija un lote (vacío: sin lote) y un depósito",
                 "  Saldo por unidad en todos los depósitos: 13 UN = 13.65 KG"})},
        {"100155", "3", "L02", "Ignorar", "Ignorar", "Ignorar",
         lineas({"  Saldo por lote, serie y posición: 1", "  Saldo del lote 'L02' en el depósito 3: 1",
                 "  Saldo por unidad en el depósito 3: 3 UN"})},
        // By lots and series: one jug by its series; the lot and the position filter too.
        {"300002", "1", "Ignorar", "BRC-1003", "Ignorar", "Ignorar",
         lineas({"  Saldo por lote, serie y posición: 1", "  Saldo del lote: elija un lote (vacío: sin lote) y un depósito",
                 "  Saldo por unidad en el depósito 1: 3 UN"})},
        {"300002", "Ignorar", "B2406", "Ignorar", "A0102", "KG",
         lineas({"  Saldo por lote, serie y posición: 1",
                 "  Saldo del lote: elija un lote (vacío: sin lote) y un depósito",
                 "  Saldo por unidad en todos los depósitos: 4 UN = 84 KG"})},
        // Gloves by size: the stock without lot is none.
        {"300003", "1", "", "Ignorar", "Ignorar", "Ignorar",
         lineas({"  Saldo por lote, serie y posición: 70", "  Saldo del lote '' en el depósito 1: 0",
                 "  Saldo por unidad en el depósito 1: 70 UN"})},
    };
    for (const auto& c : casos) {
        const std::string r = demo_.saldos(c.articulo, c.deposito, c.lote, c.serie, c.posicion, c.unidad);
        EXPECT_EQ(r.substr(r.find('\n') + 1), c.saldos) << r;
    }
}

TEST_F(StockPageTest, LotsComponentsAndConversions)
{
    EXPECT_EQ(demo_.propuesta("100155", "3", "5"),
              lineas({"Lotes de 100155 en el depósito 3 para 5 (primero entrado, primero salido)", "  L01: 2",
                      "  L02: 1", "  (sin lote): 2"}));
    EXPECT_EQ(demo_.propuesta("100155", "'2'", "7"),
              lineas({"Lotes de 100155 en el depósito '2' para 7 (primero entrado, primero salido)", "  L01: 5",
                      "  L02: 2"}));
    EXPECT_NE(demo_.propuesta("300001", "1", "1").find("  Sin lotes con stock\n"), std::string::npos);

    const std::string canasta = demo_.componentes("300004");
    EXPECT_NE(canasta.find("  100097  2 UN  "), std::string::npos) << canasta;
    EXPECT_EQ(std::count(canasta.begin(), canasta.end(), '\n'), 6) << canasta;
    EXPECT_EQ(demo_.componentes("100155"), lineas({"Componentes de 100155", "  No tiene componentes"}));

    // A box holds 12 units.
    EXPECT_EQ(demo_.conversion("100155", "UN", "24", "CJ"),
              lineas({"Conversión de 24 UN a CJ de 100155", "  Equivalencia de UN a CJ: fila inversa (*), coeficiente 12",
                      "  ConvierteCantidadAUnidad: 2", "  ConvierteCantidadDeUnidad: 288"}));
    EXPECT_EQ(demo_.conversion("100155", "", "24", "UN"),
              lineas({"Conversión de 24 (unidad del artículo) a UN de 100155", "  Sin equivalencia entre UN y UN",
                      "  ConvierteCantidadAUnidad: 24", "  ConvierteCantidadDeUnidad: 24"}));
    EXPECT_EQ(demo_.conversion("300003", "UN", "3", "CJ"),
              lineas({"Conversión de 3 UN a CJ de 300003", "  Sin equivalencia entre UN y CJ",
                      "  ConvierteCantidadAUnidad: 0", "  ConvierteCantidadDeUnidad: 3"}));
}

// Codes typed by hand: a clear line in the results, no query dialog, nothing run with them.
TEST_F(StockPageTest, CodesAndQuantitiesThatDoNotFit)
{
    EXPECT_EQ(demo_.saldos("9'9", "1", "Ignorar", "Ignorar", "Ignorar", "Ignorar"), "El artículo '9'9' no existe.\n");
    EXPECT_EQ(demo_.propuesta("  ", "1", "1"), "Elija un artículo.\n");
    EXPECT_EQ(demo_.propuesta("100155", "2", "muchos"), "Escriba la cantidad a proponer en lotes.\n");
    EXPECT_EQ(demo_.conversion("100155", "UN", "", "CJ"), "Escriba la cantidad a convertir.\n");
    EXPECT_NE(demo_.saldos("100155", "2", "L'01", "Ignorar", "Ignorar", "Ignorar").find("'L'01' en el depósito 2: 0"),
              std::string::npos);
    EXPECT_TRUE(ui_.allAnswered());
}

TEST_F(StockPageTest, TheListsOfferWhatTheDemoDataHolds)
{
    const auto articulos = StockDemo::articulos();
    for (const char* a : {"100001", "100155", "20101", "300001", "300002", "300003", "300004", "400005"})
        EXPECT_TRUE(std::any_of(articulos.begin(), articulos.end(), [&](const auto& o) { return o.codigo == a; })) << a;
    // An article with nothing of its own to show, though its second unit has a balance, is not offered.
    EXPECT_FALSE(std::any_of(articulos.begin(), articulos.end(), [](const auto& o) { return o.codigo == "100003"; }));
    EXPECT_EQ(StockDemo::depositos().size(), 3u);
    EXPECT_EQ(StockDemo::lotes("100155"), (std::vector<std::string>{"L01", "L02"}));
    EXPECT_EQ(StockDemo::series("300001").size(), 5u);
    EXPECT_EQ(StockDemo::posiciones("300003"), (std::vector<std::string>{"A01"}));
    EXPECT_EQ(StockDemo::unidades("100001"), (std::vector<std::string>{"UN", "BL", "CJ", "KG", "M3"}));
}

// Every balance the movements keep opens with the demo's stock: an article not weighed has in its
// second unit (its own) what it has in its unit, and one weighed by the kilo has its pieces.
TEST_F(StockPageTest, EveryBalanceOpensWithTheDemosStock)
{
    EXPECT_EQ(column("SELECT U.IDARTICULO || ' en ' || U.IDDEPOSITO FROM STK_SALDOS_UNIDADES U "
                     "JOIN V_MA_ARTICULOS A ON A.IDARTICULO = U.IDARTICULO AND A.IDUNIDAD = U.EQUIVALENCIA "
                     "LEFT JOIN STK_STOCK_UDKG K ON K.IDARTICULO = U.IDARTICULO AND K.IDDEPOSITO = U.IDDEPOSITO "
                     "WHERE K.IDARTICULO IS NULL OR (A.PESABLE = 0 AND K.CantidadUd <> U.STOCK)"),
              std::vector<std::string>{});
}

// Presses a page's button and gives what it added to the results.
std::string press(comprobantes::StockPage& page, const char* button)
{
    const QString before = page.resultados()->toPlainText();
    page.findChild<QPushButton*>(button)->click();
    const QString after = page.resultados()->toPlainText();
    return after.left(after.size() - before.size()).toStdString();
}

void choose(comprobantes::StockPage& page, const char* list, const char* text)
{
    auto* box = page.findChild<QComboBox*>(list);
    ASSERT_NE(box, nullptr) << list;
    const int i = box->findData(QString::fromUtf8(text));
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setEditText(QString::fromUtf8(text));
}

TEST_F(StockPageTest, ThePageOffersTheChosenArticlesLotsSeriesAndUnits)
{
    comprobantes::StockPage page;
    EXPECT_NE(page.findChild<QLabel*>("lblArticulo")->text().indexOf("Por lotes"), -1);
    std::string r = press(page, "cmdLotes");
    EXPECT_NE(r.find("  L01: 5\n  L02: 2\n"), std::string::npos) << r;

    choose(page, "cboArticulo", "300001");
    page.eligeArticulo();
    auto* lote = page.findChild<QComboBox*>("cboLote");
    auto* serie = page.findChild<QComboBox*>("cboSerie");
    EXPECT_EQ(lote->count(), 1);
    ASSERT_EQ(serie->count(), 6);
    EXPECT_EQ(serie->itemText(0).toStdString(), "Ignorar");
    EXPECT_NE(page.findChild<QLabel*>("lblArticulo")->text().indexOf("Por series"), -1);
    // A series-only article counts the rows of its series without lot.
    choose(page, "cboDeposito", "1");
    serie->setCurrentIndex(1);
    r = press(page, "cmdSaldos");
    EXPECT_NE(r.find("Serie 'DRC-0001'"), std::string::npos) << r;
    EXPECT_NE(r.find("Saldo por lote, serie y posición: 1\n"), std::string::npos) << r;

    choose(page, "cboArticulo", "300004");
    page.eligeArticulo();
    r = press(page, "cmdComponentes");
    EXPECT_NE(r.find("100001  1 UN"), std::string::npos) << r;
    r = press(page, "cmdConvertir");
    EXPECT_NE(r.find("Conversión de 24 UN a KG de 300004"), std::string::npos) << r;
    EXPECT_NE(r.find("ConvierteCantidadAUnidad: 108\n"), std::string::npos) << r;

    // An article typed that does not exist: told on the page, the lists emptied.
    choose(page, "cboArticulo", "XYZ");
    page.eligeArticulo();
    EXPECT_EQ(page.findChild<QLabel*>("lblArticulo")->text().toStdString(), "El artículo 'XYZ' no existe.");
    EXPECT_EQ(press(page, "cmdSaldos"), "El artículo 'XYZ' no existe.\n\n");
    EXPECT_TRUE(ui_.allAnswered());
}

TEST_F(StockPageTest, Picture)
{
    comprobantes::ComprobantesWindow window;
    ASSERT_GE(window.tabs()->count(), 2);
    EXPECT_EQ(window.tabs()->tabText(1).toStdString(), "Stock, lotes y unidades");
    auto* page = qobject_cast<comprobantes::StockPage*>(window.tabs()->widget(1));
    ASSERT_NE(page, nullptr);
    window.tabs()->setCurrentIndex(1);
    press(*page, "cmdConvertir");
    press(*page, "cmdLotes");
    choose(*page, "cboLote", "L01");
    press(*page, "cmdSaldos");
    picture(window, *page, "scrStock", "comprobantes_stock.png");
}

} // namespace
} // namespace kvo::test
