// The price of an article in a price list or in the article master.
#include "PricingDb.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "offers/clsTotales.h"
#include "platform/GrillasComprobante.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>

namespace kvo::test {
namespace {

// Articles: A1 (cost 80, class 1 at 100, offer class 5 at 90), EX (exempt), SOLO (in the master
// only), DOL (priced in currency 2). Lists: L1 sale with VAT, L2 sale without, L3 without header
// (coniva Null), C1 purchase.
class ImporteLista : public Regional {
protected:
    void SetUp() override
    {
        Regional::SetUp();
        db_.config("ClasePrecioOferta", "5");
        db_.config("CantidadDecimales", "2");
        gCantidadDecimales = "2";
        db_.exec("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES (2, 'Dólares')");
        db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1, PRECIO2, PRECIO5, "
                 "EXENTO, TASAIVA, IMPUESTOS) VALUES "
                 "('A1', 'Aceite', 1, 80, 100, 121, 90, 0, 21, 2), "
                 "('EX', 'Libro', 1, 50, 70, 70, 0, 1, 0, 0), "
                 "('SOLO', 'Sólo en el maestro', 1, 10, 12.345, 24.2, 0, 0, 21, 0), "
                 "('DOL', 'Importado', 2, 1, 2, 0, 0, 0, 21, 0)");
        db_.exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, CONIVA) VALUES "
                 "('L1', 'Con IVA', 'V', 1), ('L2', 'Sin IVA', 'V', 0), ('C1', 'Compras', 'C', 0)");
        precio("L1", "A1", "80", "121", "99");
        precio("L1", "EX", "50", "70", "60");
        precio("L2", "A1", "80", "100", "90");
        precio("L3", "A1", "80", "121", "99");
        precio("C1", "A1", "100", "100", "0", "C");
    }

    void precio(const char* lista, const char* articulo, const char* costo, const char* p1, const char* p5,
                const char* tipo = "V")
    {
        db_.exec(std::string("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, COSTO, "
                             "PRECIO1, PRECIO5) VALUES ('")
                 + lista + "', '" + tipo + "', '" + articulo + "', 'P-" + articulo + "', " + costo + ", " + p1 + ", "
                 + p5 + ")");
    }

    void oferta(const char* lista, const std::string& desde, const std::string& hasta)
    {
        db_.exec("UPDATE V_MA_PRECIOS SET FHOFERTADESDE = " + desde + ", FHOFERTAHASTA = " + hasta
                 + " WHERE IDLISTA = '" + lista + "'");
    }

    static std::string fecha(int dias, const char* hora = "00:00:00") { return "'" + PricingDb::dia(dias, hora) + "'"; }

    // The call of the Insert window: sale class 1, everything else at its value there.
    Amount comoVentana(const std::string& lista, const std::string& articulo, int16_t& clase)
    {
        clase = 1;
        bool tieneIva = false;
        Amount conIva;
        std::string fechaCpte, codArtPro;
        Amount precioLista;
        return clsTotales().ImporteLista(lista, clase, articulo, &tieneIva, &conIva, "V", 0, &fechaCpte, 0, "1",
                                         &codArtPro, &precioLista, false, nullptr, true);
    }

    PricingDb db_{testName() + ".db"};
};

INSTANTIATE_TEST_SUITE_P(Regional, ImporteLista, testing::Values(false, true), nombreRegional);

