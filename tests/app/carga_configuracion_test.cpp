/*
 * Checks how rows of the configuration table become session values: what each key's rule does with
 * blanks, case, a missing row and a default. The fixture writes a key's row, logs in when no
 * session is open, sets the user name and runs the load; the tests then read the global variables
 * it fills. Those globals outlive a load, so tests that load repeatedly reset them or release the
 * session in between. The last tests read single keys through Cfg without the load, including its
 * dialogs when the query fails.
 */
#include "AppFixture.h"
#include "app/CargaConfiguracion.h"
#include "app/SessionValues.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "support/WithoutQt.h"
#include <functional>
#include <optional>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

using test::AppFixture;

class Configuracion : public AppFixture {
protected:
    // The key's row with this value (nullopt: no row at all).
    void set(const std::string& clave, std::optional<std::string> valor)
    {
        // Deleting first leaves exactly one row for a value and none for nullopt; an empty text
        // still makes a row. Key and value are pasted between quotes, so neither may contain an
        // apostrophe.
        exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        if (valor)
            exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Prueba', '" + clave + "', '" + *valor + "')");
    }
    void load(const std::string& usuario = "ADMIN")
    {
        // An open session is reused, so a loop of loads logs in once. A test that needs a new
        // login must release gDB first.
        if (!gDB.exists() || !gDB->gOpenFlag)
            connect("ADMIN", test::kClaveAdmin);
        // The login is made as ADMIN whatever the argument; only this name selects the user row.
        // That lets a test load for a user without a password at hand, or for one that has no row.
        gUsuarioLogeado = usuario;
        CargaConfiguracion("/programa/");
    }
};

// The reader is a function because the globals change with each load; a value taken while the
// table is built would be stale.
struct Case {
    const char* clave;
    std::optional<std::string> valor;
    std::function<std::string()> read;   // the session value, as text
    const char* want;
};

std::string b(bool v) { return v ? "true" : "false"; }

