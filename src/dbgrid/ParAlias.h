#pragma once
#include <string>

namespace kvo {

// One name given with " as " in a grid's SELECT: the expression and the name, both bracketed.
struct ParAlias {
    std::string Expresion;
    std::string Alias;

    bool operator==(const ParAlias&) const = default;
};

} // namespace kvo
