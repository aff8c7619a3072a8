#include "data/PasswordMask.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The end of "pwd =" or "password =" standing at `i`, or 0.
size_t keyEnd(std::string_view text, size_t i)
{
    for (std::string_view key : {std::string_view("password"), std::string_view("pwd")}) {
        if (!sqltext::equalsNoCase(text.substr(i, key.size()), key))
            continue;
        size_t j = i + key.size();
        while (j < text.size() && isSpace(text[j]))
            ++j;
        if (j < text.size() && text[j] == '=')
            return j + 1;
    }
    return 0;
}

// The end of the value starting at `i`: a value in quotes (a doubled quote inside it) up to its
// closing quote, as connection texts quote a value holding ";"; any other up to ";" or the line's end.
size_t valueEnd(std::string_view text, size_t i)
{
    size_t j = i;
    while (j < text.size() && isSpace(text[j]))
        ++j;
    if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
        const char q = text[j];
        for (++j; j < text.size(); ++j) {
            if (text[j] != q)
                continue;
            if (j + 1 < text.size() && text[j + 1] == q)
                ++j;
            else
                return j + 1;
        }
        return text.size();
    }
    const size_t end = text.find_first_of(";\r\n", i);
    return end == std::string_view::npos ? text.size() : end;
}

} // namespace

std::string maskPasswords(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t value = keyEnd(text, i);
        if (value == 0) {
            out += text[i++];
            continue;
        }
        out.append(text.substr(i, value - i));
        out += "****";
        i = valueEnd(text, value);
    }
    return out;
}

} // namespace kvo
