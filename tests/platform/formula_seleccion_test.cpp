/*
 * Checks the small formula language used to select records. Typed dates become date terms,
 * selection formulas are read by leeSeleccion and turned by condicionSql into an SQL condition
 * with its values kept apart, and text formulas are read back to a name and a value. Whatever
 * falls outside the accepted forms must throw a runtime_error, while a text that is no date just
 * gives an empty term.
 */
#include "platform/ClsFunciones.h"
#include "platform/FormulaSeleccion.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(FechaFormula, GivesTheDateTermOfADayFirstTextAndNothingForANonDate)
{
    const ClsFunciones f;
    // Day and month are padded to two digits, and 29/02 passes in the leap year 2028 while 31/02
    // gives nothing. The no-break space is a literal of its own because the digit after it would
    // otherwise be taken into the hex escape.
    const std::pair<std::string, std::string> casos[] = {
        {"15/12/2026", "Date(2026,12,15)"}, {" 1/2/2027 ", "Date(2027,02,01)"}, {"29/02/2028", "Date(2028,02,29)"},
        {"31/02/2026", ""}, {"", ""}, {"hoy", ""}, {"2026-12-15x", ""},
        // A two-digit year as the user means it (the tests' clock is in 2026), a date pasted with a
        // no-break space.
        {"1/1/30", "Date(2030,01,01)"}, {"1/1/47", "Date(1947,01,01)"}, {"\xC2\xA0" "1/2/2027", "Date(2027,02,01)"}};
    for (const auto& [texto, termino] : casos)
        EXPECT_EQ(f.FechaFormula(texto), termino) << texto;
}

// Joins the bound values with a bar, in binding order, so that one string can be compared; dates
// are written in ISO form.
std::string valores(const CondicionSql& c)
{
    std::string s;
    for (const Variant& v : c.valores)
        s += (s.empty() ? "" : "|") + (v.kind() == Variant::Kind::Date ? v.toDate().toIsoDate() : v.toText());
    return s;
}

// The keys are in capitals, yet a formula naming the table in small letters is found too.
const std::map<std::string, std::string> kTablas = {{"V_MV_VOLANDA", "V_MV_VOLANDA"},
                                                    {"VT_RANKINGCONSUMO", "VT_RANKINGCONSUMO"}};

TEST(FormulaSeleccion, TheProgramsFormulasBecomeConditionsWithBoundValues)
{
    struct Caso { std::string formula, condicion, valores; };
    // The list gets one placeholder per element kept: ' 1 , 2,,O''B ' drops the empty element and
    // undoes the doubled quote, leaving three. An empty formula gives no condition and no values.
    const Caso casos[] = {
        {"{V_MV_VOLANDA.IDINSERT} =45", "V_MV_VOLANDA.IDINSERT = ?", "45"},
        {"{V_MV_VOLANDA.IDINSERT} =0", "V_MV_VOLANDA.IDINSERT = ?", "0"},
        {"{V_MV_VOLANDA.IDINSERT} =45 AND {VT_RANKINGCONSUMO.FECHA}>=Date(2026,12,15) AND "
         "{VT_RANKINGCONSUMO.FECHA}<=Date(2026,12,31) AND {VT_RANKINGCONSUMO.UNEGOCIO} IN '13,2'",
         "V_MV_VOLANDA.IDINSERT = ? AND VT_RANKINGCONSUMO.FECHA >= ? AND VT_RANKINGCONSUMO.FECHA <= ? AND "
         "VT_RANKINGCONSUMO.UNEGOCIO IN (?, ?)",
         "45|2026-12-15|2026-12-31|13|2"},
        // The list is split and trimmed: unit 1 is not "part of" 13.
        {"{vt_rankingconsumo.unegocio} in ' 1 , 2,,O''B '", "VT_RANKINGCONSUMO.UNEGOCIO IN (?, ?, ?)", "1|2|O'B"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        const CondicionSql sql = condicionSql(leeSeleccion(c.formula), kTablas);
        EXPECT_EQ(sql.texto, c.condicion) << c.formula;
        // The values must come in the order of the question marks, since position alone ties them
        // together.
        EXPECT_EQ(valores(sql), c.valores) << c.formula;
    }
}

TEST(FormulaSeleccion, AnythingElseIsRefusedWithAMessage)
{
    // These stay close to an accepted formula and break it in one place, such as an operator, a
    // brace, a quote, a date that does not exist or a number too large to hold.
    const char* formulas[] = {
        "{V_MV_VOLANDA.IDINSERT} =45 OR 1=1",
        "{V_MV_VOLANDA.IDINSERT} <> 45",
        "{V_MV_VOLANDA.IDINSERT} = '45'",
        "{V_MV_VOLANDA.IDINSERT} =45; DELETE FROM V_MV_VOLANDA",
        "{V_MV_VOLANDA.IDINSERT} =45 AND",
        "{V_MV_VOLANDA.IDINSERT;--} =45",
        "{V_MV_VOLANDA IDINSERT} =45",
        "V_MV_VOLANDA.IDINSERT =45",
        "{VT_RANKINGCONSUMO.UNEGOCIO} IN '1,2",
        "{VT_RANKINGCONSUMO.UNEGOCIO} IN ' , '",
        "{VT_RANKINGCONSUMO.UNEGOCIO} LIKE '1%'",
        "{VT_RANKINGCONSUMO.FECHA}>=Date(2026,02,30)",
        "{VT_RANKINGCONSUMO.FECHA}>=Date(2026,12)",
        "{VT_RANKINGCONSUMO.FECHA}>=CurrentDate",
        "{V_MV_VOLANDA.IDINSERT} =99999999999999999999",
    };
    for (const char* f : formulas) {
        // A try block is used instead of EXPECT_THROW because the message is checked as well as
        // the type.
        try {
            leeSeleccion(f);
            ADD_FAILURE() << "accepted: " << f;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("no se puede usar"), std::string::npos) << e.what();
        }
    }
    // The form is the accepted one, but the table is not in kTablas, so a well-written formula
    // still cannot reach other tables.
    EXPECT_THROW(condicionSql(leeSeleccion("{V_MA_PRECIOS.PRECIO5} =1"), kTablas), std::runtime_error);
}

TEST(FormulaTexto, TheValueIsReadBackWholeAndOtherFormsAreRefused)
{
    EXPECT_EQ(leeFormulaTexto("NombreEmpresa = 'O''Brien S.A.'").valor, "O'Brien S.A.");
    EXPECT_EQ(leeFormulaTexto("NombreEmpresa = 'O''Brien S.A.'").nombre, "NOMBREEMPRESA");
    // Blanks inside the quotes are part of the value, unlike those around list elements.
    EXPECT_EQ(leeFormulaTexto("Direccion = '     '").valor, "     ");
    // Each quote is doubled, so two become four; the outer quotes are not added here.
    EXPECT_EQ(textoFormula("O'Brien ''"), "O''Brien ''''");
    // In turn: an unclosed quote, something after the value, no value at all, and no name.
    for (const char* f : {"Localidad = 'Rosario", "Localidad = 'Rosario' + 'x'", "Localidad", "= 'x'"})
        EXPECT_THROW(leeFormulaTexto(f), std::runtime_error) << f;
}

} // namespace
} // namespace kvo
