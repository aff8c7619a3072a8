#include "AdoError.h"
#include "AdoTestDb.h"
#include "data/ado/DbException.h"
#include "data/ado/FieldsByPlace.h"
#include "data/ado/sqlite/SqliteSession.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

KVO_TESTS_WITHOUT_QT;

using namespace kvo;
using namespace kvo::ado;

namespace {

using test::adoError;

class RecordsetTest : public testing::Test {
protected:
    test::AdoTestDb db{"recordset.db",
                       "CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL PRIMARY KEY, Descripcion NVARCHAR(60), "
                       "Precio MONEY, Stock INT, Activo BIT, Alta DATETIME, Peso FLOAT, Margen NUMERIC(10,2), "
                       "Grande BIGINT, Chico SMALLINT, Byte TINYINT, Nota TEXT, Letra CHAR(1))\n"
                       "INSERT INTO V_MA_ARTICULOS VALUES ('A1', 'Tornillo', 12.5, 10, 1, '2024-12-31 10:30:00', 0.25, 30.5, 5000000000, 7, 200, 'n', 'X')\n"
                       "INSERT INTO V_MA_ARTICULOS VALUES ('B2', 'Tuerca', 3.1234, 0, 0, '2025-01-15', NULL, NULL, NULL, NULL, NULL, NULL, NULL)\n"
                       "INSERT INTO V_MA_ARTICULOS VALUES ('C3', 'Arandela', 0.75, 5, 1, NULL, 1.5, 1, 1, 1, 1, 'x', 'Y')\n"
                       "CREATE TABLE AUX_ERR (Id INTEGER PRIMARY KEY AUTOINCREMENT, Proceso VARCHAR(50), Fecha VARCHAR(20), "
                       "Error INT, Descripcion VARCHAR(250), SQL TEXT, PC VARCHAR(50), Usuario VARCHAR(50))"};
};

TEST_F(RecordsetTest, WalksTheRowsWithBofEofAndPositions)
{
    Recordset rs;
    rs.Open("SELECT IDARTICULO FROM V_MA_ARTICULOS with(nolock) ORDER BY IDARTICULO", db.cn);
    EXPECT_EQ(rs.State(), adStateOpen);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    std::string seen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        seen += rs.Fields("idarticulo").Value().toText();
    EXPECT_EQ(seen, "A1B2C3");
    EXPECT_EQ(rs.AbsolutePosition(), adPosEOF);
    EXPECT_EQ(adoError([&] { rs.MoveNext(); }), adErrNoCurrentRecord);
    EXPECT_EQ(adoError([&] { (void)rs.Fields(0L).Value(); }), adErrNoCurrentRecord);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(0L).Value().toText(), "C3");
    rs.Move(-2);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(adoError([&] { rs.MovePrevious(); }), adErrNoCurrentRecord);
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.Fields(0L).Value().toText(), "B2");
    rs.Close();
    EXPECT_EQ(rs.State(), adStateClosed);
    EXPECT_EQ(adoError([&] { rs.Close(); }), adErrObjectClosed);
}

TEST_F(RecordsetTest, EmptyResultIsBothBofAndEof)
{
    Recordset rs;
    rs.Open("SELECT * FROM V_MA_ARTICULOS WHERE 1=0", db.cn);
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 13);
    EXPECT_EQ(adoError([&] { rs.MoveFirst(); }), adErrNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndTheFirstOfTwoNamesWins)
{
    Recordset rs;
    rs.Open("SELECT *,Stock AS UDBASE, ISNULL(Peso, 9) AS IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'b2'", db.cn);
    EXPECT_EQ(rs.Fields("IdArticulo").Value().toText(), "B2");
    EXPECT_EQ(rs.Fields("IdArticulo").index(), 0);
    EXPECT_EQ(rs.Fields(14L).Value().toInt(), 9);
    EXPECT_EQ(adoError([&] { rs.Fields("NoExiste"); }), adErrItemNotFound);
    EXPECT_EQ(adoError([&] { rs.Fields(15L); }), adErrItemNotFound);
}

