#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// What the window's logic knows of a drop-down list: its items, the selected one and whether it
// takes input. The Qt view copies it to its combo box.
struct ComboLista {
    std::vector<std::string> items;
    int ListIndex = -1;          // -1: nothing selected
    bool Enabled = true;

    // The selected item's text; empty when nothing is selected.
    std::string Text() const { return std::string(textoVisto()); }
    // The same, read in place: valid until the list changes.
    std::string_view textoVisto() const
    {
        return ListIndex >= 0 && ListIndex < static_cast<int>(items.size()) ? std::string_view(items[static_cast<size_t>(ListIndex)])
                                                                            : std::string_view();
    }
    void Clear()
    {
        items.clear();
        ListIndex = -1;
    }
};

} // namespace kvo
