// "Generar Oferta por Descuento" over the stored lines of an Insert.
#include "PricingDb.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "offers/OfertaPorDescuento.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <vector>

namespace kvo::test {
namespace {

// Insert 42: A1 (cost 100, list 200), EX (exempt, cost 50, list 80) and a line whose article is
// not in the master; Insert 43 has one line of its own.
class OfertaPorDescuento : public Regional {
protected:
    void SetUp() override
    {
        Regional::SetUp();
        gCantidadDecimales = "2";
        db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, EXENTO, TASAIVA) VALUES "
                 "('A1', 'Aceite', 0, 21), ('EX', 'Libro', 1, 0), ('B''1', 'Con apóstrofo', 0, 10.5)");
        linea(42, "A1", "100", "200", "190", "90");
        linea(42, "EX", "50", "80", "80", "60");
        linea(42, "NADA", "10", "20", "19", "90");
        linea(43, "A1", "100", "300", "300", "200");
    }

    void linea(int insert, const char* articulo, const char* costo, const char* precio, const char* oferta,
               const char* mup)
    {
        db_.exec("INSERT INTO V_MV_VOLANDA (IDINSERT, IDARTICULO, COSTO, PRECIO, PRECIOOFERTA, MUPACTUAL) VALUES ("
                 + std::to_string(insert) + ", '" + articulo + "', " + costo + ", " + precio + ", " + oferta + ", "
                 + mup + ")");
    }

    // Offer and markup of every line, in the order stored.
    std::vector<std::string> lineas()
    {
        std::vector<std::string> out;
        auto rs = gDB->gCnn.Execute("SELECT PRECIOOFERTA, MUPACTUAL FROM V_MV_VOLANDA ORDER BY ID");
        for (; !rs->Eof(); rs->MoveNext())
            out.push_back(rs->Fields(0L).Value().toAmount().toPlainString() + " "
                          + rs->Fields(1L).Value().toAmount().toPlainString());
        return out;
    }

    bool genera(const std::string& numero = "00000042", bool conIva = false, bool finalizado = false)
    {
        return GeneraOfertaPorDescuento(ventana_, totales_, numero, conIva, finalizado);
    }

    const std::vector<std::string> antes_{"190 90", "80 60", "19 90", "300 200"};
    AjustesPrecio ventana_{"1", Amount::fromInt(2), 21};
    FirstUse<clsTotales> totales_;
    PricingDb db_{testName() + ".db"};
};

INSTANTIATE_TEST_SUITE_P(Regional, OfertaPorDescuento, testing::Values(false, true), nombreRegional);

TEST_P(OfertaPorDescuento, ADiscountOutsideZeroToOneHundredChangesNothing)
{
    for (const char* respuesta : {"0", "100", "150", "-5", "", "abc", "99999999999999999999"}) {
        ui_.expectInput(respuesta, "ingrese el descuento a aplicar sobre el precio de venta para generar la oferta");
        ui_.expectMessage("Descuento Incorrecto");
        EXPECT_FALSE(genera()) << respuesta;
        EXPECT_EQ(ui_.shown().back().title, "Atencion");
        EXPECT_EQ(lineas(), antes_) << respuesta;
    }
    EXPECT_FALSE(totales_.exists());
}

TEST_P(OfertaPorDescuento, EveryLineGetsItsListPriceLessTheDiscount)
{
    ui_.expectInput(regional("12.5"));
    EXPECT_TRUE(genera());
    // 200 less 12.5 % is 175, 75 % over the cost; the exempt line 70, 40 %; the article that is not in
    // the master and the other Insert stay.
    EXPECT_EQ(lineas(), (std::vector<std::string>{"175 75", "70 40", "19 90", "300 200"}));
    EXPECT_TRUE(totales_.exists());

    // With prices that include VAT the markup is over the net price: 157.5 / 1.21 = 130.17.
    ui_.expectInput(regional("21.25"));
    EXPECT_TRUE(genera("42", true));
    EXPECT_EQ(lineas(), (std::vector<std::string>{"157.5 30.17", "63 26", "19 90", "300 200"}));
}

