/*
 * Joins provider, server, user and password into connection texts, passing each value through
 * ConnectionParams::quoteValue while property names stay as written.
 */
#include "data/ConnectionText.h"
#include "data/ado/ConnectionParams.h"

namespace kvo {

namespace {
std::string v(const std::string& value)
{
    return ado::ConnectionParams::quoteValue(value);
}
} // namespace

std::string ConnectionText::sqlServer(const std::string& servidor, const std::string& baseDatos,
                                      const std::string& usuario, const std::string& password,
                                      const std::string& extended)
{
    // `extended` goes in unquoted because it holds whole properties, not one value; when empty,
    // the text just ends in ";".
    return "PROVIDER=SQLOLEDB;Server=" + v(servidor) + ";Database =" + v(baseDatos) + ";UId=" + v(usuario)
        + ";Pwd=" + v(password) + ";" + extended;
}

std::string ConnectionText::oracle(const std::string& baseDatos, const std::string& usuario,
                                   const std::string& password)
{
    return "Provider=OraOLEDB.Oracle.1;Data Source=" + v(baseDatos) + ";User Id=" + v(usuario) + ";Password="
        + v(password) + ";";
}

std::string ConnectionText::access(const std::string& proveedor, const std::string& baseDatos,
                                   const std::string& cadenaId, const std::string& usuario,
                                   const std::string& cadenaPwd, const std::string& password,
                                   const std::string& extended)
{
    // `cadenaId` and `cadenaPwd` are property names, so they are not quoted and must come without
    // "=", which is added here.
    return "PROVIDER=" + v(proveedor) + ";Data Source =" + v(baseDatos) + ";" + cadenaId + "=" + v(usuario) + ";"
        + cadenaPwd + "=" + v(password) + ";" + extended;
}

std::string ConnectionText::databasePassword(const std::string& prefijo, const std::string& password)
{
    // No "=" is added here, so `prefijo` must bring it: "X=" with "abc" gives "X=abc;".
    return prefijo + v(password) + ";";
}

} // namespace kvo
