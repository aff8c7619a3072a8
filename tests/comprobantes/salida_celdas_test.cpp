// Leaving an edited cell of the voucher page's articles grid, in the real window, every way a user
// does: the grid holds what the window shows, a refused text never gets into it, and the next key
// typed goes where the focus is.
#include "support/FormasDeSalir.h"
#include "HostFixture.h"
#include "app/SharedObjects.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "comprobantes/EdicionEnCelda.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include "platform/QtUi.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <vector>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

// A kind of cell: a text it takes and one it refuses (none for a text cell).
struct Clase {
    int columna;
    const char* bueno;
    const char* malo;
};

class SalidaCeldas : public HostAdmin {
protected:
    // The page shown and active, with the focus on its articles grid over the cell given.
    static void enCelda(comprobantes::ComprobantePruebaPage& page, int fila, int columna)
    {
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        page.comprobante().articulos.setCurrentCell(fila, columna);
        page.vista(1)->setFocus();
        espera();
    }
    // Types a key at a time to the widget that has the focus, as the user does.
    static void teclea(const QString& texto)
    {
        for (const QChar c : texto)
            QTest::keyClicks(foco(), QString(c));
    }
};

// Each kind of cell × each way of leaving it, with a text it takes and one it refuses. Taken, the
// grid holds it; refused, it is said, and the editor keeps it with the focus (by the keyboard) or
// the cell keeps its stored text (any other way).
TEST_F(SalidaCeldas, EveryWayOfLeavingACellStoresWhatTheWindowShows)
{
    const Clase clases[] = {
        {A::Cantidad, "3", "12,5,3"},
        {A::PorcDtoArticulo, "5", "5%5"},
        {A::Descripcion, "Aceite de oliva", nullptr},
        {A::IdArticulo, "100005", nullptr},
    };
    for (const Clase& clase : clases)
        for (const char* tecleado : {clase.bueno, clase.malo}) {
            if (!tecleado)
                continue;
            const bool acepta = tecleado == clase.bueno;
            for (const Salida salida : kSalidas) {
                const std::string caso = std::to_string(clase.columna) + " " + tecleado + " left by " + nombre(salida);
                comprobantes::ComprobantePruebaPage page;
                GridView& vista = *page.vista(1);
                GridModel& g = page.comprobante().articulos;
                auto* editor = vista.findChild<CellEditor*>();
                ASSERT_NE(editor, nullptr);
                const int fila = 2;
                const std::string antes = g.TextMatrix(fila, clase.columna);
                // Opened by typing on the cell, as the user does.
                ASSERT_NO_FATAL_FAILURE(enCelda(page, fila, clase.columna));
                teclea(QString::fromStdString(tecleado));
                ASSERT_TRUE(editor->isVisible()) << caso;
                ASSERT_EQ(editor->Text(), tecleado) << caso;
                if (!acepta)
                    ui_.expectMessage("Se requiere un valor numerico");
                sale(salida,
                     {.clicCelda =
                          [&] {
                              QTest::mouseClick(vista.viewport(), Qt::LeftButton, {},
                                                vista.cellRect(4, A::Descripcion).center());
                          },
                      .clicBoton =
                          [&] { QTest::mouseClick(page.findChild<QPushButton*>("cmdTotalizar"), Qt::LeftButton); },
                      .teclaMando = [] { QTest::keyClick(foco(), Qt::Key_T, Qt::AltModifier); },
                      .cierre = [&] { page.close(); }});
                EXPECT_TRUE(ui_.allAnswered()) << caso;
                const bool teclado = esTecla(salida);
                if (!acepta && teclado) {
                    // The editor keeps the refused text with the focus; the grid keeps its own.
                    EXPECT_TRUE(editor->isVisible()) << caso;
                    EXPECT_EQ(foco(), editor) << caso;
                    EXPECT_EQ(editor->Text(), tecleado) << caso;
                    EXPECT_EQ(g.TextMatrix(fila, clase.columna), antes) << caso;
                    QTest::keyClick(editor, Qt::Key_Escape);
                    EXPECT_EQ(g.TextMatrix(fila, clase.columna), antes) << caso;
                    continue;
                }
                // Nothing is left in an editor: what the grid draws is what it holds.
                EXPECT_FALSE(editor->isVisible()) << caso;
                const std::string guardado = g.TextMatrix(fila, clase.columna);
                if (acepta && clase.columna == A::Cantidad)
                    EXPECT_EQ(gFunciones->TextoAMoneda(guardado), gFunciones->TextoAMoneda(tecleado)) << caso;
                else
                    EXPECT_EQ(guardado, acepta ? tecleado : antes) << caso;
                if (salida == Salida::Cierre)
                    continue;
                // The next key opens the editor over the current cell, where the focus is.
                EXPECT_EQ(foco(), &vista) << caso;
                const int r = g.Row(), c = g.Col();
                // Where the cursor went: Enter stays, Tab and Shift+Tab go to the next column shown
                // on either side, the arrows to the row above or below, a click to the cell clicked.
                const auto vecina = [&](int paso) {
                    for (int col = clase.columna + paso; col >= g.FixedCols() && col < g.Cols(); col += paso)
                        if (g.ColWidth(col) > 0)
                            return col;
                    return int(clase.columna);
                };
                const std::map<Salida, std::pair<int, int>> destinos = {
                    {Salida::Enter, {fila, clase.columna}},     {Salida::Tab, {fila, vecina(1)}},
                    {Salida::ShiftTab, {fila, vecina(-1)}},     {Salida::Arriba, {fila - 1, clase.columna}},
                    {Salida::Abajo, {fila + 1, clase.columna}}, {Salida::ClicCelda, {4, A::Descripcion}},
                };
                if (const auto d = destinos.find(salida); d != destinos.end())
                    EXPECT_EQ(std::pair(r, c), d->second) << caso;
                QTest::keyClicks(foco(), QStringLiteral("Z"));
                if (g.ColWidth(c) > 0) {
                    EXPECT_TRUE(editor->isVisible()) << caso;
                    EXPECT_EQ(foco(), editor) << caso;
                    EXPECT_EQ(editor->Text(), "Z") << caso;
                    EXPECT_EQ(editor->geometry().topLeft(), vista.cellRect(r, c).topLeft()) << caso;
                    QTest::keyClick(editor, Qt::Key_Escape);
                }
                EXPECT_EQ(g.TextMatrix(fila, clase.columna), guardado) << caso;
            }
        }
}

