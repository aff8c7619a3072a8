// Validation of a voucher number against its books, and the recording of a used number in
// statement and direct mode, with the fallback table.
#include "NumberingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "numbering/NumberingSql.h"
#include "numbering/Talonarios.h"
#include "numbering/ValidaNumero.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

const std::string kCierre = "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";

class Validation : public NumberingDb {
protected:
    void SetUp() override
    {
        NumberingDb::SetUp();
        libro({.talonario = 1, .desde = "100", .hasta = "200", .ultimo = "150", .vence = "'2024-06-30'"});
        libro({.codigo = "RM", .letras = "'X'", .letra = "X"});
        libro({.codigo = "EXT", .externo = "1"});
        libro({.codigo = "LIB", .modifica = "1", .desde = "0", .hasta = "0", .ultimo = "0", .vence = "'2024-06-30'"});
        // A free book read after a book whose range is 1 to 100.
        libro({.codigo = "MIX", .desde = "1", .hasta = "100"});
        libro({.codigo = "MIX", .talonario = 2, .modifica = "1", .desde = "0", .hasta = "0", .ultimo = "0"});
    }
    struct Outcome {
        bool ok;
        std::string mensaje;
        std::string letra;
    };
    static Outcome valida(const std::string& tc, const std::string& numero, std::string letra = "A",
                          const std::string& fecha = "", std::string mensaje = "", int16_t* talonario = nullptr,
                          const std::string& sucursal = "0001")
    {
        const bool ok = ast::ValidaNumeroComprobante(tc, sucursal, numero, letra, mensaje, fecha, talonario);
        return {ok, mensaje, letra};
    }
};

TEST_F(Validation, LetterNumberRangeExpiryAndBookKinds)
{
    struct Case {
        const char* tc;
        const char* numero;
        const char* letra;
        const char* fecha;
        bool ok;
        std::string mensaje;
        const char* letraFinal;
    };
    const std::string desde = "\rEl Número de comprobante (50) no respeta el parametro NRO DESDE del comprobante (100) , "
                              "Nro de Control: 1";
    const std::string hasta = "\rEl Número de comprobante (250) no respeta el parametro NRO HASTA del comprobante (200) , "
                              "Nro de Control: 1";
    const std::string vencido = "El rango de numeracion del comprobante FC Control nro: 1 se encuenta vencida...! Debe "
                                "dar de alta un nuevo talonario para el comprobante FC";
    const std::string letraMala = " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M";
    const std::string excede = "\rEl Número de comprobante (2147483647) supera el mayor número de comprobante "
                               "(99999999) , Nro de Control: 1";
    const std::string hasta201 = "\rEl Número de comprobante (201) no respeta el parametro NRO HASTA del comprobante "
                                 "(200) , Nro de Control: 1";
    const Case cases[] = {
        {"FC", "150", "A", "", true, "", "A"},
        {"FC", "150", "a", "", true, "", "a"},
        {"FC", "100", "A", "", true, "", "A"},                 // both ends belong to the range
        {"FC", "200", "A", "30/06/2024", true, "", "A"},
        {"FC", "150", "Q", "", false, letraMala, "Q"},
        {"FC", "150", "B,C", "", false, letraMala, "B,C"},
        {"FC", "0", "A", "", false, kCierre, "A"},
        {"FC", "50", "A", "", false, desde + kCierre, "A"},
        {"FC", "00000050", "A", "", false, desde + kCierre, "A"},   // named without its leading zeros
        {"FC", "250", "A", "", false, hasta + kCierre, "A"},
        {"FC", "201", "A", "", false, hasta201 + kCierre, "A"},   // the range's last number plus one
        {"FC", "250", "A", "01/07/2024", false, vencido + kCierre, "A"},
        {"RM", "5", "", "", true, "", "X"},
        {"EXT", "0", "A", "", true, "", "A"},                  // external: any number
        {"LIB", "987654", "A", "", true, "", "A"},             // free numbering
        {"LIB", "987654", "A", "01/07/2024", true, "", "A"},   // a free book never expires
        {"MIX", "5000", "A", "", true, "", "A"},               // the free book, read after another
        {"LIB", "99999999", "A", "", true, "", "A"},
        {"LIB", "2147483647", "A", "", false, excede + kCierre, "A"},   // but eight digits at most
        {"LIB", "0", "A", "", false, kCierre, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.numero + " '" + c.letra + "' " + c.fecha);
        const Outcome o = valida(c.tc, c.numero, c.letra, c.fecha, "previo");
        EXPECT_EQ(o.ok, c.ok);
        EXPECT_EQ(o.mensaje, c.ok ? std::string() : (c.mensaje.rfind("\r", 0) == 0 ? "previo" + c.mensaje : c.mensaje));
        EXPECT_EQ(o.letra, c.letraFinal);
    }
}

