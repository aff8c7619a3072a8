// The page "Comprobante de prueba" as a clerk drives it, on the demo data: the grids after a load,
// and the payments of a voucher edited after they were taken.
#include "HostFixture.h"
#include "app/SharedObjects.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/ClsFunciones.h"
#include "platform/GrillasComprobante.h"
#include "support/FixedClock.h"
#include "support/LocaleScope.h"
#include "stock/FrmLoteyPosicion.h"
#include "totals/DatosTarjetaVentana.h"
#include "totals/FrmDatosTarjeta.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalesVentana.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <iterator>
#include <utility>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;
namespace M = GrillaMediosDePago;

class Cajero : public HostAdmin {
protected:
    void SetUp() override
    {
        HostAdmin::SetUp();
        page_.emplace();
        page_->show();
        QApplication::setActiveWindow(&*page_);
    }
    void TearDown() override
    {
        setTotalsDialogMaker(nullptr);
        page_.reset();
        HostAdmin::TearDown();
    }
    comprobantes::ComprobantePruebaPage& page() { return *page_; }
    GridView& vista() { return *page_->vista(1); }
    GridModel& articulos() { return page_->comprobante().articulos; }
    void pulsa(const char* boton) { page_->findChild<QPushButton*>(boton)->click(); }
    // Types into the current cell as a user does: the first character opens the editor.
    void teclea(const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        vista().setFocus();
        QTest::keyClicks(&vista(), texto.left(1));
        auto* editor = vista().findChild<CellEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, fin);
    }
    // Each column's title and width in the articles grid.
    std::vector<std::pair<std::string, int>> disposicion()
    {
        std::vector<std::pair<std::string, int>> d;
        for (int c = 0; c < articulos().Cols(); ++c)
            d.emplace_back(articulos().TextMatrix(0, c), articulos().ColWidth(c));
        return d;
    }
    // The totals dialog's window, as its modal show shows it.
    static TotalesVentana& ventana(FrmMvVentasTotales& f)
    {
        TotalesVentana& v = f.ventana();
        v.show();
        v.sync();
        QApplication::processEvents();
        return v;
    }
    static QString caja(TotalesVentana& v, PaymentBox b) { return v.cajasPago[static_cast<int>(b)]->text(); }

    std::optional<comprobantes::ComprobantePruebaPage> page_;
};

// After a voucher was loaded into an invoice, "Vaciar" and "Comprobante de ejemplo" give the
// sample's columns back: a quantity typed after the description lands in "Cantidad".
TEST_F(Cajero, EmptyingOrTheSampleAfterALoadBringsBackTheSampleColumns)
{
    const auto inicial = disposicion();
    for (const char* boton : {"cmdVaciar", "cmdEjemplo"}) {
        SCOPED_TRACE(boton);
        page().findChild<QLineEdit*>("txtNumeroOrigen")->setText("000900000020X");
        pulsa("cmdCargarComprobante");
        ASSERT_NE(disposicion(), inicial);   // the invoice's own layout
        pulsa(boton);
        EXPECT_EQ(disposicion(), inicial);
        // The lots and serials lists read from the left, as texts do.
        for (int c : {A::AuxNroLote, A::AuxNroSerie})
            EXPECT_EQ(articulos().ColAlignment(c), gridalign::LeftCenter) << c;
        articulos().setCurrentCell(6, A::IdArticulo);
        teclea("100005", Qt::Key_Tab);
        EXPECT_EQ(articulos().TextMatrix(6, A::Descripcion), "Aceite de girasol Campo Sur 900 ml");
        teclea("x", Qt::Key_Tab);   // over the description, on to the next column shown
        EXPECT_EQ(articulos().Col(), A::IdUnidad);
        QTest::keyClick(&vista(), Qt::Key_Tab);
        teclea("3");
        EXPECT_EQ(articulos().TextMatrix(6, A::Cantidad), "3");
        EXPECT_EQ(articulos().TextMatrix(6, A::Descripcion), "x");
    }
    EXPECT_TRUE(ui_.allAnswered());
}

