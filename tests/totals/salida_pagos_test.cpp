// Leaving an edited cell of the totals dialog's payment grid, in the real window, every way a user
// does: what the dialog hands back is what the grid shows, a refused text never gets into a cell,
// and the next key typed goes where the focus is.
#include "support/FormasDeSalir.h"
#include "DialogoFixture.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "totals/CotizVentana.h"
#include "totals/DatosTarjetaVentana.h"
#include "totals/FrmCotiz.h"
#include "totals/FrmDatosTarjeta.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/ModMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace kvo::test {
namespace {

namespace G = GrillaMediosDePago;

// A kind of cell, on a cash row (1) or a received cheque's row (2): a text it takes, one it refuses.
struct Clase {
    int fila;
    int columna;
    const char* bueno;
    const char* malo;
};

class SalidaPagos : public DialogoFixture {
protected:
    // Each payment row's account and amount.
    using Filas = std::vector<std::pair<std::string, Amount>>;
    static Filas filas(const GridModel& g)
    {
        Filas r;
        for (int i = 1; i < g.Rows(); ++i)
            r.emplace_back(sqltext::trim(g.TextMatrix(i, G::Cpte)), gFunciones->TextoAMoneda(g.TextMatrix(i, G::Importe)));
        return r;
    }

    // The clicks that leave a cell: on the first row's account, or on the box to print the receipt.
    static Mandos clics(TotalesVentana& v)
    {
        return {.clicCelda =
                    [&v] {
                        QTest::mouseClick(v.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                                          v.MSFlexGrid2->cellRect(1, G::Cpte).center());
                    },
                .clicBoton = [&v] { QTest::mouseClick(v.ChkImprimeCobranza, Qt::LeftButton); }};
    }

    // A sale of 1000 with its payments tab shown in the window, the editor closed; `jugada` plays.
    void muestra(const std::function<void(TotalesVentana&, FrmMvVentasTotales&)>& jugada)
    {
        enSuVentana("1000", true, [&](TotalesVentana& v, FrmMvVentasTotales& f) {
            QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
            espera();
            jugada(v, f);
        });
    }

    // Types into a cell as the user does: Enter on the grid opens the editor, the text replaces its own.
    static void abre(TotalesVentana& v, GridModel& g, int fila, int columna, const std::string& texto)
    {
        g.setCurrentCell(fila, columna);
        v.MSFlexGrid2->setFocus();
        espera();
        QTest::keyClick(foco(), Qt::Key_Return);
        ASSERT_TRUE(v.txtEdit2->isVisible());
        v.txtEdit2->selectAll();
        QTest::keyClicks(foco(), QString::fromStdString(texto));
    }

    // The clerk goes to the footer, types a general discount there and leaves it by Enter.
    static void descuento(TotalesVentana& v, FrmMvVentasTotales& f, const char* porcentaje)
    {
        QTabBar* solapas = v.SSTab1->tabBar();
        QTest::mouseClick(solapas, Qt::LeftButton, {}, solapas->tabRect(0).center());
        espera();
        tecleaEn(v.TxtFields[f.campo("PorcentDescuento").Index], porcentaje);
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
    }

    // The row (2 unless said) becomes a cheque's row (account BC7), its other cells still to be typed.
    static void chequeEnFila(TotalesVentana& v, GridModel& g, int fila = 2)
    {
        if (g.Rows() <= fila)
            g.setRows(fila + 1);
        abre(v, g, fila, G::Cpte, "BC7");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        if (v.txtEdit2->isVisible())
            QTest::keyClick(foco(), Qt::Key_Escape);
    }
};

// The discounts box shows its zero as the other boxes do.
TEST_F(SalidaPagos, TheDiscountsBoxShowsZeroAsTheOthers)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales&) {
        const QString cero = v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Creditos)]->text();
        EXPECT_EQ(gFunciones->TextoAMoneda(cero.toStdString()), Amount());
        EXPECT_EQ(v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Descuentos)]->text(), cero);
        QTest::keyClick(foco(), Qt::Key_Escape);
    });
}