TEST_P(ImporteLista, ListRowsInTheClassAsked)
{
    const struct {
        const char* lista;
        const char* articulo;
        int16_t clase;
        const char* precio;
    } casos[] = {
        {"L2", "A1", 1, "100"}, {"L2", "A1", 0, "80"}, {"L1", "A1", 0, "80"}, {"L2", "A1", 3, "0"},
        {"L2  ", " a1 ", 1, "100"},   // keys compare as stored: padded, any case
    };
    for (const auto& c : casos) {
        int16_t clase = c.clase;
        bool tieneIva = true;
        Amount conIva = monto("7");
        std::string codArtPro = "antes";
        EXPECT_EQ(clsTotales().ImporteLista(c.lista, clase, c.articulo, &tieneIva, &conIva, "V", 21, nullptr, 0, "1",
                                            &codArtPro, nullptr, false, nullptr, true),
                  monto(c.precio))
            << c.lista << ' ' << c.articulo << ' ' << c.clase;
        EXPECT_EQ(codArtPro, "P-A1") << "the list row's supplier code, asked for";
        EXPECT_EQ(clase, c.clase);
        // The cost class never takes VAT off, a list without VAT leaves the caller's values.
        EXPECT_TRUE(tieneIva);
        EXPECT_EQ(conIva, monto("7"));
    }
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(ImporteLista, EveryClassReadsItsOwnColumn)
{
    db_.exec("UPDATE V_MA_PRECIOS SET PRECIO2 = 102, PRECIO3 = 103, PRECIO4 = 104, PRECIO5 = 105, PRECIO6 = 106, "
             "PRECIO7 = 107, PRECIO8 = 108 WHERE IDLISTA = 'L2'");
    db_.exec("UPDATE V_MA_ARTICULOS SET PRECIO3 = 3, PRECIO4 = 4, PRECIO6 = 6, PRECIO7 = 7, PRECIO8 = 8 "
             "WHERE IDARTICULO = 'A1'");
    const char* const enLista[] = {"80", "100", "102", "103", "104", "105", "106", "107", "108"};
    const char* const enMaestro[] = {"80", "100", "121", "3", "4", "90", "6", "7", "8"};
    for (int16_t c = 0; c <= 8; ++c) {
        int16_t clase = c;
        EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "A1"), monto(enLista[c])) << c;
        EXPECT_EQ(clase, c);
        db_.config("ClasePrecioOferta", "0");   // the master's positive offer price would switch the class
        clase = c;
        EXPECT_EQ(clsTotales().ImporteLista("", clase, "A1"), monto(enMaestro[c])) << c;
        db_.config("ClasePrecioOferta", "5");
    }
}

TEST_P(ImporteLista, BlankCodeAndInvalidClass)
{
    int16_t clase = 1;
    std::string codArtPro = "antes";
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "   ", nullptr, nullptr, "V", 0, nullptr, 0, "1", &codArtPro),
              Amount());
    EXPECT_EQ(codArtPro, "antes");
    for (int16_t mala : {int16_t(9), int16_t(-1)}) {
        ui_.expectMessage("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo");
        clase = mala;
        EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "A1"), Amount());
        EXPECT_EQ(ui_.shown().back().title, "Error de Carga!!!");
    }
}

TEST_P(ImporteLista, OfferClassWhileTheOfferIsCurrent)
{
    const struct {
        std::string desde, hasta;
        int16_t clase;
        const char* precio;
    } casos[] = {
        {fecha(-1), "NULL", 5, "90"},                     // since yesterday, no end
        {fecha(-1), fecha(1), 5, "90"},
        {fecha(-3), fecha(0), 5, "90"},                   // its last day is today: today counts whole
        {fecha(-3), fecha(-1), 1, "100"},                 // ended yesterday
        {fecha(1), "NULL", 1, "100"},                     // not started
        {"NULL", "NULL", 1, "100"},
    };
    for (const auto& c : casos) {
        oferta("L2", c.desde, c.hasta);
        int16_t clase = 0;
        EXPECT_EQ(comoVentana("L2", "A1", clase), monto(c.precio)) << c.desde << " - " << c.hasta;
        EXPECT_EQ(clase, c.clase) << c.desde << " - " << c.hasta;
    }
    // A voucher date inside the period, given with its time.
    oferta("L2", fecha(-10), fecha(-5, "12:00:00"));
    int16_t clase = 1;
    std::string fechaCpte = PricingDb::dia(-5, "11:59:59");
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "A1", nullptr, nullptr, "V", 0, &fechaCpte), monto("90"));
    EXPECT_EQ(clase, 5);
}

TEST_P(ImporteLista, TheOfferHoldsFromTheFirstInstantOfItsFirstDayToTheLastOfItsLastDay)
{
    // The date the lookup is asked for stands for the clock; the period lies far from today.
    const struct {
        const char* hasta;
        const char* instante;
        int16_t clase;
    } casos[] = {
        {"'2030-06-15 00:00:00'", "09/06/2030 23:59:59", 1},
        {"'2030-06-15 00:00:00'", "10/06/2030 00:00:00", 5},
        {"'2030-06-15 00:00:00'", "15/06/2030 00:00:00", 5},
        {"'2030-06-15 00:00:00'", "15/06/2030 23:59:59", 5},
        {"'2030-06-15 00:00:00'", "16/06/2030 00:00:00", 1},
        {"'2030-06-15 10:30:00'", "15/06/2030 23:59:59", 5},   // an end stored with a time ends with its day too
        {"'2030-06-15 10:30:00'", "16/06/2030 00:00:00", 1},
    };
    for (const auto& c : casos) {
        oferta("L2", "'2030-06-10 00:00:00'", c.hasta);
        int16_t clase = 1;
        std::string fechaCpte = c.instante;
        EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "A1", nullptr, nullptr, "V", 0, &fechaCpte, 0, "1", nullptr,
                                            nullptr, false, nullptr, true),
                  monto(c.clase == 5 ? "90" : "100"))
            << c.hasta << " " << c.instante;
        EXPECT_EQ(clase, c.clase) << c.hasta << " " << c.instante;
    }
}

