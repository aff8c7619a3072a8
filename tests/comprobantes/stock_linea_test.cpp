// A storeman at the page "Comprobante de prueba" on the demo data: a line's lots and serials chosen
// or typed in the real lots and series window, posted with "Grabar stock", and chosen again. What
// went out is never offered again, and a serial comes in once.
#include "HostFixture.h"
#include "PaginaPruebaFixture.h"
#include "support/AlMostrarse.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "data/Globales.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <tuple>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

class StockLinea : public PaginaPruebaFixture {
protected:
    void SetUp() override
    {
        PaginaPruebaFixture::SetUp();
        QApplication::setActiveWindow(&*page_);
        page_->findChild<QPushButton*>("cmdVaciar")->click();
    }
    QWidget& panel() { return *page_->findChild<QWidget*>("grpStockLinea"); }

    // Types into the current cell of a grid as a user does: the first character opens the editor.
    static void teclea(GridView& grilla, const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        grilla.setFocus();
        QTest::keyClicks(&grilla, texto.left(1));
        auto* editor = grilla.findChild<CellEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fin);
    }
    // A line of the article in `fila`, for `deposito`, going out or coming in, its lots and series
    // window played by `jugar` once it shows.
    void lotesYSeries(int fila, const char* articulo, const char* cantidad, bool salida, const char* deposito,
                      std::function<void(QDialog&, GridView&)> jugar)
    {
        articulos().setCurrentCell(fila, A::IdArticulo);
        teclea(vista(), articulo, Qt::Key_Tab);
        articulos().setCurrentCell(fila, A::Cantidad);
        teclea(vista(), cantidad);
        articulos().setCurrentCell(fila, A::Cantidad);
        panel().findChild<QCheckBox*>("chkSalidaStock")->setChecked(salida);
        auto* caja = panel().findChild<QLineEdit*>("txtDepositoStock");
        caja->setText(deposito);
        alMostrarse([jugar](QDialog& w) { jugar(w, *w.findChild<GridView*>("MSFlexGrid1")); });
        QTest::mouseClick(panel().findChild<QPushButton*>("cmdLotesYSeries"), Qt::LeftButton);
    }
    // Runs `jugar` on the lots and series window once it shows; a window left open is cancelled.
    static void alMostrarse(std::function<void(QDialog&)> jugar, const char* nombre = "FrmCargaLotesySeries")
    {
        test::alMostrarse(nombre, std::move(jugar));
    }
    // "Grabar stock" as voucher `tipo` number `numero` of the warehouse; the page's results.
    std::string graba(const char* tipo, const char* numero, const char* deposito)
    {
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->setChecked(true);
        grupo->findChild<QLineEdit*>("txtTipoStock")->setText(tipo);
        grupo->findChild<QLineEdit*>("txtNumeroStock")->setText(numero);
        grupo->findChild<QLineEdit*>("txtDepositoStock")->setText(deposito);
        QTest::mouseClick(grupo->findChild<QPushButton*>("cmdGrabaStock"), Qt::LeftButton);
        return page_->resultados()->toPlainText().toStdString();
    }
    // The rows of an article's lots and serials in a warehouse: lot/serial/position=quantity.
    static std::vector<std::string> filas(const char* articulo, const char* deposito)
    {
        return column(std::string("SELECT IFNULL(TRIM(NroLote), '') || '/' || IFNULL(TRIM(NroSerie), '') || '/' || "
                                  "IFNULL(IdPosicion, '-') || '=' || printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES "
                                  "WHERE IDARTICULO = '") + articulo + "' AND IdDeposito = '" + deposito
                      + "' ORDER BY NroLote, NroSerie, IdPosicion");
    }
    // The data rows of the choice window: lot/serial=stock>taken.
    static std::vector<std::string> ofrecidas(const GridModel& g)
    {
        std::vector<std::string> v;
        for (int r = 1; r < g.Rows(); ++r)
            if (!(g.TextMatrix(r, 0) + g.TextMatrix(r, 1)).empty())
                v.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "=" + g.TextMatrix(r, 2) + ">"
                            + g.TextMatrix(r, 3));
        return v;
    }

    // "Grabar stock" from the keyboard: the number typed into its field, Tab on to "En lote", set
    // by Space when it is not as wanted, Tab to the button and Space. The page's results.
    std::string grabaConTeclas(const char* numero, bool lote)
    {
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        auto* campo = grupo->findChild<QLineEdit*>("txtNumeroStock");
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo, numero);
        auto* casilla = grupo->findChild<QCheckBox*>("chkLoteStock");
        for (int i = 0; i < 5 && page_->focusWidget() != casilla; ++i)
            QTest::keyClick(page_->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(page_->focusWidget(), casilla);
        if (casilla->isChecked() != lote)
            QTest::keyClick(casilla, Qt::Key_Space);
        QTest::keyClick(casilla, Qt::Key_Tab);
        auto* boton = grupo->findChild<QPushButton*>("cmdGrabaStock");
        EXPECT_EQ(page_->focusWidget(), boton);
        QTest::keyClick(boton, Qt::Key_Space);
        return page_->resultados()->toPlainText().toStdString();
    }
    // A voucher's stored movements: sequence, lot and quantity.
    static std::vector<std::string> movimientos(const char* id)
    {
        return column(std::string("SELECT Secuencia || '/' || IFNULL(TRIM(NroLote), '') || '=' || printf('%g', Cantidad) "
                                  "FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '") + id + "' ORDER BY Secuencia");
    }
    // Its entry: each line's side and amount, and whether debits and credits meet.
    static std::vector<std::string> asiento(const char* numero)
    {
        return column(std::string("SELECT [DEBE-HABER] || '=' || printf('%.2f', Importe) FROM MV_ASIENTOS WHERE "
                                  "TC = 'RM' AND NUMERO = '") + numero + "' ORDER BY Secuencia");
    }
};

