#pragma once
#include "dbgrid/ColumnLists.h"
#include <string>
#include <vector>

namespace kvo {

// What the column chooser window does, without the window: the list of columns with the chosen
// ones first, moving an item up or down, and the texts handed back when the user applies.
class ColumnChooser {
public:
    struct Item {
        std::string text;
        bool selected = false;
    };

    // In: every column followed by "|" ("[A]|[B]|ID|"), the chosen-columns list ("[B], [A], ID")
    // and the positions of the chosen ones, each followed by "|".
    ColumnChooser(std::string campos, std::string camposSel, std::string ordinalSel);

    // --- Public fields ----------------------------------------------------------------------
    std::string gCampos;
    std::string gCamposSel;     // out: "[B], [A], [ID]", or empty when nothing was chosen
    std::string gOrdinalSel;    // out: "0|1|"
    std::string gCamposOrden;   // out: every item in list order, then the key
    bool Cancelar = false;      // out: the user closed the window

    // --- The list ---------------------------------------------------------------------------
    const std::vector<Item>& items() const { return items_; }
    int current() const { return current_; }
    void setCurrent(int index);
    void setSelected(int index, bool selected);
    const std::string& campoClave() const { return mCampoClave; }

    // --- Commands ---------------------------------------------------------------------------
    // The current item one place up (down); false when it is already first (last).
    bool ImgSubir_Click();
    bool ImgBajar_Click();
    void cmdAplicar_Click();
    void cmdTodos_Click();
    void ImgCancelar_Click();

    // The lists that a choice gives the grid, from the fields of the chosen columns as the
    // database describes them (the key column, asked for last, already left out): the select
    // list for CamposSel and the bracketed chosen-columns list, both ending with the key name.
    struct Listas {
        std::string camposSel;
        std::string camposElegidos;
    };
    static Listas listasElegidas(const std::vector<FieldDesc>& campos, const std::string& clave, int formatDate);

private:
    void cargar(const std::string& ordinalSel);

    std::vector<Item> items_;
    int current_ = -1;
    std::string mCampoClave;
};

} // namespace kvo
