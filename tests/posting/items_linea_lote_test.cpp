// The automatic lot of incoming stock.
#include "PostingFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "posting/ItemsLinea.h"
#include <gtest/gtest.h>

namespace kvo::test {
namespace {

// Checks how the next automatic lot is derived from the lots stored in V_MV_STOCK: first the text
// of the query, then the number returned as rows are added.
class LoteAutomaticoTest : public PostingFixture {};

TEST_F(LoteAutomaticoTest, NextLotIsTheGreatestAllDigitLotPlusOne)
{
    // Eighteen digits at most keep the cast within BIGINT.
    EXPECT_EQ(sentenciaLoteAutomatico(),
              "SELECT MAX(CAST(LTRIM(RTRIM(NroLote)) AS BIGINT)) AS Maximo FROM V_MV_STOCK"
              " WHERE LTRIM(RTRIM(NroLote)) <> '' AND LTRIM(RTRIM(NroLote)) NOT LIKE '%[^0-9]%'"
              " AND LEN(LTRIM(RTRIM(NroLote))) <= 18");
    ClsCmnCptes cmn;
    exec("DELETE FROM V_MV_STOCK");
    EXPECT_EQ(cmn.ObtieneLoteAutomatico(), "1");

    // None of these counts: letters, blanks, NULL and twenty digits, so the answer stays 1.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, NroLote) VALUES ('AJP', '000100000001X', 'ABC'),"
         " ('AJP', '000100000001X', '   '), ('AJP', '000100000001X', NULL), ('AJP', '000100000001X', '12345678901234567890')");
    EXPECT_EQ(cmn.ObtieneLoteAutomatico(), "1");

    // Stored as keys (padded on the right) or by hand; compared as numbers, not as texts.
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, NroLote) VALUES ('AJP', '000100000001X', '9                        '),"
         " ('AJP', '000100000001X', '41                       '), ('AJP', '000100000001X', ' 0040'),"
         " ('AJP', '000100000001X', '41A'), ('AJP', '000100000001X', '4 1')");
    // Trimmed, 9, 41 and 0040 count; 41A and "4 1" hold a non-digit. The greatest is 41, giving
    // 42, where comparing texts would put 9 first.
    EXPECT_EQ(cmn.ObtieneLoteAutomatico(), "42");
}

} // namespace
} // namespace kvo::test
