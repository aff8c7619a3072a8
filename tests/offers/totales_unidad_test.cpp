// The offer value and margin of each business unit over the stored lines of an Insert.
#include "PricingDb.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "offers/TotalesPorUnidad.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "support/ScriptedUi.h"
#include <gtest/gtest.h>
#include <optional>

namespace kvo::test {
namespace {

class TotalesPorUnidad : public Regional {
protected:
    void SetUp() override
    {
        Regional::SetUp();
        gCantidadDecimales = "2";
    }

    void linea(int insert, const char* articulo, const char* costo, const char* oferta, const char* q1,
               const char* q2, const char* q3)
    {
        db_.exec("INSERT INTO V_MV_VOLANDA (IDINSERT, IDARTICULO, COSTO, PRECIOOFERTA, CANTIDAD1, CANTIDAD2, "
                 "CANTIDAD3) VALUES (" + std::to_string(insert) + ", " + articulo + ", " + costo + ", " + oferta
                 + ", " + q1 + ", " + q2 + ", " + q3 + ")");
    }

    PricingDb db_{testName() + ".db"};
};

INSTANTIATE_TEST_SUITE_P(Regional, TotalesPorUnidad, testing::Values(false, true), nombreRegional);

// Sums past what an amount holds (stored before the limits, or at them over thousands of lines)
// say so in the grid instead of showing a wrapped or clipped figure; each unit on its own.
TEST_P(TotalesPorUnidad, ASumPastTheAmountsRangeIsShownAsExceeded)
{
    struct Caso {
        const char* oferta;
        const char* q1;
        const char* costo;
        int lineas;
        bool excede;
    };
    for (const Caso& c : {Caso{"99999999", "999999", "0", 9, false}, Caso{"99999999", "999999", "0", 10, true},
                          Caso{"1500", "7790001234567", "0", 1, true}, Caso{"1", "1", "922337203685477", 1, false}, Caso{"1", "1", "922337203685477", 2, true},
                          Caso{"1", "1", "-922337203685477", 2, true}}) {
        SCOPED_TRACE(std::string(c.oferta) + " x " + c.q1 + " x " + std::to_string(c.lineas));
        db_.exec("DELETE FROM V_MV_VOLANDA");
        for (int i = 0; i < c.lineas; ++i)
            linea(42, ("'A" + std::to_string(i) + "'").c_str(), c.costo, c.oferta, c.q1, "0", "0");
        linea(42, "'Z'", "0", "1", "1", "0", "0");   // a line after the sum went past stays past
        const std::vector<TotalUnidad> t = kvo::TotalesPorUnidad("42", 2);
        EXPECT_EQ(t[0].excede, c.excede);
        EXPECT_FALSE(t[1].excede);
        GridModel grilla(3, 3);
        EscribeTotales(grilla, t);
        EXPECT_EQ(grilla.TextMatrix(1, 1) == "Excede el máximo", c.excede);
        EXPECT_EQ(grilla.TextMatrix(2, 1) == "Excede el máximo", c.excede);
    }
}

TEST_P(TotalesPorUnidad, SumsEachUnitOverTheInsertsLines)
{
    linea(42, "'A1'", "10", "12.5", "2", "0", "1.5");
    linea(42, "'A2'", "3.3333", "4.4444", "NULL", "NULL", "3");   // only the third unit
    linea(42, "'   '", "1", "100", "5", "5", "5");                // no article: left out
    linea(42, "NULL", "1", "100", "5", "5", "5");
    linea(43, "'A1'", "10", "12.5", "7", "7", "7");               // another Insert
    const std::vector<TotalUnidad> t = kvo::TotalesPorUnidad("00000042", 3);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].total, monto("25"));
    EXPECT_EQ(t[0].rentabilidad, monto("5"));
    EXPECT_EQ(t[1].total, Amount());
    EXPECT_EQ(t[1].rentabilidad, Amount());
    EXPECT_EQ(t[2].total, monto("32.0832"));       // 18.75 + 13.3332
    EXPECT_EQ(t[2].rentabilidad, monto("7.0833"));  // 3.75 + 3.3333

    EXPECT_EQ(kvo::TotalesPorUnidad("43", 3)[2].total, monto("87.5"));   // after opening another Insert
    EXPECT_TRUE(kvo::TotalesPorUnidad("42", 0).empty());
    EXPECT_EQ(kvo::TotalesPorUnidad("42", 12).size(), 10u);

