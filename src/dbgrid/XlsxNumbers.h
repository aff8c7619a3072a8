#pragma once
#include <string>
#include <string_view>

namespace kvo {
class PrivateFile;
}

namespace kvo::xlsx {

// The workbook library prints every number with sixteen significant digits, so an amount such as
// 638.56 reaches the sheet as 638.5599999999999. These put back the shortest text that reads as
// the same double ("638.56").

// A worksheet's XML with the value of each number cell (a cell without a type) so written.
std::string shortNumbers(std::string_view sheetXml);

// Rewrites the first sheet of the workbook written into `file` so, in place; throws
// std::runtime_error when the workbook cannot be read or written.
void shortenNumbers(PrivateFile& file);

} // namespace kvo::xlsx