// Tab on the grid, with no cell open, goes on along the row as it does from an open cell: a code, Tab,
// Tab past the description and the quantity typed lands in "Cantidad"; Shift+Tab goes back. Past a
// row's first or last column the focus leaves the grid. A
// weighable salami's proposed weight follows its quantity.
TEST_F(Cajero, TabOnTheGridGoesOnAlongTheRow)
{
    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("400006", Qt::Key_Tab);
    ASSERT_EQ(articulos().Col(), A::Descripcion);
    QTest::keyClick(&vista(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &vista());
    EXPECT_EQ(articulos().Col(), A::IdUnidad);
    QTest::keyClick(&vista(), Qt::Key_Tab);
    EXPECT_EQ(articulos().Col(), A::Cantidad);
    teclea("2");
    EXPECT_EQ(articulos().TextMatrix(6, A::Cantidad), "2");
    // The weight proposed for one salami follows the quantity: two of 2,5 kg; one the clerk weighed stays.
    EXPECT_EQ(gFunciones->TextoADoble(articulos().TextMatrix(6, A::AuxCantidadUD)), 5);
    articulos().setTextMatrix(6, A::AuxCantidadUD, "6");
    articulos().setCurrentCell(6, A::Cantidad);
    teclea("3");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCantidadUD), "6");
    articulos().setCurrentCell(6, A::Cantidad);
    QTest::keyClick(&vista(), Qt::Key_Backtab);
    EXPECT_EQ(articulos().Col(), A::IdUnidad);
    EXPECT_EQ(QApplication::focusWidget(), &vista());
    // Back to the row's first column; from there Shift+Tab leaves the grid.
    QTest::keyClick(&vista(), Qt::Key_Backtab);
    EXPECT_EQ(articulos().Col(), A::Descripcion);
    QTest::keyClick(&vista(), Qt::Key_Backtab);
    EXPECT_EQ(articulos().Col(), A::IdArticulo);
    EXPECT_EQ(QApplication::focusWidget(), &vista());
    QTest::keyClick(&vista(), Qt::Key_Backtab);
    EXPECT_EQ(articulos().Col(), A::IdArticulo);
    EXPECT_NE(QApplication::focusWidget(), &vista());
    // In the other concepts grid Tab reaches the grid's last column, and from there leaves the grid.
    namespace O = GrillaOtrosConceptos;
    GridView& otros = *page().vista(2);
    GridModel& o = page().comprobante().otros;
    ASSERT_EQ(o.Cols() - 1, O::OCTasaIVA);
    o.setCurrentCell(1, O::OCImporte);
    otros.setFocus();
    QTest::keyClick(&otros, Qt::Key_Tab);
    EXPECT_EQ(o.Col(), O::OCTasaIVA);
    EXPECT_EQ(QApplication::focusWidget(), &otros);
    QTest::keyClick(&otros, Qt::Key_Tab);
    EXPECT_EQ(o.Col(), O::OCTasaIVA);
    EXPECT_NE(QApplication::focusWidget(), &otros);
    EXPECT_TRUE(ui_.allAnswered());
}

