// The demo's partly delivered order in the real window of "Comprobante de prueba", at once and "En
// lote", as a storeman uses it: a return against the order gives back what it returns, the page
// loaded from it posted again under a new number is refused naming the line, the order and what is
// open, and a transfer into the warehouse it leaves is refused; the rows stored are checked.
#include "HostFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "support/EventosPendientes.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class EntregaPedidoPagina : public HostAdmin {
protected:
    // A new page shown and active, the order loaded by its box and the box "Grabar stock" open.
    std::unique_ptr<comprobantes::ComprobantePruebaPage> cargada()
    {
        auto page = std::make_unique<comprobantes::ComprobantePruebaPage>();
        page->resize(1200, 1700);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        escribe(*page, "txtNumeroOrigen", "000900000001X");
        QTest::mouseClick(page->findChild<QPushButton*>("cmdCargarComprobante"), Qt::LeftButton);
        page->findChild<QGroupBox*>("grpGrabaStock")->setChecked(true);
        espera();
        return page;
    }
    // The user clicks the box, selects what it holds and types over it.
    static void escribe(QWidget& page, const char* nombre, const QString& texto)
    {
        auto* campo = page.findChild<QLineEdit*>(nombre);
        ASSERT_NE(campo, nullptr) << nombre;
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_EQ(foco(), campo) << nombre;
        QTest::keyClick(foco(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(foco(), texto);
    }
    // The user types a quantity into a line of the articles grid and leaves the cell with Enter.
    static void cantidad(comprobantes::ComprobantePruebaPage& page, int fila, const QString& texto)
    {
        page.comprobante().articulos.setCurrentCell(fila, A::Cantidad);
        page.vista(1)->setFocus();
        espera();
        for (const QChar c : texto)
            QTest::keyClicks(foco(), QString(c));
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
    }
    // "Grabar stock" pressed with the type, number, warehouses and mode given.
    static void graba(comprobantes::ComprobantePruebaPage& page, const char* tc, const char* numero, const char* deposito,
                      const char* destino, bool lote)
    {
        escribe(page, "txtTipoStock", tc);
        escribe(page, "txtNumeroStock", numero);
        escribe(page, "txtDepositoStock", deposito);
        escribe(page, "txtDestinoStock", destino);
        auto* enLote = page.findChild<QCheckBox*>("chkLoteStock");
        if (enLote->isChecked() != lote)
            QTest::mouseClick(enLote, Qt::LeftButton, {}, QPoint(5, enLote->height() / 2));
        ASSERT_EQ(enLote->isChecked(), lote);
        QTest::mouseClick(page.findChild<QPushButton*>("cmdGrabaStock"), Qt::LeftButton);
        espera();
    }
    static std::vector<std::string> filas(const std::string& tc, const std::string& numero, const std::string& letra)
    {
        return column("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) || ' ' || TRIM(IdDeposito) || ' ' || "
                      "IFNULL(TRIM(Tc_Origen), '-') || ' ' || IFNULL(IdComprobante_Origen, '-') FROM V_MV_STOCK WHERE "
                      "TC = '" + tc + "' AND IDCOMPROBANTE = '0001" + numero + letra + "' AND Cantidad <> 0 "
                      "ORDER BY Secuencia");
    }
    static double abierto(const char* articulo) { return ClsCmnCptes().CantRepartoPend("NP", "000900000001X", articulo); }
};

TEST_F(EntregaPedidoPagina, AReturnGivesBackAPageIsNotDeliveredTwiceAndATransferIntoItselfIsRefused)
{
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "a la vez");
        HostAdmin::TearDown();
        HostAdmin::SetUp();
        ASSERT_EQ(abierto("100001"), 8);   // 14 ordered, 6 delivered

        // Two of the order come back into warehouse 1: what is open of it grows by them.
        auto page = cargada();
        const std::string letra = page->comprobante().Letra;
        ASSERT_EQ(page->comprobante().articulos.TextMatrix(1, A::IdArticulo), "100001");
        cantidad(*page, 1, "2");
        for (int r = 2; r < page->comprobante().articulos.Rows() - 1; ++r)
            cantidad(*page, r, "0");
        graba(*page, "DVPE", "1", "1", "", lote);
        EXPECT_TRUE(page->resultados()->toPlainText().startsWith("Stock grabado: DVPE 000100000001"))
            << page->resultados()->toPlainText().toStdString();
        EXPECT_EQ(filas("DVPE", "00000001", letra), std::vector<std::string>{"100001 2 1 NP 000900000001X"});
        EXPECT_EQ(abierto("100001"), 10);

        // All that is open delivered, then the same page again under a new number.
        page = cargada();
        graba(*page, "RM", "60", "1", "", lote);
        EXPECT_TRUE(page->resultados()->toPlainText().startsWith("Stock grabado: RM 000100000060"))
            << page->resultados()->toPlainText().toStdString();
        EXPECT_EQ(filas("RM", "00000060", letra), std::vector<std::string>{"100001 -10 1 NP 000900000001X"});
        EXPECT_EQ(abierto("100001"), 0);
        ui_.expectMessage("La línea 1 (artículo 100001) entrega 10 del comprobante NP 000900000001X, que tiene 0 "
                          "pendiente de entregar.");
        graba(*page, "RM", "61", "1", "", lote);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_TRUE(page->resultados()->toPlainText().startsWith("Stock no grabado: RM 000100000061"))
            << page->resultados()->toPlainText().toStdString();
        EXPECT_EQ(filas("RM", "00000061", letra), std::vector<std::string>{});
        EXPECT_EQ(column("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'RM' AND NUMERO = '00000061'"),
                  std::vector<std::string>{"0"});

        // The page's lines to warehouse 1, which they leave.
        ui_.expectMessage("Una transferencia no puede salir del depósito 1 y entrar en el mismo");
        graba(*page, "TR", "5", "1", "1", lote);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_TRUE(page->resultados()->toPlainText().startsWith("Stock no grabado."))
            << page->resultados()->toPlainText().toStdString();
        EXPECT_EQ(column("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TR'"), std::vector<std::string>{"0"});
        // To warehouse 3 they go, and deliver nothing.
        graba(*page, "TR", "6", "1", "3", lote);
        EXPECT_TRUE(page->resultados()->toPlainText().startsWith("Stock grabado: TR 000100000006"))
            << page->resultados()->toPlainText().toStdString();
        EXPECT_EQ(filas("TR", "00000006", letra),
                  (std::vector<std::string>{"100001 -10 1 NP 000900000001X", "100001 10 3 NP 000900000001X"}));
        EXPECT_EQ(abierto("100001"), 0);
    }
}

} // namespace
} // namespace kvo::test
