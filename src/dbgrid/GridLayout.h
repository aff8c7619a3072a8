#pragma once

namespace kvo {

// A child's place in twips: left, top, width, height.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
    bool operator==(const TwipsRect&) const = default;
};

// The places of a paged grid's parts at a resize, in twips of the control's size. A new layout
// holds the design places (8265 x 5370); resize() moves them as the bars' alignments say.
struct GridLayout {
    TwipsRect grid{45, 465, 8175, 4125};
    TwipsRect filtros{45, -60, 8205, 540};
    TwipsRect comandos{60, 4530, 8145, 600};
    TwipsRect progreso{6840, 5175, 1320, 165};
    TwipsRect cancelar{5385, 5130, 1395, 225};
    int statusHeight = 255;

    // AlignCommandBar: 1 the command bar above the grid; 0, 2, 3, 4 below it; others leave it.
    // AlignFilterBar: 2 the filter bar below the grid; 0, 1, 3, 4 above it; others leave it.
    void resize(int width, int height, long alignCommandBar, long alignFilterBar);
    int statusTop(int height) const { return height - statusHeight; }
};

} // namespace kvo