// A line's second unit follows a new quantity only on a weighable article with its weight per
// unit, and only while it holds the weight proposed for the former quantity (to the fourth decimal).
TEST_F(Cajero, TheSecondUnitFollowsTheQuantityWhileItIsAsProposed)
{
    const struct {
        const char* caso;
        const char* pesable;
        const char* coeficiente;   // weight per unit
        const char* antes;         // the second unit at quantity 3
        double despues;            // at quantity 4; -1: as before
    } casos[] = {
        {"weighable, as proposed", "-1", "2.5", "7.5", 10},
        {"weighable, a weight per unit with no exact binary form", "-1", "0.1", "0.3", 0.4},
        {"weighable, a weight per unit of five decimals: kept to four", "-1", "0.33333", "1", 1.3333},
        {"weighable, weighed by the clerk", "-1", "2.5", "8", -1},
        {"in another unit, as proposed", "0", "2.5", "7.5", 10},
        {"weighable, no weight per unit", "-1", "", "", -1},
    };
    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("400006");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        articulos().setTextMatrix(6, A::AuxPesable, c.pesable);
        articulos().setTextMatrix(6, A::AuxCoeficiente, regional(c.coeficiente));
        articulos().setTextMatrix(6, A::Cantidad, "3");
        articulos().setTextMatrix(6, A::AuxCantidadUD, regional(c.antes));
        articulos().setCurrentCell(6, A::Cantidad);
        teclea("4");
        ASSERT_EQ(articulos().TextMatrix(6, A::Cantidad), "4");
        if (c.despues < 0)
            EXPECT_EQ(articulos().TextMatrix(6, A::AuxCantidadUD), regional(c.antes));
        else
            EXPECT_DOUBLE_EQ(gFunciones->TextoADoble(articulos().TextMatrix(6, A::AuxCantidadUD)), c.despues);
    }
    // Another cell of the line changed leaves the weight alone, whatever that cell held.
    articulos().setTextMatrix(6, A::AuxPesable, "-1");
    articulos().setTextMatrix(6, A::AuxCoeficiente, regional("2.5"));
    articulos().setTextMatrix(6, A::AuxCantidadUD, "5");
    articulos().setTextMatrix(6, A::PorcDtoArticulo, "2");
    articulos().setCurrentCell(6, A::PorcDtoArticulo);
    teclea("1");
    ASSERT_EQ(articulos().TextMatrix(6, A::PorcDtoArticulo), "1");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCantidadUD), "5");
    EXPECT_TRUE(ui_.allAnswered());
}

// Payments taken for a total follow the voucher edited after them: reopened, the dialog says the
// total changed and proposes the cash for the new one; accepted, the voucher is paid its new total.
TEST_F(Cajero, ThePaymentsFollowALineEditedAfterTheyWereTaken)
{
    instalaDialogoTotales();
    QString antes, despues;
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventana(f);
        antes = caja(v, PaymentBox::TxtTot_Debitos);
        // The cash is proposed for the whole voucher.
        EXPECT_EQ(f.MSFlexGrid2.TextMatrix(1, M::Cpte), "EF");
        EXPECT_EQ(caja(v, PaymentBox::TxtTot_Cobrado), antes);
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
        EXPECT_FALSE(f.Visible);
    });
    pulsa("cmdTotales");
    ASSERT_TRUE(ui_.allAnswered());

    // Line 2 from 10 to 1.
    articulos().setCurrentCell(2, A::Cantidad);
    teclea("1");
    ASSERT_EQ(articulos().TextMatrix(2, A::Cantidad), "1");

    ui_.expectMessage("El total del comprobante cambió de " + antes.toStdString() + " a ");
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventana(f);
        despues = caja(v, PaymentBox::TxtTot_Debitos);
        GridModel& g = f.MSFlexGrid2;
        EXPECT_EQ(g.TextMatrix(1, M::Cpte), "EF");
        EXPECT_EQ(gFunciones->TextoAMoneda(g.TextMatrix(1, M::Importe)), gFunciones->TextoAMoneda(despues.toStdString()));
        for (int fila = 2; fila < g.Rows(); ++fila)
            EXPECT_EQ(g.TextMatrix(fila, M::Cpte), "") << fila;
        EXPECT_EQ(caja(v, PaymentBox::TxtTot_Cobrado), despues);
        if (v.txtEdit2->isVisible())
            QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        QTest::keyClick(v.MSFlexGrid2, Qt::Key_F2);
        EXPECT_FALSE(f.Visible);
    });
    pulsa("cmdTotales");
    EXPECT_TRUE(ui_.allAnswered());
    std::string aviso;
    for (const auto& m : ui_.shown())
        if (m.text.rfind("El total del comprobante", 0) == 0)
            aviso = m.text;
    EXPECT_EQ(aviso, "El total del comprobante cambió de " + antes.toStdString() + " a " + despues.toStdString()
                         + " desde que se tomaron los pagos. Se propone EF " + despues.toStdString()
                         + " para el nuevo total: revise los pagos antes de aceptar.");
    // The latest answer comes first in the results.
    const QString todo = page().resultados()->toPlainText();
    const QString r = todo.left(todo.indexOf(QStringLiteral("Aceptar"), 1));
    EXPECT_EQ(r.count(QStringLiteral("\n  EF ")), 1) << r.toStdString();
    EXPECT_TRUE(r.contains(QRegularExpression("Cobrado +" + QRegularExpression::escape(despues) + "\n")))
        << r.toStdString();
}

