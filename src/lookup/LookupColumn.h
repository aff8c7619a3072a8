#pragma once
#include <string>

namespace kvo {

// One column of the list lookup: its caption, the field it shows (the name its search box
// narrows by), and its width.
struct LookupColumn {
    std::string caption;
    std::string field;
    int letters = 0;        // width in letters "X" by the type and size rules
    double twips = 0;       // width shown (the rules' width, or the one stored for the table)

    bool operator==(const LookupColumn&) const = default;
};

} // namespace kvo
