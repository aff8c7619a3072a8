// Names that may go into a statement as they stand, and the file's character set.
#include "lookup/NombreSql.h"
#include "lookup/Windows1252.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Names are run through NombreSql::valido, accepted ones first; then Windows1252 converts between
// bytes and UTF-8 text, with encode giving no value for text it cannot hold.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

TEST(NombreSql, PlainBracketedAndQualifiedNamesAreNames)
{
    // Up to four dotted parts pass, as in srv.db.dbo.t; the five of a.b.c.d.e below do not. Blanks
    // inside a name need brackets, those around it do not.
    for (const char* name : {"V_MA_ARTICULOS", "vt_clientes", "_x", "@Admin_V_TA_FAMILIAS", "#tmp", "Año", "A1$",
                             "[Razon Social]", "[ID TIPO]", "dbo.V_TA_FAMILIAS", "[dbo].[V TA]", "srv.db.dbo.t",
                             "  CODIGO  "})
        EXPECT_TRUE(NombreSql::valido(name)) << name;
}

TEST(NombreSql, AnythingElseIsNot)
{
    for (const char* name : {"", " ", "1A", "A B", "A,B", "A;", "A--", "A/*", "A'", "A\"", "(A)", "A = 1",
                             "COUNT(*)", "*", "[]", "[A", "[A]]", "[A[B]", "A.", ".A", "a.b.c.d.e", "A..B",
                             "V_TA_RUBROS; DELETE FROM V_TA_RUBROS", "[A\nB]", "A\tB"})
        EXPECT_FALSE(NombreSql::valido(name)) << "[" << name << "]";
    // The explicit length keeps the zero byte; a plain literal would end at "A", a valid name.
    EXPECT_FALSE(NombreSql::valido(std::string("A\0B", 3)));
}

TEST(Windows1252, EveryByteReadsAsOneCharacterAndWritesBack)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Windows1252::decode(all);
    EXPECT_EQ(Windows1252::encode(text), all);
    // Byte 81 has no character in the code page and becomes U+0081, which lets it be written back.
    EXPECT_EQ(Windows1252::decode("\x80\xD1\xFF\x81"), "€Ñÿ\xC2\x81");
}

TEST(Windows1252, TextOutsideTheCodePageIsRefused)
{
    EXPECT_FALSE(Windows1252::encode("日本").has_value());
    EXPECT_FALSE(Windows1252::encode("\xFF\xFE").has_value());   // no UTF-8
    EXPECT_EQ(Windows1252::encode("Ñandú €"), "\xD1" "and\xFA \x80");
}

} // namespace
} // namespace kvo
