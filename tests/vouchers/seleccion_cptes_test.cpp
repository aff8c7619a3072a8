// The statements, columns, images and rows of the voucher selection list.
#include "VouchersFixture.h"
#include "data/Globales.h"
#include "vouchers/ListaComprobantes.h"
#include "vouchers/SeleccionCptes.h"

namespace kvo::test {
namespace {

// Covers the voucher selection from the mode text to the filled list. A mode such as
// "RM/PENDIENTES" is first resolved into a voucher type and a pending state, then a statement is
// built from these, the search boxes, the caller's filter and the settings, and its rows become
// list items with an image and columns. The sql helper stops at the statement text, while lista
// runs the whole query on the demo database and ids picks one column of the result. Two tests at
// the end need no database and check only how the list sorts its items.
class SeleccionCptesTest : public VouchersFixture {
protected:
    // The statement of a mode after the first run's resolution.
    std::string sql(const std::string& modo, const std::string& filtro = {}, const std::string& nombre = {},
                    const std::string& numero = {})
    {
        SeleccionCptes s(cienPorLetra);
        s.tc = modo;
        s.Filtro = filtro;
        // An empty argument leaves the box at its initial content, so the cases with an empty name
        // or number test an untouched box, not an emptied one.
        if (!nombre.empty())
            s.TxtNombre = nombre;
        if (!numero.empty())
            s.TxtNumero = numero;
        // Must come before sentencia, which builds on the resolved type: the raw mode may still
        // carry its suffix or be in lower case, as in "rm/pendientes".
        s.resolverModo();
        return s.sentencia();
    }
    SeleccionCptes lista(const std::string& modo, const std::string& filtro = {})
    {
        // ConsultaCptes resolves the mode by itself, so resolverModo is not called here; after the
        // run, tc holds the bare type.
        SeleccionCptes s(cienPorLetra);
        s.tc = modo;
        s.Filtro = filtro;
        s.ConsultaCptes();
        return s;
    }
    static std::vector<std::string> ids(const SeleccionCptes& s, int columna)
    {
        std::vector<std::string> r;
        for (const auto& it : s.ListView1.ListItems)
            r.push_back(it.columna(columna));
        return r;
    }
};

TEST_F(SeleccionCptesTest, TheStatementOfEachMode)
{
    // The type that follows is padded with blanks to four characters, so RM is compared as 'RM  '
    // and NCPE as it is.
    const std::string W = " with(nolock) WHERE TC = ";
    struct Caso {
        std::string modo, filtro, texto;
    };
    // The filter can change more than the condition. PR/PENDIENTES reads V_MV_CPTE with a filter
    // and V_PR_PENDIENTES without one; NDPR without a filter gets SECUENCIA = 1, while NCPE with
    // one does not; T3 ignores its filter. In OC the word "where" is taken out in any case and
    // also inside other words, so "nowhere = 1" ends as "no = 1". A filter of blanks, as in ND,
    // counts as none. Doubled blanks are part of the expected text, since the comparison is exact.
    const Caso casos[] = {
        {"RM/PENDIENTES_COMPRAS", "CUENTA = 'P1'",
         "SELECT CUENTA, ANULADA, Nombre, TC, IDCOMPROBANTE, ID, FECHA, Importe FROM C_RemitosPendientes" + W +
             "'RMC ' AND CUENTA = 'P1' ORDER BY IDCOMPROBANTE DESC"},
        {"RM/PENDIENTES", "CUENTA = 'C1'",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, OBSERVACIONES FROM "
         "V_MV_CPTE" + W + "'RM  ' AND CUENTA = 'C1' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"rm/pendientes", "",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, OBSERVACIONES FROM "
         "V_MV_CPTE" + W + "'RM  ' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"T3", "x", "SELECT * FROM V_MV_CPTETERCEROS  with(nolock)  ORDER BY ID,IDCOMPROBANTE, IDCOMPLEMENTO"},
        {"NCPE", "NUMERO = '1'",
         "SELECT * FROM MV_ASIENTOS" + W + "'NCPE' AND NUMERO = '1' ORDER BY SUCURSAL, NUMERO, LETRA DESC"},
        {"NDPR", "", "SELECT * FROM MV_ASIENTOS" + W + "'NDPR' AND SECUENCIA = 1 ORDER BY SUCURSAL, NUMERO, LETRA DESC"},
        {"FCC", "", "SELECT * FROM C_MV_CPTE" + W + "'FCC '  ORDER BY IDCOMPROBANTE DESC"},
        {"RMC", "A=1", "SELECT * FROM C_MV_CPTE" + W + "'RMC ' AND A=1 ORDER BY IDCOMPROBANTE DESC"},
        {"OT/PENDIENTES", "A=1",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe FROM "
         "V_OT_Pendientes" + W + "'OT  ' AND A=1 ORDER BY IDCOMPROBANTE DESC"},
        {"OT", "",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, IDCOMPlemento, ID, FECHA, Importe FROM "
         "V_OT_Pendientes" + W + "'OT  '  ORDER BY IDCOMPROBANTE DESC"},
        {"NP/PENDIENTES", "",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, FechaPreparacion, "
         "OBSERVACIONES FROM V_MV_CPTE" + W + "'NP  ' AND FINALIZADA = 0 and anulada = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"PR/PENDIENTES", "A=1",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, comentarios FROM V_MV_CPTE" +
             W + "'PR  ' AND APROBADO = 1 AND A=1 AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"PR/PENDIENTES", "",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, comentarios FROM "
         "V_PR_PENDIENTES" + W + "'PR  ' AND APROBADO = 1 ORDER BY IDCOMPROBANTE DESC"},
        {"OC", " Where CUENTA = 'P1' and nowhere = 1",
         "SELECT FECHA, CUENTA, NOMBRE, ANULADA, APROBADO, TC, IDCOMPROBANTE, ID, Importe, comentarios, Garantia FROM "
         "C_MV_CPTE" + W + "'OC  ' AND (APROBADO = 1) AND (FINALIZADO = 0) AND (ANULADA = 0) AND   CUENTA = 'P1' and "
         "no = 1 ORDER BY IDCOMPROBANTE DESC"},
        {"FP/PENDIENTES", "CUENTA = 'C1'",
         "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe FROM V_MV_CPTE" + W +
             "'FP  ' AND CUENTA = 'C1' AND FINALIZADA = 0 ORDER BY IDCOMPROBANTE DESC"},
        {"FC/ANTICIPOS", "", "SELECT * FROM V_MV_CPTE" + W + "'FC  '  ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC"},
        {"ND", "  ", "SELECT * FROM V_MV_CPTE" + W + "'ND  '  ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(sql(k.modo, k.filtro), k.texto) << k.modo;

    // With "UsaRemitoContado" the pending notes come from their view (without F only when partial
    // deliveries are off).
    config("UsaRemitoContado", "SI");
    // The view's statement supplies an empty OBSERVACIONES, so the result has the same column
    // names as the one from V_MV_CPTE and the list can be filled in the same way.
    const std::string contado = "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, '' "
                                "AS OBSERVACIONES FROM V_RemitosPendientes" + W + "'RM  ' ";
    EXPECT_EQ(sql("RM/PENDIENTES", "A=1"), contado + "AND A=1 ORDER BY IDCOMPROBANTE DESC");
    // Same setting but no filter: while partial deliveries are not switched off, the statement
    // goes back to V_MV_CPTE and its FINALIZADA condition.
    EXPECT_EQ(sql("RM/PENDIENTES"), "SELECT CUENTA, ANULADA, Nombre, APROBADO, TC, IDCOMPROBANTE, ID, FECHA, Importe, "
                                    "OBSERVACIONES FROM V_MV_CPTE" + W + "'RM  ' AND FINALIZADA = 0 ORDER BY "
                                    "IDCOMPROBANTE DESC");
    config("EntregaParcialRemito", "NO");
    EXPECT_EQ(sql("RM/PENDIENTES"), contado + " ORDER BY IDCOMPROBANTE DESC");
}

TEST_F(SeleccionCptesTest, TheSearchConditionTakesTypedTextAsItself)
{
    const std::string base = "SELECT * FROM V_MV_CPTE with(nolock) WHERE TC = 'FC  ' ";
    const std::string orden = " ORDER BY IDCOMPROBANTE DESC, IDCOMPLEMENTO ASC";
    struct Caso {
        std::string nombre, numero, condicion;
    };
    // Typed text is trimmed and then made literal. A quote is doubled so that it can't end the
    // string, and % and _ get a backslash, with an ESCAPE clause added only when there is
    // something to escape: 50%_ searches for those four characters and not for anything that
    // starts with 50.
    const Caso casos[] = {
        {"BUSCAR POR NOMBRE...", "buscar por numero...", ""},   // placeholders in any case add nothing
        {" tito ", "", "AND NOMBRE LIKE '%tito%' "},
        {"tito", " 0009 ", "AND IDCOMPROBANTE LIKE '%0009%' "},   // the number wins, not padded
        {"   ", "", "AND NOMBRE LIKE '%%' "},                       // blanks: matches every name
        {"O'Higgins", "", "AND NOMBRE LIKE '%O''Higgins%' "},
        {"", "50%_", "AND IDCOMPROBANTE LIKE '%50\\%\\_%' ESCAPE '\\' "},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(sql("FC", "", k.nombre, k.numero), base + k.condicion + orden) << k.nombre << k.numero;
    // The search and the caller's filter are joined with AND, the search first, so typing a name
    // narrows the filtered list and does not replace the filter.
    EXPECT_EQ(sql("FC", "CUENTA = 'C1'", "x", ""), base + "AND NOMBRE LIKE '%x%'  AND CUENTA = 'C1'" + orden);
}

TEST_F(SeleccionCptesTest, PendingNotesListTheirColumnsAndASecondSearchStaysPending)
{
    SeleccionCptes s = lista("RM/PENDIENTES");
    // The suffix is gone from tc after the run, so from here on only pendientes() tells that the
    // list is of pending notes.
    EXPECT_EQ(s.tc, "RM");
    EXPECT_TRUE(s.pendientes());
    std::vector<std::string> titulos;
    for (const auto& c : s.ListView1.ColumnHeaders)
        titulos.push_back(c.Text + "/" + std::to_string(c.Width));
    EXPECT_EQ(titulos, (std::vector<std::string>{"FECHA/1300", "COMPROBANTE/1500", "ID/500", "NOMBRE/2100",
                                                 "Referencia/2100", "IMPORTE/1000"}));
    // Neither the delivered nor the annulled notes... the annulled one is still not finalised.
    EXPECT_EQ(ids(s, 1), (std::vector<std::string>{"000900000323X", "000900000321X", "000900000320X",
                                                   "000900000312X"}));
    const auto& primero = s.ListView1.ListItems[0];
    // The first row is the annulled note and the next one is approved; being annulled changes the
    // image but does not remove the row.
    EXPECT_EQ(primero.SmallIcon, s.ObtieneIndiceImagen("Anulado"));
    EXPECT_EQ(s.ListView1.ListItems[1].SmallIcon, s.ObtieneIndiceImagen("Aprobado"));
    EXPECT_EQ(s.ListView1.ListItems[2].columna(4), "Entregar por la tarde");
    EXPECT_EQ(s.ListView1.ListItems[2].columna(3), "Almacén Don Tito");

    // The second run starts from the bare "RM", so the pending state has to be remembered from the
    // first. Three of the four numbers contain "32"; 000900000312X does not and drops out.
    s.TxtNumero = "32";
    s.ConsultaCptes();
    EXPECT_EQ(s.tc, "RM");
    EXPECT_EQ(ids(s, 1), (std::vector<std::string>{"000900000323X", "000900000321X", "000900000320X"}));
    // A search without matches must empty the list, not leave the rows of the search before.
    s.TxtNumero = "zz";
    s.ConsultaCptes();
    EXPECT_TRUE(s.ListView1.ListItems.empty());
}

TEST_F(SeleccionCptesTest, ImagesColumnsAndLookUpsOfTheOtherModes)
{
    SeleccionCptes s(cienPorLetra);
    // The key is looked up without regard to case or outer blanks.
    EXPECT_EQ(s.ObtieneIndiceImagen(" ocg "), 11);
    EXPECT_EQ(s.ObtieneIndiceImagen("FCC"), 8);

    s = lista("OC");
    // Purchase orders are listed with check boxes, so that the rows can be ticked.
    EXPECT_TRUE(s.ListView1.Checkboxes);
    EXPECT_EQ(ids(s, 2),
              (std::vector<std::string>{"000200000012X", "000200000011X", "000200000010X", "000200000001X"}));
    // Column 5 carries the number of the voucher that received the order, and stays empty for an
    // order not received.
    EXPECT_EQ(s.ListView1.ListItems[0].columna(5), "000200000090X");   // received
    EXPECT_EQ(s.ListView1.ListItems[1].columna(5), "");
    EXPECT_EQ(s.ListView1.ListItems[1].SmallIcon, s.ObtieneIndiceImagen("OCG"));
    // The account code and the name share one column here, whereas NCPE below shows them in two.
    EXPECT_EQ(s.ListView1.ListItems[1].columna(1), "PR0002 Alimentos Pampa Verde S.R.L.");

    s = lista("FCC");
    // In this mode column 2 is the supplier's account and not the voucher number, so the rows are
    // told apart by it.
    EXPECT_EQ(ids(s, 2), (std::vector<std::string>{"PR0005", "PR0001"}));
    EXPECT_EQ(s.ListView1.ListItems[0].SmallIcon, s.ObtieneIndiceImagen("Anulado"));
    EXPECT_EQ(s.ListView1.ListItems[1].SmallIcon, s.ObtieneIndiceImagen("Generico"));
    EXPECT_EQ(s.ListView1.ListItems[0].columna(4), "");   // no concept
    EXPECT_EQ(s.ListView1.ListItems[0].columna(5), "5300");

    s = lista("NCPE");
    // Ascending, because these rows are ordered by branch and number; the modes ordered by
    // IDCOMPROBANTE DESC put the highest first.
    EXPECT_EQ(ids(s, 1), (std::vector<std::string>{"000400000021A", "000400000022A"}));
    EXPECT_EQ(s.ListView1.ListItems[0].columna(2), "PR0001");
    EXPECT_EQ(s.ListView1.ListItems[0].columna(3), "Distribuidora del Litoral S.A.");
    EXPECT_EQ(s.ListView1.ListItems[0].columna(4), "Bonificación por volumen");

    // Orders waiting for preparation are left out; prepared ones show as approved.
    s = lista("NP/PENDIENTES");
    EXPECT_EQ(ids(s, 1), (std::vector<std::string>{"000900000045X", "000900000001X"}));
    EXPECT_EQ(s.ListView1.ListItems[0].SmallIcon, s.ObtieneIndiceImagen("Aprobado"));

    s = lista("T3");
    // The order is by ID, so these two rows can be checked by position below.
    EXPECT_EQ(ids(s, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s.ListView1.ListItems[0].SmallIcon, s.ObtieneIndiceImagen("T3"));
    EXPECT_EQ(s.ListView1.ListItems[0].columna(4), "02/10/2026");   // sent
    EXPECT_EQ(s.ListView1.ListItems[1].columna(5), "");              // not received yet

    // Any other kind lists its number and its customer's name.
    gDB->gCnn.Execute("UPDATE V_MV_CPTE SET Nombre = 'Kiosco El Trébol' WHERE TC = 'CBFP'");
    s = lista("CBFP");
    // Stops the test here if the row is not there, since the next lines index the first item.
    ASSERT_EQ(s.ListView1.ListItems.size(), 1u);
    EXPECT_EQ(s.ListView1.ListItems[0].columna(1), "000100000011X");
    EXPECT_EQ(s.ListView1.ListItems[0].columna(3), "Kiosco El Trébol");

    // With "Referencia" a budget shows its comment there.
    s = lista("PR/PENDIENTES");
    ASSERT_EQ(ids(s, 1), (std::vector<std::string>{"000900000501X"}));
    // The comment takes the place of the reference in column 4, which puts the amount in column 5.
    EXPECT_EQ(s.ListView1.ListItems[0].columna(4), "Góndolas nuevas");
    EXPECT_EQ(s.ListView1.ListItems[0].columna(5), "18000");

    // Without "Referencia", budgets have five columns and the amount stays under IMPORTE.
    config("UsaReferenciaPresupuestos", "NO");
    s = lista("PR/PENDIENTES");
    ASSERT_EQ(s.ListView1.ColumnHeaders.size(), 5u);
    EXPECT_EQ(ids(s, 1), (std::vector<std::string>{"000900000501X"}));
    EXPECT_EQ(s.ListView1.ColumnHeaders[4].Text, "IMPORTE");
    // With one column fewer the amount moves from 5 to 4. If the items kept the old layout, it
    // would fall outside the five headers.
    EXPECT_EQ(s.ListView1.ListItems[0].columna(4), "18000");
    EXPECT_EQ(s.ListView1.ListItems[0].columna(2), "Almacén Don Tito");
}

// Work orders and invoices show each voucher's complement: the two rows of one work order are told
// apart by it. Other sales leave the column empty.
TEST_F(SeleccionCptesTest, WorkOrdersAndInvoicesShowTheComplement)
{
    // Gathers the complements of the rows with a given number, in list order, so one voucher with
    // several rows gives several values.
    const auto fila = [](const SeleccionCptes& s, const std::string& id) {
        std::vector<std::string> r;
        for (const auto& it : s.ListView1.ListItems)
            if (it.columna(1) == id)
                r.push_back(it.columna(2));
        return r;
    };
    SeleccionCptes s = lista("OT");
    EXPECT_EQ(fila(s, "000900000401X"), (std::vector<std::string>{"1", "0"}));   // the latest first
    // Turns the work order's second row into an invoice and gives it complement 3, a value that
    // the OT list did not show, so the FC check can't pass on old data.
    gDB->gCnn.Execute("UPDATE V_MV_CPTE SET TC = 'FC', IDCOMPLEMENTO = 3 WHERE TC = 'OT' AND IDCOMPLEMENTO = 1");
    s = lista("FC");
    EXPECT_EQ(fila(s, "000900000401X"), (std::vector<std::string>{"3"}));
    s = lista("RM/PENDIENTES");
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(s.ListView1.ListItems.empty());
    for (const auto& it : s.ListView1.ListItems)
        EXPECT_EQ(it.columna(2), "") << it.columna(1);
}

TEST_F(SeleccionCptesTest, AStatementTheDatabaseRejectsIsReportedAndLeavesTheListEmpty)
{
    // This mode always appends the caller's filter; without one the statement cannot run.
    user_->expectMessage("", mb::Abort).expectMessage("", mb::Abort);
    // With no filter the text reads "AND" followed directly by ORDER BY, which the database can't
    // parse. Two messages are expected for this one run, and both are answered with Abort.
    SeleccionCptes s = lista("RM/PENDIENTES_COMPRAS");
    // The mode is resolved before the statement runs, so tc is already "RMC" although the query
    // failed.
    EXPECT_EQ(s.tc, "RMC");
    EXPECT_TRUE(s.ListView1.ListItems.empty());
    // Fails if fewer than the two expected messages were shown.
    EXPECT_TRUE(user_->allAnswered());
}

// A header click keeps vouchers of one date in the order they were loaded, in both directions; the
// dates themselves go by value.
TEST(ListaComprobantesOrden, VouchersOfOneDateKeepTheirLoadOrder)
{
    ListaComprobantes l;
    // The visible text and the sort value are kept apart: Text holds the day-first date and
    // Valores the DateTime that the order is checked by.
    const auto item = [](const char* numero, int dia) {
        ListaComprobantes::Item it;
        const DateTime fecha = *DateTime::fromParts(2026, 11, dia);
        it.Text = fecha.toDayFirst();
        it.SubItems = {numero};
        it.Valores = {Variant(fecha)};
        return it;
    };
    // Three items share day 4, with FA 9 loaded between the first and the second of them, so their
    // relative order has to survive a move.
    l.ListItems = {item("FA 1", 4), item("FA 9", 10), item("FA 2", 4), item("FA 3", 4), item("FA 0", 2)};
    const auto numeros = [&] {
        std::vector<std::string> r;
        for (const auto& it : l.ListItems)
            r.push_back(it.SubItems[0]);
        return r;
    };
    // Both directions run on the same list. Each call of ordenarPor on the column flips
    // Descending, which starts false, so the first click sorts downwards and the second upwards.
    for (bool descendente : {true, false}) {
        l.ordenarPor(0);
        ASSERT_EQ(l.Descending, descendente);
        // The three equal dates read FA 1, FA 2, FA 3 both ways. Reversing the descending result
        // to get the ascending one would turn them round, so equal items must not be swapped.
        const std::vector<std::string> esperado = descendente
            ? std::vector<std::string>{"FA 9", "FA 1", "FA 2", "FA 3", "FA 0"}
            : std::vector<std::string>{"FA 0", "FA 1", "FA 2", "FA 3", "FA 9"};
        EXPECT_EQ(numeros(), esperado);
    }
}

// Numbers sort by value, not as their texts read: whole numbers, decimals, and amounts to their last
// ten-thousandth (two amounts a double cannot tell apart still sort).
TEST(ListaComprobantesOrden, NumbersSortByTheirValue)
{
    struct Caso { const char* nombre; std::vector<std::pair<std::string, Variant>> cargados; std::vector<std::string> ascendente; };
    // This is 2 to the power of 53, and one unit more has no exact double. Compared as doubles,
    // "a" and "b" would be equal and "b", loaded first, would stay ahead of "a".
    const Amount grande = Amount::fromUnits(9007199254740992);   // 900.719.925.474,0992
    // The loaded order and the order of the texts both differ from the expected one: as text,
    // "100" would come before "9".
    const std::vector<Caso> casos = {
        {"whole numbers", {{"10", Variant(10)}, {"9", Variant(9)}, {"100", Variant(100)}}, {"9", "10", "100"}},
        {"decimals", {{"2,5", Variant(2.5)}, {"10,25", Variant(10.25)}, {"-1", Variant(-1.0)}}, {"-1", "2,5", "10,25"}},
        {"amounts", {{"b", Variant(grande + Amount::fromUnits(1))}, {"a", Variant(grande)}, {"c", Variant(-grande)}},
         {"c", "a", "b"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ListaComprobantes l;
        for (const auto& [texto, valor] : c.cargados) {
            ListaComprobantes::Item it;
            it.Text = texto;
            it.Valores = {valor};
            l.ListItems.push_back(it);
        }
        // ordenarPor flips the direction before it sorts, so starting from true gives the
        // ascending order that the cases list.
        l.Descending = true;
        l.ordenarPor(0);
        std::vector<std::string> vistos;
        for (const auto& it : l.ListItems)
            vistos.push_back(it.Text);
        EXPECT_EQ(vistos, c.ascendente);
    }
}

} // namespace
} // namespace kvo::test
