/*
 * Checks the rewriting of SQL Server statements into text that Oracle reads, purely by comparing
 * strings, with no database opened. Most tests list pairs of input and expected text, which the
 * fixture's verifica passes through OracleDicc::adapta and then compacto, so differences in runs
 * of spaces do not count. Date literals are read by the regional settings, so the fixture puts
 * day-first ones in place before a test and takes them away after it. Where a column's type
 * decides the result, the test hands in a callback that plays the part of the catalogue.
 */
#include "data/OracleDicc.h"
#include "platform/Locale.h"
#include "support/LocaleScope.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

// One statement and the text expected for it. The expected text must already be in the form
// compacto gives, with single spaces and none at either end, because only the result is squeezed
// before the comparison.
struct Caso {
    const char* sql;
    const char* esperado;
};

// Runs of blanks as one: the rewrites keep the blanks around the pieces they move.
std::string compacto(const std::string& s)
{
    std::string out;
    for (char c : s) {
        // A space is dropped at the start of the text or after another space. Line breaks are
        // kept, and quoted values are squeezed like the rest: '100155' followed by nineteen spaces
        // comes out with one, so these tests cannot tell whether blanks inside a value were
        // preserved.
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    // The loop above leaves at most one space at the end, and this takes it off.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Keeps the regional settings fixed for each test, so the results do not depend on the machine
// that runs them.
class OracleDiccTest : public testing::Test {
protected:
    void SetUp() override { regional_.emplace(argentineLocale()); }
    void TearDown() override { regional_.reset(); }   // the environment's settings again

    // Optional so that the settings begin in SetUp and end in TearDown, at set moments, instead of
    // lasting as long as the fixture object.
    std::optional<test::LocaleScope> regional_;

    // Compares a whole table of cases. A failing case does not stop the others, and its input is
    // printed with the failure. Without a callback, adapta gets an empty one and is told no column
    // types, so anything that reads as a date is converted.
    void verifica(const Caso* casos, size_t n, const OracleDicc::TipoDeColumna& tipo = {})
    {
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(compacto(OracleDicc::adapta(casos[i].sql, tipo)), casos[i].esperado) << casos[i].sql;
    }
};

// The decision rests on the provider or driver named in the text, as the cases show, and not on
// the word appearing somewhere in it.
TEST_F(OracleDiccTest, RecognisesAnOracleConnectionText)
{
    EXPECT_TRUE(OracleDicc::esOracle("Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;User Id=U;Password=********;"));
    EXPECT_FALSE(OracleDicc::esOracle("PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;UId=U;Pwd=********;"));
    // The word in a database or server name is no Oracle provider.
    EXPECT_FALSE(OracleDicc::esOracle("PROVIDER=SQLOLEDB;Server=ORACLE01;Database =oracle_copia;UId=U;Pwd=x;"));
    // An ODBC driver's name counts as well as an OLE DB provider's.
    EXPECT_TRUE(OracleDicc::esOracle("Driver={Oracle 21 ODBC driver};DBQ=EMPRESA;UID=U;PWD=x;"));
}

// A text that is just a function name is translated too, in either letter case, while other single
// words and the empty text come back unchanged.
TEST_F(OracleDiccTest, SingleWords)
{
    EXPECT_EQ(OracleDicc::adapta("len"), "LENGTH");
    EXPECT_EQ(OracleDicc::adapta("LEN"), "LENGTH");
    EXPECT_EQ(OracleDicc::adapta("CODIGO"), "CODIGO");
    EXPECT_EQ(OracleDicc::adapta(""), "");
    // Once something follows, LEN is replaced only where a parenthesis opens after it; here it
    // could be a column with an alias.
    EXPECT_EQ(OracleDicc::adapta("LEN x"), "LEN x");
}

// Oracle has no TOP, so the count moves into a ROWNUM condition. A plain select takes it in its
// own WHERE, new or extended with AND; one that sorts, groups or removes duplicates is wrapped in
// an outer select.
TEST_F(OracleDiccTest, TopNSelectsBecomeRownumLimits)
{
    // In the case with "-- el mayor" the line break after the comment has to survive, or the
    // closing parenthesis and the limit would become part of the comment. TOP (4) keeps its
    // parentheses in the limit, and TOP 100 PERCENT asks for all the rows, so it goes without
    // leaving a limit.
    const Caso casos[] = {
        {"SELECT TOP 10 * FROM T", "SELECT * FROM T WHERE ROWNUM <= 10"},
        {"SELECT TOP 2 A FROM T WHERE B=1", "SELECT A FROM T WHERE B=1 AND ROWNUM <= 2"},
        // the limit applies to the whole condition
        {"SELECT TOP 3 * FROM T WHERE A=1 OR B=2", "SELECT * FROM T WHERE (A=1 OR B=2) AND ROWNUM <= 3"},
        // ROWNUM is counted before the rows are sorted, grouped or made distinct: the limit goes
        // around the whole select
        {"SELECT TOP 1 A FROM T ORDER BY A DESC", "SELECT * FROM (SELECT A FROM T ORDER BY A DESC) WHERE ROWNUM <= 1"},
        {"SELECT TOP 5 A, COUNT(*) FROM T WHERE X=1 GROUP BY A ORDER BY A",
         "SELECT * FROM (SELECT A, COUNT(*) FROM T WHERE X=1 GROUP BY A ORDER BY A) WHERE ROWNUM <= 5"},
        {"select top 2 A from T where B=1 order by A", "SELECT * FROM (select A from T where B=1 order by A) WHERE ROWNUM <= 2"},
        {"SELECT DISTINCT TOP 3 A FROM T", "SELECT * FROM (SELECT DISTINCT A FROM T) WHERE ROWNUM <= 3"},
        {"SELECT TOP (4) A FROM T ORDER BY A", "SELECT * FROM (SELECT A FROM T ORDER BY A) WHERE ROWNUM <= (4)"},
        {"SELECT TOP 1 A FROM T ORDER BY A -- el mayor\n", "SELECT * FROM (SELECT A FROM T ORDER BY A -- el mayor\n) WHERE ROWNUM <= 1"},
        // a top-n subquery is limited inside its own parentheses, also under an outer top-n
        {"SELECT * FROM T WHERE X = (SELECT TOP 1 Y FROM U WHERE Z=1 ORDER BY Y)",
         "SELECT * FROM T WHERE X = (SELECT * FROM (SELECT Y FROM U WHERE Z=1 ORDER BY Y) WHERE ROWNUM <= 1)"},
        {"SELECT TOP 5 A, (SELECT TOP 1 B FROM U WHERE U.A = T.A ORDER BY B) AS C FROM T",
         "SELECT A, (SELECT * FROM (SELECT B FROM U WHERE U.A = T.A ORDER BY B) WHERE ROWNUM <= 1) AS C FROM T WHERE ROWNUM <= 5"},
        {"SELECT TOP 100 PERCENT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A"},
        // "top" in a value or inside a longer word is no top clause
        {"SELECT 'laptop ' FROM T", "SELECT 'laptop ' FROM T"},
        {"SELECT DESKTOP FROM T", "SELECT DESKTOP FROM T"},
    };
    verifica(casos, std::size(casos));
}

// Oracle refuses table hints; its reads never wait for a writer anyway.
TEST_F(OracleDiccTest, TableHintsAreRemoved)
{
    // A hint is recognised with or without WITH, in any letter case and with several words in its
    // list. Only the hint goes: the comma after "T (nolock)" stays, which is why the result has "T
    // , U". In the IN case, NOLOCKS is a longer word in a similar place and must stay.
    const Caso casos[] = {
        {"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'PIVA'",
         "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'PIVA'"},
        {"select * from T WITH ( NOLOCK ) where A=1", "select * from T where A=1"},
        {"SELECT * FROM T (nolock), U With(NoLock,ReadPast) INNER JOIN V WITH (ROWLOCK) ON U.A = V.A",
         "SELECT * FROM T , U INNER JOIN V ON U.A = V.A"},
        // a common table expression, a list of values and a quoted text are no hints
        {"WITH X AS (SELECT A FROM T) SELECT A FROM X", "WITH X AS (SELECT A FROM T) SELECT A FROM X"},
        {"SELECT A FROM T WHERE B IN (NOLOCKS)", "SELECT A FROM T WHERE B IN (NOLOCKS)"},
        {"SELECT 'with(nolock)' FROM T", "SELECT 'with(nolock)' FROM T"},
    };
    verifica(casos, std::size(casos));
}

// Statements the program sends, as a run of the test suite logged them, and the text Oracle gets
// for each. The columns that hold dates as texts are told, as the catalogue tells them.
TEST_F(OracleDiccTest, TheProgramsOwnStatements)
{
    // The names are compared exactly as the statements write them, so "Ingreso" and "EGRESO"
    // differ in letter case here on purpose. FECHA_HORA is not among them, so its literals become
    // TO_DATE calls.
    const auto tipo = [](std::string_view columna) {
        // Comparing a string_view with a char pointer compares the characters, not the addresses.
        for (const char* texto : {"Ingreso", "EGRESO", "fechahora_modificacion"})
            if (columna == texto)
                return OracleDicc::TipoColumna::Texto;
        return OracleDicc::TipoColumna::Otro;
    };
    // These cases combine several rules in one statement. In the family tree, the outer TOP 100
    // PERCENT disappears, the inner TOP 1 is wrapped because it is sorted, Len becomes LENGTH and
    // [relative] becomes a quoted name. TOP 0 turns into ROWNUM <= 0, which gives the columns
    // without any row. '15/12/26 09:30' stays a text for Ingreso, EGRESO and
    // fechahora_modificacion because the callback says so.
    const Caso casos[] = {
        // the highest Insert number
        {"SELECT TOP 1 CONVERT(INT,IDInsert) AS IDInsert FROM V_MV_Volanda ORDER BY IDInsert DESC",
         "SELECT * FROM (SELECT TO_NUMBER(IDInsert) AS IDInsert FROM V_MV_Volanda ORDER BY IDInsert DESC) WHERE ROWNUM <= 1"},
        // the article lookup: the first thousand by description, not any thousand sorted
        {"SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
         "SELECT * FROM (SELECT DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION) WHERE ROWNUM <= 1000"},
        {"SELECT TOP 1 * FROM TA_COTIZACION  with(nolock)  WHERE FECHA_HORA >= '15/12/2026' AND FECHA_HORA < '16/12/2026' ORDER BY FECHA_HORA DESC",
         "SELECT * FROM (SELECT * FROM TA_COTIZACION WHERE FECHA_HORA >= TO_DATE('15/12/2026','DD/MM/YYYY') AND FECHA_HORA < "
         "TO_DATE('16/12/2026','DD/MM/YYYY') ORDER BY FECHA_HORA DESC) WHERE ROWNUM <= 1"},
        {"select * from ta_cotizacion  with(nolock)  where fecha_hora = (select max(fecha_hora) from ta_cotizacion  with(nolock)  where fecha_hora >= '15/12/2026' and fecha_hora < '16/12/2026')",
         "select * from ta_cotizacion where fecha_hora = (select max(fecha_hora) from ta_cotizacion where fecha_hora >= "
         "TO_DATE('15/12/2026','DD/MM/YYYY') and fecha_hora < TO_DATE('16/12/2026','DD/MM/YYYY'))"},
        {"SELECT TOP 2000 V.ID, V.IdArticulo, V.DescripcionArticulo, V.PrecioOferta, P.MONEDA AS Moneda FROM V_MV_VOLANDA V LEFT JOIN V_MA_PRECIOS P ON P.IDLISTA = '0001' AND P.IDARTICULO = V.IdArticulo WHERE V.IDInsert=2 AND V.ID > 0 ORDER BY V.ID",
         "SELECT * FROM (SELECT V.ID, V.IdArticulo, V.DescripcionArticulo, V.PrecioOferta, P.MONEDA AS Moneda FROM V_MV_VOLANDA V LEFT JOIN "
         "V_MA_PRECIOS P ON P.IDLISTA = '0001' AND P.IDARTICULO = V.IdArticulo WHERE V.IDInsert=2 AND V.ID > 0 ORDER BY V.ID) WHERE ROWNUM <= 2000"},
        {"SELECT TOP 0 Secuencia, Cuenta, [DEBE-HABER] AS Lado, Importe, [Numero Asiento] AS Asiento FROM MV_ASIENTOS WHERE TC = 'CMV' AND TC_ORIGEN = 'FC' AND CPTE_ORIGEN = '000100009001B'  ",
         "SELECT Secuencia, Cuenta, \"DEBE-HABER\" AS Lado, Importe, \"Numero Asiento\" AS Asiento FROM MV_ASIENTOS WHERE TC = 'CMV' AND "
         "TC_ORIGEN = 'FC' AND CPTE_ORIGEN = '000100009001B' AND ROWNUM <= 0"},
        // the family tree: the parent of each family is the one before it
        {"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, (SELECT     TOP 1 idfamilia FROM v_ta_familias a   Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia",
         "SELECT IdFamilia, Descripcion, (SELECT * FROM (SELECT idfamilia FROM v_ta_familias a Where a.IdFamilia < b.IdFamilia And "
         "(LENGTH(LTrim(RTrim(a.IdFamilia))) < LENGTH(LTrim(RTrim(b.IdFamilia)))) ORDER BY idfamilia DESC) WHERE ROWNUM <= 1) AS "
         "\"relative\" FROM dbo.V_TA_FAMILIAS b ORDER BY IdFamilia"},
        // start-up: a configuration value, the user, the tasks, the session row
        {"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut'",
         "SELECT VALOR, valoraux FROM TA_CONFIGURACION WHERE CLAVE = 'TimeOut'"},
        {"SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE LTRIM(RTRIM(nombre)) ='ADMIN' ",
         "SELECT * FROM ta_usuarios WHERE LTRIM(RTRIM(nombre)) ='ADMIN' AND ROWNUM <= 1"},
        {"SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre  FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave  WHERE (TA_TAREAS.USUARIO = 'ADMIN ')",
         "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = "
         "TA_MENU.Clave WHERE (TA_TAREAS.USUARIO = 'ADMIN ')"},
        {"INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES ('PC01','ADMIN','INSERTOS','CARGA DE INSERTOS','15/12/26 09:30','ADMIN')",
         "INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) VALUES ('PC01','ADMIN','INSERTOS','CARGA DE "
         "INSERTOS','15/12/26 09:30','ADMIN')"},
        {"UPDATE CONTROL_ACCESO  SET EGRESO = '15/12/26 18:05' WHERE EGRESO IS NULL AND  ID = 57",
         "UPDATE CONTROL_ACCESO SET EGRESO = '15/12/26 18:05' WHERE EGRESO IS NULL AND ID = 57"},
        // an article by its bar code
        {"SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = '7790001000012'",
         "SELECT V_MA_ARTICULOS.*,IDUNIDAD AS UDBASE , NVL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = "
         "'7790001000012'"},
        // the Insert's lines and their search
        {"SELECT ID, IdArticulo, PrecioOferta, MupActual FROM V_MV_VOLANDA WHERE IDInsert=2 AND LTRIM(RTRIM(ISNULL(IdArticulo,''))) <> '' AND (Costo IS NULL OR Precio IS NULL) ORDER BY ID",
         "SELECT ID, IdArticulo, PrecioOferta, MupActual FROM V_MV_VOLANDA WHERE IDInsert=2 AND LTRIM(RTRIM(NVL(IdArticulo,''))) IS NOT NULL AND "
         "(Costo IS NULL OR Precio IS NULL) ORDER BY ID"},
        {"SELECT COUNT(*) FROM V_MV_Volanda WHERE (IDInsert=2) AND  ( CONVERT(NVARCHAR,[IdArticulo]) LIKE '%100007%' or  CONVERT(NVARCHAR,[DescripcionArticulo]) LIKE '%100007%')",
         "SELECT COUNT(*) FROM V_MV_Volanda WHERE (IDInsert=2) AND ( TO_CHAR(\"IdArticulo\") LIKE '%100007%' or TO_CHAR(\"DescripcionArticulo\") "
         "LIKE '%100007%')"},
        {"SELECT GRUPO FROM V_MA_PrecioSCab WHERE NOT GRUPO IS NULL AND GRUPO <>'' GROUP BY GRUPO",
         "SELECT GRUPO FROM V_MA_PrecioSCab WHERE NOT GRUPO IS NULL AND GRUPO IS NOT NULL GROUP BY GRUPO"},
        // the vouchers
        {"SELECT DISTINCT NroLote FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100155                   ' ORDER BY NroLote",
         "SELECT DISTINCT NroLote FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = '100155 ' ORDER BY NroLote"},
        {"SELECT * FROM V_MV_CPTE with(nolock) WHERE TC = 'RM  '  ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC",
         "SELECT * FROM V_MV_CPTE WHERE TC = 'RM ' ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC"},
        {"SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IDARTICULO)) ='A1' ",
         "SELECT * FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IDARTICULO)) ='A1' AND ROWNUM <= 1"},
        {"UPDATE V_MV_CTROL_CPTE SET USUARIO='PC01|VENTAS1|3' WHERE TC='FRIN' AND SUCURSAL='0001' AND NUMERO='00000004' AND LETRA='X' AND (USUARIO IS NULL OR LTRIM(RTRIM(USUARIO))='')",
         "UPDATE V_MV_CTROL_CPTE SET USUARIO='PC01|VENTAS1|3' WHERE TC='FRIN' AND SUCURSAL='0001' AND NUMERO='00000004' AND LETRA='X' AND "
         "(USUARIO IS NULL OR LTRIM(RTRIM(USUARIO)) IS NULL )"},
        {" UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 6, fechahora_modificacion = '15/12/26 09:30' WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK' AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 6)",
         "UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 6, fechahora_modificacion = '15/12/26 09:30' WHERE CODIGO = 'PE ' AND SISTEMA = 'STOCK' "
         "AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 6)"},
    };
    // Passing tipo is what keeps the date-looking texts of the three columns as they are.
    verifica(casos, std::size(casos), tipo);
}

// Oracle takes a bare "*" only alone in the select list.
TEST_F(OracleDiccTest, AStarBesideOtherColumnsIsQualified)
{
    // The qualifier is the alias when the table has one and otherwise the table's name. A name in
    // brackets is qualified by its quoted form, so [Mi Tabla] gives "Mi Tabla".*. The rule also
    // works inside a subquery and together with a TOP that wraps the select.
    const Caso casos[] = {
        {"SELECT *, X FROM T WHERE A=1", "SELECT T.*, X FROM T WHERE A=1"},
        {"SELECT *, A.X FROM dbo.T A INNER JOIN U ON A.Y = U.Y", "SELECT A.*, A.X FROM dbo.T A INNER JOIN U ON A.Y = U.Y"},
        {"SELECT DISTINCT *, X FROM [T] AS Y", "SELECT DISTINCT Y.*, X FROM \"T\" AS Y"},
        {"SELECT *, X FROM [Mi Tabla] ORDER BY X", "SELECT \"Mi Tabla\".*, X FROM \"Mi Tabla\" ORDER BY X"},
        {"SELECT A FROM T WHERE B IN (SELECT *, C FROM U)", "SELECT A FROM T WHERE B IN (SELECT U.*, C FROM U)"},
        {"SELECT TOP 1 *, X FROM T ORDER BY X", "SELECT * FROM (SELECT T.*, X FROM T ORDER BY X) WHERE ROWNUM <= 1"},
        // alone, or inside a function, it stays as it is
        {"SELECT * FROM T", "SELECT * FROM T"},
        {"SELECT COUNT(*), A FROM T GROUP BY A", "SELECT COUNT(*), A FROM T GROUP BY A"},
    };
    verifica(casos, std::size(casos));
}

// With nothing after the count, or no count at all, there is no select list to limit, so the text
// is refused with an exception instead of being passed on half converted.
TEST_F(OracleDiccTest, TopCountEndingTheTextIsRefused)
{
    EXPECT_THROW(OracleDicc::adapta("SELECT TOP 5"), std::invalid_argument);
    EXPECT_THROW(OracleDicc::adapta("SELECT TOP "), std::invalid_argument);
}

TEST_F(OracleDiccTest, FunctionNamesNamesAndConversions)
{
    // In CONVERT(NVARCHAR,ISNULL(F,0),103) the comma inside ISNULL must not end the value: the
    // arguments are NVARCHAR, ISNULL(F,0) and 103, and 103 then selects the 'DD/MM/YYYY' mask.
    // Blanks between LEN and its parenthesis are accepted. Names inside quotes are left alone, and
    // so are brackets there, while brackets outside quotes become double quotes.
    const Caso casos[] = {
        {"SELECT LEN(A) FROM T", "SELECT LENGTH(A) FROM T"},
        {"SELECT LEN    (A) FROM T", "SELECT LENGTH(A) FROM T"},
        {"SELECT A FROM T WHERE (LEN(A) > 2)", "SELECT A FROM T WHERE (LENGTH(A) > 2)"},
        {"SELECT 'LEN(' FROM T", "SELECT 'LEN(' FROM T"},
        {"SELECT [Nombre Completo] FROM [T]", "SELECT \"Nombre Completo\" FROM \"T\""},
        {"SELECT A FROM T WHERE B = '[x]'", "SELECT A FROM T WHERE B = '[x]'"},
        {"SELECT Charindex('a', B) FROM T", "SELECT InStr('a', B) FROM T"},
        {"SELECT CONVERT(INT,A) FROM T", "SELECT TO_NUMBER(A) FROM T"},
        {"SELECT CONVERT(NVARCHAR,F,103) FROM T", "SELECT TO_CHAR(F,'DD/MM/YYYY') FROM T"},
        {"SELECT CONVERT(NVARCHAR,ISNULL(F,0),103) FROM T", "SELECT TO_CHAR(NVL(F,0),'DD/MM/YYYY') FROM T"},
        // 103 as the value ISNULL gives for a missing one stays a number
        {"SELECT ISNULL(CONVERT(NVARCHAR,F), 103) FROM T", "SELECT NVL(TO_CHAR(F), 103) FROM T"},
        {"SELECT 103 FROM T", "SELECT 103 FROM T"},
        {"SELECT SUBSTRING(A,1,2), ISNULL(B,0) FROM T", "SELECT SUBSTR(A,1,2), NVL(B,0) FROM T"},
        {"SELECT 'ISNULL(x)' FROM T", "SELECT 'ISNULL(x)' FROM T"},
    };
    verifica(casos, std::size(casos));
}

TEST_F(OracleDiccTest, DayFirstDateLiterals)
{
    // The output has a fixed form whatever the input looked like: a day or month of one digit is
    // padded, the N prefix is absorbed and a year-first date is turned round. '31/13/2024' has no
    // month 13, so it is no date and stays a plain text.
    const Caso casos[] = {
        {"SELECT A FROM T WHERE F = '31/12/2024'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = '1/2/2024 10:30:00'", "SELECT A FROM T WHERE F = TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F BETWEEN '01/02/2024' AND '01/02/2024'",
         "SELECT A FROM T WHERE F BETWEEN TO_DATE('01/02/2024','DD/MM/YYYY') AND TO_DATE('01/02/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = N'31/12/2024'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE F = '2024-12-31'", "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')"},
        {"SELECT A FROM T WHERE B = 'hola' AND C = '31/13/2024'", "SELECT A FROM T WHERE B = 'hola' AND C = '31/13/2024'"},
    };
    verifica(casos, std::size(casos));
}

// Adapting a text twice must give the same as adapting it once, so a statement that passes through
// the conversion again on its way to the server is not damaged.
TEST_F(OracleDiccTest, ConvertedTextConvertsToItself)
{
    // The risky pieces are those whose result resembles an input: the literal inside
    // TO_DATE('31/12/2024', ...) must not be wrapped a second time, and the select already limited
    // by ROWNUM must not gain another limit.
    const char* textos[] = {
        "SELECT A FROM T WHERE F = '31/12/2024' OR G = '31/12/2024'",
        "SELECT TOP 3 CONVERT(NVARCHAR,F,103) FROM [T] WHERE F >= '01/02/2024' AND C = '' ORDER BY F",
    };
    for (const char* t : textos) {
        const std::string una = OracleDicc::adapta(t);
        // The first result is both the input and the expected value, and it is compared exactly,
        // without squeezing blanks.
        EXPECT_EQ(OracleDicc::adapta(una), una) << t;
    }
}

TEST_F(OracleDiccTest, MonthFirstSettingsReadMonthFirstDates)
{
    // Starts from the default settings and changes only the short date, whose order of day and
    // month decides how a literal is read.
    LocaleSettings us;
    us.shortDateFormat = "M/d/yyyy";
    // Replaces the day-first settings made in SetUp; TearDown ends that scope, so the change does
    // not reach the next test.
    setLocale(us);
    // Only the reading follows the settings. '12/31/2024' is taken as month 12, day 31, and is
    // still written day first, to agree with the fixed mask beside it.
    EXPECT_EQ(OracleDicc::adapta("SELECT A FROM T WHERE F = '12/31/2024'"),
              "SELECT A FROM T WHERE F = TO_DATE('31/12/2024','DD/MM/YYYY')");
}

TEST_F(OracleDiccTest, DateLookingTextsBoundForTextColumnsStayTexts)
{
    // The callback receives the bare column name: T.Numero in a statement is asked about as
    // Numero.
    const auto tipo = [](std::string_view columna) {
        return columna == "OBS" || columna == "Numero" ? OracleDicc::TipoColumna::Texto : OracleDicc::TipoColumna::Otro;
    };
    // The column a literal belongs to is found in several ways: by the assignment in SET, by
    // position in an INSERT (the first value goes with OBS, the second with [F]), before an IN
    // list for its values, on the other side of a comparison that starts with the literal, and
    // before LIKE. The same '01/02/2024' therefore stays a text for OBS and becomes a date for F.
    const Caso casos[] = {
        {"UPDATE T SET OBS = '01/02/2024', F = '01/02/2024' WHERE ID = 1",
         "UPDATE T SET OBS = '01/02/2024', F = TO_DATE('01/02/2024','DD/MM/YYYY') WHERE ID = 1"},
        {"INSERT INTO T (OBS, [F]) VALUES ('01/02/2024', '01/02/2024')",
         "INSERT INTO T (OBS, \"F\") VALUES ('01/02/2024', TO_DATE('01/02/2024','DD/MM/YYYY'))"},
        {"SELECT A FROM T WHERE T.Numero IN ('1.2.24', '3.4.24') AND '1/2/2024' = OBS",
         "SELECT A FROM T WHERE T.Numero IN ('1.2.24', '3.4.24') AND '1/2/2024' = OBS"},
        {"SELECT A FROM T WHERE OBS LIKE '1/2/2024'", "SELECT A FROM T WHERE OBS LIKE '1/2/2024'"},
    };
    verifica(casos, std::size(casos), tipo);
}

// Without the closing apostrophe it cannot be told where the value ends and the SQL goes on, so
// nothing is rewritten and the caller gets an exception.
TEST_F(OracleDiccTest, UnclosedApostropheIsRefused)
{
    EXPECT_THROW(OracleDicc::adapta("SELECT A FROM T WHERE B = 'abc"), std::invalid_argument);
}

// Oracle treats an empty text as NULL, and a comparison with NULL is never true, so after WHERE
// these comparisons have to become NULL tests or they would match no row.
TEST_F(OracleDiccTest, EmptyTextComparisonsAfterWhere)
{
    // "=" and "<=" become IS NULL; ">=", "<>" and "!=" become IS NOT NULL. The '' in SET A = '' is
    // an assignment and must stay, which is why the place of WHERE matters. In 'x = ''' the
    // doubled apostrophe belongs to the value, so what looks like a comparison there is only text.
    const Caso casos[] = {
        {"UPDATE T SET A = '' WHERE B = '' AND C=''", "UPDATE T SET A = '' WHERE B IS NULL AND C IS NULL"},
        {"SELECT A FROM T WHERE B <= '' OR C >= '' OR D != ''",
         "SELECT A FROM T WHERE B IS NULL OR C IS NOT NULL OR D IS NOT NULL"},
        // inside a quoted value it is text, not a comparison
        {"SELECT A FROM T WHERE B = 'x = '''", "SELECT A FROM T WHERE B = 'x = '''"},
        {"SELECT A FROM T WHERE B <> '' AND C <>''", "SELECT A FROM T WHERE B IS NOT NULL AND C IS NOT NULL"},
    };
    verifica(casos, std::size(casos));
}

// adaptaTopLen is a narrower conversion, for a TOP 1 over a whole table and for the single word
// LEN.
TEST_F(OracleDiccTest, MainConnectionTopAndLen)
{
    // Compared without compacto, because this form has its own exact blanks: two around the star,
    // two before the count and one at the end.
    EXPECT_EQ(OracleDicc::adaptaTopLen("SELECT TOP 1 * FROM TA_USUARIOS"), "SELECT  *  FROM TA_USUARIOS WHERE ROWNUM <=  1 ");
    EXPECT_EQ(OracleDicc::adaptaTopLen("len"), "LENGTH");
    // A text with neither of the two comes back unchanged.
    EXPECT_EQ(OracleDicc::adaptaTopLen("SELECT A FROM T"), "SELECT A FROM T");
    // other forms take the general top-n rule
    EXPECT_EQ(compacto(OracleDicc::adaptaTopLen("SELECT TOP 1 A FROM T WHERE B=1")),
              "SELECT A FROM T WHERE B=1 AND ROWNUM <= 1");
}

// Lists the tables in the order the statement names them, without owner, brackets or alias, and
// including those of a subquery.
TEST_F(OracleDiccTest, TablesAStatementNames)
{
    using Lista = std::vector<std::string>;
    EXPECT_EQ(OracleDicc::tablasNombradas("SELECT A FROM dbo.T1 X, [T2] INNER JOIN T3 ON X.A = T3.A WHERE B IN (SELECT C FROM T4)"),
              (Lista{"T1", "T2", "T3", "T4"}));
    // The parenthesis after the table opens a list of columns, so A and B are not taken for
    // tables.
    EXPECT_EQ(OracleDicc::tablasNombradas("INSERT INTO T (A, B) VALUES (1, 2)"), (Lista{"T"}));
    // Two traps in one statement: the comma in SET does not continue a list of tables, and the
    // FROM inside the quoted value does not start one.
    EXPECT_EQ(OracleDicc::tablasNombradas("UPDATE T SET A = 1, B = 2 WHERE C = 'FROM X'"), (Lista{"T"}));
}

} // namespace
} // namespace kvo
