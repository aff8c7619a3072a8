// The fixture's exec and scalar keep their connection between calls; what the tests see of the
// database is still what a new connection per call would show.
#include "AppFixture.h"
#include "data/ConnectionText.h"
#include "data/ado/Connection.h"
#include "data/ado/Recordset.h"
#include "support/WithoutQt.h"
#include <filesystem>

KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

namespace fs = std::filesystem;

class FixtureConnections : public AppFixture {
protected:
    // The first cell of `sql` read by a connection of the test's own on `file`.
    static Variant apart(const std::string& file, const std::string& sql)
    {
        ado::Connection cn;
        cn.OpenForSetup(ConnectionText::sqlServer("sqlite", file, "", "", ""));
        ado::Recordset rs;
        rs.Open(sql, cn);
        return rs.Eof() ? Variant() : rs.Fields(0L).Value();
    }
};

TEST_F(FixtureConnections, ATransactionBegunByACallEndsWithIt)
{
    exec("CREATE TABLE PRUEBA_FIXTURE (A INT)");
    exec("BEGIN TRANSACTION");
    exec("INSERT INTO PRUEBA_FIXTURE (A) VALUES (1)");
    EXPECT_EQ(apart(file_, "SELECT COUNT(*) FROM PRUEBA_FIXTURE").toInt(), 1);
}

TEST_F(FixtureConnections, AFileReplacedUnderItsNameIsReadAnew)
{
    ASSERT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Control_Acceso'"), 1);
    const std::string otro = file_ + ".otro";
    fs::copy_file(statsFile_, otro);
    fs::rename(otro, file_);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Control_Acceso'"), 0);
}

TEST_F(FixtureConnections, AfterResetAllTheFileHoldsEveryWrite)
{
    exec("CREATE TABLE PRUEBA_FIXTURE (A INT)");
    exec("INSERT INTO PRUEBA_FIXTURE (A) VALUES (7)");
    resetAll();
    const std::string copia = file_ + ".copia";
    fs::copy_file(file_, copia);
    EXPECT_EQ(apart(copia, "SELECT SUM(A) FROM PRUEBA_FIXTURE").toInt(), 7);
}

} // namespace
} // namespace kvo::test
