// "Lotes y series" and "Posiciones" on the current line of the sample voucher's articles grid, the
// dialogs played through the scripted user; and a picture of the page with a line's lists.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/ComprobantesWindow.h"
#include "comprobantes/PanelCaptura.h"
#include "dbgrid/GridView.h"
#include "platform/Caracter255.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"
#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;
const std::string y(kCaracter255);

class CapturaLineaTest : public HostAdmin {
protected:
    // A line of `articulo` in row 5 of the sample voucher, the cursor on its quantity; true when the
    // page took the article.
    static bool linea(comprobantes::ComprobantePruebaPage& page, const char* articulo, const char* cantidad)
    {
        GridModel& g = page.comprobante().articulos;
        g.setTextMatrix(5, A::IdArticulo, articulo);
        g.setTextMatrix(5, A::Cantidad, cantidad);
        const bool tomado = page.comprobante().tomaArticulo(5);
        g.setCurrentCell(5, A::Cantidad);
        return tomado;
    }
    // A line of the vanilla yogurt, by lots.
    static void lineaDeYogur(comprobantes::ComprobantePruebaPage& page, const char* cantidad)
    {
        linea(page, "100156", cantidad);
    }
    // Three units of `articulo` in row 5, for warehouse 1.
    static void tresEnDeposito1(comprobantes::ComprobantePruebaPage& page, const char* articulo)
    {
        ASSERT_TRUE(linea(page, articulo, "3"));
        panel(page).findChild<QLineEdit*>("txtDepositoStock")->setText("1");
    }
    static comprobantes::PanelCaptura& panel(QWidget& page)
    {
        auto* p = page.findChild<comprobantes::PanelCaptura*>("grpStockLinea");
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

TEST_F(CapturaLineaTest, ChosenLotsLandInTheLineAndATypedOneInEntry)
{
    comprobantes::ComprobantePruebaPage page;
    lineaDeYogur(page, "3");
    page.findChild<QCheckBox*>("chkSalidaStock")->setChecked(true);
    page.findChild<QLineEdit*>("txtDepositoStock")->setText("2");
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_TRUE(f.EsConsultaDeSerieLote);
        EXPECT_EQ(f.Deposito, "2   ");
        f.MSFlexGrid1.setTextMatrix(1, 3, "1");
        f.MSFlexGrid1.setTextMatrix(2, 3, "2");
        f.CmdAceptar_Click();
    });
    page.findChild<QPushButton*>("cmdLotesYSeries")->click();
    const GridModel& g = page.comprobante().articulos;
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|L2406" + y + "|L2407" + y + "|");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "|1|2|");
    EXPECT_GT(g.ColWidth(A::AuxNroLote), 0);
    // The user reads the lots, never the character that joins a lot and its serial.
    EXPECT_NE(page.resultados()->toPlainText().indexOf("lotes y series |L2406|L2407|, cantidades |1|2|"), -1);
    EXPECT_NE(page.findChild<QLabel*>("lblStockLinea")->text().indexOf("Lotes: |L2406|L2407|\nSeries/cant.: |1|2|"),
              -1);

    // Entry: the lots typed replace the line's lists; a cancel keeps them.
    page.findChild<QCheckBox*>("chkSalidaStock")->setChecked(false);
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_FALSE(f.EsConsultaDeSerieLote);
        for (int r = 1; r <= 3; ++r)
            f.MSFlexGrid1.setTextMatrix(r, 1, "L9");
        f.CmdAceptar_Click();
    });
    page.findChild<QPushButton*>("cmdLotesYSeries")->click();
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|L9|L9|L9|");
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) { dynamic_cast<DialogoCaptura&>(d).CmdCancelar_Click(); });
    page.findChild<QPushButton*>("cmdLotesYSeries")->click();
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|L9|L9|L9|");
}

