#include "data/ado/CellBuffers.h"
#include <array>
#include <utility>

namespace kvo::ado {
namespace {

constexpr size_t kBuffers = 4;             // recordsets open at once in a lookup, and a few more
constexpr size_t kLargestKept = 1024;      // cells; a larger result's storage goes back to the system
constexpr size_t kLargestText = 4096;      // characters; a batch's text is under a thousand

struct Kept {
    std::array<std::vector<Variant>, kBuffers> buffers;   // an empty capacity is a free place
    std::array<std::string, kBuffers> texts;               // a capacity within the string itself is a free place
};

// Inlined where a buffer or text is taken or given back: a call of its own for every result.
[[gnu::always_inline]] inline Kept& kept()
{
    // Never destroyed: recordsets are still closed by the handlers that run at the process's exit.
    // The database layer is used from one thread.
    static Kept& k = *new Kept;
    return k;
}

} // namespace

// Each kept buffer's capacity is asked once: it is a division by the size of a value.
std::vector<Variant> takeCellBuffer(size_t cells)
{
    std::vector<Variant>* best = nullptr;   // the smallest that holds the cells
    size_t bestRoom = 0;
    for (std::vector<Variant>& b : kept().buffers) {
        const size_t room = b.capacity();
        if (room > 0 && room >= cells && (!best || room < bestRoom)) {
            best = &b;
            bestRoom = room;
        }
    }
    if (best)
        return std::exchange(*best, {});
    std::vector<Variant> fresh;
    fresh.reserve(cells);
    return fresh;
}

void keepCellBuffer(std::vector<Variant>&& cells) noexcept
{
    const size_t room = cells.capacity();
    std::vector<Variant> mine = std::move(cells);
    mine.clear();
    if (room > kLargestKept)
        return;
    std::vector<Variant>* smallest = nullptr;   // a free place, or the smallest kept
    size_t smallestRoom = 0;
    for (std::vector<Variant>& b : kept().buffers) {
        const size_t r = b.capacity();
        if (!smallest || r < smallestRoom) {
            smallest = &b;
            smallestRoom = r;
        }
    }
    if (smallestRoom < room)
        std::swap(*smallest, mine);
}

void roomForText(std::string& text, size_t chars) noexcept
{
    std::string* best = nullptr;   // the smallest that holds the text
    for (std::string& t : kept().texts)
        if (t.capacity() >= chars && (!best || t.capacity() < best->capacity()))
            best = &t;
    if (best)
        best->swap(text);
}

void giveBackText(std::string& text) noexcept
{
    // A text as short as a string holds in itself has no storage to keep.
    if (text.capacity() <= std::string().capacity() || text.capacity() > kLargestText)
        return;
    std::string* smallest = &kept().texts[0];   // a free place, or the smallest kept
    for (std::string& t : kept().texts)
        if (t.capacity() < smallest->capacity())
            smallest = &t;
    if (smallest->capacity() < text.capacity())
        smallest->swap(text);
}

} // namespace kvo::ado
