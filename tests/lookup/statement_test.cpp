// The statements the lookup service builds, word for word, each also run on the demo database
// as the list dialog would run it.
#include "LookupFixture.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/CreaMascarasConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/SentenciaConsulta.h"
#include "data/SqlText.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

// Every test hands ConsultaSearch a table name or a whole SELECT and reads back three things: the
// SQL that reached the scripted list dialog, the caller's two variables as the service left them,
// and the rows that SQL gives. Which statement comes out depends on what was prepared before the
// lookup. With the masks on and a file holding a record for the table, the record decides columns,
// order and condition; otherwise the table's own columns are probed. The file must therefore be
// written before run() is called. SQL text is compared to the last space, so a change in how the
// pieces are joined shows up here.
KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// One lookup: what the caller gives, what reaches the dialog.
struct Lookup {
    std::string sql;
    std::string where = {};
    // Copied into Seen before the lookup, because the service writes the column it chose back
    // through the pointer.
    std::string campoBusqueda = {};
    // A complete statement to use when the table has no record.
    std::string opcional = {};
};
struct Seen {
    std::string sql;
    std::string campoBusqueda;   // the caller's variable afterwards
    std::string where;           // the caller's variable afterwards
    // True in the cases below where the statement sent has no ORDER BY.
    bool ordenarPorLwv = false;
    test::Filas filas;           // what the statement gives on the database
};

class Statements : public test::LookupFixture {
protected:
    // The expectation is registered first because its handler runs inside ConsultaSearch, while
    // the dialog would be open. The handler fills the local result by reference, and the caller's
    // variables are added around it.
    Seen run(const Lookup& l)
    {
        Seen s;
        esperaLista([&](test::ScriptedListDialog& d) {
            s.sql = d.SQL;
            s.ordenarPorLwv = d.OrdenarPorLwv;
            s.filas = test::ejecuta(d.SQL);
        });
        // The service gets the addresses of these copies, so the constant Lookup stays as the test
        // gave it and Seen shows what changed.
        s.campoBusqueda = l.campoBusqueda;
        s.where = l.where;
        gConsultas->ConsultaSearch(l.sql, nullptr, {}, &s.campoBusqueda, &s.where, l.opcional);
        EXPECT_TRUE(s.filas.abierta) << s.sql;
        return s;
    }
    // The first column of an independent query.
    static std::vector<std::string> ids(const std::string& sql)
    {
        test::Filas f = test::ejecuta(sql);
        // Throws when the statement gave no columns, so a wrong control query cannot pass as an
        // empty list.
        return f.columna(f.columnas.at(0));
    }
    // Both steps are needed: with the masks on but no file, the service falls back to probing the
    // table.
    void defaultMasks()
    {
        mascarasEnUso();
        ArchivoMascaras::escribe(rutaMascaras(), mascarasPorDefecto());
    }
};

TEST_F(Statements, TheArticlesRecordReadsTheRestrictedViewOfActiveArticles)
{
    defaultMasks();
    // One article is suspended so that the record's default condition has a row to leave out.
    exec("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = '100002'");
    Seen s = run({"V_MA_ARTICULOS"});
    EXPECT_EQ(s.sql, "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 "
                     "ORDER BY DESCRIPCION");
    EXPECT_EQ(s.campoBusqueda, "DESCRIPCION");
    EXPECT_FALSE(s.ordenarPorLwv);
    EXPECT_EQ(s.filas.columnas, (std::vector<std::string>{"DESCRIPCION", "IDARTICULO"}));
    // The expected codes come from V_MA_ARTICULOS and not from the view under test, so the view's
    // rows and their order are checked against a separate source.
    EXPECT_EQ(s.filas.columna("IDARTICULO"),
              ids("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION"));
}