TEST_F(Configuracion, EveryRuleOverItsKey)
{
    // The same text can give different results by rule: "SI " is false for
    // MostrarStockenConsultas, while " si " is true for VALIDACODIGOBARRA, which is trimmed first.
    // So can a missing row: true for ModuloOrdenDeTrabajo, false for MADERERA, one blank for
    // CantidadDecimales and 1000 for Top_Default.
    const std::vector<Case> cases = {
        // SI: only "SI" in any case, as it stands
        {"MostrarStockenConsultas", "SI", [] { return b(gMostrarStockEnConsultas); }, "true"},
        {"MostrarStockenConsultas", "si", [] { return b(gMostrarStockEnConsultas); }, "true"},
        {"MostrarStockenConsultas", "SI ", [] { return b(gMostrarStockEnConsultas); }, "false"},
        {"MostrarStockenConsultas", std::nullopt, [] { return b(gMostrarStockEnConsultas); }, "false"},
        {"SS_CONFIDENCIALIDAD", "si", [] { return b(gConfidencialidad); }, "true"},
        {"UTILIZARFECHADIA", "NO", [] { return b(gUtilizarFechaDia); }, "false"},
        // SI-trim
        {"VALIDACODIGOBARRA", " si ", [] { return b(gValidaCodigoBarra); }, "true"},
        {"VALIDACODIGOBARRA", std::nullopt, [] { return b(gValidaCodigoBarra); }, "false"},
        // not-NO: a missing key is yes
        {"ModuloOrdenDeTrabajo", std::nullopt, [] { return b(gModuloOrdenDeTrabajo); }, "true"},
        {"ModuloOrdenDeTrabajo", "no ", [] { return b(gModuloOrdenDeTrabajo); }, "false"},
        {"ModuloOrdenDeTrabajo", "", [] { return b(gModuloOrdenDeTrabajo); }, "true"},
        // blank-or-NO: "NO " is no too
        {"MADERERA", "no", [] { return b(gMaderera); }, "false"},
        {"MADERERA", "NO ", [] { return b(gMaderera); }, "false"},
        {"MADERERA", " NO", [] { return b(gMaderera); }, "false"},
        {"MADERERA", "", [] { return b(gMaderera); }, "false"},
        {"MADERERA", std::nullopt, [] { return b(gMaderera); }, "false"},
        {"MADERERA", "SI", [] { return b(gMaderera); }, "true"},
        {"PideClave_StockNeg", "x", [] { return b(gPideClaveStockNeg); }, "true"},
        // trim and raw
        {"TituloClientes", "  Clientes VIP ", [] { return gTituloClientes; }, "Clientes VIP"},
        {"TituloClientes", std::nullopt, [] { return gTituloClientes; }, ""},
        {"UNIDADDEMEDIDA_KG", " KG", [] { return gUnidadKG; }, "KG"},
        {"CantidadDecimales", std::nullopt, [] { return gCantidadDecimales; }, " "},
        {"CantidadDecimales", " 3 ", [] { return gCantidadDecimales; }, " 3 "},
        // numbers
        {"PERIODO", "  2025 ", [] { return std::to_string(gPeriodo); }, "2025"},
        {"PERIODO", "abc", [] { return std::to_string(gPeriodo); }, "0"},
        {"PERIODO", "2024.5", [] { return std::to_string(gPeriodo); }, "2024"},
        {"MaxDto", " 12.5 ", [] { return gMaxDto.toString(2); }, "12.50"},
        {"MaxDto", std::nullopt, [] { return gMaxDto.toString(2); }, "0.00"},
        // colours
        {"CFondo", std::nullopt, [] { return std::to_string(gColorFondo); }, "16776960"},
        {"CFondo", "0", [] { return std::to_string(gColorFondo); }, "16776960"},
        {"CFondo", "255", [] { return std::to_string(gColorFondo); }, "255"},
        {"CLetra", std::nullopt, [] { return std::to_string(gColorLetra); }, "0"},
        {"CLetra", "65280", [] { return std::to_string(gColorLetra); }, "65280"},
        // every other key once, each read into its own value
        {"TituloProveedores", " Proveedores ", [] { return gTituloProveedores; }, "Proveedores"},
        {"EXIGECLAVECONSULTALIKEARTICULOS", "Si", [] { return b(gExigeClaveConsultaLike); }, "true"},
        {"UsaConsultaLike", "NO", [] { return b(gUsaConsultaLike); }, "false"},
        {"UsaMultilesMonedas", "SI", [] { return b(gUsaMultiplesMonedas); }, "true"},
        {"USACCOSTO", "si", [] { return b(gUsaCCosto); }, "true"},
        {"USA_STK_STOCK_UDKG", "SI", [] { return b(gUsaStkStockUdKg); }, "true"},
        {"UNIDADDEMEDIDA_M3", "M3 ", [] { return gUnidadM3; }, "M3"},
        {"UNIDADDEMEDIDA_BL", " BL", [] { return gUnidadBL; }, "BL"},
        {"V_ModificaCPrecio", "NO ", [] { return b(gVModificaCPrecio); }, "false"},
        {"C_ModificaCPrecio", "SI", [] { return b(gCModificaCPrecio); }, "true"},
        {"MAD_TIRAS", " T ", [] { return gMadTiras; }, "T"},
        {"MAD_P2", "P2", [] { return gMadP2; }, "P2"},
        {"MAD_ML", "ML", [] { return gMadML; }, "ML"},
        {"MAD_M2", "M2", [] { return gMadM2; }, "M2"},
        {"MAD_HOJAS", "HJ", [] { return gMadHojas; }, "HJ"},
        {"MAD_ML_P2", "A", [] { return gMadMLP2; }, "A"},
        {"MAD_M2_P2", "B", [] { return gMadM2P2; }, "B"},
        {"MAD_ML_M2", "C", [] { return gMadMLM2; }, "C"},
        {"CuentaCtroDist", " 1.1.01 ", [] { return gCuentaCtroDist; }, "1.1.01"},
        {"MaxDtoProforma", "7.25", [] { return gMaxDtoProforma.toString(2); }, "7.25"},
        {"PideClave_MarkUpBase", "no", [] { return b(gPideClaveMarkUpBase); }, "false"},
        {"PideClave_LimiteCredito", "SI", [] { return b(gPideClaveLimiteCredito); }, "true"},
        {"SS_BloqueoActivo", "SI", [] { return b(gBloqueoActivo); }, "true"},
        {"AsignacionAutomaticaDeLoteING", "SI", [] { return b(gAsignaLoteAutomatico); }, "true"},
        // this program is no sale-side program: the sales decimals never replace the general ones
        {"CantidadDecimalesVentas", "4", [] { return gCantidadDecimales; }, "2"},
        // the row limit's default
        {"Top_Default", "   ", [] { return gTopDefault; }, "1000"},
        {"Top_Default", std::nullopt, [] { return gTopDefault; }, "1000"},
        {"Top_Default", "250", [] { return gTopDefault; }, "250"},
    };
    // The cases share one database, so the old row is put back at the end of each. The
    // CantidadDecimalesVentas case depends on it: it expects the demo value 2 in
    // gCantidadDecimales, although an earlier case stored " 3 ".
    for (const Case& c : cases) {
        // Each case starts from the demo settings.
        const Variant before = scalar("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '" + std::string(c.clave) + "'");
        // Without the reset, a key that the load failed to read could pass on a value left by the
        // case before, as when "SI" is followed by "si" and both expect true.
        resetConfigValues();
        set(c.clave, c.valor);
        load();
        // The quotes in the message make leading and trailing blanks visible, which is often all
        // that separates two cases.
        EXPECT_EQ(c.read(), c.want) << c.clave << " = " << (c.valor ? "'" + *c.valor + "'" : "(sin fila)");
        set(c.clave, before.isEmpty() ? std::nullopt : std::optional<std::string>(before.toText()));
    }
}