// Three water jugs by lot and serial come in to warehouse 1: the lot typed once, a serial per jug,
// the warehouse in the caption; the line posts one movement per jug.
TEST_F(CapturaLineaTest, AnArticleByLotAndSerialIsEnteredUnitByUnitAndPosted)
{
    comprobantes::ComprobantePruebaPage page;
    GridModel& g = page.comprobante().articulos;
    ASSERT_NO_FATAL_FAILURE(tresEnDeposito1(page, "300002"));
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_EQ(f.Caption, "Números de Lote y Serie (Deposito: 1   )");
        EXPECT_EQ(f.MSFlexGrid1.Cols(), 3);
        for (const char* texto : {"B2407", "S-1", "S-2", "S-3"}) {
            f.MsflexGridEdt(texto[0]);
            f.TxtEdit.Text = texto;
            f.TxtEdit_KeyDown(13);
        }
        f.CmdAceptar_Click();
    });
    panel(page).lotesYSeries();
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|B2407|B2407|B2407|");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "|S-1|S-2|S-3|");

    auto* grabar = page.findChild<QGroupBox*>("grpGrabaStock");
    ASSERT_NE(grabar, nullptr);
    grabar->setChecked(true);
    grabar->findChild<QLineEdit*>("txtTipoStock")->setText("IR");
    grabar->findChild<QLineEdit*>("txtNumeroStock")->setText("9");
    grabar->findChild<QPushButton*>("cmdGrabaStock")->click();
    EXPECT_EQ(column("SELECT TRIM(NroLote) || '|' || TRIM(NroSerie) || '|' || printf('%g', Cantidad) FROM V_MV_STOCK "
                     "WHERE TC = 'IR' AND TRIM(IdArticulo) = '300002' ORDER BY Secuencia"),
              (std::vector<std::string>{"B2407|S-1|1", "B2407|S-2|1", "B2407|S-3|1"}));
}

// A size line of no units takes no sizes: the line keeps empty lists and the results say so in the
// words of sizes.
TEST_F(CapturaLineaTest, ASizeLineOfNoUnitsSaysItHasNoSizes)
{
    comprobantes::ComprobantePruebaPage page;
    GridModel& g = page.comprobante().articulos;
    ASSERT_TRUE(linea(page, "300003", "0"));
    panel(page).findChild<QLineEdit*>("txtDepositoStock")->setText("1");
    panel(page).lotesYSeries();   // no dialog: there is nothing to ask
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "");
    EXPECT_NE(page.resultados()->toPlainText().indexOf("300003: talles (ninguno), cantidades (ninguna)"), -1)
        << page.resultados()->toPlainText().toStdString();
}

// Gloves by size come in to warehouse 1 a pair per row (M, L, M) and go out chosen from stock: the
// line holds each size once with its pairs, and the stock of each size moves by them.
TEST_F(CapturaLineaTest, AnArticleBySizeComesInAndGoesOutByItsSizes)
{
    comprobantes::ComprobantePruebaPage page;
    GridModel& g = page.comprobante().articulos;
    ASSERT_NO_FATAL_FAILURE(tresEnDeposito1(page, "300003"));
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        EXPECT_EQ(f.Caption, "Talles, Colores, Sexo (Deposito: 1   )");
        ASSERT_EQ(f.MSFlexGrid1.Rows(), 4);
        for (const char* talle : {"M", "L", "m"}) {
            f.MsflexGridEdt(talle[0]);
            f.TxtEdit_KeyDown(13);
        }
        f.CmdAceptar_Click();
    });
    panel(page).lotesYSeries();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|M|L|");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "|2|1|");
    EXPECT_NE(page.resultados()->toPlainText().indexOf("talles |M|L|, cantidades |2|1|"), -1)
        << page.resultados()->toPlainText().toStdString();

    auto* grabar = page.findChild<QGroupBox*>("grpGrabaStock");
    ASSERT_NE(grabar, nullptr);
    grabar->setChecked(true);
    auto posta = [&](const char* tipo) {
        grabar->findChild<QLineEdit*>("txtTipoStock")->setText(tipo);
        grabar->findChild<QLineEdit*>("txtNumeroStock")->setText("10");
        grabar->findChild<QPushButton*>("cmdGrabaStock")->click();
        return column("SELECT TRIM(NroLote) || '|' || COALESCE(TRIM(NroSerie), '') || '|' || printf('%g', Cantidad) "
                      "FROM V_MV_STOCK WHERE TC = '" + std::string(tipo) + "' AND TRIM(IdArticulo) = '300003' "
                      "ORDER BY Secuencia");
    };
    EXPECT_EQ(posta("IR"), (std::vector<std::string>{"M||2", "L||1"}))
        << page.resultados()->toPlainText().toStdString();
    const auto saldos = [&] {
        return column("SELECT TRIM(NroLote) || ' ' || printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE "
                      "IDARTICULO = '300003' AND IdDeposito = '1' GROUP BY TRIM(NroLote) ORDER BY 1");
    };
    EXPECT_EQ(saldos(), (std::vector<std::string>{"L 16", "M 37", "S 20"}));

    // Going out, the sizes with stock are offered; two pairs of M are taken.
    g.setTextMatrix(5, A::Cantidad, "2");
    page.findChild<QCheckBox*>("chkSalidaStock")->setChecked(true);
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmCargaLotesySeries&>(d);
        ASSERT_TRUE(f.EsConsultaDeSerieLote);
        bool tomado = false;
        for (int r = 1; r < f.MSFlexGrid1.Rows(); ++r) {
            const bool m = !tomado && f.MSFlexGrid1.TextMatrix(r, 0) == "M";
            f.MSFlexGrid1.setTextMatrix(r, 3, m ? "2" : "0");
            tomado = tomado || m;
        }
        f.CmdAceptar_Click();
    });
    panel(page).lotesYSeries();
    EXPECT_TRUE(ui_.allAnswered());
    std::vector<std::string> salida = posta("RM");
    salida.erase(std::remove_if(salida.begin(), salida.end(), [](const std::string& m) { return m.back() == '0'; }),
                 salida.end());
    EXPECT_EQ(salida, (std::vector<std::string>{"M||-2"})) << page.resultados()->toPlainText().toStdString();
    EXPECT_EQ(saldos(), (std::vector<std::string>{"L 16", "M 35", "S 20"}));
}