// A voucher posted is posted once, by mouse or keys, at once or as a batch: pressed again it is
// refused by its number and nothing moves again. A line's choice posted again under a new number,
// without choosing again, meets today's stock: refused naming the line and its lot, nothing stored.
TEST_F(StockLinea, AVoucherPostsOnceAndAnOldChoiceMeetsTodaysStock)
{
    lotesYSeries(1, "100156", "5", true, "2", [&](QDialog&, GridView& grilla) { QTest::keyClick(&grilla, Qt::Key_F2); });
    std::string resultado = graba("RM", "61", "2");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000061B."), std::string::npos) << resultado;
    const V movidos = movimientos("000100000061B"), entrada = asiento("00000061");
    EXPECT_EQ(movidos, V{"1/L2406=-5"});
    ASSERT_EQ(entrada.size(), 2u);
    EXPECT_EQ(entrada[0].substr(2), entrada[1].substr(2));
    EXPECT_EQ(filas("100156", "2"), (V{"L2406//F=35", "L2407//F=6", "L2407//F01=30"}));
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        ui_.expectMessage("El comprobante RM 000100000061B ya tiene grabado su stock: no se graba dos veces.");
        resultado = grabaConTeclas("61", lote);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_NE(resultado.find("Stock no grabado: RM 000100000061B"), std::string::npos) << resultado;
        EXPECT_EQ(movimientos("000100000061B"), movidos);
        EXPECT_EQ(asiento("00000061"), entrada);
        EXPECT_EQ(filas("100156", "2"), (V{"L2406//F=35", "L2407//F=6", "L2407//F01=30"}));
    }

    page_->findChild<QPushButton*>("cmdVaciar")->click();
    lotesYSeries(1, "100156", "45", true, "2", [&](QDialog&, GridView& grilla) { QTest::keyClick(&grilla, Qt::Key_F2); });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|35|10|");
    resultado = grabaConTeclas("62", false);
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000062B."), std::string::npos) << resultado;
    const V despues = filas("100156", "2");
    EXPECT_EQ(despues, (V{"L2406//F=0", "L2407//F=0", "L2407//F01=26"}));
    const char* numeros[] = {"63", "64"};
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        ui_.expectMessage("La línea 1 (artículo 100156): el lote L2406 tiene 0 en el depósito 2 y la línea saca 35.");
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->findChild<QLineEdit*>("txtNumeroStock")->setText(numeros[lote]);
        if (grupo->findChild<QCheckBox*>("chkLoteStock")->isChecked() != lote)
            QTest::mouseClick(grupo->findChild<QCheckBox*>("chkLoteStock"), Qt::LeftButton);
        QTest::mouseClick(grupo->findChild<QPushButton*>("cmdGrabaStock"), Qt::LeftButton);
        EXPECT_TRUE(ui_.allAnswered());
        resultado = page_->resultados()->toPlainText().toStdString();
        EXPECT_NE(resultado.find(std::string("Stock no grabado: RM 0001000000") + numeros[lote] + "B"), std::string::npos)
            << resultado;
        EXPECT_EQ(column(std::string("SELECT COUNT(*) FROM V_MV_STOCK WHERE IDCOMPROBANTE = '0001000000") +
                         numeros[lote] + "B'"),
                  V{"0"});
        EXPECT_EQ(asiento(numeros[lote]), V{});
        EXPECT_EQ(filas("100156", "2"), despues);
    }
}

