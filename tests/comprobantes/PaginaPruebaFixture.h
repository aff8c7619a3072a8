#pragma once
// The page "Comprobante de prueba" on the demo data, its capture dialogs shown as the program shows
// them.
#include "DialogosReales.h"
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/GridView.h"
#include "platform/GrillasComprobante.h"
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kvo::test {

// How the user reaches a cell: by the keyboard or by the mouse.
enum class Mano { Teclado, Raton };

inline const char* nombre(Mano m)
{
    return m == Mano::Teclado ? "teclado" : "ratón";
}

class PaginaPruebaFixture : public HostAdmin {
protected:
    // The page made and shown; the test activates it its own way.
    void SetUp() override
    {
        HostAdmin::SetUp();
        dialogos_.emplace(ui_);
        page_.emplace();
        page_->show();
    }
    void TearDown() override
    {
        page_.reset();
        dialogos_.reset();
        HostAdmin::TearDown();
    }
    GridModel& articulos() { return page_->comprobante().articulos; }
    GridView& vista() { return *page_->vista(1); }
    // Goes to a cell of the articles grid: by the arrow keys from the grid's first cell (they skip
    // the hidden columns), or by a click, the grid scrolled by its bar first when the cell is out of
    // sight.
    void vaA(Mano m, int fila, int col)
    {
        GridView& g = vista();
        if (m == Mano::Raton) {
            if (!g.viewport()->rect().contains(g.cellRect(fila, col)))
                g.horizontalScrollBar()->setValue(col < GrillaArticulos::Cantidad ? 0 : g.horizontalScrollBar()->maximum());
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(fila, col).center());
        } else {
            g.setFocus();
            QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
            for (int n = 0; n < 100 && articulos().Row() < fila; ++n)
                QTest::keyClick(&g, Qt::Key_Down);
            for (int n = 0; n < 100 && articulos().Col() < col; ++n)
                QTest::keyClick(&g, Qt::Key_Right);
        }
        ASSERT_EQ(articulos().Row(), fila);
        ASSERT_EQ(articulos().Col(), col);
    }

    std::optional<DialogosReales> dialogos_;
    std::optional<comprobantes::ComprobantePruebaPage> page_;
    using V = std::vector<std::string>;
};

} // namespace kvo::test
