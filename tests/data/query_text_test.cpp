// The exact texts of the existence and value queries: callers paste their own pieces into them
// and every blank counts.
#include "data/QueryText.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Checks SQL strings built by the QueryText functions without opening a connection: each check
// calls one function and compares the whole string. Two parameterised suites feed tables of cases
// to the builders that look a value up in a column, and plain tests cover the aggregate, account
// and server date queries. The cases share no state, so they can run in any order. A change of
// spacing, quoting or trimming in a builder fails the case that pins it.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// Picks the builder a case calls. They treat blanks in text differently: given " A1 ", EnTabla
// trims both column and value, EnTablaST neither, and Registro the column alone. EnTabla is also
// the one that asks for TOP 1.
enum class Query { EnTabla, EnTablaST, Registro };

struct ExistenceCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // just letters, digits and underscores, as googletest requires.
    const char* name;
    Query query;
    // Handed over raw. Date cases bring their own quotes, because these three builders add none to
    // a date.
    std::string valor;
    // Decides how the value is written: 8 as quoted text, 7 as a date, 3 to 5 as a number, 2 as it
    // comes.
    int tipodato;
    std::string condicion;
    std::string expected;
};

class ExistenceTextTest : public testing::TestWithParam<ExistenceCase> {};

TEST_P(ExistenceTextTest, IsExact)
{
    const ExistenceCase& c = GetParam();
    std::string text;
    // A Query value without a case here would leave the text empty, and the comparison below would
    // fail.
    switch (c.query) {
    // The value goes before the column name; swapping the two may still compile, as both are text.
    case Query::EnTabla: text = QueryText::existeEnTabla("MA_ART", c.valor, "Codigo", c.tipodato, c.condicion); break;
    case Query::EnTablaST: text = QueryText::existeEnTablaST("MA_ART", c.valor, "Codigo", c.tipodato, c.condicion); break;
    case Query::Registro: text = QueryText::existeRegistro("MA_ART", c.valor, "Codigo", c.tipodato, c.condicion); break;
    }
    EXPECT_EQ(text, c.expected);
}

// Numbers are read from the front of the value: "12abc" gives 12, an empty value 0 and "1.50"
// gives 1.5. An apostrophe in text is doubled. A non-empty condition replaces the comparison with
// the value, so "x" appears in none of those texts. WHERE is put before the condition unless, as
// in conditionWithLowerWhere, the word already stands further inside it; at the very start it
// doesn't count. Two blanks are a condition too, giving WHERE and three blanks.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExistenceTextTest,
    testing::Values(
        ExistenceCase{"enTablaText", Query::EnTabla, " A1 ", 8, "",
                      "SELECT TOP 1  * FROM MA_ART with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='A1'"},
        ExistenceCase{"stText", Query::EnTablaST, " A1 ", 8, "",
                      "SELECT * FROM MA_ART with(nolock)   WHERE Codigo =' A1 '"},
        ExistenceCase{"registroText", Query::Registro, " A1 ", 8, "",
                      "SELECT * FROM MA_ART  with(nolock)  WHERE LTRIM(RTRIM(Codigo)) =' A1 '"},
        ExistenceCase{"enTablaApostrophe", Query::EnTabla, "D'A", 8, "",
                      "SELECT TOP 1  * FROM MA_ART with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='D''A'"},
        ExistenceCase{"enTablaDate", Query::EnTabla, " '31/12/2024' ", 7, "",
                      "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE Codigo = '31/12/2024' "},
        ExistenceCase{"stDate", Query::EnTablaST, "'31/12/2024'", 7, "",
                      "SELECT * FROM MA_ART with(nolock)   WHERE Codigo = '31/12/2024' "},
        ExistenceCase{"registroDate", Query::Registro, "'31/12/2024'", 7, "",
                      "SELECT * FROM MA_ART  with(nolock)  WHERE Codigo = '31/12/2024' "},
        ExistenceCase{"numberWithLetters", Query::EnTabla, "12abc", 3, "",
                      "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE Codigo = 12"},
        ExistenceCase{"numberEmpty", Query::EnTabla, "", 3, "", "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE Codigo = 0"},
        ExistenceCase{"numberAfterBlank", Query::EnTablaST, " 7", 4, "",
                      "SELECT * FROM MA_ART with(nolock)   WHERE Codigo = 7"},
        ExistenceCase{"numberDecimal", Query::Registro, "1.50", 5, "",
                      "SELECT * FROM MA_ART  with(nolock)  WHERE Codigo = 1.5"},
        ExistenceCase{"otherKindAsGiven", Query::EnTabla, "5", 2, "",
                      "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE Codigo = 5"},
        ExistenceCase{"conditionGetsWhere", Query::EnTabla, "x", 8, "Codigo = 'A1'",
                      "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE Codigo = 'A1'"},
        ExistenceCase{"conditionWithLowerWhere", Query::EnTablaST, "x", 8, "Activo = 1 where Codigo = 'A1'",
                      "SELECT * FROM MA_ART with(nolock)   Activo = 1 where Codigo = 'A1'"},
        ExistenceCase{"conditionStartingWithWhere", Query::Registro, "x", 8, "WHERE Codigo = 'A1'",
                      "SELECT * FROM MA_ART with(nolock)   WHERE WHERE Codigo = 'A1'"},
        ExistenceCase{"conditionOfBlanksIsACondition", Query::EnTabla, "x", 8, "  ",
                      "SELECT TOP 1 * FROM MA_ART with(nolock)  WHERE   "}),
    [](const auto& info) { return std::string(info.param.name); });