// The yogurt's lots kept in positions of the cold store go out once: the rows at the positions lose
// what went out, and the same line again is offered only what is left.
TEST_F(StockLinea, LotsInPositionsGoOutOnceAndAreNotOfferedAgain)
{
    V vistas;
    lotesYSeries(1, "100156", "45", true, "2", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(vistas, (V{"L2406/=40>40", "L2407/=36>5"}));
    const std::string resultado = graba("RM", "2", "2");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000002B."), std::string::npos) << resultado;
    EXPECT_NE(resultado.find("100156 en 2 lote L2406: 0\n100156 en 2 lote L2407: 31"), std::string::npos) << resultado;
    EXPECT_EQ(filas("100156", "2"), (V{"L2406//F=0", "L2407//F=1", "L2407//F01=30"}));

    // The same line again: the earlier choice comes back, but L2406 has nothing left to give: it is
    // put back at 0 and said, the rest proposed from L2407. Typed again, 40 of L2406 is refused.
    ui_.expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                      "El lote L2406 tiene 0 en stock en el depósito 2: se toma 0 en lugar de 40.")
        .expectMessage("El lote L2406 tiene 0 en stock en el depósito 2: no pueden salir 40.")
        .expectMessage("Es Menor a la solicitada", mb::Yes);
    lotesYSeries(1, "100156", "45", true, "2", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        grilla.model()->setTextMatrix(2, 3, "40");
        QTest::keyClick(&grilla, Qt::Key_F2);
        grilla.model()->setCurrentCell(2, 3);
        teclea(grilla, "0");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(vistas, (V{"L2407/=31>31", "L2406/=0>0"}));
    EXPECT_EQ(articulos().TextMatrix(1, A::Cantidad), "31");
    EXPECT_TRUE(ui_.allAnswered());
    // The line shows its lots as the user reads them; no blank lot of 0 comes back.
    EXPECT_EQ(vista().shownText(1, A::AuxNroLote).toStdString(), "|L2407|L2406|");
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|31|0|");
    const std::string linea = panel().findChild<QLabel*>("lblStockLinea")->text().toStdString();
    EXPECT_NE(linea.find("Lotes: |L2407|L2406|\nSeries/cant.: |31|0|"), std::string::npos) << linea;

    // A new line of the article is offered only what is in stock.
    page_->findChild<QPushButton*>("cmdVaciar")->click();
    lotesYSeries(1, "100156", "45", true, "2", [&](QDialog&, GridView& grilla) { vistas = ofrecidas(*grilla.model()); });
    EXPECT_EQ(vistas, (V{"L2407/=31>31"}));

    // "Posiciones" offers what is left in each position, nothing where the lot went out.
    page_->findChild<QPushButton*>("cmdVaciar")->click();
    articulos().setCurrentCell(1, A::IdArticulo);
    teclea(vista(), "100156", Qt::Key_Tab);
    articulos().setCurrentCell(1, A::IdArticulo);
    alMostrarse(
        [&](QDialog& w) {
            const GridModel& g = *w.findChild<GridView*>("MSFlexGrid1")->model();
            vistas.clear();
            for (int r = 1; r < g.Rows(); ++r)
                vistas.push_back(g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "=" + g.TextMatrix(r, 3));
        },
        "FrmLoteyPosicion");
    QTest::mouseClick(panel().findChild<QPushButton*>("cmdPosiciones"), Qt::LeftButton);
    EXPECT_EQ(vistas, (V{"F/L2407=1", "F01/L2407=30"}));
}

// A water jug sold by its serial is gone: the next sale proposes the next jug, and the serial
// cannot come in again while it is in stock; returned, it is one unit again, offered once.
TEST_F(StockLinea, ASerialSoldIsNotOfferedAgainAndComesBackOnce)
{
    V vistas;
    lotesYSeries(1, "300002", "1", true, "1", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(vistas, (V{"B2405/BRC-1001=1>1", "B2405/BRC-1002=1>0", "B2406/BRC-1003=1>0"}));
    std::string resultado = graba("RM", "3", "1");
    EXPECT_NE(resultado.find("300002 en 1 lote B2405 serie BRC-1001: 0"), std::string::npos) << resultado;
    EXPECT_EQ(filas("300002", "1"), (V{"B2405/BRC-1001/A0101=0", "B2405/BRC-1002/A0101=1", "B2406/BRC-1003/A0102=1"}));

    // The sold line again: BRC-1001 is put back at 0 and said, the next jug proposed; F2 takes it.
    ui_.expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                      "La serie BRC-1001 tiene 0 en stock en el depósito 1: se toma 0 en lugar de 1.");
    lotesYSeries(1, "300002", "1", true, "1", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(vistas, (V{"B2405/BRC-1002=1>1", "B2406/BRC-1003=1>0", "B2405/BRC-1001=0>0"}));
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(vista().shownText(1, A::AuxNroLote).toStdString(), "|B2405 / BRC-1002|B2406 / BRC-1003|B2405 / BRC-1001|");
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|1|0|0|");

    page_->findChild<QPushButton*>("cmdVaciar")->click();
    lotesYSeries(1, "300002", "1", true, "1", [&](QDialog&, GridView& grilla) { vistas = ofrecidas(*grilla.model()); });
    EXPECT_EQ(vistas, (V{"B2405/BRC-1002=1>1", "B2406/BRC-1003=1>0"}));

    // A credit note brings BRC-1002, still in stock, back: refused by name. BRC-1001 comes back.
    page_->findChild<QPushButton*>("cmdVaciar")->click();
    ui_.expectMessage("La serie BRC-1002 ya está en stock en el depósito 1: no puede entrar otra vez.");
    lotesYSeries(1, "300002", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B2405", Qt::Key_Tab);
        // Pasted rather than typed, with the blanks a copied text brings: checked all the same.
        QApplication::clipboard()->setText(QStringLiteral(" BRC-1002\u00a0"));
        QTest::keyClicks(&grilla, "B");
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Return);
        EXPECT_TRUE(ui_.allAnswered());
        grilla.model()->setCurrentCell(1, 2);
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(grilla.findChild<CellEditor*>(), "BRC-1001");
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Return);
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|BRC-1001|");
    resultado = graba("NC", "1", "1");
    EXPECT_NE(resultado.find("300002 en 1 lote B2405 serie BRC-1001: 1"), std::string::npos) << resultado;
    EXPECT_EQ(filas("300002", "1"),
              (V{"B2405/BRC-1001/-=1", "B2405/BRC-1001/A0101=0", "B2405/BRC-1002/A0101=1", "B2406/BRC-1003/A0102=1"}));
    page_->findChild<QPushButton*>("cmdVaciar")->click();
    lotesYSeries(1, "300002", "1", true, "1", [&](QDialog&, GridView& grilla) { vistas = ofrecidas(*grilla.model()); });
    EXPECT_EQ(vistas, (V{"B2405/BRC-1001=1>1", "B2405/BRC-1002=1>0", "B2406/BRC-1003=1>0"}));
}

// Jugs coming in: a serial already in the warehouse, or already on another line of the voucher, is
// refused by name; the units taken come in one each.
TEST_F(StockLinea, ASerialComesInOnceAndNotWhileInStock)
{
    // No warehouse given: the default one's stock.
    ui_.expectMessage("La serie BRC-1001 ya está en stock en el depósito 1: no puede entrar otra vez.");
    lotesYSeries(1, "300002", "1", false, "", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B2405", Qt::Key_Tab);
        teclea(grilla, "BRC-1001");
        EXPECT_TRUE(ui_.allAnswered());
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Escape);
        QTest::keyClick(&grilla, Qt::Key_Escape);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "");
    lotesYSeries(1, "300002", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B9", Qt::Key_Tab);
        teclea(grilla, "S-NEW");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    ui_.expectMessage("La serie s-new ya entra en otra línea del comprobante: cada unidad lleva su propia serie.");
    lotesYSeries(2, "300002", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B9", Qt::Key_Tab);
        teclea(grilla, "s-new");
        EXPECT_TRUE(ui_.allAnswered());
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Escape);
        QTest::keyClick(&grilla, Qt::Key_Escape);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|S-NEW|");
    EXPECT_EQ(articulos().TextMatrix(2, A::AuxNroSerie), "");
    // Line 1 typed again keeps its own serial: only the other lines count.
    lotesYSeries(1, "300002", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B9", Qt::Key_Tab);
        teclea(grilla, "S-NEW");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|S-NEW|");
    lotesYSeries(2, "300002", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "B9", Qt::Key_Tab);
        teclea(grilla, "S-NEW2");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    const std::string resultado = graba("AJP", "1", "1");
    EXPECT_NE(resultado.find("300002 en 1: 5 UN"), std::string::npos) << resultado;
    EXPECT_NE(resultado.find("300002 en 1 lote B9 serie S-NEW: 1\n300002 en 1 lote B9 serie S-NEW2: 1"),
              std::string::npos) << resultado;
    EXPECT_EQ(filas("300002", "1"), (V{"B2405/BRC-1001/A0101=1", "B2405/BRC-1002/A0101=1", "B2406/BRC-1003/A0102=1",
                                       "B9/S-NEW/-=1", "B9/S-NEW2/-=1"}));
}

// Gloves by size typed in the real window, a pair per row: the line holds each size once with its
// pairs; once posted, going out offers each size with its stock and the line takes the pairs chosen.
TEST_F(StockLinea, SizesTypedComeBackEachOnceWithTheirPairs)
{
    std::string titulo;
    lotesYSeries(1, "300003", "3", false, "1", [&](QDialog& w, GridView& grilla) {
        titulo = w.windowTitle().toStdString();
        for (const char* talle : {"M", "L", "m"})
            teclea(grilla, talle);
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(titulo, "Talles, Colores, Sexo (Deposito: 1   )");
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroLote), "|M|L|");
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|2|1|");
    EXPECT_EQ(page_->resultados()->toPlainText().toStdString(), "Línea 1, 300003: talles |M|L|, cantidades |2|1|");
    const std::string resultado = graba("IR", "11", "1");
    EXPECT_NE(resultado.find("300003 en 1 lote L: 16\n300003 en 1 lote M: 37"), std::string::npos) << resultado;

    page_->findChild<QPushButton*>("cmdVaciar")->click();
    V vistas;
    lotesYSeries(1, "300003", "2", true, "1", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(vistas, (V{"L/=16>2", "M/=37>0", "S/=20>0"}));
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|2|0|0|");
    EXPECT_EQ(articulos().TextMatrix(1, A::Cantidad), "2");
    EXPECT_TRUE(ui_.allAnswered());
}

// A size goes out only from its stock: one typed by hand on the blank row is refused in its cell,
// and an earlier choice put back after the size went out is refused on accepting.
TEST_F(StockLinea, ASizeGoesOutOnlyFromItsStock)
{
    ui_.expectMessage("La Cantidad supera a la cantidad disponible en Stock");
    lotesYSeries(1, "300003", "2", true, "1", [&](QDialog&, GridView& grilla) {
        GridModel& g = *grilla.model();
        g.setCurrentCell(1, 3);
        teclea(grilla, "0");
        g.setCurrentCell(g.Rows() - 1, 0);
        teclea(grilla, "XL", Qt::Key_Tab);
        g.setCurrentCell(g.Rows() - 1, 3);
        teclea(grilla, "2");
        EXPECT_TRUE(ui_.allAnswered());
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Escape);
        QTest::keyClick(&grilla, Qt::Key_Escape);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroLote), "");

    lotesYSeries(1, "300003", "15", true, "1", [&](QDialog&, GridView& grilla) {
        grilla.model()->setCurrentCell(1, 3);
        teclea(grilla, "15");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroLote), "|Lÿ|Mÿ|Sÿ|");
    const std::string resultado = graba("RM", "12", "1");
    EXPECT_NE(resultado.find("300003 en 1 lote L: 0"), std::string::npos) << resultado;
    // Put back after L went out: lowered to 0 and said, the rest from M; 15 of L typed again is refused.
    ui_.expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                      "El talle L tiene 0 en stock en el depósito 1: se toma 0 en lugar de 15.")
        .expectMessage("El talle L tiene 0 en stock en el depósito 1: no pueden salir 15.");
    V vistas;
    lotesYSeries(1, "300003", "15", true, "1", [&](QDialog&, GridView& grilla) {
        vistas = ofrecidas(*grilla.model());
        grilla.model()->setTextMatrix(3, 3, "15");
        QTest::keyClick(&grilla, Qt::Key_F2);
        EXPECT_TRUE(ui_.allAnswered());
        QTest::keyClick(&grilla, Qt::Key_Escape);
    });
    EXPECT_EQ(vistas, (V{"M/=35>15", "S/=20>0", "L/=0>0"}));
    EXPECT_EQ(filas("300003", "1"), (V{"L//A01=0", "M//A01=35", "S//A01=20"}));
}

// An order loaded into an invoice, part of its open line delivered by a delivery note and the rest
// by another, posted as a batch: each time the order is loaded again after "Vaciar", only what is
// still open comes.
TEST_F(StockLinea, WhatALoadedLineDeliveredIsNoLongerOpenInItsSource)
{
    auto escribe = [&](const char* nombre, const char* texto) {
        auto* caja = page_->findChild<QLineEdit*>(nombre);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    };
    auto pulsa = [&](const char* nombre) { QTest::mouseClick(page_->findChild<QPushButton*>(nombre), Qt::LeftButton); };
    // The quantities the grid shows for the order's three lines.
    auto cantidades = [&] {
        V v;
        for (int r = 1; r <= 3; ++r)
            v.push_back(vista().shownText(r, A::IdArticulo).toStdString() + " " +
                        vista().shownText(r, A::Cantidad).toStdString());
        return v;
    };
    auto entregado = [](const char* numero) {
        return column(std::string("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) || ' ' || Tc_Origen || ' ' || "
                                  "IdComprobante_Origen FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '0001") +
                      numero + "B'");
    };
    escribe("txtTipoOrigen", "NP");
    escribe("txtNumeroOrigen", "000900000001X");
    escribe("txtDestino", "FC");
    pulsa("cmdCargarComprobante");
    EXPECT_EQ(cantidades(), (V{"100001 8", "100002 0", "100001 0"}));
    articulos().setCurrentCell(1, A::Cantidad);
    teclea(vista(), "5");
    std::string resultado = graba("RM", "41", "1");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000041B."), std::string::npos) << resultado;
    EXPECT_EQ(entregado("00000041"), (V{"100001 -5 NP 000900000001X"}));

    pulsa("cmdVaciar");
    pulsa("cmdCargarComprobante");
    EXPECT_EQ(cantidades(), (V{"100001 3", "100002 0", "100001 0"}));
    QTest::mouseClick(page_->findChild<QCheckBox*>("chkLoteStock"), Qt::LeftButton);
    resultado = graba("RM", "42", "1");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000042B (lote)."), std::string::npos) << resultado;
    EXPECT_EQ(entregado("00000042"), (V{"100001 -3 NP 000900000001X"}));

    pulsa("cmdVaciar");
    pulsa("cmdCargarComprobante");
    EXPECT_EQ(cantidades(), (V{"100001 0", "100002 0", "100001 0"}));
    EXPECT_TRUE(ui_.allAnswered());
}

// Lines of articles by lots, serials or sizes whose choice was cancelled, or never made, post as a
// voucher may, and the page says of each that the article's stock is no longer the sum of its lots
// or serials; a plain article's line, one with its serial and one of no quantity say nothing.
TEST_F(StockLinea, ALineWithoutItsLotsOrSerialsPostsAndIsSaid)
{
    lotesYSeries(1, "300002", "3", false, "1", [&](QDialog&, GridView& grilla) { QTest::keyClick(&grilla, Qt::Key_Escape); });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "");
    lotesYSeries(4, "300001", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "S-NUEVA");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(articulos().TextMatrix(4, A::AuxNroSerie), "|S-NUEVA|");
    for (const auto& [fila, articulo, cantidad] :
         {std::tuple{2, "300003", "2"}, {3, "100001", "1"}, {5, "300001", "1"}, {6, "100155", "1"}, {7, "100156", "0"}}) {
        articulos().setCurrentCell(fila, A::IdArticulo);
        teclea(vista(), articulo, Qt::Key_Tab);
        articulos().setCurrentCell(fila, A::Cantidad);
        teclea(vista(), cantidad);
    }
    EXPECT_EQ(articulos().TextMatrix(7, A::Cantidad), "0");
    const std::string resultado = graba("AJP", "5", "1");
    const std::string avisos = resultado.substr(0, resultado.find("\nSaldos"));
    EXPECT_EQ(avisos, "Stock grabado: AJP 000100000005B.\n"
                      "Línea 1, 300002: se grabó sin lote ni serie, aunque el artículo se lleva por lotes y series; "
                      "su stock ya no es la suma de sus lotes y series.\n"
                      "Línea 2, 300003: se grabó sin talle, aunque el artículo se lleva por talles; su stock ya no es "
                      "la suma de sus talles.\n"
                      "Línea 5, 300001: se grabó sin serie, aunque el artículo se lleva por series; su stock ya no es "
                      "la suma de sus series.\n"
                      "Línea 6, 100155: se grabó sin lote, aunque el artículo se lleva por lotes; su stock ya no es la "
                      "suma de sus lotes.");
    EXPECT_NE(resultado.find("300002 en 1: 6 UN"), std::string::npos) << resultado;
    EXPECT_EQ(filas("300002", "1"), (V{"B2405/BRC-1001/A0101=1", "B2405/BRC-1002/A0101=1", "B2406/BRC-1003/A0102=1"}));
}

