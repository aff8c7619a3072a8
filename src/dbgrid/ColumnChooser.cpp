/*
 * Rebuilds the list of columns from three texts and turns it back into texts when a choice is
 * applied. The constructor runs cargar, which puts the chosen columns first and sets the key apart
 * in mCampoClave. The moves and the setters then change only items_ and current_, until
 * cmdAplicar_Click writes gCamposSel, gOrdinalSel and gCamposOrden from them; cancelling leaves
 * those three as they were. listasElegidas uses none of this state and works from the fields it is
 * given.
 */
#include "dbgrid/ColumnChooser.h"
#include "data/SqlText.h"
#include <algorithm>
#include <utility>

namespace kvo {
namespace {

std::string withoutBrackets(std::string text)
{
    std::erase(text, '[');
    std::erase(text, ']');
    return text;
}

// Appends an item to a list, after the separator unless it is the first.
void append(std::string& list, const char* separator, const std::string& item)
{
    if (!list.empty())
        list += separator;
    list += item;
}

// The items of a list that closes each one with "|"; a last item without it counts too.
std::vector<std::string> barItems(const std::string& list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos)
            bar = list.size();
        if (bar > start)
            out.push_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

} // namespace

ColumnChooser::ColumnChooser(std::string campos, std::string camposSel, std::string ordinalSel)
    : gCampos(std::move(campos)), gCamposSel(std::move(camposSel)), gOrdinalSel(std::move(ordinalSel))
{
    cargar(gOrdinalSel);
}

void ColumnChooser::cargar(const std::string& ordinalSel)
{
    Cancelar = false;
    items_.clear();

    // The chosen columns first, selected, in their chosen order; what is left is the key.
    std::string clave;
    if (!sqltext::trim(gCamposSel).empty()) {
        std::string resto = gCamposSel;
        // Only the number of positions matters, not their values, since gCamposSel is already in
        // the chosen order. With "[C], [A], ID" and "0|2|", two items are cut off, C and A, and
        // the rest, " ID", gives the key "ID".
        const size_t posiciones = barItems(ordinalSel).size();
        for (size_t i = 0; i < posiciones; ++i) {
            const size_t comma = resto.find(',');
            const std::string item = resto.substr(0, comma);
            resto = comma == std::string::npos ? std::string() : resto.substr(comma + 1);
            items_.push_back({sqltext::trim(withoutBrackets(item)), true});
        }
        clave = sqltext::trim(withoutBrackets(resto));
    }

    // Then every other column in the SQL's order.
    for (const std::string& item : barItems(gCampos)) {
        const std::string texto = withoutBrackets(item);
        // A column already taken above is skipped, but the key must get in although gCamposSel
        // names it, so that it ends the list. From "[A]|[B]|[C]|ID|" with C and A chosen, this
        // adds B and ID.
        if (gCamposSel.find(item) == std::string::npos || sqltext::trim(texto) == clave)
            items_.push_back({texto, false});
    }

    // The key column is never offered: it always ends the choice.
    if (!items_.empty()) {
        // Whichever item stands last is taken for the key, so gCampos has to end with it.
        mCampoClave = items_.back().text;
        items_.pop_back();
    }
    current_ = items_.empty() ? -1 : 0;
}

void ColumnChooser::setCurrent(int index)
{
    // An index out of range, -1 included, changes nothing, so current_ stays a valid position, or
    // -1 in an empty list.
    if (index >= 0 && index < static_cast<int>(items_.size()))
        current_ = index;
}

void ColumnChooser::setSelected(int index, bool selected)
{
    if (index >= 0 && index < static_cast<int>(items_.size()))
        items_[static_cast<size_t>(index)].selected = selected;
}

bool ColumnChooser::ImgSubir_Click()
{
    if (current_ <= 0)
        return false;
    // A moved column keeps its selection, so the chosen ones can be put in order.
    std::swap(items_[static_cast<size_t>(current_)], items_[static_cast<size_t>(current_ - 1)]);
    --current_;
    return true;
}

bool ColumnChooser::ImgBajar_Click()
{
    if (current_ < 0 || current_ + 1 >= static_cast<int>(items_.size()))
        return false;
    std::swap(items_[static_cast<size_t>(current_)], items_[static_cast<size_t>(current_ + 1)]);
    ++current_;
    return true;
}

void ColumnChooser::cmdAplicar_Click()
{
    // The positions written are those of the list as it stands now, after any moves. With B and A
    // selected, then C unselected and the key ID, the results are "[B], [A], [ID]", "0|1|" and
    // "[B], [A], [C], [ID]".
    Cancelar = false;
    gCamposSel.clear();
    gOrdinalSel.clear();
    gCamposOrden.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string bracket = "[" + items_[i].text + "]";
        if (items_[i].selected) {
            append(gCamposSel, ", ", bracket);
            append(gOrdinalSel, "|", std::to_string(i));
        }
        append(gCamposOrden, ", ", bracket);
    }
    const std::string clave = "[" + mCampoClave + "]";
    if (!gCamposSel.empty())
        gCamposSel += ", " + clave;
    append(gCamposOrden, ", ", clave);
    if (!gOrdinalSel.empty())
        gOrdinalSel += "|";
}

void ColumnChooser::cmdTodos_Click()
{
    for (Item& item : items_)
        item.selected = true;
    cmdAplicar_Click();
}

void ColumnChooser::ImgCancelar_Click()
{
    Cancelar = true;
}

ColumnChooser::Listas ColumnChooser::listasElegidas(const std::vector<FieldDesc>& campos, const std::string& clave,
                                                    int formatDate)
{
    Listas r;
    for (const FieldDesc& f : campos) {
        if (!f.displayable())
            continue;
        const std::string bracket = "[" + f.name + "]";
        if (f.isDate()) {
            // The date item brings its own separator, so it is joined with += and not with append,
            // which would add a second comma.
            r.camposSel += ColumnLists::dateItem(f.name, formatDate, r.camposSel.empty());
            append(r.camposElegidos, ",", bracket);
        } else {
            append(r.camposSel, ", ", bracket);
            append(r.camposElegidos, ", ", bracket);
        }
    }
    const std::string k = clave.empty() ? std::string("ID") : clave;
    append(r.camposSel, ", ", k);
    append(r.camposElegidos, ", ", k);
    return r;
}

} // namespace kvo
