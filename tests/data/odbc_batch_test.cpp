// How the ODBC engine cuts a T-SQL text: whole batches for SQL Server, statements for the rest.
#include "data/ado/odbc/OdbcBatch.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Compares the pieces that splitBatches and splitStatements cut from a T-SQL text with the
// expected lists, both kind and text, in order. Neither needs a database.
KVO_TESTS_WITHOUT_QT;

using namespace kvo::ado::odbc;
using K = OdbcStatement::Kind;
using Lista = std::vector<OdbcStatement>;

namespace {

// GO cuts only when alone on its line, in either case and with blanks after it. The line breaks
// around it stay with the neighbouring batches, and a final GO adds no empty batch.
TEST(OdbcBatch, SqlServerBatchesAreCutOnlyAtGoLines)
{
    EXPECT_EQ(splitBatches("INSERT INTO T VALUES (1)\r\nINSERT INTO T VALUES (2)"),
              (Lista{{K::Sql, "INSERT INTO T VALUES (1)\r\nINSERT INTO T VALUES (2)"}}));
    EXPECT_EQ(splitBatches("CREATE TABLE T (A INT)\nGO\nCREATE VIEW V AS SELECT A FROM T\ngo  \n"),
              (Lista{{K::Sql, "CREATE TABLE T (A INT)\n"}, {K::Sql, "\nCREATE VIEW V AS SELECT A FROM T\n"}}));
    EXPECT_EQ(splitBatches("SELECT 'GO' AS GO"), (Lista{{K::Sql, "SELECT 'GO' AS GO"}}));
}

TEST(OdbcBatch, OtherDatabasesGetOneStatementAtATime)
{
    struct Caso {
        const char* texto;
        Lista esperado;
    };
    // A new line starts a statement only where one can begin: the SELECT of an INSERT, a UNION or
    // a view stays inside, as do SET after UPDATE and a DELETE within quotes. A lone "\r" also
    // counts as a line end, and empty pieces give nothing.
    const Caso casos[] = {
        {"DELETE V WHERE ID=1\r\nINSERT INTO V VALUES (1)", {{K::Sql, "DELETE V WHERE ID=1"}, {K::Sql, "INSERT INTO V VALUES (1)"}}},
        {"BEGIN TRANSACTION \r\r\rUPDATE T SET A=1\rUPDATE T SET B=2\r",
         {{K::Begin, "BEGIN TRANSACTION"}, {K::Sql, "UPDATE T SET A=1"}, {K::Sql, "UPDATE T SET B=2"}}},
        {"COMMIT TRANSACTION", {{K::Commit, "COMMIT TRANSACTION"}}},
        {"ROLLBACK", {{K::Rollback, "ROLLBACK"}}},
        {"SET NOCOUNT ON; UPDATE T\nSET A = 1", {{K::NoOp, "SET NOCOUNT ON"}, {K::Sql, "UPDATE T\nSET A = 1"}}},
        {"INSERT INTO T (A)\nSELECT A FROM U\nUNION\nSELECT A FROM W", {{K::Sql, "INSERT INTO T (A)\nSELECT A FROM U\nUNION\nSELECT A FROM W"}}},
        {"CREATE VIEW V AS\nSELECT A FROM T", {{K::Sql, "CREATE VIEW V AS\nSELECT A FROM T"}}},
        {"UPDATE T SET A = 'x;\nDELETE' WHERE B IN (1,\n2)", {{K::Sql, "UPDATE T SET A = 'x;\nDELETE' WHERE B IN (1,\n2)"}}},
        {"  ;  ", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(splitStatements(c.texto), c.esperado) << c.texto;
}

} // namespace
