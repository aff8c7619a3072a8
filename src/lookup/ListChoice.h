#pragma once
#include "lookup/LookupRows.h"
#include "platform/Variant.h"
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// What "&Aceptar" of the list lookup hands back.
class ListChoice {
public:
    struct Result {
        std::vector<Variant> valores;
        std::optional<Variant> valorDevuelto;   // none: ValorDevuelto stays as it was
        bool operator==(const Result&) const = default;
    };

    // With check boxes: the CampoDevuelto values of the ticked rows in list order (an empty
    // CampoDevuelto becomes the caption of column 1). Without: for the selected row, its values
    // of the CmpsDevueltos columns, then ValorDevuelto its CampoDevuelto value (or, with a blank
    // CampoDevuelto, the last value taken); nothing without a selected row. A caption that
    // matches no column gives an empty value.
    static Result accept(const LookupRows& rows, bool checkBoxes, std::string& campoDevuelto,
                         const std::vector<std::string>& cmpsDevueltos);
};

} // namespace kvo