// The refusal is the program's own box, which takes the focus from the cell's editor while it
// shows: that is no leaving of the cell. One box per refusal, and once it is answered the editor
// keeps the refused text with the focus (by the keyboard), or the cell its stored text (a click).
TEST_F(SalidaCeldas, TheRefusalsBoxTakingTheFocusIsNoLeavingOfTheCell)
{
    QtUi qt;
    UiScope comoElPrograma(qt);
    // The user answers each box once it has the focus (or after a while, if it never gets it).
    std::vector<std::string> cajas;
    int vueltas = 0;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible()) {
            vueltas = 0;
            return;
        }
        if ((QApplication::focusWidget() && caja->isAncestorOf(QApplication::focusWidget())) || ++vueltas > 200) {
            cajas.push_back(caja->text().toStdString());
            caja->accept();
            vueltas = 0;
        }
    });
    usuario.start(10);
    for (const bool teclado : {true, false}) {
        SCOPED_TRACE(teclado ? "Enter" : "a click on another cell");
        cajas.clear();
        comprobantes::ComprobantePruebaPage page;
        GridView& vista = *page.vista(1);
        GridModel& g = page.comprobante().articulos;
        auto* editor = vista.findChild<CellEditor*>();
        const std::string antes = g.TextMatrix(2, A::Cantidad);
        ASSERT_NO_FATAL_FAILURE(enCelda(page, 2, A::Cantidad));
        teclea(QStringLiteral("12,5,3"));
        ASSERT_EQ(foco(), editor);
        if (teclado)
            QTest::keyClick(foco(), Qt::Key_Return);
        else
            QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, vista.cellRect(4, A::Descripcion).center());
        espera();
        EXPECT_EQ(cajas, std::vector<std::string>{"Campo Cantidad: Se requiere un valor numerico"});
        EXPECT_EQ(g.TextMatrix(2, A::Cantidad), antes);
        EXPECT_EQ(editor->isVisible(), teclado);
        if (teclado) {
            page.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
            EXPECT_EQ(foco(), editor);
            EXPECT_EQ(editor->Text(), "12,5,3");
        }
    }
}

