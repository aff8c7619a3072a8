// Voucher identity, the letter from the VAT conditions and the numbering type of a voucher type.
#include "NumberingFixture.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/Letra.h"

namespace kvo::test {
namespace {

struct LetraCase {
    const char* empresa;
    const char* cliente;
    const char* letra;
};

// Company condition 1 gives A for customers up to 2 and B above; any other company gives C. Text
// without a leading number counts as neither, so customer "RI" still gets A. Fractions are kept:
// 2.5 is above 2, and 1.5 is not 1.
TEST(ObtieneLetraComprobante, FollowsTheLeadingNumbersOfBothConditions)
{
    const LetraCase cases[] = {
        {"1", "3", "B"}, {"1", "2", "A"}, {"1", "1", "A"},  {"1", "", "A"},   {"1", "RI", "A"},
        {"01", "3", "B"}, {" 1", "4", "B"}, {"", "1", "C"}, {"X", "3", "C"},  {"2", "1", "C"},
        {"1.5", "1", "C"}, {"1", "2.5", "B"},
    };
    for (const LetraCase& c : cases)
        EXPECT_EQ(ast::ObtieneLetraComprobante(c.empresa, c.cliente), c.letra) << c.empresa << " / " << c.cliente;
}

// The id is cut by position, 4 + 8 + 1 characters. One that is too short, such as "11X", yields an
// empty number. Padding only adds zeros and never cuts, so nine digits stay nine at width 8.
TEST(ClaveComprobante, JoinsAndSplitsTheThirteenCharacterId)
{
    ClaveComprobante c{"FC", "0001", "00000124", "A"};
    EXPECT_EQ(c.IdComprobante(), "000100000124A");
    const ClaveComprobante d = ClaveComprobante::desdeId("000200000007B");
    EXPECT_EQ(d.SUCURSAL, "0002");
    EXPECT_EQ(d.NUMERO, "00000007");
    EXPECT_EQ(d.LETRA, "B");
    EXPECT_EQ(numeroDeId("000200000007B"), "00000007");
    EXPECT_EQ(numeroDeId("11X"), "");
    EXPECT_EQ(rellenaCeros(7, 4), "0007");
    EXPECT_EQ(rellenaCeros(123456789, 8), "123456789");
}

TEST(LetraNumeracion, AcceptsOneListedLetterOnly)
{
    // A null second value means the letter is refused. Blank input falls back to X, and case is
    // kept as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"}, {"a", "a"}, {" m ", "m"}, {"", "X"}, {"   ", "X"},
        {"Q", nullptr}, {"B,C", nullptr}, {",", nullptr}, {"AB", nullptr}, {"A'", nullptr}, {"*A", nullptr},
    };
    for (const auto& [entrada, esperada] : cases) {
        const auto letra = letraNumeracion(entrada);
        // The null must be tested first, since a string cannot be built from it.
        if (esperada)
            EXPECT_EQ(letra, std::optional<std::string>(esperada)) << entrada;
        else
            EXPECT_FALSE(letra.has_value()) << entrada;
    }
}

class NumberingType : public NumberingDb {};

// The key is NUM_ plus the trimmed type, and its value is trimmed too. The type with a quote must
// pass through the lookup unharmed.
TEST_F(NumberingType, TheSettingNamesTheTypeWhoseBooksAreUsed)
{
    config("NUM_NCB", "  NC  ");
    config("NUM_RM", " ");
    EXPECT_EQ(ast::ObtieneTCNumeracion("NCB"), "NC");
    EXPECT_EQ(ast::ObtieneTCNumeracion("NCB  "), "NC");       // the key is built from the trimmed type
    EXPECT_EQ(ast::ObtieneTCNumeracion("RM"), "RM");          // blank setting
    EXPECT_EQ(ast::ObtieneTCNumeracion("FC  "), "FC  ");      // no setting: as given
    EXPECT_EQ(ast::ObtieneTCNumeracion("F'C"), "F'C");
}

} // namespace
} // namespace kvo::test
