#include "dbgrid/CellText.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <string>

KVO_TESTS_WITHOUT_QT;

using kvo::Amount;
using kvo::DateTime;
using kvo::Variant;
using kvo::characters;
using kvo::RowNumbers;

TEST(CellText, CharactersCountEachLetterOnceWhateverItsBytes)
{
    struct Case { std::string text; int chars; };
    const Case cases[] = {
        {"", 0},
        {"C0000001", 8},
        {"Ñandú", 5},
        {"a€b", 3},
        {"Artículo número 1234", 20},
        // Accents astride the eight-byte steps, and at the very end.
        {"abcdefgñ", 8},
        {"abcdefgñhijklmnóp", 17},
        {"ññññññññññ", 10},
        {"precio en €", 11},
        {"emoji 😀 al final 😀", 18},
        {"línea con acentos en la línea más larga que ocho bytes á", 56},
    };
    for (const Case& c : cases)
        EXPECT_EQ(characters(c.text), c.chars) << c.text;
    // Long texts of accents alone, around the counts a byte can hold.
    for (int n : {124, 125, 128, 300, 1000, 1100, 5000}) {
        std::string enes;
        for (int i = 0; i < n; ++i)
            enes += "ñ";
        EXPECT_EQ(characters(enes), n) << n;
        EXPECT_EQ(characters("x" + enes), n + 1) << n;
    }
}

// Every length up to a few blocks, with a letter of two, three or four bytes at every place.
TEST(CellText, CharactersOfEveryLengthAndPlaceOfALongLetter)
{
    for (const std::string letra : {"ñ", "€", "😀"})
        for (size_t length = 0; length < 70; ++length)
            for (size_t at = 0; at <= length; ++at) {
                const std::string text = std::string(at, 'a') + letra + std::string(length - at, 'b');
                ASSERT_EQ(characters(text), static_cast<int>(length + 1)) << text;
            }
}

TEST(CellText, MeasureKeepsTheMostCharactersNotTheMostBytes)
{
    int most = 0;
    kvo::measure(most, "ñññ");     // 6 bytes, 3 characters
    EXPECT_EQ(most, 3);
    kvo::measure(most, "abcd");
    EXPECT_EQ(most, 4);
    kvo::measure(most, "ñññññ");   // 10 bytes, 5 characters
    EXPECT_EQ(most, 5);
    kvo::measure(most, "abc");
    EXPECT_EQ(most, 5);
}

TEST(CellText, RowNumbersCountOnAcrossEveryCarry)
{
    struct Case { int64_t first; int count; };
    const Case cases[] = {{1, 2100}, {2001, 2000}, {9, 3}, {99'998, 5}, {999'999'999'990, 20}, {-12, 15}};
    for (const Case& c : cases) {
        RowNumbers numbers(c.first);
        for (int64_t n = c.first; n < c.first + c.count; ++n)
            ASSERT_EQ(numbers.next(), std::to_string(n)) << "from " << c.first;
    }
}

// A page writes each value's text into a cell that held another row's text: the cell then holds
// what the value's own text is, whatever it held, for every kind of value.
TEST(CellText, AValueWrittenIntoACellLeavesItsTextAndNothingOfTheOld)
{
    kvo::test::LocaleScope regional(kvo::argentineLocale());
    const struct {
        Variant valor;
        bool money;
        std::string texto;
    } casos[] = {
        {Variant(Amount::parse("5430.5").value()), true, "5430,50"},
        {Variant(Amount::parse("5430.5").value()), false, "5430,5"},
        {Variant(Amount::parse("-0.0001").value()), true, "-0,0001"},
        {Variant(2.25), false, "2,25"},
        {Variant(-42), false, "-42"},
        {Variant(int64_t{9000000000}), false, "9000000000"},
        {Variant::null(), false, ""},
        {Variant(), false, ""},
        {Variant("Artículo con un nombre largo"), false, "Artículo con un nombre largo"},
        {Variant(true), false, "True"},
        {Variant(DateTime::fromParts(2026, 12, 15, 10, 30).value()), false, "15/12/2026 10:30:00"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(kvo::cellText(caso.valor, caso.money), caso.texto);
        for (const std::string antes : {"", "x", "un texto anterior de más de quince letras"}) {
            std::string celda = antes;
            kvo::writeCellText(celda, caso.valor, caso.money, kvo::locale());
            EXPECT_EQ(celda, caso.texto) << "over \"" << antes << "\"";
        }
    }
}
