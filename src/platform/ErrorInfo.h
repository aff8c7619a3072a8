#pragma once
#include <exception>
#include <string>

namespace kvo {

// An error as the standard error dialog shows it: a number (0 means no error), its description and
// the source that raised it.
struct ErrorInfo {
    long Number = 0;
    std::string Description;
    std::string Source;
    bool told = false;   // already shown to the user where it arose: the error dialog does not repeat it

    bool isError() const { return Number != 0; }

    // A caught exception, numbered as the runtime numbers such errors: 5 an invalid argument,
    // 6 an overflow, 7 out of memory, 440 anything else.
    // The source is the program that runs unless another is given.
    static ErrorInfo fromException(const std::exception& e, std::string source = {});

    // "Ha ocurrido el Siguiente Error (3709) The connection ..." (description trimmed).
    static std::string dialogMessage(const ErrorInfo& error);
    // The source, " - " and the routine when one is given, then " Aviso al operador!!! ".
    static std::string dialogTitle(const ErrorInfo& error, const std::string& routine);
};

// The name of the program that runs, as its errors and boxes are titled; "insertos" until one is set.
std::string programName();

} // namespace kvo
