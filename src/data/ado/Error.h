#pragma once
#include <string>

namespace kvo::ado {

// One entry of a connection's Errors collection, as ADO's Error object carries it.
struct Error {
    long Number = 0;            // ADO number: a provider HRESULT (Constants.h) or an ADO error (3704 ...)
    std::string Description;
    std::string Source;         // who raised it ("kvo.sqlite", "kvo.ado", the ODBC driver ...)
    std::string SQLState;       // five characters ("23000", "42S02"); Jet file errors carry "3024" ...
    long NativeError = 0;       // the SQL Server number (2627, 547, 207, 208, 8152, 18456 ...)
    bool told = false;          // the session showed it itself as it arose: an error box does not repeat it
    std::string Notice{};       // what the user is told, in Spanish, naming what was refused (the trigger's
                                // own text, the file, the disk); empty: the description is that already.
                                // The description, the engine's text, goes to the error log.
};

} // namespace kvo::ado
