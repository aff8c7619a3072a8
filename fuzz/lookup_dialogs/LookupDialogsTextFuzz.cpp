// Feeds arbitrary bytes to the text readers of the list lookup. The first byte chooses:
// - a search text: the LIKE literal of a new search always holds the text as one SQL string that
//   reads back to exactly the typed text (apostrophes doubled, wildcards escaped);
// - a column widths file: reading any file never fails, and rewriting one table's line keeps every
//   other line as it was, in order, and ends with the table's new line.
#include "lookup/ColumnWidthsFile.h"
#include "lookup/NarrowingStatement.h"
#include "platform/ProgramFolder.h"
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// The text a SQL string literal stands for, with LIKE's escape character undone; the literal must
// end where the text does (an ESCAPE clause may follow it).
void searchText(const std::string& text)
{
    const std::string literal = kvo::NarrowingStatement::likeLiteral("", text, "", false);
    check(!literal.empty() && literal[0] == '\'');
    std::string read;
    std::size_t i = 1;
    for (;; ++i) {
        check(i < literal.size());
        if (literal[i] == '\'') {
            if (i + 1 < literal.size() && literal[i + 1] == '\'') {
                read += '\'';
                ++i;
                continue;
            }
            break;
        }
        read += literal[i];
    }
    const std::string rest = literal.substr(i + 1);
    check(rest.empty() || rest == " ESCAPE '\\'");
    std::string unescaped;
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (!rest.empty() && read[k] == '\\') {
            check(k + 1 < read.size());
            ++k;
        }
        unescaped += read[k];
    }
    check(unescaped == text);
}

std::vector<std::string> lines(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l))
        out.push_back(l);
    return out;
}

void widthsFile(const std::string& bytes)
{
    static const std::string file = kvo::programFile("CONSULTASLEN_fuzz.KVD");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<double> widths(4, 7.0);
    kvo::ColumnWidthsFile::read(file, "FUZZ", widths);

    const std::vector<std::string> before = lines(file);
    const std::vector<double> written = {1440, 960.5, 2880, 15};
    kvo::ColumnWidthsFile::write(file, "FUZZ", written);
    const std::vector<std::string> after = lines(file);
    check(!after.empty() && after.back() == kvo::ColumnWidthsFile::line("FUZZ", written) + "\r");
    // Every other line stays, in order (a line of the table itself may go).
    std::size_t k = 0;
    for (std::size_t j = 0; j + 1 < after.size(); ++j) {
        while (k < before.size() && before[k] != after[j] && before[k] + "\r" != after[j])
            ++k;
        check(k < before.size());
        ++k;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        searchText(bytes);
    else
        widthsFile(bytes);
    return 0;
}
