// The lookup service's dealings with its caller and its dialogs: what it hands the dialogs,
// what the caller reads afterwards, the one-shot settings, refusals and the option lists.
#include "LookupFixture.h"
#include "data/Globales.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <gtest/gtest.h>

// Scripted dialogs stand in for the windows. A test queues a function with esperaLista or
// esperaArbol; during the lookup it checks what the service handed over and fills in ValorDevuelto
// or Valores as a user would. Afterwards the test reads the outcome from gConsultas. Expected
// messages are also announced before the call. CampoDevuelto, Checks and CmpsDevueltos are emptied
// when a lookup ends, so a test sets them again for the next one.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using Texts = std::vector<std::string>;
using Values = std::vector<Variant>;

class Service : public test::LookupFixture {};

TEST_F(Service, TheListDialogGetsTheSettingsAndTheCallerReadsTheChoice)
{
    // Two keys are added and the third level is left out, which gives three outcomes: the stored
    // text, 0 for an empty value and one blank for a missing key.
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Stk_Nivel1', '255')");
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('Stk_Nivel2', '')");
    Lib_ClsCons3& c = *gConsultas;
    // Emptied on purpose: the service has to take the connection string from gDB, for the dialog
    // and for itself.
    c.gConnString.clear();
    c.UsaCantidades = true;
    c.CampoDevuelto = "CODIGO";
    c.CmpsDevueltos = {"Banco", "ChPropio"};
    std::string campo = "RAZON_SOCIAL";
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_EQ(d.StkNivel1, Variant("255"));
        EXPECT_EQ(d.StkNivel2, Variant(0));    // configured empty
        EXPECT_EQ(d.StkNivel3, Variant(" "));  // no such key
        EXPECT_EQ(d.MuestraStock, "SI");
        EXPECT_TRUE(d.CfgUsaConsultaLIKE);
        EXPECT_TRUE(d.OrdenarPorLwv);
        EXPECT_EQ(d.FiltroInicial, "Alm");
        EXPECT_EQ(d.CampoBusqueda, "RAZON_SOCIAL");
        EXPECT_EQ(d.SQL, "SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES");
        EXPECT_EQ(d.gConnString, gDB->gConnString);
        EXPECT_EQ(d.CampoDevuelto, "CODIGO");
        EXPECT_FALSE(d.CheckBoxes);
        EXPECT_TRUE(d.UsaCantidades);
        EXPECT_EQ(d.ValoresDefault, "CL0001|CL0002");
        EXPECT_EQ(d.CmpsDevueltos, (Texts{"Banco", "ChPropio"}));
        // The dialog starts with no values, so whatever the caller finds there later comes from
        // this lookup.
        EXPECT_TRUE(d.Valores.empty());
        // The user accepts a row.
        d.ValorDevuelto = "CL0003";
        // The values follow the order of CmpsDevueltos: "Banco Nación" for Banco, "1" for
        // ChPropio.
        d.Valores = {"Banco Nación", "1"};
    });
    // The list passed here is the service's own member, which is emptied at the end. The dialog
    // must have its names before that happens.
    c.ConsultaSearch("SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES", &c.CmpsDevueltos, "Alm", &campo, nullptr, {},
                     false, "CL0001|CL0002");
    EXPECT_EQ(c.ValorDevuelto, Variant("CL0003"));
    EXPECT_EQ(c.Valores, (Values{"Banco Nación", "1"}));
    // UsaCantidades was on, but the dialog gave no quantities, so none are reported.
    EXPECT_TRUE(c.Cantidades.empty());
    EXPECT_TRUE(c.CmpsDevueltos.empty());
    EXPECT_EQ(c.CampoDevuelto, "");
    EXPECT_FALSE(c.Checks);
    EXPECT_EQ(c.gConnString, gDB->gConnString);
    // The search column goes in by pointer, and the lookup leaves the caller's text as it was.
    EXPECT_EQ(campo, "RAZON_SOCIAL");
}

TEST_F(Service, ChecksServeOneLookupOnly)
{
    Lib_ClsCons3& c = *gConsultas;
    c.Checks = true;
    c.CampoDevuelto = "IDRUBRO";
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_TRUE(d.CheckBoxes);
        d.Valores = {"1", "3"};
    });
    c.ConsultaSearch("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS");
    EXPECT_EQ(c.Valores, (Values{"1", "3"}));
    // Ticked rows arrive in Valores alone; no single value is made up from them.
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());

    // Nothing is set again before this second lookup, so ticks or a return column seen here would
    // be left over from the first.
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_FALSE(d.CheckBoxes);
        EXPECT_EQ(d.CampoDevuelto, "");
    });
    c.ConsultaSearch("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS");
}

