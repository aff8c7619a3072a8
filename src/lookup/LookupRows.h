#pragma once
#include "lookup/LookupColumn.h"
#include "platform/Variant.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// One row of the list lookup: where its texts are kept, its tick and its text colour.
struct LookupRow {
    uint32_t firstCell = 0;           // its cells are cellCount slots of the list's from here
    uint32_t cellCount = 0;
    bool ticked = false;
    std::optional<uint32_t> colour;   // OLE colour 0x00BBGGRR; none: the list's own
};

// What the list lookup shows: its columns and rows in the list's current order, with the
// selected row. Columns are numbered from 1 as the dialog names them (column 1 is the row's
// text); rows from 0.
class LookupRows {
public:
    void clear();
    void setColumns(std::vector<LookupColumn> columns);
    const std::vector<LookupColumn>& columns() const { return columns_; }
    std::vector<LookupColumn>& columns() { return columns_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }

    // A row's texts are kept in one buffer for the whole list, so that a list of thousands of
    // rows is not thousands of allocations: the row under way takes the cells appended, one
    // after another, until endRow.
    void beginRow();   // drops the cells of a row left unended (its reading threw)
    void appendCell(std::string_view text);
    // The row's next cell from a value as read: a text trimmed (the first column of every blank,
    // the others of spaces), Null empty, a number kept as read and written only when its text is
    // asked for (most rows of a long list are never shown), a date or truth value written now.
    void appendValue(const Variant& value);
    void endRow(bool ticked, std::optional<uint32_t> colour);
    void add(const std::vector<std::string>& cells, bool ticked = false, std::optional<uint32_t> colour = std::nullopt);
    // Room for `n` more rows of `cells` cells each, their texts taking about as much room a row as
    // the rows so far: a long list read in batches then grows no buffer again.
    void reserve(std::size_t n, std::size_t cells);
    std::size_t size() const { return rows_.size(); }
    const LookupRow& row(std::size_t i) const { return rows_.at(i); }
    LookupRow& row(std::size_t i) { return rows_.at(i); }

    // The text of column `column` (from 1) of a row as the list shows it; empty for a column that
    // does not exist.
    std::string value(std::size_t row, int column) const;
    QString shownText(std::size_t row, int column) const;
    // The text of the column captioned `caption` (as IndiceColumna finds it); empty when none is.
    std::string value(std::size_t row, const std::string& caption) const;
    // Calls `f` with the text of a cell, valid during the call only.
    template <class F>
    decltype(auto) withText(std::size_t row, int column, F&& f) const
    {
        const Cell* c = cell(row, column);
        if (!c)
            return f(std::string_view());
        if (c->number == kText)
            return f(std::string_view(text_).substr(c->start, c->size));
        const std::string written = numberText(*c, column);
        return f(std::string_view(written));
    }
    void setValue(std::size_t row, int column, std::string text);

    // Position (from 1) of the first column whose caption, trimmed, equals the trimmed caption
    // without regard to case; 0 when none.
    int IndiceColumna(const std::string& Columna) const;
    // Position (from 1, in the current order) of the first row whose column `Clave` (0 the row's
    // text, n the n-th further column), trimmed, begins with the trimmed `QueValor` without
    // regard to case; an empty text matches the first row; 0 when none matches.
    long Busqueda(int Clave, const std::string& QueValor) const;

    // Sorts the rows by the texts of a column (from 1), without regard to case; equal texts
    // keep their order. The selected row stays selected.
    void sort(int column, bool descending);

    std::optional<std::size_t> selected;   // the selected row

private:
    enum : uint32_t { kText, kInteger, kDouble, kAmount };
    struct Cell {
        uint32_t start = 0;          // in text_: its text, or the 8 bytes of a number as read
        uint32_t size : 30 = 0;
        uint32_t number : 2 = kText;
    };
    const Cell* cell(std::size_t row, int column) const;
    std::string numberText(const Cell& c, int column) const;
    // A value other than a text as the list writes it: in the first column plain, further on as
    // codes are written (numbers with the regional decimal separator, dates day first).
    static std::string written(const Variant& value, bool firstColumn);

    std::vector<LookupColumn> columns_;
    std::vector<LookupRow> rows_;
    std::vector<Cell> cells_;   // the rows' cells, row after row
    std::string text_;          // the cells' texts, one after another
    uint32_t rowStart_ = 0;     // the first cell of the row under way
};

} // namespace kvo
