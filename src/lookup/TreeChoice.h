#pragma once
#include "lookup/LookupTree.h"
#include "platform/Variant.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// What "&Aceptar" of the tree lookup hands back, by the kind of code the caller asked for:
// "IDFAMILIA" (families), "IDPOSICION" (warehouse positions) or "CODIGO" (cost centres, else
// accounts). Codes are looked up in their table and the row's own value is handed back.
class TreeChoice {
public:
    // The value of `column` in the row of `table` whose `column`, trimmed, equals the trimmed
    // code; nullopt when there is none.
    using Lookup = std::function<std::optional<Variant>(const std::string& table, const std::string& column,
                                                        const std::string& code)>;
    // The look-up through the main database-access object (Null values read as empty text).
    static Lookup database();

    // Single choice: the value for the node's code ("" when not found); nullopt for any other
    // CampoDevuelto (ValorDevuelto then stays as it was).
    static std::optional<Variant> single(const std::string& campoDevuelto, const std::string& code, const Lookup& find);

    // Multiple choice: for each ticked node but the root, in tree order, "IDFAMILIA" and "CODIGO"
    // give the trimmed code and "IDPOSICION" the position found (nothing when not found).
    static std::vector<Variant> multiple(const LookupTree& tree, const std::string& campoDevuelto, const Lookup& find);
};

} // namespace kvo