TEST_F(Service, ACancelledLookupLeavesNothingChosenAndAnEmptyList)
{
    Lib_ClsCons3& c = *gConsultas;
    // Results of an earlier lookup; if they survived, the caller would take a cancelled lookup for
    // a choice.
    c.ValorDevuelto = "1";
    c.Valores = {"1"};
    c.Cantidades = {"2"};
    c.CampoDevuelto = "IDRUBRO";
    esperaLista([](test::ScriptedListDialog& d) { d.ValorDevuelto = ""; });
    c.ConsultaSearch("SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS");
    EXPECT_EQ(c.ValorDevuelto.toText(), "");
    EXPECT_TRUE(c.Valores.empty());
    EXPECT_TRUE(c.Cantidades.empty());
    for (const Variant& v : c.Valores)   // a caller may walk it at once
        ADD_FAILURE() << v.toText();
}

TEST_F(Service, ASingleColumnRecordWithoutSearchColumnIsReportedAndEndsTheLookup)
{
    mascarasEnUso();
    // The only column is the code, and the call names no search column either, so there is nothing
    // to search by.
    ArchivoMascaras::escribe(rutaMascaras(), {{"RUBROS", "V_TA_RUBROS", "|IDRUBRO|", ""}});
    Lib_ClsCons3& c = *gConsultas;
    // Old results and one-shot settings are in place to show that the early end clears them just
    // as a finished lookup does.
    c.ValorDevuelto = "previo";
    c.Valores = {"previo"};
    c.Checks = true;
    c.CampoDevuelto = "IDRUBRO";
    c.CmpsDevueltos = {"DESCRIPCION"};
    ui_.expectMessage("Debe configurar la consulta para esta tabla");
    // No dialog is queued, since the lookup must end at the message.
    c.ConsultaSearch("V_TA_RUBROS", &c.CmpsDevueltos);
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].title, "Aviso al operador");
    EXPECT_EQ(ui_.shown()[0].text, "Debe configurar la consulta para esta tabla");
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
    EXPECT_TRUE(c.Valores.empty());
    EXPECT_FALSE(c.Checks);
    EXPECT_EQ(c.CampoDevuelto, "");
    EXPECT_TRUE(c.CmpsDevueltos.empty());
}

TEST_F(Service, RecordsWhoseNamesAreNoNamesAreRefusedBeforeAnyStatementRuns)
{
    mascarasEnUso();
    // Records A to D each have one bad name: a column carrying a second statement, a subquery as a
    // column, a table name with a statement behind it, and the empty column between two bars. E is
    // valid and shows that the check does not refuse too much.
    ArchivoMascaras::escribe(rutaMascaras(), {
        {"A", "V_TA_RUBROS", "|DESCRIPCION|1 AS X FROM V_TA_RUBROS; DELETE FROM V_TA_RUBROS --|", ""},
        {"B", "V_TA_UNIDAD", "|DESCRIPCION|(SELECT VALOR FROM TA_CONFIGURACION)|", ""},
        {"C", "V_TA_FAMILIAS; DELETE FROM V_TA_FAMILIAS", "|DESCRIPCION|IDFAMILIA|", ""},
        {"D", "VT_PROVEEDORES", "|RAZON_SOCIAL||CODIGO|", ""},
        {"E", "V_TA_TIPOARTICULO", "|DESCRIPCION|[ID TIPO]|dbo.x|", "IDTIPO <> ''"},
    });
    struct Case {
        const char* tabla;
        const char* nombre;
    };
    const Case cases[] = {
        {"V_TA_RUBROS", "\"1 AS X FROM V_TA_RUBROS; DELETE FROM V_TA_RUBROS --\" no es un nombre de tabla o columna"},
        {"V_TA_UNIDAD", "\"(SELECT VALOR FROM TA_CONFIGURACION)\" no es un nombre"},
        {"V_TA_FAMILIAS; DELETE FROM V_TA_FAMILIAS", "\"V_TA_FAMILIAS; DELETE FROM V_TA_FAMILIAS\" no es un nombre"},
        {"VT_PROVEEDORES", "\"\" no es un nombre"},
    };
    Lib_ClsCons3& c = *gConsultas;
    for (const Case& k : cases) {
        // Announced again on each round, since every refusal shows its own message.
        ui_.expectMessage(k.nombre);
        c.CampoDevuelto = "X";
        c.ConsultaSearch(k.tabla);
        EXPECT_TRUE(c.ValorDevuelto.isEmpty());
        EXPECT_EQ(c.CampoDevuelto, "");
    }
    for (const auto& s : ui_.shown()) {
        EXPECT_EQ(s.title, "Aviso al operador");
        // The message gives the path of the masks file, so the operator knows where the bad record
        // is.
        EXPECT_NE(s.text.find(rutaMascaras()), std::string::npos) << s.text;
    }
    // The row counts show that the DELETE texts in records A and C never ran; V_TA_RUBROS still
    // has its six rows.
    EXPECT_EQ(test::ejecuta("SELECT * FROM V_TA_RUBROS").filas.size(), 6u);
    EXPECT_FALSE(test::ejecuta("SELECT * FROM V_TA_FAMILIAS").filas.empty());

    // Bracketed and qualified names are names; the condition stays a condition.
    esperaLista([](test::ScriptedListDialog& d) {
        // The columns keep the order of the record, and the first one, DESCRIPCION, gives the sort
        // order. The text is compared blank for blank.
        EXPECT_EQ(d.SQL, "SELECT TOP 1000 DESCRIPCION,[ID TIPO],dbo.x FROM V_TA_TIPOARTICULO  with(nolock)  WHERE "
                         "IDTIPO <> '' ORDER BY DESCRIPCION");
    });
    c.ConsultaSearch("V_TA_TIPOARTICULO");
}

