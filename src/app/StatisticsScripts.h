#pragma once
#include <string>
#include <string_view>

namespace kvo {

// The statements that give the statistics login what it needs: a login (or an Oracle user) that may
// read and write its own database and nothing more, no server role and no right in the business
// database.
class StatisticsScripts {
public:
    // "EXEC  sp_addlogin N'L', 'P', 'D','Spanish'": the login with its default database.
    static std::string addLogin(std::string_view login, std::string_view password, std::string_view database);
    // The login made a user of the statistics database with read and write rights there. The system
    // procedures run qualified by that database, so the main connection keeps its own database.
    static std::string grantAccess(std::string_view login, std::string_view database);
    // The Oracle user: its own schema is its database; it may connect and keep its tables.
    static std::string oracleUser(std::string_view login, std::string_view password);
    // The text of CDB7.SQL for an administrator to run by hand. It holds no password: the login line
    // takes it from the sqlcmd variable CLAVE_ESTADISTICAS (sqlcmd -v CLAVE_ESTADISTICAS=...).
    static std::string cdb7(std::string_view database, std::string_view login);

    // A name as a bracketed identifier ("]" doubled).
    static std::string bracketed(std::string_view name);
    // Whether a name may serve as an Oracle user name (letters, digits, "_", "$", "#", starting with
    // a letter) or a password inside double quotes (no double quote, no line break).
    static bool oracleName(std::string_view name);
    static bool oraclePassword(std::string_view password);
};

} // namespace kvo
