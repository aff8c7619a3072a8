// The Insert window as the user meets it: started as the program starts, driven with the
// keyboard and the mouse, closed. Pictures of it are saved (KVO_SCREENSHOT_DIR, else the program
// folder) to be looked at.
#include "InsertFixture.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/Vorbex.h"
#include "offers/frmInsert.h"
#include "platform/ProgramFolder.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace kvo {
namespace {

class VentanaInsert : public test::InsertFixture {
protected:
    void TearDown() override
    {
        ventana_.reset();
        InsertFixture::TearDown();
    }
    frmInsert& abre()
    {
        ventana_ = std::make_unique<frmInsert>();
        EXPECT_TRUE(ventana_->Form_Load());
        ventana_->resize(1100, 700);
        ventana_->show();
        ventana_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana_.get()));
        QTest::qWait(20);
        return *ventana_;
    }
    QLineEdit* caja(int i) { return ventana_->txtFields(i); }
    template <class T> T* hijo(const char* nombre) { return ventana_->findChild<T*>(nombre); }
    // Lets the window's queued work run (focus moves, a close).
    static void espera() { QTest::qWait(30); }
    void foto(const std::string& nombre)
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        const std::string archivo = dir && *dir ? std::string(dir) + "/" + nombre : programFile(nombre);
        EXPECT_TRUE(ventana_->grab().save(QString::fromStdString(archivo), "PNG"));
    }
    void pulsa(const char* palabra) { hijo<Vorbex>("Vorbex1")->boton(palabra)->click(); }

    std::unique_ptr<frmInsert> ventana_;
};

TEST_F(VentanaInsert, StartsInHeaderEntryWithTheNextNumberTodayAndTheFirstList)
{
    frmInsert& v = abre();
    const QString hoy = QString::fromStdString(DateTime::now().toDayFirst());
    EXPECT_EQ(v.windowTitle(), "Trevanda (Folder)");
    EXPECT_EQ(v.logica().mClaseOferta, 5);
    EXPECT_TRUE(v.logica().mCargado);
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    EXPECT_EQ(caja(campo::FechaCarga)->text(), hoy);
    EXPECT_EQ(caja(campo::VigenciaDesde)->text(), hoy);
    EXPECT_EQ(caja(campo::VigenciaHasta)->text(), "");
    EXPECT_TRUE(v.lista()->currentText().startsWith("Minorista"));
    EXPECT_EQ(v.lista()->count(), 5);
    auto* conIva = hijo<QCheckBox>("ChkConIVa");
    EXPECT_EQ(conIva->text(), "&Precios con IVA Incluido");
    EXPECT_TRUE(conIva->isChecked());   // Minorista is priced with VAT
    EXPECT_FALSE(conIva->isEnabled());
    for (int i : {campo::Numero, campo::FechaCarga, campo::VigenciaDesde, campo::VigenciaHasta, campo::Observaciones,
                  campo::UNegocio})
        EXPECT_TRUE(caja(i)->isEnabled()) << i;
    EXPECT_FALSE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    EXPECT_FALSE(hijo<QLabel>("lblFinalizada")->isVisible());
    EXPECT_TRUE(caja(campo::Numero)->hasFocus());
    auto* barra = hijo<Vorbex>("Vorbex1");
    EXPECT_TRUE(barra->boton("NUEVO")->isEnabled());
    EXPECT_FALSE(barra->boton("CANCELAR")->isEnabled());
    EXPECT_EQ(barra->property("StyleBar").toDouble(), 1.0);   // prepared as every window is
    foto("insert_encabezado.png");
}

TEST_F(VentanaInsert, EnterInTheNumberBoxOpensTheStoredInsert)
{
    frmInsert& v = abre();
    caja(campo::Numero)->setFocus();
    caja(campo::Numero)->selectAll();
    QTest::keyClicks(caja(campo::Numero), "2a");   // the letter is filtered out
    EXPECT_EQ(caja(campo::Numero)->text(), "2");
    QTest::keyClick(caja(campo::Numero), Qt::Key_Return);
    espera();
    EXPECT_EQ(caja(campo::Numero)->text(), "00000002");
    EXPECT_EQ(caja(campo::Observaciones)->text(), "Ofertas de fin de año");
    EXPECT_FALSE(caja(campo::Numero)->isEnabled());
    EXPECT_FALSE(v.lista()->isEnabled());
    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_EQ(v.grilla().MsFlexGrid().Rows(), 4);
    EXPECT_EQ(reserva(2).toText(), propietario());
    EXPECT_FALSE(caja(campo::FechaCarga)->hasSelectedText());   // closing the header moved no focus through it
    foto("insert_abierto.png");
    // The discount button reaches the window's offer by discount.
    user_->expectInput("0", "un valor mayor a 0 y menor a 100");
    user_->expectMessage("Descuento Incorrecto");
    QTest::mouseClick(hijo<QPushButton>("CmdDescuento"), Qt::LeftButton);
    EXPECT_TRUE(user_->allAnswered());
}

