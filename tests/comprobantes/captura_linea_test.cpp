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
    // A line of the vanilla yogurt, by lots, in row 5 of the sample voucher.
    static void lineaDeYogur(comprobantes::ComprobantePruebaPage& page, const char* cantidad)
    {
        GridModel& g = page.comprobante().articulos;
        g.setTextMatrix(5, A::IdArticulo, "100156");
        g.setTextMatrix(5, A::Cantidad, cantidad);
        page.comprobante().tomaArticulo(5);
        g.setCurrentCell(5, A::Cantidad);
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
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroLote), "|L2406" + y + "|L2407" + y + "|" + y + "|");
    EXPECT_EQ(g.TextMatrix(5, A::AuxNroSerie), "|1|2|0|");
    EXPECT_GT(g.ColWidth(A::AuxNroLote), 0);
    EXPECT_NE(page.resultados()->toPlainText().indexOf("cantidades |1|2|0|"), -1);
    EXPECT_NE(page.findChild<QLabel*>("lblStockLinea")->text().indexOf("Series/cant.: |1|2|0|"), -1);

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
    g.setTextMatrix(5, A::IdArticulo, "300002");
    g.setTextMatrix(5, A::Cantidad, "3");
    ASSERT_TRUE(page.comprobante().tomaArticulo(5));
    g.setCurrentCell(5, A::Cantidad);
    panel(page).findChild<QLineEdit*>("txtDepositoStock")->setText("1");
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