// A field's place is kept with the result's column description: each open finds a name where
// its own result has it, after opens of other shapes (more than are kept), after its table was
// made again with its columns in another order, and a name its result lacks is refused each time.
TEST_F(RecordsetTest, FieldsByNameStandWhereEachResultHasThem)
{
    db.cn.Execute("CREATE TABLE T_ORDEN (A INT, B VARCHAR(5), C INT)");
    db.cn.Execute("INSERT INTO T_ORDEN VALUES (1, 'b', 3)");
    struct Caso {
        std::string sql;
        long lugar;   // where B stands; -1 when the result has no B
    };
    std::vector<Caso> casos = {{"SELECT A, B, C FROM T_ORDEN", 1}, {"SELECT B, C, A FROM T_ORDEN", 0},
                               {"SELECT A, C FROM T_ORDEN", -1}, {"SELECT C, A, B FROM T_ORDEN", 2}};
    for (int i = 0; i < 10; ++i)   // shapes enough to push the first ones out of what is kept
        casos.push_back(i % 2 ? Caso{"SELECT B, A AS X" + std::to_string(i) + " FROM T_ORDEN", 0}
                              : Caso{"SELECT A AS X" + std::to_string(i) + ", B FROM T_ORDEN", 1});
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Caso& c : casos) {
            Recordset rs;
            rs.Open(c.sql, db.cn);
            for (const char* nombre : {"B", "b"}) {
                EXPECT_EQ(rs.fieldIndex(nombre), c.lugar) << c.sql;
                if (c.lugar < 0)
                    EXPECT_EQ(adoError([&] { rs.Fields(nombre); }), adErrItemNotFound) << c.sql;
                else
                    EXPECT_EQ(rs.Fields(nombre).Value().toText(), "b") << c.sql;
            }
        }

    Recordset rs;
    rs.Open("SELECT * FROM T_ORDEN", db.cn);
    EXPECT_EQ(rs.Fields("C").Value().toInt(), 3);
    rs.Close();
    EXPECT_EQ(rs.fieldIndex("C"), -1);
    db.cn.Execute("DROP TABLE T_ORDEN");
    db.cn.Execute("CREATE TABLE T_ORDEN (C INT, D INT)");
    db.cn.Execute("INSERT INTO T_ORDEN VALUES (30, 40)");
    rs.Open("SELECT * FROM T_ORDEN", db.cn);
    EXPECT_EQ(rs.Fields("C").index(), 0);
    EXPECT_EQ(rs.Fields("C").Value().toInt(), 30);
    EXPECT_EQ(adoError([&] { rs.Fields("A"); }), adErrItemNotFound);
}

// A reader's fields found by place give what Fields(name) gives: after opens of other shapes in
// turn, after the table was made again with its columns in another order under the same statement,
// a name the result lacks refused (3265) and a closed recordset refused (3704) each time.
TEST_F(RecordsetTest, FieldsByPlaceGiveWhatFieldsByNameGive)
{
    db.cn.Execute("CREATE TABLE T_ORDEN (A INT, B VARCHAR(5), C INT)");
    db.cn.Execute("INSERT INTO T_ORDEN VALUES (1, 'b', 3)");
    FieldsByPlace<2> campos({"b", "C"});
    auto lee = [&](const std::string& sql) {
        Recordset rs;
        rs.Open(sql, db.cn);
        std::string s;
        for (size_t i = 0; i < 2; ++i) {
            const long porNombre = adoError([&] { rs.Fields(i ? "C" : "b"); });
            const long porLugar = adoError([&] { campos(rs, i); });
            EXPECT_EQ(porLugar, porNombre) << sql << ' ' << i;
            s += porLugar ? "!" + std::to_string(porLugar) : campos(rs, i).Value().toText();
            s += ' ';
        }
        rs.Close();
        EXPECT_EQ(adoError([&] { campos(rs, 0); }), adErrObjectClosed) << sql;
        return s;
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        EXPECT_EQ(lee("SELECT * FROM T_ORDEN"), "b 3 ");
        EXPECT_EQ(lee("SELECT C, A, B FROM T_ORDEN"), "b 3 ");
        EXPECT_EQ(lee("SELECT A, B FROM T_ORDEN"), "b !" + std::to_string(adErrItemNotFound) + " ");
    }
    db.cn.Execute("DROP TABLE T_ORDEN");
    db.cn.Execute("CREATE TABLE T_ORDEN (C INT, D INT, B VARCHAR(5))");
    db.cn.Execute("INSERT INTO T_ORDEN VALUES (30, 40, 'bb')");
    EXPECT_EQ(lee("SELECT * FROM T_ORDEN"), "bb 30 ");
    db.cn.Execute("DROP TABLE T_ORDEN");
    db.cn.Execute("CREATE TABLE T_ORDEN (D INT)");
    db.cn.Execute("INSERT INTO T_ORDEN VALUES (40)");
    EXPECT_EQ(lee("SELECT * FROM T_ORDEN"), "!" + std::to_string(adErrItemNotFound) + " !" + std::to_string(adErrItemNotFound) + " ");
}

