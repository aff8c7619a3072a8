// The box "Asiento de stock" of the page "Comprobante de prueba" on the demo data: the cost of the
// sample voucher booked as a cost-of-goods-sold entry, listed in the paged grid, and booked once.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/KvoDbGrid.h"
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace kvo::test {
namespace {

class AsientoCostoGrupo : public HostAdmin {};

TEST_F(AsientoCostoGrupo, TheCostEntryIsBookedOnceAndListed)
{
    comprobantes::ComprobantePruebaPage page;
    page.resize(1200, 1700);
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpAsientoStock"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    page.findChild<QLineEdit*>(QStringLiteral("txtFechaAsiento"))->setText(QStringLiteral("14/12/2026"));
    auto* boton = page.findChild<QPushButton*>(QStringLiteral("cmdAsientoCosto"));
    ASSERT_NE(boton, nullptr);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(page.resultados()->toPlainText().contains(QStringLiteral("Asiento de costo CMV 0001-")))
        << page.resultados()->toPlainText().toStdString();

    const std::string origen = "000100009001" + page.comprobante().Letra;
    const std::vector<std::string> cuentas =
        column("SELECT Cuenta FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '" + origen + "' ORDER BY Secuencia");
    ASSERT_GE(cuentas.size(), 2u);
    EXPECT_EQ(cuentas[0], "5.1.01.01");
    EXPECT_EQ(column("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe END) FROM MV_ASIENTOS "
                     "WHERE TC = 'CMV' AND CPTE_ORIGEN = '" + origen + "'"),
              std::vector<std::string>{"0"});

    auto* grilla = page.findChild<KvoDbGrid*>(QStringLiteral("grdAsientoStock"));
    ASSERT_NE(grilla, nullptr);
    EXPECT_EQ(grilla->MsFlexGrid().Rows(), static_cast<int>(cuentas.size()) + 1);

    // Again: the invoice's cost is booked already.
    ui_.expectMessage("El comprobante ya ha Sido Cargado. Asiento ");
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(column("SELECT Cuenta FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '" + origen + "'").size(),
              cuentas.size());

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    if (dir && *dir) {
        QApplication::processEvents();
        EXPECT_TRUE(grupo->grab().save(QString::fromStdString(std::string(dir) + "/asiento_costo.png"), "PNG"));
        EXPECT_TRUE(page.grab().save(QString::fromStdString(std::string(dir) + "/comprobante_asiento.png"), "PNG"));
    }
}

// The entry's date as the user types it: blanks of any kind around and a two-digit year read as
// typed dates are (the nearest hundred years), booked with the whole year; what is no date is
// refused by name and books nothing.
TEST_F(AsientoCostoGrupo, TheEntrysDateIsReadAsTypedOrRefused)
{
    comprobantes::ComprobantePruebaPage page;
    page.resize(1200, 1700);
    page.show();
    page.findChild<QGroupBox*>(QStringLiteral("grpAsientoStock"))->setChecked(true);
    auto* fecha = page.findChild<QLineEdit*>(QStringLiteral("txtFechaAsiento"));
    auto* boton = page.findChild<QPushButton*>(QStringLiteral("cmdAsientoCosto"));
    const std::string origen = "000100009001" + page.comprobante().Letra;
    const auto fechas = [&] {
        return column("SELECT DISTINCT Fecha FROM MV_ASIENTOS WHERE TC = 'CMV' AND CPTE_ORIGEN = '" + origen + "'");
    };
    struct Caso {
        const char* tecleada;
        const char* rechazo;    // the message, or none when it is booked
        const char* grabada;    // the date booked
    };
    const Caso casos[] = {
        {"31/02/2026", "La fecha del asiento debe ser una fecha (dd/mm/aaaa): 31/02/2026", nullptr},
        {"1/2/30\u00a0", nullptr, "2030-02-01"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleada);
        fecha->setText(QString::fromUtf8(caso.tecleada));
        if (caso.rechazo)
            ui_.expectMessage(caso.rechazo);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_TRUE(ui_.allAnswered());
        if (caso.rechazo)
            EXPECT_TRUE(fechas().empty());
        else
            EXPECT_EQ(fechas(), std::vector<std::string>{caso.grabada});
    }
}

} // namespace
} // namespace kvo::test