// A line's unit is typed in "UD": a bundle of yerba is priced as its ten units and carries them as
// its second unit ("UD 2ª", "2ª unidad"), which follows the quantity; a unit the article has no
// equivalence with is refused and the line keeps its unit; a blank unit is the article's own, with
// no second unit; a second unit typed takes the quantity in it.
TEST_F(Cajero, ALineInAnotherUnitTakesItsPriceAndSecondUnit)
{
    const ClsFunciones& fn = *gFunciones;
    const auto numero = [&](int c) { return fn.TextoADoble(articulos().TextMatrix(6, c)); };
    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("400003", Qt::Key_Tab);
    ASSERT_EQ(articulos().TextMatrix(6, A::IdUnidad), "UN");
    const double precioUnidad = numero(A::AuxPrecioSinIVA);
    QTest::keyClick(&vista(), Qt::Key_Tab);
    ASSERT_EQ(articulos().Col(), A::IdUnidad);
    teclea("bl", Qt::Key_Tab);
    teclea("2");
    EXPECT_EQ(articulos().TextMatrix(6, A::IdUnidad), "BL");
    EXPECT_DOUBLE_EQ(numero(A::AuxPrecioSinIVA), 10 * precioUnidad);
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxIdUnidadBase), "UN");
    EXPECT_DOUBLE_EQ(numero(A::AuxCantidadUD), 20);
    EXPECT_EQ(gFunciones->TextoAMoneda(articulos().TextMatrix(6, A::TotalConImpuestos)),
              gFunciones->TextoAMoneda(articulos().TextMatrix(6, A::ArtImporte)) * 2);
    articulos().setCurrentCell(6, A::Cantidad);
    teclea("3");
    EXPECT_DOUBLE_EQ(numero(A::AuxCantidadUD), 30);

    articulos().setCurrentCell(6, A::IdUnidad);
    ui_.expectMessage("El artículo 400003 no tiene equivalencia entre CJ y UN: la unidad no se toma.");
    teclea("CJ");
    ASSERT_TRUE(ui_.allAnswered());
    auto* editor = vista().findChild<CellEditor*>();
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(articulos().TextMatrix(6, A::IdUnidad), "BL");
    EXPECT_DOUBLE_EQ(numero(A::AuxPrecioSinIVA), 10 * precioUnidad);

    // Emptied, the unit is the article's own: its price, and no second unit.
    vista().setFocus();
    QTest::keyClick(&vista(), Qt::Key_F2);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(articulos().TextMatrix(6, A::IdUnidad), "UN");
    EXPECT_DOUBLE_EQ(numero(A::AuxPrecioSinIVA), precioUnidad);
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxIdUnidadBase), "");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCantidadUD), "");
    // Nor the bundle's ten, which stock posting would take as the line's equivalence.
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCoeficiente), "");

    // The second unit chosen: the three units in bundles.
    articulos().setCurrentCell(6, A::AuxIdUnidadBase);
    ui_.expectMessage("El artículo 400003 no tiene equivalencia entre KG y UN: la unidad no se toma.");
    teclea("KG");
    QTest::keyClick(editor, Qt::Key_Escape);
    teclea("BL");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxIdUnidadBase), "BL");
    EXPECT_DOUBLE_EQ(numero(A::AuxCantidadUD), 0.3);
    EXPECT_TRUE(ui_.allAnswered());
}