// Each date cell reads as its own date, whichever date was read before it (the last one read is
// kept with its text): the rows' dates in turn, again, and a text that is no date.
TEST_F(RecordsetTest, EachDateCellReadsAsItsOwnDate)
{
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const char* id : {"A1", "B2", "A1", "C3", "B2"}) {
            Recordset rs;
            rs.Open(std::string("SELECT Alta FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + id + "'", db.cn);
            const Variant& alta = rs.Fields("Alta").Value();
            const std::string esperado = std::string(id) == "A1" ? "31/12/2024 10:30:00"
                                       : std::string(id) == "B2" ? "15/01/2025 00:00:00" : "";
            if (esperado.empty())
                EXPECT_TRUE(alta.isNull());
            else
                EXPECT_EQ(alta.toDate().toDayFirstWithTime(), esperado) << id;
        }
}

// A closed recordset's row storage serves a later result: recordsets of one statement open at
// once keep their own rows (one closed, the others still read, a value held by reference), and
// every result, however its predecessor left (closed, destroyed, opened over), has only its rows.
TEST_F(RecordsetTest, RecordsetsOpenAtOnceKeepTheirOwnRows)
{
    const std::string sql = "SELECT IDARTICULO, Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO >= ? ORDER BY IDARTICULO";
    auto abre = [&](Recordset& rs, const char* desde) {
        const Variant v{std::string(desde)};
        rs.Open(sql, db.cn, adOpenForwardOnly, adLockReadOnly, -1, std::span<const Variant>(&v, 1));
    };
    auto filas = [](Recordset& rs) {
        std::string s;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            s += rs.Fields(0L).Value().toText() + "=" + rs.Fields("Descripcion").Value().toText() + " ";
        return s;
    };
    for (int vuelta = 0; vuelta < 3; ++vuelta) {   // the later rounds read into the earlier ones' storage
        Recordset a, b;
        abre(a, "A1");
        abre(b, "B2");
        const Variant& deB = b.Fields("Descripcion").Value();
        const Variant copiaDeA = a.Fields("Descripcion").Value();
        a.Close();
        Recordset c;
        abre(c, "C3");
        EXPECT_EQ(deB.toText(), "Tuerca");
        EXPECT_EQ(copiaDeA.toText(), "Tornillo");
        EXPECT_EQ(filas(b), "B2=Tuerca C3=Arandela ");
        EXPECT_EQ(filas(c), "C3=Arandela ");
        abre(a, "B2");
        EXPECT_EQ(filas(a), "B2=Tuerca C3=Arandela ");
        {
            Recordset d;
            abre(d, "A1");
            EXPECT_EQ(filas(d), "A1=Tornillo B2=Tuerca C3=Arandela ");
        }
        c = std::move(a);   // c's rows go, a's stay read through c
        abre(a, "ZZ");
        EXPECT_TRUE(a.Eof());
        EXPECT_EQ(filas(c), "B2=Tuerca C3=Arandela ");
        EXPECT_EQ(filas(b), "B2=Tuerca C3=Arandela ");
    }
}

// A recordset keeps its own text, whatever the recordsets opened, moved and gone before it left
// their texts' storage to.
TEST_F(RecordsetTest, EachRecordsetKeepsItsOwnSourceText)
{
    const std::string corto = "SELECT IDARTICULO FROM V_MA_ARTICULOS";
    const std::string largo = "SELECT IDARTICULO, Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO >= 'A1' ORDER BY IDARTICULO";
    const std::string masLargo = largo + ", Descripcion, Precio, Stock, Activo, Alta, Peso, Margen, Grande";
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        Recordset a;
        a.Open(largo, db.cn);
        {
            Recordset b;
            b.Open(masLargo, db.cn);
            EXPECT_EQ(b.Source(), masLargo);
        }
        Recordset c;
        c.Open(corto, db.cn);
        std::unique_ptr<Recordset> d = db.cn.Execute(largo);
        Recordset e;
        e.openResult(db.cn.executeResult(masLargo), &db.cn, masLargo);
        EXPECT_EQ(a.Source(), largo);
        EXPECT_EQ(c.Source(), corto);
        EXPECT_EQ(d->Source(), largo);
        EXPECT_EQ(e.Source(), masLargo);
        d.reset();
        c.Close();
        c.Open(masLargo, db.cn);
        EXPECT_EQ(c.Source(), masLargo);
        a = std::move(c);
        EXPECT_EQ(a.Source(), masLargo);
        a.Close();
        a.Open(a.Source(), db.cn);   // opened again on its own text
        EXPECT_EQ(a.Source(), masLargo);
        EXPECT_EQ(a.RecordCount(), 3);
        EXPECT_EQ(e.Source(), masLargo);
    }
}

