#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvo {

// The items of the Insert window's price-list combo: a name, 100 blanks and a four-character
// tail that says what the item is, and the keys taken from the selected item's text.
namespace itemlista {

enum class Tipo { Lista, Separador, Grupo };

// A sale price list: its name, 100 blanks, its code.
std::string lista(const std::string& nombre, const std::string& idLista);
// The line that opens the groups.
std::string separador();
// A group of lists: its name, 100 blanks, "||||".
std::string grupo(const std::string& nombre);

// By the last four characters: "||||" a group, "*|*|" the separator, anything else a list.
Tipo tipo(const std::string& item);
// The last four characters, trimmed.
std::string codigoLista(const std::string& item);
// The first ten characters, trimmed.
std::string nombreGrupo(const std::string& item);
// The key under which the business units of a list or group are kept: the text from the 50th
// character on, trimmed and brought to the key width 4; for a group the first 50 characters instead.
std::string claveUNegocio(const std::string& item);

// The keys of one item as the functions above read them.
struct Claves {
    std::string item;
    Tipo tipo = Tipo::Lista;
    std::string codigoLista;
    std::string nombreGrupo;
};
// The keys of `item`: those in `ultimas` while they were read from the same text, else read again
// into it. A bulk add stores every line under the one selected item, and prices every article on
// it: the text is only compared while it stays the same.
const Claves& claves(std::string_view item, std::optional<Claves>& ultimas);

} // namespace itemlista
} // namespace kvo
