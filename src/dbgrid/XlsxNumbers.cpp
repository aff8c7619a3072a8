/*
 * Shortens the number texts in the sheet of a finished workbook without changing the doubles they
 * stand for. shortenNumbers() reads the whole file into memory, opens those bytes as a zip
 * archive, passes the sheet's XML through shortNumbers() and closes the archive back into the
 * memory source. Only then are the new bytes written over the file, so an error in any earlier
 * step leaves it as it was. Zip and file failures come out as std::runtime_error.
 */
#include "dbgrid/XlsxNumbers.h"
#include "platform/PrivateFile.h"
#include <zip.h>
#include <cerrno>
#include <fcntl.h>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace kvo::xlsx {
namespace {

constexpr const char* kSheet = "xl/worksheets/sheet1.xml";

// The shortest text of the double the library's text reads as; the text itself when it is none.
std::string shortest(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text. An empty text, trailing characters or a value out of
    // range return the text unchanged; "12.50" is read whole and comes back as "12.5".
    if (ec != std::errc() || end != text.data() + text.size())
        return std::string(text);
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    char buf[32];
    const auto [out, ec2] = std::to_chars(buf, buf + sizeof buf, value);
    return ec2 == std::errc() ? std::string(buf, out) : std::string(text);
}

// The file's bytes, read through a name that reaches the open file and no other.
std::string readAll(const PrivateFile& file)
{
    const int fd = ::open(file.openPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("no se pudo leer el libro");
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a negative count an error; the descriptor is closed
        // before either way out.
        if (n <= 0) {
            ::close(fd);
            if (n < 0)
                throw std::runtime_error("no se pudo leer el libro");
            return bytes;
        }
        bytes.append(buf, static_cast<size_t>(n));
    }
}

void writeAll(int fd, const std::string& bytes)
{
    // Emptied first, because the new archive may be shorter than the old one and would leave old
    // bytes at its end. pwrite takes its own offset, so the descriptor's current position does not
    // matter.
    if (::ftruncate(fd, 0) != 0)
        throw std::runtime_error("no se pudo grabar el libro");
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("no se pudo grabar el libro");
        at += static_cast<size_t>(n);
    }
}

// Lets the unique_ptr give up this code's reference to the source on every way out, exceptions
// included.
struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace

std::string shortNumbers(std::string_view xml)
{
    std::string out;
    out.reserve(xml.size());
    size_t from = 0;
    for (;;) {
        // `from` marks the first character not yet copied. Each break leaves the rest to the
        // append after the loop, so XML that ends in mid-cell comes back unchanged from there. The
        // blank in the pattern keeps the col and cols elements from matching.
        const size_t cell = xml.find("<c ", from);
        if (cell == std::string_view::npos)
            break;
        const size_t tagEnd = xml.find('>', cell);
        if (tagEnd == std::string_view::npos)
            break;
        const std::string_view tag = xml.substr(cell, tagEnd - cell);
        const size_t value = tagEnd + 1;
        // A typed cell (text, boolean, formula text) keeps its value; so does an empty one.
        if (tag.find(" t=\"") != std::string_view::npos || tag.back() == '/' || xml.substr(value, 3) != "<v>") {
            out.append(xml.substr(from, value - from));
            from = value;
            continue;
        }
        const size_t close = xml.find("</v>", value + 3);
        if (close == std::string_view::npos)
            break;
        out.append(xml.substr(from, value + 3 - from));
        out += shortest(xml.substr(value + 3, close - value - 3));
        // The next search starts at the closing tag, which is copied with the following piece. For
        // a cell holding 12.50, the text up to the value's opening tag is copied, then "12.5", and
        // the rest follows unchanged.
        from = close;
    }
    out.append(xml.substr(from));
    return out;
}

void shortenNumbers(PrivateFile& file)
{
    const std::string bytes = readAll(file);
    zip_error_t error;
    zip_error_init(&error);
    // The source does not own `bytes` (the 0 says not to free them), so the string must outlive
    // it; being declared earlier, it does.
    std::unique_ptr<zip_source_t, SourceFree> source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!source)
        throw std::runtime_error(zip_error_strerror(&error));
    zip_source_keep(source.get());   // the archive's close must leave it for the new bytes to be read
    zip_t* archive = zip_open_from_source(source.get(), 0, &error);
    if (!archive) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(why);
    }
    // zip_discard drops the archive without writing it. The message is already a std::string by
    // then, which matters because the text of zip_strerror belongs to the archive.
    auto fail = [&](const std::string& why) {
        zip_discard(archive);
        throw std::runtime_error(why);
    };

    zip_stat_t st;
    zip_file_t* entry = zip_stat(archive, kSheet, 0, &st) == 0 ? zip_fopen(archive, kSheet, 0) : nullptr;
    if (!entry)
        fail("el libro no tiene hoja");
    std::string sheet(static_cast<size_t>(st.size), '\0');
    const zip_int64_t read = zip_fread(entry, sheet.data(), st.size);
    zip_fclose(entry);
    if (read != static_cast<zip_int64_t>(st.size))
        fail("no se pudo leer la hoja del libro");

    const std::string written = shortNumbers(sheet);
    // The replacement only points at `written`, which is read when the archive closes; the string
    // must stay alive and unchanged until then.
    zip_source_t* replacement = zip_source_buffer(archive, written.data(), written.size(), 0);
    if (!replacement)
        fail(zip_strerror(archive));
    // On success the archive takes over the replacement; on failure it is still ours and has to be
    // freed here.
    if (zip_file_replace(archive, static_cast<zip_uint64_t>(st.index), replacement, 0) < 0) {
        zip_source_free(replacement);
        fail(zip_strerror(archive));
    }
    // A failed close leaves the archive open, so fail() can discard it. After a successful one it
    // is gone, and later errors must throw directly.
    if (zip_close(archive) < 0)
        fail(zip_strerror(archive));

    zip_stat_t whole;
    if (zip_source_stat(source.get(), &whole) < 0 || zip_source_open(source.get()) < 0)
        throw std::runtime_error("no se pudo armar el libro");
    std::string result(static_cast<size_t>(whole.size), '\0');
    const zip_int64_t n = zip_source_read(source.get(), result.data(), whole.size);
    zip_source_close(source.get());
    if (n != static_cast<zip_int64_t>(whole.size))
        throw std::runtime_error("no se pudo armar el libro");
    writeAll(file.fd(), result);
}

} // namespace kvo::xlsx
