/*
 * Moves rows from an open recordset into the list's row store in batches; a caller repeats read
 * until done. The constructor looks up field positions and stock colours once, and read matches
 * positions as each row goes by. The recordset's current row is the only bookmark between batches.
 */
#include "lookup/LookupLoader.h"
#include "app/Formato.h"
#include "lookup/StockColour.h"
#include "platform/Trim.h"
#include "platform/VectorState.h"

namespace kvo {

LookupLoader::LookupLoader(ado::Recordset& rs, LookupRows& rows, Settings settings)
    : rs_(rs), rows_(rows), settings_(std::move(settings))
{
    // Positions not looked up stay at -1, which no field index equals, so read then leaves out the
    // tick or the colour.
    if (settings_.checkBoxes && !settings_.campoDevuelto.empty()) {
        returned_ = rs_.fieldIndex(settings_.campoDevuelto);
        defaults_ = splitDefaults(settings_.valoresDefault);
    }
    if (settings_.colourStock) {
        puntoPedido_ = rs_.fieldIndex("PUNTOPEDIDO");
        stock_ = rs_.fieldIndex("Stock");
        for (std::size_t i = 0; i < levelColours_.size(); ++i)
            levelColours_[i] = StockColour::colour(settings_.levels[i]);
    }
}

bool LookupLoader::done() const
{
    return rs_.State() != ado::adStateOpen || rs_.Eof();
}

std::vector<std::string> LookupLoader::splitDefaults(const std::string& valoresDefault)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // "A1| |b2" gives "A1" and "b2". An empty text or one ending in a bar gets a last pass whose
    // item is empty and dropped.
    while (from <= valoresDefault.size()) {
        std::size_t bar = valoresDefault.find('|', from);
        if (bar == std::string::npos)
            bar = valoresDefault.size();
        std::string item(trimmed(std::string_view(valoresDefault).substr(from, bar - from)));
        if (!item.empty())
            out.push_back(std::move(item));
        from = bar + 1;
    }
    return out;
}

bool LookupLoader::isDefault(const std::string& value, const std::vector<std::string>& defaults)
{
    const std::string_view v = trimmed(value);
    for (const std::string& d : defaults)
        if (igualSinMayusculas(v, d))
            return true;
    return false;
}

std::size_t LookupLoader::read(std::size_t count)
{
    clearUpperVectorState();   // the window's repaint between two batches may have left them in use
    std::size_t n = 0;
    const long fields = rs_.State() == ado::adStateOpen ? rs_.FieldCount() : 0;
    while (n < count && !done()) {
        rows_.beginRow();
        // The fields the tick and the colour read are taken as the row goes by, not looked up again.
        const Variant* returned = nullptr;
        const Variant* puntoPedido = nullptr;
        const Variant* stock = nullptr;
        for (long i = 0; i < fields; ++i) {
            const Variant& v = rs_.Fields(i).Value();
            rows_.appendValue(v);
            if (i == returned_)
                returned = &v;
            if (i == puntoPedido_)
                puntoPedido = &v;
            if (i == stock_)
                stock = &v;
        }
        bool ticked = false;
        std::optional<uint32_t> colour;
        if (returned && !defaults_.empty())
            ticked = isDefault(returned->toText(), defaults_);
        // Levels count from 1 and the array from 0, so level 1 takes levelColours_[0] and level 4
        // the last entry.
        if (puntoPedido && stock)
            colour = levelColours_[static_cast<std::size_t>(StockColour::level(*puntoPedido, *stock) - 1)];
        rows_.endRow(ticked, colour);
        // Moving on comes last: the pointers above refer to the current row's values, and if
        // reading a field throws, the recordset is still on this row.
        rs_.MoveNext();
        ++n;
    }
    // Done once, after the first batch that leaves rows over. With 1000 records and the position
    // now at 201, room is made for 1000 - 201 + 1 = 800 rows.
    if (!reserved_ && !done()) {
        // The rows read so far tell how much room the rest take.
        rows_.reserve(static_cast<std::size_t>(rs_.RecordCount() - rs_.AbsolutePosition() + 1),
                      static_cast<std::size_t>(fields));
        reserved_ = true;
    }
    return n;
}

} // namespace kvo