TEST_P(ImporteLista, WithoutAnOfferClassTheSaleClassStays)
{
    db_.exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'ClasePrecioOferta'");
    oferta("L2", fecha(-1), "NULL");
    int16_t clase = 0;
    EXPECT_EQ(comoVentana("L2", "A1", clase), monto("100"));   // never the cost
    EXPECT_EQ(clase, 1);
    db_.config("ClasePrecioOferta", "9");                       // no price column of that class
    EXPECT_EQ(comoVentana("L2", "A1", clase), monto("100"));
    EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(ImporteLista, VatOfListsThatIncludeIt)
{
    const struct {
        const char* lista;
        const char* articulo;
        double tasa;
        const char* precio;
        bool tieneIva;
        const char* conIva;
    } casos[] = {
        {"L1", "A1", 21, "100", true, "121"},
        {"L1", "A1", 0, "121", true, "121"},   // the window's call: the price as stored
        {"L1", "EX", 21, "70", false, "0"},    // exempt
        {"L3", "A1", 21, "121", true, "7"},    // no list header: coniva Null, nothing changes
        {"L2", "A1", 21, "100", true, "7"},
    };
    for (const auto& c : casos) {
        int16_t clase = 1;
        bool tieneIva = true;
        Amount conIva = monto("7");
        EXPECT_EQ(clsTotales().ImporteLista(c.lista, clase, c.articulo, &tieneIva, &conIva, "V", c.tasa),
                  monto(c.precio))
            << c.lista << ' ' << c.articulo << ' ' << c.tasa;
        EXPECT_EQ(tieneIva, c.tieneIva) << c.lista << ' ' << c.articulo;
        EXPECT_EQ(conIva, monto(c.conIva)) << c.lista << ' ' << c.articulo;
    }
}

TEST_P(ImporteLista, ArticleMissingFromTheList)
{
    int16_t clase = 1;
    // Quiet, as the window asks: 0 when the master has it...
    EXPECT_EQ(comoVentana("L2", "SOLO", clase), Amount());
    EXPECT_TRUE(ui_.shown().empty());
    // No list row: no supplier's code for a caller that asks for it, whatever it held.
    std::string codArtPro = "antes";
    clsTotales().ImporteLista("L2", clase, "SOLO", nullptr, nullptr, "V", 0, nullptr, 0, "1", &codArtPro, nullptr,
                              false, nullptr, true);
    EXPECT_EQ(codArtPro, "");
    // ...and the master's message when it does not.
    ui_.expectMessage("El Artículo informado no existe!!!");
    EXPECT_EQ(comoVentana("L2", "NADA", clase), Amount());
    ui_.expectMessage("El Artículo informado no existe!!!");   // a quote stays inside the literal
    EXPECT_EQ(comoVentana("L2", "A1' OR '1'='1", clase), Amount());

    // With messages, the master's price rounded to the configured decimals.
    ui_.expectMessage("se tomaran los precios de la lista base");
    clase = 1;
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "SOLO"), monto("12.34"));
    // A purchase that only takes list prices.
    db_.config("CompraSoloLoDeLista", "SI");
    ui_.expectMessage("El Artículo informado no existe en la lista de precios especificada");
    EXPECT_EQ(clsTotales().ImporteLista("C1", clase, "SOLO", nullptr, nullptr, "C", 0, nullptr, 0, "1", nullptr,
                                        nullptr, true),
              Amount());
}

// Keys go to the database as values: a quote is part of the code, case and padding do not count.
TEST_P(ImporteLista, ACodeWithAQuoteIsReadFromTheListAndFromTheMaster)
{
    db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1) VALUES "
             "('O''NEIL', 'Té', 1, 5, 8), ('D''ARC', 'Mate', 1, 5, 9)");
    precio("L2", "O''NEIL", "5", "7.1234", "0");
    int16_t clase = 1;
    EXPECT_EQ(comoVentana("l2", " o'neil", clase), monto("7.1234"));   // the list's price, four decimals
    EXPECT_EQ(comoVentana("L2", "D'ARC", clase), Amount());           // not in the list, quiet: the master has it
    EXPECT_EQ(comoVentana("C1", "A1", clase), Amount());              // a sale reads no purchase row
    EXPECT_TRUE(ui_.shown().empty());
    ui_.expectMessage("El Artículo informado no existe!!!");
    EXPECT_EQ(comoVentana("L2", "O'NEI", clase), Amount());
}

