// The statements of the numbering, bank and cheque services, byte for byte as the suite writes
// them, and each of them run on the embedded engine.
#include "NumberingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "numbering/Asientos.h"
#include "numbering/NumberingSql.h"
#include "numbering/ValidaNumero.h"

namespace kvo::test {
namespace {

// One statement as the builder returns it beside the literal text it must equal. The name only
// labels a failure.
struct Golden {
    const char* name;
    std::string built;
    std::string expected;
};

// Builds the whole table on each call, so every builder runs before the first comparison. A new
// statement needs just one more row here, and is then both compared and run.
std::vector<Golden> statements()
{
    using namespace numsql;
    // Blanks and letter case in the expected texts count, including double blanks left by an empty
    // filter. Where a long text is split, the adjoining literals join into one string, so the
    // blank before a break belongs to the statement. Codes are trimmed and then padded to four
    // where the row shows it: " FC " gives 'FC  ' for a book but 'FC' for a subledger, and bank "
    // 7 " gives '7   '. The escape \xBF ends before RS only because R is no hex digit; a letter
    // from A to F there would be read into it.
    return {
        {"sondeo", sondeoSucursal("FC", filtroSucursal("0002")),
         "SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  '  AND A_SUC_DEFAULT = '0002'"},
        {"libros", talonarios("FC", filtroLetra("B")),
         "SELECT * FROM V_TA_CPTE   WHERE CODIGO = 'FC  ' AND (LETRAs LIKE('%B%'))  ORDER BY TALONARIO"},
        {"librosSinFiltro", talonarios(" FC ", ""), "SELECT * FROM V_TA_CPTE   WHERE CODIGO = 'FC  ' ORDER BY TALONARIO"},
        {"librosUnidad", talonariosUnidad("FC", "2", ""),
         "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'FC  ' AND UNEGOCIO = '2   '  ORDER BY TALONARIO"},
        {"librosTodos", talonariosTodos("FC"), "SELECT * FROM V_TA_CPTE  WHERE CODIGO = 'FC  ' ORDER BY TALONARIO"},
        {"librosSucursal", talonariosSucursal("FC", "A", "1"),
         "Select * from v_ta_cpte  with(nolock)  where codigo = 'FC  ' and A_SUC_DEFAULT = 1"},
        {"libroActual", talonarioActual("FC", 2),
         "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  ' and Talonario = 2"},
        {"libroParaGrabar", talonarioParaGrabar("FC", 2),
         "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  ' AND TALONARIO =2"},
        {"libroSistema", talonarioSistema("FC", " STOCK ", 2),
         "SELECT * FROM TA_Comprobantes WHERE CODIGO = 'FC  ' AND SISTEMA = 'STOCK' AND TALONARIO = 2"},
        {"librosTipo", talonariosTipo("FC"), "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = 'FC  '"},
        {"viajeExiste", existeId("MV_VIAJES", "VJ", "000100000150X"),
         "SELECT * From MV_VIAJES  with(nolock)  WHERE TC = 'VJ' AND IDCOMPROBANTE = '000100000150X'"},
        {"viajeMaximo", maximoId("MV_VIAJES", "VJ", "0001", "X"),
         "SELECT MAX(idcomprobante) AS ULTIMO From MV_VIAJES WHERE TC = 'VJ' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' "
         "AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'"},
        {"stockExiste", existeId("V_MV_STOCK", "AJP", "000100000001X"),
         "SELECT * From V_MV_STOCK  with(nolock)  WHERE TC = 'AJP' AND IDCOMPROBANTE = '000100000001X'"},
        {"ventasMaximo", maximoId("V_MV_CPTE", "CBFP", "0001", "X"),
         "SELECT MAX(idcomprobante) AS ULTIMO From V_MV_CPTE WHERE TC = 'CBFP' AND SUBSTRING(IDCOMPROBANTE,1,4)= '0001' "
         "AND SUBSTRING(IDCOMPROBANTE,13,1) = 'X'"},
        {"asientosMaximo", maximoAsientos("CMV", "0001", "X"),
         "SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = 'CMV' AND SUCURSAL= '0001' AND LETRA = "
         "'X'"},
        {"comprasMaximo", maximoCompras("OC", "0001", "X"),
         "SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = 'OC' AND SUCURSAL = '0001' AND NUMERO < "
         "'99999999' AND LETRA = 'X' "},
        {"borraControl", borraControl("PE", "0001", "00000001", "X"),
         "DELETE V_MV_CTROL_CPTE WHERE TC = 'PE' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'"},
        {"asiento", asientoComprobante("CMV", "0001", "00000001", "X", "", true),
         "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = 'CMV ' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND "
         "LETRA = 'X'"},
        {"asientoCuenta", asientoComprobante("CMV", "0001", "00000001", "X", "110101", false),
         "SELECT * FROM MV_ASIENTOS WHERE TC = 'CMV ' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X' AND "
         "CUENTA = '110101'"},
        {"stockExisteId", stockExisteId("PE", "000100000001X"),
         "SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND IDCOMPROBANTE = '000100000001X'"},
        {"stockMaximoId", stockMaximoId("PE", "0001", "X"),
         "SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = 'PE' AND SUBSTRING(IDCOMPROBANTE, "
         "1, 4)= '0001' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= 'X'"},
        {"mediosDePago", cuentasMedioDePago(),
         "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null AND MEDIODEPAGO <> '') "
         "order by CodigoOpcional"},
        {"subdiarioComprobante", subdiarioComprobante(" FC "),
         "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = 'FC'"},
        {"subdiario", subdiario("VEN"), "SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = 'VEN'"},
        {"proximoAsiento",
         proximoAsiento(ast::mesParaSentencia(Variant(3)), ast::periodoParaSentencia(Variant(2024)), ""),
         "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND "
         "(TIPO_REG = '\xC3\xBFRS' OR TIPO_REG = '') AND PERIODO =  2024"},
        {"proximoAsientoRegistro",
         proximoAsiento(ast::mesParaSentencia(Variant("3")), ast::periodoParaSentencia(Variant("2024")), "VEN"),
         "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = 3 AND "
         "TIPO_REG = 'VEN' AND PERIODO =  2024"},
        {"bancoDeCuenta", chequerasDeCuenta("110107"),
         "Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = '110107' or CuentaBancoDiferido =  '110107'"},
        {"cuentaComoCuenta", chequerasDeCuentaBanco("110107"),
         "Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = '110107' or CuentaBancoDiferido  = "
         "'110107' "},
        {"cuentaDeBanco", chequerasDeBanco("7"),
         "Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = '7   '"},
        {"chequerasSerie", chequerasBancoSerie(" 7 ", " A "),
         "SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '7   ' and SERIE = 'A'"},
        {"chequerasBanco", chequerasBanco("7"),
         "SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '7   '"},
        {"chequeFirmado", chequeFirmado(" 110207 ", " A-1001 "),
         "SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '110207' and NroComprobanteBancario = 'A-1001'"},
        {"chequesFirmadosSerie", chequesFirmadosSerie(" 110207 ", "A"),
         "SELECT NroComprobanteBancario FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '110207' and "
         "NroComprobanteBancario LIKE 'A-%'"},
        {"chequesFirmadosSerieComodin", chequesFirmadosSerie("110207", "O'B_1"),
         "SELECT NroComprobanteBancario FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '110207' and "
         "NroComprobanteBancario LIKE 'O''B\\_1-%' ESCAPE '\\'"},
        {"chequesEnCarteraSerie", chequesEnCarteraSerie(" 7", "B"),
         "SELECT NroComprobanteBancario FROM V_ChequesEnCartera Where IdBanco = '7   ' and NroComprobanteBancario LIKE "
         "'B-%'"},
        {"chequeEnCartera", chequeEnCartera(" 7", "B-55 "),
         "SELECT * FROM V_ChequesEnCartera Where IdBanco = '7   ' and NroComprobanteBancario = 'B-55'"},
        {"chequeEnCarteraSinBloqueo", chequeEnCartera(" 7", " O'B-55 ", true),
         "SELECT * FROM V_ChequesEnCartera  with(nolock)  Where IdBanco = '7   ' and NroComprobanteBancario = "
         "'O''B-55'"},
    };
}

// Gives the statement tests a suite name of their own on the shared database fixture, with nothing
// added to its set-up.
class Statements : public NumberingDb {};

// The two checks complement each other. Comparing the text catches a changed blank or quote that
// would still run, and running it catches a table or column the schema does not have, even when
// built and expected texts agree. The results of the queries are not checked here.
TEST_F(Statements, AreWrittenAsTheSuiteWritesThemAndRunOnTheEmbeddedEngine)
{
    // Some rows differ only in their arguments, to cover a branch of the same builder. Series A
    // gives a plain LIKE 'A-%', while O'B_1 doubles the quote, puts a backslash before the
    // underscore and adds the ESCAPE clause, since a bare underscore would match any character. An
    // empty register type asks for two TIPO_REG values, VEN for one. Month and year give the same
    // unquoted number from 3 and from "3".
    for (const Golden& g : statements()) {
        SCOPED_TRACE(g.name);
        // A mismatch does not end the pass: the statement is still run and the remaining ones are
        // still compared, so one run shows every difference.
        EXPECT_EQ(g.built, g.expected);
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test. A DELETE returns no rows to open a recordset on, so it is run as a command
        // and judged by the connection's error list.
        if (g.built.rfind("DELETE", 0) == 0) {
            gDB->EjecutaConsultaSQL(g.built);
            EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
        } else {
            // Declared inside the loop so that each query gets a fresh recordset, which is gone
            // before the next one opens.
            ado::Recordset rs;
            // The comparison above uses the text before SS_TSinonimos, so @ADMIN_MV_ASIENTOS
            // stands unchanged in the expected value and is passed through that call only for
            // running. The statement is printed if opening throws.
            EXPECT_NO_THROW(rs.Open(gDB->SS_TSinonimos(g.built), gDB->gCnn)) << g.built;
        }
    }
}

// Recording a number gives back text instead of a finished change: the two statements arrive in
// sql, and the test runs them itself in a single call.
TEST_F(Statements, RecordingTextsRunAsOneBatch)
{
    // The book stands at 124, the number to be used now, and 125 is passed as the one to follow.
    libro({.codigo = "FC", .sistema = "'Contable'", .ultimo = "124"});
    std::string letra = "A";
    std::string sql;
    // Stops the test on failure, because the text checked and run below would then mean nothing.
    ASSERT_TRUE(ast::ActualizaNumeracionComprobante("FC", "VENTAS", "0001", "125", letra, true, sql, false, false));
    // The letter picks the column, A_ULTIMO_NRO. The condition on the old value lets the book only
    // rise: NULL or 124 becomes 125, but a book already at 130 would stay there. The control row
    // is for 124, one below the new book value, and is written with eight digits. Each statement
    // ends in a line break, which keeps them apart in the batch.
    EXPECT_EQ(sql,
              " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 125 WHERE CODIGO = 'FC  ' AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR "
              "A_ULTIMO_NRO < 125)\r\n"
              " INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0001','00000124','A')\r\n");
    gDB->EjecutaConsultaSQL(sql);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    // No WHERE is needed, as this test adds a single book.
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "125");
    // The bar makes the padding visible: the type is stored with its two trailing blanks, as the
    // INSERT wrote it.
    EXPECT_EQ(scalar("SELECT TC || '|' || SUCURSAL || NUMERO || LETRA FROM V_MV_CTROL_CPTE"), "FC  |000100000124A");
}

} // namespace
} // namespace kvo::test
