// The columns of the list lookup from the statement's fields: widths by type and size, price-class
// captions; the table that keys the column widths; the stock level and colour of article rows.
#include "data/ado/Constants.h"
#include "lookup/ColumnRules.h"
#include "lookup/NarrowingStatement.h"
#include "lookup/StockColour.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <map>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

ado::ColumnInfo field(const std::string& name, int type, long size)
{
    // Only the name, type and size are filled in; the rest of the column keeps its defaults.
    ado::ColumnInfo c;
    c.name = name;
    c.type = type;
    c.definedSize = size;
    return c;
}

// Text columns follow their size up to 60 letters, so 250 gives 60 and 25 stays 25. With "@10"
// outside article lookups, the currency column grows from 12 to 22 and the capped text from 60 to
// 70, while the 25-letter text stays as it is. With `articles` true the same "@10" changes
// nothing.
TEST(ColumnRules, WidthInLettersByTypeAndSize)
{
    struct Case {
        int type;
        long size;
        bool articles;
        const char* valoresDefault;
        int letters;
    };
    const Case cases[] = {
        {ado::adCurrency, 8, false, "", 12},     {ado::adNumeric, 19, false, "", 12},
        {ado::adVarChar, 250, false, "", 60},    {ado::adVarChar, 25, false, "", 25},
        {ado::adCurrency, 8, false, "@10", 22},  {ado::adVarChar, 250, false, "@10", 70},
        {ado::adVarChar, 250, false, "@10", 70}, {ado::adVarChar, 25, false, "@10 ", 25},
        {ado::adCurrency, 8, true, "@10", 12},   {ado::adVarChar, 250, true, "@10", 60},
        {ado::adInteger, 4, false, "", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnRules::letters(field("F", c.type, c.size), c.articles, c.valoresDefault), c.letters)
            << c.type << " " << c.size << " " << c.articles << " '" << c.valoresDefault << "'";
}

TEST(ColumnRules, PriceColumnsOfArticleStatementsTakeThePriceClassNames)
{
    // Only class 3 has a name here, so PRECIO3 shows the configured case, PRECIO4 the missing key
    // and PRECIO9 a field that keeps its own name.
    const std::map<std::string, std::string> config = {{"NOM_PCLASE3", "Distribuidor"}};
    auto cfg = [&](const std::string& k) {
        auto it = config.find(k);
        return it == config.end() ? std::string(" ") : it->second;   // a missing key reads one blank
    };
    const std::vector<ado::ColumnInfo> fields = {field("DESCRIPCION", ado::adVarChar, 100),
                                                 field("precio3", ado::adCurrency, 8),
                                                 field("PRECIO4", ado::adCurrency, 8),
                                                 field("PRECIO9", ado::adCurrency, 8)};
    struct Case {
        const char* sql;
        std::vector<std::string> captions;
    };
    // Statement and field names match in any case: "precio3" takes "Distribuidor" even from the
    // lower-case statement. PRECIO4 reads the blank of its missing key and so gets " " as caption,
    // not its field name.
    const Case cases[] = {
        {"SELECT * FROM V_MA_ARTICULOS", {"DESCRIPCION", "Distribuidor", " ", "PRECIO9"}},
        {"select * from stk_ma_articulos", {"DESCRIPCION", "Distribuidor", " ", "PRECIO9"}},
        // The article view alone is no article statement for the captions.
        {"SELECT * FROM VT_MA_ARTICULOS", {"DESCRIPCION", "precio3", "PRECIO4", "PRECIO9"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> captions;
        for (const LookupColumn& col : ColumnRules::columns(fields, c.sql, "", cfg))
            captions.push_back(col.caption);
        EXPECT_EQ(captions, c.captions) << c.sql;
    }
    // Only the caption changes. The field name must stay, as it is what identifies the column in
    // the statement.
    EXPECT_EQ(ColumnRules::columns(fields, "SELECT * FROM V_MA_ARTICULOS", "", cfg)[1].field, "precio3");
}

// The keyword is found in any case, and the table name ends at the next blank, so "with(nolock)"
// is not part of it. A statement without FROM gives the empty text.
TEST(NarrowingStatement, TheTableIsTheWordAfterFrom)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT Descripcion FROM V_TA_DEPOSITO with(nolock) WHERE UnidadNegocio = '1' ", "V_TA_DEPOSITO"},
        {"SELECT Descripcion from V_TA_DEPOSITO ", "V_TA_DEPOSITO"},
        {"SELECT 1 ", ""},
    };
    for (auto [sql, table] : cases)
        EXPECT_EQ(NarrowingStatement::table(sql), table) << sql;
}

// The first value is the reorder point, the second the stock. Without a point, positive stock is
// level 1. With point 10, stock 15 is level 2 and stock 5 is level 3. What is left falls to level
// 4, such as stock equal to the point (10 and 10), nothing on either side (0 and 0), a negative
// point, or negative stock without a point.
TEST(StockColour, LevelFromReorderPointAndStock)
{
    struct Case {
        Variant p, s;
        int level;
    };
    const Case cases[] = {
        {0, 5, 1},         {10, 15, 2},       {10, 5, 3},  {10, 10, 4},
        {0, 0, 4},         {-1, 5, 4},        {0, -3, 4},  {Amount::fromUnits(15), Amount::fromUnits(20), 2},
        // A Null point or stock counts as 0.
        {Variant::null(), 5, 1}, {10, Variant::null(), 3}, {Variant::null(), Variant::null(), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockColour::level(c.p, c.s), c.level) << c.p.toText() << " " << c.s.toText();
}

// Blanks around a number are ignored. A blank, a word or an empty value gives no colour, which has
// to stay distinct from 0, as 0 is a real colour.
TEST(StockColour, ConfiguredColoursAreNumbers)
{
    EXPECT_EQ(StockColour::colour(Variant("255")), 255u);
    EXPECT_EQ(StockColour::colour(Variant(" 32768 ")), 32768u);
    EXPECT_EQ(StockColour::colour(Variant(0)), 0u);   // black
    EXPECT_EQ(StockColour::colour(Variant(" ")), std::nullopt);
    EXPECT_EQ(StockColour::colour(Variant("rojo")), std::nullopt);
    EXPECT_EQ(StockColour::colour(Variant()), std::nullopt);
    const std::array<Variant, 4> levels = {Variant("1"), Variant("2"), Variant(" "), Variant("4")};
    // Levels count from 1 and the array from 0: point 10 with stock 15 is level 2 and takes the
    // second entry, "2".
    EXPECT_EQ(StockColour::rowColour(10, 15, levels), 2u);
    // Stock 5 is level 3, whose entry is blank, so the row gets no colour.
    EXPECT_EQ(StockColour::rowColour(10, 5, levels), std::nullopt);
}

} // namespace
} // namespace kvo