// The articles' SUSPENDIDO = 0 is only a default: a condition from the caller drops it, and the
// control query accordingly has no such filter. A condition stored in a record behaves differently
// and is joined to the caller's, as a later test shows.
TEST_F(Statements, ACallersConditionIsWrappedAndTakesThePlaceOfTheArticlesDefault)
{
    defaultMasks();
    exec("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = '100002'");
    Seen s = run({"V_MA_ARTICULOS", "IDFAMILIA = '0101'"});
    EXPECT_EQ(s.where, " (IDFAMILIA = '0101') ");
    // The two blanks after WHERE are the keyword's own and the one that opens the wrapped
    // condition; the two before ORDER BY arise the same way.
    EXPECT_EQ(s.sql, "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE  "
                     "(IDFAMILIA = '0101')  ORDER BY DESCRIPCION");
    EXPECT_EQ(s.filas.columna("IDARTICULO"),
              ids("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDFAMILIA = '0101' ORDER BY DESCRIPCION"));
}

TEST_F(Statements, ConditionsOfOneCharacterOrOpeningWithAParenthesisStayAsGiven)
{
    struct Case {
        const char* where;
        const char* wrapped;
    };
    // Length is judged without the outer blanks, so "  x  " counts as one character and stays. The
    // opening parenthesis is looked for in the text as given, so " (A = 1)" starts with a blank
    // and is wrapped a second time. "(A = 1) OR (B = 2)" stays bare, which means that code joining
    // it to another condition has to add its own parentheses.
    const Case cases[] = {
        {"", ""},
        {"   ", "   "},
        {"x", "x"},
        {"  x  ", "  x  "},
        {"(A = 1) OR (B = 2)", "(A = 1) OR (B = 2)"},
        {"A = 1", " (A = 1) "},
        {" (A = 1)", " ( (A = 1)) "},
        {"ab", " (ab) "},
        {"Ñu", " (Ñu) "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SentenciaConsulta::envuelveCondicion(c.where), c.wrapped) << "[" << c.where << "]";
}

// A whole SELECT gets no row limit and no condition. Only the articles table name is replaced, in
// any letter case and also where it qualifies a column; the rest keeps its spelling.
TEST_F(Statements, AStatementGetsTheArticlesViewAndNothingElse)
{
    struct Case {
        const char* given;
        const char* sent;
        bool ordenar;
    };
    // The flag follows the ORDER BY, whose letter case does not matter: only the second statement
    // lacks one.
    const Case cases[] = {
        {"SELECT Descripcion, IDARTICULO FROM V_MA_ARTICULOS ORDER BY Descripcion",
         "SELECT Descripcion, IDARTICULO FROM VT_MA_ARTICULOS ORDER BY Descripcion", false},
        {"select v_ma_articulos.Descripcion, IdArticulo from v_ma_articulos where v_ma_articulos.SUSPENDIDO = 0",
         "select VT_MA_ARTICULOS.Descripcion, IdArticulo from VT_MA_ARTICULOS where VT_MA_ARTICULOS.SUSPENDIDO = 0",
         true},
        {"SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS order by descripcion",
         "SELECT IDRUBRO, DESCRIPCION FROM V_TA_RUBROS order by descripcion", false},
    };
    for (const Case& c : cases) {
        Seen s = run({c.given, "A = 1"});
        EXPECT_EQ(s.sql, c.sent);
        EXPECT_EQ(s.ordenarPorLwv, c.ordenar) << c.given;
        EXPECT_EQ(s.where, " (A = 1) ");   // wrapped for every kind of lookup
        EXPECT_FALSE(s.filas.filas.empty()) << c.sent;
    }
}

TEST_F(Statements, TheRowLimitComesFromTopConsArt)
{
    struct Case {
        const char* text;
        int64_t filas;
    };
    // Blanks inside the number are skipped, so " 3 0" gives 30. Halves round to the even
    // neighbour: 12.5 gives 12 and 13.5 gives 14. A result that is not positive falls back to
    // 1000, which is why 0.4, rounded to 0, gives 1000.
    const Case cases[] = {{"250", 250}, {"0", 1000}, {"abc", 1000}, {" ", 1000}, {"", 1000}, {" 3 0", 30},
                          {"12.5", 12}, {"13.5", 14}, {"0.4", 1000}, {"-5", 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(SentenciaConsulta::limiteFilas(c.text), c.filas) << "[" << c.text << "]";

    // The same setting is now read from the configuration table, with a limit small enough to show
    // in the row count.
    exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Consultas', 'TopConsArt', '2')");
    defaultMasks();
    Seen s = run({"V_MA_ARTICULOS"});
    EXPECT_TRUE(s.sql.starts_with("SELECT TOP 2 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS")) << s.sql;
    EXPECT_EQ(s.filas.filas.size(), 2u);
}

// The record is found whatever the letter case, and the statement then carries the record's
// spelling of the table, not the caller's.
TEST_F(Statements, ARecordFoundInAnotherCaseBringsTheCustomersDefault)
{
    defaultMasks();
    Seen s = run({"vt_clientes"});
    EXPECT_EQ(s.sql, "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 "
                     "ORDER BY RAZON_SOCIAL");
    EXPECT_EQ(s.campoBusqueda, "RAZON_SOCIAL");
    EXPECT_EQ(s.filas.columna("CODIGO"), ids("SELECT CODIGO FROM VT_CLIENTES WHERE DADA_DE_BAJA = 0 ORDER BY RAZON_SOCIAL"));
    EXPECT_EQ(s.filas.filas.size(), 4u);   // the customer no longer active is left out
}

TEST_F(Statements, AValueInTheCallersConditionIsQuotedWithItsApostrophesDoubled)
{
    defaultMasks();
    Seen s = run({"VT_CLIENTES", "RAZON_SOCIAL = " + sqltext::quoted("Kiosco O'Higgins")});
    // The doubled apostrophe must survive wrapping and joining unchanged. As with the articles,
    // the caller's condition replaces the default on Dada_De_Baja.
    EXPECT_EQ(s.sql, "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  "
                     "(RAZON_SOCIAL = 'Kiosco O''Higgins')  ORDER BY RAZON_SOCIAL");
    EXPECT_EQ(s.filas.columna("CODIGO"), (std::vector<std::string>{"CL0004"}));
}

// The masks are off here, so columns come from the table itself: T_PRECIOS, created as ID, CODIGO,
// DESCRIPCION, PRECIO, is listed as PRECIO, DESCRIPCION, CODIGO. ID and the two FECHAHORA stamps
// are left out, except for v_mv_mutuales, which keeps both its ID and its stamp.
TEST_F(Statements, ATableWithoutRecordShowsItsColumnsInReverseOrder)
{
    exec("CREATE TABLE T_PRECIOS (ID INTEGER, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(30), PRECIO MONEY)");
    exec("CREATE TABLE T_SIN_DESCRIPCION (ID INTEGER, FECHAHORA_GRABACION DATETIME, CODIGO VARCHAR(10), "
         "PRECIO MONEY, FECHAHORA_MODIFICACION DATETIME)");
    exec("CREATE TABLE T_NOMBRES (CODIGO VARCHAR(10), NOMBRE VARCHAR(30), DETALLE VARCHAR(30), PRECIO MONEY)");
    exec("CREATE TABLE v_mv_mutuales (ID INTEGER, CODIGO VARCHAR(10), NOMBRE VARCHAR(30), FECHAHORA_GRABACION DATETIME)");
    exec("CREATE TABLE T_SOLO_SELLOS (ID INTEGER, FECHAHORA_GRABACION DATETIME)");
    // A single row priced at 10, for the condition PRECIO > 5 at the end of the test.
    exec("INSERT INTO T_PRECIOS VALUES (1, 'A1', 'Uno', 10)");
    struct Case {
        const char* tabla;
        const char* campoDado;
        const char* sql;
        const char* campo;
    };
    // A search column given by the caller is overwritten when the probe finds one: CODIGO is
    // passed for T_PRECIOS and DESCRIPCION comes back. It is used only where no column is left to
    // list, as in T_SOLO_SELLOS.
    const Case cases[] = {
        {"T_PRECIOS", "", "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_PRECIOS  ORDER BY DESCRIPCION", "DESCRIPCION"},
        {"T_PRECIOS", "CODIGO", "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_PRECIOS  ORDER BY DESCRIPCION",
         "DESCRIPCION"},
        {"T_SIN_DESCRIPCION", "", "SELECT TOP 1000 PRECIO,CODIGO FROM T_SIN_DESCRIPCION  ORDER BY CODIGO", "CODIGO"},
        {"T_NOMBRES", "", "SELECT TOP 1000 PRECIO,DETALLE,NOMBRE,CODIGO FROM T_NOMBRES  ORDER BY DETALLE", "DETALLE"},
        {"v_mv_mutuales", "", "SELECT TOP 1000 FECHAHORA_GRABACION,NOMBRE,CODIGO,ID FROM v_mv_mutuales  ORDER BY "
                              "FECHAHORA_GRABACION", "FECHAHORA_GRABACION"},
        // Nothing to show but the stamps: every column, and the caller's order when there is one.
        {"T_SOLO_SELLOS", "", "SELECT TOP 1000  *  FROM T_SOLO_SELLOS ", ""},
        {"T_SOLO_SELLOS", "ID", "SELECT TOP 1000  *  FROM T_SOLO_SELLOS  ORDER BY ID", "ID"},
    };
    for (const Case& c : cases) {
        Seen s = run({c.tabla, "", c.campoDado});
        EXPECT_EQ(s.sql, c.sql);
        EXPECT_EQ(s.campoBusqueda, c.campo) << c.tabla;
        // The flag has to be set exactly when no order column was found.
        EXPECT_TRUE(s.ordenarPorLwv == (std::string(c.campo).empty())) << c.tabla;
    }
    Seen w = run({"T_PRECIOS", "PRECIO > 5"});
    // A probed table has no with(nolock), and its WHERE is followed by one blank more than in a
    // statement built from a record.
    EXPECT_EQ(w.sql, "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_PRECIOS WHERE   (PRECIO > 5)  ORDER BY DESCRIPCION");
    EXPECT_EQ(w.filas.filas.size(), 1u);
}

// Without masks this view is not probed: its three columns and the order by IDDEPOSITO are fixed,
// and the Descripcion asked for by the caller is overridden.
TEST_F(Statements, TheWarehousesViewHasFixedColumnsAndOrder)
{
    Seen s = run({"V_TA_DEPOSITO", "", "Descripcion"});
    EXPECT_EQ(s.sql, "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO");
    EXPECT_EQ(s.campoBusqueda, "IDDEPOSITO");
    EXPECT_EQ(s.filas.columna("IdDeposito"), (std::vector<std::string>{"1", "2", "3"}));

    // The view is recognised in lower case too, but the name goes out as the caller typed it.
    Seen w = run({"v_ta_deposito", "UnidadNegocio = '1'"});
    EXPECT_EQ(w.sql, "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM v_ta_deposito WHERE   "
                     "(UnidadNegocio = '1')  ORDER BY IDDEPOSITO");
    EXPECT_EQ(w.filas.columna("IdDeposito"), (std::vector<std::string>{"1", "2"}));

    // With the masks its record applies.
    defaultMasks();
    // The record lists two columns, so UnidadNegocio disappears and the order moves to the first
    // column listed.
    Seen m = run({"V_TA_DEPOSITO"});
    EXPECT_EQ(m.sql, "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  ORDER BY Descripcion");
    EXPECT_EQ(m.campoBusqueda, "Descripcion");
}

// A missing file is no error: the lookup goes on as for a table without a record, and the absence
// of with(nolock) shows that path was taken.
TEST_F(Statements, WithTheMasksOnButNoFileTheTableIsProbed)
{
    mascarasEnUso();
    Seen s = run({"V_TA_RUBROS"});
    EXPECT_EQ(s.sql, "SELECT TOP 1000 DESCRIPCION,IDRUBRO FROM V_TA_RUBROS  ORDER BY DESCRIPCION");
    EXPECT_EQ(s.filas.filas.size(), 6u);
}

TEST_F(Statements, ARecordsConditionAndTheCallersConditionBothApply)
{
    mascarasEnUso();
    // A record holds a name, the table, its columns between bars and a condition of its own.
    ArchivoMascaras::escribe(rutaMascaras(), {{"DEPOSITOS", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|", "UnidadNegocio = '1'"}});
    Seen solo = run({"V_TA_DEPOSITO"});
    EXPECT_EQ(solo.sql, "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  WHERE UnidadNegocio = '1' "
                        "ORDER BY Descripcion");
    EXPECT_EQ(solo.filas.filas.size(), 2u);

    Seen ambas = run({"V_TA_DEPOSITO", "IdDeposito <> '2'"});
    // The record's condition and the caller's each get a pair of parentheses when joined, on top
    // of the pair from wrapping.
    EXPECT_EQ(ambas.sql, "SELECT TOP 1000 Descripcion,IdDeposito FROM V_TA_DEPOSITO  with(nolock)  WHERE "
                         "(UnidadNegocio = '1') AND ((IdDeposito <> '2')) ORDER BY Descripcion");
    EXPECT_EQ(ambas.filas.columna("IdDeposito"), (std::vector<std::string>{"1"}));

    // This condition opens with a parenthesis and so is not wrapped beforehand. The parentheses
    // added when joining keep the OR inside: without them AND would bind first and warehouse 3, of
    // another business unit, would be listed.
    Seen o = run({"V_TA_DEPOSITO", "(IdDeposito = '1') OR (IdDeposito = '3')"});
    EXPECT_EQ(o.filas.columna("IdDeposito"), (std::vector<std::string>{"1"}));
}

// The default masks have no record for V_TA_RUBROS. The optional statement is then sent untouched,
// with no limit or order added, and the caller's search column stays empty.
TEST_F(Statements, TheOptionalStatementServesATableWithoutRecord)
{
    defaultMasks();
    Seen s = run({"V_TA_RUBROS", "", "", "select DESCRIPCION, IDRUBRO from V_TA_RUBROS"});
    EXPECT_EQ(s.sql, "select DESCRIPCION, IDRUBRO from V_TA_RUBROS");
    EXPECT_EQ(s.campoBusqueda, "");
    // A table with a record ignores it.
    Seen r = run({"V_TA_DEPOSITO", "", "", "select 1"});
    EXPECT_TRUE(r.sql.starts_with("SELECT TOP 1000 Descripcion,IdDeposito FROM")) << r.sql;
}

// A record with several columns orders by its first one. With one column or none listed, the order
// comes from the caller's variable instead.
TEST_F(Statements, ASingleColumnRecordNeedsTheCallersSearchColumn)
{
    mascarasEnUso();
    ArchivoMascaras::escribe(rutaMascaras(), {{"RUBROS", "V_TA_RUBROS", "|IDRUBRO|", ""},
                                              {"UNIDADES", "V_TA_UNIDAD", "", ""}});
    Seen s = run({"V_TA_RUBROS", "", "IDRUBRO"});
    EXPECT_EQ(s.sql, "SELECT TOP 1000 IDRUBRO FROM V_TA_RUBROS  with(nolock)  ORDER BY IDRUBRO");
    EXPECT_EQ(s.campoBusqueda, "IDRUBRO");

    // An empty column list becomes an asterisk, so the columns appear in table order and not
    // reversed as when probing.
    Seen todas = run({"V_TA_UNIDAD", "", "DESCRIPCION"});
    EXPECT_EQ(todas.sql, "SELECT TOP 1000 * FROM V_TA_UNIDAD  with(nolock)  ORDER BY DESCRIPCION");
    EXPECT_EQ(todas.filas.columnas, (std::vector<std::string>{"IDUNIDAD", "DESCRIPCION"}));
}

} // namespace
} // namespace kvo