TEST_F(Configuracion, CondicionDeIvaFallsBackToCondivaThenOne)
{
    // A value that reads as zero counts as absent: "0" with CONDIVA "4" gives 4, and "x" with "0"
    // gives 1. A usable CONDIVAEMPRESA wins, so "2" with "4" gives 2.
    struct Iva { std::optional<std::string> empresa, condiva; int want; };
    for (const Iva& c : {Iva{"2", "4", 2}, Iva{std::nullopt, "4", 4}, Iva{"0", "4", 4}, Iva{std::nullopt, std::nullopt, 1},
                         Iva{"x", "0", 1}}) {
        resetConfigValues();
        set("CONDIVAEMPRESA", c.empresa);
        set("CONDIVA", c.condiva);
        load();
        EXPECT_EQ(gCondIvaEmpresa, c.want);
    }
}

TEST_F(Configuracion, TheUserRow)
{
    set("UsaFacturaProforma", "SI");
    // The configured flag stays SI for the whole test, so a false below can only come from the
    // user's row.
    load("ADMIN");   // VerProforma 1
    // The unit is a four-character code padded on the left, and the blanks are part of the
    // comparison.
    EXPECT_EQ(gUNegocio, "   1");
    EXPECT_TRUE(gUsaFacturaProforma);
    gDB.release();

    load("VENTAS2");   // UNegocio "   2", VerProforma 0
    EXPECT_EQ(gUNegocio, "   2");
    EXPECT_FALSE(gUsaFacturaProforma);
    gDB.release();

    exec("UPDATE ta_usuarios SET UNegocio = NULL, VerProforma = NULL WHERE Nombre = 'VENTAS1'");
    load("VENTAS1");
    EXPECT_EQ(gUNegocio, "   1");
    EXPECT_TRUE(gUsaFacturaProforma);   // Null leaves the configured flag
    gDB.release();

    // A user without a row ends like one whose columns are Null: unit "   1" and the configured
    // flag.
    load("NADIE");
    EXPECT_EQ(gUNegocio, "   1");
    EXPECT_TRUE(gUsaFacturaProforma);
}

