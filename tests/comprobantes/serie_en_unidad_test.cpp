// A storeman at the page "Comprobante de prueba" on the demo data, by keyboard and by mouse: a serial
// is one unit of the water dispenser 300001, so a line of it in boxes of 12 refuses its serials where
// they are typed, and a line that carries serials refuses a box for its unit however the cell is
// left, keeping all the rest typed; a piece that holds one unit takes them.
#include "HostFixture.h"
#include "PaginaPruebaFixture.h"
#include "support/AlMostrarse.h"
#include "support/FormasDeSalir.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "data/Globales.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <optional>

namespace kvo::test {
namespace {

namespace A = GrillaArticulos;

const std::string kRazon = ", pero una serie es una UN, la unidad del artículo: cargue la línea en UN y una serie por "
                           "unidad.";

// Counts the lots and series windows that show, closing each: where the line is refused none may.
class Vigia {
public:
    Vigia()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == "FrmCargaLotesySeries") {
                    ++vistas;
                    if (auto* d = qobject_cast<QDialog*>(w))
                        d->reject();
                }
        });
        timer_.start(10);
    }
    int vistas = 0;

private:
    QTimer timer_;
};

class SerieEnUnidad : public PaginaPruebaFixture {
protected:
    void SetUp() override
    {
        PaginaPruebaFixture::SetUp();
        gDB->gCnn.Execute("INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES "
                          "('300001', 'CJ', 'UN', 12), ('300001', 'PZ', 'UN', 1)");
        activa();
        pulsa("cmdVaciar");
    }
    void activa()
    {
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*page_));
    }
    void pulsa(const char* boton) { QTest::mouseClick(page_->findChild<QPushButton*>(boton), Qt::LeftButton); }
    // Types into the current cell as a user does, the first character opening the editor, and
    // leaves it by `fin` (none: the editor stays open).
    void teclea(const QString& texto, std::optional<Qt::Key> fin = Qt::Key_Return)
    {
        GridView& g = vista();
        g.setFocus();
        QTest::keyClicks(&g, texto.left(1));
        auto* editor = g.findChild<CellEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClicks(editor, texto.mid(1));
        if (fin)
            QTest::keyClick(editor, *fin);
    }
    // Line 1: the article in its unit and quantity, typed.
    void linea(Mano m, const char* unidad, const char* cantidad)
    {
        vaA(m, 1, A::IdArticulo);
        teclea("300001", Qt::Key_Tab);
        vaA(m, 1, A::IdUnidad);
        teclea(unidad);
        vaA(m, 1, A::Cantidad);
        teclea(cantidad);
    }
    // "Lotes y series" for the current line, going out or coming in, from warehouse 1: by the
    // button's click, or by the focus on it and Space.
    void lotesYSeries(Mano m, bool salida)
    {
        page_->findChild<QCheckBox*>("chkSalidaStock")->setChecked(salida);
        page_->findChild<QLineEdit*>("txtDepositoStock")->setText("1");
        auto* boton = page_->findChild<QPushButton*>("cmdLotesYSeries");
        if (m == Mano::Raton) {
            QTest::mouseClick(boton, Qt::LeftButton);
        } else {
            boton->setFocus();
            QTest::keyClick(boton, Qt::Key_Space);
        }
    }
    std::vector<std::string> celdas(int fila)
    {
        std::vector<std::string> v;
        for (int c = 0; c < articulos().Cols(); ++c)
            v.push_back(articulos().TextMatrix(fila, c));
        return v;
    }
    CellEditor& editor() { return *vista().findChild<CellEditor*>(); }
    // What the dispenser has moved and where its serial DRC-0099 is.
    static std::vector<std::string> movido()
    {
        return columnOf("SELECT 'movimientos ' || COUNT(*) FROM V_MV_STOCK WHERE IDARTICULO = '300001' UNION ALL "
                        "SELECT TRIM(IdDeposito) || '=' || printf('%g', SUM(CANTIDAD)) FROM STK_SERIES_Y_LOTES WHERE "
                        "IDARTICULO = '300001' AND NroSerie = 'DRC-0099' GROUP BY IdDeposito HAVING SUM(CANTIDAD) <> 0");
    }
};

