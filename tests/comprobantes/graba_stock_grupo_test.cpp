// The box "Grabar stock" of the page "Comprobante de prueba" on the demo data: the sample voucher
// posted at once and as a batch, its movements listed in the paged grid; a recipe article's
// components and the stock entry listed below them.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/GrillasComprobante.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace kvo::test {
namespace {

class GrabaStockGrupo : public HostAdmin {};

TEST_F(GrabaStockGrupo, TheSampleVoucherIsPostedAtOnceAndAsABatchAndListed)
{
    comprobantes::ComprobantePruebaPage page;
    page.resize(1200, 1700);
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpGrabaStock"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    auto* boton = page.findChild<QPushButton*>(QStringLiteral("cmdGrabaStock"));
    auto* grilla = page.findChild<KvoDbGrid*>(QStringLiteral("grdMovimientosStock"));
    ASSERT_NE(boton, nullptr);
    ASSERT_NE(grilla, nullptr);
    const std::string letra = page.comprobante().Letra;
    auto movimientos = [&](const std::string& numero) {
        return column("SELECT Cantidad FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '0001" + numero + letra +
                      "' ORDER BY Secuencia");
    };

    QTest::mouseClick(boton, Qt::LeftButton);
    const std::vector<std::string> directo = movimientos("00000001");
    ASSERT_FALSE(directo.empty()) << page.resultados()->toPlainText().toStdString();
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith(QStringLiteral("Stock grabado: RM 000100000001")));
    EXPECT_EQ(grilla->MsFlexGrid().Rows(), static_cast<int>(directo.size()) + 1);

    page.findChild<QLineEdit*>(QStringLiteral("txtNumeroStock"))->setText(QStringLiteral("2"));
    page.findChild<QCheckBox*>(QStringLiteral("chkLoteStock"))->setChecked(true);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(movimientos("00000002"), directo);
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith(QStringLiteral("Stock grabado: RM 000100000002")));
    // The sample's articles have opening stock: both postings leave every balance of the warehouse
    // they went out of above zero.
    const std::vector<std::string> saldos =
        column("SELECT STOCK FROM STK_SALDOS_UNIDADES WHERE IDDEPOSITO = '1' AND IDARTICULO IN "
               "(SELECT TRIM(IdArticulo) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000001" +
               letra + "')");
    EXPECT_EQ(saldos.size(), directo.size());
    for (const std::string& s : saldos)
        EXPECT_GT(std::stod(s), 0) << s;

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    if (dir && *dir) {
        QApplication::processEvents();
        EXPECT_TRUE(grupo->grab().save(QString::fromStdString(std::string(dir) + "/graba_stock.png"), "PNG"));
        EXPECT_TRUE(page.grab().save(QString::fromStdString(std::string(dir) + "/graba_stock_pagina.png"), "PNG"));
    }
}

TEST_F(GrabaStockGrupo, ABadNumberOrWarehouseIsRefusedAndNothingIsPosted)
{
    comprobantes::ComprobantePruebaPage page;
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpGrabaStock"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    auto campo = [&](const char* nombre) { return grupo->findChild<QLineEdit*>(QString::fromLatin1(nombre)); };
    const struct {
        const char* numero;
        const char* deposito;
        const char* destino;
        const char* mensaje;
    } casos[] = {
        {"abc", "1", "", "El número de comprobante \"abc\" no es válido"},
        {"-5", "1", "", "El número de comprobante \"-5\" no es válido"},
        {"", "1", "", "El número de comprobante \"\" no es válido"},
        {"000", "1", "", "El número de comprobante \"000\" no es válido"},
        {"123456789", "1", "", "El número de comprobante \"123456789\" no es válido"},
        {"1", "9'9", "", "No existe el depósito \"9'9\"."},
        {"1", "1", "77", "No existe el depósito \"77\"."},
    };
    const std::vector<std::string> antes = column("SELECT COUNT(*) FROM V_MV_STOCK");
    for (const bool enLote : {false, true}) {
        page.findChild<QCheckBox*>(QStringLiteral("chkLoteStock"))->setChecked(enLote);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.numero + std::string(" ") + c.deposito + " " + c.destino);
            campo("txtNumeroStock")->setText(QString::fromUtf8(c.numero));
            campo("txtDepositoStock")->setText(QString::fromUtf8(c.deposito));
            campo("txtDestinoStock")->setText(QString::fromUtf8(c.destino));
            ui_.expectMessage(c.mensaje);
            QTest::mouseClick(grupo->findChild<QPushButton*>(QStringLiteral("cmdGrabaStock")), Qt::LeftButton);
            EXPECT_TRUE(ui_.allAnswered());
            EXPECT_EQ(column("SELECT COUNT(*) FROM V_MV_STOCK"), antes);
            EXPECT_NE(page.resultados()->toPlainText().indexOf(QStringLiteral("Stock no grabado.")), -1);
        }
    }
}

TEST_F(GrabaStockGrupo, ARecipeArticlesComponentsAndTheEntryAreListed)
{
    comprobantes::ComprobantePruebaPage page;
    page.resize(1200, 2300);
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpGrabaStock"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    // The last line becomes two breakfast baskets: a mug by lots and two teas each.
    comprobantes::ComprobantePrueba& c = page.comprobante();
    c.articulos.setTextMatrix(4, GrillaArticulos::IdArticulo, "500001");
    c.articulos.setTextMatrix(4, GrillaArticulos::Cantidad, "2");
    ASSERT_TRUE(c.tomaArticulo(4));
    page.findChild<QLineEdit*>(QStringLiteral("txtNumeroStock"))->setText(QStringLiteral("7"));
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("cmdGrabaStock")), Qt::LeftButton);
    ASSERT_TRUE(page.resultados()->toPlainText().startsWith(QStringLiteral("Stock grabado: RM 000100000007")))
        << page.resultados()->toPlainText().toStdString();

    const std::string id = "000100000007" + c.Letra;
    const std::vector<std::string> insumos =
        column("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'PE' AND "
               "Tc_Origen = 'RM' AND IdComprobante_Origen = '" + id + "' ORDER BY Secuencia");
    ASSERT_GE(insumos.size(), 2u);
    EXPECT_EQ(insumos.back(), "500102 -4");
    const std::string asiento = "FROM MV_ASIENTOS WHERE TC = 'RM' AND SUCURSAL = '0001' AND NUMERO = '00000007' AND "
                                "LETRA = '" + c.Letra + "'";
    const std::vector<std::string> lineas = column("SELECT Cuenta " + asiento);
    ASSERT_GE(lineas.size(), 2u);
    EXPECT_EQ(column("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe END) " + asiento),
              std::vector<std::string>{"0"});

    auto filas = [&](const char* nombre) {
        auto* g = page.findChild<KvoDbGrid*>(QString::fromLatin1(nombre));
        return g ? g->MsFlexGrid().Rows() - 1 : -1;
    };
    EXPECT_EQ(filas("grdInsumosStock"), static_cast<int>(insumos.size()));
    EXPECT_EQ(filas("grdAsientoGrabado"), static_cast<int>(lineas.size()));

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    if (dir && *dir) {
        QApplication::processEvents();
        EXPECT_TRUE(grupo->grab().save(QString::fromStdString(std::string(dir) + "/graba_stock_insumos.png"), "PNG"));
        EXPECT_TRUE(
            page.grab().save(QString::fromStdString(std::string(dir) + "/graba_stock_insumos_pagina.png"), "PNG"));
    }
}

} // namespace
} // namespace kvo::test
