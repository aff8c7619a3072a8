// The command bar: which property governs which button, and the function keys.
#include "offers/BarraComandos.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

TEST(BarraComandos, EachPropertyGovernsItsButtonAndTheOthersAreAlwaysEnabled)
{
    // Properties count from 1 and E from 0, so GRABAR, property 6, is read from E[5].
    const std::pair<int, const char*> gobernados[] = {{1, "CANCELAR"}, {2, "NUEVO"},  {3, "PLANILLA"},
                                                      {6, "GRABAR"},   {7, "BORRAR"}, {8, "CERRAR"}};
    for (auto [propiedad, palabra] : gobernados) {
        // A new bar for each pair, so that a property set for an earlier word cannot enable this
        // one.
        BarraComandos b;
        EXPECT_FALSE(b.habilitado(palabra)) << palabra;
        b.E[static_cast<size_t>(propiedad - 1)] = true;
        EXPECT_TRUE(b.habilitado(palabra)) << palabra;
    }
    // No property is set on this bar, yet both words are enabled.
    BarraComandos b;
    EXPECT_TRUE(b.habilitado("CONSULTAR"));
    EXPECT_TRUE(b.habilitado("REPORTE"));
}

TEST(BarraComandos, FunctionKeysPressEnabledButtonsAndLeaveF5AndF6)
{
    BarraComandos b;
    std::vector<std::string> pulsadas;
    b.click = [&](std::string& p) { pulsadas.push_back(p); };
    b.E.fill(true);
    struct Caso {
        int tecla;
        const char* palabra;   // nullptr: the key is left to the window
    };
    const Caso casos[] = {{113, "NUEVO"},   {114, "CONSULTAR"}, {115, "REPORTE"}, {116, nullptr},
                          {117, nullptr},   {118, "PLANILLA"},  {119, "GRABAR"},  {120, "BORRAR"},
                          {122, "CANCELAR"}, {123, "CERRAR"},   {13, nullptr}};
    for (const Caso& c : casos) {
        pulsadas.clear();
        // ProcesaTecla changes the key it is given, to 0 once it is spent, so each case passes a
        // copy and c.tecla stays for the comparison.
        int tecla = c.tecla;
        b.ProcesaTecla(tecla, 0);
        if (c.palabra) {
            EXPECT_EQ(tecla, 0) << c.tecla;
            EXPECT_EQ(pulsadas, std::vector<std::string>{c.palabra});
        } else {
            EXPECT_EQ(tecla, c.tecla);
            EXPECT_TRUE(pulsadas.empty()) << c.tecla;
        }
    }
    // A disabled button's key is not spent.
    b.E[6] = false;
    pulsadas.clear();
    // Key 120 presses BORRAR, property 7, whose E[6] was just turned off: the key keeps its 120
    // and no word reaches click, though the other properties are still on.
    int f9 = 120;
    b.ProcesaTecla(f9, 0);
    EXPECT_EQ(f9, 120);
    EXPECT_TRUE(pulsadas.empty());
}

} // namespace
} // namespace kvo