// Enter on the bank code an own cheque's account proposes takes it, shows the bank's name and
// moves on to the series.
TEST_F(SalidaPagos, EnterOnTheProposedBankCodeMovesOnToTheSeries)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        if (g.Rows() < 3)
            g.setRows(3);
        abre(v, g, 2, G::Cpte, "BC7");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_EQ(g.TextMatrix(2, G::CodBco), "7");
        EXPECT_EQ(g.Col(), G::CodBco);
        const std::string banco = g.TextMatrix(2, G::Banco);
        EXPECT_NE(banco, "");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        ASSERT_TRUE(v.txtEdit2->isVisible());
        EXPECT_EQ(v.txtEdit2->text(), "7");
        EXPECT_EQ(v.txtEdit2->geometry().size(), v.MSFlexGrid2->cellRect(2, G::CodBco).size());
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_FALSE(v.txtEdit2->isVisible());
        EXPECT_EQ(g.Col(), G::Serie);
        EXPECT_EQ(g.TextMatrix(2, G::Banco), banco);
        EXPECT_EQ(foco(), v.MSFlexGrid2);
        QTest::keyClick(foco(), Qt::Key_Escape);
    });
}

// Cash over the total proposes a change row; once the cash no longer covers the total the change
// row goes, and an own cheque's row never holds a negative amount.
TEST_F(SalidaPagos, AChangeRowThatNoLongerAppliesGoesAway)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        const auto importe = [&](int fila) { return gFunciones->TextoAMoneda(g.TextMatrix(fila, G::Importe)); };
        abre(v, g, 1, G::Importe, "1500");
        QTest::keyClick(foco(), Qt::Key_Return);
        ASSERT_GE(g.Rows(), 3);
        EXPECT_EQ(importe(2), *Amount::parse("-290"));
        abre(v, g, 1, G::Importe, "500");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        for (int fila = 1; fila < g.Rows(); ++fila)
            EXPECT_GE(importe(fila), Amount()) << fila;
        // The balance is proposed in cash again.
        Amount suma;
        for (int fila = 1; fila < g.Rows(); ++fila)
            suma += importe(fila);
        EXPECT_EQ(suma, *Amount::parse("1210"));
        // An own cheque typed over a row: a negative amount is refused in it.
        const int fila = g.Rows() > 2 ? 2 : 1;
        abre(v, g, fila, G::Cpte, "BC7");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_GE(importe(fila), Amount());
        user_->expectMessage("negativo");
        abre(v, g, fila, G::Importe, "-50");
        QTest::keyClick(foco(), Qt::Key_Return);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_GE(importe(fila), Amount());
        QTest::keyClick(foco(), Qt::Key_Escape);
        QTest::keyClick(foco(), Qt::Key_Escape);
    });
}

// An account typed over a row keeps the row's amount unless the row can no longer hold it: a change
// row made a cheque loses its negative amount and waits for the cheque's own; a change row left in
// cash keeps it, and so does a cheque over a positive amount.
TEST_F(SalidaPagos, AnAccountTypedOverARowKeepsTheAmountTheRowMayHold)
{
    const struct {
        const char* caso;
        int fila;
        const char* cuenta;
        const char* importe;   // "": emptied
    } casos[] = {
        {"the change row made a cheque", 2, "BC7", ""},
        {"the change row left in cash", 2, "EF", "-290"},
        {"the cash made a cheque", 1, "BC7", "1500"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            abre(v, g, 1, G::Importe, "1500");
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            ASSERT_GE(g.Rows(), 3);
            ASSERT_EQ(gFunciones->TextoAMoneda(g.TextMatrix(2, G::Importe)), *Amount::parse("-290"));
            abre(v, g, c.fila, G::Cpte, c.cuenta);
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            EXPECT_EQ(g.TextMatrix(c.fila, G::Cpte), c.cuenta);
            if (*c.importe)
                EXPECT_EQ(gFunciones->TextoAMoneda(g.TextMatrix(c.fila, G::Importe)), *Amount::parse(c.importe));
            else
                EXPECT_EQ(sqltext::trim(g.TextMatrix(c.fila, G::Importe)), "");
            if (v.txtEdit2->isVisible())
                QTest::keyClick(foco(), Qt::Key_Escape);
            QTest::keyClick(foco(), Qt::Key_Escape);
        });
    }
}

