// The price-list combo's items and the keys read back from the selected item.
#include "offers/ItemLista.h"
#include <gtest/gtest.h>

namespace kvo {
namespace {

using namespace itemlista;

TEST(ItemLista, KeysOfEachKindOfItem)
{
    struct Caso {
        std::string item;
        Tipo tipo;
        std::string codigo, grupo, claveUNegocio;
    };
    const Caso casos[] = {
        {lista("Minorista", "0001"), Tipo::Lista, "0001", "Minorista", "0001"},
        // A code shorter than four characters: trimmed as a list code, padded as the units' key.
        {lista("Lista corta", "12"), Tipo::Lista, "12", "Lista cort", "12  "},
        {lista("Canasta señalada", "0007"), Tipo::Lista, "0007", "Canasta se", "0007"},
        // Letters beyond ASCII in the code and in the first ten: each counts as one character.
        {lista("Año", "Ñ01"), Tipo::Lista, "Ñ01", "Año", "Ñ01 "},
        {lista("Cañas", "AÑ01"), Tipo::Lista, "AÑ01", "Cañas", "AÑ01"},
        {grupo("ÑANDÚES DEL SUR"), Tipo::Grupo, "||||", "ÑANDÚES DE", "ÑANDÚES DEL SUR"},
        {"abc", Tipo::Lista, "abc", "abc", "    "},
        {separador(), Tipo::Separador, "*|*|", "------ GRU", "*|*|"},
        {grupo("SUCURSALES"), Tipo::Grupo, "||||", "SUCURSALES", "SUCURSALES"},
        {grupo("NORTE"), Tipo::Grupo, "||||", "NORTE", "NORTE"},
        {"", Tipo::Lista, "", "", "    "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(tipo(c.item), c.tipo);
        EXPECT_EQ(codigoLista(c.item), c.codigo);
        EXPECT_EQ(nombreGrupo(c.item), c.grupo);
        EXPECT_EQ(claveUNegocio(c.item), c.claveUNegocio);
    }
    // The keys kept from the item asked before are those of the item asked now, each item asked
    // twice in a row and after every other.
    std::optional<Claves> ultimas;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Caso& c : casos)
            for (int vez = 0; vez < 2; ++vez) {
                SCOPED_TRACE(c.item);
                const Claves& k = claves(c.item, ultimas);
                EXPECT_EQ(k.item, c.item);
                EXPECT_EQ(k.tipo, c.tipo);
                EXPECT_EQ(k.codigoLista, c.codigo);
                EXPECT_EQ(k.nombreGrupo, c.grupo);
            }
}

TEST(ItemLista, ItemsAreNameHundredBlanksAndTail)
{
    EXPECT_EQ(lista("Minorista", "0001"), "Minorista" + std::string(100, ' ') + "0001");
    EXPECT_EQ(separador(), "------ GRUPOS ------" + std::string(100, ' ') + "*|*|");
    EXPECT_EQ(grupo("SUCURSALES"), "SUCURSALES" + std::string(100, ' ') + "||||");
    EXPECT_EQ(tipo("x" + std::string(100, ' ') + "||||"), Tipo::Grupo);
}

} // namespace
} // namespace kvo
