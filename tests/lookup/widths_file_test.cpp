// The column widths file CONSULTASLEN.KVD: reading a table's widths, and the rewrite through
// CONSULTASLEN.AUX that keeps the other tables' lines.
#include "lookup/ColumnWidthsFile.h"
#include "platform/Locale.h"
#include "platform/ProgramFolder.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

namespace fs = std::filesystem;

// Each test works on CONSULTASLEN_test.KVD in the program folder, so the widths in
// CONSULTASLEN.KVD stay out of it. The work file has one fixed name in the folder of the file
// being rewritten, so two of these tests run at once in one program folder would disturb each
// other.
class WidthsFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers of a run that was cut short go first; fs::remove just returns false when the
        // file is absent.
        file_ = programFile("CONSULTASLEN_test.KVD");
        fs::remove(file_);
        fs::remove(programFile(ColumnWidthsFile::WorkFileName));
    }
    void TearDown() override { fs::remove(file_); }

    void write(const std::string& text) const
    {
        // Binary mode keeps each "\r\n" as typed, and the temporary stream closes at the end of
        // the statement, so the text is on disk before a test reads it.
        std::ofstream(file_, std::ios::binary) << text;
    }
    std::string contents() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The widths passed in are the columns' starting values. Reading replaces those it finds in
    // place, so a 7 that comes back marks a column the file said nothing about.
    std::vector<double> read(const std::string& table, std::vector<double> widths) const
    {
        ColumnWidthsFile::read(file_, table, widths);
        return widths;
    }

    std::string file_;
};

TEST_F(WidthsFile, ATableTakesTheWidthsOfItsLines)
{
    write("\"V_TA_RUBROS\",\"1440|960|\"\r\n"
          "\"v_ta_deposito\",\"100|200|300|\"\r\n"
          "\"V_TA_DEPOSITO\",\"1440|960|2880|\"\r\n");
    struct Case {
        const char* table;
        std::vector<double> widths;
    };
    const Case cases[] = {
        {"V_TA_DEPOSITO", {1440, 960, 2880}},   // the last matching line wins
        {"V_TA_RUBROS", {1440, 960, 7}},        // fewer widths than columns: the ones it has
        {"VT_CLIENTES", {7, 7, 7}},             // no line
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.table, {7, 7, 7}), c.widths) << c.table;
}

TEST_F(WidthsFile, AShortOrBrokenLineEndsTheReading)
{
    // The first line has one width for two columns: 100 is taken, the second column keeps its 7,
    // and the 300 and 400 of the next line are never reached.
    write("\"T\",\"100|\"\r\n\"T\",\"300|400|\"\r\n");
    EXPECT_EQ(read("T", {7, 7}), (std::vector<double>{100, 7}));
    // What was read before the broken line stands, so the answer is 100 and 200, although a later
    // line for T would have won in an unbroken file.
    write("\"T\",\"100|200|\"\r\nnot a widths line\r\n\"T\",\"300|400|\"\r\n");
    EXPECT_EQ(read("T", {7, 7}), (std::vector<double>{100, 200}));
}

TEST_F(WidthsFile, AMissingFileChangesNothing)
{
    EXPECT_EQ(read("T", {5, 6}), (std::vector<double>{5, 6}));
}

// Written on a workstation with a decimal point.
TEST_F(WidthsFile, TheRewriteKeepsTheOtherTablesLines)
{
    test::LocaleScope point(LocaleSettings{});
    // Names match whatever their case, so the "A" and the "a" line both go. B and C keep their
    // text and order, and the new line goes last.
    write("\"A\",\"1|2|\"\r\n\"B\",\"3|4|\"\r\n\"a\",\"5|6|\"\r\n\"C\",\"7|\"\r\n");
    ColumnWidthsFile::write(file_, "A", {1440, 960.5});
    EXPECT_EQ(contents(), "\"B\",\"3|4|\"\r\n\"C\",\"7|\"\r\n\"A\",\"1440|960.5|\"\r\n");
    EXPECT_FALSE(fs::exists(programFile(ColumnWidthsFile::WorkFileName)));

    // A table with no line yet is added at the end, the rest unchanged.
    ColumnWidthsFile::write(file_, "D", {100});
    EXPECT_EQ(contents(), "\"B\",\"3|4|\"\r\n\"C\",\"7|\"\r\n\"A\",\"1440|960.5|\"\r\n\"D\",\"100|\"\r\n");
}

TEST_F(WidthsFile, TheRewriteMakesAMissingFile)
{
    ColumnWidthsFile::write(file_, "V_TA_RUBROS", {1440, 2880});
    EXPECT_EQ(contents(), "\"V_TA_RUBROS\",\"1440|2880|\"\r\n");
    EXPECT_EQ(read("V_TA_RUBROS", {0, 0}), (std::vector<double>{1440, 2880}));
}

TEST_F(WidthsFile, WidthsUseTheRegionalDecimalSeparator)
{
    test::LocaleScope scope(argentineLocale());
    ColumnWidthsFile::write(file_, "T", {960.5});
    EXPECT_EQ(contents(), "\"T\",\"960,5|\"\r\n");
    EXPECT_EQ(read("T", {0}), (std::vector<double>{960.5}));
}

// The file is the program's, shared by the installation's users: one whose settings have a decimal
// point writes "123.456", which another's decimal comma must not read as 123456 twips.
TEST_F(WidthsFile, WidthsWrittenUnderEitherSeparatorReadAlikeUnderBoth)
{
    for (const LocaleSettings& escritura : {LocaleSettings{}, argentineLocale()}) {
        {
            // The writer's settings are confined to this inner block, so they are gone before a
            // reader's are put in place.
            test::LocaleScope scope(escritura);
            ColumnWidthsFile::write(file_, "T", {123.456, 1440});
        }
        for (const LocaleSettings& lectura : {LocaleSettings{}, argentineLocale()}) {
            test::LocaleScope scope(lectura);
            EXPECT_EQ(read("T", {0, 0}), (std::vector<double>{123.456, 1440}))
                << contents() << " read with " << lectura.decimalSeparator;
        }
    }
}

TEST_F(WidthsFile, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    const std::string folder = programFile("widths_dir_test");
    fs::create_directories(folder + "/CONSULTASLEN.AUX");   // a folder where the work file goes
    // The failure comes at the work file, before the widths file is touched; that file did not
    // exist, so it must still be missing.
    EXPECT_THROW(ColumnWidthsFile::write(folder + "/CONSULTASLEN.KVD", "T", {1}), std::runtime_error);
    EXPECT_FALSE(fs::exists(folder + "/CONSULTASLEN.KVD"));
    // TearDown removes just file_, so this test clears its own folder, with the blocking one
    // inside it.
    fs::remove_all(folder);
}

TEST(ColumnWidthsKey, StockArticleLookupsShareTheArticleViewsWidths)
{
    // Widths saved from either lookup land under one name; other tables are their own key.
    EXPECT_EQ(ColumnWidthsFile::tableKey("Stk_Ma_Articulos"), "VT_MA_ARTICULOS");
    EXPECT_EQ(ColumnWidthsFile::tableKey("V_TA_RUBROS"), "V_TA_RUBROS");
}

} // namespace
} // namespace kvo
