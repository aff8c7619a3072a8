/*
 * Stores the list's cells in two shared buffers: cells_ says where each cell's bytes lie in text_,
 * and a row record only points at a run of cells. A row is filled by beginRow, appended cells and
 * endRow, with rowStart_ marking where the unfinished row begins. Reading goes through cell and
 * withText, which writes a number out on demand. Sorting moves row records only; cells and texts
 * stay where they are.
 */
#include "lookup/LookupRows.h"
#include "app/Formato.h"
#include "platform/ClsFunciones.h"
#include "platform/Trim.h"
#include <QString>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace kvo {

void LookupRows::clear()
{
    columns_.clear();
    rows_.clear();
    cells_.clear();
    text_.clear();
    rowStart_ = 0;
    selected.reset();
}

void LookupRows::setColumns(std::vector<LookupColumn> columns)
{
    columns_ = std::move(columns);
}

void LookupRows::reserve(std::size_t n, std::size_t cells)
{
    rows_.reserve(rows_.size() + n);
    cells_.reserve(cells_.size() + n * cells);
    // Takes the mean text size of the rows so far plus one byte, with a quarter to spare: 200 rows
    // holding 10000 bytes give 51 each, so 800 more rows reserve 800 * 51 * 5 / 4 = 51000 bytes.
    // Without rows the division would be by zero.
    if (!rows_.empty())
        text_.reserve(text_.size() + n * (text_.size() / rows_.size() + 1) * 5 / 4);
}

void LookupRows::beginRow()
{
    // Cells from rowStart_ on belong to a row that never reached endRow. The text is cut first,
    // because its start is read from a cell the next step removes.
    if (cells_.size() > rowStart_) {
        text_.resize(cells_[rowStart_].start);
        cells_.resize(rowStart_);
    }
}

void LookupRows::appendCell(std::string_view text)
{
    cells_.push_back(Cell{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())});
    text_.append(text);
}

void LookupRows::appendValue(const Variant& value)
{
    // No cell since rowStart_ means this value goes into column 1, which has its own trimming
    // rule.
    const bool first = cells_.size() == rowStart_;
    if (const std::string* text = value.textPtr()) {
        appendCell(first ? trimmed(*text) : trimmed(*text, " "));
        return;
    }
    uint32_t number = kText;
    int64_t bits = 0;
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        appendCell({});
        return;
    case Variant::Kind::Integer:
        number = kInteger;
        bits = value.toInt();
        break;
    case Variant::Kind::Double: {
        number = kDouble;
        const double d = value.toDouble();
        std::memcpy(&bits, &d, sizeof bits);
        break;
    }
    case Variant::Kind::Amount:
        number = kAmount;
        bits = value.toAmount().units();
        break;
    default:
        appendCell(written(value, first));
        return;
    }
    Cell c{static_cast<uint32_t>(text_.size()), sizeof bits};
    c.number = number;
    cells_.push_back(c);
    text_.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

std::string LookupRows::numberText(const Cell& c, int column) const
{
    int64_t bits = 0;
    // A number's 8 bytes follow texts of any length and may lie at an unaligned position, so they
    // are copied out instead of read through a pointer.
    std::memcpy(&bits, text_.data() + c.start, sizeof bits);
    Variant value;
    if (c.number == kInteger) {
        value = Variant(static_cast<long long>(bits));
    } else if (c.number == kDouble) {
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        value = Variant(d);
    } else {
        value = Variant(Amount::fromUnits(bits));
    }
    return written(value, column == 1);
}

std::string LookupRows::written(const Variant& value, bool firstColumn)
{
    static const ClsFunciones funciones;
    return firstColumn ? std::string(trimmed(value.toText())) : funciones.FormatoClave(value);
}

void LookupRows::endRow(bool ticked, std::optional<uint32_t> colour)
{
    rows_.push_back(LookupRow{rowStart_, static_cast<uint32_t>(cells_.size() - rowStart_), ticked, colour});
    rowStart_ = static_cast<uint32_t>(cells_.size());
}