struct DatosCase {
    const char* name;
    std::string valor;
    int tipodato;
    std::string condicion;
    // Matters for text: true trims column and value, false leaves both as they are. The date and
    // number cases pass true and still get a bare column.
    bool usaTrim;
    std::string expected;
};

class DatosTablaTextTest : public testing::TestWithParam<DatosCase> {};

TEST_P(DatosTablaTextTest, IsExact)
{
    const DatosCase& c = GetParam();
    EXPECT_EQ(QueryText::datosTabla("ta_usuarios", c.valor, "nombre", c.tipodato, c.condicion, c.usaTrim), c.expected);
}

// Here the condition is added to the comparison with AND instead of replacing it, and one of
// blanks alone is appended without AND. Text ends in a blank of its own, hence two blanks before
// AND after 'USR1' but one after the number 12. Dates arrive without quotes and the builder adds
// them, unlike in the existence queries.
INSTANTIATE_TEST_SUITE_P(
    Texts, DatosTablaTextTest,
    testing::Values(
        DatosCase{"trimmed", " USR1 ", 8, "", true,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='USR1' "},
        DatosCase{"withCondition", "USR1", 8, "Activo = 1", true,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='USR1'  AND Activo = 1"},
        DatosCase{"blankCondition", "USR1", 8, "   ", true,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='USR1'    "},
        DatosCase{"untrimmed", " USR1 ", 8, "", false,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre =' USR1 ' "},
        DatosCase{"apostrophe", "O'Brien", 8, "", false,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre ='O''Brien' "},
        DatosCase{"dateQuoted", " 31/12/2024 ", 7, "", true,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre = '31/12/2024' "},
        DatosCase{"number", "12abc", 3, "x = 1", true,
                  "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre = 12 AND x = 1"},
        DatosCase{"otherKind", "5", 11, "", true, "SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE nombre = 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AggregateText, MaximumMinimumAndLastCode)
{
    EXPECT_EQ(QueryText::buscaMaximo("V_MV_VOLANDA", "IdRenglon", std::nullopt),
              "SELECT MAX(IdRenglon) AS MAYOR FROM V_MV_VOLANDA");
    // The condition is trimmed before it follows WHERE.
    EXPECT_EQ(QueryText::buscaMaximo("T", "C", std::string("  Nro = 5 ")), "SELECT MAX(C) AS MAYOR FROM T WHERE Nro = 5");
    // Present but empty still asks for a condition: the query fails rather than reading every row.
    EXPECT_EQ(QueryText::buscaMaximo("T", "C", std::string()), "SELECT MAX(C) AS MAYOR FROM T WHERE ");
    // The minimum reads with the nolock hint, which the maximum lacks, and keeps the blank after
    // it even when no condition follows.
    EXPECT_EQ(QueryText::buscaMinimo("T", "C", std::nullopt), "SELECT MIN(C) AS MENOR FROM T  with(nolock) ");
    EXPECT_EQ(QueryText::buscaMinimo("T", "C", std::string(" a = 1 ")),
              "SELECT MIN(C) AS MENOR FROM T  with(nolock)  WHERE a = 1");
    // Takes a plain string, so empty or blank means no condition and WHERE is left out, where
    // buscaMaximo would keep it. Any other condition goes in untrimmed, which gives the two blanks
    // after WHERE in the last check.
    EXPECT_EQ(QueryText::buscaUltimoCodigo("T", "C", ""), "SELECT MAX(C) AS MAYOR FROM T");
    EXPECT_EQ(QueryText::buscaUltimoCodigo("T", "C", "   "), "SELECT MAX(C) AS MAYOR FROM T");
    EXPECT_EQ(QueryText::buscaUltimoCodigo("T", "C", " a = 1 "), "SELECT MAX(C) AS MAYOR FROM T WHERE  a = 1 ");
}

TEST(AccountText, ByCodeAndByAlternativeCode)
{
    // The flag moves the search from Codigo to CodigoOpcional; the rest of the text stays the
    // same, including both blanks after the equals sign.
    EXPECT_EQ(QueryText::cuentaContable("1.1.01", false), "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  '1.1.01'");
    EXPECT_EQ(QueryText::cuentaContable("CAJA", true),
              "SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  'CAJA'");
    EXPECT_EQ(QueryText::fechaServidor(), "select getDate() as fecha");
}

} // namespace
} // namespace kvo
