// Packed lists of series, lots and positions: the shared reading rules, each reader's answer for a
// text without bars, and lists longer than 32,767 characters.
#include "stock/PipeList.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kvo::pipelist {
namespace {

std::string unidas(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "/" : "") + items[i];
    return out;
}

struct Caso {
    const char* lista;
    const char* items;      // DescomponeSerieLote, joined by "/"
    int cantidad;           // Cantidad_Series_Lotes
    int cuenta;             // Cuenta_Series_Lotes of the list as lots, consolidated
    const char* distintos;  // StrSerieLote
    const char* primero;    // ExtraeSerieLote at position 1
    const char* buscado;    // Busca_Lotes_Series of this item
    int posicion;
};

// The text without bars ("A") is where the readers differ.
const Caso kCasos[] = {
    {"", "", 0, 0, "", "", "A", 0},
    {"A", "A", 1, 1, "", "A", "A", 0},
    {"  A  ", "A", 1, 1, "", "A", "a", 0},
    {"|", "", 0, 0, "", "", "A", 0},
    {"|A|B|", "A/B", 2, 2, " A B", "A", "b", 2},
    {"A|B|", "A/B", 2, 2, " A B", "A", "B", 2},
    {"  |A|B|   ", "A/B", 2, 2, " A B", "A", "C", 3},
    {"| A |b|", "A/b", 2, 2, " A b", " A ", " B ", 2},
    {"|A||a|B|", "A//a/B", 4, 2, " A B", "A", "b", 4},
    {"|A|A|", "A/A", 2, 1, " A", "A", "a", 1},
    {"|-|L2|", "-/L2", 2, 2, " - L2", "-", "l2", 2},
    // An unterminated last item counts for the readers that split the list, not for the others.
    {"|A|B", "A/B", 2, 2, " A", "A", "b", 2},
    {"|Ñandú|ñANDÚ|", "Ñandú/ñANDÚ", 2, 1, " Ñandú", "Ñandú", "ÑANDÚ", 1},
};

TEST(PipeList, EachReaderFollowsTheSharedRulesAndItsOwnRuleForTextWithoutBars)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string("lista: [") + c.lista + "]");
        EXPECT_EQ(unidas(DescomponeSerieLote(c.lista)), c.items);
        EXPECT_EQ(Cantidad_Series_Lotes(c.lista), c.cantidad);
        EXPECT_EQ(Cuenta_Series_Lotes("", c.lista), c.cuenta);
        EXPECT_EQ(StrSerieLote(c.lista), c.distintos);
        EXPECT_EQ(ExtraeSerieLote(c.lista, 1), c.primero);
        EXPECT_EQ(Busca_Lotes_Series(c.lista, c.buscado), c.posicion);
    }
}

// Every list is made in one place: what it makes reads back item by item, and an item holding the
// separator, which would read back as two, makes no list.
TEST(PipeList, ArmaListaMakesWhatReadsBackAndRefusesAnItemHoldingTheBar)
{
    const std::vector<std::string> items = {"L1" + std::string(kCaracter255) + "S1", "-", "F01*2,5", ""};
    const ListaArmada l = ArmaLista(items);
    ASSERT_TRUE(l.armada());
    EXPECT_EQ(l.lista, "|L1" + std::string(kCaracter255) + "S1|-|F01*2,5||");
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ExtraeSerieLote(l.lista, i + 1), items[static_cast<size_t>(i)]);
    EXPECT_EQ(ArmaLista({}).lista, "|");

    const ListaArmada rechazada = ArmaLista({"L1", "A|B", "C|"});
    EXPECT_FALSE(rechazada.armada());
    EXPECT_EQ(rechazada.conBarra, "A|B");
    EXPECT_EQ(rechazada.lista, "");
}

