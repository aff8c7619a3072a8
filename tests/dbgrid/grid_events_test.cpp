// The grid's keys and the events raised to the host: paging keys, arguments changed by the
// host's handlers, the page-size box, the cancel button and the page search.
#include "GridFixture.h"
#include "data/Globales.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/QtColors.h"
#include "dbgrid/SearchCondition.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <utility>

namespace kvo::test {
namespace {

const std::string kSql = "SELECT CODIGO, NOMBRE, GRUPO FROM PRUEBA_GRID";

class GridEvents : public GridFixture {
protected:
    KvoDbGrid& shown(int rows = 25, long pageSize = 10)
    {
        createGridTable(rows);
        KvoDbGrid& g = load(kSql, pageSize);
        g.show();
        return g;
    }
    GridView& view() { return grid->MsFlexGridView(); }
    void key(Qt::Key k) { QTest::keyClick(&view(), k); }
    void toLastRow() { grid->MsFlexGrid().setRow(grid->MsFlexGrid().Rows() - 1); }
    // The grid shown in the active window, its editor open with the focus.
    void editorWithFocus(KvoDbGrid& g)
    {
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        g.TxtEdit().show();
        g.TxtEdit().setFocus();
        ASSERT_TRUE(g.TxtEdit().hasFocus());
    }
};

TEST_F(GridEvents, PageKeysTurnThePage)
{
    KvoDbGrid& g = shown();
    key(Qt::Key_PageDown);
    EXPECT_EQ(g.PaginaActual(), 2);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00011");
    key(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(GridEvents, DownTwiceOnTheLastRowTurnsThePage)
{
    KvoDbGrid& g = shown();
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);

    // Up clears the count of Down presses.
    toLastRow();
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 2);
    // The count survives a move by other means: the next Down on the last row turns at once.
    g.MsFlexGrid().setRow(1);
    toLastRow();
    key(Qt::Key_Down);
    EXPECT_EQ(g.PaginaActual(), 3);
}

TEST_F(GridEvents, UpTwiceOnTheFirstRowGoesBack)
{
    KvoDbGrid& g = shown();
    g.CargarPagina(2);
    g.MsFlexGrid().setRow(1);
    key(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(g.PaginaActual(), 1);
}

TEST_F(GridEvents, AHandlerThatClearsKeyCodeStopsThePagingKey)
{
    KvoDbGrid& g = shown();
    std::vector<std::pair<int, int>> seen;
    QObject::connect(&g, &KvoDbGrid::MSFlexGridKeyDown, [&](int& code, int& shift) {
        seen.emplace_back(code, shift);
        if (code == 34)
            code = 0;
    });
    const int row = g.MsFlexGrid().Row();
    QTest::keyClick(&view(), Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(g.MsFlexGrid().Row(), row);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(34, 1));
}

TEST_F(GridEvents, EveryEventReachesTheHostWithItsArguments)
{
    KvoDbGrid& g = shown();
    CellEditor& editor = g.TxtEdit();
    std::vector<std::string> log;
    auto pair = [](int a, int b) { return " " + std::to_string(a) + "," + std::to_string(b); };
    auto note = [&](const char* name) { return [&log, name] { log.push_back(name); }; };
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long& p) { log.push_back("PaginaCargada " + std::to_string(p)); });
    QObject::connect(&g, &KvoDbGrid::ColumnasAjustadas, note("ColumnasAjustadas"));
    QObject::connect(&g, &KvoDbGrid::MsFlexGridClick, note("MsFlexGridClick"));
    QObject::connect(&g, &KvoDbGrid::MsFlexGridDblClick, note("MsFlexGridDblClick"));
    QObject::connect(&g, &KvoDbGrid::MsFlexGridGotFocus, note("MsFlexGridGotFocus"));
    QObject::connect(&g, &KvoDbGrid::MsFlexGridLostFocus, note("MsFlexGridLostFocus"));
    QObject::connect(&g, &KvoDbGrid::MsFlexGridEnterCell, note("MsFlexGridEnterCell"));
    QObject::connect(&g, &KvoDbGrid::MSFlexGridKeyDown, [&](int& k, int& s) { log.push_back("MSFlexGridKeyDown" + pair(k, s)); });
    QObject::connect(&g, &KvoDbGrid::MSFlexGridKeyPress, [&](int& a) { log.push_back("MSFlexGridKeyPress " + std::to_string(a)); });
    QObject::connect(&g, &KvoDbGrid::MSFlexGridLeaveCell, note("MSFlexGridLeaveCell"));
    QObject::connect(&g, &KvoDbGrid::MSFlexGridMouseDown,
                     [&](int& b, int& s, float&, float&) { log.push_back("MSFlexGridMouseDown" + pair(b, s)); });
    QObject::connect(&g, &KvoDbGrid::MSFlexGridRowColChange, note("MSFlexGridRowColChange"));
    QObject::connect(&g, &KvoDbGrid::MSFlexGridKeyUp, [&](int& k, int& s) { log.push_back("MSFlexGridKeyUp" + pair(k, s)); });
    QObject::connect(&g, &KvoDbGrid::txtEditChange, note("txtEditChange"));
    QObject::connect(&g, &KvoDbGrid::txtEditClick, note("txtEditClick"));
    QObject::connect(&g, &KvoDbGrid::txtEditDblClick, note("txtEditDblClick"));
    QObject::connect(&g, &KvoDbGrid::txtEditGotFocus, note("txtEditGotFocus"));
    QObject::connect(&g, &KvoDbGrid::txtEditLostFocus, note("txtEditLostFocus"));
    QObject::connect(&g, &KvoDbGrid::txtEditKeyDown, [&](int& k, int& s) {
        log.push_back("txtEditKeyDown" + pair(k, s));
        if (k == 46)
            k = 0;   // the host keeps Delete for itself
    });
    QObject::connect(&g, &KvoDbGrid::txtEditKeyPress, [&](int& a) { log.push_back("txtEditKeyPress " + std::to_string(a)); });
    QObject::connect(&g, &KvoDbGrid::txtEditMouseDown,
                     [&](int& b, int& s, float&, float&) { log.push_back("txtEditMouseDown" + pair(b, s)); });
    using Log = std::vector<std::string>;
    auto take = [&] { return std::exchange(log, {}); };
    auto focus = [](QWidget& w, QEvent::Type type) {
        QFocusEvent e(type, Qt::OtherFocusReason);
        QApplication::sendEvent(&w, &e);
    };