// A water-dispenser serial is one unit wherever it is: DRC-0005, in warehouse 3, cannot be typed in
// for warehouse 1; a new serial typed in, then brought into warehouse 3 by another program before
// the voucher is posted, is refused at posting, at once and "En lote", naming the line, the serial
// and where it is, nothing stored. A transfer moves DRC-0005 to 1 (at once) and back ("En lote").
TEST_F(StockLinea, ASerialIsOneUnitOverEveryWarehouse)
{
    ui_.expectMessage("La serie DRC-0005 ya está en stock en el depósito 3: no puede entrar otra vez.");
    lotesYSeries(1, "300001", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "DRC-0005");
        EXPECT_TRUE(ui_.allAnswered());
        QTest::keyClick(grilla.findChild<CellEditor*>(), Qt::Key_Escape);
        QTest::keyClick(&grilla, Qt::Key_Escape);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "");
    lotesYSeries(1, "300001", "1", false, "1", [&](QDialog&, GridView& grilla) {
        teclea(grilla, "DRC-0099");
        QTest::keyClick(&grilla, Qt::Key_F2);
    });
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|DRC-0099|");
    // Another program brings it into warehouse 3.
    gDB->gCnn.Execute("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) VALUES "
                      "('300001', '3', NULL, 'DRC-0099', 1)");
    const V antes1 = filas("300001", "1"), antes3 = filas("300001", "3");
    const char* numeros[] = {"7", "8"};
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        ui_.expectMessage("La línea 1 (artículo 300001): la serie DRC-0099 ya está en stock en el depósito 3: una "
                          "serie es una unidad y no entra otra vez.");
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->setChecked(true);
        if (grupo->findChild<QCheckBox*>("chkLoteStock")->isChecked() != lote)
            QTest::mouseClick(grupo->findChild<QCheckBox*>("chkLoteStock"), Qt::LeftButton);
        ASSERT_EQ(grupo->findChild<QCheckBox*>("chkLoteStock")->isChecked(), lote);
        const std::string resultado = graba("AJP", numeros[lote], "1");
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_NE(resultado.find(std::string("Stock no grabado: AJP 0001000000") + "0" + numeros[lote] + "B"),
                  std::string::npos)
            << resultado;
        EXPECT_EQ(filas("300001", "1"), antes1);
        EXPECT_EQ(filas("300001", "3"), antes3);
        EXPECT_EQ(column("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'AJP' AND IDCOMPROBANTE IN ('000100000007B', "
                         "'000100000008B')"),
                  V{"0"});
    }

    // Moved to warehouse 1 and back, out of one and into the other each time.
    auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
    const struct {
        const char *numero, *desde, *hacia;
        bool lote;
    } viajes[] = {{"21", "3", "1", false}, {"22", "1", "3", true}};
    for (const auto& v : viajes) {
        SCOPED_TRACE(std::string("de ") + v.desde + " a " + v.hacia);
        auto* casilla = grupo->findChild<QCheckBox*>("chkLoteStock");
        if (casilla->isChecked() != v.lote)
            QTest::mouseClick(casilla, Qt::LeftButton);
        page_->findChild<QPushButton*>("cmdVaciar")->click();
        lotesYSeries(1, "300001", "1", true, v.desde, [&](QDialog&, GridView& grilla) {
            const GridModel& g = *grilla.model();
            for (int r = 1; r < g.Rows(); ++r)
                if (!g.TextMatrix(r, 1).empty())
                    grilla.model()->setTextMatrix(r, 3, g.TextMatrix(r, 1) == "DRC-0005" ? "1" : "0");
            QTest::keyClick(&grilla, Qt::Key_F2);
        });
        grupo->findChild<QLineEdit*>("txtDestinoStock")->setText(v.hacia);
        const std::string resultado = graba("TR", v.numero, v.desde);
        EXPECT_NE(resultado.find("Stock grabado: TR"), std::string::npos) << resultado;
        EXPECT_EQ(column("SELECT TRIM(IdDeposito) || '=' || printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE "
                         "IDARTICULO = '300001' AND NroSerie = 'DRC-0005' GROUP BY IdDeposito HAVING SUM(CANTIDAD) <> 0"),
                  V{std::string(v.hacia) + "=1"});
    }
}

