// The box "Grabar stock" of the page "Comprobante de prueba" on the demo data: the sample voucher
// posted at once and as a batch, its movements listed in the paged grid; a recipe article's
// components and the stock entry listed below them.
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/GrabaStock.h"
#include "dbgrid/KvoDbGrid.h"
#include "platform/GrillasComprobante.h"
#include "stock/DialogoCaptura.h"
#include "app/Formato.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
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

// Works the page's stock box through its own widgets, found by object name, and checks each
// posting against the stored rows, the results text and the grids that list it. A test on the page
// opens the box, changes what it needs of the sample voucher and the box's fields, and clicks
// cmdGrabaStock; the balance test instead writes its rows by SQL and calls saldosDelComprobante
// directly. Dialogs and messages are queued in ui_ before the click that raises them, and
// allAnswered() then tells whether they came. Voucher ids are built as branch 0001, an eight-digit
// number and the voucher's letter.
class GrabaStockGrupo : public HostAdmin {
protected:
    // The page shown, `alto` pixels high, with its box "Grabar stock" open.
    static QGroupBox* abreGrupo(comprobantes::ComprobantePruebaPage& page, int alto)
    {
        // The height matters for the pictures: grab() draws a widget at its current size, so a
        // list that gets no room would be cut or squeezed there.
        page.resize(1200, alto);
        page.show();
        auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpGrabaStock"));
        // ASSERT_NE cannot stand here, since it returns without a value and this method gives a
        // pointer. The callers therefore assert the returned pointer again before they use it.
        EXPECT_NE(grupo, nullptr);
        // Checking a checkable group box enables its children; while they are disabled, a click on
        // the button inside would have no effect.
        if (grupo)
            grupo->setChecked(true);
        return grupo;
    }
};

// The same sample is posted twice under two numbers, first directly and then with chkLoteStock
// checked, and both ways must store the same quantities in the same order.
TEST_F(GrabaStockGrupo, TheSampleVoucherIsPostedAtOnceAndAsABatchAndListed)
{
    comprobantes::ComprobantePruebaPage page;
    QGroupBox* grupo = abreGrupo(page, 1700);
    ASSERT_NE(grupo, nullptr);
    auto* boton = page.findChild<QPushButton*>(QStringLiteral("cmdGrabaStock"));
    auto* grilla = page.findChild<KvoDbGrid*>(QStringLiteral("grdMovimientosStock"));
    ASSERT_NE(boton, nullptr);
    ASSERT_NE(grilla, nullptr);
    const std::string letra = page.comprobante().Letra;
    // Gives the quantities of one RM voucher by Secuencia, so comparing two results compares the
    // order of the movements as well as their amounts. The number must come already padded to
    // eight digits.
    auto movimientos = [&](const std::string& numero) {
        return column("SELECT Cantidad FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '0001" + numero + letra +
                      "' ORDER BY Secuencia");
    };

    // Nothing has been typed yet: this click relies on the values the box opens with, which must
    // give type RM and number 1.
    QTest::mouseClick(boton, Qt::LeftButton);
    const std::vector<std::string> directo = movimientos("00000001");
    ASSERT_FALSE(directo.empty()) << page.resultados()->toPlainText().toStdString();
    EXPECT_TRUE(page.resultados()->toPlainText().startsWith(QStringLiteral("Stock grabado: RM 000100000001")));
    // The grid counts its title row, hence one row more than the movements stored.
    EXPECT_EQ(grilla->MsFlexGrid().Rows(), static_cast<int>(directo.size()) + 1);

    // A second number keeps the two postings apart. It is typed as 2 and must be stored padded, as
    // 00000002.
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
    // One balance per movement holds only while each line of the sample has a different article
    // with a single balance row in warehouse 1; an article repeated in the sample would make this
    // count fail, because IN gives its balance once.
    EXPECT_EQ(saldos.size(), directo.size());
    for (const std::string& s : saldos)
        EXPECT_GT(std::stod(s), 0) << s;

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    // Pictures are written on request only. A variable that is set but empty counts as not set, or
    // the file would go to the root directory.
    if (dir && *dir) {
        // Lets the pending layout and paint events run, so that the picture shows the lists just
        // filled.
        QApplication::processEvents();
        EXPECT_TRUE(grupo->grab().save(QString::fromStdString(std::string(dir) + "/graba_stock.png"), "PNG"));
        EXPECT_TRUE(page.grab().save(QString::fromStdString(std::string(dir) + "/graba_stock_pagina.png"), "PNG"));
    }
}

