#pragma once
#include "data/ado/Recordset.h"
#include "lookup/LookupRows.h"
#include "platform/Variant.h"
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// Fills the list lookup's rows from an open recordset: the row's text is field 0 trimmed, the
// further columns the display texts of the other fields; rows start ticked when their returned
// value is one of the default values; article rows get their stock colour.
class LookupLoader {
public:
    struct Settings {
        bool checkBoxes = false;
        std::string campoDevuelto;             // the field whose value the default values name
        std::string valoresDefault;            // values separated by "|"
        bool colourStock = false;              // MuestraStock "SI" in an article lookup
        std::array<Variant, 4> levels;         // StkNivel1 .. StkNivel4
    };

    // Takes the recordset's fields (the columns must already be set on `rows`).
    LookupLoader(ado::Recordset& rs, LookupRows& rows, Settings settings);

    // Reads at most `count` rows from the recordset's current row on; returns how many it read.
    std::size_t read(std::size_t count);
    bool done() const;

    // Whether a value is one of the default values: "|"-separated, compared trimmed and without
    // regard to case; empty items name nothing.
    static bool isDefault(const std::string& value, const std::vector<std::string>& defaults);
    static std::vector<std::string> splitDefaults(const std::string& valoresDefault);

private:
    ado::Recordset& rs_;
    LookupRows& rows_;
    Settings settings_;
    std::vector<std::string> defaults_;
    long returned_ = -1;      // the CampoDevuelto field
    long puntoPedido_ = -1;
    long stock_ = -1;
    std::array<std::optional<uint32_t>, 4> levelColours_;   // read once, not per row
    bool reserved_ = false;
};

} // namespace kvo
