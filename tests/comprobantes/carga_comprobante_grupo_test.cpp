// The box "Cargar comprobante" of the page "Comprobante de prueba" on the demo data, and a picture
// of a loaded order.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/ComprobantesWindow.h"
#include "platform/GrillasComprobante.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class GrupoCarga : public HostAdmin {
protected:
    static void pone(QWidget& page, const char* nombre, const QString& texto)
    {
        page.findChild<QLineEdit*>(nombre)->setText(texto);
    }
    static void pulsa(QWidget& page, const char* nombre) { page.findChild<QPushButton*>(nombre)->click(); }
};

TEST_F(GrupoCarga, LoadsAnOrderRecordsTheActionAndShowsItsRelatedVouchers)
{
    comprobantes::ComprobantePruebaPage page;
    pone(page, "txtNumeroOrigen", "000900000045X");
    ui_.expectMessage("necesita 3 Hojas");
    pulsa(page, "cmdCargarComprobante");
    const GridModel& g = page.comprobante().articulos;
    EXPECT_EQ(g.Cols(), A::Columnas);
    EXPECT_EQ(g.TextMatrix(20, A::IdArticulo), "100020");
    EXPECT_EQ(g.TextMatrix(21, A::IdArticulo), "");
    EXPECT_EQ(page.findChild<QLineEdit*>("txtLetraDestino")->text(), "A");
    const QString r = page.resultados()->toPlainText();
    EXPECT_TRUE(r.contains("NP 000900000045X en FC A:\n  20 artículos")) << r.toStdString();
    EXPECT_TRUE(r.contains("Pedido por hojas de CL0002")) << r.toStdString();

    page.findChild<QCheckBox*>("chkAlta")->setChecked(true);
    pulsa(page, "cmdRegistrarAccion");
    EXPECT_EQ(column("SELECT Tipo_accion FROM V_MV_CPTEACCIONES WHERE IdComprobante = '000900000045X'"),
              std::vector<std::string>{"A"});
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith("Acción registrada\n"));

    pone(page, "txtNumeroOrigen", "000900000001X");
    pulsa(page, "cmdRelacionados");
    const QString rel = page.resultados()->toPlainText();
    EXPECT_TRUE(rel.contains("Con comprobantes derivados: Sí")) << rel.toStdString();
    EXPECT_TRUE(rel.contains("Cargos reales CL0001: 1750")) << rel.toStdString();

    ui_.expectMessage("no está disponible");
    pulsa(page, "cmdBuscarComprobante");
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith("Ningún comprobante elegido"));

    // The grids laid out for an order to prepare: no amounts.
    pone(page, "txtDestino", "OP");
    pulsa(page, "cmdDisponerGrillas");
    EXPECT_EQ(page.comprobante().articulos.ColWidth(A::TotalConImpuestos), 0);
    EXPECT_TRUE(ui_.allAnswered());
}

// The loading leaves the grids its own number of rows (the order has no tasks): the sample written
// after it has every row it writes.
TEST_F(GrupoCarga, TheSampleAfterALoadedOrderStartsFromTheGridsFirstRows)
{
    comprobantes::ComprobantePruebaPage page;
    pone(page, "txtNumeroOrigen", "000900000045X");
    ui_.expectMessage("necesita 3 Hojas");
    pulsa(page, "cmdCargarComprobante");
    pulsa(page, "cmdEjemplo");
    const comprobantes::ComprobantePrueba& c = page.comprobante();
    EXPECT_EQ(c.tareas.TextMatrix(2, 0), "T02");
    EXPECT_EQ(c.articulos.Rows(), comprobantes::ComprobantePrueba::kFilasArticulos);
    EXPECT_EQ(c.articulos.TextMatrix(4, A::IdArticulo), "100901");
    EXPECT_EQ(c.articulos.TextMatrix(5, A::IdArticulo), "");
    EXPECT_TRUE(ui_.allAnswered());
}

TEST_F(GrupoCarga, Picture)
{
    comprobantes::ComprobantesWindow window;
    auto* page = qobject_cast<comprobantes::ComprobantePruebaPage*>(pagina(*window.tabs(), "Comprobante de prueba"));
    ASSERT_NE(page, nullptr);
    // The order partly delivered: its open quantities, its tasks and its insurance.
    pulsa(*page, "cmdCargarComprobante");
    pulsa(*page, "cmdRelacionados");
    picture(window, *page, "scrComprobantePrueba", "comprobante_cargado.png");
}

} // namespace
} // namespace kvo::test
