// The common voucher object on the demo database: the settings read at creation and the stock
// balance queries.
#include "cmncptes/ClsCmnCptes.h"
#include "stock/StockFixture.h"
#include "platform/UiService.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

// Runs ClsCmnCptes against rows in the database. A test that needs special data inserts or updates
// it with SQL, builds the object and compares the answers with exact figures. Settings changed by
// SQL are checked on an object built after the change. Warehouse and unit arguments can also be
// outputs, so the caller's strings are checked along with the returned balance. Several tests end
// by requiring that no message was shown.
class ClsCmnCptesTest : public StockFixture {};

TEST_F(ClsCmnCptesTest, CreationReadsTheDescriptionLengthTheVatRateAndTheEntryFlag)
{
    // A missing key and a stored 0 both give 100. Text is read up to its first non-digit, so 60abc
    // gives 60, and values beyond 16 bits stop at the limit: 99999 becomes 32767 and -99999
    // becomes -32768.
    const struct {
        const char* valor;   // nullptr: no such setting
        int largo;
    } casos[] = {{nullptr, 100}, {"0", 100}, {"60", 60}, {"60abc", 60}, {"99999", 32767}, {"-99999", -32768}};
    for (const auto& c : casos) {
        // Deleting first makes the nullptr case a truly missing key and keeps the previous turn's
        // value from staying beside the new one.
        exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'LenDescripcion'");
        if (c.valor)
            exec(std::string("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('LenDescripcion', '") + c.valor + "')");
        EXPECT_EQ(ClsCmnCptes().gLenDesc, c.largo) << (c.valor ? c.valor : "(sin clave)");
    }

    const ClsCmnCptes demo;
    EXPECT_EQ(demo.alicuotaIVA(), 21.0);
    EXPECT_TRUE(demo.asientosXStock());
    EXPECT_EQ(demo.ultimoNroAsiento(), 0.0);
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'AsientosXStock'");
    EXPECT_TRUE(ClsCmnCptes().asientosXStock());
    // The flag takes the word si but not the single letter S.
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'S' WHERE CLAVE = 'AsientosXStock'");
    EXPECT_FALSE(ClsCmnCptes().asientosXStock());
    // The rate is stored text, read with the point under any regional settings.
    LocaleScope argentina(argentineLocale());
    exec("UPDATE TA_CONFIGURACION SET VALOR = '10.5' WHERE CLAVE = 'PIVA'");
    EXPECT_EQ(ClsCmnCptes().alicuotaIVA(), 10.5);
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(ClsCmnCptesTest, WithOnlyTheArticleTheBalanceIsOfItsUnitInTheDefaultWarehouse)
{
    const ClsCmnCptes c;
    // The word Ignorar, in either case, stands for an argument not given. These two strings are
    // outputs as well.
    std::string deposito = "Ignorar", unidad = "ignorar";
    // 27 less the 5 of the demo's delivery note 401.
    EXPECT_EQ(c.ObtieneStock("100002", &deposito, "Ignorar", "Ignorar", "Ignorar", &unidad), 22.0);
    // The default warehouse and the article's unit come back padded to four characters, so a
    // comparison with a bare 1 or UN would fail.
    EXPECT_EQ(deposito, "1   ");
    EXPECT_EQ(unidad, "UN  ");
    EXPECT_EQ(c.ObtieneStock("100002"), 22.0);
    // A named warehouse selects its own balance and is not rewritten in padded form.
    std::string otro = "3";
    EXPECT_EQ(c.ObtieneStock("100002", &otro), 9.0);
    EXPECT_EQ(otro, "3");
}

TEST_F(ClsCmnCptesTest, ALotWithoutWarehouseIsSummedOverAllWarehouses)
{
    const ClsCmnCptes c;
    std::string ignorar = "Ignorar", blanco = "", dos = "2";
    // Of the 7 units of lot L01, 5 are in warehouse 2. Both Ignorar and a blank drop the warehouse
    // condition.
    EXPECT_EQ(c.ObtieneStock("100155", &ignorar, "L01"), 7.0);
    EXPECT_EQ(c.ObtieneStock("100155", &blanco, "L01"), 7.0);
    EXPECT_EQ(c.ObtieneStock("100155", &dos, "L01", "IGNORAR", "IGNORAR"), 5.0);
    // Lot codes match in either case, but codes are compared whole: F01 finds the 5 units, while
    // its first letter alone finds none.
    EXPECT_EQ(c.ObtieneStock("100155", &dos, "l01", "Ignorar", "F01"), 5.0);
    EXPECT_EQ(c.ObtieneStock("100155", &dos, "L01", "Ignorar", "F"), 0.0);
    // The lot and series balance leaves the caller's warehouse as it was.
    EXPECT_EQ(ignorar, "Ignorar");
}

TEST_F(ClsCmnCptesTest, AnArticleBySeriesOnlyCountsOnlyRowsWithoutLot)
{
    // This row has a lot, so it must stay out of the series-only balance: the total remains 4 and
    // its own serial gives 0, although its quantity is 1.
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, CANTIDAD) "
         "VALUES ('300001', '1', 'LX', 'DRC-0099', 1)");
    const ClsCmnCptes c;
    std::string uno = "1";
    EXPECT_EQ(c.ObtieneStock("300001", &uno, ""), 4.0);
    EXPECT_EQ(c.ObtieneStock("300001", &uno, "Ignorar", "drc-0002"), 1.0);
    EXPECT_EQ(c.ObtieneStock("300001", &uno, "Ignorar", "DRC-0099"), 0.0);
    // By lots and series, both count.
    EXPECT_EQ(c.ObtieneStock("300002", &uno, ""), 3.0);
}