// A line in boxes of 12: "Lotes y series" is refused before its window opens, typing serials in or
// choosing them from stock, by the button's click or by Space on it; a serial typed in the line's
// serials cell is refused and the cell puts back its own. One box each, naming the line, the
// article, the serial and the unit; the line keeps all it had, and nothing moves.
TEST_F(SerieEnUnidad, ALineInBoxesRefusesASerialWhereItIsTyped)
{
    const std::vector<std::string> antes = movido();
    for (Mano m : {Mano::Teclado, Mano::Raton}) {
        SCOPED_TRACE(nombre(m));
        pulsa("cmdVaciar");
        linea(m, "CJ", "2");
        ASSERT_EQ(articulos().TextMatrix(1, A::IdUnidad), "CJ");
        const std::vector<std::string> tipeada = celdas(1);
        for (bool salida : {false, true}) {
            SCOPED_TRACE(salida ? "salida" : "entrada");
            Vigia vigia;
            ui_.expectMessage("La línea 1 (artículo 300001) está en CJ" + kRazon);
            vaA(m, 1, A::Cantidad);
            lotesYSeries(m, salida);
            EXPECT_TRUE(ui_.allAnswered());
            EXPECT_EQ(vigia.vistas, 0);
            EXPECT_NE(page_->resultados()->toPlainText().toStdString().find(
                          "Línea 1, 300001: no se abrió la carga de series; la línea conserva sus listas."),
                      std::string::npos);
            EXPECT_EQ(celdas(1), tipeada);
        }
        vaA(m, 1, A::AuxNroSerie);
        ui_.expectMessage("La línea 1 (artículo 300001) lleva la serie DRC-0099 en CJ" + kRazon);
        if (m == Mano::Teclado) {
            teclea("DRC-0099");
        } else {
            teclea("DRC-0099", std::nullopt);
            QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, vista().cellRect(3, A::AuxNroLote).center());
            espera();
        }
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(celdas(1), tipeada);
        EXPECT_EQ(movido(), antes);
    }
    // A line loaded in boxes with its serial already there is refused naming it.
    articulos().setTextMatrix(1, A::AuxNroSerie, "|DRC-0099|");
    {
        Vigia vigia;
        ui_.expectMessage("La línea 1 (artículo 300001) lleva la serie DRC-0099 en CJ" + kRazon);
        vaA(Mano::Teclado, 1, A::Cantidad);
        lotesYSeries(Mano::Teclado, false);
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_EQ(vigia.vistas, 0);
    }
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|DRC-0099|");
    // Lots are no serials: the yogurt's line in boxes opens its window.
    pulsa("cmdVaciar");
    vaA(Mano::Teclado, 1, A::IdArticulo);
    teclea("100155", Qt::Key_Tab);
    vaA(Mano::Teclado, 1, A::IdUnidad);
    teclea("CJ");
    bool abierta = false;
    test::alMostrarse("FrmCargaLotesySeries", [&](QDialog&) { abierta = true; });
    lotesYSeries(Mano::Teclado, false);
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(ui_.allAnswered());
    EXPECT_EQ(movido(), antes);
}

// A line of the dispenser that carries DRC-0099, typed in its window: a box typed over its unit is
// refused however the cell is left (keys, clicks, a command key, closing the window), and the cell
// puts back UN with every other cell as it was, nothing moved; a piece of one unit is taken and the
// line posts its serial.
TEST_F(SerieEnUnidad, ALineThatCarriesASerialKeepsItsUnitHoweverItsCellIsLeft)
{
    const std::vector<std::string> antes = movido();
    linea(Mano::Teclado, "UN", "1");
    test::alMostrarse("FrmCargaLotesySeries", [&](QDialog& w) {
        auto* grilla = w.findChild<GridView*>("MSFlexGrid1");
        grilla->setFocus();
        QTest::keyClicks(grilla, "D");
        auto* celda = grilla->findChild<CellEditor*>();
        ASSERT_NE(celda, nullptr);
        QTest::keyClicks(celda, "RC-0099");
        QTest::keyClick(celda, Qt::Key_Return);
        QTest::keyClick(grilla, Qt::Key_F2);
    });
    lotesYSeries(Mano::Teclado, false);
    ASSERT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|DRC-0099|");
    const std::vector<std::string> conSerie = celdas(1);
    for (const Salida salida : kSalidas) {
        SCOPED_TRACE(nombre(salida));
        ASSERT_NO_FATAL_FAILURE(activa());
        vaA(esTecla(salida) ? Mano::Teclado : Mano::Raton, 1, A::IdUnidad);
        teclea("CJ", std::nullopt);
        ui_.expectMessage("La línea 1 (artículo 300001) lleva la serie DRC-0099 en CJ" + kRazon);
        sale(salida, {.clicCelda =
                          [&] {
                              QTest::mouseClick(vista().viewport(), Qt::LeftButton, {},
                                                vista().cellRect(3, A::Descripcion).center());
                          },
                      .clicBoton = [&] { pulsa("cmdTotalizar"); },
                      .teclaMando = [] { QTest::keyClick(foco(), Qt::Key_T, Qt::AltModifier); },
                      .cierre = [&] { page_->close(); }});
        EXPECT_TRUE(ui_.allAnswered());
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(vista().shownText(1, A::IdUnidad).toStdString(), "UN");
        EXPECT_EQ(celdas(1), conSerie);
        EXPECT_EQ(movido(), antes);
    }

    ASSERT_NO_FATAL_FAILURE(activa());
    vaA(Mano::Raton, 1, A::IdUnidad);
    teclea("PZ");
    EXPECT_EQ(articulos().TextMatrix(1, A::IdUnidad), "PZ");
    EXPECT_EQ(articulos().TextMatrix(1, A::AuxNroSerie), "|DRC-0099|");
    auto* grupo = page_->findChild<QGroupBox*>("grpGrabaStock");
    grupo->setChecked(true);
    grupo->findChild<QLineEdit*>("txtTipoStock")->setText("AJP");
    grupo->findChild<QLineEdit*>("txtNumeroStock")->setText("31");
    grupo->findChild<QLineEdit*>("txtDepositoStock")->setText("1");
    QTest::mouseClick(grupo->findChild<QPushButton*>("cmdGrabaStock"), Qt::LeftButton);
    const std::string resultado = page_->resultados()->toPlainText().toStdString();
    EXPECT_NE(resultado.find("Stock grabado: AJP 000100000031B"), std::string::npos) << resultado;
    const int movimientos = std::stoi(antes[0].substr(std::string("movimientos ").size()));
    EXPECT_EQ(movido(), (V{"movimientos " + std::to_string(movimientos + 1), "1=1"}));
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