TEST_F(Configuracion, TableNameAndTasksFile)
{
    load();
    // The spelling is compared exactly: the load leaves the name in lower case, while the Cfg test
    // below finds it in upper case.
    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    // The file name is appended to the folder handed to the load, which already ends in a slash.
    EXPECT_EQ(gArchivoDocTareas, "/programa/KVODOCTareas.kvd");
    // The demo settings themselves.
    EXPECT_TRUE(gMostrarStockEnConsultas);
    EXPECT_EQ(gCantidadDecimales, "2");
    EXPECT_EQ(gPeriodo, 2024);
    EXPECT_EQ(gColorFondo, 12648447);
    EXPECT_EQ(gCondIvaEmpresa, 1);
    EXPECT_TRUE(gPideClaveMarkUpBase);
}

TEST_F(Configuracion, CfgReadsOneKey)
{
    connect("ADMIN", test::kClaveAdmin);
    exec("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES ('CONAUX', 'v', 'aux'), ('NULO', NULL, NULL)");
    // Starts with a text so that the empty result after the unknown key proves that Cfg clears it.
    std::string aux = "previo";
    // One blank means that there is no row. A row whose value is Null gives an empty text instead,
    // as NULO shows below, so callers can tell the two apart.
    EXPECT_EQ(Cfg("NOEXISTE", &aux), " ");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
    // The key is trimmed before the search, so the blanks around it do not matter.
    EXPECT_EQ(Cfg("  PERIODO  "), "2024");
    EXPECT_EQ(Cfg("CONAUX", &aux), "v");
    EXPECT_EQ(aux, "aux");
    EXPECT_EQ(Cfg("NULO"), "");
    EXPECT_EQ(Cfg("O'Brien"), " ");   // quoted safely: no row, no failure
    // The whole text is taken as one key, quotes included, so the condition inside it selects no
    // row.
    EXPECT_EQ(Cfg("x' OR '1'='1"), " ");
}

TEST_F(Configuracion, ThemeDefaultsToOne)
{
    connect("ADMIN", test::kClaveAdmin);
    set("THEME", std::nullopt);
    EXPECT_EQ(Cfg("THEME"), "1");
    EXPECT_EQ(Cfg("theme"), "1");
    EXPECT_EQ(Cfg(" THEME"), " ");   // the default is for the key as passed
    set("THEME", "  ");
    // The row exists here, but a value of blanks alone gets the default as well.
    EXPECT_EQ(Cfg("THEME"), "1");
    set("THEME", "2");
    EXPECT_EQ(Cfg("THEME"), "2");
}

TEST_F(Configuracion, CfgRetriesOnARetryAnswer)
{
    connect("ADMIN", test::kClaveAdmin);
    // Cfg uses the table name already set, so a name that does not exist makes each of its queries
    // fail.
    gTablaConfiguracion = "TA_NO_EXISTE";
    // Each failed attempt shows two dialogs, the open's and then Cfg's, so the answers must be
    // queued in that order. Retry starts a second attempt, which makes four dialogs in all.
    user_->expectMessage("", mb::Ignore)     // the open's own dialog: go on
        .expectMessage("", mb::Retry)    // Cfg's: read again
        .expectMessage("", mb::Ignore)   // the open fails again
        .expectMessage("", mb::Abort);   // Cfg's: leave
    // Giving up returns an empty text, not the blank that stands for a missing key.
    EXPECT_EQ(Cfg("PERIODO"), "");
    ASSERT_EQ(user_->shown().size(), 4u);
    // Positions 1 and 3 are Cfg's own dialogs; 0 and 2 belong to the open.
    EXPECT_NE(user_->shown()[1].title.find("Cfg"), std::string::npos);
    EXPECT_NE(user_->shown()[3].title.find("Cfg"), std::string::npos);
}

} // namespace
} // namespace kvo
