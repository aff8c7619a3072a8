#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <limits>

KVO_TESTS_WITHOUT_QT;

using kvo::ClsFunciones;
using kvo::Variant;

namespace {

const ClsFunciones f;

struct ClaveCase { Variant code; int width; std::string expected; };

class FormatoClave : public testing::TestWithParam<ClaveCase> {};

TEST_P(FormatoClave, AlignsTheCodeToTheKeyWidth)
{
    EXPECT_EQ(f.FormatoClave(GetParam().code, GetParam().width), GetParam().expected);
    // A code held as text gets the same key without being made a value first.
    if (const std::string* texto = GetParam().code.textPtr()) {
        EXPECT_EQ(f.FormatoClaveTexto(*texto, GetParam().width), GetParam().expected) << *texto;
        // Written over a longer key kept from before, it is the same key.
        std::string clave = "una clave anterior mucho mas larga que cualquiera";
        f.FormatoClaveTexto(*texto, GetParam().width, clave);
        EXPECT_EQ(clave, GetParam().expected) << *texto;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatoClave, testing::Values(
    ClaveCase{"1234", 25, "1234" + std::string(21, ' ')},
    ClaveCase{"  AB-12  ", 25, "AB-12" + std::string(20, ' ')},
    ClaveCase{"", 25, std::string(25, ' ')},
    ClaveCase{std::string(25, 'X'), 25, std::string(25, 'X')},
    ClaveCase{std::string(30, 'X'), 25, std::string(30, 'X')},   // never cut: a longer code is no other code
    ClaveCase{"1", 4, "1   "},
    ClaveCase{" 12 ", 4, "12  "},
    ClaveCase{"||||", 4, "||||"},
    ClaveCase{"Ñandú", 6, "Ñandú "},                            // width counts characters
    ClaveCase{7, 4, "7   "},
    ClaveCase{Variant::null(), 4, "    "},
    ClaveCase{"  libre  ", 0, "libre"},
    ClaveCase{"  libre  ", -1, "libre"},
    ClaveCase{" \tX\t ", 4, "\tX\t "}));                          // only blanks are trimmed

struct QuitaCase { std::string text, c1, c2, c3, expected; };

class QuitaCaracteres : public testing::TestWithParam<QuitaCase> {};

TEST_P(QuitaCaracteres, RemovesEveryOccurrence)
{
    const QuitaCase& c = GetParam();
    EXPECT_EQ(f.QuitaCaracteres(c.text, c.c1, c.c2, c.c3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitaCaracteres, testing::Values(
    QuitaCase{"a|b|c|", "|", "", "", "abc"},
    QuitaCase{"1.234,56", ".", "", "", "1234,56"},
    QuitaCase{"'x'; \"y\"", "'", "\"", ";", "x y"},
    QuitaCase{"año\xc3\xbfx", "\xc3\xbf", "", "", "añox"},   // character 255 as it comes in UTF-8
    QuitaCase{"", "a", "b", "c", ""},
    QuitaCase{"sin cambios", "", "", "", "sin cambios"}));

TEST(CompactaTexto, DropsBlanksTabsAndLineEndsAnywhere)
{
    EXPECT_EQ(f.CompactaTexto(" 4509 9500\t0000 1234\r\n"), "4509950000001234");
    EXPECT_EQ(f.CompactaTexto("año-12"), "año-12");
    EXPECT_EQ(f.CompactaTexto("   "), "");
}

struct PalabrasCase { std::string text; int words; };

class CuentaPalabras : public testing::TestWithParam<PalabrasCase> {};

TEST_P(CuentaPalabras, CountsBlankSeparatedWords)
{
    EXPECT_EQ(f.CuentaPalabras(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CuentaPalabras, testing::Values(
    PalabrasCase{"", 0}, PalabrasCase{"   ", 0}, PalabrasCase{"LEN", 1}, PalabrasCase{"  LEN  ", 1},
    PalabrasCase{"LEN(x)", 1}, PalabrasCase{"LEN (x)", 2}, PalabrasCase{"select  a,b\tfrom\r\nt", 4}));

struct MonedaCase { std::string text; int64_t units; };

class TextoAMonedaArgentina : public testing::TestWithParam<MonedaCase> {};

TEST_P(TextoAMonedaArgentina, ReadsTheRegionalForm)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    EXPECT_EQ(f.TextoAMoneda(GetParam().text).units(), GetParam().units) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextoAMonedaArgentina, testing::Values(
    MonedaCase{"1.234,56", 12345600}, MonedaCase{"1234,56", 12345600}, MonedaCase{"-0,5", -5000},
    MonedaCase{" 12,345678 ", 123457}, MonedaCase{"0,00005", 0}, MonedaCase{"", 0}, MonedaCase{"   ", 0},
    MonedaCase{"abc", 0}, MonedaCase{"$ 5", 0}, MonedaCase{"12,5 kg", 125000}));

// An amount beyond the money type's range is an error, never the range's limit.
TEST(TextoAMoneda, BeyondTheRangeIsAnError)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    EXPECT_THROW(f.TextoAMoneda("99999999999999999999"), std::overflow_error);
    EXPECT_THROW(f.TextoAMoneda("-922.337.203.685.478"), std::overflow_error);
    EXPECT_EQ(f.TextoAMoneda("922.337.203.685.477").units(), 9223372036854770000);
    EXPECT_THROW(kvo::storedAmount("99999999999999999999"), std::overflow_error);
}

// Who wrote the text decides how it reads: the program's stored texts with the point whatever the
// workstation's settings, the user's by those settings.
TEST(NumberReaders, StoredAndTyped)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    struct Case { const char* text; int64_t stored, typed; };
    for (const Case& c : {
             Case{"10.5", 105000, 105000},
             Case{"1234.56", 12345600, 12345600},
             Case{"10,5", 105000, 105000},
             Case{"1.234,56", 12340, 12345600},
             Case{"1.234", 12340, 12340000},
             Case{"0.125", 1250, 1250},
             Case{"-5", -50000, -50000},
             Case{"", 0, 0},
         }) {
        EXPECT_EQ(kvo::storedAmount(c.text).units(), c.stored) << c.text;
        EXPECT_EQ(kvo::typedAmount(c.text).units(), c.typed) << c.text;
    }
    EXPECT_DOUBLE_EQ(kvo::storedNumber("10.5"), 10.5);
    EXPECT_DOUBLE_EQ(kvo::typedNumber("10,5"), 10.5);
    kvo::test::LocaleScope point(kvo::LocaleSettings{});
    EXPECT_EQ(kvo::typedAmount("1,234.5").units(), 12345000);
    EXPECT_EQ(kvo::storedAmount("1234.5").units(), 12345000);
}

// What a user types, under a decimal comma and under a decimal point: the keypad's point (or a
// comma under a decimal point) that is no thousands separator is the decimal separator, never
// dropped; what is no number is refused (and reads by its leading number).
TEST(NumberReaders, TypedUnderEitherSeparator)
{
    kvo::LocaleSettings us;
    us.shortDateFormat = "M/d/yy";
    constexpr int64_t no = INT64_MIN;   // refused
    struct Case { const char* text; int64_t argentina, usa; };
    for (const Case& c : {
             Case{"12,50", 125000, 125000},
             Case{"12.50", 125000, 125000},
             Case{"1,5", 15000, 15000},
             Case{"1.5", 15000, 15000},
             Case{"1.234", 12340000, 12340},
             Case{"1,234", 12340, 12340000},
             Case{"1.234,5", 12345000, no},
             Case{"1,234.5", no, 12345000},
             Case{"1.234.567", 12345670000, no},
             Case{"1234.567", 12345670, 12345670},    // four digits before the point: no grouping
             Case{"12\xC2\xA0", 120000, 120000},      // pasted from a spreadsheet: a no-break space
             Case{"\xE2\x80\xAF" "7,5\t", 75000, 75000},
             Case{"-0,5", -5000, -5000},
             Case{"12,5.3", no, no},
             Case{"5-", no, no},
             Case{"", no, no},
             Case{"abc", no, no},
         }) {
        for (const auto& [settings, units] : {std::pair{kvo::argentineLocale(), c.argentina}, std::pair{us, c.usa}}) {
            kvo::test::LocaleScope scope(settings);
            const std::string where = std::string(c.text) + " with " + settings.decimalSeparator;
            EXPECT_EQ(f.EsNumero(Variant(c.text)), units != no) << where;
            if (units != no)
                EXPECT_EQ(f.TextoAMoneda(c.text).units(), units) << where;
        }
    }
    // What is refused still reads by its leading number, never as a number the user did not type.
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    EXPECT_EQ(f.TextoAMoneda("5-").units(), 50000);
    EXPECT_EQ(f.TextoAMoneda("abc").units(), 0);
    EXPECT_EQ(f.TextoAMoneda("12,5.3").units(), 125000);
    EXPECT_EQ(f.TextoAMoneda("12.50 kg").units(), 125000);   // the keypad's point before a unit
    EXPECT_EQ(f.TextoAMoneda("\xC2\xA0" "12,50 kg").units(), 125000);
    EXPECT_EQ(f.TextoAEntero("12.5"), 12);
}

TEST(TextoAMoneda, InvariantSettingsAndVariants)
{
    {
        kvo::test::LocaleScope point(kvo::LocaleSettings{});
        EXPECT_EQ(f.TextoAMoneda("1,234.56").units(), 12345600);
    }
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    // Database numbers are taken as numbers, whatever the regional settings.
    EXPECT_EQ(f.TextoAMoneda(Variant(12.5)).units(), 125000);
    EXPECT_EQ(f.TextoAMoneda(Variant("12,5")).units(), 125000);
    // A number the database gives as text is written with the point, whatever the settings.
    EXPECT_EQ(f.TextoAMoneda(Variant("1.234")).units(), 12340);
    EXPECT_DOUBLE_EQ(f.TextoADoble(Variant("1.234")), 1.234);
    EXPECT_EQ(f.TextoAMoneda(Variant::null()).units(), 0);
}

TEST(EsNumero, AWholeNumberInTheRegionalFormOrANumericValue)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    for (const char* si : {"5", " 5 ", "-5", "+5", "1.234,5", "0,25", ",5", "00000042"})
        EXPECT_TRUE(f.EsNumero(Variant(si))) << si;
    for (const char* no : {"", " ", "12abc", "1,2,3", "1.5.x", "-", "$5", "1 2"})
        EXPECT_FALSE(f.EsNumero(Variant(no))) << no;
    EXPECT_TRUE(f.EsNumero(Variant(12.5)));
    EXPECT_TRUE(f.EsNumero(Variant(0)));
    EXPECT_FALSE(f.EsNumero(Variant::null()));
    EXPECT_FALSE(f.EsNumero(Variant()));
}

TEST(TextoAEntero, RoundsHalfToEven)
{
    kvo::test::LocaleScope argentina(kvo::argentineLocale());
    EXPECT_EQ(f.TextoAEntero("3"), 3);
    EXPECT_EQ(f.TextoAEntero("2,5"), 2);
    EXPECT_EQ(f.TextoAEntero("3,5"), 4);
    EXPECT_EQ(f.TextoAEntero("1.000"), 1000);
    EXPECT_EQ(f.TextoAEntero("x"), 0);
    EXPECT_DOUBLE_EQ(f.TextoADoble("0,25"), 0.25);
}

TEST(ClsFunciones, TextHelpers)
{
    EXPECT_EQ(f.Recorta("abcdef", 3), "abc");
    EXPECT_EQ(f.Recorta("abc", 10), "abc");
    EXPECT_EQ(f.Recorta("ñandú", 4), "ñand");
    EXPECT_EQ(f.Recorta("abc", 0), "");
    EXPECT_EQ(f.Reemplaza("1,5,6", ",", "."), "1.5.6");
    EXPECT_EQ(f.Reemplaza("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(f.ReemplazaCadena("@Admin_tabla", "@Admin_", ""), "tabla");
    EXPECT_EQ(f.Reemplaza("abc", "", "x"), "abc");
    EXPECT_EQ(f.AgregaBarra("/opt/insertos"), "/opt/insertos/");
    EXPECT_EQ(f.AgregaBarra("/opt/insertos/"), "/opt/insertos/");
    EXPECT_EQ(f.AgregaBarra(""), "");
    EXPECT_EQ(f.ValorCampo(Variant::null()), Variant(""));
    EXPECT_EQ(f.ValorCampo(Variant(5)), Variant(5));
}

} // namespace

TEST(EstaEnLista, MatchesAWholeElementWithoutRegardToCase)
{
    const std::vector<std::string> stock{"AJP", "AJN", "VS", "IR"};
    EXPECT_TRUE(f.EstaEnLista("AJN", stock));
    EXPECT_TRUE(f.EstaEnLista("ajp", stock));
    EXPECT_FALSE(f.EstaEnLista("AJ", stock));
    EXPECT_FALSE(f.EstaEnLista("AJP ", stock));
    EXPECT_FALSE(f.EstaEnLista("", stock));
    EXPECT_TRUE(f.EstaEnLista("Peña", {"PEÑA"}));
    // Letters beyond ASCII that fold to an ASCII one match it, either way round.
    EXPECT_TRUE(f.EstaEnLista("T\u212A", {"FC", "TK"}));   // the Kelvin sign
    EXPECT_TRUE(f.EstaEnLista("tk", {"FC", "T\u212A"}));
    EXPECT_FALSE(f.EstaEnLista("T\u212A", {"FC", "TKFC"}));
}

TEST(SoloDigitos, DigitsOnlyAndNotEmpty)
{
    EXPECT_TRUE(f.SoloDigitos("0007"));
    EXPECT_FALSE(f.SoloDigitos(""));
    EXPECT_FALSE(f.SoloDigitos("7   "));
    EXPECT_FALSE(f.SoloDigitos("-7"));
    EXPECT_FALSE(f.SoloDigitos("1.5"));
    EXPECT_FALSE(f.SoloDigitos("١٢"));
}