// Tab and Shift+Tab store the cell and move over the cells the row's kind takes: a cash row's
// amount and account are next to each other; a cheque's bank name is skipped.
TEST_F(SalidaPagos, TabAndShiftTabMoveOverTheCellsTheRowTakes)
{
    const struct {
        int fila;
        int desde;
        const char* texto;   // typed in the cell; none leaves its own
        bool atras;
        int hasta;
    } casos[] = {
        {1, G::Importe, nullptr, true, G::Cpte}, {1, G::Cpte, nullptr, false, G::Importe},
        {2, G::Numero, "4711", true, G::Serie},  {2, G::Serie, nullptr, true, G::CodBco},
        {2, G::CodBco, nullptr, false, G::Serie},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.atras ? "Shift+Tab" : "Tab") + " from row " + std::to_string(c.fila) + " col "
                     + std::to_string(c.desde));
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            if (c.fila == 2)
                chequeEnFila(v, g);
            abre(v, g, c.fila, c.desde, c.texto ? c.texto : g.TextMatrix(c.fila, c.desde));
            sale(c.atras ? Salida::ShiftTab : Salida::Tab, {});
            EXPECT_FALSE(v.txtEdit2->isVisible());
            EXPECT_EQ(foco(), v.MSFlexGrid2);
            EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(c.fila, c.hasta));
            QTest::keyClick(foco(), Qt::Key_Escape);
        });
    }
}

// An amount left any way is stored as Enter stores it: the balance is proposed in cash (a change
// row for cash over the total, gone once it no longer applies) and shown; the focus is where the
// user put it. Aceptar (F2) that finds the balance proposed shows it instead of accepting it unseen.
TEST_F(SalidaPagos, EveryWayOfLeavingAnAmountProposesTheBalanceAsEnterDoes)
{
    using Filas = std::vector<std::pair<std::string, Amount>>;
    const auto filas = [](const GridModel& g) {
        Filas r;
        for (int i = 1; i < g.Rows(); ++i)
            if (!sqltext::trim(g.TextMatrix(i, G::Cpte)).empty())
                r.emplace_back(sqltext::trim(g.TextMatrix(i, G::Cpte)), gFunciones->TextoAMoneda(g.TextMatrix(i, G::Importe)));
        return r;
    };
    // Over the total (a change row), then under it (the change row goes, the balance is proposed).
    const char* const importes[] = {"1500", "500"};
    std::vector<Filas> conEnter;
    for (const Salida s : {Salida::Enter, Salida::Tab, Salida::Abajo, Salida::ClicCelda, Salida::ClicBoton,
                           Salida::TeclaMando, Salida::ClicBarra}) {
        SCOPED_TRACE(nombre(s));
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            for (size_t paso = 0; paso < std::size(importes); ++paso) {
                SCOPED_TRACE(importes[paso]);
                const bool marcado = v.ChkImprimeCobranza->isChecked();
                abre(v, g, 1, G::Importe, importes[paso]);
                const bool acepta = s == Salida::TeclaMando || s == Salida::ClicBarra;
                if (acepta)
                    user_->expectMessage("revíselos");
                sale(s, {.clicCelda =
                             [&] {
                                 QTest::mouseClick(v.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                                                   v.MSFlexGrid2->cellRect(1, G::Cpte).center());
                             },
                         .clicBoton = [&] { QTest::mouseClick(v.ChkImprimeCobranza, Qt::LeftButton); },
                         .clicBarra = [&] { QTest::mouseClick(v.CmdAceptar, Qt::LeftButton); },
                         .teclaMando = [] { QTest::keyClick(foco(), Qt::Key_F2); }});
                EXPECT_TRUE(user_->allAnswered());
                ASSERT_TRUE(v.isVisible());
                EXPECT_FALSE(v.txtEdit2->isVisible());
                if (s == Salida::Enter)
                    conEnter.push_back(filas(g));
                else
                    EXPECT_EQ(filas(g), conEnter[paso]);
                // The window shows what the rows hold: the payments box is their sum.
                Amount suma;
                for (const auto& [cuenta, importe] : filas(g))
                    suma += importe;
                EXPECT_EQ(gFunciones->TextoAMoneda(v.cajasPago[static_cast<int>(PaymentBox::TxtTot_Cobrado)]->text().toStdString()),
                          suma);
                // The next key goes where the user put the focus.
                if (s == Salida::ClicBoton) {
                    EXPECT_EQ(foco(), v.ChkImprimeCobranza);
                    EXPECT_NE(v.ChkImprimeCobranza->isChecked(), marcado);
                    QTest::keyClick(foco(), Qt::Key_Space);
                    EXPECT_EQ(v.ChkImprimeCobranza->isChecked(), marcado);
                } else if (s == Salida::ClicCelda) {
                    EXPECT_EQ(foco(), v.MSFlexGrid2);
                    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(1, int(G::Cpte)));
                } else if (s != Salida::ClicBarra) {
                    // F2 too leaves the focus on the grid, where the user reviews the balance.
                    EXPECT_EQ(foco(), v.MSFlexGrid2);
                }
                // Left without a key that moves, the current cell stays on the amount left.
                if (s == Salida::ClicBoton || s == Salida::TeclaMando || s == Salida::ClicBarra)
                    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(1, int(G::Importe)));
            }
            // Seen, the payments are accepted as shown.
            const Filas vistas = filas(g);
            QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
            espera();
            EXPECT_TRUE(f.vars.pAcepto);
            EXPECT_EQ(filas(g), vistas);
        });
    }
}

