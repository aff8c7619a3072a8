// The Insert window's markups and its list price lookup in a list or a group of lists.
#include "PricingDb.h"
#include "data/FakeServer.h"
#include "support/SentenciasVistas.h"
#include "app/ConfigRules.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/DateTime.h"
#include "offers/PreciosInsert.h"
#include "support/DemoDatabase.h"
#include "support/FixedClock.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>

namespace kvo::test {
namespace {

class PreciosInsert : public Regional {};

INSTANTIATE_TEST_SUITE_P(Regional, PreciosInsert, testing::Values(false, true), nombreRegional);

TEST_P(PreciosInsert, CalPorcUtilidad)
{
    const struct {
        const char* base;
        const char* utilidad;
        const char* final;
        bool calUtilidad, conIva, exento;
        double tasa;
        float tasaVentana;
        const char* esperado;
    } casos[] = {
        // markup
        {"0", "0", "50", true, false, false, 0, 21, "100"},
        {"0", "0", "0", true, false, false, 0, 21, "0"},
        {"-5", "0", "0", true, true, false, 21, 21, "0"},
        {"100", "0", "121", true, false, false, 21, 21, "21"},
        {"100", "0", "121", true, true, false, 21, 21, "0"},       // net 100.00
        {"100", "0", "121", true, true, true, 21, 21, "21"},       // exempt: no VAT to take off
        {"100", "0", "121", true, true, false, 0, 21, "0"},        // the window's rate
        {"100", "0", "121", true, true, false, 0, 10.5, "9.5"},    // 109.502... shown as 109.50
        {"700", "0", "1000", true, true, false, 21, 21, "18.0643"},   // net 826.45
        {"3", "0", "4", true, false, false, 0, 21, "33.3333"},
        {"7", "0", "8", true, false, false, 0, 21, "14.2857"},
        {"100", "0", "50", true, false, false, 0, 21, "-50"},
        // price
        {"80", "25", "0", false, false, false, 0, 21, "100"},
        {"80", "0", "0", false, false, false, 0, 21, "80"},
        {"80", "-10", "0", false, false, false, 0, 21, "72"},
        {"80", "0", "0", false, true, false, 21, 21, "96.8"},       // at cost, with its VAT
        {"80", "-10", "0", false, true, false, 21, 21, "87.12"},    // 72 and its VAT
        {"80", "0", "0", false, true, true, 21, 21, "80"},          // exempt: no VAT to add
        {"80", "-100", "0", false, true, false, 21, 21, "0"},
        {"80", "-150", "0", false, false, false, 0, 21, "-40"},     // refused where it is typed
        {"3", "33.3333", "0", false, false, false, 0, 21, "4"},    // 3.999999 rounds to 4.0000
        {"0.3333", "50", "0", false, false, false, 0, 21, "0.5"},  // 0.49995: half to the even 0.5000
        {"2519.47", "25", "0", false, false, false, 21, 21, "3149.34"},  // 3149.3375 at the article decimals
        {"2519.47", "25", "0", false, true, false, 21, 21, "3810.7"},    // 3149.34 and its VAT
        {"80", "25", "0", false, true, true, 21, 21, "100"},             // exempt: no VAT to add
        {"80", "25", "0", false, true, false, 0, 10.5, "110.5"},         // the window's rate
        {"2519.47", "0", "3810.7", true, true, false, 21, 21, "25.0001"},   // and back: net 3149.34
    };
    for (const auto& c : casos) {
        AjustesPrecio ventana{"1", Amount::fromInt(2), c.tasaVentana};
        EXPECT_EQ(CalPorcUtilidad(ventana, monto(c.base), monto(c.utilidad), monto(c.final), c.calUtilidad, c.conIva,
                                  c.exento, c.tasa),
                  monto(c.esperado))
            << c.base << ' ' << c.utilidad << ' ' << c.final << ' ' << c.calUtilidad << c.conIva << c.exento << ' '
            << c.tasa;
    }
    // Without article decimals the net price takes the locale's currency digits.
    EXPECT_EQ(CalPorcUtilidad(AjustesPrecio{"1", Amount(), 21}, monto("700"), {}, monto("1000"), true, true, false, 21),
              monto("18.0643"));
    EXPECT_EQ(CalPorcUtilidad(AjustesPrecio{"1", Amount::fromInt(-2), 21}, monto("700"), {}, monto("1000"), true, true,
                              false, 21),
              monto("18"));   // no decimals: 826
}

TEST_P(PreciosInsert, ThePriceOfAnOffersMarkupIsThatOffer)
{
    // An offer typed gives a markup; that markup typed gives the same offer back, VAT included as
    // the list says. (With VAT, an offer whose net price cannot be written with the article's
    // decimals, such as 100.00 at 21 %, comes back as the nearest one that can.)
    const AjustesPrecio ventana{"1", Amount::fromInt(2), 21};
    for (const char* costo : {"2519.47", "80", "1.37", "5043.01"})
        for (const char* oferta : {"3810.7", "3149.34", "100.01", "99.99", "6555.91", "2", "96.8", "0"})
            for (bool conIva : {false, true}) {
                const Amount m = CalPorcUtilidad(ventana, monto(costo), {}, monto(oferta), true, conIva, false, 21);
                EXPECT_EQ(CalPorcUtilidad(ventana, monto(costo), m, {}, false, conIva, false, 21), monto(oferta))
                    << costo << ' ' << oferta << ' ' << conIva << " markup " << m.toPlainString();
            }
}

class BuscaPrecioEnGrupo : public PreciosInsert {
protected:
    void SetUp() override
    {
        Regional::SetUp();
        db_.config("ClasePrecioOferta", "5");
        db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1) VALUES ('X1', 'Yerba', 10, 99), "
                 "('Y2', 'Sin lista', 10, 99)");
        // Group G1: four lists pricing X1 at 0 (a row), nothing (no row), 15 and 20; G2 has no list.
        db_.exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, GRUPO) VALUES ('GA1', 'Uno', 'G1'), "
                 "('GA2', 'Dos', 'G1'), ('GA3', 'Tres', 'G1'), ('GA4', 'Cuatro', 'G1'), ('L1', 'Sola', NULL)");
        db_.exec("INSERT INTO V_MA_PRECIOS (IDLISTA, IDARTICULO, PRECIO1, PRECIO5) VALUES ('GA1', 'X1', 0, 0), "
                 "('GA3', 'X1', 15, 0), ('GA4', 'X1', 20, 0), ('L1', 'X1', 12.5, 11)");
    }

    Amount busca(const std::string& articulo, std::string& grupo, const std::string& combo = {})
    {
        return kvo::BuscaPrecioEnGrupo(ventana_, totales_, articulo, grupo, combo);
    }

    static std::string lineaGrupo(const std::string& nombre) { return nombre + std::string(100, ' ') + "||||"; }

    AjustesPrecio ventana_{"1", Amount::fromInt(2), 21};
    FirstUse<clsTotales> totales_;
    PricingDb db_{testName() + ".db"};
};

