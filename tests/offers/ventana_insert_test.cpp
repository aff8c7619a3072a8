// What a user meets in the Insert window at 1280x1024: the order of the header under Tab and Enter,
// a remark kept as typed, the units box saying what it refuses, every column of the articles grid
// within reach, and a quantity too large for its column refused on its cell; the Insert key and the
// article lookup, a finalised Insert refusing every change aloud, the whole status line, columns
// widened by the mouse, every command in reach at 640x480, the window scrolling, and each refresh showing
// the state after the user's own changes. On a display other than offscreen
// the grid's picture is saved (KVO_SCREENSHOT_DIR, see docs/development.md).
#include "VentanaInsertFixture.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/KeyCodes.h"
#include "support/LocaleScope.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

namespace kvo::test {
namespace {

class VentanaUsuario : public VentanaInsert {
protected:
    frmInsert& abreGrande(int ancho = 1280, int alto = 1024)
    {
        frmInsert& v = abre();
        v.resize(ancho, alto);
        espera();
        return v;
    }
    std::string nombreFoco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("(nada)");
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        espera();
    }
    // Whether the cell lies whole inside the grid's visible area.
    bool seVe(int row, int col)
    {
        const QRect celda = vista().cellRect(row, col);
        return !celda.isEmpty() && vista().viewport()->rect().contains(celda);
    }
};

TEST_F(VentanaUsuario, TabAndEnterFollowTheSameOrderThroughTheHeader)
{
    abreGrande();
    const std::vector<std::string> orden = {"txtFields0", "txtFields1", "txtFields14", "txtFields15", "txtFields13",
                                            "dpdLista", "txtFields16", "cmdFiltrar"};
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return}) {
        caja(campo::Numero)->setFocus();
        espera();
        std::vector<std::string> visto = {nombreFoco()};
        for (size_t i = 1; i < orden.size(); ++i) {
            tecla(k);
            visto.push_back(nombreFoco());
            // Leaving the number starts the document; its validity is typed then.
            if (i == 1) {
                QTest::keyClicks(caja(campo::VigenciaDesde), "01/12/2030");
                QTest::keyClicks(caja(campo::VigenciaHasta), "31/12/2030");
            }
        }
        EXPECT_EQ(visto, orden) << (k == Qt::Key_Tab ? "Tab" : "Enter");
    }
    // And back: Shift+Tab from the button to the units, then to the list.
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nombreFoco(), "txtFields16");
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nombreFoco(), "dpdLista");
}

TEST_F(VentanaUsuario, ARemarkKeepsWhatIsTypedAndTheUnitsBoxSaysWhatItRefuses)
{
    abreGrande();
    caja(campo::Observaciones)->setFocus();
    QTest::keyClicks(caja(campo::Observaciones), "Promo 20% & 2x1_mes (*)");
    espera();
    EXPECT_EQ(caja(campo::Observaciones)->text().toStdString(), "Promo 20% & 2x1_mes (*)");
    for (int i : {campo::VigenciaDesde, campo::VigenciaHasta}) {
        caja(i)->setFocus();
        caja(i)->selectAll();
        QTest::keyClicks(caja(i), i == campo::VigenciaDesde ? "01/12/2030" : "31/12/2030");
    }

    // Codes and commas only: a letter is refused, and the status line says so.
    caja(campo::UNegocio)->setFocus();
    caja(campo::UNegocio)->clear();
    QTest::keyClicks(caja(campo::UNegocio), "1,x2");
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text().toStdString(), "1,2");
    EXPECT_NE(hijo<QLabel>("lblerror")->text().toStdString().find("separados por comas"), std::string::npos);

    // The remark reaches the line stored as typed (quoted safely: an apostrophe too).
    QTest::keyClicks(caja(campo::Observaciones), " d'Oro");
    hijo<QPushButton>("cmdFiltrar")->click();
    espera();
    InsertWindow& w = ventana_->logica();
    ASSERT_FALSE(w.cmdFiltrarEnabled);
    int insertar = keys::Insert;
    w.MSFlexGridKeyDown(insertar, 0);
    const int r = celdas().Rows() - 1;
    escribe(r, 1, "100009");
    ASSERT_FALSE(celdas().TextMatrix(r, celdas().Cols() - 1).empty());
    EXPECT_EQ(linea(r, "Observaciones"), "Promo 20% & 2x1_mes (*) d'Oro");
}