// A name alone (letters, digits, "_", ".", brackets, accented letters) reads its table whole; a
// statement runs as written.
TEST_F(RecordsetTest, ANameAloneReadsItsTable)
{
    db.cn.Execute("CREATE TABLE Lista_2024 (Valor INT)");
    db.cn.Execute("INSERT INTO Lista_2024 VALUES (2024)");
    db.cn.Execute("CREATE TABLE [Año 2] (Valor INT)");
    db.cn.Execute("INSERT INTO [Año 2] VALUES (2)");
    db.cn.Execute("CREATE TABLE Año (Valor INT)");
    db.cn.Execute("INSERT INTO Año VALUES (1)");
    const std::pair<const char*, int> casos[] = {
        {"Lista_2024", 2024}, {" dbo.Lista_2024 ", 2024}, {"\tLista_2024\r\n", 2024}, {"[Año 2]", 2}, {"Año", 1}, {"SELECT 7 AS Valor", 7},
    };
    for (const auto& [fuente, valor] : casos) {
        Recordset rs;
        rs.Open(fuente, db.cn);
        ASSERT_EQ(rs.State(), adStateOpen) << fuente;
        EXPECT_EQ(rs.Fields("Valor").Value().toInt(), valor) << fuente;
    }
}

TEST_F(RecordsetTest, FieldsCarryAdoTypesSizesAndValues)
{
    Recordset rs;
    rs.Open("V_MA_ARTICULOS", db.cn);   // a bare table name reads the table
    struct Expect { const char* name; int type; long size; Variant::Kind kind; };
    for (const Expect& e : {Expect{"IDARTICULO", adVarChar, 25, Variant::Kind::Text},
                            {"Descripcion", adVarWChar, 60, Variant::Kind::Text},
                            {"Precio", adCurrency, 8, Variant::Kind::Amount},
                            {"Stock", adInteger, 4, Variant::Kind::Integer},
                            {"Activo", adBoolean, 2, Variant::Kind::Boolean},
                            {"Alta", adDBTimeStamp, 16, Variant::Kind::Date},
                            {"Peso", adDouble, 8, Variant::Kind::Double},
                            {"Margen", adNumeric, 19, Variant::Kind::Amount},
                            {"Grande", adBigInt, 8, Variant::Kind::Integer},
                            {"Chico", adSmallInt, 2, Variant::Kind::Integer},
                            {"Byte", adUnsignedTinyInt, 1, Variant::Kind::Integer},
                            {"Nota", adLongVarChar, 2147483647, Variant::Kind::Text},
                            {"Letra", adChar, 1, Variant::Kind::Text}}) {
        Field f = rs.Fields(e.name);
        EXPECT_EQ(f.Type(), e.type) << e.name;
        EXPECT_EQ(f.DefinedSize(), e.size) << e.name;
        EXPECT_EQ(f.Value().kind(), e.kind) << e.name;
    }
    EXPECT_EQ(rs.Fields("Margen").Precision(), 10);
    EXPECT_EQ(rs.Fields("Margen").NumericScale(), 2);
    EXPECT_EQ(rs.Fields("Precio").Value().toAmount(), Amount::fromUnits(125000));
    EXPECT_EQ(rs.Fields("Alta").Value().toDate(), *DateTime::fromParts(2024, 12, 31, 10, 30));
    EXPECT_TRUE(rs.Fields("Activo").Value().toBool());
    EXPECT_EQ(rs.Fields("Grande").Value().toInt(), 5000000000LL);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("Precio").Value().toAmount(), Amount::fromUnits(31234));
    EXPECT_TRUE(rs.Fields("Peso").Value().isNull());
    EXPECT_FALSE(rs.Fields("Activo").Value().toBool());
}

