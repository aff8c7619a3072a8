#include "data/ado/sqlite/TextCollation.h"
#include <cstdint>

namespace kvo::ado::sqlite {
namespace {

// Base letters of U+0100..U+017F ('*': no base letter, only the case is folded).
constexpr char kLatinExtA[] =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnn**oooooo**rrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(sizeof(kLatinExtA) == 129);

// Base letters of U+00C0..U+00FF ('*': kept, lower-cased when it has a lower case).
constexpr char kLatin1[] = "aaaaaa*ceeeeiiii*nooooo*ouuuuy**aaaaaa*ceeeeiiii*nooooo*ouuuuy*y";
static_assert(sizeof(kLatin1) == 65);

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xFF) {
        char b = kLatin1[c - 0xC0];
        if (b != '*')
            return static_cast<char32_t>(b);
        if (c == 0xD0 || c == 0xF0)   // Ð ð
            return 'd';
        if (c == 0xC6 || c == 0xDE)   // Æ Þ
            return c + 0x20;
        return c;
    }
    if (c >= 0x100 && c <= 0x17F) {
        char b = kLatinExtA[c - 0x100];
        if (b != '*')
            return static_cast<char32_t>(b);
        return c | 1;   // the pairs there are upper even, lower odd
    }
    if (c >= 0x391 && c <= 0x3A9)   // Greek capitals
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)   // Cyrillic capitals
        return c + 0x20;
    return c;
}

// Reads one code point at i (advancing i); a byte that starts no valid sequence reads as
// 0x110000 + byte so that it still compares consistently.
char32_t next(std::string_view s, size_t& i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || c >= 0xF8 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0x110000u + c;
    }
    char32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0x110000u + c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

std::string_view cutTrailingBlanks(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}

// One pattern element at p: a literal, '_', or a [set]; matches the folded character c.
// Returns false when the element does not match; advances p past it either way.
bool matchOne(std::string_view pat, size_t& p, char32_t c, char32_t escape)
{
    size_t start = p;
    char32_t pc = next(pat, p);
    if (escape != 0 && pc == escape && p < pat.size())
        return fold(next(pat, p)) == c;
    if (pc == '_')
        return true;
    if (pc == '[') {
        size_t q = p;
        bool negate = false;
        if (q < pat.size() && pat[q] == '^') {
            negate = true;
            ++q;
        }
        bool any = false, closed = false;
        bool first = true;
        while (q < pat.size()) {
            if (pat[q] == ']' && !first) {
                closed = true;
                ++q;
                break;
            }
            first = false;
            char32_t lo = fold(next(pat, q));
            char32_t hi = lo;
            if (q + 1 < pat.size() && pat[q] == '-' && pat[q + 1] != ']') {
                ++q;
                hi = fold(next(pat, q));
            }
            if (c >= lo && c <= hi)
                any = true;
        }
        if (closed) {
            p = q;
            return any != negate;
        }
        p = start + 1;   // no closing bracket: a literal '['
        return c == '[';
    }
    return fold(pc) == c;
}

} // namespace

int compareCiAi(std::string_view a, std::string_view b)
{
    a = cutTrailingBlanks(a);
    b = cutTrailingBlanks(b);
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        char32_t x, y;
        if ((ca | cb) < 0x80) {
            x = (ca >= 'A' && ca <= 'Z') ? ca + 32u : ca;
            y = (cb >= 'A' && cb <= 'Z') ? cb + 32u : cb;
            ++i;
            ++j;
        } else {
            x = fold(next(a, i));
            y = fold(next(b, j));
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool likeCiAi(std::string_view value, std::string_view pattern, char32_t escape)
{
    value = cutTrailingBlanks(value);
    size_t v = 0, p = 0;
    size_t starP = std::string_view::npos, starV = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == '%' && !(escape == '%')) {
            while (p < pattern.size() && pattern[p] == '%')
                ++p;
            starP = p;
            starV = v;
            continue;
        }
        if (p < pattern.size()) {
            size_t vv = v;
            char32_t c = fold(next(value, vv));
            size_t pp = p;
            if (matchOne(pattern, pp, c, escape)) {
                v = vv;
                p = pp;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        // Let the last % swallow one more character and try again from there.
        next(value, starV);
        v = starV;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

} // namespace kvo::ado::sqlite