TEST_F(VentanaUsuario, EveryColumnOfTheGridIsWithinReach)
{
    LocaleScope point(LocaleSettings{});   // the quantity as a workstation with a decimal point shows it
    // Insert 2 has a quantity 5 of unit 2 on its first line.
    exec("UPDATE V_MV_VOLANDA SET Cantidad2 = 5 WHERE IDInsert = 2 AND IdArticulo = '100002'");
    abreGrande();
    tecleaNumero("2");
    const int ultima = celdas().Cols() - 2;   // the last business unit's quantity; the ID follows, hidden
    ASSERT_EQ(celdas().TextMatrix(0, ultima), "2 - Sucursal Funes");
    for (int c = 1; c <= ultima; ++c)
        EXPECT_TRUE(seVe(1, c)) << "column " << c << " " << celdas().TextMatrix(0, c);
    EXPECT_EQ(celdas().TextMatrix(1, ultima), "5.00");
    EXPECT_EQ(celdas().ColWidth(celdas().Cols() - 1), 0);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        foto("insert_grilla_1280x1024.png");

    // Narrower, the grid scrolls: the cell an edit moves to is brought into view.
    ventana_->resize(800, 1024);
    espera();
    escribe(1, ultima - 1, "7");
    EXPECT_EQ(celdas().Col(), ultima);
    EXPECT_TRUE(seVe(1, ultima));
    escribe(1, ultima, "6");
    EXPECT_EQ(linea(1, "Cantidad2"), "6");
}

TEST_F(VentanaUsuario, AQuantityTooLargeForItsColumnIsRefusedOnItsCell)
{
    abreGrande();
    tecleaNumero("2");
    const std::string antes = linea(1, "Cantidad1");
    user_->expectMessage("El valor 99999999999999999999 es demasiado grande para la columna.");
    escribe(1, 10, "99999999999999999999");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().title, "Aviso al operador...");
    EXPECT_TRUE(editor().isVisible()) << "the editor stays on the cell";
    EXPECT_EQ(celdas().Col(), 10);
    EXPECT_EQ(editor().text().toStdString(), "99999999999999999999");
    EXPECT_EQ(linea(1, "Cantidad1"), antes);
    // Corrected, it is stored.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&editor(), Qt::Key_Backspace);
    QTest::keyClicks(&editor(), "12");
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_EQ(linea(1, "Cantidad1"), "12");
}

// The Insert key on the last page puts the cursor on the new line's code, where F3 looks the
// article up at once; a lookup left without a choice leaves the line as it was, without a word.
TEST_F(VentanaUsuario, TheInsertKeyGoesToTheNewLineWhoseCodeF3LooksUp)
{
    abreGrande();
    tecleaNumero("2");
    const int antes = celdas().Rows();
    clic(1, 8);
    tecla(Qt::Key_Insert);
    ASSERT_EQ(celdas().Rows(), antes + 1);
    EXPECT_EQ(celdas().Row(), antes);
    EXPECT_EQ(celdas().Col(), 1);
    EXPECT_EQ(nombreFoco(), vista().objectName().toStdString());

    // Escape in the lookup: nothing chosen, nothing said.
    user_->expectModal("Lib_FrmCons3", [](ModalDialog&) {});
    tecla(Qt::Key_F3);
    EXPECT_TRUE(user_->allAnswered());
    for (const ScriptedUi::Shown& m : user_->shown())
        if (m.kind == "message")
            ADD_FAILURE() << m.title << ": " << m.text;
    EXPECT_EQ(sqltext::trim(celdas().TextMatrix(antes, 1)), "");
    EXPECT_FALSE(editor().isVisible() && !editor().text().isEmpty());

    // Chosen, the article goes in on that line.
    eligeEnLista({"100009"});
    tecla(Qt::Key_F3);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(sqltext::trim(celdas().TextMatrix(antes, 1)), "100009");
    EXPECT_EQ(sqltext::trim(linea(antes, "IdArticulo")), "100009");
}

// In a window as small as 640x480, where the grid shows a few lines, each line the Insert key adds
// comes into sight with the cursor on its code.
TEST_F(VentanaUsuario, EachNewLineComesIntoSightInASmallWindow)
{
    abreGrande(640, 480);
    tecleaNumero("2");
    clic(1, 8);
    const int antes = celdas().Rows();
    for (int i = 0; i < 8; ++i) {
        tecla(Qt::Key_Insert);
        ASSERT_EQ(celdas().Rows(), antes + i + 1);
        EXPECT_EQ(celdas().Row(), antes + i);
        EXPECT_EQ(celdas().Col(), 1);
        EXPECT_TRUE(seVe(celdas().Row(), 1)) << "line " << celdas().Row();
    }
    EXPECT_GT(celdas().TopRow(), 1) << "the grid scrolled";
}