// A text column tells a NULL from an empty text and from an empty blob, which reads as an empty text.
TEST_F(RecordsetTest, TextColumnsTellNullFromEmpty)
{
    db.cn.Execute("UPDATE V_MA_ARTICULOS SET Descripcion = '' WHERE IDARTICULO = 'A1'");
    // T-SQL writes no empty blob: the engine's own connection does.
    sqlite3* own = nullptr;
    ASSERT_EQ(sqlite3_open(kvo::programFile(db.name).c_str(), &own), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(own, "UPDATE V_MA_ARTICULOS SET Letra = X'' WHERE rowid = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(own);
    Recordset rs;
    rs.Open("SELECT Descripcion, Nota, Letra FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn);
    using K = Variant::Kind;
    struct Expect { const char* field; K kind; const char* text; };
    for (const Expect& e : {Expect{"Descripcion", K::Text, ""}, {"Nota", K::Text, "n"}, {"Letra", K::Text, ""}})
        EXPECT_EQ(std::pair(rs.Fields(e.field).Value().kind(), rs.Fields(e.field).Value().toText()), std::pair(e.kind, std::string(e.text))) << e.field;
    rs.MoveNext();
    for (const Expect& e : {Expect{"Descripcion", K::Text, "Tuerca"}, {"Nota", K::Null, ""}, {"Letra", K::Null, ""}})
        EXPECT_EQ(std::pair(rs.Fields(e.field).Value().kind(), rs.Fields(e.field).Value().toText()), std::pair(e.kind, std::string(e.text))) << e.field;
}

// A cell reads as its column's declared type whatever SQLite holds in it (any column takes any
// value: a number in a binary column, a text in a number's or a date's, a number in a date's).
TEST_F(RecordsetTest, CellsReadAsTheirColumnsTypeWhateverTheFileHolds)
{
    sqlite3* own = nullptr;
    ASSERT_EQ(sqlite3_open(kvo::programFile(db.name).c_str(), &own), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(own,
                           "CREATE TABLE MEZCLA (Orden INT, Bin VARBINARY, Entero INT, Bit BIT, Doble FLOAT, Plata MONEY, "
                           "Fecha DATETIME);"
                           "INSERT INTO MEZCLA VALUES (1, 5, 2.5, 'si', '1,5', CAST('12.5' AS BLOB), '31/12/2024');"
                           "INSERT INTO MEZCLA VALUES (2, 2.5, 'abc', 0, 2, 'abc', 45000.5);"
                           "INSERT INTO MEZCLA VALUES (3, NULL, 7, 1, NULL, 3, '2024-12-31 10:30:00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(own);
    const char* fields[] = {"Bin", "Entero", "Bit", "Doble", "Plata", "Fecha"};
    const std::vector<std::vector<Variant>> rows = {
        {Variant(std::string("5")), Variant(2.5), Variant(true), Variant(std::string("1,5")),
         Variant(Amount::fromUnits(125000)), Variant(*DateTime::fromParts(2024, 12, 31))},
        {Variant(std::string("2.5")), Variant(std::string("abc")), Variant(false), Variant(2.0),
         Variant(std::string("abc")), Variant(45000.5)},
        {Variant::null(), Variant(7), Variant(true), Variant::null(), Variant(Amount::fromInt(3)),
         Variant(*DateTime::fromParts(2024, 12, 31, 10, 30))}};
    Recordset rs;
    rs.Open("SELECT Bin, Entero, Bit, Doble, Plata, Fecha FROM MEZCLA ORDER BY Orden", db.cn);
    for (size_t r = 0; r < rows.size(); ++r, rs.MoveNext())
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(rs.Fields(fields[c]).Value(), rows[r][c]) << "row " << r + 1 << " " << fields[c];
}

// The cells are read through the unprotected values sqlite3_column_value gives, which SQLite lets
// the value readers take only on a connection without a mutex: the program opens its connection so.
TEST_F(RecordsetTest, TheConnectionWhoseCellsAreReadHasNoMutex)
{
    EXPECT_EQ(sqlite3_db_mutex(dynamic_cast<sqlite::SqliteSession&>(db.cn.session()).handle()), nullptr);
}

TEST_F(RecordsetTest, MoneyBeyondTheAmountRangeReadsAsTheRangeLimit)
{
    db.cn.Execute("UPDATE V_MA_ARTICULOS SET Precio = 9223372036854775807 WHERE IDARTICULO = 'A1'");
    Recordset rs;
    rs.Open("SELECT Precio FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'", db.cn);
    EXPECT_EQ(rs.Fields("Precio").Value().toAmount().units(), std::numeric_limits<int64_t>::max());
}

TEST_F(RecordsetTest, ExpressionColumnsAreTypedByWhatTheyHold)
{
    auto rs = db.cn.Execute("SELECT COUNT(*) AS n, MAX(Descripcion) AS d, SUM(Peso) AS p FROM V_MA_ARTICULOS");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("n").Type(), adInteger);
    EXPECT_EQ(rs->Fields("d").Type(), adVarChar);
    EXPECT_EQ(rs->Fields("d").DefinedSize(), 6);   // "Tuerca"
    EXPECT_EQ(rs->Fields("p").Type(), adDouble);
    EXPECT_EQ(rs->Fields("n").Value().toInt(), 3);

    // A whole number beyond 32 bits either way is a big integer.
    const std::pair<const char*, int> enteros[] = {
        {"SELECT 5000000000 AS g", adBigInt}, {"SELECT -5000000000 AS g", adBigInt}, {"SELECT -5 AS g", adInteger}};
    for (const auto& [sql, tipo] : enteros) {
        rs = db.cn.Execute(sql);
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->Fields("g").Type(), tipo) << sql;
    }

    // A computed money column beside declared ones: each keeps its own type.
    rs = db.cn.Execute("SELECT Activo, Precio * 2 AS doble, Stock FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("Activo").Type(), adBoolean);
    EXPECT_EQ(rs->Fields("Activo").Value().kind(), Variant::Kind::Boolean);
    EXPECT_EQ(rs->Fields("doble").Value().toAmount(), Amount::fromUnits(250000));
    EXPECT_EQ(rs->Fields("Stock").Value().kind(), Variant::Kind::Integer);
}

// The same statement run again describes each result by its own values, whatever an earlier
// result held; a recordset already open keeps the description it was given. Beside another
// expression column that keeps its type, the one that changes is still described anew.
TEST_F(RecordsetTest, ExpressionColumnsFollowTheValuesOfEachRun)
{
    struct Caso {
        const char* id;
        int type;
        long size;
    };
    const Caso casos[] = {
        {"B2", adVarChar, 6},   // "Tuerca", from the second column
        {"A1", adVarChar, 1},   // "n"
        {"ZZ", adVarChar, 1},   // no row
        {"B2", adVarChar, 6},
        {"A1", adVarChar, 1},
    };
    for (const std::string sql :
         {"SELECT ISNULL(Nota, Descripcion) AS t FROM V_MA_ARTICULOS WHERE IDARTICULO = ?",
          "SELECT COUNT(*) AS n, ISNULL(Nota, Descripcion) AS t FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"}) {
        SCOPED_TRACE(sql);
        std::vector<Recordset> abiertos;
        for (const Caso& c : casos) {
            const Variant id(std::string(c.id));
            Recordset rs;
            rs.openResult(db.cn.executeResult(sql, std::span<const Variant>(&id, 1)), &db.cn, sql);
            EXPECT_EQ(rs.Fields("t").Type(), c.type) << c.id;
            EXPECT_EQ(rs.Fields("t").DefinedSize(), c.size) << c.id;
            abiertos.push_back(std::move(rs));
        }
        for (size_t i = 0; i < abiertos.size(); ++i)
            EXPECT_EQ(abiertos[i].Fields("t").DefinedSize(), casos[i].size) << i;
    }
}

// An expression column the text shows to be an amount or a date reads as one, whether its query
// is the text's only statement or follows another one.
TEST_F(RecordsetTest, KnownExpressionColumnsReadAsTheirKindInAnyStepOfAText)
{
    const std::string query =
        "SELECT CAST(Precio AS MONEY) AS p, DATEADD(day, 1, Alta) AS d FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'";
    for (const std::string& text : {query, "UPDATE V_MA_ARTICULOS SET Stock = Stock + 1 WHERE IDARTICULO = 'B2'\n" + query}) {
        auto rs = db.cn.Execute(text);
        ASSERT_TRUE(rs && !rs->Eof()) << text;
        EXPECT_EQ(rs->Fields("p").Value().kind(), Variant::Kind::Amount) << text;
        EXPECT_EQ(rs->Fields("p").Value().toAmount(), Amount::fromUnits(125000)) << text;
        EXPECT_EQ(rs->Fields("d").Value().kind(), Variant::Kind::Date) << text;
        EXPECT_EQ(rs->Fields("d").Value().toDate(), *DateTime::fromParts(2025, 1, 1, 10, 30)) << text;
    }
}

// A result whose expression columns the values type as the last result's shares its description
// (a whole number, a text of the same length); values that type one otherwise get their own.
TEST_F(RecordsetTest, ExpressionColumnsTypedAlikeShareTheLastDescription)
{
    const std::string sql =
        "SELECT COUNT(*) AS n, ISNULL(Nota, Descripcion) AS t FROM V_MA_ARTICULOS WHERE IDARTICULO = ?";
    auto columnsOf = [&](const char* id) {
        const Variant v{std::string(id)};
        return db.cn.session().execute(sql, std::span<const Variant>(&v, 1)).columns;
    };
    const auto tuerca = columnsOf("B2");
    EXPECT_EQ(columnsOf("B2").get(), tuerca.get());
    const auto corta = columnsOf("A1");   // a text of another length
    EXPECT_NE(corta.get(), tuerca.get());
    EXPECT_EQ(corta->at(1).definedSize, 1);
    EXPECT_EQ(columnsOf("A1").get(), corta.get());
    EXPECT_EQ(tuerca->at(1).definedSize, 6);
}

// Texts of one query with other literals share their column description: each still gets its
// own values' types, and a same-named column of another declared type is described apart.
TEST_F(RecordsetTest, TextsOfOneShapeKeepTheirOwnDescriptions)
{
    db.cn.Execute("CREATE TABLE OTRA (IDARTICULO INT, Descripcion DATETIME)");
    db.cn.Execute("INSERT INTO OTRA VALUES (7, '2025-02-01')");
    for (const char* id : {"A1", "B2"}) {
        auto rs = db.cn.Execute(std::string("SELECT IDARTICULO, Descripcion FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + id + "'");
        EXPECT_EQ(rs->Fields("IDARTICULO").Type(), adVarChar) << id;
        EXPECT_EQ(rs->Fields("IDARTICULO").Value().toText(), id);
        auto otra = db.cn.Execute(std::string("SELECT IDARTICULO, Descripcion FROM OTRA WHERE '") + id + "' <> ''");
        EXPECT_EQ(otra->Fields("IDARTICULO").Type(), adInteger) << id;
        EXPECT_EQ(otra->Fields("Descripcion").Type(), adDBTimeStamp) << id;
    }
    const std::pair<const char*, long> casos[] = {{"B2", 6}, {"A1", 1}, {"B2", 6}};
    for (const auto& [id, size] : casos) {
        auto rs = db.cn.Execute(std::string("SELECT ISNULL(Nota, Descripcion) AS t FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + id + "'");
        EXPECT_EQ(rs->Fields("t").DefinedSize(), size) << id;
    }
}

// A text of several queries gives its first one's rows; the later ones' rows are passed over
// and what follows them still runs.
TEST_F(RecordsetTest, ATextOfSeveralQueriesGivesTheFirstOnesRows)
{
    auto rs = db.cn.Execute("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'\n"
                            "SELECT Descripcion FROM V_MA_ARTICULOS\n"
                            "UPDATE V_MA_ARTICULOS SET Stock = 9 WHERE IDARTICULO = 'C3'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(0L).Value().toText(), "A1");
    rs = db.cn.Execute("SELECT Stock FROM V_MA_ARTICULOS WHERE IDARTICULO = 'C3'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields(0L).Value().toInt(), 9);
}

TEST_F(RecordsetTest, ExecuteReportsChangedRowsAndNoRecordset)
{
    long affected = -1;
    EXPECT_FALSE(db.cn.Execute("UPDATE V_MA_ARTICULOS SET Stock = Stock + 1 WHERE Stock > 0", &affected));
    EXPECT_EQ(affected, 2);
    db.cn.Execute("UPDATE V_MA_ARTICULOS SET Stock = 1 WHERE 1=0", &affected);
    EXPECT_EQ(affected, 0);
}

TEST_F(RecordsetTest, EditableRecordsetAddsARowAsTheErrorRowWriterDoes)
{
    Recordset rs;
    rs.Open("select  top 1 * from AUX_ERR  with(nolock) ", db.cn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.Fields("Proceso") = "insertos";
    rs.Fields("Fecha") = "31/12/24 10:30";
    rs.Fields("Error") = 2627;
    rs.Fields("Descripcion") = std::string(250, 'x');
    rs.Fields("SQL") = "BEGIN TRANSACTION ...";
    rs.Update();
    EXPECT_EQ(rs.EditMode(), adEditNone);
    EXPECT_EQ(rs.Fields("Id").Value().toInt(), 1);   // the identity given by the table
    rs.Close();
    EXPECT_EQ(db.scalar("SELECT Proceso || '|' || Error || '|' || LENGTH(Descripcion) || '|' || IFNULL(PC, 'null') FROM AUX_ERR"),
              "insertos|2627|250|null");
}

TEST_F(RecordsetTest, EditedFieldsAreStoredOnUpdateOrWhenMovingOn)
{
    Recordset rs;
    rs.Open("SELECT IDARTICULO, Precio FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn, adOpenKeyset, adLockOptimistic);
    rs.Fields("Precio") = Amount::fromInt(20);
    EXPECT_EQ(rs.EditMode(), adEditInProgress);
    EXPECT_EQ(rs.Fields("Precio").Value().toAmount(), Amount::fromInt(20));
    rs.MoveNext();   // stores A1
    rs.Fields("Precio") = Amount::fromUnits(12345);
    rs.Update();
    rs.MoveNext();
    rs.Fields("Precio") = Amount::fromInt(99);
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields("Precio").Value().toAmount(), Amount::fromUnits(7500));
    rs.Close();
    EXPECT_EQ(db.scalar("SELECT SUM(Precio) FROM V_MA_ARTICULOS"), "21.9845");
}

TEST_F(RecordsetTest, ClosingWithAPendingRowRaises3219AndStoresNothing)
{
    Recordset rs;
    rs.Open("SELECT TOP 1 * FROM AUX_ERR", db.cn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    rs.Fields("Proceso") = "pendiente";
    EXPECT_EQ(adoError([&] { rs.Close(); }), adErrIllegalOperation);
    EXPECT_EQ(rs.State(), adStateOpen);
    rs.CancelUpdate();
    rs.Close();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AUX_ERR"), "0");
}

TEST_F(RecordsetTest, ReadOnlyRecordsetRefusesEdits)
{
    Recordset rs;
    rs.Open("SELECT * FROM V_MA_ARTICULOS", db.cn);
    EXPECT_EQ(adoError([&] { rs.Fields("Stock") = 1; }), adErrFeatureNotAvailable);
    EXPECT_EQ(adoError([&] { rs.AddNew(); }), adErrFeatureNotAvailable);
}

// A reader that keeps each field moves it out: only that cell of that row is left Empty, and a
// recordset that finds its rows again by their values gives none away.
TEST_F(RecordsetTest, TakeMovesOneCellOutOfAReadOnlyRowOnly)
{
    Recordset rs;
    rs.Open("SELECT IDARTICULO, Descripcion, Alta FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn);
    EXPECT_EQ(rs.Fields("Descripcion").take(), Variant(std::string("Tornillo")));
    EXPECT_TRUE(rs.Fields("Descripcion").Value().isEmpty());
    EXPECT_EQ(rs.Fields("IDARTICULO").Value().toText(), "A1");
    EXPECT_EQ(rs.Fields("Alta").take(), Variant(*DateTime::fromParts(2024, 12, 31, 10, 30)));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("Descripcion").Value().toText(), "Tuerca");
    std::span<Variant> fila = rs.takeRow();   // the whole row at once: its cells in their columns
    ASSERT_EQ(fila.size(), 3u);
    EXPECT_EQ(std::exchange(fila[1], Variant()), Variant(std::string("Tuerca")));
    EXPECT_TRUE(rs.Fields("Descripcion").Value().isEmpty());
    EXPECT_EQ(&fila[0], &rs.Fields("IDARTICULO").Value());
    rs.MoveFirst();
    EXPECT_TRUE(rs.Fields("Alta").Value().isEmpty());
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_EQ(adoError([&] { (void)rs.Fields(0L).take(); }), adErrNoCurrentRecord);
    EXPECT_EQ(adoError([&] { (void)rs.takeRow(); }), adErrNoCurrentRecord);
    Field id = rs.Fields(0L);
    rs.Close();
    EXPECT_EQ(adoError([&] { (void)id.take(); }), adErrObjectClosed);

    rs.Open("SELECT IDARTICULO, Precio FROM V_MA_ARTICULOS ORDER BY IDARTICULO", db.cn, adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(adoError([&] { (void)rs.Fields("Precio").take(); }), adErrFeatureNotAvailable);
    EXPECT_EQ(adoError([&] { (void)rs.takeRow(); }), adErrFeatureNotAvailable);
    EXPECT_EQ(rs.Fields("Precio").Value(), Variant(Amount::fromDouble(12.5)));
}

TEST_F(RecordsetTest, TransactionsRollBackAndNest)
{
    EXPECT_EQ(db.cn.BeginTrans(), 1);
    db.cn.Execute("DELETE V_MA_ARTICULOS");
    EXPECT_EQ(db.cn.BeginTrans(), 2);
    db.cn.CommitTrans();
    db.cn.RollbackTrans();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM V_MA_ARTICULOS"), "3");
    EXPECT_THROW(db.cn.CommitTrans(), DbException);
    EXPECT_EQ(db.cn.Errors().Item(0).NativeError, 3902);
}

TEST_F(RecordsetTest, ARepeatedStatementFollowsASchemaChange)
{
    EXPECT_EQ(db.cn.Execute("SELECT * FROM AUX_ERR")->FieldCount(), 8);
    db.cn.Execute("ALTER TABLE AUX_ERR ADD Extra VARCHAR(5)");
    auto rs = db.cn.Execute("SELECT * FROM AUX_ERR");
    ASSERT_EQ(rs->FieldCount(), 9);
    EXPECT_EQ(rs->Fields(8L).Name(), "Extra");
    EXPECT_EQ(rs->Fields(8L).DefinedSize(), 5);
}

TEST_F(RecordsetTest, SchemaQuestions)
{
    db.cn.Execute("CREATE VIEW VT_ACTIVOS AS SELECT * FROM V_MA_ARTICULOS WHERE Activo = 1");
    EXPECT_TRUE(db.cn.TableExists("v_ma_articulos"));
    EXPECT_TRUE(db.cn.TableExists(" dbo.VT_ACTIVOS "));
    EXPECT_FALSE(db.cn.TableExists("TA_USUARIOS"));
    auto cols = db.cn.TableColumns("AUX_ERR");
    ASSERT_EQ(cols.size(), 8u);
    EXPECT_TRUE(cols[0].key);
    EXPECT_TRUE(cols[0].autoIncrement);
    EXPECT_EQ(cols[4].name, "Descripcion");
    EXPECT_EQ(cols[4].type, adVarChar);
    EXPECT_EQ(cols[4].definedSize, 250);
    EXPECT_TRUE(db.cn.TableColumns("NO_EXISTE").empty());
}

} // namespace