TEST_F(Validation, TheNumberIsJudgedByTheBranchsBookThatHoldsItOrTheOneAskedFor)
{
    libro({.talonario = 2, .desde = "120", .hasta = "300", .ultimo = "120"});
    int16_t talonario = 0;
    EXPECT_TRUE(valida("FC", "150", "A", "", "", &talonario).ok);
    EXPECT_EQ(talonario, 2);   // the last book whose range holds it
    talonario = 0;
    EXPECT_TRUE(valida("FC", "300", "A", "", "", &talonario).ok);
    EXPECT_EQ(talonario, 2);   // the end of the second book's range is in it
    talonario = 0;
    EXPECT_TRUE(valida("FC", "120", "A", "", "", &talonario).ok);
    EXPECT_EQ(talonario, 2);   // and so is its start, though the first book's range holds it too
    // Outside every range the book asked for explains the refusal, when the branch has it, else
    // the branch's first book.
    const auto hasta = [](const char* nro, const char* control) {
        return std::string("\rEl Número de comprobante (900) no respeta el parametro NRO HASTA del comprobante (") + nro
            + ") , Nro de Control: " + control + kCierre;
    };
    struct Caso { int16_t pedido; std::string mensaje; int16_t juzgado; };
    for (const Caso& c : {Caso{1, hasta("200", "1"), 1}, Caso{2, hasta("300", "2"), 2}, Caso{9, hasta("200", "1"), 1}}) {
        SCOPED_TRACE(c.pedido);
        talonario = c.pedido;
        EXPECT_EQ(valida("FC", "900", "A", "", "", &talonario).mensaje, c.mensaje);
        EXPECT_EQ(talonario, c.juzgado);
    }
}

// A voucher number is a whole number of at most eight digits, read once whatever the workstation's
// settings: anything else is refused with the validation's message, never read as a number.
TEST_F(Validation, OnlyAWholeNumberOfAtMostEightDigitsIsAVoucherNumber)
{
    const auto entero = [](const std::string& n) {
        return "\rEl Número de comprobante (" + n + ") no es un número entero , Nro de Control: 1" + kCierre;
    };
    const auto excede = [](const std::string& n) {
        return "\rEl Número de comprobante (" + n + ") supera el mayor número de comprobante (99999999) , Nro de "
                                                      "Control: 1" + kCierre;
    };
    struct Caso { const char* tc; const char* numero; bool ok; std::string mensaje; };
    const Caso casos[] = {
        {"FC", " 0150 ", true, ""},
        {"FC", "1,5", false, entero("1,5")},
        {"FC", "150,0", false, entero("150,0")},
        {"FC", "1e3", false, entero("1e3")},
        {"FC", "1.50", false, entero("1.50")},
        {"FC", "-150", false, entero("-150")},
        {"LIB", "99.999.999", false, entero("99.999.999")},
        {"LIB", "12345678901234567890", false, excede("12345678901234567890")},
        {"LIB", "000099999999", true, ""},
        {"EXT", "1,5", true, ""},   // an external type takes any number
    };
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.tc) + " " + c.numero + " with " + s.decimalSeparator);
            const Outcome o = valida(c.tc, c.numero);
            EXPECT_EQ(o.ok, c.ok);
            EXPECT_EQ(o.mensaje, c.mensaje);
        }
    }
}

