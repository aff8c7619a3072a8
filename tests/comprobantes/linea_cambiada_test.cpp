// A storeman at the page "Comprobante de prueba" on the demo data, by keyboard and by mouse: a loaded
// line typed over with another article posts as that article typed anew (no source, no cost of the
// former), and the lot chosen in "Posiciones" is the lot that goes out.
#include "HostFixture.h"
#include "PaginaPruebaFixture.h"
#include "support/AlMostrarse.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class LineaCambiada : public PaginaPruebaFixture {
protected:
    void SetUp() override
    {
        PaginaPruebaFixture::SetUp();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*page_));
        pulsa("cmdVaciar");
    }

    void pulsa(const char* boton) { QTest::mouseClick(page_->findChild<QPushButton*>(boton), Qt::LeftButton); }
    // Types into the current cell as a user does: the first character opens the editor.
    void teclea(const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        GridView& g = vista();
        g.setFocus();
        QTest::keyClicks(&g, texto.left(1));
        auto* editor = g.findChild<CellEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fin);
    }
    void escribe(const char* nombre, const char* texto)
    {
        auto* caja = page_->findChild<QLineEdit*>(nombre);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    }
    // "Grabar stock" of voucher `tipo` `numero` in the warehouse, by the button's click or by Tab to
    // it and Space; the page's results.
    std::string graba(Mano m, const char* tipo, const char* numero, const char* deposito)
    {
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->setChecked(true);
        grupo->findChild<QLineEdit*>("txtTipoStock")->setText(tipo);
        grupo->findChild<QLineEdit*>("txtDepositoStock")->setText(deposito);
        auto* campo = grupo->findChild<QLineEdit*>("txtNumeroStock");
        campo->setText(numero);
        auto* boton = grupo->findChild<QPushButton*>("cmdGrabaStock");
        if (m == Mano::Raton) {
            QTest::mouseClick(boton, Qt::LeftButton);
        } else {
            campo->setFocus();
            for (int i = 0; i < 5 && page_->focusWidget() != boton; ++i)
                QTest::keyClick(page_->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(page_->focusWidget(), boton);
            QTest::keyClick(boton, Qt::Key_Space);
        }
        return page_->resultados()->toPlainText().toStdString();
    }
    // Every cell of a row but its warehouse.
    std::vector<std::string> celdas(int fila)
    {
        std::vector<std::string> v;
        for (int c = 0; c < articulos().Cols(); ++c)
            v.push_back(c == A::IdDepositoArt ? std::string() : articulos().TextMatrix(fila, c));
        return v;
    }
};