INSTANTIATE_TEST_SUITE_P(Regional, BuscaPrecioEnGrupo, testing::Values(false, true), nombreRegional);

TEST_P(BuscaPrecioEnGrupo, FirstListOfTheGroupThatPricesTheArticle)
{
    std::string grupo = "||||";
    EXPECT_FALSE(totales_.exists());
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("G1")), monto("15"));
    EXPECT_EQ(grupo, "GA3");   // the key of the list that priced it
    EXPECT_TRUE(totales_.exists());

    // A group without lists: 0, and the key is left alone.
    grupo = "||||";
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("G2")), Amount());
    EXPECT_EQ(grupo, "||||");
    grupo = "||||";
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("D'Or")), Amount());
    // A group's name is compared as the lists keep it: a quote is part of it, case does not count.
    db_.exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, GRUPO) VALUES ('GD1', 'Oro', 'D''Or')");
    db_.exec("INSERT INTO V_MA_PRECIOS (IDLISTA, IDARTICULO, PRECIO1, PRECIO5) VALUES ('GD1', 'X1', 7.25, 0)");
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("d'or")), monto("7.25"));
    EXPECT_EQ(grupo, "GD1");
    // No list of the group prices it: 0, with the last list tried.
    grupo = "||||";
    EXPECT_EQ(busca("Y2", grupo, lineaGrupo("G1")), Amount());
    EXPECT_EQ(grupo, "GA4");
    EXPECT_TRUE(ui_.shown().empty());
}

// The lists of a group are priced on one day: the server's, read once for the lookup. GA3's offer
// starts tomorrow, and the clock reaches tomorrow as the group's first list is read: GA3 is priced
// as of the day read before, out of its offer (its offer when the day is the later one).
TEST_P(BuscaPrecioEnGrupo, TheGroupIsPricedOnTheDayReadOnce)
{
    db_.exec("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '" + PricingDb::dia(1) + "', PRECIO5 = 14 WHERE IDLISTA = 'GA3'");
    std::string grupo = "||||";
    std::optional<FixedClock> manana;
    {
        const SentenciasVistas vistas([&](const std::string& sql) {
            if (!manana && sqltext::containsNoCase(sql, "VT_MA_PRECIOS_ARTICULOS"))
                manana.emplace(testNow().addDays(1));
        });
        EXPECT_EQ(busca("X1", grupo, lineaGrupo("G1")), monto("15"));   // GA3's sale price, after GA1 and GA2
    }
    ASSERT_TRUE(manana);
    EXPECT_EQ(grupo, "GA3");
    grupo = "||||";
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("G1")), monto("14"));   // the day after: its offer
}

