/*
 * Checks the helpers of app/Formato.h for yes/no words, date patterns, money text, text clean-up
 * and comparison without regard to case. Several tests walk a table of inputs and expected results
 * and stream the input into the failure message, so a failing row can be told from the others.
 * Money text depends on a shared locale, so those tests first set one, through the ArgentineLocale
 * fixture or a LocaleScope. RedondeaMoneda is tested mainly against FmtMoneda: its result must
 * equal the shown text as typedAmount reads it back.
 */
#include "app/Formato.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include "platform/NumberText.h"
#include <limits>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// The locale outlives a test, so it is saved before the change and put back in TearDown, which
// googletest runs even when an assertion in the test has failed.
class ArgentineLocale : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = locale();
        setLocale(argentineLocale());
    }
    void TearDown() override { setLocale(previous_); }

private:
    LocaleSettings previous_;
};

struct BoolCase {
    const char* texto;
    bool porDefecto;
    bool esperado;
};

TEST(TextoABooleano, WordsThatChangeTheDefault)
{
    // A recognised word gives its own answer and other text gives the default, so yes words are
    // tried against false and no words against true. Blanks are not trimmed: " SI" stays false and
    // "NO " stays true.
    const BoolCase casos[] = {
        {"si", false, true},     {"S", false, true},       {"1", false, true},
        {"verdadero", false, true}, {"True", false, true}, {" SI", false, false},
        {"yes", false, false},   {"", false, false},       {"n", true, false},
        {"Falso", true, false},  {"0", true, false},       {"FALSE", true, false},
        {"NO", true, false},     {"", true, true},         {"NO ", true, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoABooleano(c.texto, c.porDefecto), c.esperado) << '"' << c.texto << "\" default " << c.porDefecto;
}

TEST(TextoABooleano, NullDefaultCountsAsNo)
{
    // An unrecognised text falls to the default, and a null default reads as false; a recognised
    // word still wins over it.
    EXPECT_FALSE(TextoABooleano("x", Variant::null()));
    EXPECT_TRUE(TextoABooleano("SI", Variant::null()));
}

TEST(Patrones, FormatTheStoredDateTexts)
{
    // The parts all differ, so swapped fields would show. The 42 seconds are dropped, not rounded,
    // in 09:05, and minutes are written nn because mm is the month.
    const DateTime d = *DateTime::fromParts(2024, 3, 7, 9, 5, 42);
    EXPECT_EQ(formatDateTime(d, FormatoFechaHora()), "07/03/24 09:05");
    EXPECT_EQ(formatDateTime(d, FormatoFecha()), "07/03/24");
    EXPECT_EQ(formatDateTime(d, FormatoHora()), "09:05");
    EXPECT_EQ(formatDateTime(d, "dd/mm/yyyy hh:nn:ss"), "07/03/2024 09:05:42");
}

// A positive codigo is the number of decimals, 0 takes the locale's currency digits, -1 defers to
// configurado, -2 shows no decimals and -3 hands the text back.
struct MonedaCase {
    const char* importe;
    int codigo;
    const char* configurado;
    const char* esperado;
};

TEST_F(ArgentineLocale, FmtMonedaByDecimalsCode)
{
    // Ties are judged on the decimal digits: 1,015 goes to the even 1,02, where the nearest double
    // lies just under the tie and would give 1,01. An amount keeps four decimals, so 0,12345
    // becomes 0,1234 before code 6 pads it to 0,123400. A configured text is itself read as a
    // code, so "-2" turns 7,6 into 8. A point before three digits is grouping in 1.234 but decimal
    // in 0.125. A negative amount that rounds to zero loses its sign.
    const MonedaCase casos[] = {
        // exactly n decimals, half to even in decimal
        {"0,125", 2, "", "0,12"},
        {"0,375", 2, "", "0,38"},
        {"1,005", 2, "", "1,00"},
        {"1,015", 2, "", "1,02"},
        {"-5", 2, "", "-5,00"},
        {"123,456", 2, "", "123,46"},
        {"1.234.567,891", 2, "", "1234567,89"},
        {"2,5", 3, "", "2,500"},
        {"0,12345", 6, "", "0,123400"},
        // no decimals
        {"2,5", -2, "", "2"},
        {"3,5", -2, "", "4"},
        {"-2,5", -2, "", "-2"},
        {"1234,5", -2, "", "1234"},
        // the locale's currency digits
        {"7,1", 0, "", "7,10"},
        // configured decimals; 0, empty or no number fall to the locale's digits
        {"7,12345", -1, "3", "7,123"},
        {"7,125", -1, " 1", "7,1"},
        {"7,1", -1, "0", "7,10"},
        {"7,1", -1, "", "7,10"},
        {"7,1", -1, " ", "7,10"},
        {"7,1", -1, "abc", "7,10"},
        {"7,6", -1, "-2", "8"},
        // text unchanged
        {"1.234,5 $", -3, "", "1.234,5 $"},
        {"", -3, "", ""},
        // text that is no number reads as 0
        {"", 2, "", "0,00"},
        {"abc", 2, "", "0,00"},
        {"0,4", -2, "", "0"},
        {"-0,001", 2, "", "0,00"},
        // amounts the program hands on as text, with the point, whatever the locale
        {"1234.56", 2, "", "1234,56"},
        {"10.5", -2, "", "10"},
        {"0.125", 2, "", "0,12"},
        // a grouped-thousands text is the user's
        {"1.234", 2, "", "1234,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FmtMoneda(c.importe, c.codigo, c.configurado), c.esperado)
            << c.importe << " code " << c.codigo << " configured \"" << c.configurado << '"';
}

TEST_F(ArgentineLocale, FmtMonedaFollowsTheLocaleCurrencyDigits)
{
    // Three digits, unlike the two of the fixture's locale, show that the count comes from the
    // locale in force at the call. The fixture's TearDown undoes this change too.
    LocaleSettings tres = argentineLocale();
    tres.currencyDigits = 3;
    setLocale(tres);
    EXPECT_EQ(FmtMoneda("1,5", 0, ""), "1,500");
    EXPECT_EQ(FmtMoneda("1,5", -1, "0"), "1,500");
}

TEST_F(ArgentineLocale, FmtMonedaOfAnAmountAndBeyondTheRange)
{
    // One unit is a ten-thousandth, so 12345600 units are 1234.56. With code -3 an Amount gives
    // its plain text, with the point even in this locale.
    EXPECT_EQ(FmtMoneda(Amount::fromUnits(12345600), 2, ""), "1234,56");
    EXPECT_EQ(FmtMoneda(Amount::fromUnits(12345), -2, ""), "1");
    EXPECT_EQ(FmtMoneda(Amount::fromUnits(12345), -3, ""), "1.2345");
    // The text is beyond 922337203685477.5807, the most that a 64-bit count of ten-thousandths
    // holds, and must be refused rather than cut.
    EXPECT_THROW(FmtMoneda("99999999999999999999", 2, ""), std::overflow_error);
}

TEST_F(ArgentineLocale, FmtMonedaRefusesOtherNegativeCodes)
{
    // Codes under -3 are refused whether passed directly or reached through configurado with -1,
    // and so is an excessive number of decimals.
    EXPECT_THROW(FmtMoneda("1", -4, ""), std::invalid_argument);
    EXPECT_THROW(FmtMoneda("1", -1, "-5"), std::invalid_argument);
    EXPECT_THROW(FmtMoneda("1", 100000, ""), std::invalid_argument);
}

// Rounding an amount by a decimals code gives what its shown text reads back as, in either locale,
// at the halves, negative, at the ends of the range and for every code.
TEST(RedondeaMoneda, AsTheShownTextReadsBack)
{
    // Several amounts sit on ties: 50, 150 and 250 units are 0.0050, 0.0150 and 0.0250, which at
    // two decimals give 0.00, 0.02 and 0.02. The largest amount, 922337203685477.5807, still fits
    // at two decimals but overflows when rounded to a whole number; 4999 units lower it rounds
    // down and fits.
    const Amount importes[] = {Amount(), Amount::fromUnits(50), Amount::fromUnits(150), Amount::fromUnits(250),
                               Amount::fromUnits(-50), Amount::fromUnits(-150), Amount::fromUnits(5000),
                               Amount::fromUnits(15000), Amount::fromUnits(-25000), Amount::fromUnits(123456),
                               Amount::fromUnits(-123455), Amount::fromUnits(99999), Amount::fromUnits(-99995),
                               Amount::fromUnits(12345678901234), Amount::fromUnits(std::numeric_limits<int64_t>::max()),
                               Amount::fromUnits(std::numeric_limits<int64_t>::max() - 4999),
                               Amount::fromUnits(std::numeric_limits<int64_t>::min() + 1),
                               Amount::fromUnits(std::numeric_limits<int64_t>::min() + 5001)};
    LocaleSettings punto;
    for (const LocaleSettings& regional : {argentineLocale(), punto}) {
        kvo::test::LocaleScope scope(regional);
        for (const char* configurado : {"", "3", "abc", "-2"})
            for (int codigo : {-3, -2, -1, 0, 1, 2, 3, 4, 5, 9})
                for (const Amount& importe : importes) {
                    std::string texto;
                    try {
                        texto = FmtMoneda(importe, codigo, configurado);
                    } catch (const std::overflow_error&) {
                        // Where the formatting overflows, the rounding must fail with the same
                        // exception; there is no text to read back, hence the continue.
                        EXPECT_THROW(RedondeaMoneda(importe, codigo, configurado), std::overflow_error);
                        continue;
                    }
                    EXPECT_EQ(RedondeaMoneda(importe, codigo, configurado), typedAmount(texto))
                        << importe.toPlainString() << " code " << codigo << " configured \"" << configurado
                        << "\" decimal " << regional.decimalSeparator;
                }
    }
    // Fixed results are needed as well, because the loop only shows that the two functions agree:
    // 0.1250 goes to 0.12 and -0.1350 to -0.14, the even neighbours.
    EXPECT_EQ(RedondeaMoneda(Amount::fromUnits(1250), 2, ""), Amount::fromUnits(1200));
    EXPECT_EQ(RedondeaMoneda(Amount::fromUnits(-1350), 2, ""), Amount::fromUnits(-1400));
    EXPECT_THROW(RedondeaMoneda(Amount::fromUnits(1), -4, ""), std::invalid_argument);
    EXPECT_THROW(RedondeaMoneda(Amount::fromUnits(1), -1, "-5"), std::invalid_argument);
}

TEST(FmtMoneda, PointLocale)
{
    LocaleSettings punto;   // "." decimals, "," grouping, two digits
    kvo::test::LocaleScope regional(punto);
    // The comma is accepted as grouping but not written back. 2.675 is an exact tie in decimal and
    // goes to the even 2.68.
    EXPECT_EQ(FmtMoneda("1,234.5", 2, ""), "1234.50");
    EXPECT_EQ(FmtMoneda("2.675", 2, ""), "2.68");
}

struct LimpiaCase {
    Variant valor;
    std::string esperado;
};

TEST(LimpiaCadena, RemovesControlCharactersAndBlanks)
{
    // The explicit length 5 keeps the NUL inside the string, where a plain literal would end at
    // it. U+00FF is removed both as its UTF-8 pair and as a lone FF byte. Line feeds go but a
    // carriage return stays. Blanks must be trimmed after the removal, or those next to the x in
    // the sixth row would remain.
    const LimpiaCase casos[] = {
        {Variant("  hola  "), "hola"},
        {Variant(std::string("ab\0cd", 5)), "abcd"},
        {Variant("lote\xC3\xBFserie"), "loteserie"},
        {Variant("lote\xFFserie"), "loteserie"},
        {Variant("linea\r\n"), "linea\r"},
        {Variant(" \n x \n "), "x"},
        {Variant("Ñandú"), "Ñandú"},
        {Variant::null(), ""},
        {Variant(), ""},
        {Variant(12), "12"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LimpiaCadena(c.valor), c.esperado) << c.valor.toText();
}

TEST(IgualSinMayusculas, AccentedLetters)
{
    // Case is folded beyond ASCII, but an accent still makes a different letter.
    EXPECT_TRUE(igualSinMayusculas("año", "AÑO"));
    EXPECT_TRUE(igualSinMayusculas("Camión", "CAMIÓN"));
    EXPECT_FALSE(igualSinMayusculas("camion", "camión"));
    // Texts of other lengths: plain letters never match, accented ones are compared as letters.
    EXPECT_FALSE(igualSinMayusculas("Ignora", "IGNORAR"));
    EXPECT_FALSE(igualSinMayusculas("NULL ", "null"));
    EXPECT_FALSE(igualSinMayusculas("", "x"));
    EXPECT_FALSE(igualSinMayusculas("camion", "CAMIÓN"));
    // In UTF-8 this sign takes three bytes against one for k, so a difference in byte length alone
    // must not settle the answer. Both argument orders are tried.
    EXPECT_TRUE(igualSinMayusculas("kg", "\u212AG"));   // the Kelvin sign is a capital K
    EXPECT_TRUE(igualSinMayusculas("\u212AG", "kg"));
}

TEST(Mayusculas, AccentedLettersToo)
{
    EXPECT_EQ(mayusculas("peña-pc03 Camión"), "PEÑA-PC03 CAMIÓN");
    EXPECT_EQ(mayusculas(""), "");
}

} // namespace
} // namespace kvo