    focus(view(), QEvent::FocusIn);
    EXPECT_EQ(take(), Log{"MsFlexGridGotFocus"});
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ControlModifier, view().cellRect(3, 2).center());
    EXPECT_EQ(take(), (Log{"MSFlexGridMouseDown 1,2", "MSFlexGridLeaveCell", "MsFlexGridEnterCell",
                           "MSFlexGridRowColChange", "MsFlexGridClick"}));
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, view().cellRect(3, 2).center());
    QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, view().cellRect(3, 2).center());
    EXPECT_EQ(take(), Log{"MsFlexGridDblClick"});
    QTest::keyClick(&view(), Qt::Key_7);
    EXPECT_EQ(take(), (Log{"MSFlexGridKeyDown 55,0", "MSFlexGridKeyPress 55", "MSFlexGridKeyUp 55,0"}));
    focus(view(), QEvent::FocusOut);
    EXPECT_EQ(take(), Log{"MsFlexGridLostFocus"});

    editor.show();
    focus(editor, QEvent::FocusIn);
    EXPECT_EQ(take(), Log{"txtEditGotFocus"});
    QTest::mouseClick(&editor, Qt::LeftButton);
    EXPECT_EQ(take(), Log{"txtEditClick"});
    QTest::mouseDClick(&editor, Qt::LeftButton);
    EXPECT_EQ(take(), Log{"txtEditDblClick"});
    QTest::keyClick(&editor, Qt::Key_A);
    EXPECT_EQ(take(), (Log{"txtEditKeyDown 65,0", "txtEditKeyPress 97", "txtEditChange"}));
    // The host's KeyCode 0 is what the editor sees: Delete removes nothing.
    editor.setCursorPosition(0);
    QTest::keyClick(&editor, Qt::Key_Delete);
    EXPECT_EQ(editor.Text(), "a");
    EXPECT_EQ(take().front(), "txtEditKeyDown 46,0");
    focus(editor, QEvent::FocusOut);
    EXPECT_EQ(take(), Log{"txtEditLostFocus"});
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &move);
    EXPECT_EQ(take(), Log{"txtEditMouseDown 0,0"});

    action("AJUSTACOL")->trigger();
    EXPECT_EQ(take(), Log{"ColumnasAjustadas"});
    g.CargarPagina(2);
    EXPECT_EQ(take().back(), "PaginaCargada 2");   // after the cell moves of the load
}

