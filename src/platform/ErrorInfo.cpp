#include "platform/ErrorInfo.h"
#include <new>
#include <stdexcept>

namespace kvo {
namespace {

std::string trimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

ErrorInfo ErrorInfo::fromException(const std::exception& e, std::string source)
{
    ErrorInfo info;
    info.Description = e.what();
    info.Source = std::move(source);
    if (dynamic_cast<const std::invalid_argument*>(&e) || dynamic_cast<const std::out_of_range*>(&e))
        info.Number = 5;
    else if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e))
        info.Number = 6;
    else if (dynamic_cast<const std::bad_alloc*>(&e))
        info.Number = 7;
    else
        info.Number = 440;
    return info;
}

std::string ErrorInfo::dialogMessage(const ErrorInfo& error)
{
    return "Ha ocurrido el Siguiente Error (" + std::to_string(error.Number) + ") " + trimBlanks(error.Description);
}

std::string ErrorInfo::dialogTitle(const ErrorInfo& error, const std::string& routine)
{
    std::string title = error.Source;
    const std::string name = trimBlanks(routine);
    if (!name.empty())
        title += " - " + name;
    return title + " Aviso al operador!!! ";
}

} // namespace kvo