// A production order posted with "Grabar stock" is posted once: pressed again, at once or "En
// lote", it is refused by its number, and neither its movements nor its entry change.
TEST_F(StockLinea, AProductionOrderPressedTwiceIsRefusedByItsNumber)
{
    articulos().setCurrentCell(1, A::IdArticulo);
    teclea(vista(), "100001", Qt::Key_Tab);
    articulos().setCurrentCell(1, A::Cantidad);
    teclea(vista(), "2");
    std::string resultado = graba("OP", "5", "1");
    EXPECT_NE(resultado.find("Stock grabado: OP 000100000005B."), std::string::npos) << resultado;
    const auto estado = [] {
        return std::pair{column("SELECT Secuencia || '=' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'OP' "
                                "ORDER BY Secuencia"),
                         column("SELECT [DEBE-HABER] || '=' || printf('%.2f', Importe) FROM MV_ASIENTOS WHERE "
                                "TC = 'OP' ORDER BY Secuencia")};
    };
    const auto antes = estado();
    EXPECT_EQ(antes.first, V{"1=-2"});
    const V saldo = column("SELECT printf('%g', SUM(STOCK)) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = '100001'");
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "en lote" : "directo");
        ui_.expectMessage("El comprobante OP 000100000005B ya tiene grabado su stock: no se graba dos veces.");
        resultado = grabaConTeclas("5", lote);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_NE(resultado.find("Stock no grabado: OP 000100000005B"), std::string::npos) << resultado;
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(column("SELECT printf('%g', SUM(STOCK)) FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = '100001'"),
                  saldo);
    }
}

