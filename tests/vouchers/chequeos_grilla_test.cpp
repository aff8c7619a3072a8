// The checks a voucher window makes on its entry grids: line limits, counts, repeated codes.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "support/LocaleScope.h"
#include "vouchers/ChequeosGrilla.h"
#include <map>
#include <memory>

namespace kvo::test {
namespace {

// A grid of `cols` columns with a title row and one data row per entry of `filas`, each a map of
// column to text.
std::unique_ptr<GridModel> grilla(int cols, const std::vector<std::map<int, std::string>>& filas)
{
    auto g = std::make_unique<GridModel>(static_cast<int>(filas.size()) + 1, cols);
    for (size_t i = 0; i < filas.size(); ++i)
        for (const auto& [col, texto] : filas[i])
            g->setTextMatrix(static_cast<int>(i) + 1, col, texto);
    return g;
}

std::unique_ptr<GridModel> conCodigos(int cols, const std::vector<std::string>& codigos)
{
    std::vector<std::map<int, std::string>> filas;
    for (const auto& c : codigos)
        filas.push_back({{0, c}});
    return grilla(cols, filas);
}

class ChequeosGrillaTest : public VouchersFixture {};

TEST_F(ChequeosGrillaTest, TheLineLimitIsTheLowestRowOfTheTypeAndLetterAndCountsAllThreeGrids)
{
    exec("DELETE FROM TA_CONFIG_IMP_CPTE");
    exec("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC', 'A', 20), ('FC', 'A', 5), "
         "('FC', 'B', 0), ('O''X', 'A', 3)");
    // 18 used rows: 5 tasks, 10 articles (a blank code with data in other columns does not count), 3 others.
    auto tareas = conCodigos(GrillaTareas::Columnas, {"T1", "T2", "T3", "T4", "T5"});
    std::vector<std::map<int, std::string>> filas;
    for (int i = 0; i < 10; ++i)
        filas.push_back({{0, "A" + std::to_string(i)}, {7, "1"}});
    filas.push_back({{0, "   "}, {7, "9"}});
    auto articulos = grilla(GrillaArticulos::Columnas, filas);
    auto otros = conCodigos(GrillaOtrosConceptos::Columnas, {"Flete", "Seguro", "Embalaje"});

    const ClsCmnCptes c;
    int16_t lineas = 0, usadas = -7;
    EXPECT_TRUE(c.ValidaCantidadLineasCpte("FC", "A", tareas.get(), articulos.get(), otros.get(), &lineas, &usadas, 2));
    EXPECT_EQ(lineas, 20);
    EXPECT_EQ(usadas, 18);
    EXPECT_FALSE(c.ValidaCantidadLineasCpte("FC", "A", tareas.get(), articulos.get(), otros.get(), &lineas, &usadas, 3));

    // No limit (no row, or 0): true, and the used count is left as it came.
    struct Caso { const char* tc; const char* letra; };
    for (const Caso& k : {Caso{"FC", "B"}, Caso{"FC", "C"}, Caso{"RM", "A"}}) {
        lineas = 99;
        usadas = -7;
        EXPECT_TRUE(c.ValidaCantidadLineasCpte(k.tc, k.letra, tareas.get(), articulos.get(), otros.get(), &lineas,
                                               &usadas, 1000))
            << k.tc << k.letra;
        EXPECT_EQ(lineas, 0);
        EXPECT_EQ(usadas, -7);
    }
    // A type with an apostrophe is read as a value.
    EXPECT_FALSE(c.ValidaCantidadLineasCpte("O'X", "A", tareas.get(), nullptr, nullptr, &lineas, &usadas));
    EXPECT_EQ(lineas, 3);
    // Grids given as none count as empty.
    EXPECT_TRUE(c.ValidaCantidadLineasCpte("O'X", "A", nullptr, nullptr, otros.get(), &lineas, &usadas));
    EXPECT_EQ(usadas, 3);
}

TEST_F(ChequeosGrillaTest, AnEarlierLimitIsUsedWithoutReadingTheTable)
{
    exec("DROP TABLE TA_CONFIG_IMP_CPTE");   // any read would now fail and be shown
    auto articulos = conCodigos(GrillaArticulos::Columnas, {"A", "B", "C"});
    const ClsCmnCptes c;
    int16_t lineas = 0, usadas = 0;
    EXPECT_TRUE(c.ValidaCantidadLineasCpte("FC", "A", nullptr, articulos.get(), nullptr, &lineas, &usadas, 0, -1));
    lineas = 10;
    EXPECT_TRUE(c.ValidaCantidadLineasCpte("FC", "A", nullptr, articulos.get(), nullptr, &lineas, &usadas, 7, -1));
    EXPECT_EQ(usadas, 3);
    EXPECT_FALSE(c.ValidaCantidadLineasCpte("FC", "A", nullptr, articulos.get(), nullptr, &lineas, &usadas, 8, -1));

    // Reading it now fails: the error is shown under the routine's name and the answer is false.
    user_->expectMessage("", mb::Abort).expectMessage("", mb::Abort);
    EXPECT_FALSE(c.ValidaCantidadLineasCpte("FC", "A", nullptr, articulos.get(), nullptr, &lineas, &usadas));
    ASSERT_EQ(user_->shown().size(), 2u);
    const auto& ultimo = user_->shown().back();
    EXPECT_NE((ultimo.title + ultimo.text).find("ValidaCantidadLineasCpte"), std::string::npos)
        << ultimo.title << " / " << ultimo.text;
}

TEST_F(ChequeosGrillaTest, CountsTakeUsedRowsAndSumTheUnitsExactlyRoundingOnce)
{
    struct Caso {
        std::vector<std::string> cantidades;
        int32_t unidades;
    };
    const Caso casos[] = {
        {{"0.5", "0.5", "0.5"}, 2},   // 1.5 rounds to 2, not 0 row by row
        {{"1.5", "1"}, 2},            // 2.5 rounds half to even
        {{"1.5", "2"}, 4},            // 3.5 rounds to 4
        {{"0.25", "0.25"}, 0},
        {{"abc", " 3 "}, 3},
    };
    const ClsCmnCptes c;
    for (const Caso& k : casos) {
        std::vector<std::map<int, std::string>> filas;
        for (const auto& q : k.cantidades)
            filas.push_back({{0, "ART"}, {7, q}});
        filas.push_back({{0, " "}, {7, "100"}});   // not used: its quantity does not count
        auto articulos = grilla(GrillaArticulos::Columnas, filas);
        auto tareas = conCodigos(GrillaTareas::Columnas, {"T1", "", "T2"});
        int32_t t = -1, a = -1, o = -1, u = -1;
        EXPECT_EQ(c.CuentaItems(tareas.get(), articulos.get(), nullptr, &t, &a, &o, &u),
                  2 + static_cast<int32_t>(k.cantidades.size()));
        EXPECT_EQ(t, 2);
        EXPECT_EQ(a, static_cast<int32_t>(k.cantidades.size()));
        EXPECT_EQ(o, 0);
        EXPECT_EQ(u, k.unidades) << k.cantidades[0];
    }
}

TEST_F(ChequeosGrillaTest, ARepeatedCodeIsFoundTrimmedWithoutRegardToCase)
{
    auto g = conCodigos(GrillaArticulos::Columnas, {"  ", "XYZ", " ABC ", "ñandú", "abc"});
    const ClsCmnCptes c;
    struct Caso {
        const char* codigo;
        int32_t ignorar;
        bool hallado;
        int32_t fila;
    };
    const Caso casos[] = {
        {"  abc ", -1, true, 3},
        {"abc", 3, true, 5},      // the row being edited does not find itself
        {"xyz", 2, false, 77},    // nothing found: the row stays as the caller gave it
        {"", -1, true, 1},        // an empty code finds the first blank row
        {"ÑANDÚ", -1, true, 4},
        {"AB", -1, false, 77},
    };
    for (const Caso& k : casos) {
        for (int grid = 0; grid < 3; ++grid) {
            int32_t fila = 77;
            const bool hallado = grid == 0   ? c.TareaRepetida(g.get(), k.codigo, k.ignorar, &fila)
                                 : grid == 1 ? c.ArticuloRepetido(g.get(), k.codigo, k.ignorar, &fila)
                                             : c.OtrosConceptosRepetidos(g.get(), k.codigo, k.ignorar, &fila);
            EXPECT_EQ(hallado, k.hallado) << k.codigo;
            EXPECT_EQ(fila, k.fila) << k.codigo;
        }
    }
    int32_t fila = 5;
    EXPECT_FALSE(c.ArticuloRepetido(nullptr, "abc", -1, &fila));
    EXPECT_EQ(fila, 5);
}

TEST_F(ChequeosGrillaTest, AFractionIsToldForAnyMagnitude)
{
    const ClsCmnCptes c;
    struct Caso {
        Variant numero;
        bool fraccion;
    };
    const Caso casos[] = {
        {Variant(3), false},      {Variant("3.0"), false},   {Variant(2.5), true},
        {Variant("0.01"), true},  {Variant(40000.5), true},  {Variant(70000), false},
        {Variant(-2.5), true},    {Variant("1e10"), false},  {Variant(""), false},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(c.NumeroEsFraccion(k.numero), k.fraccion) << k.numero.toText();
    // A number is a number under a decimal comma too; a text reads as typed there.
    LocaleScope argentina(argentineLocale());
    const Caso comaDecimal[] = {
        {Variant(2.5), true}, {Variant(2.125), true}, {Variant(3), false}, {Variant("2,5"), true}, {Variant("1.000"), false},
        {Variant("1.500"), false},
    };
    for (const Caso& k : comaDecimal)
        EXPECT_EQ(c.NumeroEsFraccion(k.numero), k.fraccion) << k.numero.toText();
}

} // namespace
} // namespace kvo::test