TEST_F(GridEvents, PaginaCargadaHandsTheHostThePageNumberItMayChange)
{
    KvoDbGrid& g = shown();
    std::vector<long> loaded;
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long& page) {
        loaded.push_back(page);
        if (page == 3)
            page = 1;
    });
    g.CargarPagina(2);
    g.CargarPagina(2);   // the page shown: nothing loads
    EXPECT_EQ(loaded, std::vector<long>{2});
    child<QToolButton>("cmdSiguiente")->click();
    EXPECT_EQ(loaded, (std::vector<long>{2, 3}));
    // The page number is all the host changed: the rows are page 3's.
    EXPECT_EQ(g.PaginaActual(), 1);
    EXPECT_EQ(columnTexts("CODIGO").front(), "C00021");
}

TEST_F(GridEvents, TheEditorsKeysAreWhatTheHostMakesThem)
{
    KvoDbGrid& g = shown();
    CellEditor& editor = g.TxtEdit();
    editor.show();
    int changes = 0;
    QObject::connect(&g, &KvoDbGrid::txtEditChange, [&] { ++changes; });
    QObject::connect(&g, &KvoDbGrid::txtEditKeyPress, [](int& ascii) {
        if (ascii == 'a')
            ascii = 'b';
        else if (ascii == 'x')
            ascii = 0;
    });
    QTest::keyClicks(&editor, "axc");
    EXPECT_EQ(editor.Text(), "bc");
    EXPECT_EQ(changes, 2);
}

// The editor closed while it has the focus (Enter, Escape, the host hiding it) gives the focus back
// to the grid it edits: the next key moves in the grid, never in the page-size box after it.
TEST_F(GridEvents, TheEditorClosedWithTheFocusGivesItToTheGrid)
{
    KvoDbGrid& g = shown();
    ASSERT_NO_FATAL_FAILURE(editorWithFocus(g));
    g.TxtEdit().hide();
    EXPECT_EQ(QApplication::focusWidget(), &view());
}

// The editor closed after the user has gone elsewhere (a click in the search box, which the host
// answers by closing the cell) leaves the focus where the user put it.
TEST_F(GridEvents, TheEditorClosedWithoutTheFocusLeavesItWhereItIs)
{
    KvoDbGrid& g = shown();
    ASSERT_NO_FATAL_FAILURE(editorWithFocus(g));
    auto* buscar = child<QLineEdit>("txtBuscar");
    QTest::mouseClick(buscar, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), buscar);
    g.TxtEdit().hide();
    EXPECT_EQ(QApplication::focusWidget(), buscar);
}

TEST_F(GridEvents, MouseEventsCarryButtonShiftAndPlace)
{
    KvoDbGrid& g = shown();
    struct Mouse { int button, shift; float x, y; };
    std::vector<Mouse> grid, editor;
    int clicks = 0;
    QObject::connect(&g, &KvoDbGrid::MSFlexGridMouseDown,
                     [&](int& b, int& s, float& x, float& y) { grid.push_back({b, s, x, y}); });
    QObject::connect(&g, &KvoDbGrid::MsFlexGridClick, [&] { ++clicks; });
    QObject::connect(&g, &KvoDbGrid::txtEditMouseDown,
                     [&](int& b, int& s, float& x, float& y) { editor.push_back({b, s, x, y}); });
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ControlModifier, view().cellRect(2, 1).center());
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].button, 1);
    EXPECT_EQ(grid[0].shift, 2);
    EXPECT_GT(grid[0].x, 0.0f);
    EXPECT_EQ(clicks, 1);

    g.TxtEdit().show();
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5 + i, 5), QPointF(5 + i, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&g.TxtEdit(), &move);
    }
    ASSERT_EQ(editor.size(), 2u);
    EXPECT_EQ(editor[1].button, 0);
}

