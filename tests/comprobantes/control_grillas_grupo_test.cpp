// The box "Controles de las grillas" of the page "Comprobante de prueba" on the demo data: the
// control totals, the current row in the status bar, a repeated code, the line limit and a
// picture after the totals.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "platform/ProgramFolder.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

namespace kvo::test {
namespace {

class ControlGrillas : public HostAdmin {};

TEST_F(ControlGrillas, TotalsStatusBarRepeatedCodeAndLineLimit)
{
    comprobantes::ComprobantePruebaPage page;
    page.resize(1200, 1500);
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpControlGrillas"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    GridModel& art = page.comprobante().articulos;
    ASSERT_GT(art.Rows(), 2);

    // The current article row in the status bar, with its stock in the panel keyed "Stock".
    art.setTextMatrix(1, GrillaArticulos::AuxStockDisponible, "12");
    art.setCurrentCell(1, 1);
    const QString codigo = QString::fromStdString(art.TextMatrix(1, 0)).trimmed();
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("StatBPanel4"))->text().startsWith(codigo + " - "));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("StatBPanel3"))->text().toStdString(), "Stock: 12");

    // A repeated code typed on a line is pointed out.
    const int ultima = art.Rows() - 1;
    art.setTextMatrix(ultima, 0, codigo.toLower().toStdString());
    EXPECT_TRUE(page.resultados()->toPlainText().contains(QStringLiteral("ya está en la fila 1")));

    page.findChild<QCheckBox*>(QStringLiteral("chkPorRubro"))->setChecked(true);
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("cmdTotalesControl")), Qt::LeftButton);
    auto* totales = page.findChild<GridView*>(QStringLiteral("grdTotalesControl"));
    ASSERT_NE(totales, nullptr);
    const GridModel& t = *totales->model();
    EXPECT_EQ(t.TextMatrix(1, 0), "Servicios");
    EXPECT_EQ(t.TextMatrix(2, 0), "Artículos");
    EXPECT_EQ(t.TextMatrix(3, 0).substr(0, 1), "-");   // the breakdown opens with the blank code
    EXPECT_EQ(t.CellBackColor(t.Rows() - 1, 0), 0xFF0000u);

    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("cmdVerificarLineas")), Qt::LeftButton);
    EXPECT_TRUE(page.resultados()->toPlainText().contains(QStringLiteral("Líneas de FC A: ")));

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    const std::string file = dir && *dir ? std::string(dir) + "/comprobante_totales_control.png" : programFile("comprobante_totales_control.png");
    QApplication::processEvents();
    EXPECT_TRUE(grupo->grab().save(QString::fromStdString(file), "PNG")) << file;
}

} // namespace
} // namespace kvo::test
