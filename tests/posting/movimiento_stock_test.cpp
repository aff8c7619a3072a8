// The V_MV_STOCK row: its columns in order, the ones left out, the value forms and the quantity.
#include "PostingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "posting/LiteralLigado.h"
#include "posting/MovimientoStock.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "app/SharedObjects.h"
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <set>

namespace kvo::test {
namespace {

// Checks how a stock movement becomes an insert into V_MV_STOCK, fully written or as a text with
// bound values, and how cells and quantities turn into the literals it carries. Most row tests
// start from completo() and change or reset a few fields, so what differs from the full row is
// what is under test. The binding test posts each row both ways and compares the two stored rows
// through filasGuardadas, which reads the database file over its own connection. The later tests
// call the value and quantity functions directly and compare what they return.
class MovimientoStockTest : public PostingFixture {};

// A row with every column, values numbered so that a column out of place shows.
MovimientoStock completo()
{
    // The fields hold SQL literals, not raw values: a text carries its own quotes, doubled
    // apostrophes and padding, and goes into the statement as it stands.
    MovimientoStock m;
    m.TC = "'RM  '";
    m.IdComprobante = "'0001-0000010A'";
    m.IdComplemento = "0";
    m.Secuencia = "3";
    m.Fecha = "'14/12/2026'";
    m.IdCaja = "'1   '";
    m.IdDeposito = "'1   '";
    m.IDDEPOSITO_DESTINO = "'2   '";
    m.IdArticulo = "'A1'";
    m.Descripcion = "'Tornillo'";
    m.NroLote = "'L1'";
    m.ControladoPor = "'C'";
    m.IdOrigen = "'O1  '";
    m.NroSerie = "NULL";
    m.IdUnidad = "'UN  '";
    m.Cantidad = "-2.5";
    m.CantidadUD = "-2.5";
    m.IdUnidadBase = "'UN  '";
    m.CuentaProveedor = "'P1'";
    m.IdMotivoStock = "NULL";
    // From here a plain number is mostly its column's position in the list: PrecioVenta is the
    // 21st column, Id_Origen the 28th, Importe_Ud the 37th. Keep that when adding a column, or a
    // swap of two neighbours would no longer show.
    m.PrecioVenta = "21";
    m.Importe_S_Iva = "22";
    m.Costo = "23";
    m.Impuestos = "24";
    m.DtoItem = "25";
    m.Tc_Origen = "NULL";
    m.IdComprobante_Origen = "NULL";
    m.Id_Origen = "28";
    m.IVARI = "29";
    m.IVARNI = "30";
    m.IdTecnico = "'T1  '";
    m.EQUIV_UDBASE = "32";
    m.IDINSERT = "33";
    m.IDCOMPULSA = "34";
    m.Oferta = "35";
    m.IdVendedor = "'V1'";
    m.Importe_Ud = "37";
    m.Ud_Pr = "'UN  '";
    m.UNEGOCIO = "'U1  '";
    m.ARTMONEDA = "'1   '";
    m.ARTCOTIZACION = "1";
    m.EnComodato = "0";
    return m;
}

TEST_F(MovimientoStockTest, TheStatementListsTheFortyTwoColumnsInOrder)
{
    EXPECT_EQ(sentenciaMovimientoStock(completo()),
              "INSERT INTO V_MV_STOCK(TC,IdComprobante,IdComplemento,Secuencia,Fecha,IdCaja,IdDeposito,"
              "IDDEPOSITO_DESTINO,IdArticulo,Descripcion,NroLote,ControladoPor,IdOrigen,NroSerie,IdUnidad,Cantidad,"
              "CantidadUD,IdUnidadBase,CuentaProveedor,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,"
              "DtoItem,Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,IdTecnico,EQUIV_UDBASE,IDINSERT,"
              "IDCOMPULSA,Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato) VALUES "
              "('RM  ','0001-0000010A',0,3,'14/12/2026','1   ','1   ','2   ','A1','Tornillo','L1','C','O1  ',NULL,"
              "'UN  ',-2.5,-2.5,'UN  ','P1',NULL,21,22,23,24,25,NULL,NULL,28,29,30,'T1  ',32,33,34,35,'V1',37,"
              "'UN  ','U1  ','1   ',1,0)");
    // The database takes it, from a lot that holds it.
    existencia("A1", "1", "L1", 2.5);
    // The lot was given 2.5 and this movement takes out exactly 2.5; a larger quantity in
    // completo() needs a larger stock above.
    exec(sentenciaMovimientoStock(completo()));
    EXPECT_EQ(columnOf("SELECT Cantidad FROM V_MV_STOCK WHERE IDCOMPROBANTE = '0001-0000010A'"),
              std::vector<std::string>{"-2.5"});
}

// Every column of every movement of the test's file in its stored form, as the engine holds it:
// its kind and its bytes (a number's eight, a text's own), so that what reads the same may still
// differ here.
std::vector<std::vector<std::string>> filasGuardadas(const std::string& archivo)
{
    // A separate read-only connection reads the raw cells, past the program's own data layer,
    // whose conversions could make two different stored forms look alike.
    sqlite3* db = nullptr;
    sqlite3_open_v2(archivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Rowid order puts the newest movements last, and the binding test relies on that when it
    // takes the last two rows as its pair. The star keeps the table's own column order, which
    // fixes the voucher number at index 1.
    sqlite3_prepare_v2(db, "SELECT * FROM V_MV_STOCK ORDER BY rowid", -1, &st, nullptr);
    std::vector<std::vector<std::string>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string>& fila = filas.emplace_back();
        // The cells are copied out before the next step, since SQLite may reuse a row's memory
        // once the statement moves on.
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            fila.push_back(celdaGuardada(st, c));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return filas;
}

// A direct posting binds the row's values to one text for all its movements: the row stored is
// the one its written statement stores, kind for kind and byte for byte, texts with apostrophes
// and blanks, amounts of four decimals, NULLs in any case, and literals that stay written in.
TEST_F(MovimientoStockTest, TheBoundRowIsStoredAsTheWrittenOne)
{
    // The order counts: the first two cases must have the same columns, the same date and only
    // values that bind, because their texts are compared with each other below.
    const struct {
        const char* caso;
        std::function<void(MovimientoStock&)> cambia;
    } casos[] = {
        {"every column", [](MovimientoStock&) {}},
        {"apostrophes and blanks",
         [](MovimientoStock& m) {
             m.Cantidad = "3";
             m.CantidadUD = "3";
             // The doubled apostrophe stands for one, so the bound value is O'K and two blanks.
             // The trailing blanks must reach the table, as they do from the written literal.
             m.NroLote = "'O''K  '";
             m.Descripcion = "'D''Or  '";
             m.ControladoPor = "' C''1 '";
             // An empty text, which must be stored as a text of no length and not as NULL.
             m.CuentaProveedor = "''";
             m.IdVendedor = "'  '";
             m.IdArticulo = "'A''1                     '";
         }},
        {"amounts of up to four decimals, below zero too",
         [](MovimientoStock& m) {
             m.Cantidad = "7.3333";
             m.CantidadUD = "-0.0001";
             m.PrecioVenta = "-82.6446";
             // In ten-thousandths this is 123456789012349999, more digits than a double can hold
             // exactly, so a detour through floating point would change the stored value.
             m.Importe_S_Iva = "12345678901234.9999";
             m.Costo = "0.1";
             m.EQUIV_UDBASE = "0.3333";
             m.ARTCOTIZACION = "1234.5678";
             m.Id_Origen = "-0";
             m.IVARI = "10.5";
         }},
        {"NULL in any case, optional columns left out",
         [](MovimientoStock& m) {
             m.Cantidad = "1";
             m.NroLote = "null";
             m.NroSerie = "Null";
             m.IdUnidad = "NULL";
             // A reset field takes its column out of the statement altogether, unlike the NULL
             // literals above, which keep the column and bind a null.
             m.IdComplemento.reset();
             m.IdCaja.reset();
             m.CantidadUD.reset();
             m.IdTecnico.reset();
         }},
        {"literals that are no plain value stay written in",
         [](MovimientoStock& m) {
             // Each of these fails to bind for its own reason: five decimals where an amount keeps
             // four, an integer beyond 64 bits, an expression in parentheses, and a leading blank.
             m.Costo = "1.23456";
             m.Oferta = "99999999999999999999";
             m.Importe_Ud = "(3)";
             m.DtoItem = " 7";
         }},
    };
    // The first and last cases keep the quantity of -2.5 and each row goes in twice, so 4 x 2.5 =
    // 10 leaves this lot. A new case that takes from it needs more stock here.
    existencia("A1", "1", "L1", 10);
    // Counted after the stock is set up, so that only the rows inserted by the loop come on top of
    // it.
    const size_t demo = filasGuardadas(file_).size();
    int numero = 0;
    std::string texto;
    MovimientoLigado deCadaCaso;   // kept from case to case, as a posting keeps it from movement to movement
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        MovimientoStock m = completo();
        c.cambia(m);
        // Each call takes the next number, quotes included as the field needs: the first case
        // writes '0001-0000001X' and binds '0001-0000002X'. Written rows thus get odd numbers and
        // bound ones even.
        const auto comprobante = [&] {
            char id[24];
            std::snprintf(id, sizeof id, "'0001-%07dX'", ++numero);
            return std::string(id);
        };
        const std::string escrito = comprobante();
        m.IdComprobante = escrito;
        exec(sentenciaMovimientoStock(m));
        m.IdComprobante = comprobante();
        const Consulta ligada = movimientoStockLigado(m);
        // Made by the statement that served another movement, it is the same.
        MovimientoLigado reusada;
        // Serving the full row first leaves that row's text and values in reusada, so the calls
        // below must replace whatever differs. Each is made twice, as a repeat with the same
        // movement must change nothing.
        movimientoStockLigado(completo(), reusada);
        EXPECT_EQ(movimientoStockLigado(m, reusada).texto, ligada.texto);
        EXPECT_EQ(movimientoStockLigado(m, reusada).valores, ligada.valores);
        EXPECT_EQ(movimientoStockLigado(m, deCadaCaso).texto, ligada.texto);
        EXPECT_EQ(movimientoStockLigado(m, deCadaCaso).valores, ligada.valores);
        gDB->EjecutaConsultaSQL(ligada.texto, ligada.valores);
        // A failed insert ends the test here; otherwise the last two rows would not be the pair to
        // compare.
        ASSERT_EQ(gDB->gCnn.Errors().Count(), 0);
        const auto filas = filasGuardadas(file_);
        ASSERT_EQ(filas.size(), demo + static_cast<size_t>(numero));
        std::vector<std::string> a = filas[filas.size() - 2], b = filas.back();
        // Proves that index 1 is the voucher number, stored as text (SQLite's type 3), before it
        // is erased from both rows. It is the one column in which they are meant to differ.
        EXPECT_EQ(a[1], "IDCOMPROBANTE 3 " + *sqltext::unquoted(escrito));
        a.erase(a.begin() + 1);
        b.erase(b.begin() + 1);
        EXPECT_EQ(a, b);
        // Two vouchers per case: numero is 2 after the first case and 4 after the second.
        if (numero == 2)
            texto = ligada.texto;
        else if (numero == 4)
            EXPECT_EQ(ligada.texto, texto);   // other values, the same text
    }
    // The date stays written in, as the engine turns a written date into a stored one; another
    // date makes another text, and so does a column or a literal left written in that differs
    // from the movement's before, each as a statement made afresh gives it.
    EXPECT_NE(texto.find(",'14/12/2026',"), std::string::npos) << texto;
    MovimientoLigado ligado;
    // Each change starts from a full row, but ligado still holds the statement of the change
    // before. So 1.23457 follows 1.23456 with only the written literal differing, and 1.2345 then
    // has to turn that literal back into a placeholder.
    const std::function<void(MovimientoStock&)> cambios[] = {
        [](MovimientoStock&) {},
        [](MovimientoStock& m) { m.Fecha = "'15/12/2026'"; },
        [](MovimientoStock& m) { m.Costo = "1.23456"; },
        [](MovimientoStock& m) { m.Costo = "1.23457"; },
        [](MovimientoStock& m) { m.Costo = "1.2345"; },
        [](MovimientoStock& m) { m.IdCaja.reset(); },
        [](MovimientoStock& m) { m.IdTecnico.reset(); },
        [](MovimientoStock& m) { m.IdTecnico = "'T2  '"; },
    };
    std::set<std::string> textos;
    for (const auto& cambia : cambios) {
        MovimientoStock m = completo();
        cambia(m);
        const Consulta nueva = movimientoStockLigado(m);
        const Consulta& hecha = movimientoStockLigado(m, ligado);
        EXPECT_EQ(hecha.texto, nueva.texto);
        EXPECT_EQ(hecha.valores, nueva.valores);
        textos.insert(nueva.texto);
    }
    // Eight changes give six texts: the untouched row, Costo 1.2345 and technician T2 share one,
    // as only bound values differ. The others are the new date, the two five-decimal costs, and
    // the rows without IdCaja and without IdTecnico.
    EXPECT_EQ(textos.size(), 6u);
    // A statement of fewer columns, the same up to where it ends, is made again too.
    auto columnas = [](std::initializer_list<const char*> campos) {
        // Copying an initializer_list does not copy its elements, so the returned function is good
        // only within the full expression that made it, as in the calls below. Kept in a variable,
        // it would read an array already gone.
        return [campos](auto&& f) {
            for (const char* c : campos)
                f(c, std::string("1"));
        };
    };
    static const char* const a = "A";
    static const char* const b = "B";
    EXPECT_EQ(ligado.de(columnas({a, b})).texto, "INSERT INTO V_MV_STOCK(A,B) VALUES (?,?)");
    // Column A matches the start of the statement before it, so only the missing B tells that the
    // text has to change.
    EXPECT_EQ(ligado.de(columnas({a})).texto, "INSERT INTO V_MV_STOCK(A) VALUES (?)");
}

// What each literal binds in its place; what is not plain stays written in.
TEST_F(MovimientoStockTest, ALiteralBindsTheValueItStandsFor)
{
    const struct {
        const char* literal;
        // No value means the literal stays in the text, whereas Variant::null() is a value and
        // does bind. Amounts count ten-thousandths: -25000 units are -2.5. Fourteen digits before
        // the point still bind; fifteen do not.
        std::optional<Variant> valor;
    } casos[] = {
        {"'O''K  '", Variant(std::string("O'K  "))},
        {"''", Variant(std::string())},
        {"N'x'", std::nullopt},
        {"NULL", Variant::null()},
        {"null", Variant::null()},
        {"12", Variant(12LL)},
        {"-3", Variant(-3LL)},
        {"-2.5", Variant(Amount::fromUnits(-25000))},
        {"0.0001", Variant(Amount::fromUnits(1))},
        {"12345678901234.9999", Variant(Amount::fromUnits(123456789012349999))},
        {"123456789012345.5", std::nullopt},
        {"1.23456", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1e3", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {" 1.5", std::nullopt},
        {"1.5 ", std::nullopt},
        {"1.-5", std::nullopt},
        {"-", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"+5", std::nullopt},
        {"'abc", std::nullopt},
        {"'a'b'", std::nullopt},
        {"GETDATE()", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.literal);
        const std::optional<Variant> valor = valorDeLiteral(c.literal);
        // Must stop the test on a mismatch, since the lines below read c.valor whenever valor is
        // set.
        ASSERT_EQ(valor.has_value(), c.valor.has_value());
        if (valor) {
            // The kind is compared as well as the text, since values of different kinds can read
            // the same.
            EXPECT_EQ(valor->kind(), c.valor->kind());
            EXPECT_EQ(valor->toText(), c.valor->toText());
        }
        Consulta consulta{"x = "};
        // Appends either a placeholder and one value, or the literal itself and no value; the two
        // must stay in step, or later values would land on the wrong placeholders.
        agregaLiteral(consulta, c.literal);
        EXPECT_EQ(consulta.texto, valor ? "x = ?" : "x = " + std::string(c.literal));
        EXPECT_EQ(consulta.valores.size(), valor ? 1u : 0u);
    }
}

TEST_F(MovimientoStockTest, OptionalColumnsAreLeftOutAndTheOthersKeepTheirOrder)
{
    MovimientoStock m = completo();
    m.IdComplemento.reset();
    m.IdCaja.reset();
    m.IDDEPOSITO_DESTINO.reset();
    m.IdOrigen.reset();
    m.CantidadUD.reset();
    m.CuentaProveedor.reset();
    m.IdTecnico.reset();
    const ParesCampoValor pares = paresMovimientoStock(m);
    std::string columnas;
    for (const auto& p : pares)
        columnas += p.Campo + ",";
    // The base unit goes out with CantidadUD.
    EXPECT_EQ(columnas, "TC,IdComprobante,Secuencia,Fecha,IdDeposito,IdArticulo,Descripcion,NroLote,ControladoPor,"
                        "NroSerie,IdUnidad,Cantidad,IdMotivoStock,PrecioVenta,Importe_S_Iva,Costo,Impuestos,DtoItem,"
                        "Tc_Origen,IdComprobante_Origen,Id_Origen,IVARI,IVARNI,EQUIV_UDBASE,IDINSERT,IDCOMPULSA,"
                        "Oferta,IdVendedor,Importe_Ud,Ud_Pr,UNEGOCIO,ARTMONEDA,ARTCOTIZACION,EnComodato,");
    // Seven fields are reset but eight columns go, IdUnidadBase along with CantidadUD: 42 - 8 =
    // 34. Fields holding NULL, such as NroSerie, stay listed.
    EXPECT_EQ(pares.size(), 34u);
}

TEST_F(MovimientoStockTest, ValueRulesOfTheLeadingColumns)
{
    const std::string largo(120, 'x');
    // The outer blanks go before the cut; cutting first would spend two of the 100 places on them.
    EXPECT_EQ(descripcionMovimiento("  " + largo + "  ", 100), "'" + std::string(100, 'x') + "'");
    // Cut first, then the apostrophes go: shorter than the limit.
    EXPECT_EQ(descripcionMovimiento("O'Brien's box", 9), "'OBriens'");
    // The limit counts characters, not bytes: ñ takes two bytes in UTF-8, so a cut at four bytes
    // would lose the e.
    EXPECT_EQ(descripcionMovimiento("Cañería", 4), "'Cañe'");

    struct Control {
        const char* propio;
        const char* aduana;
        const char* argumento;
        const char* literal;
    };
    for (const Control& k : {Control{" D'Or ", "A'1", "X", "'D''Or'"}, Control{"", " A'1 ", "X", "'A1'"},
                             Control{"  ", "", " X'Y ", "'XY'"}, Control{"", "", "", "''"}}) {
        SCOPED_TRACE(k.literal);
        // The first cell that is not blank wins, trimmed. An apostrophe is doubled in the row's
        // own value but dropped from the other two, and with nothing given the result is an empty
        // text, not NULL.
        EXPECT_EQ(controladoPorMovimiento(k.propio, k.aduana, k.argumento), k.literal);
    }

    EXPECT_EQ(origenMovimiento(" O1 ", "O2"), "'O1  '");
    EXPECT_EQ(origenMovimiento("  ", " O2 "), "'O2  '");
    // With both origins blank there is no literal at all, which leaves the column out of the
    // insert.
    EXPECT_EQ(origenMovimiento(" ", ""), std::nullopt);

    // A blank lot or serial becomes NULL, while the trailing blanks of a filled one are kept.
    EXPECT_EQ(loteOSerieMovimiento("   "), "NULL");
    EXPECT_EQ(loteOSerieMovimiento("L1  "), "'L1  '");
    // The leading apostrophe is doubled, so the whole cell stays inside one quoted text.
    EXPECT_EQ(loteOSerieMovimiento("'; DROP TABLE x; --"), "'''; DROP TABLE x; --'");
    EXPECT_EQ(unidadMovimiento("  "), "NULL");
    EXPECT_EQ(unidadMovimiento(" kg "), "'kg  '");
    // The padding to four counts the characters before the apostrophe is doubled: K'G is three, so
    // one blank is added.
    EXPECT_EQ(unidadMovimiento("K'G"), "'K''G '");

    EXPECT_EQ(literalImporte("2.5"), "2.5");
    EXPECT_EQ(literalImporte(-2.5), "-2.5");
    EXPECT_EQ(literalImporte(10.0), "10");
    // An amount cell's literal is the amount the regional settings read in it, written plain.
    for (const LocaleSettings& ajustes : {locale(), argentineLocale()}) {
        // The same cell can read differently under each setting, as 1.000 or 1,5 do, so the
        // expected amount is worked out under the setting in force instead of being written down.
        LocaleScope scope(ajustes);
        for (const char* celda : {"", "0", "7", "100", "12345678901234", "00", "007", "-5", "+5", " 5", "5 ",
                                  "1.000", "1,5", "2.5", "1e3", "x"}) {
            SCOPED_TRACE(celda);
            EXPECT_EQ(literalImporte(celda), gFunciones->TextoAMoneda(std::string(celda)).toPlainString());
        }
        // Eighteen digits scaled to ten-thousandths pass the 64-bit range, and the conversion must
        // throw instead of giving a wrapped amount.
        EXPECT_THROW(literalImporte("123456789012345678"), std::overflow_error);
    }
}

TEST_F(MovimientoStockTest, QuantityOfEachMovement)
{
    struct Caso {
        const char* nombre;
        CantidadLinea linea;
        int signo;
        double cantidad;
        bool anota;
    };
    // Line of 5 (unit UN, base UN, coefficient 1) unless a case says otherwise.
    auto linea = [](const char* lote, const char* serie, double item, int items, const char* talle = "",
                    const char* unidad = "UN", const char* coef = "1") {
        // Filled by position: the line's quantity, its unit, the base unit, the coefficient, size,
        // lot, serial, the item's quantity and the number of items. Fields after these keep their
        // defaults.
        return CantidadLinea{"5", unidad, "UN", coef, talle, lote, serie, item, items};
    };
    // The line is always 5 or 2.5, so the result tells which quantity was taken. With unit CJ and
    // coefficient 2.5 the item of 2 gives way to the line, -5; with un against UN the units count
    // as equal despite the coefficient of 3, and the item's -2 stands.
    const Caso casos[] = {
        {"in, blank size cell: the item", linea("L1", "", 2, 3), 1, 2, false},
        {"in, size NO, lot without serial of several", linea("L1", "", 2, 2, "NO"), 1, 1, false},
        {"in, size NO, single lot: the line", linea("L1", "", 5, 1, "no"), 1, 5, false},
        {"in, size NO, a serial: the item", linea("L1", "S1", 1, 5, "N"), 1, 1, false},
        {"in, size NO, no lot: the item", linea("", "", 5, 1, "0"), 1, 5, false},
        {"out, same unit: minus the item, noted", linea("L2", "", 3, 2), -1, -3, true},
        {"out, other unit and coefficient 2.5: minus the line", linea("L1", "", 2, 1, "", "CJ", "2.5"), -1, -5, false},
        {"out, other unit and coefficient 1: the item", linea("L1", "", 2, 1, "", "CJ", "1"), -1, -2, true},
        {"out, unit differs only in case: the item", linea("L1", "", 2, 1, "", "un", "3"), -1, -2, true},
        {"out, nothing and no item: minus the line", linea("", "", 0, 1), -1, -5, false},
        {"out of 2.5 without lots", CantidadLinea{"2.5", "UN", "UN", "1", "", "", "", 2.5, 1}, -1, -2.5, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Starts as the opposite of what is expected, so the check fails if the call leaves the
        // flag untouched.
        bool anota = !k.anota;
        EXPECT_DOUBLE_EQ(cantidadMovimiento(k.linea, k.signo, &anota), k.cantidad);
        EXPECT_EQ(anota, k.anota);
    }
    // Index 10 is the last case, the one of 2.5; a case added before it moves the index.
    EXPECT_EQ(literalImporte(cantidadMovimiento(casos[10].linea, -1)), "-2.5");
}

TEST_F(MovimientoStockTest, ALinesMovementsAddUpToItsQuantity)
{
    // Incoming without size codes or serials, two distinct lots: one movement per unit, the lots
    // by position, then blank lots; the last takes what is left.
    for (const char* cantidad : {"5", "4.5", "2", "0.5", "-3"}) {
        SCOPED_TRACE(cantidad);
        const double fila = std::stod(cantidad);
        double total = 0;
        int nro = 1;
        // For 4.5 the loop makes five movements, 1, 1, 1, 1 and 0.5, and ends at nro 5. For 0.5
        // and -3 it runs once, and that single movement carries the whole line.
        for (;; ++nro) {
            const char* lote = nro == 1 ? "A" : nro == 2 ? "B" : "";
            const double q = cantidadMovimiento(CantidadLinea{cantidad, "UN", "UN", "1", "NO", lote, "", fila, 2, nro}, 1);
            // Without this bound, an oversized movement offset by a negative one could still give
            // the right total.
            EXPECT_LE(std::abs(q), std::max(1.0, std::abs(fila)));
            total += q;
            if (!(nro < fila))   // the item loop's own end
                break;
        }
        EXPECT_DOUBLE_EQ(total, fila);
    }

    struct Caso {
        const char* nombre;
        CantidadLinea linea;
        int signo;
        double cantidad;
    };
    // The first case pairs with the CJ case of the test above: there a single item gave the whole
    // line, -5, while here, with two items, each gives its own, -2. The last two show the same
    // split for an incoming transfer.
    const Caso casos[] = {
        {"out, other unit, several items: each its own",
         CantidadLinea{"5", "CJ", "UN", "2.5", "0", "L1", "", 2, 2, 1}, -1, -2},
        {"in, asks serials, lot without serial: one unit as given",
         CantidadLinea{"5", "UN", "UN", "1", "NO", "L1", "", 5, 2, 2, true}, 1, 1},
        {"transfer in: the item as it went out",
         CantidadLinea{"5", "UN", "UN", "1", "0", "L1", "", 2, 2, 1, false, true}, 1, 2},
        {"transfer in, other unit, one item: the line",
         CantidadLinea{"5", "CJ", "UN", "2.5", "0", "L1", "", 2, 1, 1, false, true}, 1, 5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Starts as true, so the check below proves that the call clears it.
        bool anota = true;
        EXPECT_DOUBLE_EQ(cantidadMovimiento(k.linea, k.signo, &anota), k.cantidad);
        EXPECT_FALSE(anota);
    }
}

} // namespace
} // namespace kvo::test