TEST_P(ImporteLista, ArticleMaster)
{
    int16_t clase = 1;
    EXPECT_EQ(clsTotales().ImporteLista("", clase, "A1"), monto("90"));   // a positive offer price is the offer
    EXPECT_EQ(clase, 5);
    clase = 1;
    EXPECT_EQ(clsTotales().ImporteLista("", clase, "SOLO"), monto("12.345"));   // offer price 0: sale class
    EXPECT_EQ(clase, 1);
    // Class 2 includes VAT when so configured.
    db_.config("Clase2ConIVA", "SI");
    clase = 2;
    bool tieneIva = false;
    Amount conIva;
    EXPECT_EQ(clsTotales().ImporteLista("", clase, "SOLO", &tieneIva, &conIva, "V", 21), monto("20"));
    EXPECT_TRUE(tieneIva);
    EXPECT_EQ(conIva, monto("24.2"));
    ui_.expectMessage("El Artículo informado no existe!!!");
    EXPECT_EQ(clsTotales().ImporteLista("", clase, "NADA", nullptr, nullptr, "V", 0, nullptr, 0, "1", nullptr, nullptr,
                                        false, nullptr, true),
              Amount());
}

TEST_P(ImporteLista, FinalPricesLoseTheirInternalTaxes)
{
    db_.config("PreciosFinales", "SI");
    int16_t clase = 0;
    EXPECT_EQ(comoVentana("L2", "A1", clase), monto("98"));
}

TEST_P(ImporteLista, SurchargeOnPriceAndPriceWithVat)
{
    int16_t clase = 1;
    Amount conIva = monto("121");
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "A1", nullptr, &conIva, "V", 0, nullptr, 10), monto("110"));
    EXPECT_EQ(conIva, monto("133.1"));
}

TEST_P(ImporteLista, PurchaseDiscountsAndSurcharges)
{
    auto compra = [&](GridModel* grilla, Amount* precioLista = nullptr, double recargo = 0) {
        int16_t clase = 1;
        return clsTotales().ImporteLista("C1", clase, "A1", nullptr, nullptr, "C", 0, nullptr, recargo, "1", nullptr,
                                         precioLista, true, grilla, true);
    };
    db_.exec("UPDATE V_MA_PRECIOS SET Dto7 = 10, Rec1 = 5 WHERE IDLISTA = 'C1'");
    Amount precioLista;
    EXPECT_EQ(compra(nullptr, &precioLista), monto("94.5"));
    EXPECT_EQ(precioLista, monto("100"));

    // Dated discounts count inside their dates, or when both are empty.
    db_.exec("UPDATE V_MA_PRECIOS SET Dto4 = 20, Dto7 = NULL, Rec1 = NULL WHERE IDLISTA = 'C1'");
    EXPECT_EQ(compra(nullptr), monto("80"));
    db_.exec("UPDATE V_MA_PRECIOS SET FhDtoDesde = " + fecha(-1) + ", FhDtoHasta = " + fecha(1)
             + " WHERE IDLISTA = 'C1'");
    EXPECT_EQ(compra(nullptr), monto("80"));
    db_.exec("UPDATE V_MA_PRECIOS SET FhDtoHasta = " + fecha(0) + " WHERE IDLISTA = 'C1'");   // ended at midnight
    EXPECT_EQ(compra(nullptr), monto("100"));
    db_.exec("UPDATE V_MA_PRECIOS SET FhDtoDesde = NULL WHERE IDLISTA = 'C1'");               // one date only
    EXPECT_EQ(compra(nullptr), monto("100"));

    // The line's own discounts come first; the row's percents go back into the line.
    db_.exec("UPDATE V_MA_PRECIOS SET FhDtoDesde = NULL, FhDtoHasta = NULL, Dto4 = 10, Dto9 = 2.5, Rec3 = 1 "
             "WHERE IDLISTA = 'C1'");
    GridModel grilla(3, GrillaArticulos::Columnas);
    grilla.setRow(2);
    grilla.setTextMatrix(2, GrillaArticulos::AuxDto1, "10");
    grilla.setTextMatrix(2, GrillaArticulos::AuxDto2, regional("5.5"));
    // 100 -10% = 90, -5.5% = 85.05, -10% = 76.545, -2.5% = 74.6314 (1.913625 rounds to 1.9136), +1% = 75.3777
    EXPECT_EQ(compra(&grilla), monto("75.3777"));
    const char* esperados[] = {"10", "0", "0", "0", "0", "2.5", "0", "0", "1"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(grilla.TextMatrix(2, GrillaArticulos::AuxDto4 + i), regional(esperados[i])) << i;
        EXPECT_EQ(grilla.TextMatrix(1, GrillaArticulos::AuxDto4 + i), "") << i;
    }

    // The gross list price ignores every discount and the surcharge.
    db_.config("CompraImporteListaBruto", "SI");
    precioLista = Amount();
    EXPECT_EQ(compra(&grilla, &precioLista, 10), monto("100"));
    EXPECT_EQ(precioLista, monto("100"));
}