// Two lines of the box whose recipe takes the lot-kept 500101 (T2401 6, T2402 10): "En lote" takes
// the lots as posting at once does, each line what the lines before it left; then at once, the
// rest of T2402.
TEST_F(StockLinea, ARecipesLotsAreTakenAlikeEnLoteAndAtOnce)
{
    const auto lineas = [&](const char* cantidad) {
        page_->findChild<QPushButton*>("cmdVaciar")->click();
        for (int fila : {1, 2}) {
            articulos().setCurrentCell(fila, A::IdArticulo);
            teclea(vista(), "500001", Qt::Key_Tab);
            articulos().setCurrentCell(fila, A::Cantidad);
            teclea(vista(), cantidad);
        }
    };
    const auto lotes = [](const char* id) {
        return column(std::string("SELECT TRIM(NroLote) || '=' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE "
                                  "TC = 'PE' AND IDARTICULO = '500101' AND IdComprobante_Origen = '") + id +
                      "' ORDER BY Secuencia");
    };
    page_->findChild<QGroupBox*>("grpGrabaStock")->setChecked(true);
    auto* casilla = page_->findChild<QGroupBox*>("grpGrabaStock")->findChild<QCheckBox*>("chkLoteStock");
    lineas("5");
    if (!casilla->isChecked())
        QTest::mouseClick(casilla, Qt::LeftButton);
    std::string resultado = graba("RM", "71", "1");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000071B (lote)."), std::string::npos) << resultado;
    EXPECT_EQ(lotes("000100000071B"), (V{"T2401=-5", "T2401=-1", "T2402=-4"}));

    lineas("3");
    QTest::mouseClick(casilla, Qt::LeftButton);
    EXPECT_FALSE(casilla->isChecked());
    resultado = graba("RM", "72", "1");
    EXPECT_NE(resultado.find("Stock grabado: RM 000100000072B."), std::string::npos) << resultado;
    EXPECT_EQ(lotes("000100000072B"), (V{"T2402=-3", "T2402=-3"}));
    EXPECT_EQ(filas("500101", "1"), (V{"T2401//-=0", "T2402//-=0"}));
}

