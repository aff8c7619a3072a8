#include "lookup/Windows1252.h"
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace kvo {
namespace {

// One conversion descriptor for the length of a call; iconv keeps shift state in it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv no convierte de ") + from + " a " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first input it cannot convert and leaves
    // `in` there.
    bool run(std::string_view& in, std::string& out)
    {
        char buffer[256];
        while (!in.empty()) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

void appendCodePoint(std::string& out, unsigned char c)
{
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

} // namespace

std::string Windows1252::decode(std::string_view bytes)
{
    Converter cv("UTF-8", "WINDOWS-1252");
    std::string out;
    out.reserve(bytes.size());
    while (!cv.run(bytes, out)) {
        // glibc refuses the undefined bytes; take them as Windows does and go on.
        appendCodePoint(out, static_cast<unsigned char>(bytes.front()));
        bytes.remove_prefix(1);
    }
    return out;
}

std::optional<std::string> Windows1252::encode(std::string_view utf8)
{
    Converter cv("WINDOWS-1252", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    while (!cv.run(utf8, out)) {
        // The undefined bytes read back as their control characters; write those the same way.
        const auto b0 = static_cast<unsigned char>(utf8[0]);
        const auto b1 = utf8.size() > 1 ? static_cast<unsigned char>(utf8[1]) : 0;
        const unsigned code = b0 == 0xC2 ? b1 : 0;
        if (code != 0x81 && code != 0x8D && code != 0x8F && code != 0x90 && code != 0x9D)
            return std::nullopt;
        out += static_cast<char>(code);
        utf8.remove_prefix(2);
    }
    return out;
}

} // namespace kvo