void LookupRows::add(const std::vector<std::string>& cells, bool ticked, std::optional<uint32_t> colour)
{
    for (const std::string& c : cells)
        appendCell(c);
    endRow(ticked, colour);
}

const LookupRows::Cell* LookupRows::cell(std::size_t row, int column) const
{
    const LookupRow& r = rows_.at(row);
    // Column 0 (a caption not found) and columns past the row's own cells give nullptr, which
    // withText turns into an empty text. A row out of range throws from at().
    if (column < 1 || static_cast<std::size_t>(column) > r.cellCount)
        return nullptr;
    return &cells_[r.firstCell + static_cast<std::size_t>(column - 1)];
}

std::string LookupRows::value(std::size_t row, int column) const
{
    return withText(row, column, [](std::string_view t) { return std::string(t); });
}

QString LookupRows::shownText(std::size_t row, int column) const
{
    return withText(row, column,
                    [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); });
}

std::string LookupRows::value(std::size_t row, const std::string& caption) const
{
    return value(row, IndiceColumna(caption));
}

void LookupRows::setValue(std::size_t row, int column, std::string text)
{
    LookupRow& r = rows_.at(row);
    if (column < 1)
        return;
    // Setting column 5 of a three-cell row copies its three cells to the end and adds two empty
    // ones. This must not happen between beginRow and endRow, since moving rowStart_ would cut the
    // unfinished row off from its cells.
    if (r.cellCount < static_cast<std::size_t>(column)) {
        // The row grows: its cells move to the end, with empty ones up to the column.
        const uint32_t first = static_cast<uint32_t>(cells_.size());
        for (uint32_t i = 0; i < r.cellCount; ++i)
            cells_.push_back(cells_[r.firstCell + i]);
        cells_.resize(first + static_cast<std::size_t>(column));
        r.firstCell = first;
        r.cellCount = static_cast<uint32_t>(column);
        // Without this the next beginRow would take the moved cells for an unfinished row and drop
        // them.
        rowStart_ = static_cast<uint32_t>(cells_.size());
    }
    // The old text stays in the buffer unused until the rows are cleared: a quantity typed now
    // and then, not worth a compaction.
    cells_[r.firstCell + static_cast<std::size_t>(column - 1)] =
        Cell{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size()), kText};
    text_.append(text);
}

int LookupRows::IndiceColumna(const std::string& Columna) const
{
    const std::string_view wanted = trimmed(Columna);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (igualSinMayusculas(trimmed(columns_[i].caption), wanted))
            return static_cast<int>(i + 1);
    return 0;
}

long LookupRows::Busqueda(int Clave, const std::string& QueValor) const
{
    const std::string_view q = trimmed(QueValor);
    const QString wanted = QString::fromUtf8(q.data(), static_cast<qsizetype>(q.size()));
    // Clave counts columns from 0 and shownText from 1, hence the + 1.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (shownText(i, Clave + 1).trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return static_cast<long>(i + 1);
    return 0;
}

void LookupRows::sort(int column, bool descending)
{
    // Each text is written out once here instead of at every comparison. Numbers are compared as
    // texts too, so 10 comes before 9.
    std::vector<QString> keys;
    keys.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        keys.push_back(shownText(i, column));
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = keys[a].compare(keys[b], Qt::CaseInsensitive);
        // Both directions compare strictly, so equal texts count as unordered and the stable sort
        // keeps their order, descending as well.
        return descending ? c > 0 : c < 0;
    });
    std::vector<LookupRow> sorted;
    sorted.reserve(rows_.size());
    std::optional<std::size_t> newSelected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The selection is a position, so it must follow its row: with row 4 selected and order[0]
        // equal to 4, it becomes 0.
        if (selected && order[i] == *selected)
            newSelected = i;
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sorted);
    selected = newSelected;
}

} // namespace kvo