TEST_P(BuscaPrecioEnGrupo, OneListAndTheOfferClass)
{
    std::string lista = "L1";
    EXPECT_EQ(busca("X1", lista), monto("12.5"));
    db_.exec("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '" + PricingDb::dia(-1) + "' WHERE IDLISTA = 'L1'");
    EXPECT_EQ(busca("X1", lista), monto("11"));
    EXPECT_EQ(lista, "L1");
}

// Each lookup compares the offer with the server's moment it reads, to the second, however many
// lookups one run makes before and after the offer starts.
TEST_P(BuscaPrecioEnGrupo, EachLookupComparesTheOfferWithItsOwnMoment)
{
    db_.exec("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '" + PricingDb::dia(0, "09:30:01") + "' WHERE IDLISTA = 'L1'");
    std::string lista = "L1";
    EXPECT_EQ(busca("X1", lista), monto("12.5"));   // 09:30:00, a second early
    EXPECT_EQ(busca("X1", lista), monto("12.5"));
    {
        FixedClock unSegundo(*DateTime::fromParts(2026, 12, 15, 9, 30, 1));
        EXPECT_EQ(busca("X1", lista), monto("11"));
        EXPECT_EQ(busca("X1", lista), monto("11"));
    }
    EXPECT_EQ(busca("X1", lista), monto("12.5"));
    {
        FixedClock otroDia(testNow().addDays(1).datePart());
        EXPECT_EQ(busca("X1", lista), monto("11"));
    }
}

TEST_P(BuscaPrecioEnGrupo, AnOfferInOneListDoesNotCarryOverToTheNext)
{
    // GA1 is in its offer, whose class has no price: the next list is read in the sale class again.
    db_.exec("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = '" + PricingDb::dia(-1) + "' WHERE IDLISTA = 'GA1'");
    db_.exec("INSERT INTO V_MA_PRECIOS (IDLISTA, IDARTICULO, PRECIO1, PRECIO5) VALUES ('GA2', 'X1', 30, 0)");
    std::string grupo = "||||";
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("G1")), monto("30"));
    EXPECT_EQ(grupo, "GA2");
}

// A list price with more decimals than the article's (as one converted from another currency
// has) comes rounded to them, from one list or from the first of a group that prices it.
TEST_P(BuscaPrecioEnGrupo, ThePriceComesAtTheArticleDecimals)
{
    db_.exec("UPDATE V_MA_PRECIOS SET PRECIO1 = 12.3456 WHERE IDLISTA = 'L1'");
    db_.exec("UPDATE V_MA_PRECIOS SET PRECIO1 = 15.1234 WHERE IDLISTA = 'GA3'");
    std::string lista = "L1";
    EXPECT_EQ(busca("X1", lista), monto("12.35"));
    std::string grupo = "||||";
    EXPECT_EQ(busca("X1", grupo, lineaGrupo("G1")), monto("15.12"));
}

// With one currency in use (as configured by default) every amount is pesos: one marked in another
// currency is taken as it is, on a day with no quotation.
TEST_P(BuscaPrecioEnGrupo, WithOneCurrencyInUseAnAmountMarkedInAnotherIsPesos)
{
    ASSERT_FALSE(gUsaMultiplesMonedas);
    db_.exec("DELETE FROM TA_COTIZACION");
    EXPECT_EQ(kvo::aLocal(ventana_, monto("1459.6125"), "2"), monto("1459.6125"));
    EXPECT_EQ(kvo::deLocal(monto("6.4"), "3"), monto("6.4"));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(BuscaPrecioEnGrupo, ASaleClassOutsideOneToEightIsReported)
{
    for (const char* clase : {" ", "0", "9", "x", "10", "-1"}) {
        ventana_.mClasePrecioVenta = clase;
        std::string lista = "L1";
        ui_.expectMessage("ClasePrecioVenta");
        EXPECT_EQ(busca("X1", lista), Amount()) << '"' << clase << '"';
    }
}

} // namespace
} // namespace kvo::test