// Nothing is kept from one validation to the next: a branch without books is never judged by the
// book another branch's validation found.
TEST_F(Validation, ABranchWithoutBooksIsRefusedWhateverCameBefore)
{
    EXPECT_TRUE(valida("FC", "150").ok);
    int16_t talonario = 1;
    const Outcome o = valida("FC", "150", "A", "", "", &talonario, "0003");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.mensaje, "Debe configurar la numeracióN de Comprobantes");
    EXPECT_FALSE(valida("FC", "150", "A", "", "", nullptr, "0003").ok);
}

class Recording : public NumberingDb {
protected:
    struct Outcome {
        bool ok;
        std::string sql;
    };
    static Outcome graba(const std::string& tc, const std::string& numero, bool sentencia, std::string sql = "",
                         bool grabaControl = false, bool sinActualizar = false, const std::string& sistema = "VENTAS",
                         const std::string& sucursal = "0001", std::string letra = "A")
    {
        const bool ok = ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, numero, letra, sentencia, sql,
                                                            grabaControl, sinActualizar);
        return {ok, sql};
    }
    static std::string control(const char* numero)
    {
        return std::string("\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('FC  ','0001','") + numero
            + "','A')\r\n";
    }
    // The update of book 1's next number, as both forms write it.
    static std::string avance(const std::string& numero, const char* tc = "FC  ")
    {
        return " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = " + numero + " WHERE CODIGO = '" + tc
            + "' AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < " + numero + ")";
    }
};

TEST_F(Recording, StatementModeBuildsTheUpdateOnlyForwardAndTheControlRowWhenAsked)
{
    libro({.sistema = "'Contable'", .ultimo = "124"});
    EXPECT_EQ(graba("FC", "124", true).sql, control("00000123"));   // does not move the book: control row only
    EXPECT_EQ(graba("FC", "125", true, "previo", false, true).sql, "previo" + control("00000124"));
    exec("UPDATE V_TA_CPTE SET SISTEMA = 'VENTAS'");
    EXPECT_EQ(graba("FC", "125", true).sql, avance("125"));
    EXPECT_EQ(graba("FC", "125", true, "", true).sql, avance("125") + control("00000124"));
    // A number with a leading blank, as stock posting passes it, is the number it holds.
    EXPECT_EQ(graba("FC", " 126", true).sql, avance("126"));
    // Purchase orders always get their control row.
    libro({.codigo = "OC", .ultimo = "7"});
    EXPECT_EQ(graba("OC", "8", true).sql,
              avance("8", "OC  ") + "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('OC  ','0001',"
                                    "'00000007','A')\r\n");
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "124");   // statement mode writes nothing
}

// Another workstation moved the book on between building the statement and running it.
TEST_F(Recording, ALateStatementNeverMovesTheBookBack)
{
    libro({.ultimo = "124"});
    const Outcome o = graba("FC", "125", true);
    ASSERT_TRUE(o.ok);
    exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 130");
    gDB->EjecutaConsultaSQL(o.sql);
    EXPECT_EQ(gDB->gCnn.Errors().Count(), 0);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "130");
    exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = NULL");
    gDB->EjecutaConsultaSQL(o.sql);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "125");
}

TEST_F(Recording, TheNumberingTypeIsUsedAndTheCallersTypeKept)
{
    config("NUM_NCB", "FC");
    libro({.ultimo = "124"});
    const std::string tc = "NCB";
    std::string letra = "A";
    std::string sql;
    EXPECT_TRUE(ast::ActualizaNumeracionComprobante(tc, "VENTAS", "0001", "125", letra, true, sql, false, false));
    EXPECT_EQ(sql, avance("125"));
    EXPECT_EQ(tc, "NCB");
}

