/*
 * Reads and rewrites lines of two fields, a table name and its widths. field() takes one field and
 * moves the position on, parse() demands exactly two, and lines() supplies the lines without their
 * ends to both read() and write(). Neither of these applies tableKey(), so the caller passes the
 * name already mapped. write() builds the complete new text in memory before anything is put on
 * disk.
 */
#include "lookup/ColumnWidthsFile.h"
#include "app/Formato.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Trim.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace kvo {
namespace {

namespace fs = std::filesystem;

// A line's two fields, as the file's writer quotes them; nullopt for a line that is not so.
struct Fields {
    std::string table;
    std::string widths;
};

// `at` goes in as the start of the field and comes out just past it, on the comma or the line's
// end when the line is well formed. An opening quote that is never closed gives nullopt.
std::optional<std::string> field(const std::string& line, std::size_t& at)
{
    while (at < line.size() && line[at] == ' ')
        ++at;
    std::string out;
    if (at < line.size() && line[at] == '"') {
        const std::size_t close = line.find('"', at + 1);
        if (close == std::string::npos)
            return std::nullopt;
        out = line.substr(at + 1, close - at - 1);
        at = close + 1;
        while (at < line.size() && line[at] == ' ')
            ++at;
    } else {
        const std::size_t comma = line.find(',', at);
        out = trimmed(std::string_view(line).substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        at = comma == std::string::npos ? line.size() : comma;
    }
    return out;
}

std::optional<Fields> parse(const std::string& line)
{
    std::size_t at = 0;
    auto table = field(line, at);
    if (!table || at >= line.size() || line[at] != ',')
        return std::nullopt;
    ++at;
    auto widths = field(line, at);
    // The second field must reach the line's end, so a third field or text after the closing quote
    // makes the line unreadable.
    if (!widths || at != line.size())
        return std::nullopt;
    return Fields{*table, *widths};
}

std::vector<std::string> lines(const std::string& file)
{
    std::vector<std::string> out;
    // A missing file simply yields no lines, so write() then creates one with a single line.
    // Binary mode leaves the CR in place, and it is removed below because write() adds its own.
    std::ifstream in(file, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        out.push_back(l);
    }
    // A last line ending the file without a line end is a line all the same; a blank end is not.
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

} // namespace

std::string ColumnWidthsFile::path()
{
    return programFile(FileName);
}

std::string ColumnWidthsFile::tableKey(const std::string& mTabla)
{
    return igualSinMayusculas(mTabla, "Stk_ma_articulos") ? std::string("VT_MA_ARTICULOS") : mTabla;
}

void ColumnWidthsFile::read(const std::string& file, const std::string& table, std::vector<double>& widths)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return;
    for (const std::string& l : lines(file)) {
        const auto f = parse(l);
        if (!f)
            return;
        if (!igualSinMayusculas(f->table, table))
            continue;
        std::string rest = f->widths;
        for (double& w : widths) {
            const std::size_t bar = rest.find('|');
            // Only a width closed by "|" counts. With three columns, "1200|800|" sets the first
            // two and the third keeps the value it came with.
            if (bar == std::string::npos)
                return;
            // Written by the program, perhaps under another user's settings: "123.456" is never 123456.
            w = storedAmount(rest.substr(0, bar)).toDouble();
            rest = rest.substr(bar + 1);
        }
    }
}

std::string ColumnWidthsFile::widthText(double twips)
{
    char buf[32];
    // Rounded to single precision and then to seven digits: 1234.56789 gives "1234.568", or
    // "1234,568" where the separator is a comma. That comma does not split the line, since line()
    // puts the widths in quotes.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(static_cast<float>(twips)));
    std::string text = buf;
    for (char& c : text)
        if (c == '.')
            c = locale().decimalSeparator;
    return text;
}

std::string ColumnWidthsFile::line(const std::string& table, const std::vector<double>& widths)
{
    std::string w;
    // The last width gets its "|" too, because read() takes no value without one.
    for (double x : widths)
        w += widthText(x) + "|";
    return "\"" + table + "\",\"" + w + "\"";
}

void ColumnWidthsFile::write(const std::string& file, const std::string& table, const std::vector<double>& widths)
{
    // The work file is placed in the target's own folder, so both are reached through the same
    // directory.
    const fs::path target(file);
    std::string text;
    for (const std::string& l : lines(file)) {
        const auto f = parse(l);
        // Every line of the table is dropped, repeated ones included, and the new one goes at the
        // end. A line that cannot be parsed is kept as it stands.
        if (f && igualSinMayusculas(f->table, table))
            continue;
        text += l + "\r\n";
    }
    text += line(table, widths) + "\r\n";
    // Written whole to the work file, then put in place in one step.
    if (!writeInstallationFile(file, text, (target.parent_path() / WorkFileName).string()))
        throw std::runtime_error("No se pudo grabar el archivo " + target.string() + ".");
}

} // namespace kvo