// Lines without a list price: one waiting for the day's quotation (its price, cost and markup
// empty, an offer typed) and one the list prices at 0 stay as they are, and the closing message
// names them; a line priced but with its cost waiting gets its offer and no markup, never a 0.
TEST_P(OfertaPorDescuento, ALineWithoutAListPriceStaysAsItIsAndIsNamed)
{
    db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, EXENTO, TASAIVA) VALUES "
             "('USD', 'Importado', 0, 21), ('CERO', 'Sin precio', 0, 21), ('SINCOSTO', 'Costo en dólares', 0, 21)");
    linea(42, "USD", "NULL", "NULL", "12000", "NULL");
    linea(42, "CERO", "10", "0", "0", "0");
    linea(42, "SINCOSTO", "NULL", "200", "0", "NULL");
    ui_.expectInput("10");
    ui_.expectMessage("Se generó la oferta por descuento de 3 articulos.\r\nQuedaron como estaban, sin precio hasta que "
                      "se cargue la cotización del día: USD\r\nQuedaron como estaban, por no tener precio en la lista: CERO");
    EXPECT_TRUE(genera());
    EXPECT_TRUE(ui_.allAnswered());
    struct Caso {
        const char* articulo;
        const char* oferta;   // "NULL" when stored empty
        const char* markup;
    };
    for (const Caso& c : {Caso{"A1", "180", "80"}, Caso{"USD", "12000", "NULL"}, Caso{"CERO", "0", "0"},
                          Caso{"SINCOSTO", "180", "NULL"}}) {
        SCOPED_TRACE(c.articulo);
        const std::string donde = " FROM V_MV_VOLANDA WHERE IDINSERT = 42 AND IDARTICULO = '" + std::string(c.articulo) + "'";
        for (const auto& [campo, esperado] : {std::pair{"PRECIOOFERTA", c.oferta}, std::pair{"MUPACTUAL", c.markup}}) {
            const Variant v = db_.scalar(std::string("SELECT ") + campo + donde);
            EXPECT_EQ(v.isNull() ? std::string("NULL") : v.toAmount().toPlainString(), esperado) << campo;
        }
        EXPECT_EQ(db_.scalar("SELECT COUNT(*)" + donde + " AND PRECIO IS NULL").toInt(),
                  std::string(c.articulo) == "USD" ? 1 : 0);
    }

    // Only lines without a price: nothing is written, nothing to reload, and the message says so.
    db_.exec("DELETE FROM V_MV_VOLANDA WHERE IDINSERT = 42 AND PRECIO > 0");
    ui_.expectInput("10");
    ui_.expectMessage("Se generó la oferta por descuento de 0 articulos.");
    EXPECT_FALSE(genera());
    EXPECT_EQ(db_.scalar("SELECT PRECIOOFERTA FROM V_MV_VOLANDA WHERE IDARTICULO = 'USD'").toAmount(), Amount::fromInt(12000));
}

TEST_P(OfertaPorDescuento, OffersAreRoundedToTheConfiguredDecimals)
{
    db_.exec("UPDATE V_MV_VOLANDA SET PRECIO = 199.99 WHERE IDARTICULO = 'A1' AND IDINSERT = 42");
    db_.exec("UPDATE V_MV_VOLANDA SET IDARTICULO = 'B''1' WHERE IDARTICULO = 'NADA'");
    ui_.expectInput(regional("12.5"));
    EXPECT_TRUE(genera());
    // 174.99125 is stored as shown, 174.99; the code with an apostrophe is found: 17.5 over 10 is 75 %.
    EXPECT_EQ(lineas(), (std::vector<std::string>{"174.99 74.99", "70 40", "17.5 75", "300 200"}));
}

TEST_P(OfertaPorDescuento, AFinalisedInsertIsLeftAloneWithoutAQuestion)
{
    EXPECT_FALSE(genera("42", false, true));
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_EQ(lineas(), antes_);
}

TEST_P(OfertaPorDescuento, AnInsertWithoutLinesIsNotReloaded)
{
    ui_.expectInput("10");
    EXPECT_FALSE(genera("99"));
    EXPECT_EQ(lineas(), antes_);
}

TEST_P(OfertaPorDescuento, ALineThatCannotBeWrittenLeavesEveryLineAsItWasAndIsReported)
{
    db_.exec("CREATE TRIGGER NoEscribe BEFORE UPDATE ON V_MV_VOLANDA WHEN NEW.IDARTICULO = 'EX' "
             "BEGIN SELECT RAISE(ABORT, 'línea bloqueada'); END");
    ui_.expectInput("10");
    ui_.expectMessage("línea bloqueada");
    EXPECT_FALSE(genera());
    EXPECT_EQ(ui_.shown().back().title, "Aviso al Operador!");
    EXPECT_EQ(lineas(), antes_);
    EXPECT_EQ(db_.scalar("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
}

} // namespace
} // namespace kvo::test