// Only an amount left proposes the balance: with the rows short of the total (cash 500 over two
// cheques still without amounts), the last cheque's number left by a click on the grid or on a box
// of the window is stored and adds no row.
TEST_F(SalidaPagos, LeavingACellOtherThanAnAmountProposesNoBalance)
{
    for (const Salida s : {Salida::ClicCelda, Salida::ClicBoton}) {
        SCOPED_TRACE(nombre(s));
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            chequeEnFila(v, g, 2);
            chequeEnFila(v, g, 3);
            abre(v, g, 1, G::Importe, "500");
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            const Filas antes = filas(g);
            ASSERT_EQ(antes, (Filas{{"EF", *Amount::parse("500")}, {"BC7", Amount()}, {"BC7", Amount()}}));
            abre(v, g, 3, G::Numero, "4711");
            sale(s, clics(v));
            EXPECT_FALSE(v.txtEdit2->isVisible());
            EXPECT_EQ(g.TextMatrix(3, G::Numero), "4711");
            EXPECT_EQ(filas(g), antes);
            QTest::keyClick(foco(), Qt::Key_Escape);
        });
    }
    EXPECT_TRUE(user_->allAnswered());
}

// A refused amount left by a click proposes nothing: with the rows over the total and no change row
// (it was made a cheque), the cheque's amount typed wrong and left by a click on the grid or on a
// box of the window is refused aloud and the rows stay as they were, none added.
TEST_F(SalidaPagos, ARefusedAmountLeftByAClickProposesNoBalance)
{
    for (const Salida s : {Salida::ClicCelda, Salida::ClicBoton}) {
        SCOPED_TRACE(nombre(s));
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            abre(v, g, 1, G::Importe, "1500");
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            chequeEnFila(v, g, 2);
            const Filas antes = filas(g);
            ASSERT_EQ(antes, (Filas{{"EF", *Amount::parse("1500")}, {"BC7", Amount()}}));
            user_->expectMessage("Se requiere un valor numerico");
            abre(v, g, 2, G::Importe, "12,5,3");
            sale(s, clics(v));
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_FALSE(v.txtEdit2->isVisible());
            EXPECT_EQ(filas(g), antes);
            QTest::keyClick(foco(), Qt::Key_Escape);
        });
    }
}