// A voucher's movements as stored: article, quantity and unit, second unit, cost.
std::vector<std::string> movimientosEnUnidades(const std::string& tc, const std::string& id)
{
    return columnOf("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) || ' ' || TRIM(IdUnidad) || ' ' || "
                  "printf('%g', IFNULL(CantidadUD, 0)) || ' ' || IFNULL(TRIM(IdUnidadBase), '') || ' ' || "
                  "printf('%.2f', Costo) FROM V_MV_STOCK WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + id +
                  "' ORDER BY Secuencia");
}
// What an entry of the voucher debits, and what it credits.
std::vector<std::string> debeHaber(const std::string& tc, const std::string& numero)
{
    return columnOf("SELECT printf('%.2f', SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE 0 END)) || '/' || "
                  "printf('%.2f', SUM(CASE WHEN [DEBE-HABER] = 'H' THEN Importe ELSE 0 END)) FROM MV_ASIENTOS "
                  "WHERE TC = '" + tc + "' AND NUMERO = '" + numero + "'");
}
// The article's total stock, and its balance by unit in warehouse 1.
std::vector<std::string> saldosDe(const char* articulo)
{
    return columnOf(std::string("SELECT 'total ' || printf('%g', STOCK) FROM STK_SALDOS_ARTICULOS WHERE IDARTICULO = '") +
                  articulo + "' UNION ALL SELECT TRIM(EQUIVALENCIA) || ' ' || printf('%g', STOCK) FROM "
                  "STK_SALDOS_UNIDADES WHERE IDARTICULO = '" + articulo + "' AND IDDEPOSITO = '1' ORDER BY 1");
}

