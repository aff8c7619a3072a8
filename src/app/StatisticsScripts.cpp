/*
 * Composes the SQL texts that create the statistics login and open its database to it; nothing is
 * executed here. The SQL Server texts pass the values they embed through doubled(). oracleUser()
 * inserts its values unchanged, so a caller has to check them first with oracleName() and
 * oraclePassword().
 */
#include "app/StatisticsScripts.h"
#include "data/SqlText.h"

namespace kvo {

using sqltext::doubled;

// The name a]b gives [a]]b]; a single closing bracket would end the identifier early.
std::string StatisticsScripts::bracketed(std::string_view name)
{
    return "[" + doubled(name, ']') + "]";
}

std::string StatisticsScripts::addLogin(std::string_view login, std::string_view password, std::string_view database)
{
    return "EXEC  sp_addlogin N'" + doubled(login) + "', '" + doubled(password) + "', '" + doubled(database)
        + "','Spanish'";
}

std::string StatisticsScripts::grantAccess(std::string_view login, std::string_view database)
{
    // The three calls are joined by blanks, without GO, so they can be sent as one batch.
    std::string db = bracketed(database) + ".dbo.";
    std::string l = doubled(login);
    return " EXEC " + db + "sp_grantdbaccess @loginame = N'" + l + "' , @name_in_db = N'" + l + "'"
        + " EXEC " + db + "sp_addrolemember N'db_datareader', N'" + l + "'"
        + " EXEC " + db + "sp_addrolemember N'db_datawriter', N'" + l + "'";
}

std::string StatisticsScripts::oracleUser(std::string_view login, std::string_view password)
{
    std::string l(login);
    const char* crlf = "\r\n";
    // Oracle folds the unquoted name to upper case, while the double quotes keep the password's
    // case.
    return "CREATE USER " + l + " IDENTIFIED BY \"" + std::string(password) + "\"" + crlf
        + " DEFAULT TABLESPACE USERS" + crlf
        + " TEMPORARY TABLESPACE TEMP" + crlf
        + " PROFILE Default" + crlf
        + " ACCOUNT UNLOCK" + crlf
        + " QUOTA UNLIMITED ON USERS" + crlf
        + " GRANT CREATE SESSION TO " + l + crlf
        + " GRANT CREATE TABLE TO " + l + crlf;
}

std::string StatisticsScripts::cdb7(std::string_view database, std::string_view login)
{
    // Kept as given because it is embedded in two ways: between brackets, where "]" is doubled,
    // and between quotes in the login line.
    std::string d(database);
    std::string l = doubled(login);
    // The first three lines keep the extra carriage return the suite's scripts have always had.
    std::string t;
    t += "Create Database " + bracketed(d) + " COLLATE Latin1_General_CI_AI \r\r\n";
    // GO ends the batch, so the database exists by the time the batch with USE is compiled.
    t += "GO\r\r\n";
    t += "USE " + bracketed(d) + "\r\r\n";
    t += "EXEC  sp_addlogin N'" + l + "', N'$(CLAVE_ESTADISTICAS)', '" + doubled(d) + "'\r\n";
    t += "EXEC sp_grantdbaccess @loginame = '" + l + "' , @name_in_db ='" + l + "'\r\n";
    t += "EXEC sp_addrolemember N'db_datareader', N'" + l + "'\r\n";
    t += "EXEC sp_addrolemember N'db_datawriter', N'" + l + "'\r\n";
    return t;
}

bool StatisticsScripts::oracleName(std::string_view name)
{
    if (name.empty() || name.size() > 128)
        return false;
    // Plain ASCII ranges, independent of the locale: "A_1" passes, "1A" and "Ñ1" do not.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0]))
        return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#')
            return false;
    return true;
}

bool StatisticsScripts::oraclePassword(std::string_view password)
{
    // Refuses just what would end the quoted text or break its line; blanks and single quotes
    // pass.
    return !password.empty() && password.find_first_of("\"\r\n") == std::string_view::npos;
}

} // namespace kvo
