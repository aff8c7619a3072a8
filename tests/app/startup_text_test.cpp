/*
 * Checks the texts the start-up builds before it connects: the bare server name, the ini section
 * name made of machine and login, and the command text put together from MAINMNU.INI. The ini
 * tests feed the result of comandoDesdeIni to CommandText::parse, so they check the values the
 * program would read, not the raw text.
 */
#include "app/IniciaAplicacion.h"
#include "app/CommandText.h"
#include "platform/ClsFunciones.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <QFile>
#include <gtest/gtest.h>
#include <cstdlib>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(ObtieneNombreServidor, KeepsTheBareServerName)
{
    struct Case { const char* text; const char* want; };
    // The cuts come after the first slash and at the first colon left: "a/b/c:1:2" becomes
    // "b/c:1:2", then "b/c". A backslash instance stays.
    for (const Case& c : {Case{"tcp/SRV01:1433", "SRV01"}, Case{"SRV01", "SRV01"}, Case{"SRV01\\INST", "SRV01\\INST"},
                          Case{"SRV01:1433", "SRV01"}, Case{"tcp/SRV01", "SRV01"}, Case{"a/b/c:1:2", "b/c"},
                          Case{"", ""}, Case{"sqlite", "sqlite"}})
        EXPECT_EQ(ObtieneNombreServidor(c.text), c.want) << c.text;
}

TEST(SeccionIni, MachineAndLoginUpperCasedAndCutAt50)
{
    EXPECT_EQ(seccionIni("caja01", "ventas1"), "CAJA01|VENTAS1");
    // Sixty characters already fill the 50, so neither the bar nor the login is left. Below, 40 +
    // 1 for the bar + 9 make exactly 50.
    std::string longName(60, 'x');
    std::string s = seccionIni(longName, "usuario");
    EXPECT_EQ(s.size(), 50u);
    EXPECT_EQ(s, std::string(50, 'X'));
    // exactly 50 characters stay whole
    EXPECT_EQ(seccionIni(std::string(40, 'a'), std::string(9, 'b')).size(), 50u);
}

class ComandoDesdeIni : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("KVO_INI_USUARIO", "usuario-por-defecto", 1);
        setenv("KVO_INI_CLAVE", "clave-por-defecto", 1);
        // A file left by an earlier run would feed its values to the test that expects none.
        QFile::remove(QString::fromStdString(programFile("MAINMNU.INI")));
    }
    void TearDown() override
    {
        unsetenv("KVO_INI_USUARIO");
        unsetenv("KVO_INI_CLAVE");
        QFile::remove(QString::fromStdString(programFile("MAINMNU.INI")));
    }
    void writeIni(const std::string& text)
    {
        QFile f(QString::fromStdString(programFile("MAINMNU.INI")));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
};

TEST_F(ComandoDesdeIni, ReadsTheWorkstationSection)
{
    ClsFunciones fn;
    // The section is found whatever its case, and bars are dropped from the values: "USR|1",
    // encrypted here, comes back as "USR1".
    writeIni("[OTRAPC|OTRO" "BaseDeDatos]\nServidor=NO\n"
             "[caja01|ventas1basededatos]\nServidor=|SRV01|\nDbName=EMPRESA\nUsuario=" + fn.Encripta("USR|1")
             + "\nUserPassWord=" + fn.Encripta("cla|ve") + "\n");
    CommandText c = CommandText::parse(comandoDesdeIni("Caja01", "Ventas1"));
    EXPECT_EQ(c.servidor, "SRV01");
    EXPECT_EQ(c.dbName, "EMPRESA");
    EXPECT_EQ(c.usuario, "USR1");
    EXPECT_EQ(c.password, "clave");
    EXPECT_EQ(c.caja, "1");
}

TEST_F(ComandoDesdeIni, WithoutKeysTheSettingsGiveUserAndPassword)
{
    writeIni("[CAJA01|VENTAS1BaseDeDatos]\nServidor=SRV01\n");
    CommandText c = CommandText::parse(comandoDesdeIni("caja01", "ventas1"));
    EXPECT_EQ(c.servidor, "SRV01");
    EXPECT_EQ(c.dbName, "");
    EXPECT_EQ(c.usuario, "usuario-por-defecto");
    EXPECT_EQ(c.password, "clave-por-defecto");
}

TEST_F(ComandoDesdeIni, WithoutTheFileOnlyTheDefaults)
{
    CommandText c = CommandText::parse(comandoDesdeIni("caja01", "ventas1"));
    EXPECT_EQ(c.servidor, "");
    EXPECT_EQ(c.usuario, "usuario-por-defecto");
    EXPECT_EQ(c.password, "clave-por-defecto");
}

} // namespace
} // namespace kvo
