#pragma once

namespace kvo {

class GridModel;

// Told of every change of a GridModel, whether the user (through a view) or code made it.
// A view repaints from these; a host without a view can take the cell events from here.
// Handlers may change the model again (an EnterCell handler that moves the current column).
class GridObserver {
public:
    virtual ~GridObserver() = default;

    // Texts or colours of the block rows row1..row2, columns col1..col2 changed.
    virtual void cellsChanged(int row1, int col1, int row2, int col2) {}
    // Anything else that moves cells: rows, columns, fixed counts, widths, heights,
    // alignment, Clear, Refresh, or Redraw switched back on.
    virtual void layoutChanged() {}
    // Rows were added or removed, and what fewer rows pull back with them: nothing of the columns
    // moved. Unless taken apart, a layout change.
    virtual void rowsChanged() { layoutChanged(); }
    // The current cell is about to change: Row and Col still name the cell being left.
    virtual void leaveCell() {}
    // The current cell changed: Row and Col name the new cell. Followed by rowColChange().
    virtual void enterCell() {}
    virtual void rowColChange() {}
    // RowSel or ColSel changed (a move of the current cell collapses the selection too).
    virtual void selChange() {}
    // TopRow or LeftCol changed.
    virtual void scroll() {}
    // The model is going away; drop every pointer to it.
    virtual void modelDestroyed(GridModel& model) {}
};

} // namespace kvo
