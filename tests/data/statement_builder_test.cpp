// The SQL literal of a value and the INSERT / UPDATE / condition texts built from pairs.
#include "data/DB_Dll.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// A value, the tipo that says how to write it, and the literal expected. The name becomes part of
// the test's name, so it must be unique in the table and hold only characters GoogleTest accepts
// there.
struct LiteralCase {
    const char* name;
    Variant value;
    std::string tipo;
    std::string expected;
};

class SqlLiteralTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(SqlLiteralTest, WritesTheLiteral)
{
    const LiteralCase& c = GetParam();
    EXPECT_EQ(sqlLiteral(c.value, c.tipo), c.expected);
}

// The tipo chooses the form: an apostrophe quotes the value and doubles its inner apostrophes, @
// writes an amount with a decimal point, and the other tipos here leave the text as it is. Amounts
// count 10000 units to one, so 12345000 units give 1234.5. Null is NULL except under @, where it
// becomes 0. A date without a time of day is written without one.
INSTANTIATE_TEST_SUITE_P(
    Values, SqlLiteralTest,
    testing::Values(
        LiteralCase{"text", Variant("abc"), "'", "'abc'"},
        LiteralCase{"apostropheDoubled", Variant("D'Angelo"), "'", "'D''Angelo'"},
        LiteralCase{"injection", Variant("'; DROP TABLE x; --"), "'", "'''; DROP TABLE x; --'"},
        LiteralCase{"emptyText", Variant(""), "'", "''"},
        LiteralCase{"wordNullIsText", Variant("null"), "'", "'null'"},
        LiteralCase{"nullQuoted", Variant::null(), "'", "NULL"},
        LiteralCase{"nullUnquoted", Variant::null(), "", "NULL"},
        LiteralCase{"nullAmount", Variant::null(), "@", "0"},
        LiteralCase{"amount", Variant(Amount::fromUnits(12345000)), "@", "1234.5"},
        LiteralCase{"amountFromDouble", Variant(0.1), "@", "0.1"},
        LiteralCase{"number", Variant(12), "", "12"},
        LiteralCase{"otherQuoteKindIsRaw", Variant("getdate()"), "x", "getdate()"},
        LiteralCase{"date", Variant(*DateTime::fromParts(2024, 12, 31)), "'", "'31/12/2024'"},
        LiteralCase{"dateTime", Variant(*DateTime::fromParts(2024, 1, 2, 10, 5, 7)), "'", "'02/01/2024 10:05:07'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlLiteral, AmountTypedInRegionalFormKeepsItsDigitsWithAPoint)
{
    // Held in a named variable so that it lasts until the test ends; a temporary would be gone
    // before the first check.
    kvo::test::LocaleScope regional(argentineLocale());
    // In this locale the point groups thousands and the comma marks decimals, so "1.234,56" loses
    // its point and its comma becomes one.
    EXPECT_EQ(sqlLiteral(Variant("1.234,56"), "@"), "1234.56");
    EXPECT_EQ(sqlLiteral(Variant("1234.56"), "@"), "1234.56");
}

TEST(SQLValue, GivesTheLiteralAsText)
{
    // No connection is opened: building a literal does not need one.
    DB_Dll db;
    // Called without a tipo, SQLValue quotes the value as text, the same as passing an apostrophe.
    EXPECT_EQ(db.SQLValue(Variant("D'Angelo")), Variant("'D''Angelo'"));
    EXPECT_EQ(db.SQLValue(Variant("null")), Variant("'null'"));
    EXPECT_EQ(db.SQLValue(Variant::null()), Variant("NULL"));
    EXPECT_EQ(db.SQLValue(Variant::null(), "@"), Variant("0"));
    EXPECT_EQ(db.SQLValue(Variant(12), ""), Variant("12"));
}

TEST(AgregaCampoValor, OnlyARealNullBecomesNull)
{
    ParesCampoValor pares;
    AgregaCampoValor(pares, "A", Variant::null(), "'", true);
    AgregaCampoValor(pares, "B", Variant("NULL"), "'", false);
    AgregaCampoValor(pares, "C", Variant("O'Brien"), "'", false);
    // Unlike sqlLiteral, which gives 0 for a null amount, a pair keeps the null: the field
    // receives Null under @ too.
    AgregaCampoValor(pares, "D", Variant::null(), "@", false);
    const ParesCampoValor expected{{"A", "Null"}, {"B", "'NULL'"}, {"C", "'O''Brien'"}, {"D", "Null"}};
    EXPECT_EQ(pares, expected);

    // The final true empties the list before adding, so the four earlier pairs are gone and only E
    // remains. Passing false appends.
    AgregaCampoValor(pares, "E", Variant(1), "", true);
    EXPECT_EQ(pares, (ParesCampoValor{{"E", "1"}}));
}

// A marker's value, written back where the marker stands, is the literal the written-in pair had:
// the same type of value (an amount, a text, Null) reaches the database.
TEST(valorMarcado, BindsWhatTheWrittenInLiteralWrote)
{
    kvo::test::LocaleScope regional(argentineLocale());
    const std::pair<Variant, const char*> casos[] = {
        {Variant("O'Brien"), "'"},
        {Variant(), "'"},
        {Variant(5), "'"},
        {Variant(*DateTime::fromParts(2024, 12, 31)), "'"},
        {Variant::null(), "'"},
        {Variant(Amount::fromUnits(12345000)), "@"},
        {Variant("1.234,56"), "@"},
        {Variant(4), "@"},
        {Variant::null(), "@"},
    };
    for (const auto& [valor, tipo] : casos) {
        // The pair's written-in text is the reference, made from the same value and tipo as the
        // marker's value.
        ParesCampoValor escritos;
        AgregaCampoValor(escritos, "C", valor, tipo, true);
        // An array of one, because conValoresEscritos takes a list of values and the text "?" has
        // a single marker.
        const Variant marcado[] = {valorMarcado(valor, tipo)};
        // Case is ignored so that Null and NULL count as the same literal.
        EXPECT_TRUE(sqltext::equalsNoCase(conValoresEscritos("?", marcado), escritos.front().Valor))
            << escritos.front().Valor << " / " << conValoresEscritos("?", marcado);
        // A value given up to its marker binds the same.
        Variant cedido = valor;
        // The move is made from a local copy because valor refers to a const table entry, which
        // could not give up its content.
        EXPECT_EQ(valorMarcado(std::move(cedido), tipo), marcado[0]) << escritos.front().Valor;
    }
}

// condicion goes in and condicionAfter is what the caller's variable must hold afterwards, since
// building an UPDATE may add the WHERE to it.
struct StatementCase {
    const char* name;
    bool update;
    std::string condicion;
    std::string expected;
    std::string condicionAfter;
};

class ArmaSentenciaSQLTest : public testing::TestWithParam<StatementCase> {};

TEST_P(ArmaSentenciaSQLTest, BuildsTheStatement)
{
    const StatementCase& c = GetParam();
    ParesCampoValor pares;
    AgregaCampoValor(pares, "Codigo", Variant("A1"), "'", true);
    // 125000 units are 12.5, the figure expected in each statement of the table.
    AgregaCampoValor(pares, "Precio", Variant(Amount::fromUnits(125000)), "@", false);
    LoteSentencias lote;
    // A modifiable copy, since the parameter of the test is const and the call writes the
    // completed condition back.
    std::string condicion = c.condicion;
    ArmaSentenciaSQL(pares, lote, "V_MA_PRECIOS", c.update, condicion, false);
    // A fresh batch holds one empty element, and building adds the statement and another empty
    // one: three in all, with the statement at index 1. The check comes first because the next
    // line reads that index.
    ASSERT_EQ(lote.size(), 3u);
    EXPECT_EQ(lote[1], c.expected);
    EXPECT_EQ(condicion, c.condicionAfter);
    // With the last argument false the pairs are used up, leaving the list ready for the next
    // statement.
    EXPECT_TRUE(pares.empty());
}

// A bare "Lista = 1" gets " WHERE " in front, while a condition that already has its where, in any
// case, is left alone. The two spaces before WHERE are the one the statement adds and the one the
// condition begins with.
INSTANTIATE_TEST_SUITE_P(
    Statements, ArmaSentenciaSQLTest,
    testing::Values(
        StatementCase{"insert", false, "", "INSERT INTO V_MA_PRECIOS (Codigo,Precio) VALUES ('A1',12.5)", ""},
        StatementCase{"updateBareCondition", true, "Lista = 1",
                      "UPDATE V_MA_PRECIOS SET Codigo = 'A1',Precio = 12.5  WHERE Lista = 1", " WHERE Lista = 1"},
        StatementCase{"updateWithWhere", true, " where Lista = 1",
                      "UPDATE V_MA_PRECIOS SET Codigo = 'A1',Precio = 12.5  where Lista = 1", " where Lista = 1"},
        StatementCase{"updateWhereInsideAWord", true, "NOWHERE = 1",
                      "UPDATE V_MA_PRECIOS SET Codigo = 'A1',Precio = 12.5 NOWHERE = 1", "NOWHERE = 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArmaSentenciaSQL, TwoStatementsOnAFreshBatchLeaveFiveElements)
{
    LoteSentencias lote;
    ParesCampoValor pares;
    AgregaCampoValor(pares, "a", Variant(1), "", true);
    // The final true keeps the pairs, which the second call needs to build the same statement
    // again.
    ArmaSentenciaSQL(pares, lote, "T", false, std::string(), true);
    ArmaSentenciaSQL(pares, lote, "T", false, std::string(), false);
    // Each statement adds two elements to the initial empty one, 1 + 2 + 2 = 5, so statements
    // stand at the odd indexes with an empty element on either side.
    const std::vector<std::string> expected{"", "INSERT INTO T (a) VALUES (1)", "", "INSERT INTO T (a) VALUES (1)", ""};
    EXPECT_EQ(lote.elementos(), expected);
}

TEST(ArmaSentenciaSQL, RefusesAStatementWithoutPairs)
{
    LoteSentencias lote;
    ParesCampoValor pares;
    EXPECT_THROW(ArmaSentenciaSQL(pares, lote, "T", false, std::string(), false), std::invalid_argument);
    // A pair without a field name is refused in the same way as an empty list.
    pares.push_back({"", "1"});
    EXPECT_THROW(ArmaSentenciaSQL(pares, lote, "T", false, std::string(), false), std::invalid_argument);
    // Both refusals leave the batch as it was, with just its initial empty element.
    EXPECT_EQ(lote.size(), 1u);
}

TEST(LoteSentencias, AStatementAddedByHandGoesIntoTheLastElement)
{
    LoteSentencias lote;
    lote.agrega("DELETE FROM T");
    // The text fills the last, still empty element and a new empty one follows, so this statement
    // is at index 0, not at 1 as after ArmaSentenciaSQL.
    EXPECT_EQ(lote.elementos(), (std::vector<std::string>{"DELETE FROM T", ""}));
    EXPECT_FALSE(lote.vacio());
    // A new batch counts as empty although it already holds one blank element.
    EXPECT_TRUE(LoteSentencias().vacio());
}

TEST(ArmaListaInsert, AppendsColumnsAndValuesAndClearsOnRequest)
{
    ParesCampoValor pares;
    AgregaCampoValor(pares, "a", Variant(1), "", true);
    AgregaCampoValor(pares, "b", Variant("x"), "'", false);
    std::string texto = "INSERT INTO T ";
    // The list is appended to what texto already holds. With false the pairs survive, which lets
    // the next call use them again.
    ArmaListaInsert(texto, pares, false);
    EXPECT_EQ(texto, "INSERT INTO T (a,b) VALUES (1,'x')");
    EXPECT_EQ(pares.size(), 2u);
    std::string otro;
    ArmaListaInsert(otro, pares, true);
    EXPECT_TRUE(pares.empty());
}

// comilla is the quote put around each value, or nothing for numbers; incluyeNulos adds a final
// "is null" term, and saltaBlancos leaves out blank values after the first.
struct ConditionCase {
    const char* name;
    std::vector<std::string> valores;
    std::string comilla;
    bool incluyeNulos;
    bool saltaBlancos;
    std::string expected;
};

class ArmaCondicionListaTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ArmaCondicionListaTest, JoinsTheTerms)
{
    const ConditionCase& c = GetParam();
    EXPECT_EQ(ArmaCondicionLista(" idarticulo ", "=", c.valores, " OR ", c.comilla, c.incluyeNulos, c.saltaBlancos),
              c.expected);
}

// The field name is used with its own spaces, so " OR " followed by " idarticulo " leaves two
// spaces between terms. Skipping blanks treats " " as blank and drops the joiner with it: A1,
// blank, C3 gives two terms and one OR. A blank in first place is kept even then, so {"", "B2"}
// still gives two terms.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ArmaCondicionListaTest,
    testing::Values(
        ConditionCase{"twoCodes", {"A1", "B2"}, "'", false, false, " idarticulo ='A1' OR  idarticulo ='B2'"},
        ConditionCase{"middleBlankSkipped", {"A1", " ", "C3"}, "'", false, true,
                      " idarticulo ='A1' OR  idarticulo ='C3'"},
        ConditionCase{"middleBlankKept", {"A1", "", "C3"}, "'", false, false,
                      " idarticulo ='A1' OR  idarticulo ='' OR  idarticulo ='C3'"},
        ConditionCase{"firstBlankNeverSkipped", {"", "B2"}, "'", false, true, " idarticulo ='' OR  idarticulo ='B2'"},
        ConditionCase{"withNull", {"A1"}, "'", true, false, " idarticulo ='A1' OR  idarticulo  is null "},
        ConditionCase{"apostropheDoubled", {"D'A"}, "'", false, false, " idarticulo ='D''A'"},
        ConditionCase{"unquoted", {"1", "2"}, "", false, false, " idarticulo =1 OR  idarticulo =2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArmaCondicionLista, NoValuesIsAFailureNotAConditionEveryRowMeets)
{
    // The failure has to be an exception: an empty text returned here could be taken for a
    // condition that restricts nothing.
    EXPECT_THROW(ArmaCondicionLista("c", "=", {}, " OR ", "'", false, false), std::invalid_argument);
}

} // namespace
} // namespace kvo
