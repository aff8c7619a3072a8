#pragma once
#include <string>

namespace kvo {

// The connection texts DB_Dll builds from its fields. Each value is written so that it reads back
// whole: a value holding ";", a quote or edge blanks is quoted, so what a user types into a box
// can never add a property of its own. Ordinary values go in as they are.
struct ConnectionText {
    // PROVIDER=SQLOLEDB;Server=...;Database =...;UId=...;Pwd=...; followed by `extended`.
    static std::string sqlServer(const std::string& servidor, const std::string& baseDatos, const std::string& usuario,
                                 const std::string& password, const std::string& extended);
    // Provider=OraOLEDB.Oracle.1;Data Source=...;User Id=...;Password=...;
    static std::string oracle(const std::string& baseDatos, const std::string& usuario, const std::string& password);
    // PROVIDER=...;Data Source =...;<cadenaId>=...;<cadenaPwd>=...; followed by `extended`.
    static std::string access(const std::string& proveedor, const std::string& baseDatos, const std::string& cadenaId,
                              const std::string& usuario, const std::string& cadenaPwd, const std::string& password,
                              const std::string& extended);
    // The Access database password part appended after a refused password; `prefijo` is the
    // property name as it goes into the text.
    static std::string databasePassword(const std::string& prefijo, const std::string& password);
};

} // namespace kvo