TEST_F(Recording, DirectModeAdvancesTheBookOnlyForwardInOneStatement)
{
    libro({.ultimo = "124"});
    EXPECT_TRUE(graba("FC", "125", false).ok);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "125");
    EXPECT_EQ(scalar("SELECT LENGTH(fechahora_modificacion) FROM V_TA_CPTE"), "14");
    EXPECT_FALSE(graba("FC", "125", false).ok);   // nothing changed
    EXPECT_FALSE(graba("FC", "110", false).ok);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "125");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM V_MV_CTROL_CPTE"), "0");   // direct mode never adds a control row
    // The condition travels with the update, so a book moved meanwhile by another workstation stays.
    EXPECT_EQ(numsql::avanzaTalonario("A", "125", "FC", 1, "", "05/03/24 10:00"),
              " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 125, fechahora_modificacion = '05/03/24 10:00' WHERE CODIGO = 'FC  ' "
              "AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 125)");
    exec("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 300");
    gDB->EjecutaConsultaSQL(numsql::avanzaTalonario("A", "200", "FC", 1, "", "05/03/24 10:00"));
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "300");
}

// `Numero` is the next number: the number used (one less) must pass the validation.
TEST_F(Recording, ANumberTheValidationRefusesIsNeverRecorded)
{
    libro({.desde = "1001", .hasta = "50000", .ultimo = "1245"});
    libro({.codigo = "LIB", .modifica = "1", .desde = "0", .hasta = "0", .ultimo = "0"});
    std::string letra = "A", mensaje;
    ASSERT_TRUE(ast::ValidaNumeroComprobante("FC", "0001", "1245", letra, mensaje, ""));   // a book found before
    ASSERT_FALSE(ast::ValidaNumeroComprobante("FC", "0001", "60001", letra, mensaje, ""));
    struct Caso { const char* tc; const char* numero; };
    // Besides numbers the books refuse, texts that are no whole number under some workstation's
    // settings ("1.500" is 1500 under a decimal comma, "1501,5" one and a half more than 1501).
    for (const Caso& c : {Caso{"FC", "60001"}, Caso{"FC", "60002"}, Caso{"FC", "1001"}, Caso{"FC", "2147483648"},
                          Caso{"LIB", "2147483648"}, Caso{"LIB", "100000001"}, Caso{"FC", "99999999999999"},
                          Caso{"FC", "1.500"}, Caso{"FC", "1501,5"}, Caso{"FC", "1501.5"}, Caso{"FC", "2e3"},
                          Caso{"FC", "12345678901234567890"}, Caso{"FC", "1500; DELETE FROM V_TA_CPTE"}})
        for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
            LocaleScope scope(s);
            SCOPED_TRACE(std::string(c.tc) + " " + c.numero + " with " + s.decimalSeparator);
            for (bool sentencia : {false, true}) {
                const Outcome o = graba(c.tc, c.numero, sentencia, "previo");
                EXPECT_FALSE(o.ok);
                EXPECT_EQ(o.sql, "previo");
            }
        }
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "1245");
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'LIB'"), "0");
    // The last number of the range, and the last of a free book, are recorded.
    EXPECT_TRUE(graba("FC", "50001", false).ok);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "50001");
    EXPECT_TRUE(graba("LIB", "100000000", false).ok);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'LIB'"), "100000000");
}

TEST_F(Recording, ABookOnlyInTheFallbackTableIsAdvancedThere)
{
    libro({.codigo = "PE", .sistema = "'STOCK'", .ultimo = "4"}, "TA_Comprobantes");
    libro({.codigo = "PE", .talonario = 2, .sistema = "'STOCK'", .ultimo = "1"});   // the type exists in V_TA_CPTE
    exec("UPDATE V_TA_CPTE SET A_NRO_DESDE = 500, A_NRO_HASTA = 600");
    const Outcome o = graba("PE", "5", true, "", false, false, "STOCK");
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.sql, " UPDATE TA_Comprobantes SET A_ULTIMO_NRO = 5 WHERE CODIGO = 'PE  ' AND SISTEMA = 'STOCK' AND "
                     "TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 5)");
    gDB->EjecutaConsultaSQL(o.sql);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "5");
    EXPECT_TRUE(graba("PE", "6", false, "", false, false, "STOCK").ok);
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "6");
    EXPECT_FALSE(graba("PE", "3", false, "", false, false, "STOCK").ok);   // forward only here too
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "6");
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM V_TA_CPTE"), "1");
}