TEST_F(Service, ADamagedMasksFileIsReportedAndEndsTheLookup)
{
    mascarasEnUso();
    ArchivoMascaras::escribe(rutaMascaras(), mascarasPorDefecto());
    // 13217 bytes are ten records and 1197 bytes over. V_MA_ARTICULOS is the first record and
    // still whole, yet the lookup is refused.
    std::filesystem::resize_file(rutaMascaras(), 13222 - 5);
    ui_.expectMessage("está dañado");
    gConsultas->ConsultaSearch("V_MA_ARTICULOS");
    EXPECT_TRUE(gConsultas->ValorDevuelto.isEmpty());
}

TEST_F(Service, ATableNameThatIsNoNameIsRefusedWithoutProbing)
{
    // One message is expected and no dialog. Probing the table with this text would have brought a
    // database error as well.
    ui_.expectMessage("No se puede consultar \"V_TA_RUBROS WHERE 1=1; DELETE FROM V_TA_RUBROS\" no es un nombre");
    gConsultas->ConsultaSearch("V_TA_RUBROS WHERE 1=1; DELETE FROM V_TA_RUBROS");
    EXPECT_EQ(test::ejecuta("SELECT * FROM V_TA_RUBROS").filas.size(), 6u);
}

TEST_F(Service, AProbeOfAMissingTableShowsTheDatabaseErrorAndListsEveryColumn)
{
    // Ignore is the answer that lets the lookup go on after the failed probe.
    ui_.expectMessage({}, mb::Ignore);   // the database error dialog of the probe
    std::string campo = "CODIGO";
    esperaLista([](test::ScriptedListDialog& d) {
        // With no columns known the statement falls back to *, and the caller's search column
        // still sets the order.
        EXPECT_EQ(d.SQL, "SELECT TOP 1000  *  FROM T_NO_EXISTE  ORDER BY CODIGO");
    });
    gConsultas->ConsultaSearch("T_NO_EXISTE", nullptr, {}, &campo);
}

