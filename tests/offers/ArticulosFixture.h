#pragma once
// The Insert window's logic with a demo Insert open, and the user's moves on its articles grid.
#include "InsertFixture.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/KeyCodes.h"
#include "offers/ArticulosGrid.h"

namespace kvo::test {

class ArticulosFixture : public InsertFixture {
protected:
    GridModel& g() { return w_->KvoDbGrid1.MsFlexGrid(); }

    void abre(const std::string& numero)
    {
        w_->txtFields[campo::Numero].Text = numero;
        w_->CampoValida(w_->txtFields[campo::Numero], true);
    }
    // A new Insert with its header loaded (Insert 4, list Minorista, units 1 and 2).
    void nuevoInsert()
    {
        completaEncabezado("15/12/2026", "31/12/2026", "1,2");
        w_->cmdFiltrar_Click();
    }
    // The cell made current as a click does.
    void va(int row, int col)
    {
        g().setCurrentCell(row, col);
        w_->MsFlexGridEnterCell();
    }
    // A new empty line at the end (the Insert key); its row.
    int lineaNueva()
    {
        int tecla = keys::Insert;
        w_->MSFlexGridKeyDown(tecla, 0);
        return g().Rows() - 1;
    }
    // Types `texto` into the cell and leaves it with `tecla`, as the user does.
    void escribe(int row, int col, const std::string& texto, int tecla = keys::Return)
    {
        va(row, col);
        w_->MsFlexGridDblClick();
        w_->TxtEdit.Text = texto;
        w_->txtEditKeyDown(tecla, 0);
    }
    // The row holding an article on the page.
    int fila(const std::string& articulo)
    {
        for (int r = 1; r < g().Rows(); ++r)
            if (sqltext::trim(g().TextMatrix(r, 1)) == articulo)
                return r;
        return -1;
    }
    std::string id(int row) { return g().TextMatrix(row, g().Cols() - 1); }
    // A column of a stored line.
    Variant columna(const std::string& campo, const std::string& id)
    {
        return scalar("SELECT " + campo + " FROM V_MV_VOLANDA WHERE ID = " + id);
    }
};

} // namespace kvo::test