TEST_F(GridEvents, ThePageSizeBoxTakesDigitsAndKeepsItsBounds)
{
    KvoDbGrid& g = shown(25, 10);
    QLineEdit* box = child<QComboBox>("CboRegistros")->lineEdit();
    box->clear();
    QTest::keyClicks(box, "0a");
    EXPECT_EQ(box->text(), "0");
    ui.expectMessage("El tamaño de la página en registros no puede ser menor a 1 por página.");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 1);
    EXPECT_EQ(g.UltimaPagina(), 25);
    EXPECT_EQ(dataRows(), 1);
    EXPECT_EQ(ui.shown().back().title, "Aviso al Usuario");

    // Typed with the focus on the box itself.
    auto* combo = child<QComboBox>("CboRegistros");
    box->clear();
    QTest::keyClicks(combo, "3x000");
    EXPECT_EQ(box->text(), "3000");
    ui.expectMessage("El tamaño de la página en registros no puede superar los 2000 por página.");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 2000);
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(box->text(), "2000");

    // A blank is no digit; a 9 is.
    box->clear();
    QTest::keyClicks(combo, " 9 0");
    EXPECT_EQ(box->text(), "90");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 90);

    // Letters pasted stay out; an empty box is refused and the size stays.
    QApplication::clipboard()->setText("abc");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "90");
    box->clear();
    ui.expectMessage("El tamaño de la página debe ser un número de registros, de 1 a 2000 por página.");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 90);
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(box->text(), "90");
    EXPECT_TRUE(ui.allAnswered());
}

// A size typed and confirmed with Enter sends the focus back to the grid, on a loaded grid as on
// one the host emptied (which loads nothing): the next key moves in the grid, not in the box.
TEST_F(GridEvents, EnterInThePageSizeBoxGivesTheFocusBackToTheGrid)
{
    const std::pair<const char*, bool> casos[] = {{"a loaded grid", false}, {"an emptied grid", true}};
    createGridTable(25);
    for (const auto& [nombre, vaciada] : casos) {
        SCOPED_TRACE(nombre);
        KvoDbGrid& g = load(kSql, 10);
        g.show();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        if (vaciada)
            g.Vaciar();
        auto* combo = child<QComboBox>("CboRegistros");
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo->hasFocus());
        combo->lineEdit()->clear();
        QTest::keyClicks(QApplication::focusWidget(), "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &view());
        EXPECT_EQ(dataRows(), vaciada ? 0 : 5);
        EXPECT_TRUE(ui.shown().empty());
    }
}

// The page-size box types digits only, whatever key is held with them: a letter typed with Alt or
// Meta, which a box would otherwise type, is dropped; Ctrl's keys still edit (Ctrl+A selects all).
TEST_F(GridEvents, ThePageSizeBoxTypesNoLetterWhateverKeyIsHeld)
{
    shown(25, 10);
    auto* combo = child<QComboBox>("CboRegistros");
    const struct {
        const char* nombre;
        char tecla;
        Qt::KeyboardModifiers con;
        const char* texto;
    } casos[] = {
        {"Alt and a letter", 'a', Qt::AltModifier, "1"},
        {"Meta and a letter", 'x', Qt::MetaModifier, "1"},
        {"Alt and a digit", '5', Qt::AltModifier, "15"},
        {"Shift and a letter", 'b', Qt::ShiftModifier, "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        combo->lineEdit()->setText("1");
        QTest::keyClick(combo, c.tecla, c.con);
        EXPECT_EQ(combo->lineEdit()->text().toStdString(), c.texto);
    }
    combo->lineEdit()->setText("40");
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, "7");
    EXPECT_EQ(combo->lineEdit()->text(), "7");
}

// The size typed is the size: no longer entry of the list completes it ("2" is not 20). A size
// typed and left without Enter changes nothing and the box shows the page size again; opening the
// box's own list and closing it keeps what was typed, unused until Enter.
TEST_F(GridEvents, ThePageSizeIsTheOneTypedAndConfirmed)
{
    KvoDbGrid& g = shown(25, 10);
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    auto* combo = child<QComboBox>("CboRegistros");
    auto typeInBox = [&](const char* texto) {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(combo->hasFocus());
        combo->lineEdit()->clear();
        QTest::keyClicks(QApplication::focusWidget(), texto);
    };
    typeInBox("2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 2);
    EXPECT_EQ(dataRows(), 2);

    typeInBox("5");
    QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().cellRect(1, 1).center());
    EXPECT_EQ(QApplication::focusWidget(), &view());
    EXPECT_EQ(combo->lineEdit()->text(), "2") << "left by a click";
    EXPECT_EQ(g.PageSize(), 2);
    EXPECT_EQ(dataRows(), 2);

    typeInBox("5");
    combo->showPopup();
    QApplication::processEvents();
    EXPECT_EQ(combo->lineEdit()->text(), "5") << "the list opened";
    EXPECT_EQ(g.PageSize(), 2) << "the list opened";
    EXPECT_EQ(dataRows(), 2) << "the list opened";
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(g.PageSize(), 2) << "the list closed";
    ASSERT_EQ(combo->lineEdit()->text(), "5") << "the list closed";
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(g.PageSize(), 5);
    EXPECT_EQ(dataRows(), 5);

    // A menu over the box (its own, to paste) is no leaving either.
    typeInBox("7");
    QMenu menu(combo);
    menu.addAction("Pegar");
    menu.popup(combo->mapToGlobal(QPoint(5, 5)));
    QApplication::processEvents();
    EXPECT_EQ(combo->lineEdit()->text(), "7") << "a menu over the box";
    menu.close();
    EXPECT_EQ(g.PageSize(), 5);
    EXPECT_TRUE(ui.shown().empty());
}

