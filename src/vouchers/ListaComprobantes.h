#pragma once
#include "platform/Variant.h"
#include <functional>
#include <string>
#include <vector>

namespace kvo {

// The state of a list view in report view: column headers, items (text, sub-items, small image,
// check mark), the selected item, check boxes on or off, and the sort. The Qt view shows it and
// writes the user's selection, ticks and header clicks back.
class ListaComprobantes {
public:
    struct Columna {
        std::string Text;
        int Width = 0;   // twips
    };
    struct Item {
        std::string Text;
        std::vector<std::string> SubItems;   // SubItems[0] is sub-item 1
        int SmallIcon = 0;                   // 1-based image index, 0 none
        bool Checked = false;
        // The value of a number or date cell, column 0 first, which the sort compares; a cell
        // without one (Empty, or beyond the vector) sorts by its text.
        std::vector<Variant> Valores;

        // Column n: 0 the text, n the sub-item n; empty when the item has none.
        const std::string& columna(int n) const;
    };

    std::vector<Columna> ColumnHeaders;
    std::vector<Item> ListItems;
    int Selected = -1;          // index in ListItems, -1 none
    bool Checkboxes = false;
    bool Sorted = false;
    int SortKey = 0;
    bool Descending = false;

    void limpiar()
    {
        ListItems.clear();
        Selected = -1;
    }
    // A header click: sorted by that column, the one direction flag flipped.
    void ordenarPor(int columna);
    // Puts the items in the sort order when sorting is on (stable): blank cells first, then numbers
    // and dates by value, then texts.
    void aplicarOrden();

    // Told when the items or headers were rebuilt, so a view reloads.
    std::function<void()> cambio;
};

} // namespace kvo