TEST_F(ClsCmnCptesTest, TheBalanceOfOneLotAndOfTheStockWithoutLot)
{
    // An empty lot and a NULL lot both mean stock without lot, so a blank lot must give 3 + 4 = 7.
    // The doubled quote stores L'03.
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES "
         "('100153', '2', '', 3), ('100153', '2', NULL, 4), ('100155', '2', 'L''03', 6)");
    const ClsCmnCptes c;
    EXPECT_EQ(c.ObtieneStockLOTE("100153", "2", ""), 7.0);
    EXPECT_EQ(c.ObtieneStockLOTE("100153", "2", "L2406A"), 24.0);
    // Unlike the lot query of ObtieneStock, a blank warehouse here does not mean all of them: it
    // gives 0, as the unknown warehouse 9 does.
    EXPECT_EQ(c.ObtieneStockLOTE("100153", "", "L2406A"), 0.0);
    EXPECT_EQ(c.ObtieneStockLOTE("100153", "9", "L2406A"), 0.0);
    // A lot code with an apostrophe is a value like any other.
    EXPECT_EQ(c.ObtieneStockLOTE("100155", "2", "L'03"), 6.0);
    std::string dos = "2";
    EXPECT_EQ(c.ObtieneStock("100155", &dos, "L'03"), 6.0);
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(ClsCmnCptesTest, TheBalanceInAnEquivalentUnit)
{
    const ClsCmnCptes c;
    std::string unidad = "UN";
    // Starting at -1 shows that a 0 found later was written by the call.
    double base = -1, equivalente = -1;
    c.ObtieneStockxEquiv("2", "100155", unidad, "CJ", base, equivalente);
    EXPECT_EQ(base, 10.0);
    // Ten units at twelve to the CJ give about 0.83; the result is not rounded to whole ones.
    EXPECT_DOUBLE_EQ(equivalente, 10.0 / 12);
    // Without a second unit the base balance is still returned, and the equivalent is set to 0
    // instead of keeping the former 0.83.
    c.ObtieneStockxEquiv("2", "100155", unidad, "", base, equivalente);
    EXPECT_EQ(base, 10.0);
    EXPECT_EQ(equivalente, 0.0);
    // An empty base unit is the article's, read as such and written back.
    unidad.clear();
    c.ObtieneStockxEquiv("", "100155", unidad, "KG", base, equivalente);
    EXPECT_EQ(unidad, "UN");
    EXPECT_EQ(base, 13.0);
    EXPECT_DOUBLE_EQ(equivalente, 13.0 * 1.05);
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(ClsCmnCptesTest, AnArticleMissingFromTheMasterIsReportedUnderObtieneStock)
{
    // The answer has to be scripted before the call that raises the message. After Abort the
    // caller gets a balance of 0, not an exception.
    user_->expectMessage("", mb::Abort);
    const ClsCmnCptes c;
    std::string dos = "2";
    EXPECT_EQ(c.ObtieneStock("NOEXISTE", &dos, "L01"), 0.0);
    EXPECT_NE(ultimoTitulo().find("ObtieneStock"), std::string::npos) << ultimoTitulo();
}

TEST_F(ClsCmnCptesTest, PackedListsThroughTheObject)
{
    const ClsCmnCptes c;
    // The old item shows that splitting replaces the vector's contents instead of adding to them.
    std::vector<std::string> items{"viejo"};
    c.DescomponeSerieLote("|A|B|", items);
    EXPECT_EQ(items, (std::vector<std::string>{"A", "B"}));
    // The repeated L1 counts once, giving 2. Positions in a packed list start at 1.
    EXPECT_EQ(c.Cuenta_Series_Lotes("", "|L1|L1|L2|"), 2);
    EXPECT_EQ(c.ExtraeSerieLote("|A|B|", 2), "B");
    EXPECT_EQ(c.Busca_Lotes_Series("|L1|L2|", "l2"), 2);
}

} // namespace
} // namespace kvo::test