// Before its first load the grid has no pages, and says so.
TEST_F(GridEvents, AGridNotYetLoadedShowsNoPages)
{
    grid = std::make_unique<KvoDbGrid>();
    EXPECT_EQ(indicator(), "        Página        0 de 0");
}

TEST_F(GridEvents, ColumnsFitOnlyRaiseTheirEventFromTheButton)
{
    KvoDbGrid& g = shown();
    int fitted = 0;
    QObject::connect(&g, &KvoDbGrid::ColumnasAjustadas, [&] { ++fitted; });
    g.CargarPagina(2);
    g.AjustarColumnas();
    EXPECT_EQ(fitted, 0);
    g.MsFlexGrid().setColWidth(1, 0);
    action("AJUSTACOL")->trigger();
    EXPECT_EQ(fitted, 1);
    EXPECT_GT(g.MsFlexGrid().ColWidth(1), 0);
}

TEST_F(GridEvents, ACancelledCountWaitsForThePageLoad)
{
    KvoDbGrid& g = shown();
    auto* cancel = child<QPushButton>("CmdCancel");
    cancel->click();
    gDB->gCnn.Execute("DELETE FROM PRUEBA_GRID WHERE ID > 10");
    g.CargarPaginas();
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(g.UltimaPagina(), 3);
    g.CargarPagina(2);   // a page load clears the flag
    g.CargarPaginas();
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(g.UltimaPagina(), 1);
}

// The count may be long: its wait cursor and Cancel button are painted before it, however
// recent the window system's last pass.
TEST_F(GridEvents, TheCountWaitsWithItsCursorAndCancelPainted)
{
    KvoDbGrid& g = shown();
    struct PasadaYaHecha : ScriptedUi {
        std::function<void()> alPasar;
        bool eventsDue() override { return false; }
        void processEvents() override {}
        void processEventsNow() override { alPasar(); }
    } usuario;
    bool pintados = false;
    usuario.alPasar = [&] {
        pintados = pintados || (g.cursor().shape() == Qt::WaitCursor && child<QPushButton>("CmdCancel")->isVisible());
    };
    g.CargarPaginas();
    EXPECT_TRUE(pintados);
    EXPECT_NE(g.cursor().shape(), Qt::WaitCursor);
}

TEST_F(GridEvents, APageSearchPaintsTheMatchesAndLoadsNothing)
{
    KvoDbGrid& g = shown();
    action("ActualPage")->trigger();
    int loads = 0;
    QObject::connect(&g, &KvoDbGrid::PaginaCargada, [&](long&) { ++loads; });
    search("c0000", "CODIGO");
    EXPECT_EQ(loads, 0);
    GridModel& m = g.MsFlexGrid();
    const int c = column("CODIGO");
    int painted = 0;
    for (int r = 1; r < m.Rows(); ++r)
        painted += m.hasCellBackColor(r, c) && m.CellBackColor(r, c) == SearchCondition::kColorCoincidencia;
    EXPECT_EQ(painted, 9);   // C00001 .. C00009
    EXPECT_EQ(m.Row(), 9);
    g.CargarPagina(2);
    EXPECT_FALSE(m.hasCellBackColor(1, c));
}