// A window lower than its controls scrolls them rather than squeeze the grid: it keeps its titles
// and lines in sight.
TEST_F(VentanaUsuario, AWindowLowerThanItsControlsKeepsLinesOfTheGridInSight)
{
    abreGrande(640, 360);
    tecleaNumero("2");
    ASSERT_GE(celdas().Rows(), 4);
    EXPECT_EQ(celdas().TopRow(), 1);
    for (int r = 1; r <= 2; ++r)
        EXPECT_TRUE(seVe(r, 1)) << "line " << r;
}

// Every change asked of a finalised Insert is refused as Finalizar refuses it; boxes carry the
// program's title for a warning, never the bare program name.
TEST_F(VentanaUsuario, AFinalisedInsertRefusesEveryChangeAloud)
{
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2");
    abreGrande();
    tecleaNumero("2");
    ASSERT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    const long lineas = filas("V_MV_VOLANDA", 2);
    const std::string oferta = linea(1, "PrecioOferta");
    const std::string rechazo = "El Insert: 00000002 Ya esta finalizado\r\nNO puede modificar";
    struct Orden {
        const char* nombre;
        std::function<void()> da;
    };
    const std::vector<Orden> ordenes = {
        {"typing", [&] { clic(1, 8); QTest::keyClick(&vista(), '7'); espera(); }},
        {"Delete", [&] { clic(1, 8); tecla(Qt::Key_Delete); }},
        {"Insert", [&] { clic(1, 8); tecla(Qt::Key_Insert); }},
        {"F6", [&] { clic(1, 8); tecla(Qt::Key_F6); }},
        {"Otro Insert", [&] { hijo<QPushButton>("CmdOpcion3")->click(); espera(); }},
        {"Generar Oferta por Descuento", [&] { hijo<QPushButton>("CmdDescuento")->click(); espera(); }},
        {"Completar", [&] { clic(1, 8); hijo<QPushButton>("cmdCompletar")->click(); espera(); }},
    };
    for (const Orden& o : ordenes) {
        SCOPED_TRACE(o.nombre);
        user_->expectMessage(rechazo);
        o.da();
        ASSERT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().back().title, "ATENCIÓN");
        EXPECT_FALSE(editor().isVisible());
    }
    user_->expectMessage("No puede eliminar un Insert finalizado!!!");
    pulsa("BORRAR");
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), lineas);
    EXPECT_EQ(linea(1, "PrecioOferta"), oferta);
    EXPECT_EQ(celdas().Rows() - 1, lineas);
}

// Enter on a finalised Insert walks its lines as over any cell that takes nothing: no editor opens,
// nothing is said.
TEST_F(VentanaUsuario, EnterWalksTheLinesOfAFinalisedInsert)
{
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2");
    abreGrande();
    tecleaNumero("2");
    ASSERT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    clic(1, 8);
    tecla(Qt::Key_Return);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(celdas().Row(), 1);
    EXPECT_EQ(celdas().Col(), 9);
    EXPECT_TRUE(user_->allAnswered());
}

// The status line takes the window's width, and shows its whole message under the mouse.
TEST_F(VentanaUsuario, TheStatusLineShowsItsWholeMessage)
{
    abreGrande();
    auto* estado = hijo<QLabel>("lblerror");
    EXPECT_GE(estado->width(), ventana_->width() - 40);
    const QString aviso = QStringLiteral("Ultimo error: No hay cotización del día de Dólar estadounidense: el costo y "
                                         "el precio del articulo 900001 quedan sin informar hasta que se cargue.");
    ventana_->logica().lblerror = aviso.toStdString();
    ventana_->muestra();
    EXPECT_LE(estado->fontMetrics().horizontalAdvance(aviso), estado->contentsRect().width());
    EXPECT_EQ(estado->toolTip(), aviso);
}

