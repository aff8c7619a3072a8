/*
 * Checks the SQL text that creates the statistics database and its user, for SQL Server and for
 * Oracle. Nothing is executed: the tests compare strings, whole or by their start where quoting
 * and layout count, and by search for the rights that must or must not be granted.
 */
#include "app/StatisticsScripts.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(StatisticsScripts, AddLoginQuotesItsValues)
{
    // The quote inside cl'ave is doubled, or it would end the literal early.
    EXPECT_EQ(StatisticsScripts::addLogin("KVO_ESTADISTICAS", "cl'ave", "KVO_ESTADISTICAS"),
              "EXEC  sp_addlogin N'KVO_ESTADISTICAS', 'cl''ave', 'KVO_ESTADISTICAS','Spanish'");
}

TEST(StatisticsScripts, GrantsOnlyReadAndWriteInTheStatisticsDatabase)
{
    std::string t = StatisticsScripts::grantAccess("KVO_ESTADISTICAS", "KVO_ESTADISTICAS");
    EXPECT_EQ(t, " EXEC [KVO_ESTADISTICAS].dbo.sp_grantdbaccess @loginame = N'KVO_ESTADISTICAS' ,"
                 " @name_in_db = N'KVO_ESTADISTICAS'"
                 " EXEC [KVO_ESTADISTICAS].dbo.sp_addrolemember N'db_datareader', N'KVO_ESTADISTICAS'"
                 " EXEC [KVO_ESTADISTICAS].dbo.sp_addrolemember N'db_datawriter', N'KVO_ESTADISTICAS'");
    // The comparison above already fixes the whole text; this list still holds if someone changes
    // the expected text along with the script.
    for (const char* role : {"sysadmin", "securityadmin", "serveradmin", "setupadmin", "processadmin",
                             "diskadmin", "dbcreator", "db_owner", "db_ddladmin", "db_securityadmin",
                             "db_accessadmin", "db_backupoperator"})
        EXPECT_EQ(t.find(role), std::string::npos) << role;
}

TEST(StatisticsScripts, OracleUserGetsItsOwnSchemaOnly)
{
    std::string t = StatisticsScripts::oracleUser("KVO_ESTADISTICAS", "clave");
    // With position 0, rfind tests only the start of the text, so 0 means the script begins with
    // this line.
    EXPECT_EQ(t.rfind("CREATE USER KVO_ESTADISTICAS IDENTIFIED BY \"clave\"\r\n", 0), 0u);
    EXPECT_NE(t.find(" GRANT CREATE SESSION TO KVO_ESTADISTICAS\r\n"), std::string::npos);
    EXPECT_NE(t.find(" GRANT CREATE TABLE TO KVO_ESTADISTICAS\r\n"), std::string::npos);
    for (const char* wide : {"DBA", "ADMIN OPTION", "GRANT OPTION", "EXECUTE", "UNLIMITED TABLESPACE"})
        EXPECT_EQ(t.find(wide), std::string::npos) << wide;
}

TEST(StatisticsScripts, Cdb7HoldsNoPassword)
{
    std::string t = StatisticsScripts::cdb7("KVO_ESTADISTICAS", "KVO_ESTADISTICAS");
    EXPECT_EQ(t.rfind("Create Database [KVO_ESTADISTICAS] COLLATE Latin1_General_CI_AI \r\r\nGO\r\r\n"
                      "USE [KVO_ESTADISTICAS]\r\r\n", 0), 0u);
    // The password stands as a sqlcmd variable, filled in when the script is run, so the text can
    // be stored without it.
    EXPECT_NE(t.find("N'$(CLAVE_ESTADISTICAS)'"), std::string::npos);
    EXPECT_NE(t.find("db_datareader"), std::string::npos);
    EXPECT_NE(t.find("db_datawriter"), std::string::npos);
    EXPECT_EQ(t.find("sysadmin"), std::string::npos);
    EXPECT_EQ(t.find("db_owner"), std::string::npos);
}

TEST(StatisticsScripts, NamesThatCannotBeQuotedAreRefused)
{
    EXPECT_TRUE(StatisticsScripts::oracleName("KVO_ESTADISTICAS"));
    // The name goes into CREATE USER without quotes, so a semicolon, a space or a leading digit
    // has to be refused.
    EXPECT_FALSE(StatisticsScripts::oracleName("KVO; DROP USER X"));
    EXPECT_FALSE(StatisticsScripts::oracleName("1ABC"));
    EXPECT_TRUE(StatisticsScripts::oraclePassword("RB_x"));
    // The password is written between double quotes, and one inside it would close them.
    EXPECT_FALSE(StatisticsScripts::oraclePassword("a\"b"));
    EXPECT_FALSE(StatisticsScripts::oraclePassword(""));
    // Only the closing bracket is doubled, since it alone ends a bracketed name.
    EXPECT_EQ(StatisticsScripts::bracketed("a]b"), "[a]]b]");
}

} // namespace
} // namespace kvo