TEST_F(GridEvents, AnEmptySearchAsksForTheText)
{
    KvoDbGrid& g = shown();
    // The box is titled with the program that asks (the grid serves more than one).
    const QString programa = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("comprobantes");
    ui.expectInput("C0002", "Campo seleccionado: CODIGO\r\nIngrese el texto que desea buscar");
    search("  ", "CODIGO");
    QCoreApplication::setApplicationName(programa);
    EXPECT_EQ(ui.shown().back().title, "comprobantes");
    EXPECT_EQ(g.UltimaPagina(), 1);
    EXPECT_EQ(dataRows(), 6);   // C00002 and C00020 .. C00025
    // Cancelled: nothing is added, the rows are counted and the page loads again.
    ui.expectInput("");
    search("", "CODIGO");
    EXPECT_EQ(dataRows(), 6);
}

TEST_F(GridEvents, NothingTakesInputBeforeTheLoad)
{
    KvoDbGrid g;
    EXPECT_FALSE(g.isEnabled());
    createGridTable(3);
    g.setSQL(kSql);
    g.LoadKvoDBGrid();
    EXPECT_TRUE(g.isEnabled());
    g.Inicializa();
    EXPECT_FALSE(g.isEnabled());
    EXPECT_EQ(g.OrdenSent(), 3);
    EXPECT_FALSE(g.TxtEdit().isVisibleTo(&g));
}

// Held by a host's act (a copy scrolls a row a line), a scroll moves the cells at once and the bars
// at the next pass of the window system or at the last hold's end; unheld, the bars at once.
TEST_F(GridEvents, AHeldScrollShowsInTheBarsAtAPassOrTheHoldsEnd)
{
    KvoDbGrid& g = shown(40, 40);
    GridModel& m = g.MsFlexGrid();
    QScrollBar& barra = *view().verticalScrollBar();
    ASSERT_GT(m.maxTopRow(), 6);
    ASSERT_EQ(barra.value(), 0);
    {
        const GridView::BarsHeld acto(view());
        {
            const GridView::BarsHeld evento(view());   // a handler of the act's own moves
            m.setTopRow(5);
        }
        EXPECT_EQ(view().rowAt(view().cellRect(5, 1).center().y()), 5);
        EXPECT_EQ(barra.value(), 0);
        QApplication::processEvents();
        EXPECT_EQ(barra.value(), 4);
        m.setTopRow(3);
        EXPECT_EQ(barra.value(), 4);
    }
    EXPECT_EQ(barra.value(), 2);
    m.setTopRow(6);
    EXPECT_EQ(barra.value(), 5);
    // The next act's pass shows its own scroll.
    const GridView::BarsHeld otro(view());
    m.setTopRow(8);
    QApplication::processEvents();
    EXPECT_EQ(barra.value(), 7);
}

// Held, rows added or removed set the vertical bar's range at the next pass or at the last hold's end,
// as unheld they do at once; a bar coming into or going out of need resizes the cells' room at once,
// which the act's moves read.
TEST_F(GridEvents, HeldRowsSetTheBarsRangeAtAPassOrTheHoldsEnd)
{
    KvoDbGrid& g = shown(40, 40);
    GridModel& m = g.MsFlexGrid();
    QScrollBar& barra = *view().verticalScrollBar();
    const auto fin = [&] { return std::max(0, m.maxTopRow() - m.FixedRows()); };
    ASSERT_GT(fin(), 6);
    const int filas = m.Rows();
    {
        const GridView::BarsHeld acto(view());
        m.setRows(filas + 10);
        EXPECT_EQ(barra.maximum(), fin() - 10);
        QApplication::processEvents();
        EXPECT_EQ(barra.maximum(), fin());
        m.setRows(filas + 3);
        EXPECT_EQ(barra.maximum(), fin() + 7);
        {
            const GridView::BarsHeld evento(view());
            m.setRows(filas + 5);
        }
        EXPECT_EQ(barra.maximum(), fin() + 5);
        m.setTopRow(fin() + m.FixedRows());   // a held scroll to the new end, past the bar's
    }
    EXPECT_EQ(barra.maximum(), fin());
    EXPECT_EQ(barra.value(), fin());
    m.setRows(filas);
    EXPECT_EQ(barra.maximum(), fin());
    EXPECT_EQ(barra.value(), fin());
    // A later act's rows and scroll reach the bar at each of its passes: nothing is left due from
    // the act before or from one pass to the next.
    QApplication::processEvents();
    {
        const GridView::BarsHeld acto(view());
        m.setRows(filas + 4);
        m.setTopRow(m.TopRow() - 1);
        QApplication::processEvents();
        EXPECT_EQ(barra.maximum(), fin());
        EXPECT_EQ(barra.value(), m.TopRow() - m.FixedRows());
        m.setRows(filas + 8);
        QApplication::processEvents();
        EXPECT_EQ(barra.maximum(), fin());
    }
    m.setRows(filas);

    // Rows that come to need the bar, and then no longer: the viewport narrows and widens at once.
    const int ancho = m.Width();
    const int conBarra = view().viewport()->width();
    m.setRows(3);
    ASSERT_GT(view().viewport()->width(), conBarra);
    const int anchoSinBarra = m.Width();
    ASSERT_GT(anchoSinBarra, ancho);
    {
        const GridView::BarsHeld acto(view());
        m.setRows(filas);
        EXPECT_EQ(m.Width(), ancho);
        EXPECT_EQ(barra.maximum(), fin());
        m.setRows(3);
        EXPECT_EQ(m.Width(), anchoSinBarra);
        EXPECT_EQ(barra.maximum(), 0);
    }
}