// Two weighable salamis kept by lots, weighing 6 kg, go out of two lots: each lot takes
// its salami and its share of the kilos, and the page lists the movements with the balances they
// left.
TEST_F(GrabaStockGrupo, AWeighableArticleGoesOutOverTwoLotsWithItsKilos)
{
    namespace A = GrillaArticulos;
    comprobantes::ComprobantePruebaPage page;
    QGroupBox* grupo = abreGrupo(page, 1700);
    ASSERT_NE(grupo, nullptr);
    comprobantes::ComprobantePrueba& c = page.comprobante();
    GridModel& g = c.articulos;
    g.setTextMatrix(5, A::IdArticulo, "400006");
    g.setTextMatrix(5, A::Cantidad, "2");
    // Setting the cells does not go through the taking of an article; this call does, and the
    // weighable flag, the base unit and the proposed kilos are checked after it.
    ASSERT_TRUE(c.tomaArticulo(5));
    EXPECT_EQ(g.TextMatrix(5, A::AuxPesable), "-1");
    EXPECT_EQ(g.TextMatrix(5, A::AuxIdUnidadBase), "KG");
    EXPECT_EQ(g.TextMatrix(5, A::AuxCantidadUD), "5");   // proposed: two salamis of 2.5 kg
    g.setTextMatrix(5, A::AuxCantidadUD, "6");            // what they weighed
    g.setCurrentCell(5, A::Cantidad);

    auto* panel = page.findChild<QGroupBox*>(QStringLiteral("grpStockLinea"));
    ASSERT_NE(panel, nullptr);
    panel->findChild<QCheckBox*>(QStringLiteral("chkSalidaStock"))->setChecked(true);
    panel->findChild<QLineEdit*>(QStringLiteral("txtDepositoStock"))->setText(QStringLiteral("1"));
    // The answer is queued first because the click further down returns only once the dialog is
    // closed. The function plays the user: it takes one salami of each lot and accepts.
    ui_.expectModal("FrmCargaLotesySeries", [](ModalDialog& d) {
        auto& f = dynamic_cast<DialogoCaptura&>(d);
        // A failed ASSERT in here leaves only this function, not the test, and the dialog is then
        // not accepted. The grid offers the lots SC2501 and SC2502; SC2503 is inserted after the
        // dialog has closed and so cannot appear.
        ASSERT_EQ(f.MSFlexGrid1.Rows(), 4);
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, 0) + " " + f.MSFlexGrid1.TextMatrix(2, 0), "SC2501 SC2502");
        f.MSFlexGrid1.setTextMatrix(1, 3, "1");
        f.MSFlexGrid1.setTextMatrix(2, 3, "1");
        f.CmdAceptar_Click();
    });
    panel->findChild<QPushButton*>(QStringLiteral("cmdLotesYSeries"))->click();
    // Fails if the button opened no dialog, in which case the checks inside the queued function
    // would not have run at all.
    EXPECT_TRUE(ui_.allAnswered());

    // Another lot of the salami lies in the warehouse, which the voucher does not move.
    gDB->gCnn.Execute("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES "
                      "('400006', '1', 'SC2503', 4)");
    grupo->findChild<QLineEdit*>(QStringLiteral("txtNumeroStock"))->setText(QStringLiteral("8"));
    QTest::mouseClick(grupo->findChild<QPushButton*>(QStringLiteral("cmdGrabaStock")), Qt::LeftButton);
    ASSERT_TRUE(page.resultados()->toPlainText().startsWith(QStringLiteral("Stock grabado: RM 000100000008")))
        << page.resultados()->toPlainText().toStdString();
    // The 6 kg are shared by pieces: each lot gives 1 of the 2 salamis, so 6 * 1 / 2 = 3 kg. Both
    // amounts are negative because the goods go out.
    EXPECT_EQ(column("SELECT TRIM(NroLote) || '|' || printf('%g', Cantidad) || '|' || printf('%g', CantidadUD) || '|' || "
                     "TRIM(IdUnidadBase) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000008" + c.Letra +
                     "' AND TRIM(IdArticulo) = '400006' ORDER BY Secuencia"),
              (std::vector<std::string>{"SC2501|-1|-3|KG", "SC2502|-1|-3|KG"}));
    // Each lot used has lost one piece: SC2501 went from 3 to 2 and SC2502 from 4 to 3. SC2503
    // keeps the 4 it was inserted with.
    EXPECT_EQ(column("SELECT NroLote || '|' || printf('%g', CANTIDAD) FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = "
                     "'400006' ORDER BY NroLote"),
              (std::vector<std::string>{"SC2501|2", "SC2502|3", "SC2503|4"}));
    // The second unit falls by the kilos weighed, not by those proposed: 18 - 6 = 12, where the
    // proposed 5 would have left 13.
    EXPECT_EQ(column("SELECT printf('%g', CantidadUd) FROM STK_STOCK_UDKG WHERE IDARTICULO = '400006'"),
              std::vector<std::string>{"12"});

    // The page lists the movements with their second unit, and the balances they left.
    const GridModel& lista = page.findChild<KvoDbGrid*>(QStringLiteral("grdMovimientosStock"))->MsFlexGrid();
    // Finds a column by its title, so the test does not depend on the order of the grid's columns.
    // An unknown title is reported as a failure and gives column 0, a valid index with which the
    // test can go on.
    auto columna = [&](const std::string& titulo) {
        for (int col = 0; col < lista.Cols(); ++col)
            if (lista.TextMatrix(0, col) == titulo)
                return col;
        ADD_FAILURE() << titulo;
        return 0;
    };
    auto celda = [&](int r, const char* titulo) { return std::string(recorta(lista.TextMatrix(r, columna(titulo)))); };
    std::vector<std::string> vistas;
    // Starts below the title row and keeps only the salami, since the sample's own articles are
    // listed in the same grid.
    for (int r = 1; r < lista.Rows(); ++r)
        if (celda(r, "IdArticulo") == "400006")
            vistas.push_back(celda(r, "NroLote") + " " + celda(r, "Cantidad") + " " + celda(r, "2ª unidad") + " " +
                             celda(r, "Ud. 2ª"));
    EXPECT_EQ(vistas, (std::vector<std::string>{"SC2501 -1 -3 KG", "SC2502 -1 -3 KG"}));
    const QString texto = page.resultados()->toPlainText();
    // The 5 UN are the 2 + 3 left in the two lots moved; the 4 of SC2503 were written to the lots
    // table alone and do not count in the warehouse balance. fromUtf8 is needed for the ª, which
    // takes two bytes in the source text.
    for (const char* saldo : {"400006 en 1: 5 UN, 2ª unidad 12", "400006 en 1 lote SC2501: 2", "400006 en 1 lote SC2502: 3"})
        EXPECT_NE(texto.indexOf(QString::fromUtf8(saldo)), -1) << saldo << "\n" << texto.toStdString();
    // Only the balances the voucher moved: its articles in the warehouse it moved them in (not
    // 100073 in warehouse 3), its lots (not SC2503).
    const QString desde = QStringLiteral("Saldos de sus artículos en sus depósitos:");
    ASSERT_NE(texto.indexOf(desde), -1) << texto.toStdString();
    // Cuts out the block from its heading up to the first "Línea" after it and compares it whole,
    // so one balance too many fails just as a missing one does. Without a "Línea" after it,
    // indexOf gives -1, truncate empties the text and the comparison fails.
    QString saldos = texto.mid(texto.indexOf(desde));
    saldos.truncate(saldos.indexOf(QStringLiteral("\nLínea ")));
    EXPECT_EQ(saldos.toStdString(), "Saldos de sus artículos en sus depósitos:\n"
                                    "100001 en 1: 36 UN, 2ª unidad 36\n"
                                    "100013 en 1: 50 UN, 2ª unidad 50\n"
                                    "100073 en 1: 24 UN, 2ª unidad 24\n"
                                    "100901 en 1: 11 UN, 2ª unidad 11\n"
                                    "400006 en 1: 5 UN, 2ª unidad 12\n"
                                    "400006 en 1 lote SC2501: 2\n"
                                    "400006 en 1 lote SC2502: 3");

    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    if (dir && *dir) {
        QApplication::processEvents();
        EXPECT_TRUE(grupo->grab().save(QString::fromStdString(std::string(dir) + "/graba_stock_pesable.png"), "PNG"));
    }
}