// A cell opened and left as it was (F2, then Enter) changes nothing and says nothing, whatever it
// holds: the code or the unit of a line whose price was typed keeps that price, and a unit the article
// has no equivalence with, as a load may bring it, is not refused.
TEST_F(Cajero, ACellOpenedAndLeftAsItWasChangesNothing)
{
    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("400003", Qt::Key_Tab);
    articulos().setCurrentCell(6, A::AuxPrecioSinIVA);
    teclea("1000");
    ASSERT_DOUBLE_EQ(gFunciones->TextoADoble(articulos().TextMatrix(6, A::AuxPrecioSinIVA)), 1000);
    const auto linea = [&] {
        std::vector<std::string> celdas;
        for (int c = 0; c < articulos().Cols(); ++c)
            celdas.push_back(articulos().TextMatrix(6, c));
        return celdas;
    };
    auto* editor = vista().findChild<CellEditor*>();
    for (const bool cargada : {false, true}) {
        if (cargada)
            articulos().setTextMatrix(6, A::IdUnidad, "CJ");
        for (int columna : {A::IdArticulo, A::IdUnidad}) {
            SCOPED_TRACE(std::to_string(columna) + (cargada ? " with a loaded unit" : ""));
            const auto antes = linea();
            articulos().setCurrentCell(6, columna);
            vista().setFocus();
            QTest::keyClick(&vista(), Qt::Key_F2);
            ASSERT_TRUE(editor->isVisible());
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(linea(), antes);
            EXPECT_TRUE(ui_.allAnswered());
        }
    }
}

// A task's exemption typed leaves the article lines alone, though its cell stands where the
// articles grid has the line's unit: an article line of the same row keeps the price typed on it.
TEST_F(Cajero, ATasksExemptionTypedLeavesTheArticleLinesAlone)
{
    articulos().setCurrentCell(1, A::AuxPrecioSinIVA);
    teclea("1000");
    std::vector<std::string> antes;
    for (int c = 0; c < articulos().Cols(); ++c)
        antes.push_back(articulos().TextMatrix(1, c));
    GridView& tareas = *page().vista(0);
    GridModel& t = page().comprobante().tareas;
    t.setCurrentCell(1, GrillaTareas::AuxEsExento);
    tareas.setFocus();
    QTest::keyClicks(&tareas, QStringLiteral("1"));
    auto* editor = tareas.findChild<CellEditor*>();
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_FALSE(editor->isVisible());   // taken (the task table then says what the task is)
    for (int c = 0; c < articulos().Cols(); ++c)
        EXPECT_EQ(articulos().TextMatrix(1, c), antes[c]) << c;
    EXPECT_TRUE(ui_.allAnswered());
}

// A column the loaded voucher's layout hides is not edited, though the cursor was on it before the
// load: a key typed there opens nothing and the cell keeps what it holds.
TEST_F(Cajero, AColumnALoadHidTakesNoTyping)
{
    const auto inicial = disposicion();
    articulos().setCurrentCell(1, A::Cantidad);
    page().findChild<QLineEdit*>("txtNumeroOrigen")->setText("000900000020X");
    pulsa("cmdCargarComprobante");
    int oculta = -1;
    for (int c = 0; c < articulos().Cols() && oculta < 0; ++c)
        if (inicial[c].second > 0 && articulos().ColWidth(c) == 0)
            oculta = c;
    ASSERT_GE(oculta, 0);
    articulos().setCurrentCell(1, oculta);
    const std::string antes = articulos().TextMatrix(1, oculta);
    vista().setFocus();
    QTest::keyClicks(&vista(), QStringLiteral("5"));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Return);
    EXPECT_FALSE(vista().findChild<CellEditor*>()->isVisible());
    EXPECT_EQ(articulos().TextMatrix(1, oculta), antes);
    EXPECT_TRUE(ui_.allAnswered());
}

// Another article typed over a line in another unit is taken in its own unit: the former one's
// unit and second unit go with it.
TEST_F(Cajero, AnArticleTypedOverALineInAnotherUnitTakesItsOwnUnit)
{
    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("400003", Qt::Key_Tab);
    QTest::keyClick(&vista(), Qt::Key_Tab);
    ASSERT_EQ(articulos().Col(), A::IdUnidad);
    teclea("BL", Qt::Key_Tab);
    teclea("2");
    ASSERT_EQ(articulos().TextMatrix(6, A::IdUnidad), "BL");
    ASSERT_EQ(articulos().TextMatrix(6, A::AuxIdUnidadBase), "UN");

    articulos().setCurrentCell(6, A::IdArticulo);
    teclea("100005");
    EXPECT_EQ(articulos().TextMatrix(6, A::IdUnidad), "UN");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxIdUnidadBase), "");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCoeficiente), "");
    EXPECT_EQ(articulos().TextMatrix(6, A::AuxCantidadUD), "");
    EXPECT_TRUE(ui_.allAnswered());
}

