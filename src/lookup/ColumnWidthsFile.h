#pragma once
#include <string>
#include <vector>

namespace kvo {

// The column widths file of the list lookups, "CONSULTASLEN.KVD" in the program folder: one text
// line per table, "table","w1|w2|...|" with the widths in twips. Rewritten through
// "CONSULTASLEN.AUX" (made anew) and put in place in one step, so a failed write leaves the file as
// it was. A file of the installation: every user of it reads it (0644).
class ColumnWidthsFile {
public:
    static constexpr const char* FileName = "CONSULTASLEN.KVD";
    static constexpr const char* WorkFileName = "CONSULTASLEN.AUX";

    // The file in the program folder.
    static std::string path();

    // The table whose widths a lookup uses: lookups of the stock article view share those of the
    // article view "VT_MA_ARTICULOS".
    static std::string tableKey(const std::string& mTabla);

    // Applies every line of `table` (any case) in turn to `widths`, column by column, so the last
    // such line wins. A line with fewer widths than columns applies the ones it has and, like any
    // unreadable line, ends the reading (the widths applied stay). A missing file changes nothing.
    static void read(const std::string& file, const std::string& table, std::vector<double>& widths);

    // Rewrites the file with `table`'s line replaced (or added at the end); the other tables'
    // lines stay as they were, in their order. std::runtime_error with the operator's message when
    // the file cannot be written.
    static void write(const std::string& file, const std::string& table, const std::vector<double>& widths);

    // The line of a table (without its line end).
    static std::string line(const std::string& table, const std::vector<double>& widths);
    // The width as the file writes it: the shortest text of a single-precision number, with the
    // regional decimal separator.
    static std::string widthText(double twips);
};

} // namespace kvo