// The voucher type typed with blanks around is the type posted, whose balances are listed.
TEST_F(GrabaStockGrupo, TheTypeTypedWithBlanksListsTheBalancesOfWhatItMoved)
{
    comprobantes::ComprobantePruebaPage page;
    QGroupBox* grupo = abreGrupo(page, 1700);
    ASSERT_NE(grupo, nullptr);
    // Both the posting and the query of the balances must drop the blanks: the first check below
    // looks at the type posted, the second at the balances found for it.
    grupo->findChild<QLineEdit*>(QStringLiteral("txtTipoStock"))->setText(QStringLiteral(" RM "));
    QTest::mouseClick(grupo->findChild<QPushButton*>(QStringLiteral("cmdGrabaStock")), Qt::LeftButton);
    const QString texto = page.resultados()->toPlainText();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Stock grabado: RM 000100000001"))) << texto.toStdString();
    EXPECT_NE(texto.indexOf(QStringLiteral("Saldos de sus artículos en sus depósitos:\n100001 en 1: ")), -1)
        << texto.toStdString();
}

// The balances listed after a posting are those the voucher moved, each as it stands: an article
// without a second unit shows none, a serial without a lot shows no lot, a lot kept in a position
// and outside it shows both together; the rest of the warehouse's serials and the article's other
// warehouses are not listed.
TEST_F(GrabaStockGrupo, TheBalancesListedAreThoseTheVoucherMoved)
{
    // The order matters: the demo's balances of both articles are deleted first, so that the rows
    // inserted afterwards are the only ones. The voucher is written straight into V_MV_STOCK
    // without being posted, so the balances stay exactly as inserted.
    for (const char* sql : {
             "DELETE FROM STK_SALDOS_UNIDADES WHERE IDARTICULO IN ('300001', '400006')",
             "DELETE FROM STK_STOCK_UDKG WHERE IDARTICULO IN ('300001', '400006')",
             "DELETE FROM STK_SERIES_Y_LOTES WHERE IDARTICULO IN ('300001', '400006')",
             "INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IdComplemento, IdArticulo, IdDeposito, NroLote, NroSerie) "
             "VALUES ('RM', '000100000077B', 0, '300001', '3', NULL, 'DRC-0005'), "
             "('RM', '000100000077B', 0, '400006', '1', 'SC2501', NULL)",
             "INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES "
             "('300001', 'UN', '3', 1), ('400006', 'UN', '1', 7), ('400006', 'UN', '2', 9)",
             "INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CantidadUd) VALUES ('400006', '1', 18)",
             "INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD, IdPosicion) VALUES "
             "('300001', '3', NULL, 'DRC-0005', 1, NULL), ('300001', '3', NULL, 'DRC-0006', 1, NULL), "
             "('400006', '1', 'SC2501', NULL, 3, NULL), ('400006', '1', 'SC2501', NULL, 2, 'A01'), "
             "('400006', '1', 'SC2502', NULL, 4, NULL)"})
        gDB->gCnn.Execute(sql);
    // SC2501 adds its two rows, 3 outside a position and 2 in A01, to 5. Article 300001 has no row
    // in STK_STOCK_UDKG and so shows no second unit. The warehouse balances of all the articles
    // come before those of serials and lots.
    EXPECT_EQ(comprobantes::saldosDelComprobante("RM", "000100000077B"),
              "Saldos de sus artículos en sus depósitos:\n"
              "300001 en 3: 1 UN\n"
              "400006 en 1: 7 UN, 2ª unidad 18\n"
              "300001 en 3 serie DRC-0005: 1\n"
              "400006 en 1 lote SC2501: 5");
}