// Every way of leaving an edited amount or cheque number: the text is checked and stored as Enter
// stores it (a refused one is said and the stored value comes back), what the dialog hands back
// is what the grid shows, and the next key goes where the focus is.
TEST_F(SalidaPagos, EveryWayOfLeavingACellStoresWhatItShows)
{
    const Clase clases[] = {{1, G::Importe, "1210", "12,5,3"}, {2, G::Numero, "4711", "12A"}};
    const auto mismo = [](const std::string& a, const std::string& b) {
        return a == b || (!a.empty() && !b.empty() && gFunciones->TextoAMoneda(a) == gFunciones->TextoAMoneda(b));
    };
    for (const Clase& c : clases)
        for (const Salida s : kSalidas)
            for (const bool aceptado : {true, false}) {
                SCOPED_TRACE(std::string(nombre(s)) + (aceptado ? " taken" : " refused") + " col "
                             + std::to_string(c.columna));
                muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
                    GridModel& g = f.MSFlexGrid2;
                    if (c.fila == 2)
                        chequeEnFila(v, g);
                    const std::string antes = g.TextMatrix(c.fila, c.columna);
                    if (!aceptado)
                        user_->expectMessage("");
                    abre(v, g, c.fila, c.columna, aceptado ? c.bueno : c.malo);
                    const bool acepta = s == Salida::ClicBoton || s == Salida::TeclaMando;
                    // The acceptance checks the rows again: the cheque's row still lacks its due date.
                    if (acepta && c.fila == 2)
                        user_->expectMessage("");
                    sale(s, {.clicCelda =
                                 [&] {
                                     const QRect r = v.MSFlexGrid2->cellRect(c.fila, G::Cpte);
                                     QTest::mouseClick(v.MSFlexGrid2->viewport(), Qt::LeftButton, {}, r.center());
                                 },
                             .clicBoton = [&] { QTest::mouseClick(v.CmdAceptar, Qt::LeftButton); },
                             .teclaMando = [] { QTest::keyClick(foco(), Qt::Key_F2); },
                             .cierre = [&] { v.close(); }});
                    EXPECT_TRUE(user_->allAnswered());
                    const std::string guardado = g.TextMatrix(c.fila, c.columna);
                    if (!aceptado) {
                        // Refused: nothing of the text is stored; the editor keeps it on a key only.
                        EXPECT_EQ(mismo(guardado, antes), true) << guardado << " / " << antes;
                        if (v.txtEdit2->isVisible()) {
                            EXPECT_EQ(foco(), v.txtEdit2);
                            QTest::keyClick(foco(), Qt::Key_Escape);
                        }
                    } else {
                        EXPECT_FALSE(v.txtEdit2->isVisible());
                        EXPECT_EQ(gFunciones->TextoAMoneda(guardado), gFunciones->TextoAMoneda(c.bueno)) << guardado;
                    }
                    EXPECT_FALSE(v.txtEdit2->isVisible() && foco() != v.txtEdit2);
                    if (acepta || s == Salida::Cierre) {
                        if (acepta && aceptado)
                            EXPECT_TRUE(f.vars.pAcepto || v.isVisible());
                        return;
                    }
                    // The next key goes where the focus is: on the grid it opens the current cell.
                    EXPECT_EQ(foco(), v.MSFlexGrid2);
                    const int fila = g.Row(), col = g.Col();
                    QTest::keyClick(foco(), Qt::Key_Return);
                    espera();
                    if (v.txtEdit2->isVisible()) {
                        EXPECT_EQ(foco(), v.txtEdit2);
                        EXPECT_EQ(v.txtEdit2->text().toStdString(), g.TextMatrix(fila, col));
                        QTest::keyClick(foco(), Qt::Key_Escape);
                    }
                    QTest::keyClick(foco(), Qt::Key_Escape);
                });
                // What the dialog hands back is what the grid showed.
                const std::string guardado = f_->MSFlexGrid2.TextMatrix(c.fila, c.columna);
                if (aceptado)
                    EXPECT_EQ(gFunciones->TextoAMoneda(guardado), gFunciones->TextoAMoneda(c.bueno)) << guardado;
                else
                    EXPECT_NE(guardado, c.malo);
            }
}

// The dialog destroyed with a payment cell open (no closing first): the edit goes with it,
// unstored and unasked, and nothing of the dialog is read once gone.
TEST_F(SalidaPagos, TheDialogDestroyedWithACellOpenEndsCleanly)
{
    for (const char* tecleado : {"700", "12,5,3"}) {
        SCOPED_TRACE(tecleado);
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", true);
        user_->expectModal("FrmMvVentasTotales", [](ModalDialog&) {});
        f_->showModal();
        TotalesVentana& v = f_->ventana();
        v.show();
        v.sync();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        espera();
        if (v.txtEdit2->isVisible())
            QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        abre(v, f_->MSFlexGrid2, 1, G::Importe, tecleado);
        ASSERT_EQ(foco(), v.txtEdit2);
        f_.reset();
        espera();
        EXPECT_TRUE(user_->allAnswered());
    }
}

