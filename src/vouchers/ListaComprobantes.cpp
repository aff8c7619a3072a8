#include "vouchers/ListaComprobantes.h"
#include <algorithm>

namespace kvo {

const std::string& ListaComprobantes::Item::columna(int n) const
{
    static const std::string vacio;
    if (n == 0)
        return Text;
    return n >= 1 && static_cast<size_t>(n) <= SubItems.size() ? SubItems[static_cast<size_t>(n) - 1] : vacio;
}

void ListaComprobantes::ordenarPor(int columna)
{
    Sorted = true;
    SortKey = columna;
    Descending = !Descending;
    aplicarOrden();
    if (cambio)
        cambio();
}

void ListaComprobantes::aplicarOrden()
{
    if (!Sorted)
        return;
    const Item* elegido = Selected >= 0 && static_cast<size_t>(Selected) < ListItems.size()
                              ? &ListItems[static_cast<size_t>(Selected)] : nullptr;
    const Item copia = elegido ? *elegido : Item{};
    std::stable_sort(ListItems.begin(), ListItems.end(), [this](const Item& a, const Item& b) {
        return Descending ? a.columna(SortKey) > b.columna(SortKey) : a.columna(SortKey) < b.columna(SortKey);
    });
    if (elegido) {
        // The selection follows its item.
        for (size_t i = 0; i < ListItems.size(); ++i)
            if (ListItems[i].Text == copia.Text && ListItems[i].SubItems == copia.SubItems) {
                Selected = static_cast<int>(i);
                break;
            }
    }
}

} // namespace kvo
