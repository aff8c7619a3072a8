#pragma once
// The Insert window as the user meets it (frmInsert, the real widgets), started as the program
// starts and driven with the keyboard and the mouse. Pictures of it are saved in
// KVO_SCREENSHOT_DIR, else in the program folder.
#include "support/EventosPendientes.h"
#include "InsertFixture.h"
#include "data/SqlText.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/Vorbex.h"
#include "offers/frmInsert.h"
#include "platform/DateTime.h"
#include "platform/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

namespace kvo::test {

class VentanaInsert : public InsertFixture {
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
        espera();
        return *ventana_;
    }
    QLineEdit* caja(int i) { return ventana_->txtFields(i); }
    template <class T> T* hijo(const char* nombre) { return ventana_->findChild<T*>(nombre); }
    static void espera() { test::espera(); }
    // Where pictures go: KVO_SCREENSHOT_DIR (made when missing), else the program folder.
    static std::string carpetaFotos()
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        if (!dir || !*dir)
            return programFolder();
        QDir().mkpath(QString::fromLocal8Bit(dir));
        return dir;
    }
    void foto(const std::string& nombre)
    {
        const std::string archivo = carpetaFotos() + "/" + nombre;
        EXPECT_TRUE(ventana_->grab().save(QString::fromStdString(archivo), "PNG")) << archivo;
    }
    void pulsa(const char* palabra) { hijo<Vorbex>("Vorbex1")->boton(palabra)->click(); }
    // A stored Insert opened by its number, as the user does.
    frmInsert& abreInsert(const char* numero)
    {
        frmInsert& v = abre();
        tecleaNumero(numero);
        return v;
    }
    // The number typed into its box and Enter.
    void tecleaNumero(const char* numero)
    {
        caja(campo::Numero)->setFocus();
        caja(campo::Numero)->selectAll();
        QTest::keyClicks(caja(campo::Numero), numero);
        QTest::keyClick(caja(campo::Numero), Qt::Key_Return);
        espera();
    }
    // The header of the proposed Insert filled as the user does (the validity's end typed, 30 days
    // on; units 1 and 2 ticked in their lookup) and "&Cargar  >>>".
    void cargaNueva()
    {
        caja(campo::VigenciaHasta)->setFocus();
        caja(campo::VigenciaHasta)->selectAll();
        QTest::keyClicks(caja(campo::VigenciaHasta), QString::fromStdString(DateTime::now().addDays(30).toDayFirst()));
        tecla(caja(campo::VigenciaHasta), Qt::Key_Return);
        eligeEnLista({"1", "2"});
        QTest::mouseClick(caja(campo::UNegocio), Qt::RightButton);
        espera();
        hijo<QPushButton>("cmdFiltrar")->click();
        espera();
    }
    GridView& vista() { return ventana_->grilla().MsFlexGridView(); }
    GridModel& celdas() { return ventana_->grilla().MsFlexGrid(); }
    CellEditor& editor() { return ventana_->grilla().TxtEdit(); }
    // The cell made current (as a click does) with the grid focused.
    void clic(int row, int col)
    {
        vista().setFocus();
        celdas().setCurrentCell(row, col);
        espera();
    }
    // A point of a cell scrolled into view, for the mouse.
    QPoint punto(int row, int col)
    {
        celdas().makeVisible(row, col);
        espera();
        return vista().cellRect(row, col).center();
    }
    void tecla(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        espera();
    }
    // The row of the grid whose code is `codigo` (the first without one for ""), or -1.
    int filaDe(const std::string& codigo)
    {
        for (int r = 1; r < celdas().Rows(); ++r)
            if (sqltext::trim(celdas().TextMatrix(r, 1)) == codigo)
                return r;
        return -1;
    }
    // The first row without a code, a new one (the Insert key) when there is none.
    int lineaVacia()
    {
        if (filaDe("") < 0)
            tecla(&vista(), Qt::Key_Insert);
        return filaDe("");
    }
    // Types into a cell as the user does: the first key opens the editor, `salida` leaves it.
    void escribe(int row, int col, const QString& texto, Qt::Key salida = Qt::Key_Return)
    {
        clic(row, col);
        QTest::keyClicks(&vista(), texto.left(1));
        espera();
        ASSERT_TRUE(editor().isVisible()) << row << "," << col;
        QTest::keyClicks(&editor(), texto.mid(1));
        QTest::keyClick(&editor(), salida);
        espera();
    }
    std::string linea(int row, const std::string& campo)
    {
        return scalar("SELECT " + campo + " FROM V_MV_VOLANDA WHERE ID = " + celdas().TextMatrix(row, celdas().Cols() - 1))
            .toText();
    }

    std::unique_ptr<frmInsert> ventana_;
};

} // namespace kvo::test