// The quotation dialog hands back a quantity of foreign currency at a quotation, both above zero,
// whether Aceptar is clicked or Enter pressed on the amount; refused, the dialog stays with its
// message and nothing goes out.
TEST_F(SalidaPagos, TheQuotationDialogHandsBackOnlyAQuantityAndAQuotationAboveZero)
{
    cotizacionDeHoy("1206.15");
    const struct {
        const char* cotizacion;
        const char* cantidad;
        bool enter;   // Enter on the amount, else a click on Aceptar
        const char* mensaje;
    } casos[] = {
        {"-1206.15", "2", false, "La cotización debe ser mayor a cero"},
        {"1206.15", "-2", true, "La cantidad debe ser mayor a cero"},
        {"1206.15", "0", false, "La cantidad debe ser mayor a cero"},
        {"1206.15", "", false, "El campo cantidad debe ser numérico"},
        {"1206.15", "2", true, ""},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.cotizacion) + " x " + c.cantidad + (c.enter ? " Enter" : " Aceptar");
        user_->expectModal("FrmCotiz", enSuVentanaDe<FrmCotiz, CotizVentana>([&](CotizVentana& v, FrmCotiz&) {
            v.TxtCotiz->setFocus();
            v.TxtCotiz->selectAll();
            QTest::keyClicks(v.TxtCotiz, QString::fromStdString(regional(c.cotizacion)));
            QTest::keyClick(v.TxtCotiz, Qt::Key_Return);
            QTest::keyClicks(v.TxtCantidad, QString::fromStdString(regional(c.cantidad)));
            QTest::keyClick(v.TxtCantidad, Qt::Key_Return);
            if (*c.mensaje)
                user_->expectMessage(c.mensaje);
            if (c.enter)
                QTest::keyClick(v.TxtImporte, Qt::Key_Return);
            else
                QTest::mouseClick(v.CmdOK, Qt::LeftButton);
            EXPECT_TRUE(user_->allAnswered()) << caso;
            EXPECT_EQ(v.isVisible(), *c.mensaje != 0) << caso;
            if (v.isVisible())
                QTest::mouseClick(v.CmdCancelar, Qt::LeftButton);
        }));
        std::string moneda = "2", cotizacion, cantidad, importe, dia;
        EXPECT_EQ(PideCotizacionMedioDePago(moneda, cotizacion, cantidad, importe, dia), !*c.mensaje) << caso;
        EXPECT_EQ(cotizacion + "|" + cantidad + "|" + importe, *c.mensaje ? "||" : regional("1206.15|2|2412.30")) << caso;
    }
}