// Each cell's right and bottom edges in the lines' colour (the fixed cells raised: light above and
// left, dark right and below), and the current cell's frame wherever its rectangle meets the
// viewport, however far the rows are scrolled from it.
TEST_F(GridEvents, TheCellsLinesAndTheCurrentCellsFrameAsPainted)
{
    KvoDbGrid& g = shown(80, 80);
    GridModel& m = g.MsFlexGrid();
    GridView& v = view();
    ASSERT_EQ(m.FixedRows(), 1);
    const QPalette& pal = v.palette();
    QImage imagen = v.viewport()->grab().toImage();
    const QRect dato = v.cellRect(2, 2);
    const QRgb linea = pal.color(QPalette::Midlight).darker(115).rgb();
    EXPECT_EQ(imagen.pixel(dato.right(), dato.center().y()), linea);
    EXPECT_EQ(imagen.pixel(dato.center().x(), dato.bottom()), linea);
    const QRect titulo = v.cellRect(0, 2);
    const QRgb clara = pal.color(QPalette::Light).rgb(), oscura = pal.color(QPalette::Dark).rgb();
    EXPECT_EQ(imagen.pixel(titulo.center().x(), titulo.top()), clara);
    EXPECT_EQ(imagen.pixel(titulo.left(), titulo.center().y()), clara);
    EXPECT_EQ(imagen.pixel(titulo.right(), titulo.top()), oscura);
    EXPECT_EQ(imagen.pixel(titulo.center().x(), titulo.bottom()), oscura);

    // The frame's top edge, where it meets the viewport: its dots in the text's colour.
    const auto enmarcada = [&] {
        const QRect marco = v.cellRect(m.Row(), m.Col()).adjusted(1, 1, -1, -1);
        const QImage i = v.viewport()->grab().toImage();
        int puntos = 0;
        if (marco.top() >= 0 && marco.top() < i.height())
            for (int x = std::max(marco.left(), 0); x <= std::min(marco.right(), i.width() - 1); ++x)
                puntos += i.pixel(x, marco.top()) == pal.color(QPalette::Text).rgb() ? 1 : 0;
        return puntos > marco.width() / 4;
    };
    m.setCurrentCell(40, 2);
    m.setTopRow(1);
    int masVistas = 0;   // rows shown below the top one, the last in part
    while (v.cellRect(2 + masVistas, 2).top() < v.viewport()->height()) ++masVistas;
    ASSERT_LT(masVistas, 30);
    ASSERT_GT(m.maxTopRow(), 45);
    const struct {
        const char* donde;
        int arriba;   // the top row
        bool visible;
    } casos[] = {
        {"in view", 35, true},
        {"the row just above the top one, over the titles", 41, true},
        {"two rows above the top one", 42, false},
        {"far above", m.maxTopRow(), false},
        {"the last row shown, in part", 40 - masVistas, true},
        {"just below the last row shown", 40 - masVistas - 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde);
        m.setTopRow(c.arriba);
        const QRect celda = v.cellRect(m.Row(), m.Col());
        ASSERT_EQ(celda.intersects(v.viewport()->rect()), c.visible);
        if (celda.top() + 1 >= 0)
            EXPECT_EQ(enmarcada(), c.visible);
    }
    // A title cell made current by code shows its frame however far the rows are scrolled.
    m.setCurrentCell(0, 2);
    m.setTopRow(m.maxTopRow());
    EXPECT_TRUE(enmarcada());
}

