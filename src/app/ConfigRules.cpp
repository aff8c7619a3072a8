#include "app/ConfigRules.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include <limits>
#include <stdexcept>

namespace kvo {

using sqltext::equalsNoCase;

bool ConfigRules::si(std::string_view x)
{
    return equalsNoCase(x, "SI");
}

bool ConfigRules::siTrim(std::string_view x)
{
    return equalsNoCase(sqltext::trim(x), "SI");
}

bool ConfigRules::notNo(std::string_view x)
{
    return !equalsNoCase(sqltext::trim(x), "NO");
}

bool ConfigRules::blankOrNo(std::string_view x)
{
    std::string t = sqltext::trim(x);
    return !t.empty() && !equalsNoCase(t, "NO");
}

std::string ConfigRules::trim(std::string_view x)
{
    return sqltext::trim(x);
}

std::optional<int16_t> ConfigRules::number(std::string_view x)
{
    int64_t n = NumberText::leading(x).toIntSaturated();
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(n);
}

// Configuration values are stored text: "10.5" is ten and a half whatever the workstation's
// settings. An amount beyond range is a failed step (the session value keeps what it had).
std::optional<Amount> ConfigRules::amount(std::string_view x)
{
    try {
        return storedAmount(sqltext::trim(x));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::optional<int32_t> ConfigRules::colour(std::string_view x)
{
    std::optional<Amount> a = amount(x);
    if (!a)
        return std::nullopt;
    int64_t n = a->toInt();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(n);
}

} // namespace kvo
