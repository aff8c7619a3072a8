// Field type classes, object-name helpers, and the schema checks on tables, views and missing names.
#include "AccessFixture.h"
#include "support/WithoutQt.h"
#include <stdexcept>

// Checks three parts of the data class: how field type codes are classed, how helpers cut object
// names, and what the schema checks say about tables, views and columns. The first two need no
// connection, so they call a local DB_Dll on tables of cases. The schema tests go through the
// shared gDB, on a table of two rows and a view over it that the fixture makes again before each
// test. Where a check fails, the answer queued in ui_ decides the result, so answers are queued
// before the call that will ask for them.
KVO_TESTS_WITHOUT_QT;

namespace kvo::test {
namespace {

// A field type code and the answer expected of each class test. No listed code belongs to more
// than one class, and some belong to none.
struct TypeCase {
    int code;
    bool date, text, numeric, currency, boolean;
};

// Empty because it only carries the parameter: one run of the test body for each TypeCase.
class TypeClasses : public testing::TestWithParam<TypeCase> {};

TEST_P(TypeClasses, Classify)
{
    const TypeCase& c = GetParam();
    DB_Dll db;
    const Variant code(c.code);
    EXPECT_EQ(db.adodate(code), c.date);
    EXPECT_EQ(db.ADOText(code), c.text);
    EXPECT_EQ(db.ADONumeric(code), c.numeric);
    EXPECT_EQ(db.ADOCurrency(code), c.currency);
    EXPECT_EQ(db.ADOBoolean(code), c.boolean);
    // The quote mark follows from the two classes above: code 7 (date) and code 8 (text) give a
    // single quote, while 3, 6, 11 and the unclassed 139 give an empty string.
    EXPECT_EQ(db.ADOComilla(code), c.date || c.text ? "'" : "");
}

// Currency and boolean stand apart from numeric: 6 and 11 must answer false to ADONumeric. The
// last three codes, 139, 72 and 0, must answer false to all five questions, so a code outside the
// lists falls into no class by default.
INSTANTIATE_TEST_SUITE_P(
    Codes, TypeClasses,
    testing::Values(TypeCase{7, true, false, false, false, false}, TypeCase{64, true, false, false, false, false},
                    TypeCase{133, true, false, false, false, false}, TypeCase{134, true, false, false, false, false},
                    TypeCase{135, true, false, false, false, false}, TypeCase{137, true, false, false, false, false},
                    TypeCase{8, false, true, false, false, false}, TypeCase{129, false, true, false, false, false},
                    TypeCase{130, false, true, false, false, false}, TypeCase{200, false, true, false, false, false},
                    TypeCase{201, false, true, false, false, false}, TypeCase{202, false, true, false, false, false},
                    TypeCase{203, false, true, false, false, false}, TypeCase{2, false, false, true, false, false},
                    TypeCase{3, false, false, true, false, false}, TypeCase{4, false, false, true, false, false},
                    TypeCase{5, false, false, true, false, false}, TypeCase{14, false, false, true, false, false},
                    TypeCase{16, false, false, true, false, false}, TypeCase{17, false, false, true, false, false},
                    TypeCase{18, false, false, true, false, false}, TypeCase{19, false, false, true, false, false},
                    TypeCase{20, false, false, true, false, false}, TypeCase{21, false, false, true, false, false},
                    TypeCase{131, false, false, true, false, false}, TypeCase{6, false, false, false, true, false},
                    TypeCase{11, false, false, false, false, true}, TypeCase{139, false, false, false, false, false},
                    TypeCase{72, false, false, false, false, false}, TypeCase{0, false, false, false, false, false}));

TEST(NameHelpers, DottedNames)
{
    DB_Dll db;
    // A variable and not a literal, because stSTF can rewrite the name it is given; the checks on
    // n after the calls are about that.
    std::string n = "Tabla.Campo";
    EXPECT_EQ(db.stSTF(n, 0), "Tabla");
    EXPECT_EQ(db.stSTF(n, 1), "Campo");
    EXPECT_EQ(n, "Tabla.Campo");
    n = "dbo.Tabla.Campo";
    // With three parts the owner is cut from the caller's own string too: "dbo.Tabla.Campo" comes
    // back as "Tabla.Campo". With two parts, as above, n stays whole whichever part is asked for.
    EXPECT_EQ(db.stSTF(n, 1), "Tabla.Campo");
    EXPECT_EQ(n, "Tabla.Campo");
    n = "Tabla";
    // A name with no dot is all field: part 1 gives it back whole, and part 0, the table, does not
    // exist and throws.
    EXPECT_EQ(db.stSTF(n, 1), "Tabla");
    EXPECT_THROW(db.stSTF(n, 0), std::invalid_argument);

    // StripOwner also changes its argument, so the second call works on a name already stripped
    // and must leave it as it is.
    n = "dbo.MA_CUENTAS";
    EXPECT_EQ(db.StripOwner(n), "MA_CUENTAS");
    EXPECT_EQ(n, "MA_CUENTAS");
    EXPECT_EQ(db.StripOwner(n), "MA_CUENTAS");
}

// One call of a name helper. The name becomes the suffix of the test's name, so it must be unique
// and hold no blanks or punctuation.
struct NameCase {
    const char* name;
    // A pointer to member lets one test body serve several helpers. Only those that take a const
    // string fit, which is why stSTF and StripOwner, which write to their argument, are tested
    // apart.
    std::string (DB_Dll::*helper)(const std::string&);
    std::string in;
    std::string out;
};

class NameHelperCases : public testing::TestWithParam<NameCase> {};

TEST_P(NameHelperCases, Give)
{
    DB_Dll db;
    // The parentheses around db.*helper are required, since a call binds tighter than the .*
    // operator.
    EXPECT_EQ((db.*GetParam().helper)(GetParam().in), GetParam().out);
}

// Edge cases fix the exact cuts. StripBrackets looks only at the opening bracket and then drops
// the first and last characters, so "[Mi Tabla" gives "Mi Tabl". StripConnect also drops the
// character before the arrow, so " ->x" gives an empty string. StripFileName cuts at the last
// separator of either kind, and gives an empty string when there is none or it comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameHelperCases,
    testing::Values(NameCase{"bracketsAdded", &DB_Dll::AddBrackets, "Mi Tabla", "[Mi Tabla]"},
                    NameCase{"alreadyBracketed", &DB_Dll::AddBrackets, "[Mi Tabla]", "[Mi Tabla]"},
                    NameCase{"noBlankNoBrackets", &DB_Dll::AddBrackets, "MiTabla", "MiTabla"},
                    NameCase{"bracketsRemoved", &DB_Dll::StripBrackets, "[Mi Tabla]", "Mi Tabla"},
                    NameCase{"unclosedLosesItsLastCharacter", &DB_Dll::StripBrackets, "[Mi Tabla", "Mi Tabl"},
                    NameCase{"plainName", &DB_Dll::StripBrackets, "MiTabla", "MiTabla"},
                    NameCase{"connectionRemoved", &DB_Dll::StripConnect, "V_MA_PRECIOS -> Principal", "V_MA_PRECIOS"},
                    NameCase{"arrowSecond", &DB_Dll::StripConnect, " ->x", ""},
                    NameCase{"noArrow", &DB_Dll::StripConnect, "V_MA_PRECIOS", "V_MA_PRECIOS"},
                    NameCase{"windowsFolder", &DB_Dll::StripFileName, "C:\\Kvo\\Datos\\base.mdb", "C:\\Kvo\\Datos"},
                    NameCase{"folder", &DB_Dll::StripFileName, "/opt/kvo/base.db", "/opt/kvo"},
                    NameCase{"bareName", &DB_Dll::StripFileName, "base.mdb", ""},
                    NameCase{"onlyFirstSeparator", &DB_Dll::StripFileName, "\\base.mdb", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both names are too short for the cut: "[" has no second character to drop, and an arrow at the
// very start has no character before it, unlike the " ->x" case above.
TEST(NameHelpers, IncompleteNamesAreRefused)
{
    DB_Dll db;
    EXPECT_THROW(db.StripBrackets("["), std::invalid_argument);
    EXPECT_THROW(db.StripConnect("->Principal"), std::invalid_argument);
}

class Schema : public AccessDb {
protected:
    void SetUp() override
    {
        // The base must run first: the statements below need its open connection.
        AccessDb::SetUp();
        exec("CREATE TABLE PRUEBA_E (Codigo VARCHAR(10) COLLATE CI_AI NOT NULL PRIMARY KEY)");
        // The rows matter as much as the table: a Not Null column can be added to an empty table
        // without a default, but not to one with rows.
        exec("INSERT INTO PRUEBA_E VALUES ('A')");
        exec("INSERT INTO PRUEBA_E VALUES ('B')");
        exec("CREATE VIEW VT_PRUEBA_E AS SELECT Codigo FROM PRUEBA_E");
    }
    // Asks the connection directly, so what VerCampoDB did to the table is not judged by the class
    // under test.
    static std::vector<std::string> columnNames(const std::string& table)
    {
        std::vector<std::string> out;
        for (const ado::ColumnInfo& c : gDB->gCnn.TableColumns(table))
            out.push_back(c.name);
        return out;
    }
};

TEST_F(Schema, TablesAndViewsExistWhateverTheCaseAndBlanks)
{
    EXPECT_TRUE(gDB->ExisteTablaDB("PRUEBA_E"));
    EXPECT_TRUE(gDB->ExisteTablaDB("  prueba_e  "));
    EXPECT_TRUE(gDB->ExisteTablaDB("vt_prueba_e"));
    // This table is not created here; it comes with the base fixture.
    EXPECT_TRUE(gDB->ExisteTablaDB("TA_USUARIOS"));
    EXPECT_FALSE(gDB->ExisteTablaDB("NO_EXISTE"));

    EXPECT_TRUE(gDB->ExisteCampoDB("PRUEBA_E", " codigo "));
    EXPECT_TRUE(gDB->ExisteCampoDB("VT_PRUEBA_E", "Codigo"));
    EXPECT_FALSE(gDB->ExisteCampoDB("PRUEBA_E", "Nombre"));
    // A missing table is answered as a missing column, not as an error, and the operator sees no
    // message.
    EXPECT_FALSE(gDB->ExisteCampoDB("NO_EXISTE", "Codigo"));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Schema, AnyColumnIsPresentWhenTheMainProviderIsOras)
{
    const std::string proveedor = gDB->gProveedor;
    gDB->gProveedor = "OraOLEDB.Oracle.1";
    // Neither the table nor the column exists, so the answer can only come from the provider's
    // name.
    EXPECT_TRUE(gDB->ExisteCampoDB("NO_EXISTE", "NADA"));
    // Put back because gDB is shared: whatever uses it next would be answered as if on Oracle. The
    // check above does not stop the test when it fails, so this line still runs.
    gDB->gProveedor = proveedor;
}

TEST_F(Schema, VerCampoDBReportsWhetherTheColumnIsThere)
{
    // Being asked to add the column does not create the table it would go in.
    EXPECT_FALSE(gDB->VerCampoDB("NO_EXISTE", "Nombre", true, "VARCHAR(20)"));
    EXPECT_FALSE(gDB->ExisteTablaDB("NO_EXISTE"));

    // Only presence counts: the column is VARCHAR(10) and the type asked for is VARCHAR(20), yet
    // the answer is true.
    EXPECT_TRUE(gDB->VerCampoDB("PRUEBA_E", "Codigo", true, "VARCHAR(20)"));

    // With the third argument false the call only looks, and the column list shows nothing was
    // added.
    EXPECT_FALSE(gDB->VerCampoDB("PRUEBA_E", "Nombre", false, "VARCHAR(20)"));
    EXPECT_EQ(columnNames("PRUEBA_E"), std::vector<std::string>{"Codigo"});

    // Not Null on a table that has rows: the column gets a default, so it can be added.
    EXPECT_TRUE(gDB->VerCampoDB("PRUEBA_E", "Nombre", true, "VARCHAR(20) COLLATE CI_AI", false));
    EXPECT_TRUE(gDB->VerCampoDB("PRUEBA_E", "Cantidad", true, "INT", false));
    EXPECT_TRUE(gDB->VerCampoDB("PRUEBA_E", "Nota", true, "VARCHAR(20)", true));
    // The default is SQL text placed in the statement, so a text value brings its own quotes.
    EXPECT_TRUE(gDB->VerCampoDB("PRUEBA_E", "Estado", true, "VARCHAR(2)", false, Variant("'AC'")));
    // Each row shows the default its column got: empty text for Nombre, 0 for Cantidad, null for
    // Nota, which allows it, and AC as given. IFNULL is needed because joining a null with ||
    // would make the whole line null.
    EXPECT_EQ(column("SELECT Codigo || '|' || Nombre || '|' || Cantidad || '|' || IFNULL(Nota, '<null>') || '|' || "
                     "Estado FROM PRUEBA_E ORDER BY Codigo"),
              (std::vector<std::string>{"A||0|<null>|AC", "B||0|<null>|AC"}));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_F(Schema, AColumnThatCouldNotBeAddedIsReportedMissing)
{
    // No default fits this type, so a Not Null column cannot go into a table that has rows.
    EXPECT_FALSE(gDB->VerCampoDB("PRUEBA_E", "Clave", true, "UNIQUEIDENTIFIER", false));
    // The refused addition leaves the table as it was.
    EXPECT_EQ(columnNames("PRUEBA_E"), std::vector<std::string>{"Codigo"});
}

TEST_F(Schema, TheCheckFollowsTheErrorAnswers)
{
    // With the connection closed the schema query fails, which is what brings up the message.
    gDB->gCnn.Close();
    HookUi hook(ui_);
    // Retry after the connection is back: the table is found.
    hook.beforeMessage.push_back([] { gDB->gCnn.Open(gDB->gCnn.ConnectionString()); });
    ui_.expectMessage("", mb::Retry);
    EXPECT_TRUE(gDB->ExisteTablaDB("PRUEBA_E"));
    EXPECT_NE(ui_.shown().back().title.find(" - VerificaCampos Aviso al operador!!! "), std::string::npos);

    // Closed again and left closed, so both checks below fail; Ignore and Abort alike end in
    // false, without a new attempt.
    gDB->gCnn.Close();
    ui_.expectMessage("", mb::Ignore);
    EXPECT_FALSE(gDB->ExisteTablaDB("PRUEBA_E"));
    ui_.expectMessage("", mb::Abort);
    EXPECT_FALSE(gDB->ExisteCampoDB("PRUEBA_E", "Codigo"));

    const std::vector<std::string> lines = logLines();
    // One line for each message, in the order they were answered. The first is logged even though
    // its retry succeeded.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Rutina: - VerificaCampos Mensaje Ha ocurrido el Siguiente Error ("), std::string::npos);
    EXPECT_NE(lines[0].find("Respondió : Reintentar"), std::string::npos);
    EXPECT_NE(lines[1].find("Respondió : Ignorar"), std::string::npos);
    EXPECT_NE(lines[2].find("Respondió : Abortar"), std::string::npos);
}

} // namespace
} // namespace kvo::test