TEST_F(VentanaInsert, EnterMovesThroughTheHeaderAndTheListProposesItsUnits)
{
    frmInsert& v = abre();
    caja(campo::Numero)->setFocus();
    QTest::keyClick(caja(campo::Numero), Qt::Key_Return);
    espera();
    EXPECT_TRUE(caja(campo::FechaCarga)->hasFocus());
    QTest::keyClick(caja(campo::FechaCarga), Qt::Key_Tab);
    espera();
    EXPECT_TRUE(caja(campo::VigenciaDesde)->hasFocus());
    QTest::keyClick(caja(campo::VigenciaDesde), Qt::Key_Up);
    espera();
    EXPECT_TRUE(caja(campo::FechaCarga)->hasFocus());
    // Enter on the list proposes the units last used with it and moves on to the units box.
    v.lista()->setFocus();
    QTest::keyClick(v.lista(), Qt::Key_Return);
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    EXPECT_TRUE(caja(campo::UNegocio)->hasFocus());
}

TEST_F(VentanaInsert, TheRightButtonOnTheUnitsBoxOpensTheLookup)
{
    abre();
    eligeEnLista({"1", "  2"});
    QTest::mouseClick(caja(campo::UNegocio), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    // On a date box the right button empties it; on the remarks nothing happens.
    QTest::keyClicks(caja(campo::Observaciones), "nota");
    QTest::mouseClick(caja(campo::Observaciones), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::Observaciones)->text(), "nota");
    user_->expectMessage("Debe Ingresar Una Fecha.");
    QTest::mouseClick(caja(campo::VigenciaDesde), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::VigenciaDesde)->text(), "");
}

TEST_F(VentanaInsert, TheHeaderIsFilledWithTheKeyboardAndLoadedAndCancelarGoesBack)
{
    frmInsert& v = abre();
    auto tecla = [](QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        espera();
    };
    caja(campo::Numero)->setFocus();
    tecla(caja(campo::Numero), Qt::Key_Return);
    tecla(caja(campo::FechaCarga), Qt::Key_Return);
    tecla(caja(campo::VigenciaDesde), Qt::Key_Return);
    ASSERT_TRUE(caja(campo::VigenciaHasta)->hasFocus());
    QTest::keyClicks(caja(campo::VigenciaHasta), "31/12/2026");
    tecla(caja(campo::VigenciaHasta), Qt::Key_Return);
    QTest::keyClicks(caja(campo::Observaciones), "Ofertas de fin de mes");
    tecla(caja(campo::Observaciones), Qt::Key_Return);
    ASSERT_TRUE(v.lista()->hasFocus());
    tecla(v.lista(), Qt::Key_Return);   // the units last used with Minorista
    ASSERT_TRUE(caja(campo::UNegocio)->hasFocus());
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    tecla(caja(campo::UNegocio), Qt::Key_Return);
    ASSERT_TRUE(hijo<QPushButton>("cmdFiltrar")->hasFocus());
    tecla(hijo<QPushButton>("cmdFiltrar"), Qt::Key_Return);

    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_FALSE(caja(campo::Numero)->isEnabled());
    EXPECT_FALSE(v.lista()->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    EXPECT_EQ(reserva(4).toText(), propietario());
    GridModel& g = v.grilla().MsFlexGrid();
    ASSERT_EQ(g.Cols(), 13);
    EXPECT_EQ(g.TextMatrix(0, 1), "IdArticulo");
    EXPECT_EQ(g.TextMatrix(0, 11), "2 - Sucursal Funes");
    EXPECT_TRUE(hijo<Vorbex>("Vorbex1")->boton("CANCELAR")->isEnabled());

    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::No);
    pulsa("CANCELAR");
    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    pulsa("CANCELAR");
    espera();
    EXPECT_FALSE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_TRUE(caja(campo::Numero)->isEnabled());
    EXPECT_TRUE(reserva(4).isEmpty());   // released, then taken back by the new proposal
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
}

TEST_F(VentanaInsert, ClosingReleasesTheReservationAndClosesTheSession)
{
    frmInsert& v = abre();
    v.logica().caja("VigenciaHasta").Text = "31/12/2026";
    v.logica().caja("UNegocio").Text = "1";
    v.logica().cmdFiltrar_Click();
    ASSERT_EQ(reserva(4).toText(), propietario());
    const long sesion = gIdControlAcceso;
    ASSERT_GT(sesion, 0);
    EXPECT_TRUE(v.close());
    EXPECT_TRUE(reserva(4).isNull());
    EXPECT_FALSE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(sesion)).isNull());
    EXPECT_FALSE(gDB.exists());
}

TEST_F(VentanaInsert, CerrarOnTheBarClosesTheWindow)
{
    frmInsert& v = abre();
    pulsa("CERRAR");
    QTest::qWait(50);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(gDB.exists());
}

} // namespace
} // namespace kvo