TEST_P(ImporteLista, ForeignPricesAtTheDaysQuotation)
{
    precio("L2", "DOL", "1", "2", "0");
    db_.exec("UPDATE V_MA_PRECIOS SET MONEDA = 2 WHERE IDARTICULO = 'DOL'");
    gUsaMultiplesMonedas = true;
    int16_t clase = 0;
    // No quotation today: no price, said unless the caller keeps quiet.
    EXPECT_EQ(comoVentana("L2", "DOL", clase), Amount());
    EXPECT_TRUE(ui_.shown().empty());
    ui_.expectMessage("No se ha informado la cotización de Dólares, para el dia " + PricingDb::dia(0));
    clase = 1;
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "DOL"), Amount());

    db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2) VALUES ('" + DateTime::now().toIsoDate()
             + " 08:00:00', 900)");
    db_.exec("INSERT INTO ta_cotizacion (fecha_hora, Moneda2) VALUES ('" + DateTime::now().toIsoDate()
             + " 00:00:01', 800)");
    EXPECT_EQ(comoVentana("L2", "DOL", clase), monto("1800"));
    EXPECT_EQ(comoVentana("L2", "A1", clase), monto("100"));   // local prices stay
    // A voucher in that currency keeps the price in it.
    clase = 1;
    EXPECT_EQ(clsTotales().ImporteLista("L2", clase, "DOL", nullptr, nullptr, "V", 0, nullptr, 0, "2"), monto("2"));
    // One engine pricing vouchers of each currency in turn reads each voucher's currency.
    clsTotales totales;
    for (const std::string moneda : {"1", "2", "1"}) {
        clase = 1;
        EXPECT_EQ(totales.ImporteLista("L2", clase, "DOL", nullptr, nullptr, "V", 0, nullptr, 0, moneda),
                  monto(moneda == "1" ? "1800" : "2"))
            << moneda;
    }
    // Without several currencies nothing converts.
    gUsaMultiplesMonedas = false;
    EXPECT_EQ(comoVentana("L2", "DOL", clase), monto("2"));
}

TEST_P(ImporteLista, AFailingStepGoesToTheErrorDialog)
{
    // A list view without the VAT column: the VAT step fails.
    db_.exec("DROP VIEW VT_MA_PRECIOS_ARTICULOS");
    db_.exec("CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS SELECT P.IDARTICULO, P.IDLISTA, P.TIPOLISTA, "
             "P.IDARTICULOPROVEEDOR, P.COSTO, P.PRECIO1, P.FHOFERTADESDE AS fhofertadesde, "
             "P.FHOFERTAHASTA AS fhofertahasta, P.MONEDA AS IdMoneda, 0 AS Exento, 0 AS Impuestos FROM V_MA_PRECIOS P");
    auto conRecargo = [&] {
        int16_t clase = 1;
        return clsTotales().ImporteLista("L1", clase, "A1", nullptr, nullptr, "V", 21, nullptr, 10);
    };
    ui_.expectMessage("Ha ocurrido el Siguiente Error", mb::Ignore);   // goes on with the surcharge
    EXPECT_EQ(conRecargo(), monto("133.1"));
    EXPECT_NE(ui_.shown().back().title.find("ImporteLista"), std::string::npos);
    ui_.expectMessage("Ha ocurrido el Siguiente Error", mb::Abort);    // leaves with the price reached
    EXPECT_EQ(conRecargo(), monto("121"));
}

} // namespace
} // namespace kvo::test