// Each case is tried directly and as a batch; both must give the same message and leave the
// movements as they were.
TEST_F(GrabaStockGrupo, ABadNumberOrWarehouseIsRefusedAndNothingIsPosted)
{
    comprobantes::ComprobantePruebaPage page;
    page.show();
    auto* grupo = page.findChild<QGroupBox*>(QStringLiteral("grpGrabaStock"));
    ASSERT_NE(grupo, nullptr);
    grupo->setChecked(true);
    // Searches inside the box because the panel grpStockLinea also has a txtDepositoStock, and a
    // search from the page could find that one.
    auto campo = [&](const char* nombre) { return grupo->findChild<QLineEdit*>(QString::fromLatin1(nombre)); };
    // Each case spoils one field and leaves the others valid, so the message can only come from
    // that field. The numbers cover letters, a sign, nothing, zero and nine digits, one more than
    // the number has room for. The apostrophe in 9'9 must come back in the message unchanged.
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
    // Counted once, before both rounds, so a movement left behind by one case also fails those
    // that follow.
    const std::vector<std::string> antes = column("SELECT COUNT(*) FROM V_MV_STOCK");
    for (const bool enLote : {false, true}) {
        page.findChild<QCheckBox*>(QStringLiteral("chkLoteStock"))->setChecked(enLote);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.numero + std::string(" ") + c.deposito + " " + c.destino);
            // All three fields are set every time, since the page is kept from case to case and
            // would otherwise hold the previous bad value.
            campo("txtNumeroStock")->setText(QString::fromUtf8(c.numero));
            campo("txtDepositoStock")->setText(QString::fromUtf8(c.deposito));
            campo("txtDestinoStock")->setText(QString::fromUtf8(c.destino));
            ui_.expectMessage(c.mensaje);
            QTest::mouseClick(grupo->findChild<QPushButton*>(QStringLiteral("cmdGrabaStock")), Qt::LeftButton);
            EXPECT_TRUE(ui_.allAnswered());
            EXPECT_EQ(column("SELECT COUNT(*) FROM V_MV_STOCK"), antes);
            EXPECT_NE(page.resultados()->toPlainText().indexOf(QStringLiteral("Stock no grabado.")), -1);
            EXPECT_EQ(page.resultados()->toPlainText().indexOf(QStringLiteral("Saldos")), -1) << "nothing moved";
        }
    }
}

