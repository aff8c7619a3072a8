#include "data/PasswordMask.h"
#include <regex>

namespace kvo {

std::string maskPasswords(std::string_view text)
{
    static const std::regex property(R"(((?:pwd|password)\s*=)[^;\r\n]*)", std::regex::icase);
    return std::regex_replace(std::string(text), property, "$1****");
}

} // namespace kvo
