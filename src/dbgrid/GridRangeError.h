#pragma once
#include <stdexcept>
#include <string>

namespace kvo {

// A grid addressed outside its rows or columns, or given a value it cannot hold (a negative
// width, an unknown alignment code). Callers rely on valid indices, so this is a programming
// error: it is thrown, never silently clamped. The text starts as the grids' own error does.
class GridRangeError : public std::out_of_range {
public:
    explicit GridRangeError(const std::string& detail)
        : std::out_of_range("Subscript out of range: " + detail) {}
};

} // namespace kvo