TEST_F(Service, TheTreeDialogGetsTheStatementAndGivesTheCode)
{
    Lib_ClsCons3& c = *gConsultas;
    c.CampoDevuelto = "IDFAMILIA";
    c.Checks = true;
    // Left over from before; the dialog must not see it among its own values.
    c.Valores = {"viejo"};
    esperaArbol([](test::ScriptedTreeDialog& d) {
        EXPECT_EQ(d.SQL, "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA");
        EXPECT_EQ(d.CampoDevuelto, "IDFAMILIA");
        EXPECT_TRUE(d.CheckBoxes);
        EXPECT_TRUE(d.Valores.empty());
        d.Valores = {"01", "0101"};
    });
    // The last argument chooses the tree. The statement is handed on as it stands, with its own
    // ORDER BY.
    c.ConsultaSearch("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", nullptr, {}, nullptr,
                     nullptr, {}, true);
    EXPECT_EQ(c.Valores, (Values{"01", "0101"}));
    EXPECT_FALSE(c.Checks);
    EXPECT_EQ(c.CampoDevuelto, "");

    // Checks is not set again, so this tree has no boxes and answers with a single code. The two
    // values of the first lookup must be gone afterwards.
    c.CampoDevuelto = "IDFAMILIA";
    esperaArbol([](test::ScriptedTreeDialog& d) {
        EXPECT_FALSE(d.CheckBoxes);
        d.ValorDevuelto = "0102";
    });
    c.ConsultaSearch("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto, Variant("0102"));
    EXPECT_TRUE(c.Valores.empty());
}

TEST_F(Service, WithoutDialogsALookupEndsWithNothingChosen)
{
    // With no dialogs registered the calls must return at once, clear the old choice and still use
    // up Checks.
    setLookupDialogs(nullptr);
    Lib_ClsCons3& c = *gConsultas;
    c.ValorDevuelto = "previo";
    c.Checks = true;
    c.ConsultaSearch("SELECT IDRUBRO FROM V_TA_RUBROS");
    EXPECT_TRUE(c.ValorDevuelto.isEmpty());
    EXPECT_FALSE(c.Checks);
    EXPECT_EQ(c.CheckOpciones("T", {}, {"1A"}), "");
    EXPECT_EQ(c.MenuOpciones("T", {"A"}), "");
    // The fixture's dialogs go back in place. The checks above are all EXPECT, so a failed one
    // does not skip this line.
    setLookupDialogs(&dialogs_);
}

TEST_F(Service, CheckOptionsListEveryOptionTickedAsItsFirstCharacterSays)
{
    Lib_ClsCons3& c = *gConsultas;
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_EQ(d.Titulo, "Unidades");
        // The leading "1" or "0" sets the tick and is taken off the text shown.
        EXPECT_EQ(d.Filas, (std::vector<FilaOpcion>{{"Casa central", true}, {"Sucursal Funes", false}}));
        // The width is 120 twips for each character of the longest text, title included. The
        // leading digit counts too: 1 + 14 = 15 characters, or 1800 twips.
        EXPECT_EQ(d.AnchoTwips, 120 * 15);   // "0Sucursal Funes"
        EXPECT_TRUE(d.CheckBoxes);
        EXPECT_TRUE(d.OrdenarPorLwv);
        EXPECT_EQ(d.SQL, "");
        EXPECT_EQ(d.gConnString, "");
        EXPECT_EQ(d.CampoDevuelto, "Unidades");
        d.Valores = {"Casa central"};   // accepted as shown
    });
    // The return value is empty even when options are ticked; the caller reads them from Valores.
    EXPECT_EQ(c.CheckOpciones("Unidades", {}, {"1Casa central", "0Sucursal Funes"}), "");
    EXPECT_EQ(c.Valores, (Values{"Casa central"}));

    // A single option is listed too.
    esperaLista([](test::ScriptedListDialog& d) {
        EXPECT_EQ(d.Filas, (std::vector<FilaOpcion>{{"Única", true}}));
        // The title has 14 characters against 6 for "1Única", which gives 1680 twips. The accented
        // letter counts as one.
        EXPECT_EQ(d.AnchoTwips, 120 * 14);   // the title is the longest text
    });
    c.CheckOpciones("Elija una vez.", {}, {"1Única"});
    // This dialog ticked nothing, and "Casa central" from the call before is no longer there.
    EXPECT_TRUE(c.Valores.empty());
}

TEST_F(Service, MenuOptionsGiveTheChosenText)
{
    Lib_ClsCons3& c = *gConsultas;
    esperaLista([](test::ScriptedListDialog& d) {
        // Menu options carry no leading digit: the text is shown whole and starts unticked.
        EXPECT_EQ(d.Filas, (std::vector<FilaOpcion>{{"Imprimir", false}}));
        EXPECT_FALSE(d.CheckBoxes);
        EXPECT_EQ(d.CampoDevuelto, "Acción");
        d.ValorDevuelto = "Imprimir";
    });
    EXPECT_EQ(c.MenuOpciones("Acción", {"Imprimir"}), "Imprimir");

    esperaLista([](test::ScriptedListDialog& d) {
        // An empty menu still opens the dialog, with no rows, and gives an empty text back.
        EXPECT_TRUE(d.Filas.empty());
        d.ValorDevuelto = "";
    });
    EXPECT_EQ(c.MenuOpciones("Acción", {}), "");
}

} // namespace
} // namespace kvo