// NP 000900000001X loaded; its 100002 line typed over with 100003 × 2 holds just what 100003 × 2 typed
// on a new line holds (no source, order cost, unit or lots of 100002), and posts as such: no source,
// the master's cost, the entry of that cost.
TEST_F(LineaCambiada, ALoadedLineTypedOverWithAnotherArticleKeepsNothingOfTheFormer)
{
    const char* numeros[] = {"80", "81"};
    for (Mano m : {Mano::Teclado, Mano::Raton}) {
        SCOPED_TRACE(nombre(m));
        pulsa("cmdVaciar");
        vaA(m, 1, A::IdArticulo);
        teclea("100003", Qt::Key_Tab);
        vaA(m, 1, A::Cantidad);
        teclea("2");
        const std::vector<std::string> tecleada = celdas(1);

        pulsa("cmdVaciar");
        escribe("txtTipoOrigen", "NP");
        escribe("txtNumeroOrigen", "000900000001X");
        escribe("txtDestino", "FC");
        pulsa("cmdCargarComprobante");
        ASSERT_EQ(articulos().TextMatrix(2, A::IdArticulo), "100002");
        ASSERT_NE(articulos().TextMatrix(2, A::AuxCpteOrigen), "");
        ASSERT_NE(articulos().TextMatrix(2, A::AuxCosto), "");
        vaA(m, 1, A::Cantidad);
        teclea("0");
        // The quantity is the line's own: typed before the article, it stays.
        vaA(m, 2, A::Cantidad);
        teclea("2");
        vaA(m, 2, A::IdArticulo);
        teclea("100003", Qt::Key_Tab);
        EXPECT_EQ(celdas(2), tecleada);

        const std::string numero = std::string("0001000000") + numeros[m == Mano::Raton] + "B";
        const std::string resultado = graba(m, "RM", numeros[m == Mano::Raton], "1");
        EXPECT_NE(resultado.find("Stock grabado: RM " + numero + "."), std::string::npos) << resultado;
        EXPECT_EQ(column("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) || ' [' || IFNULL(TRIM(Tc_Origen), '') "
                         "|| '/' || IFNULL(TRIM(IdComprobante_Origen), '') || '] ' || printf('%.2f', Costo) FROM V_MV_STOCK "
                         "WHERE TC = 'RM' AND IDCOMPROBANTE = '" + numero + "'"),
                  (V{"100003 -2 [/] 1459.61"}));
        EXPECT_EQ(column("SELECT [DEBE-HABER] || '=' || printf('%.2f', Importe) FROM MV_ASIENTOS WHERE TC = 'RM' AND "
                         "NUMERO = '000000" + std::string(numeros[m == Mano::Raton]) + "' ORDER BY Secuencia"),
                  (V{"D=2919.22", "H=2919.22"}));
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// 100156 × 10 in warehouse 2, F01 / L2407 10 chosen in "Posiciones" (typed and accepted by the keys,
// or clicked and accepted by the button): the line's lots are L2407 with its 10, and L2407 is what
// goes out.
TEST_F(LineaCambiada, TheLotChosenByPositionIsTheLotThatGoesOut)
{
    const char* numeros[] = {"82", "83"};
    const char* lote2407 = "SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100156' "
                           "AND IdDeposito = '2' AND NroLote = 'L2407'";
    ASSERT_EQ(column(lote2407), V{"36"});
    int queda = 36;
    for (Mano m : {Mano::Teclado, Mano::Raton}) {
        SCOPED_TRACE(nombre(m));
        pulsa("cmdVaciar");
        vaA(m, 1, A::IdArticulo);
        teclea("100156", Qt::Key_Tab);
        vaA(m, 1, A::Cantidad);
        teclea("10");
        vaA(m, 1, A::Cantidad);
        page_->findChild<QLineEdit*>("txtDepositoStock")->setText("2");
        std::vector<std::string> filas;
        alMostrarse("FrmLoteyPosicion", [&](QDialog& w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
            const GridModel& g = *grilla->model();
            int f01 = -1;
            for (int r = 1; r < g.Rows(); ++r) {
                filas.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1));
                if (g.TextMatrix(r, 0) == "F01" && g.TextMatrix(r, 1) == "L2407")
                    f01 = r;
            }
            ASSERT_GT(f01, 0);
            if (m == Mano::Raton)
                QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->cellRect(f01, 4).center());
            else
                while (g.Row() > f01)
                    QTest::keyClick(grilla, Qt::Key_Up);
            ASSERT_EQ(g.Row(), f01);
            QTest::keyClicks(grilla, "1");
            auto* editor = grilla->findChild<CellEditor*>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, "0");
            QTest::keyClick(editor, Qt::Key_Return);
            auto* aceptar = w.findChild<QPushButton*>("CmdAceptar");
            if (m == Mano::Raton) {
                QTest::mouseClick(aceptar, Qt::LeftButton);
            } else {
                // Enter in the last row's quantity leaves the focus on the accept button.
                EXPECT_EQ(w.focusWidget(), aceptar);
                QTest::keyClick(w.focusWidget(), Qt::Key_Space);
            }
        });
        QTest::mouseClick(page_->findChild<QPushButton*>("cmdPosiciones"), Qt::LeftButton);
        EXPECT_EQ(std::count(filas.begin(), filas.end(), "F01/L2407"), 1);
        const std::string dicho = page_->resultados()->toPlainText().toStdString();
        EXPECT_EQ(dicho.rfind("Línea 1, 100156: del depósito 2 posiciones |F01*10|, lotes |L2407|, cantidad 10", 0), 0u)
            << dicho;
        EXPECT_EQ(vista().shownText(1, A::AuxNroLote).toStdString(), "|L2407|");
        EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|10|");
        // The lots window going out puts that choice back as its own.
        std::vector<std::string> elegidos;
        page_->findChild<QCheckBox*>("chkSalidaStock")->setChecked(true);
        alMostrarse("FrmCargaLotesySeries", [&](QDialog& w) {
            const GridModel& g = *w.findChild<GridView*>("MSFlexGrid1")->model();
            for (int r = 1; r < g.Rows(); ++r)
                if (!g.TextMatrix(r, 0).empty())
                    elegidos.push_back(g.TextMatrix(r, 0) + "=" + g.TextMatrix(r, 3));
        });
        QTest::mouseClick(page_->findChild<QPushButton*>("cmdLotesYSeries"), Qt::LeftButton);
        EXPECT_EQ(elegidos, (V{"L2406=0", "L2407=10"}));
        EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|10|");

        const std::string numero = std::string("0001000000") + numeros[m == Mano::Raton] + "B";
        const std::string resultado = graba(m, "RM", numeros[m == Mano::Raton], "2");
        EXPECT_NE(resultado.find("Stock grabado: RM " + numero + "."), std::string::npos) << resultado;
        EXPECT_EQ(resultado.substr(0, resultado.find("\nLínea 1, 100156: del depósito")).find("sin lote"),
                  std::string::npos) << resultado;
        EXPECT_EQ(column("SELECT TRIM(NroLote) || '=' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'RM' AND "
                         "IDCOMPROBANTE = '" + numero + "'"),
                  V{"L2407=-10"});
        queda -= 10;
        EXPECT_EQ(column(lote2407), V{std::to_string(queda)});
        EXPECT_TRUE(ui_.allAnswered());
    }
}