// The coupon's instalments are a whole number of at least one, whichever way their field is left
// or the dialog accepted: by a key the field keeps what was typed and the focus, and Aceptar pressed
// while the focus stays there (as its key Alt+A does) refuses it again; by a click (Aceptar's too)
// the field shows again what it held when entered, and that is what goes out. A refused value never
// does.
TEST_F(SalidaPagos, TheCouponsInstalmentsAreAWholeNumberOfAtLeastOneHoweverLeft)
{
    enum class Via { Enter, Tab, Clic, ClicAceptar, TeclaAceptar };
    const std::string mensaje = "Campo Cuotas: Se requiere un número entero mayor o igual a 1";
    const struct {
        const char* cuotas;
        Via via;
        const char* entregado;   // the instalments handed back; null: nothing (cancelled)
    } casos[] = {
        {"-3", Via::Enter, nullptr},       {"abc", Via::Tab, nullptr},         {"0", Via::Clic, "2"},
        {"1.5", Via::ClicAceptar, "2"},    {"-3", Via::TeclaAceptar, nullptr}, {"3", Via::ClicAceptar, "3"},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.cuotas) + " left by way " + std::to_string(static_cast<int>(c.via));
        const bool refusado = std::string(c.cuotas) != "3";
        const bool teclado = c.via == Via::Enter || c.via == Via::Tab || c.via == Via::TeclaAceptar;
        user_->expectModal("FrmDatosTarjeta", enSuVentanaDe<FrmDatosTarjeta, DatosTarjetaVentana>(
                                                  [&](DatosTarjetaVentana& v, FrmDatosTarjeta&) {
            auto* cuotas = static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iCuotas]);
            auto* cupon = static_cast<QLineEdit*>(v.TxtFields[FrmDatosTarjeta::iCupon]);
            QTest::mouseClick(cuotas, Qt::LeftButton);
            espera();
            ASSERT_EQ(foco(), cuotas) << caso;
            cuotas->selectAll();
            QTest::keyClicks(cuotas, QString::fromStdString(regional(c.cuotas)));
            if (refusado)
                user_->expectMessage(mensaje);
            switch (c.via) {
            case Via::Enter: QTest::keyClick(cuotas, Qt::Key_Return); break;
            case Via::Tab: QTest::keyClick(cuotas, Qt::Key_Tab); break;
            case Via::Clic: QTest::mouseClick(cupon, Qt::LeftButton); break;
            case Via::ClicAceptar: QTest::mouseClick(v.CmdAceptar, Qt::LeftButton); break;
            case Via::TeclaAceptar: v.CmdAceptar->click(); break;
            }
            espera();
            EXPECT_TRUE(user_->allAnswered()) << caso;
            if (!teclado) {
                if (v.isVisible())
                    QTest::mouseClick(v.CmdAceptar, Qt::LeftButton);
                espera();
                EXPECT_FALSE(v.isVisible()) << caso;
                return;
            }
            ASSERT_TRUE(v.isVisible()) << caso;
            EXPECT_EQ(cuotas->text().toStdString(), regional(c.cuotas)) << caso;
            EXPECT_EQ(foco(), cuotas) << caso;
            user_->expectMessage(mensaje);
            v.CmdAceptar->click();
            espera();
            EXPECT_TRUE(user_->allAnswered()) << caso;
            EXPECT_TRUE(v.isVisible()) << caso;
            QTest::keyClick(foco(), Qt::Key_Escape);
        }));
        std::string socio = "4509950000001234", cupon = "777", cuotas = "2", autorizacion = "A1B2", observaciones;
        const bool entregado = PideDatosTarjetaCredito("110102", "Tarjetas de credito", socio, cupon, cuotas,
                                                       autorizacion, observaciones);
        EXPECT_EQ(entregado, c.entregado != nullptr) << caso;
        EXPECT_EQ(cuotas, c.entregado ? c.entregado : "2") << caso;
    }
}

// An acceptance refused by another row leaves the cash amount written as money: made a card's,
// Enter opens it as the grid shows it and the next Enter asks for the coupon.
TEST_F(SalidaPagos, AnAmountLeftByARefusedAcceptanceOpensAsMoney)
{
    muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
        GridModel& g = f.MSFlexGrid2;
        chequeEnFila(v, g);
        g.setCurrentCell(1, G::Cpte);
        v.MSFlexGrid2->setFocus();
        espera();
        user_->expectMessage("Numero Comprobante: Se requiere un valor");
        QTest::keyClick(foco(), Qt::Key_F2);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(g.TextMatrix(1, G::Importe), regional("1210.00"));
        abre(v, g, 1, G::Cpte, "TJ");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        ASSERT_FALSE(v.txtEdit2->isVisible());
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        ASSERT_TRUE(v.txtEdit2->isVisible());
        EXPECT_EQ(v.txtEdit2->text().toStdString(), regional("1210.00"));
        bool pedido = false;
        user_->expectModal("FrmDatosTarjeta", [&](ModalDialog&) { pedido = true; });
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
        EXPECT_TRUE(pedido);
        EXPECT_EQ(g.TextMatrix(1, G::Importe), regional("1210.00"));
        if (v.txtEdit2->isVisible())
            QTest::keyClick(foco(), Qt::Key_Escape);
        QTest::keyClick(foco(), Qt::Key_Escape);
    });
}

