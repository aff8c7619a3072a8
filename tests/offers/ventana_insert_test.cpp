// What a user meets in the Insert window at 1280x1024: the order of the header under Tab and Enter,
// a remark kept as typed, the units box saying what it refuses, every column of the articles grid
// within reach, and a quantity too large for its column refused on its cell. On a display other
// than offscreen the grid's picture is saved (KVO_SCREENSHOT_DIR, see README).
#include "VentanaInsertFixture.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/KeyCodes.h"
#include "support/LocaleScope.h"
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>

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

} // namespace
} // namespace kvo::test