TEST_F(CapturaLineaTest, PositionsAreKeptBesideTheGridAndAnAdjustedQuantityTotalsTheLine)
{
    comprobantes::ComprobantePruebaPage page;
    lineaDeYogur(page, "3");
    GridModel& g = page.comprobante().articulos;
    const std::string totalAntes = g.TextMatrix(5, A::Total);
    page.findChild<QLineEdit*>("txtDepositoStock")->setText("2");
    ui_.expectModal("FrmLoteyPosicion", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
        EXPECT_EQ(f.IUNIDAD, "UN");
        f.MSFlexGrid1.setTextMatrix(2, 4, "4");
        f.CmdAceptar_Click();
    });
    ui_.expectMessage("supera a la solicitada", mb::Yes);
    panel(page).posiciones();
    EXPECT_EQ(g.TextMatrix(5, A::Cantidad), "4");
    EXPECT_NE(g.TextMatrix(5, A::Total), totalAntes);
    EXPECT_EQ(panel(page).captura().posicionesDe(5).posiciones, "|F*4|");
    EXPECT_EQ(panel(page).captura().posicionesDe(5).lotes, "|L2407|");
    EXPECT_NE(page.findChild<QLabel*>("lblStockLinea")->text().indexOf("Posiciones: |F*4|"), -1);

    // A line without article asks nothing.
    g.setCurrentCell(8, A::Cantidad);
    panel(page).posiciones();
    EXPECT_NE(page.resultados()->toPlainText().indexOf("Elija en la grilla de artículos una línea con artículo."), -1);
}

TEST_F(CapturaLineaTest, Picture)
{
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::ComprobantePruebaPage*>(pagina(*window.tabs(), "Comprobante de prueba"));
    ASSERT_NE(page, nullptr);
    lineaDeYogur(*page, "3");
    page->findChild<QCheckBox*>("chkSalidaStock")->setChecked(true);
    page->findChild<QLineEdit*>("txtDepositoStock")->setText("2");
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) { dynamic_cast<DialogoCaptura&>(d).CmdAceptar_Click(); });
    ui_.expectModal("FrmLoteyPosicion", [](ModalDialog& d) {
        auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
        f.Toolbar1_ButtonClick(3);
        f.CmdAceptar_Click();
    });
    panel(*page).lotesYSeries();
    panel(*page).posiciones();
    picture(window, *page, "scrComprobantePrueba", "comprobante_lotes_posiciones.png");
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// An article by serials and sizes goes by its sizes, which a box carries as well as a unit: a line of
// the gloves in boxes of 12 opens its sizes as a line in pairs does, where a serial would be refused.
TEST_F(CapturaLineaTest, ALineBySizesInBoxesOpensItsSizesWhateverItsSerials)
{
    gDB->gCnn.Execute("UPDATE V_MA_ARTICULOS SET USASERIE = 1 WHERE IDARTICULO = '300003'");
    gDB->gCnn.Execute("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
                      "('300003', 'CJ', 'UN', 12)");
    comprobantes::ComprobantePruebaPage page;
    GridModel& g = page.comprobante().articulos;
    ASSERT_NO_FATAL_FAILURE(tresEnDeposito1(page, "300003"));
    g.setTextMatrix(5, A::IdUnidad, "CJ");
    bool abierto = false;
    ui_.expectModal("FrmCargaLotesySeries", [&](ModalDialog& d) {
        abierto = dynamic_cast<FrmCargaLotesySeries&>(d).Caption.starts_with("Talles");
    });
    panel(page).lotesYSeries();
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_TRUE(abierto) << page.resultados()->toPlainText().toStdString();
}

} // namespace
} // namespace kvo::test