// A column is widened or narrowed by dragging the border of its title, and keeps that width over
// the page loads of the session: another Insert opened, and the window resized. The code, the first
// column after the fixed one, as much as any other.
TEST_F(VentanaUsuario, AColumnDraggedByTheMouseKeepsItsWidth)
{
    struct Caso {
        int col;
        int desplazamiento;   // pixels the border is dragged
    };
    for (const Caso caso : {Caso{2, 120}, Caso{1, 60}, Caso{1, -40}}) {
        SCOPED_TRACE("column " + std::to_string(caso.col) + ", dragged " + std::to_string(caso.desplazamiento));
        abreGrande();
        tecleaNumero("2");
        QWidget* area = vista().viewport();
        const std::string nombre = celdas().TextMatrix(0, caso.col);
        const QRect titulo = vista().cellRect(0, caso.col);
        const QPoint borde(titulo.right() + 1, titulo.center().y());
        const QPoint destino = borde + QPoint(caso.desplazamiento, 0);
        QTest::mousePress(area, Qt::LeftButton, {}, borde);
        QMouseEvent mueve(QEvent::MouseMove, destino, area->mapToGlobal(destino), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &mueve);
        QTest::mouseRelease(area, Qt::LeftButton, {}, destino);
        espera();
        const int ancho = vista().cellRect(0, caso.col).width();
        EXPECT_NEAR(ancho, titulo.width() + caso.desplazamiento, 2);
        EXPECT_EQ(celdas().Row(), 1) << "a drag of a border selects nothing";

        user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
        pulsa("CANCELAR");
        espera();
        tecleaNumero("1");
        ASSERT_EQ(caja(campo::Numero)->text(), "00000001");
        ASSERT_GT(celdas().Rows(), 1) << "the other Insert's lines loaded";
        ASSERT_EQ(celdas().TextMatrix(0, caso.col), nombre);
        EXPECT_NEAR(vista().cellRect(0, caso.col).width(), ancho, 1);
        ventana_->resize(1200, 1024);
        espera();
        EXPECT_NEAR(vista().cellRect(0, caso.col).width(), ancho, 1);
        EXPECT_TRUE(user_->allAnswered());
        ventana_.reset();
    }
}

