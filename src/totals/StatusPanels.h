#pragma once
#include <string>
#include <vector>

namespace kvo {

// What MuestraImporte writes: the panels of a status bar (a keyed panel "M3", "BL" or "KG" shows
// that unit's total) and the caption of a label. The window copies them to its widgets.
struct StatusPanel {
    std::string Key;
    std::string Text;
};

struct StatusPanels {
    std::vector<StatusPanel> Panels;   // Panels[0] is the first panel
};

struct AmountLabel {
    std::string Caption;
};

} // namespace kvo
