#include "app/CommandText.h"
#include "app/OwnCommandLine.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct Case {
    const char* text;
    CommandText want;
};

CommandText values(std::string server, std::string db, std::string user, std::string password,
                   std::string logeado = {}, std::string caja = "1", std::string menu = {}, std::string adicional = {})
{
    CommandText c;
    c.servidor = std::move(server);
    c.dbName = std::move(db);
    c.usuario = std::move(user);
    c.password = std::move(password);
    c.usuarioLogeado = std::move(logeado);
    c.caja = std::move(caja);
    c.menu = std::move(menu);
    c.parametroAdicional = std::move(adicional);
    return c;
}

class CommandTextGrammar : public testing::TestWithParam<Case> {};

TEST_P(CommandTextGrammar, ReadsEveryKey)
{
    const Case& c = GetParam();
    CommandText got = CommandText::parse(c.text);
    EXPECT_EQ(got.servidor, c.want.servidor);
    EXPECT_EQ(got.dbName, c.want.dbName);
    EXPECT_EQ(got.usuario, c.want.usuario);
    EXPECT_EQ(got.password, c.want.password);
    EXPECT_EQ(got.usuarioLogeado, c.want.usuarioLogeado);
    EXPECT_EQ(got.caja, c.want.caja);
    EXPECT_EQ(got.menu, c.want.menu);
    EXPECT_EQ(got.parametroAdicional, c.want.parametroAdicional);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandTextGrammar, testing::Values(
    Case{"@Server=SRV; @DbName=DB; @Usuario=U; @Caja=7; @Password=s3cr3t;",
         values("SRV", "DB", "U", "s3cr3t", "", "7")},
    // any order; @Usuario is never taken from @UsuarioLogeado standing before it
    Case{"@UsuarioLogeado=USR2; @Caja=2; @Usuario=U; @DbName=DB; @Server=SRV;",
         values("SRV", "DB", "U", "", "USR2", "2")},
    // keys in any case; blanks around "=" and the value dropped
    Case{"@server=SRV ; @DBNAME = DB ;@usuario=U;@Caja = 3 ;", values("SRV", "DB", "U", "", "", "3")},
    // missing keys give the empty text, a missing @Caja gives "1", an empty one the empty text
    Case{"", values("", "", "", "")},
    Case{"@Caja=;", values("", "", "", "", "", "")},
    // values with blanks inside keep them
    Case{"@Menu=Menu Ventas; @ParametroAdicional= A B ; @DbName=Mi Base;",
         values("", "Mi Base", "", "", "", "1", "Menu Ventas", "A B")},
    // a value without its closing ";" takes the rest of the text
    Case{"@Server=SRV; @Usuario=U; @Password=clave final", values("SRV", "", "U", "clave final")},
    // every "=" is removed from a value; a ";" ends it
    Case{"@Password=a=b;c; @Usuario=U;", values("", "", "U", "ab")},
    // the text built from MAINMNU.INI, with its closing "quelva@"
    Case{"@server=SRV; @dbname= DB; @usuario= U; @Password= P; @ParametroAdicional=; @Caja=1;quelva@",
         values("SRV", "DB", "U", "P", "", "1")},
    // only @UsuarioLogeado given: @Usuario stays empty
    Case{"@UsuarioLogeado=USR2;", values("", "", "", "", "USR2")}));

TEST(CommandText, ValueOfTellsAMissingKeyFromAnEmptyValue)
{
    EXPECT_FALSE(CommandText::valueOf("@Usuario=U;", "@Server").has_value());
    EXPECT_EQ(CommandText::valueOf("@Server=;", "@Server"), std::string());
    EXPECT_FALSE(CommandText::valueOf("@UsuarioLogeado=X;", "@Usuario").has_value());
}

TEST(CommandText, FromIniValuesReadsBackAsGiven)
{
    std::string text = CommandText::fromIniValues("SRV01", "EMPRESA", "USR1", "clave");
    EXPECT_EQ(text, "@server=SRV01; @dbname= EMPRESA; @usuario= USR1; @Password= clave; "
                    "@ParametroAdicional=; @Caja=1;quelva@");
    CommandText c = CommandText::parse(text);
    EXPECT_EQ(c.servidor, "SRV01");
    EXPECT_EQ(c.dbName, "EMPRESA");
    EXPECT_EQ(c.usuario, "USR1");
    EXPECT_EQ(c.password, "clave");
    EXPECT_EQ(c.caja, "1");
}

// The password is overwritten in the arguments' own memory, wherever the menu program put it;
// nothing else of the command line changes.
TEST(BlankPasswords, OverwritesEveryPasswordValueInTheArgumentsAndNothingElse)
{
    using Args = std::vector<std::string>;
    struct BlankCase {
        Args args;
        Args want;
    };
    for (const BlankCase& c : {
             BlankCase{{"@Server=sqlite;", "@Password=Secreto.1;", "@Caja=1;"},
                       {"@Server=sqlite;", "@Password=xxxxxxxxx;", "@Caja=1;"}},
             BlankCase{{"@Server=s; @Password= Clave ; @Caja=1;"}, {"@Server=s; @Password=xxxxxxx; @Caja=1;"}},
             BlankCase{{"@password=abc;"}, {"@password=xxx;"}},
             BlankCase{{"@Password=mi", "clave;", "@Caja=2;"}, {"@Password=xx", "xxxxx;", "@Caja=2;"}},
             BlankCase{{"@Password", "=", "abc;"}, {"@Password", "=", "xxx;"}},
             BlankCase{{"@Password=abc"}, {"@Password=xxx"}},
             BlankCase{{"@Password=a=b;"}, {"@Password=x=x;"}},
             BlankCase{{"@Password=a;", "@PASSWORD=bb;"}, {"@Password=x;", "@PASSWORD=xx;"}},
             BlankCase{{"@PasswordX=abc;", "@Usuario=ADMIN;"}, {"@PasswordX=abc;", "@Usuario=ADMIN;"}},
             BlankCase{{"@Password=;", "@Caja=1;"}, {"@Password=;", "@Caja=1;"}},
             BlankCase{{}, {}},
         }) {
        Args storage{"insertos"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : storage)
            argv.push_back(a.data());
        const int argc = static_cast<int>(argv.size());
        const std::string before = commandLineOf(argc, argv.data());
        blankPasswords(argc, argv.data());
        Args got;
        for (int i = 1; i < argc; ++i)
            got.emplace_back(argv[static_cast<size_t>(i)]);
        EXPECT_EQ(got, c.want) << before;
    }
}

} // namespace
} // namespace kvo