    // Written with the configured decimals in the regional form; columns the grid lacks are left out.
    GridModel grilla(3, 3);
    EscribeTotales(grilla, t);
    EXPECT_EQ(grilla.TextMatrix(1, 1), regional("25.00"));
    EXPECT_EQ(grilla.TextMatrix(2, 1), regional("5.00"));
    EXPECT_EQ(grilla.TextMatrix(1, 2), regional("0.00"));
    EXPECT_EQ(grilla.TextMatrix(1, 0), "");
}

TEST_P(TotalesPorUnidad, TheMarginIsOfTheOfferWithoutTheVatItsListIncludes)
{
    db_.config("piva", "10.5");
    db_.exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, CONIVA) VALUES ('L1', 'Con IVA', 'V', 1), "
             "('L2', 'Sin IVA', 'V', 0)");
    // Groups: GI of lists with VAT, GS without, GM mixing them (taken with VAT, the lower margin).
    db_.exec("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO, CONIVA) VALUES "
             "('I1', 'I1', 'V', 'GI', 1), ('I2', 'I2', 'V', 'GI', 1), ('S1', 'S1', 'V', 'GS', 0), "
             "('M1', 'M1', 'V', 'GM', 0), ('M2', 'M2', 'V', 'GM', 1)");
    db_.exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, EXENTO, TASAIVA) VALUES ('A1', 'Aceite', 0, 21), "
             "('EX', 'Libro', 1, 0), ('B0', 'Sin alicuota', 0, 0)");
    // Each line sells 2 at 121 over a cost of 80.
    const struct {
        const char* lista;
        const char* articulo;
        const char* margen;
        const char* grupo = "NULL";
    } casos[] = {
        {"'L1'", "A1", "40"},           // 121 is 100 without its 21 %
        {"'L1'", "EX", "82"},           // exempt: nothing to take off
        {"'L1'", "B0", "59.0046"},      // no rate of its own: the default 10.5 %, 109.5023
        {"'L2'", "A1", "82"},           // a list without VAT
        {"NULL", "A1", "82"},           // neither list nor group: the offer as it is
        {"NULL", "A1", "40", "'GI'"},   // a group, as its lists
        {"NULL", "A1", "82", "'GS'"},
        {"NULL", "A1", "40", "'GM'"},
    };
    int insert = 50;
    for (const auto& c : casos) {
        ++insert;
        db_.exec("INSERT INTO V_MV_VOLANDA (IDINSERT, IDARTICULO, COSTO, PRECIOOFERTA, CANTIDAD1, IDLISTA, GRUPO) VALUES ("
                 + std::to_string(insert) + ", '" + c.articulo + "', 80, 121, 2, " + c.lista + ", " + c.grupo + ")");
        const std::vector<TotalUnidad> t = kvo::TotalesPorUnidad(std::to_string(insert), 1);
        EXPECT_EQ(t[0].total, monto("242")) << c.lista << ' ' << c.grupo << ' ' << c.articulo;
        EXPECT_EQ(t[0].rentabilidad, monto(c.margen)) << c.lista << ' ' << c.grupo << ' ' << c.articulo;
    }
}

TEST_P(TotalesPorUnidad, AnInsertLongerThanAPageIsTotalledWhole)
{
    // 2,500 lines, more than the grid's page of 2,000: each sells 1.5 at 10.01 over a cost of 7.
    db_.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
             "INSERT INTO V_MV_VOLANDA (IDINSERT, IDARTICULO, COSTO, PRECIOOFERTA, CANTIDAD1, CANTIDAD2) "
             "SELECT 42, printf('%06d', i), 7, 10.01, 1.5, i % 2 FROM n");
    const std::vector<TotalUnidad> t = kvo::TotalesPorUnidad("42", 2);
    EXPECT_EQ(t[0].total, monto("37537.5"));
    EXPECT_EQ(t[0].rentabilidad, monto("11287.5"));
    EXPECT_EQ(t[1].total, monto("12512.5"));
    EXPECT_EQ(t[1].rentabilidad, monto("3762.5"));
}

} // namespace
} // namespace kvo::test