namespace kvo::test {
namespace {

// On a server the keys are compared as stored, trailing blanks included (Oracle's texts), and the
// program stores an article's key padded to 25 characters and a list's to 4: the lookup sends both
// at those widths, as values, on SQL Server and on Oracle, to the list and to the article master.
TEST(PreciosEnServidor, TheKeysReachTheServerAtTheWidthTheyAreStoredWith)
{
    ScriptedUi ui;
    releaseSharedObjects();
    FakeServer& servidor = FakeServer::installFor(*gDB);
    gDB->OpenServerADODB(false, 3, "", false, true);
    ASSERT_TRUE(gDB->gOpenFlag);
    gDB->gEsAdmin = true;
    servidor.sinFilas = true;   // the list lacks the article and so does the master
    const std::string sqlServer = gDB->gConnString;
    const std::string articulo = "X1" + std::string(23, ' ');
    for (const bool oracle : {false, true}) {
        SCOPED_TRACE(oracle ? "Oracle" : "SQL Server");
        gDB->gConnString = oracle ? "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;" : sqlServer;
        servidor.statements.clear();
        servidor.boundValues.clear();
        FirstUse<clsTotales> totales;
        std::string lista = " L1 ";
        ui.expectMessage("El Artículo informado no existe!!!");
        EXPECT_EQ(kvo::BuscaPrecioEnGrupo(AjustesPrecio{"1", Amount::fromInt(2), 21}, totales, " X1", lista, {}), Amount());
        std::vector<std::vector<Variant>> claves;
        for (size_t i = 0; i < servidor.statements.size(); ++i)
            if (servidor.statements[i].find("IDARTICULO = ?") != std::string::npos)
                claves.push_back(servidor.boundValues[i]);
        ASSERT_EQ(claves.size(), 2u);
        ASSERT_EQ(claves[0].size(), 3u);
        EXPECT_EQ(claves[0][0].toText(), articulo);
        EXPECT_EQ(claves[0][1].toText(), "L1  ");
        EXPECT_EQ(claves[0][2].toText(), "V");
        ASSERT_EQ(claves[1].size(), 1u);
        EXPECT_EQ(claves[1][0].toText(), articulo);
        // A server's date is its own: asked of it, once for the lookup.
        EXPECT_EQ(std::count_if(servidor.statements.begin(), servidor.statements.end(),
                                [](const std::string& s) { return sqltext::containsNoCase(s, "as fecha"); }),
                  1);
        totales.release();
    }
    EXPECT_TRUE(ui.allAnswered());
    gDB->gCnn.Close();
    releaseSharedObjects();
    resetConfigValues();
}

// The demo's lists: offers under way and an article priced in dollars.
TEST(PreciosDemo, OffersAndForeignPricesAtWork)
{
    ScriptedUi ui;
    const std::string file = demoDatabaseCopy("precios_demo.db");
    gDB->gCnn.OpenForSetup("PROVIDER=SQLOLEDB;Server=sqlite;Database =" + file + ";UId=ADMIN;Pwd=;");
    gDB->gOpenFlag = true;
    gDB->gEsAdmin = true;
    gUsaMultiplesMonedas = ConfigRules::si(Cfg("UsaMultilesMonedas"));
    ASSERT_TRUE(gUsaMultiplesMonedas);
    const AjustesPrecio ventana{Cfg("ClasePrecioVenta"), Amount::fromInt(2), 21};
    FirstUse<clsTotales> totales;
    auto precio = [&](const char* articulo, std::string lista, const std::string& combo = {}) {
        return kvo::BuscaPrecioEnGrupo(ventana, totales, articulo, lista, combo);
    };
    EXPECT_EQ(precio("100001", "0001"), monto("1837.96"));   // the offer since January 2024
    EXPECT_EQ(precio("100002", "0001"), monto("3653.23"));   // its offer ended in March 2024
    EXPECT_EQ(precio("100004", "0001"), monto("2832.56"));   // no offer
    // At today's quotation, rounded to the article decimals (none after 2035: no price then).
    auto hoy = gDB->gCnn.Execute("SELECT Moneda2 FROM ta_cotizacion WHERE fecha_hora = '" + DateTime::now().toIsoDate()
                                 + " 12:00:00'");
    const Amount enPesos = hoy->Eof() ? Amount() : (monto("9.92") * hoy->Fields(0L).Value().toAmount()).round(2);
    EXPECT_EQ(precio("900001", "0001"), enPesos);
    // An amount in pesos is the article's as stored: only a converted one is rounded.
    for (const char* pesos : {"1", "0", ""})
        EXPECT_EQ(kvo::aLocal(ventana, monto("1459.6125"), pesos), monto("1459.6125")) << pesos;
    std::string grupo = "||||";
    EXPECT_EQ(kvo::BuscaPrecioEnGrupo(ventana, totales, "900001", grupo, "SUCURSALES" + std::string(100, ' ') + "||||"),
              enPesos);
    EXPECT_EQ(grupo, "0004");
    EXPECT_TRUE(ui.shown().empty());
    totales.release();
    gDB->gCnn.Close();
    releaseSharedObjects();
    resetConfigValues();
}

} // namespace
} // namespace kvo::test