// The amounts the totals keep with four decimals show in the money format, as the line's TOTAL
// beside them; the cells keep what the totals wrote.
TEST_F(Cajero, TheLinesAmountsShowInTheMoneyFormat)
{
    // Line 2 (rice, 5 % off) keeps its discount with VAT to four decimals; line 4 is exempt.
    EXPECT_EQ(articulos().TextMatrix(2, A::Total), regional("16581.1097"));
    EXPECT_EQ(vista().shownText(2, A::Total).toStdString(), regional("16581.11"));
    EXPECT_EQ(vista().shownText(2, A::Total).toStdString(), articulos().TextMatrix(2, A::TotalConImpuestos));
    EXPECT_EQ(articulos().TextMatrix(2, A::Total), regional("16581.1097")) << "the cell keeps what was written";
    articulos().setTextMatrix(3, A::ITC, "12");   // no sample article pays it
    struct Caso { int fila, columna; const char* celda; const char* vista; };
    const Caso casos[] = {
        {1, A::Total, "15698.4", "15698.40"},
        {2, A::AuxImporteDescuentoArticulo, "872.6903", "872.69"},
        {4, A::AuxPrecioSinIVA, "7280", "7280.00"},
        {4, A::Total, "7280", "7280.00"},
        {3, A::Impuestos, "8", "8.00"},
        {3, A::ITC, "12", "12.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.fila) + " " + std::to_string(c.columna));
        EXPECT_EQ(articulos().TextMatrix(c.fila, c.columna), regional(c.celda));
        EXPECT_EQ(vista().shownText(c.fila, c.columna).toStdString(), regional(c.vista));
    }
    // A task's amount without VAT too ("Hora sin IVA"), not its hours.
    const GridModel& tareas = page().comprobante().tareas;
    EXPECT_EQ(tareas.TextMatrix(1, GrillaTareas::ImporteSinIVA), "4500");
    EXPECT_EQ(page().vista(0)->shownText(1, GrillaTareas::ImporteSinIVA).toStdString(), regional("4500.00"));
    EXPECT_EQ(page().vista(0)->shownText(1, GrillaTareas::HorasEstimadas).toStdString(),
              tareas.TextMatrix(1, GrillaTareas::HorasEstimadas));
    // Codes and quantities show as typed, the titles as they are.
    EXPECT_EQ(vista().shownText(1, A::IdArticulo).toStdString(), "100001");
    EXPECT_EQ(vista().shownText(1, A::Cantidad).toStdString(), "6");
    EXPECT_EQ(vista().shownText(0, A::Total).toStdString(), "Total");
    EXPECT_TRUE(ui_.allAnswered());
}

// The results of "Totales…" show a card paid by coupon with its coupon and instalments, one
// instalment in the singular (a debit card, whose coupon is not asked, without), and a received
// cheque with its due date.
TEST_F(Cajero, TheResultsShowACardsCouponAndAChequesDueDate)
{
    const struct {
        int fila;
        const char* cupon;
        const char* cuotas;
        const char* importe;
        const char* linea;   // below the card in the results
    } tarjetas[] = {
        {1, "778", "3", "1000", "cupón 778, 3 cuotas"},
        {4, "779", "1", "500", "cupón 779, 1 cuota"},
    };
    instalaDialogoTotales();
    const std::string vence = testNow().addDays(30).toDayFirst();
    ui_.expectModal("FrmMvVentasTotales", [&](ModalDialog& d) {
        auto& f = static_cast<FrmMvVentasTotales&>(d);
        TotalesVentana& v = ventana(f);
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
        for (const auto& t : tarjetas) {
            escribePago(f, t.fila, M::Cpte, "TJ");
            ui_.expectModal("FrmDatosTarjeta", [&t](ModalDialog& m) {
                DatosTarjetaVentana& w = static_cast<FrmDatosTarjeta&>(m).ventana();
                w.show();
                w.sync();
                QApplication::processEvents();
                QTest::keyClicks(w.TxtFields[FrmDatosTarjeta::iSocio], "4509950000001234");
                QTest::keyClicks(w.TxtFields[FrmDatosTarjeta::iCupon], t.cupon);
                QTest::keyClicks(w.TxtFields[FrmDatosTarjeta::iCuotas], t.cuotas);
                QTest::keyClicks(w.TxtFields[FrmDatosTarjeta::iAutorizacion], "A55");
                QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
                w.hide();
            });
            escribePago(f, t.fila, M::Importe, t.importe);
        }
        escribePago(f, 2, M::Cpte, "TD");
        escribePago(f, 2, M::Importe, "2000");
        escribePago(f, 3, M::Cpte, "CH");
        escribePago(f, 3, M::CodBco, "20");
        escribePago(f, 3, M::Serie, "C");
        escribePago(f, 3, M::Numero, "5512");
        escribePago(f, 3, M::Vencimiento, vence.c_str());
        escribePago(f, 3, M::Importe, "3000");
        f.CmdAceptar_Click();
        EXPECT_FALSE(f.Visible);
    });
    pulsa("cmdTotales");
    EXPECT_TRUE(ui_.allAnswered());
    const QString r = page().resultados()->toPlainText();
    // The line below the n-th line that starts with the given text.
    const auto despues = [&](const QString& linea, int n = 0) {
        int i = -1;
        for (int k = 0; k <= n; ++k)
            if ((i = r.indexOf(linea, i + 1)) < 0)
                return QString();
        const int fin = r.indexOf('\n', i);
        return fin < 0 ? QString() : r.mid(fin + 1, r.indexOf('\n', fin + 1) - fin - 1);
    };
    for (int k = 0; k < int(std::size(tarjetas)); ++k)
        EXPECT_EQ(despues(QStringLiteral("  TJ Tarjetas de credito"), k).trimmed().toStdString(), tarjetas[k].linea)
            << r.toStdString();
    EXPECT_EQ(despues(QStringLiteral("  CH 20 C-5512")).trimmed().toStdString(), "vence " + vence) << r.toStdString();
    EXPECT_FALSE(despues(QStringLiteral("  TD Tarjetas de debito")).trimmed().startsWith(QStringLiteral("cupón")))
        << r.toStdString();
}

// "Posiciones" for a line whose article has no stock in the warehouse, in positions or out of them,
// says so and opens nothing, the line keeping what it had; with stock there, the dialog opens.
TEST_F(Cajero, PositionsWithNoStockInTheWarehouseSaySoAndOpenNothing)
{
    const struct {
        const char* articulo;
        const char* deposito;
        bool abre;
    } casos[] = {
        {"100001", "2", false},   // kept by no lot nor position
        {"100156", "1", false},   // in positions of warehouse 2 only
        {"100156", "2", true},
    };
    auto* deposito = page().findChild<QLineEdit*>("txtDepositoStock");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " in " + c.deposito);
        articulos().setCurrentCell(6, A::IdArticulo);
        teclea(c.articulo, Qt::Key_Tab);
        articulos().setCurrentCell(6, A::Cantidad);
        teclea("2");
        ASSERT_EQ(articulos().TextMatrix(6, A::Cantidad), "2");
        QTest::mouseClick(deposito, Qt::LeftButton);
        QTest::keyClick(deposito, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(deposito, c.deposito);
        bool abierto = false;
        if (c.abre)
            ui_.expectModal("FrmLoteyPosicion", [&](ModalDialog& d) {
                abierto = true;
                auto& f = dynamic_cast<FrmLoteyPosicion&>(d);
                EXPECT_GT(f.MSFlexGrid1.Rows(), 1);
                f.CmdCancelar_Click();
            });
        else
            ui_.expectMessage("El artículo " + std::string(c.articulo) + " no tiene stock en posiciones del depósito "
                              + c.deposito + ": no hay posiciones para elegir.");
        QTest::mouseClick(page().findChild<QPushButton*>("cmdPosiciones"), Qt::LeftButton);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_EQ(abierto, c.abre);
        EXPECT_EQ(articulos().TextMatrix(6, A::Cantidad), "2");
        EXPECT_TRUE(page().resultados()->toPlainText().contains(
            QStringLiteral("las posiciones no se aceptaron; la línea conserva las suyas.")));
    }
}

} // namespace
} // namespace kvo::test