// Ten boxes of a dozen typed in their unit, by keys or by clicks on the cells, and posted by keys or
// by the button: the movement is ten boxes whose second unit is 120 units, costed at the master's
// cost of a box (12 of 1.601,71), the entry is what they cost, the article's total grows by 120 and
// its balance in boxes by 10.
TEST_F(StockLinea, ALineInBoxesMovesTheUnitsItHoldsAtTheirCost)
{
    for (bool teclado : {true, false}) {
        SCOPED_TRACE(teclado ? "teclado" : "ratón");
        page_->findChild<QPushButton*>("cmdVaciar")->click();
        const auto celda = [&](int columna) {
            if (teclado) {
                articulos().setCurrentCell(1, columna);
            } else {
                QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, vista().cellRect(1, columna).center());
                EXPECT_EQ(articulos().Col(), columna);
            }
        };
        celda(A::IdArticulo);
        teclea(vista(), "100001", Qt::Key_Tab);
        celda(A::IdUnidad);
        teclea(vista(), "CJ");
        celda(A::Cantidad);
        teclea(vista(), "10");
        EXPECT_EQ(vista().shownText(1, A::AuxIdUnidadBase).toStdString() + " " +
                      vista().shownText(1, A::AuxCantidadUD).toStdString(),
                  "UN 120");
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->setChecked(true);
        grupo->findChild<QLineEdit*>("txtTipoStock")->setText("AJP");
        grupo->findChild<QLineEdit*>("txtDepositoStock")->setText("1");
        const std::string numero = teclado ? "5" : "6";
        const std::string resultado = teclado ? grabaConTeclas(numero.c_str(), false) : graba("AJP", "6", "1");
        EXPECT_NE(resultado.find("Stock grabado: AJP 00010000000" + numero + "B"), std::string::npos) << resultado;
        EXPECT_EQ(movimientosEnUnidades("AJP", "00010000000" + numero + "B"), V{"100001 10 CJ 120 UN 19220.52"});
        EXPECT_EQ(debeHaber("AJP", "0000000" + numero), V{"192205.20/192205.20"});
        EXPECT_EQ(saldosDe("100001"), teclado ? (V{"CJ 10", "total 162", "UN 42"}) : (V{"CJ 20", "total 282", "UN 42"}));
    }
    EXPECT_TRUE(ui_.allAnswered());
}

// The supplier's order of ten boxes and 24 units loaded into an entry of goods, by keys or by
// clicks, posts the movements the same lines typed post: each with its second unit and its
// quantity, at the order's cost, the entry what they cost.
TEST_F(StockLinea, ALoadedLinePostsWhatTheSameLineTypedPosts)
{
    auto escribe = [&](const char* nombre, const char* texto) {
        auto* caja = page_->findChild<QLineEdit*>(nombre);
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
    };
    auto enSegunda = [](const V& movidos) {
        V v;
        for (const std::string& m : movidos)
            v.push_back(m.substr(0, m.rfind(' ')));
        return v;
    };
    page_->findChild<QPushButton*>("cmdVaciar")->click();
    int fila = 1;
    for (const auto& [articulo, unidad, cantidad] : {std::tuple{"100001", "CJ", "10"}, {"100002", "", "24"}}) {
        articulos().setCurrentCell(fila, A::IdArticulo);
        teclea(vista(), articulo, Qt::Key_Tab);
        if (*unidad) {
            articulos().setCurrentCell(fila, A::IdUnidad);
            teclea(vista(), unidad);
        }
        articulos().setCurrentCell(fila, A::Cantidad);
        teclea(vista(), cantidad);
        ++fila;
    }
    std::string resultado = graba("IR", "9", "1");
    EXPECT_NE(resultado.find("Stock grabado: IR 000100000009B"), std::string::npos) << resultado;
    const V tipeados = movimientosEnUnidades("IR", "000100000009B");
    EXPECT_EQ(enSegunda(tipeados), (V{"100001 10 CJ 120 UN", "100002 24 UN 24 UN"}));

    for (bool teclado : {true, false}) {
        SCOPED_TRACE(teclado ? "teclado" : "ratón");
        page_->findChild<QPushButton*>("cmdVaciar")->click();
        escribe("txtTipoOrigen", "OC");
        escribe("txtNumeroOrigen", "000200000001X");
        escribe("txtProveedorOrigen", "PR0001");
        auto* compras = page_->findChild<QCheckBox*>("chkCompras");
        if (!compras->isChecked()) {
            if (teclado) {
                compras->setFocus();
                QTest::keyClick(compras, Qt::Key_Space);
            } else {
                QTest::mouseClick(compras, Qt::LeftButton);
            }
        }
        escribe("txtDestino", "IR");
        auto* cargar = page_->findChild<QPushButton*>("cmdCargarComprobante");
        if (teclado) {
            cargar->setFocus();
            QTest::keyClick(cargar, Qt::Key_Space);
        } else {
            QTest::mouseClick(cargar, Qt::LeftButton);
        }
        ASSERT_EQ(articulos().TextMatrix(1, A::IdArticulo), "100001");
        EXPECT_EQ(vista().shownText(1, A::AuxCantidadUD).toStdString(), "120");
        EXPECT_EQ(vista().shownText(2, A::AuxCantidadUD).toStdString(), "24");
        auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
        grupo->setChecked(true);
        grupo->findChild<QLineEdit*>("txtTipoStock")->setText("IR");
        grupo->findChild<QLineEdit*>("txtDepositoStock")->setText("1");
        const std::string numero = teclado ? "1" : "2";
        resultado = teclado ? grabaConTeclas(numero.c_str(), false) : graba("IR", "2", "1");
        EXPECT_NE(resultado.find("Stock grabado: IR 00010000000" + numero + "B"), std::string::npos) << resultado;
        const V cargados = movimientosEnUnidades("IR", "00010000000" + numero + "B");
        EXPECT_EQ(enSegunda(cargados), enSegunda(tipeados));
        EXPECT_EQ(cargados, (V{"100001 10 CJ 120 UN 19220.52", "100002 24 UN 24 UN 2519.47"}));
        EXPECT_EQ(debeHaber("IR", "0000000" + numero), V{"252672.48/252672.48"});
    }
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