// Each cell's text as the painter's own single-line drawing shows it in the cell, pixel for pixel: to
// the left, to the right, centred, clipped, with a '&', a title, selected, coloured, scrolled, in
// another font, and again at a paint that keeps the texts laid out.
TEST_F(GridEvents, TheCellsTextsAsThePainterDrawsThem)
{
    KvoDbGrid& g = shown(40, 40);
    GridModel& m = g.MsFlexGrid();
    GridView& v = view();
    const int general = m.FixedCols(), centred = general + 1;
    ASSERT_LT(centred, m.Cols());
    m.setColAlignment(centred, gridalign::CenterCenter);
    const struct {
        int row, col;
        const char* text;   // null: the grid's own
        Qt::Alignment align;
    } casos[] = {
        {0, general, nullptr, Qt::AlignLeft},
        {6, 0, "17", Qt::AlignLeft},
        {6, general, "Texto común", Qt::AlignLeft},
        {7, general, "1.234,56", Qt::AlignRight},
        {8, general, "Una descripción mucho más larga que toda la columna", Qt::AlignLeft},
        {9, general, "a&b", Qt::AlignLeft},
        {10, general, "jota", Qt::AlignLeft},
        {10, centred, "Centro", Qt::AlignHCenter},
        {11, centred, "12", Qt::AlignHCenter},
        {12, general, "Coloreada", Qt::AlignLeft},
        {13, general, "Seleccionada", Qt::AlignLeft},
        {14, general, "-12,5%", Qt::AlignRight},
    };
    for (const auto& c : casos)
        if (c.text) m.setTextMatrix(c.row, c.col, c.text);
    m.setCellBackColor(12, general, 0x00ffff);
    m.setCellForeColor(12, general, 0x800000);
    m.setCurrentCell(15, general);
    m.setRowSel(13);
    const QPalette& pal = v.palette();
    QFont mayor = v.font();
    mayor.setPointSize(mayor.pointSize() + 3);
    for (const int arriba : {m.FixedRows(), 5, 6}) {
        m.setTopRow(arriba);
        if (arriba == 6) v.setFont(mayor);   // and in a larger font
        for (int paint = 0; paint < 2; ++paint) {
            const QImage imagen = v.viewport()->grab().toImage();
            for (const auto& c : casos) {
                SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " top " + std::to_string(arriba)
                             + " paint " + std::to_string(paint));
                const QRect celda = v.cellRect(c.row, c.col);
                const bool fija = c.row < m.FixedRows() || c.col < m.FixedCols();
                const QRect dentro = fija ? celda.adjusted(1, 1, -1, -1) : celda.adjusted(0, 0, -1, -1);
                if (!v.viewport()->rect().contains(dentro)) continue;
                const bool resaltada = !fija && m.isSelected(c.row, c.col);
                QImage esperada = imagen.copy();
                {
                    QPainter p(&esperada);
                    p.setClipRect(dentro);
                    p.fillRect(celda, QColor(imagen.pixel(dentro.topLeft())));
                    p.setFont(v.font());
                    p.setPen(resaltada ? pal.color(QPalette::HighlightedText) : toQColor(m.CellForeColor(c.row, c.col), pal));
                    p.drawText(celda.adjusted(2, 0, -2, 0), int(c.align | Qt::AlignVCenter) | Qt::TextSingleLine,
                               v.shownText(c.row, c.col));
                }
                EXPECT_EQ(imagen.copy(dentro), esperada.copy(dentro));
            }
        }
    }
}

// A host that connects to one of a move's events, late, hears that one, once a move; events no host
// connected to are not raised.
TEST(GridEventsHeard, EachEventOfAMoveIsHeardByItsOwnHost)
{
    const std::vector<std::pair<const char*, void (KvoDbGrid::*)()>> eventos = {
        {"leave", &KvoDbGrid::MSFlexGridLeaveCell}, {"enter", &KvoDbGrid::MsFlexGridEnterCell},
        {"rowcol", &KvoDbGrid::MSFlexGridRowColChange}};
    for (const auto& [nombre, evento] : eventos) {
        KvoDbGrid g;
        GridModel& m = g.MsFlexGrid();
        m.setRows(6);
        m.setRow(2);
        int oidos = 0;
        QObject::connect(&g, evento, [&] { ++oidos; });
        m.setRow(3);
        m.setRow(3);   // no move
        EXPECT_EQ(oidos, 1) << nombre;
    }
}

} // namespace
} // namespace kvo::test
