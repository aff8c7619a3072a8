// What a date column gives for an empty text when it is the first date read by the program: the
// empty text, as at any other moment (never the date of a value read before, nor 01/01/1970).
#include "AdoTestDb.h"
#include "data/ado/sqlite/SqliteSession.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <sqlite3.h>

namespace kvo {
namespace {

TEST(PrimeraFecha, AnEmptyDateTextReadFirstInARunStaysEmpty)
{
    // A process of its own (the test program run again for this test alone), where nothing has
    // read a date before.
    const std::string estilo = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Made here: the schema files the test program keeps are the parent's.
            test::AdoTestDb db("primera_fecha.db");
            db.cn.Execute("CREATE TABLE T (F DATETIME, N INT)");
            auto& s = dynamic_cast<ado::sqlite::SqliteSession&>(db.cn.session());
            // Written as another program may leave it, past the layer's forms of a date.
            sqlite3_exec(s.handle(), "INSERT INTO T VALUES ('', 1), ('2026-12-20 00:00:00', 2), ('', 3)", nullptr,
                         nullptr, nullptr);
            auto rs = db.cn.Execute("SELECT F FROM T ORDER BY N");
            std::string kinds;
            for (; !rs->Eof(); rs->MoveNext()) {
                const Variant& v = rs->Fields(0L).Value();
                kinds += v.kind() == Variant::Kind::Date ? "date;" : v.kind() == Variant::Kind::Text ? "'" + v.toText() + "';" : "?;";
            }
            std::exit(kinds == "'';date;'';" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, estilo);
}

} // namespace
} // namespace kvo