// A page that is its own window destroyed with a cell being edited (no closing first): the edit
// goes with it, unstored and unasked, and nothing of the page is read once gone.
TEST_F(SalidaCeldas, APageDestroyedWithACellOpenEndsCleanly)
{
    for (const char* tecleado : {"3", "12,5,3"}) {
        SCOPED_TRACE(tecleado);
        auto page = std::make_unique<comprobantes::ComprobantePruebaPage>();
        GridView& vista = *page->vista(1);
        ASSERT_NO_FATAL_FAILURE(enCelda(*page, 2, A::Cantidad));
        QTest::keyClicks(foco(), QString::fromLatin1(tecleado));
        auto* editor = vista.findChild<CellEditor*>();
        ASSERT_TRUE(editor->isVisible());
        ASSERT_EQ(foco(), editor);
        page.reset();
        espera();
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// A grid whose data went first (its page being destroyed) takes a typed key, Enter or a double
// click without opening an editor over data that is gone.
TEST_F(SalidaCeldas, AGridWhoseDataWentOpensNothing)
{
    auto modelo = std::make_unique<GridModel>(3, 3, 1, 0);
    GridView vista(*modelo);
    auto* edicion = new comprobantes::EdicionEnCelda(vista, [](int, int, const std::string&) {});
    vista.show();
    modelo.reset();
    QTest::keyClick(&vista, Qt::Key_A);
    QTest::keyClick(&vista, Qt::Key_Return);
    QTest::mouseDClick(vista.viewport(), Qt::LeftButton);
    EXPECT_FALSE(edicion->abierta());
    EXPECT_FALSE(vista.findChild<CellEditor*>()->isVisible());
}

// Up on the first row and Down on the last have no row to go to: they store the cell as Enter
// does and stay on its row, the focus on the grid.
TEST_F(SalidaCeldas, UpOnTheFirstRowAndDownOnTheLastStoreTheCellAndStay)
{
    const struct {
        Qt::Key tecla;
        bool ultima;
    } casos[] = {{Qt::Key_Up, false}, {Qt::Key_Down, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ultima ? "Down on the last row" : "Up on the first row");
        comprobantes::ComprobantePruebaPage page;
        GridView& vista = *page.vista(1);
        GridModel& g = page.comprobante().articulos;
        auto* editor = vista.findChild<CellEditor*>();
        const int fila = caso.ultima ? g.Rows() - 1 : g.FixedRows();
        ASSERT_NO_FATAL_FAILURE(enCelda(page, fila, A::Descripcion));
        teclea(QStringLiteral("Fin"));
        ASSERT_EQ(foco(), editor);
        QTest::keyClick(foco(), caso.tecla);
        espera();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(g.TextMatrix(fila, A::Descripcion), "Fin");
        EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(fila, int(A::Descripcion)));
        EXPECT_EQ(foco(), &vista);
        EXPECT_TRUE(ui_.allAnswered());
    }
}

// A grid whose data goes while a cell is open (its page being destroyed): the editor goes with it,
// nothing stored, and no key reaches it afterwards.
TEST_F(SalidaCeldas, AGridWhoseDataWentWithACellOpenLeavesNoEditor)
{
    auto modelo = std::make_unique<GridModel>(3, 3, 1, 0);
    GridView vista(*modelo);
    int editadas = 0;
    auto* edicion = new comprobantes::EdicionEnCelda(vista, [&](int, int, const std::string&) { ++editadas; });
    vista.show();
    modelo->setCurrentCell(1, 1);
    QTest::keyClick(&vista, Qt::Key_A);
    auto* editor = vista.findChild<CellEditor*>();
    ASSERT_TRUE(editor->isVisible());
    modelo.reset();
    EXPECT_FALSE(edicion->abierta());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editadas, 0);
}

// A refusal answered leaves the editor as it was: the text corrected, a click on another cell
// stores it and closes the editor as ever.
TEST_F(SalidaCeldas, AfterARefusalACorrectedTextIsStoredByAClick)
{
    comprobantes::ComprobantePruebaPage page;
    GridView& vista = *page.vista(1);
    GridModel& g = page.comprobante().articulos;
    auto* editor = vista.findChild<CellEditor*>();
    ASSERT_NO_FATAL_FAILURE(enCelda(page, 2, A::Cantidad));
    QTest::keyClicks(foco(), QStringLiteral("1"));
    QTest::keyClicks(foco(), QStringLiteral(",2,3"));
    ui_.expectMessage("Campo Cantidad: Se requiere un valor numerico");
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_TRUE(ui_.allAnswered());
    ASSERT_EQ(foco(), editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, vista.cellRect(4, A::Descripcion).center());
    espera();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(gFunciones->TextoAMoneda(g.TextMatrix(2, A::Cantidad)), gFunciones->TextoAMoneda("7"));
    EXPECT_TRUE(ui_.allAnswered());
}

// The editor on a grid of its own: without a check every text is taken; with one, a text left as
// the cell holds it is not checked again (the user is not kept in a cell he did not change).
TEST_F(SalidaCeldas, OnlyAChangedTextIsChecked)
{
    GridModel modelo(3, 3, 1, 0);
    modelo.setTextMatrix(1, 1, "x");
    GridView vista(modelo);
    vista.resize(300, 120);
    std::vector<std::string> vistos;
    new comprobantes::EdicionEnCelda(vista, [](int, int, const std::string&) {});
    vista.show();
    vista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vista));
    modelo.setCurrentCell(2, 1);
    vista.setFocus();
    QTest::keyClicks(foco(), QStringLiteral("x"));
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_EQ(modelo.TextMatrix(2, 1), "x");

    GridModel otro(3, 3, 1, 0);
    otro.setTextMatrix(1, 1, "x");
    GridView conCheck(otro);
    conCheck.resize(300, 120);
    auto* edicion = new comprobantes::EdicionEnCelda(
        conCheck, [](int, int, const std::string&) {},
        [&vistos](int, int, const std::string& texto) {
            vistos.push_back(texto);
            return texto == "x" ? std::string("Campo: Se requiere un valor numerico") : std::string();
        });
    conCheck.show();
    conCheck.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&conCheck));
    otro.setCurrentCell(1, 1);
    conCheck.setFocus();
    QTest::keyClick(foco(), Qt::Key_F2);
    ASSERT_TRUE(edicion->abierta());
    QTest::keyClick(foco(), Qt::Key_Return);
    EXPECT_FALSE(edicion->abierta());
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(otro.TextMatrix(1, 1), "x");
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