// The discount changed in the footer after the clerk had a say on the payments (a sale of 1000,
// 1210,00 with VAT, 1089,00 with 10 % off). The cash the dialog proposed follows the new total
// while it still holds the amount proposed, wherever a row inserted moved it; payments the clerk
// set stay as they are, and F2 asks to review them, however a cell opened since was left
// unchanged: cash cut to 500,00 beside a cheque of 710,00 (left by a click: the cheque's row, next,
// takes no balance), a card over the proposal.
TEST_F(SalidaPagos, ANewTotalMovesOnlyTheCashAsProposedAndAsksToReviewTheRest)
{
    using Paso = std::function<void(TotalesVentana&, GridModel&)>;
    const auto tarjeta = [](TotalesVentana& v, GridModel& g) {
        abre(v, g, 1, G::Cpte, "TJ");
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
    };
    // The card's account opened again and left as it was, the way said.
    const auto reabre = [](Salida s) {
        return [s](TotalesVentana& v, GridModel& g) {
            QTabBar* solapas = v.SSTab1->tabBar();
            QTest::mouseClick(solapas, Qt::LeftButton, {}, solapas->tabRect(1).center());
            espera();
            abre(v, g, 1, G::Cpte, "TJ");
            sale(s, clics(v));
            ASSERT_FALSE(v.txtEdit2->isVisible());
        };
    };
    const std::string aviso = "Los pagos suman 1210.00 y el total del comprobante cambió a 1089.00: revíselos antes de aceptar.";
    const struct {
        const char* caso;
        Paso antes;
        Paso despues;
        Filas filas;
        const char* primera;   // the first row's amount as the grid shows it
        bool revisar;
    } casos[] = {
        {"the cash cut beside a cheque",
         [](TotalesVentana& v, GridModel& g) {
             chequeEnFila(v, g, 2);
             abre(v, g, 1, G::Importe, "500");
             sale(Salida::ClicCelda, clics(v));
             abre(v, g, 2, G::Importe, "710");
             QTest::keyClick(foco(), Qt::Key_Return);
             espera();
         },
         {}, {{"EF", amt("500")}, {"BC7", amt("710")}}, "500.00", true},
        {"a row inserted below the proposal",
         [](TotalesVentana& v, GridModel& g) {
             g.setCurrentCell(1, G::Cpte);
             v.MSFlexGrid2->setFocus();
             espera();
             QTest::keyClick(foco(), Qt::Key_Insert);
             espera();
         },
         {}, {{"EF", amt("1089")}, {"", Amount()}}, "1089.00", false},
        {"a card, its account left by Enter", tarjeta, reabre(Salida::Enter), {{"TJ", amt("1210")}}, "1210.00", true},
        {"a card, its account left by a click", tarjeta, reabre(Salida::ClicCelda), {{"TJ", amt("1210")}}, "1210.00",
         true},
        {"a card, its account left by a click on a box", tarjeta, reabre(Salida::ClicBoton), {{"TJ", amt("1210")}},
         "1210.00", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        muestra([&](TotalesVentana& v, FrmMvVentasTotales& f) {
            GridModel& g = f.MSFlexGrid2;
            c.antes(v, g);
            ASSERT_TRUE(user_->allAnswered());
            descuento(v, f, "10");
            if (c.despues)
                c.despues(v, g);
            EXPECT_EQ(filas(g), c.filas);
            EXPECT_EQ(g.TextMatrix(1, G::Importe), regional(c.primera));
            if (c.revisar) {
                user_->expectMessage(regional(aviso));
                QTest::keyClick(foco(), Qt::Key_F2);
                espera();
                EXPECT_TRUE(user_->allAnswered());
                ASSERT_TRUE(v.isVisible());
                EXPECT_EQ(v.SSTab1->currentIndex(), 1) << "the payments are shown to be reviewed";
                EXPECT_EQ(filas(g), c.filas);
                v.close();
                return;
            }
            for (int i = 0; i < 3 && v.isVisible(); ++i) {
                QTest::keyClick(foco() ? foco() : static_cast<QWidget*>(&v), Qt::Key_F2);
                espera();
            }
            EXPECT_TRUE(user_->allAnswered());
            EXPECT_TRUE(f.vars.pAcepto);
        });
    }
}

} // namespace
} // namespace kvo::test