TEST(PipeList, ExtraeSerieLoteGivesTheItemAsWrittenOrNothing)
{
    const struct {
        const char* lista;
        int posicion;
        const char* item;
    } casos[] = {
        {"|A|B|", 2, "B"},   {"|A|B|", 3, ""},     {"|A|B|", 0, ""},   {"|A|B|", -1, ""},
        {"| A | B |", 2, " B "}, {"A", 2, ""},    {"|A|B", 2, ""},    {"|A|B|   ", 2, "B"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtraeSerieLote(c.lista, c.posicion), c.item) << c.lista << " @" << c.posicion;
}

TEST(PipeList, CuentaSeriesLotesCountsSeriesWhenThereAreAnyElseLots)
{
    EXPECT_EQ(Cuenta_Series_Lotes("|S1|S2|s1|", "|L1|L2|L3|"), 2);
    EXPECT_EQ(Cuenta_Series_Lotes("|S1|S2|s1|", "|L1|L2|L3|", true), 3);
    EXPECT_EQ(Cuenta_Series_Lotes("", "|L1|L1|L2|"), 2);
    EXPECT_EQ(Cuenta_Series_Lotes("", "|L1|L1|L2|", true), 3);
    EXPECT_EQ(Cuenta_Series_Lotes("", ""), 0);
    EXPECT_EQ(Cuenta_Series_Lotes("", "", true), 0);
    // A blank list of series is still a list of series: the lots do not count.
    EXPECT_EQ(Cuenta_Series_Lotes("   ", "|L1|"), 0);
}

TEST(PipeList, PositionsSplitIntoPositionsAndQuantitiesBesideTheirLots)
{
    std::vector<std::string> posiciones{"viejo"}, cantidades{"viejo"}, lotes{"viejo"};
    DescomponePosicionCantidadLote("|P1*5|P2*2.5|", "|L1|L2|", posiciones, cantidades, lotes);
    EXPECT_EQ(unidas(posiciones), "P1/P2");
    EXPECT_EQ(unidas(cantidades), "5/2.5");
    EXPECT_EQ(unidas(lotes), "L1/L2");

    DescomponePosicionCantidadLote("P1*5", "L1", posiciones, cantidades, lotes);
    EXPECT_TRUE(posiciones.empty());
    EXPECT_TRUE(cantidades.empty());
    EXPECT_EQ(unidas(lotes), "L1");

    // The quantity is all after the first "*"; an item without one is a position without quantity.
    DescomponePosicionCantidadLote("| A01 * 3 |B01|C*1*2|", "", posiciones, cantidades, lotes);
    EXPECT_EQ(unidas(posiciones), "A01 /B01/C");
    EXPECT_EQ(unidas(cantidades), " 3//1*2");
    EXPECT_TRUE(lotes.empty());
}

TEST(PipeList, TheCharacter255IsOneCharacterOfTwoBytes)
{
    const std::string y(kCaracter255);
    EXPECT_EQ(InsertaCHR255("|L1|L2|"), "|L1" + y + "|L2" + y + "|");
    EXPECT_EQ(InsertaCHR255(""), "|");
    EXPECT_EQ(InsertaCHR255("X|"), "|" + y + "|");
    // The first character is dropped whole, never half of it.
    EXPECT_EQ(InsertaCHR255(y + "A|"), "|A" + y + "|");
    // Lot and serial joined by it travel as one item.
    const std::string lista = "|L1" + y + "S1|L1" + y + "S2|";
    EXPECT_EQ(Cantidad_Series_Lotes(lista), 2);
    EXPECT_EQ(ExtraeSerieLote(lista, 2), "L1" + y + "S2");
    EXPECT_EQ(Busca_Lotes_Series(lista, "l1" + y + "s2"), 2);
}

TEST(PipeList, AListIsShownWithoutTheCharacter255)
{
    const std::string y(kCaracter255);
    const struct {
        std::string lista, mostrada;
    } casos[] = {
        {"|L2406" + y + "|L2407" + y + "|", "|L2406|L2407|"},
        {"|B2405" + y + "BRC-1001|" + y + "BRC-1002|", "|B2405 / BRC-1001|BRC-1002|"},
        {"|L1|-|", "|L1|-|"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ParaMostrar(c.lista), c.mostrada) << c.lista;
}

TEST(PipeList, AListOfFortyThousandCharactersReadsToItsLastItem)
{
    std::string lista = "|";
    int n = 0;
    while (lista.size() < 40000) {
        const std::string item = "S" + std::to_string(100000 + ++n);
        lista += item + "|";
    }
    const std::string ultimo = "S" + std::to_string(100000 + n);
    ASSERT_GT(lista.size(), 40000u);
    EXPECT_EQ(Cantidad_Series_Lotes(lista), n);
    EXPECT_EQ(Cuenta_Series_Lotes(lista, ""), n);
    EXPECT_EQ(DescomponeSerieLote(lista).back(), ultimo);
    EXPECT_EQ(ExtraeSerieLote(lista, n), ultimo);
    EXPECT_EQ(Busca_Lotes_Series(lista, ultimo), n);
    EXPECT_EQ(Busca_Lotes_Series(lista, "S0"), n + 1);
    EXPECT_EQ(StrSerieLote(lista).size(), lista.size() - 1);
    EXPECT_EQ(InsertaCHR255(lista).size(), lista.size() + 2 * static_cast<size_t>(n));
}

} // namespace
} // namespace kvo::pipelist
