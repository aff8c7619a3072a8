// The amounts a bulk run writes into a line's cells, taken back as written: each must be what
// reading the cell's text gives, under either regional settings, and a text changed since (or read
// under other settings) is read again.
#include "offers/ImportesEscritos.h"
#include "app/SharedObjects.h"
#include "support/LocaleScope.h"
#include "totals/TotalsText.h"
#include <gtest/gtest.h>
#include <vector>

namespace kvo {
namespace {

TEST(ImportesEscritos, AnAmountWrittenIsWhatItsTextReads)
{
    const Amount importes[] = {Amount(),
                               Amount::fromUnits(1),
                               Amount::fromUnits(-1),
                               Amount::fromUnits(15000),
                               Amount::fromUnits(-5000),
                               Amount::fromUnits(12345678912345),
                               Amount::fromUnits(-98765432101234),
                               Amount::fromUnits(10000000),
                               Amount::fromUnits(1230)};
    for (const LocaleSettings& regional : {LocaleSettings{}, argentineLocale()}) {
        test::LocaleScope scope(regional);
        ImportesEscritos escritos;
        for (const Amount a : importes) {
            SCOPED_TRACE(a.toPlainString() + " con separador decimal " + regional.decimalSeparator);
            const std::string texto(escritos.texto(a));
            EXPECT_EQ(texto, plainText(a)) << "the cell shows it as before";
            EXPECT_EQ(gFunciones->TextoAMoneda(texto), a) << "its text reads as the amount";
            EXPECT_EQ(escritos.importe(texto), a);
        }
    }
}

// Line after line, the room of the last line's amounts is written again: each line reads its own,
// also one with fewer amounts than the line before, and a text of the line before is read as typed.
TEST(ImportesEscritos, EachLineReadsItsOwnAmountsInTheRoomTheLastOneLeft)
{
    test::LocaleScope coma(argentineLocale());
    ImportesEscritos escritos;
    const std::vector<std::vector<int64_t>> lineas = {{15000, 123456789, 7}, {-5000}, {10000000, 1230}};
    for (const std::vector<int64_t>& linea : lineas) {
        escritos.olvida();
        for (const int64_t unidades : linea) {
            const Amount a = Amount::fromUnits(unidades);
            EXPECT_EQ(escritos.texto(a), plainText(a));
        }
        for (const int64_t unidades : linea)
            EXPECT_EQ(escritos.importe(plainText(Amount::fromUnits(unidades))), Amount::fromUnits(unidades));
    }
    // "12345,6789" of the first line: not written for this one, read from its text as typed.
    EXPECT_EQ(escritos.importe("12345,6789"), gFunciones->TextoAMoneda(std::string("12345,6789")));
}

TEST(ImportesEscritos, ATextNotWrittenOrUnderOtherSettingsIsReadAgain)
{
    ImportesEscritos escritos;
    std::string texto;
    {
        test::LocaleScope punto{LocaleSettings{}};
        texto = escritos.texto(Amount::fromUnits(12340));   // "1.234"
        EXPECT_EQ(escritos.importe("7"), gFunciones->TextoAMoneda(std::string("7"))) << "a cell the user changed";
        EXPECT_EQ(escritos.importe(""), gFunciones->TextoAMoneda(std::string("")));
    }
    test::LocaleScope coma(argentineLocale());
    // The same text is another amount where the point groups thousands.
    ASSERT_NE(gFunciones->TextoAMoneda(texto), Amount::fromUnits(12340));
    EXPECT_EQ(escritos.importe(texto), gFunciones->TextoAMoneda(texto));
    EXPECT_EQ(escritos.importe(""), gFunciones->TextoAMoneda(std::string("")));
}

} // namespace
} // namespace kvo