// At its usual size the controls take the whole window, without scroll bars. Made as small as
// 640x480, the window keeps that size and scrolls: every command, scrolled into sight, shows whole
// and none covers another; the control the focus reaches comes into sight.
TEST_F(VentanaUsuario, EveryCommandStaysInSightInASmallWindow)
{
    abreGrande();
    auto* desplazable = hijo<QScrollArea>("desplazable");
    ASSERT_NE(desplazable, nullptr);
    EXPECT_FALSE(desplazable->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(desplazable->verticalScrollBar()->isVisible());
    EXPECT_EQ(desplazable->widget()->size(), ventana_->size());

    ventana_->resize(640, 480);
    espera();
    EXPECT_EQ(ventana_->size(), QSize(640, 480));
    QWidget* lienzo = desplazable->widget();
    std::vector<std::pair<std::string, QRect>> vistos;
    for (QAbstractButton* b : ventana_->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(ventana_.get()) || b->objectName() == "qt_toolbar_ext_button") {
            EXPECT_FALSE(b->objectName() == "qt_toolbar_ext_button" && b->isVisibleTo(ventana_.get()))
                << "commands hidden behind the toolbar's arrow";
            continue;
        }
        const std::string nombre = b->objectName().toStdString() + " " + b->text().toStdString();
        desplazable->ensureWidgetVisible(b, 0, 0);
        espera();
        const QRect r(b->mapTo(desplazable->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(desplazable->viewport()->rect().contains(r)) << nombre << " scrolled into sight";
        const QRect enLienzo(b->mapTo(lienzo, QPoint(0, 0)), b->size());
        for (const auto& [otro, rr] : vistos)
            EXPECT_FALSE(enLienzo.intersects(rr)) << nombre << " covers " << otro;
        vistos.emplace_back(nombre, enLienzo);
    }
    // The control the focus reaches comes into sight: Tab from the number box, the bars at the far
    // right.
    caja(campo::Numero)->setFocus();
    espera();
    desplazable->horizontalScrollBar()->setValue(desplazable->horizontalScrollBar()->maximum());
    espera();
    ASSERT_GT(desplazable->horizontalScrollBar()->value(), 0);
    tecla(Qt::Key_Tab);
    QWidget* siguiente = QApplication::focusWidget();
    ASSERT_NE(siguiente, nullptr);
    ASSERT_NE(siguiente, caja(campo::Numero));
    const QRect visto(siguiente->mapTo(desplazable->viewport(), QPoint(0, 0)), siguiente->size());
    EXPECT_TRUE(desplazable->viewport()->rect().contains(visto)) << siguiente->objectName().toStdString();
    // A command that sends the focus to a box out of sight brings its caret, where the typing goes,
    // into sight: Nuevo, clicked with the view at the far right, to the number box.
    desplazable->horizontalScrollBar()->setValue(desplazable->horizontalScrollBar()->maximum());
    espera();
    pulsa("NUEVO");
    espera();
    QLineEdit* numero = caja(campo::Numero);
    ASSERT_EQ(QApplication::focusWidget(), numero);
    const QRect cursor = numero->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(desplazable->viewport()->rect().contains(
        QRect(numero->mapTo(desplazable->viewport(), cursor.topLeft()), cursor.size())));
    EXPECT_TRUE(user_->allAnswered());
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        foto("insert_640x480.png");
}

// A refresh touches only what differs from the state, and compares with the widgets themselves: what
// the user changed (a typed box, a picked list item, a ticked box) and what the state then puts back
// as it was shows as the state says, as do a flag, a colour, an action, the items and the status line
// set and set back, and the own enabled flag of a box in a disabled frame.
TEST_F(VentanaUsuario, EachRefreshShowsTheStateAfterTheUsersOwnChanges)
{
    frmInsert& v = abreGrande();
    InsertWindow& w = v.logica();
    EXPECT_EQ(hijo<QLabel>("lblerror")->toolTip().toStdString(), w.lblerror);
    QLineEdit* numero = caja(campo::Numero);
    const std::string antes = w.txtFields[campo::Numero].Text;
    ASSERT_FALSE(antes.empty());
    numero->setFocus();
    numero->selectAll();
    QTest::keyClicks(numero, "77");
    espera();
    ASSERT_EQ(w.txtFields[campo::Numero].Text, "77");
    w.txtFields[campo::Numero].Text = antes;
    v.muestra();
    EXPECT_EQ(numero->text().toStdString(), antes);

    QComboBox* lista = v.lista();
    ASSERT_GE(lista->count(), 2);
    const int elegida = w.dpdLista.ListIndex;
    lista->setFocus();
    espera();
    tecla(elegida + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(lista->currentIndex(), elegida);
    w.dpdLista.ListIndex = elegida;
    v.muestra();
    EXPECT_EQ(lista->currentIndex(), elegida);

    auto* retorno = hijo<QCheckBox>("chkRetorno");
    retorno->click();
    ASSERT_TRUE(w.chkRetorno);
    w.chkRetorno = false;
    v.muestra();
    EXPECT_FALSE(retorno->isChecked());

    QLineEdit* filtro = caja(2);   // one of the boxes of the disabled filters' frame
    const QColor blanco = numero->palette().color(QPalette::Base);
    QAbstractButton* nuevo = hijo<Vorbex>("Vorbex1")->boton("NUEVO");
    const std::vector<std::string> items = w.dpdLista.items;
    const std::string aviso = w.lblerror;
    for (bool cambiado : {true, false}) {
        w.txtFields[2].Enabled = !cambiado;
        w.txtFields[campo::Numero].BackColor = cambiado ? 0x0000FF : 0;
        w.txtFields[campo::Numero].Text = cambiado ? "" : antes;
        w.Vorbex1.E[1] = cambiado;
        w.dpdLista.items = items;
        if (cambiado)
            w.dpdLista.items.back() = "OTRA";
        w.lblerror = cambiado ? "Ultimo error: otro" : aviso;
        v.muestra();
        EXPECT_EQ(filtro->isEnabledTo(filtro->parentWidget()), !cambiado) << cambiado;
        EXPECT_EQ(numero->palette().color(QPalette::Base), cambiado ? QColor(Qt::red) : blanco) << cambiado;
        EXPECT_EQ(numero->text().toStdString(), w.txtFields[campo::Numero].Text) << cambiado;
        EXPECT_EQ(nuevo->isEnabled(), cambiado) << cambiado;
        ASSERT_EQ(lista->count(), static_cast<int>(w.dpdLista.items.size())) << cambiado;
        EXPECT_EQ(lista->itemText(lista->count() - 1).toStdString(), w.dpdLista.items.back()) << cambiado;
        EXPECT_EQ(lista->currentIndex(), elegida) << cambiado;
        EXPECT_EQ(hijo<QLabel>("lblerror")->text().toStdString(), w.lblerror) << cambiado;
        EXPECT_EQ(hijo<QLabel>("lblerror")->toolTip().toStdString(), w.lblerror) << cambiado;
    }
    // Texts of one length, with other letters, and one read in another encoding (shown with the
    // replacement mark).
    for (const char* texto : {"abc", "xyz", "Año", "Añx", "A\xF1o", "Ñ", "\xD1", "Ñ"}) {
        w.txtFields[campo::Observaciones].Text = texto;
        v.muestra();
        EXPECT_EQ(caja(campo::Observaciones)->text(), QString::fromStdString(texto)) << texto;
    }
    // Nothing changed, the list is not filled again.
    int llenados = 0;
    QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, lista, [&] { ++llenados; });
    v.muestra();
    EXPECT_EQ(llenados, 0);
}

} // namespace
} // namespace kvo::test
