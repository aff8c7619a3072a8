/*
 * Sorts the items of a list by one column while keeping the selection on its item. A header click
 * enters through ordenarPor, which updates the sort state, has aplicarOrden reorder the items and
 * then calls cambio. aplicarOrden notifies nobody, so code that calls it directly must tell the
 * view itself.
 */
#include "vouchers/ListaComprobantes.h"
#include "app/Formato.h"
#include <algorithm>
#include <compare>

namespace kvo {
namespace {

// What a cell sorts by: its class (blank, number, date, text), then the value within the class.
struct Clave {
    int clase = 0;
    const Variant* valor = nullptr;
    const std::string* texto = nullptr;
};

// The key points into the item, so it is valid just for the comparison at hand.
Clave clave(const ListaComprobantes::Item& item, int columna)
{
    const std::string& texto = item.columna(columna);
    const Variant* v = columna >= 0 && static_cast<size_t>(columna) < item.Valores.size()
                           ? &item.Valores[static_cast<size_t>(columna)] : nullptr;
    if (v && v->isNumeric())
        return {1, v, &texto};
    if (v && v->isDate())
        return {2, v, &texto};
    return {recorta(texto).empty() ? 0 : 3, nullptr, &texto};
}

// Classes are compared first, so a descending sort reverses them too and blanks end up last. Two
// Amounts compare as Amounts, other numeric pairs as doubles; weak_order gives even NaN a
// consistent place, which stable_sort requires.
std::weak_ordering compara(const Clave& a, const Clave& b)
{
    if (a.clase != b.clase)
        return a.clase <=> b.clase;
    switch (a.clase) {
    case 1:
        if (a.valor->kind() == Variant::Kind::Amount && b.valor->kind() == Variant::Kind::Amount)
            return a.valor->toAmount() <=> b.valor->toAmount();
        return std::weak_order(a.valor->toDouble(), b.valor->toDouble());
    case 2:
        return a.valor->toDate() <=> b.valor->toDate();
    default:
        return *a.texto <=> *b.texto;
    }
}

} // namespace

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
    // The flag starts false, so the first click sorts descending.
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
    // A copy is needed because sorting moves items under the pointer. Of several items with equal
    // texts, the first gets the selection.
    const Item copia = elegido ? *elegido : Item{};
    std::stable_sort(ListItems.begin(), ListItems.end(), [this](const Item& a, const Item& b) {
        const std::weak_ordering o = compara(clave(a, SortKey), clave(b, SortKey));
        return Descending ? o > 0 : o < 0;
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