TEST_F(Recording, NothingRecordedGivesTheStatementTextBackAsPassed)
{
    libro({.ultimo = "124"});
    libro({.codigo = "EXT", .externo = "1"});
    // Another branch than the book's.
    Outcome o = graba("FC", "125", true, "previo", false, false, "VENTAS", "0002");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.sql, "previo");
    // A letter outside the list.
    ui_.expectMessage("La letra Informada no es Valida");
    o = graba("FC", "125", true, "previo", false, false, "VENTAS", "0001", "A,B");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.sql, "previo");
    // A type without any book.
    ui_.expectMessage("Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");
    o = graba("ZZ", "125", true, "previo");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.sql, "previo");
    EXPECT_EQ(ui_.shown().back().title, "ATENCION");
    // An external type records nothing, and says so with an empty text.
    o = graba("EXT", "125", true, "previo");
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.sql, "");
    // An error left through the dialog.
    exec("DROP TABLE V_TA_CPTE");
    // The reads' own reports, then the procedure's error dialog: leave.
    ui_.expectMessage("", mb::Abort).expectMessage("", mb::Abort).expectMessage("", mb::Abort);
    ui_.expectMessage("", mb::Abort);
    o = graba("FC", "125", true, "previo");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.sql, "previo");
    EXPECT_NE(ui_.shown().back().title.find("ConsultaComprobante"), std::string::npos) << ui_.shown().back().title;
}

// The branch is a text the program hands on (a voucher id's first four characters, a number the
// database wrote): it names the same branch, its books and its control row, under any settings.
TEST_F(Recording, TheBranchIsReadAlikeUnderAnySettings)
{
    libro({.ultimo = "124"});
    libro({.codigo = "OC", .ultimo = "7"});
    const auto fila = [](const char* sucursal) {
        return avance("8", "OC  ") + "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('OC  ','"
            + sucursal + "','00000007','A')\r\n";
    };
    struct Caso { const char* sucursal; bool suya; };
    for (const LocaleSettings& s : {argentineLocale(), LocaleSettings{}}) {
        LocaleScope scope(s);
        for (const Caso& c : {Caso{"0001", true}, Caso{" 1", true}, Caso{"1.000", true}, Caso{"1.0", true},
                              Caso{"0002", false}, Caso{"1000", false}}) {
            SCOPED_TRACE(std::string("'") + c.sucursal + "' with " + s.decimalSeparator);
            std::string letra = "A", mensaje;
            EXPECT_EQ(ast::ValidaNumeroComprobante("FC", c.sucursal, "150", letra, mensaje, ""), c.suya);
            const Outcome o = graba("OC", "8", true, "previo", false, false, "VENTAS", c.sucursal);
            EXPECT_EQ(o.ok, c.suya);
            EXPECT_EQ(o.sql, c.suya ? fila("0001") : std::string("previo"));
        }
    }
}

// A number no book of the branch takes but a book of the module's own table refuses is not
// recorded, and no book is missing: nothing is said.
TEST_F(Recording, ANumberTheFallbackBookRefusesIsNotRecordedSilently)
{
    libro({.codigo = "PQ", .sistema = "'STOCK'", .desde = "1", .hasta = "10", .ultimo = "4"}, "TA_Comprobantes");
    const Outcome o = graba("PQ", "51", true, "previo", false, false, "STOCK");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.sql, "previo");
    EXPECT_TRUE(ui_.shown().empty());
    EXPECT_EQ(scalar("SELECT A_ULTIMO_NRO FROM TA_Comprobantes"), "4");
}

} // namespace
} // namespace kvo::test