TEST_F(GrabaStockGrupo, ARecipeArticlesComponentsAndTheEntryAreListed)
{
    comprobantes::ComprobantePruebaPage page;
    QGroupBox* grupo = abreGrupo(page, 2300);
    ASSERT_NE(grupo, nullptr);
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
    // Components are stored apart from the voucher's own movements, under type PE, with the RM
    // voucher as their origin; a query by the voucher's type and number would not find them.
    const std::vector<std::string> insumos =
        column("SELECT TRIM(IdArticulo) || ' ' || printf('%g', Cantidad) FROM V_MV_STOCK WHERE TC = 'PE' AND "
               "Tc_Origen = 'RM' AND IdComprobante_Origen = '" + id + "' ORDER BY Secuencia");
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_GE(insumos.size(), 2u);
    // The teas come last: 2 baskets of 2 teas each take out 4.
    EXPECT_EQ(insumos.back(), "500102 -4");
    // The entry keeps the voucher's id in separate columns, so 000100000007 is split into branch
    // 0001 and number 00000007, with the letter on its own.
    const std::string asiento = "FROM MV_ASIENTOS WHERE TC = 'RM' AND SUCURSAL = '0001' AND NUMERO = '00000007' AND "
                                "LETRA = '" + c.Letra + "'";
    const std::vector<std::string> lineas = column("SELECT Cuenta " + asiento);
    ASSERT_GE(lineas.size(), 2u);
    // Debits add and the other lines subtract, so a balanced entry sums to zero. The sum is not
    // rounded first: the amounts must cancel out exactly.
    EXPECT_EQ(column("SELECT SUM(CASE WHEN [DEBE-HABER] = 'D' THEN Importe ELSE -Importe END) " + asiento),
              std::vector<std::string>{"0"});

    // Gives the rows of a grid without its title row, or -1 if the page has no such grid, which
    // cannot match the counts below as both are at least 2.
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
