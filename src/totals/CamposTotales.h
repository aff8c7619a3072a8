#pragma once
#include <array>

namespace kvo {

// One footer field of the totals dialog as the window is designed: its place in the field array,
// DataField, position in twips inside its frame (FrameTot, or Frame1 for the cascading
// discounts), its design lock and the caption of the label beside it (empty for none).
struct CampoTotales {
    int index;
    const char* dataField;
    int left, top, width, height;
    bool locked;
    bool amarillo;         // the yellow fields: the three tabs and TOTAL
    bool enFrame1;
    const char* etiqueta;
    int etiquetaLeft;      // the label's left edge; its top is the field's
};

inline constexpr int kCamposTotales = 38;

// The 38 fields in index order.
const std::array<CampoTotales, kCamposTotales>& camposTotales();

} // namespace kvo
