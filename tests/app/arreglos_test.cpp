/*
 * Tests two lookups that ignore case and return a zero-based index, or -1 when nothing matches:
 * one over a list of texts from a given position, the other over the first texts of pairs.
 */
#include "app/Arreglos.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct BuscaCase {
    const char* texto;
    int desde;
    int esperado;
};

TEST(BuscaEnArreglo, Table)
{
    const std::vector<std::string> arreglo{"uno", "DOS", " tres", "dos"};
    // The index counts from the start of the list, not from desde: "Dos" from 2 skips the match at
    // 1 and gives 3. Blanks count, so "tres" does not match " tres".
    const BuscaCase casos[] = {
        {"dos", 0, 1}, {"Dos", 2, 3}, {"tres", 0, -1}, {" TRES", 0, 2},
        {"dos", 3, 3},      // the last element alone
        {"uno", 3, -1},
        {"uno", 4, -1},     // beyond the end
        {"uno", 99, -1},
        {"uno", -5, 0},     // below the start: from the start
        {"", 0, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BuscaEnArreglo(arreglo, c.texto, c.desde), c.esperado) << c.texto << " from " << c.desde;
    EXPECT_EQ(BuscaEnArreglo({}, "x", 0), -1);
}

TEST(IndiceEnArregloGlobal, ComparesTheCleanedFirstText)
{
    // The explicit lengths keep the bytes at the end, above all the zero byte after Internos,
    // which a plain literal would lose.
    const ParesCampoValor totales{
        {"IVA 21%", "100"},
        {std::string("  Percepción IIBB\xC3\xBF ", 21), "5"},
        {std::string("Internos\0", 9), "1"},
    };
    EXPECT_EQ(IndiceEnArregloGlobal(totales, "iva 21%"), 0);
    EXPECT_EQ(IndiceEnArregloGlobal(totales, " PERCEPCIÓN IIBB "), 1);
    EXPECT_EQ(IndiceEnArregloGlobal(totales, "internos"), 2);
    EXPECT_EQ(IndiceEnArregloGlobal(totales, "IVA 10.5%"), -1);
    EXPECT_EQ(IndiceEnArregloGlobal({}, "IVA 21%"), -1);   // never filled
}

} // namespace
} // namespace kvo
