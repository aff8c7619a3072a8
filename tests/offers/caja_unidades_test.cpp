// The business units of an Insert as typed in their box: codes of units there are, by commas.
#include "offers/CajaUnidades.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

TEST(CajaUnidades, EachCodeIsAUnitThereIsOnceSeparatedByCommas)
{
    const std::vector<std::string> codigos = {"1", "2", "10 "};
    const std::string formato = "Las unidades de negocio se informan con sus códigos separados por comas (por ejemplo 1,2).";
    const struct {
        const char* texto;
        std::string mensaje;
    } casos[] = {
        {"1", ""},
        {"1,2", ""},
        {" 2 , 1 ", ""},
        {"10", ""},
        {"", ""},   // the load button asks for them
        {"9", "La unidad de negocio 9 no existe."},
        {"1,3", "La unidad de negocio 3 no existe."},
        {"01", "La unidad de negocio 01 no existe."},
        {",", formato},
        {"1,", formato},
        {",2", formato},
        {"1,,2", formato},
        {"1,1", "La unidad de negocio 1 está repetida."},
        {"2,1,2", "La unidad de negocio 2 está repetida."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(revisaUnidades(c.texto, codigos), c.mensaje) << '"' << c.texto << '"';
}

// The stored quantity column of each unit an Insert names is its place among the units there are,
// in their order whatever the order typed; an Insert without its units row has them all.
TEST(CajaUnidades, TheUnitsNamedAreTheirPlacesAmongTheUnitsThereAre)
{
    const std::vector<std::string> codigos = {"1", "2", "10 "};
    const struct {
        const char* texto;
        std::vector<int> posiciones;
    } casos[] = {
        {"1", {1}},
        {"2", {2}},
        {" 10 , 1", {1, 3}},
        {"2,1", {1, 2}},
        {"", {1, 2, 3}},
        {"9", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(posicionesDeUnidades(c.texto, codigos), c.posiciones) << '"' << c.texto << '"';
}

} // namespace
} // namespace kvo