// In the real lots window, by keyboard and by mouse, a lot "-" or holding "ÿ" is refused in its cell
// by row and text, the editor keeping it; mended, the lot comes in as the line shows it.
TEST_F(LineaCambiada, ALotPostingCouldNotKeepIsRefusedWhereItIsTyped)
{
    const char* numeros[] = {"90", "91"};
    for (Mano m : {Mano::Teclado, Mano::Raton}) {
        SCOPED_TRACE(nombre(m));
        pulsa("cmdVaciar");
        vaA(m, 1, A::IdArticulo);
        teclea("100155", Qt::Key_Tab);
        vaA(m, 1, A::Cantidad);
        teclea("2");
        vaA(m, 1, A::Cantidad);
        page_->findChild<QCheckBox*>("chkSalidaStock")->setChecked(false);
        page_->findChild<QLineEdit*>("txtDepositoStock")->setText("3");
        alMostrarse("FrmCargaLotesySeries", [&](QDialog& w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
            auto* editor = w.findChild<CellEditor*>("TxtEdit");
            const GridModel& g = *grilla->model();
            const QString malos[] = {QStringLiteral("-"), QStringLiteral("\u00ff1")};
            const std::string mensajes[] = {"Fila 1: \"-\" no puede ser un lote", "Fila 1: \"ÿ1\" no se toma"};
            for (int i = 0; i < 2; ++i) {
                if (m == Mano::Raton) {
                    // A click on the grid leaves the editor: its refused text is said again and dropped.
                    if (i > 0)
                        ui_.expectMessage(mensajes[i - 1]);
                    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->cellRect(1, 1).center());
                    EXPECT_TRUE(ui_.allAnswered());
                    EXPECT_EQ(g.TextMatrix(1, 1), "");
                }
                ASSERT_EQ(g.Row(), 1);
                if (!editor->isVisible())
                    QTest::keyClicks(grilla, malos[i].left(1));
                else {
                    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(editor, malos[i].left(1));
                }
                QTest::keyClicks(editor, malos[i].mid(1));
                ui_.expectMessage(mensajes[i]);
                QTest::keyClick(editor, Qt::Key_Return);
                if (m == Mano::Raton) {
                    // Accepted by the button with the refused text still in the editor: refused again.
                    ui_.expectMessage(mensajes[i]);
                    QTest::mouseClick(w.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
                }
                EXPECT_TRUE(ui_.allAnswered());
                EXPECT_TRUE(w.isVisible());
                EXPECT_TRUE(editor->isVisible());
                EXPECT_EQ(editor->text(), malos[i]);
                EXPECT_EQ(g.TextMatrix(1, 1), "");
            }
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "LF9");
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(g.TextMatrix(1, 1), "LF9");
            EXPECT_EQ(g.TextMatrix(2, 1), "LF9");
            if (m == Mano::Raton)
                QTest::mouseClick(w.findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        });
        QTest::mouseClick(page_->findChild<QPushButton*>("cmdLotesYSeries"), Qt::LeftButton);
        EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroLote), "|LF9|LF9|");
        const std::string numero = std::string("0001000000") + numeros[m == Mano::Raton] + "B";
        const std::string resultado = graba(m, "AJP", numeros[m == Mano::Raton], "3");
        EXPECT_NE(resultado.find("Stock grabado: AJP " + numero + "."), std::string::npos) << resultado;
        EXPECT_EQ(column("SELECT TRIM(NroLote) || '=' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'AJP' AND "
                         "IDCOMPROBANTE = '" + numero + "'"),
                  V{"LF9=2"});
        EXPECT_TRUE(ui_.allAnswered());
    }
    EXPECT_EQ(column("SELECT printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100155' AND "
                     "IdDeposito = '3' AND NroLote = 'LF9'"),
              V{"4"});
}

// A line whose lots are only blank cells ("-") posts without lot, and the page says so of it.
TEST_F(LineaCambiada, ALineOfBlankLotsIsSaidToPostWithoutLot)
{
    for (const char* lotes : {"|-|", "|-|-|", "| |"}) {
        SCOPED_TRACE(lotes);
        pulsa("cmdVaciar");
        articulos().setTextMatrix(1, A::IdArticulo, "100155");
        articulos().setTextMatrix(1, A::Cantidad, "1");
        ASSERT_TRUE(page_->comprobante().tomaArticulo(1));
        articulos().setTextMatrix(1, A::AuxNroLote, lotes);
        static int numero = 95;
        const std::string resultado = graba(Mano::Raton, "AJP", std::to_string(++numero).c_str(), "3");
        EXPECT_NE(resultado.find("Línea 1, 100155: se grabó sin lote, aunque el artículo se lleva por lotes"),
                  std::string::npos) << resultado;
    }
}

} // namespace
} // namespace kvo::test
