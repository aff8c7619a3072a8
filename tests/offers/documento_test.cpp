// The life of an Insert document: loading, the command bar's words, opening a stored Insert.
#include "InsertFixture.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "offers/ArticulosGrid.h"
#include "offers/ItemLista.h"
#include "offers/SentenciasInsert.h"
#include "support/LocaleScope.h"

namespace kvo {
namespace {

class Documento : public test::InsertFixture {
protected:
    // Goes through the bar's click handler, so a test takes the same path as a user's click.
    void comando(const char* palabra)
    {
        std::string p = palabra;
        w_->Vorbex1_click(p);
    }
    // Types a number and validates the field. A stored number loads its Insert; an unknown one
    // starts an empty document under that number.
    void abre(const std::string& numero)
    {
        w_->txtFields[campo::Numero].Text = numero;
        w_->CampoValida(w_->txtFields[campo::Numero], true);
    }
    // E1 to E8 as "10010111".
    std::string habilitacion() const
    {
        // Character n stands for En, counted from 1, so a failed comparison shows at once which
        // button is wrong.
        std::string s;
        for (bool e : w_->Vorbex1.E)
            s += e ? '1' : '0';
        return s;
    }
    std::string numero() const { return w_->txtFields[campo::Numero].Text; }
};

TEST_F(Documento, TheCommandBarIsEnabledAsEachStateAsks)
{
    arranca();
    // Through all the states of this test just the first button changes: on while lines are being
    // entered or a stored Insert is open, off while the header is being typed.
    EXPECT_EQ(habilitacion(), "01000111") << "header entry";
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(habilitacion(), "11000111") << "detail entry";
    // The answer has to be queued before the command, since the question is asked while the
    // command runs.
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    comando("CANCELAR");
    EXPECT_EQ(habilitacion(), "01000111") << "cancelled";
    abre("2");
    EXPECT_EQ(habilitacion(), "11000111") << "a stored Insert open";
    // In lower case, unlike the other commands: the bar's words are matched whatever their case.
    comando("nuevo");
    EXPECT_EQ(habilitacion(), "01000111") << "new";
}

TEST_F(Documento, AnOfferClassThatIsNoNumberIsReportedAndTheStartUpGoesOn)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'ocho' WHERE CLAVE = 'CLASEPrecioOFERTA'");
    // The operator chooses Ignore; the class is then left at 0 and the start-up still gets as far
    // as proposing Insert 4.
    user_->expectMessage("CLASEPrecioOFERTA", mb::Ignore);
    arranca();
    EXPECT_TRUE(w_->mCargado);
    EXPECT_EQ(w_->mClaseOferta, 0);
    EXPECT_EQ(numero(), "00000004");
}

// The setting is stored text, read alike under any regional settings: "3.000" is class 3 under a
// decimal comma too, and a class beyond the range stays beyond it, never wrapped into 1 to 8.
TEST_F(Documento, TheOfferClassIsReadAsTheSettingStoresIt)
{
    // Puts a decimal comma in force, where the point of "3.000" could be taken for a thousands
    // separator and give 3000.
    test::LocaleScope comma(argentineLocale());
    // 65539 is 65536 + 3, so cut to 16 bits it would pass for class 3. It must come out as 32767,
    // the top of that range, and so be recognisable as no valid class.
    for (const auto& [valor, clase] : {std::pair{"3.000", 3}, {" 5 ", 5}, {"65539", 32767}}) {
        exec("UPDATE TA_CONFIGURACION SET VALOR = '" + std::string(valor) + "' WHERE CLAVE = 'CLASEPrecioOFERTA'");
        // A fresh start for each value, because the class is read at start-up.
        arranca();
        EXPECT_EQ(w_->mClaseOferta, clase) << valor;
    }
}

TEST_F(Documento, CancelarAsksAndOnlyYesDropsTheDocument)
{
    arranca();
    completaEncabezado("15/12/2026", "31/12/2026", "1,2");
    // The load button is what reserves number 4 for this program and opens the grid; Cancelar has
    // to undo both.
    w_->cmdFiltrar_Click();
    ASSERT_EQ(reserva(4).toText(), propietario());

    // After No the reservation, the open grid and the typed units must all be as they were, so the
    // user can go on with the entry.
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::No);
    comando("CANCELAR");
    EXPECT_EQ(reserva(4).toText(), propietario());
    EXPECT_TRUE(w_->KvoDbGrid1.MsFlexGridEnabled());
    EXPECT_EQ(w_->caja("UNegocio").Text, "1,2");

    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    comando("CANCELAR");
    EXPECT_TRUE(reserva(4).isNull());   // released
    EXPECT_FALSE(w_->KvoDbGrid1.MsFlexGridEnabled());
    // With the document dropped, the number can be typed again and the focus goes back to it.
    EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
    EXPECT_EQ(w_->caja("UNegocio").Text, "");
    EXPECT_EQ(numero(), "00000005");   // Insert 4 stays, loaded without lines: its number is not proposed
    EXPECT_EQ(w_->foco(), "txtFields(0)");
}

// Cancelar speaks of stored lines only for an open Insert this window loaded: not for a new document
// whose proposed number another program loaded and filled meanwhile, nor for a finalised Insert,
// which Borrar cannot delete.
TEST_F(Documento, CancelarSpeaksOfStoredLinesOnlyOfAnOpenInsertLoadedHere)
{
    const struct {
        const char* nombre;
        const char* numero;   // opened; nullptr: the new document proposed
    } casos[] = {{"new, its number filled by another program", nullptr}, {"finalised", "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        arranca();
        // The finalised case opens Insert 1. The other keeps the proposed number 4 and then writes
        // a line under it as another user, so lines exist that this window never loaded.
        if (c.numero) {
            abre(c.numero);
            ASSERT_TRUE(w_->lblFinalizadaVisible);
        } else {
            ASSERT_EQ(numero(), "00000004");
            exec("INSERT INTO V_MV_VOLANDA (IdArticulo, PrecioOferta, Cantidad1, IDInsert, Finalizado, Usuario) "
                 "VALUES ('100003', 1800, 1, 4, 0, 'VENTAS1')");
        }
        user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::No);
        comando("CANCELAR");
        // Stops here if the question was not asked, so the next line cannot read from an empty
        // list of messages.
        ASSERT_TRUE(user_->allAnswered());
        // expectMessage is content with part of a text, so the whole text is compared here; an
        // extra sentence about stored lines would make it fail.
        EXPECT_EQ(user_->shown().back().text, "¿Realmente desea abandonar la carga de datos?");
    }
}

TEST_F(Documento, BorrarRemovesReservationLinesAndUnitsTogether)
{
    arranca();
    abre("2");
    // Opening a stored Insert also reserves it for this program, and Borrar has to remove that
    // reservation along with the rest.
    ASSERT_EQ(reserva(2).toText(), propietario());
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    comando("BORRAR");
    EXPECT_TRUE(reserva(2).isEmpty());
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 0);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 2), 0);
    EXPECT_TRUE(w_->mNuevo);
    // Insert 3 keeps its two lines, which shows that the deletion is limited to the number open.
    EXPECT_EQ(filas("V_MV_VOLANDA", 3), 2);   // nothing of other Inserts
}

TEST_F(Documento, ABorrarWhoseThirdStatementFailsLeavesAllThree)
{
    arranca();
    abre("2");
    // Makes the database refuse the deletion of units. The reservation and the lines can then
    // remain only if the deletions share one transaction that is rolled back as a whole.
    exec("CREATE TRIGGER UNEG_NO_SE_BORRA BEFORE DELETE ON V_MV_VOLANDA_UNEG BEGIN SELECT RAISE(ABORT, 'no se borra'); END");
    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    user_->expectMessage("no se borra", mb::Ok);
    comando("BORRAR");
    // The failure is shown to the user and also left in mHayError, where the window's code can see
    // it.
    EXPECT_TRUE(w_->mHayError);
    EXPECT_EQ(reserva(2).toText(), propietario());
    // Asks as another program would: the hold on the number must still be in force, not just the
    // row in the table.
    EXPECT_TRUE(ReservasVivas().deOtroPrograma(2)) << "its program still holds the number it still has open";
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);
    EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 2), 1);
}

TEST_F(Documento, BorrarDoesNothingOnANewOrAFinalisedInsert)
{
    arranca();
    // No answer is queued for this command; the one expected message belongs to the finalised
    // Insert opened next.
    comando("BORRAR");   // new: no question at all
    abre("1");
    ASSERT_TRUE(w_->lblFinalizadaVisible);
    // A plain refusal takes the place of the question, and the three lines of Insert 1 stay.
    user_->expectMessage("No puede eliminar un Insert finalizado!!!");
    comando("BORRAR");
    EXPECT_EQ(filas("V_MV_VOLANDA", 1), 3);
}

TEST_F(Documento, GrabarSaysTheInsertWasSavedAndStartsANewOne)
{
    arranca();
    abre("2");
    // Two messages in order: the question, with the number padded to eight digits, then the
    // confirmation. After them the window goes on to a new document and proposes 4 again, since
    // saving Insert 2 uses up no new number.
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("Insert 00000002 grabado correctamente.");
    comando("GRABAR");
    EXPECT_EQ(user_->shown().back().title, "Aviso al Usuario");
    EXPECT_EQ(numero(), "00000004");
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);
    EXPECT_EQ(w_->foco(), "txtFields(0)");

    // A finalised Insert is refused without a question and stays on screen: the number is still 1,
    // not a newly proposed one.
    abre("1");
    user_->expectMessage("El Insert 00000001\r\nSe encuentra Finalizado.\r\nImposible Guardar!");
    comando("GRABAR");
    EXPECT_EQ(numero(), "00000001");
}

TEST_F(Documento, ABusyWindowTakesNoCommandAndDoesNotClose)
{
    arranca();
    {
        // The window counts as busy for as long as this object lives. The inner braces end it
        // before the last check, which must then be able to close the window.
        InsertWindow::Ocupada ocupada(*w_);
        user_->expectMessage("Hay una tarea en curso");
        comando("NUEVO");
        // Closing is refused with the same message as a command, so it has to be queued a second
        // time.
        user_->expectMessage("Hay una tarea en curso");
        EXPECT_FALSE(w_->Form_QueryUnload());
    }
    EXPECT_TRUE(w_->Form_QueryUnload());
}

// Units that are units are stored as typed; any other text is refused and writes nothing.
TEST_F(Documento, TheUnitsTextIsStoredAsTypedWhenItIsUnits)
{
    arranca();
    // Counted before the attempt, so that the check at the end covers the lines of all Inserts and
    // not just those of number 4.
    const long lineas = count("SELECT COUNT(*) FROM V_MV_VOLANDA");
    // The text is split at its commas, so the first unit is 1 followed by a quote. It is looked up
    // as a name, not found and refused, and the SQL behind it never runs.
    completaEncabezado("15/12/2026", "31/12/2026", "1','x'); DELETE FROM V_MV_VOLANDA; --");
    user_->expectMessage("La unidad de negocio 1' no existe.");
    w_->cmdFiltrar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 3);
    // The refusal comes before the reservation, so number 4 is still free for the second attempt.
    EXPECT_EQ(reserva(4).toText(), "");

    completaEncabezado("15/12/2026", "31/12/2026", "2, 1");
    w_->cmdFiltrar_Click();
    // The blank and the order "2, 1" are kept; the units are not sorted or rewritten. This adds
    // the one new row that takes the units table from 3 to 4.
    EXPECT_EQ(scalar("SELECT UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4").toText(), "2, 1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA"), lineas);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG"), 4);
}

TEST_F(Documento, EachRefusalOfTheLoadButtonWritesNothing)
{
    arranca();
    struct Caso {
        const char* nombre;
        // Spoils one thing in a header that is otherwise valid, so the message can come only from
        // that change.
        std::function<void()> prepara;
        const char* mensaje;
        int respuesta;
    };
    // The limit is counted as the difference in days: from 15/12/2026 to 14/02/2027 it is 16 + 31
    // + 14 = 61, one too many. The typed pair 01/12/29 to 31/01/30 gives 30 + 31 = 61 as well,
    // once the years are read as 2029 and 2030.
    const Caso casos[] = {
        {"separador", [&] { w_->dpdLista.ListIndex = 3; }, "Debe seleccionar una lista o un grupo de listas!", mb::Ok},
        {"sin hasta", [&] { w_->caja("VigenciaHasta").Text = " "; }, "Los campos vigencia desde / hasta son de caracter obligatorio.", mb::Ok},
        {"desde no es fecha", [&] { w_->caja("VigenciaDesde").Text = "32/12/2026"; }, "La Fecha Desde es incorrecta", mb::Ok},
        {"hasta no es fecha", [&] { w_->caja("VigenciaHasta").Text = "31/13/2026"; }, "El valor de la Fecha Hasta es Incorrecto", mb::Ok},
        {"desde después de hasta", [&] { w_->caja("VigenciaDesde").Text = "01/01/2027"; }, "Fecha desde mayor a hasta", mb::Ok},
        {"61 días, No", [&] { w_->caja("VigenciaHasta").Text = "14/02/2027"; }, "La vigencia informada supera los 60 días.", mb::No},
        // Read as typed dates are: a two-digit year of the coming years, a no-break space around.
        {"61 días tecleados, No",
         [&] { completaEncabezado("01/12/29\u00a0", "31/01/30", "1"); }, "La vigencia informada supera los 60 días.", mb::No},
        {"sin unidades", [&] { w_->caja("UNegocio").Text = "   "; }, "Debe informar la o las Unidades de Negocios", mb::Ok},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // List and header are put back before each case, because the previous one may have left
        // either of them invalid.
        w_->seleccionaLista(0);
        completaEncabezado("15/12/2026", "31/12/2026", "1");
        c.prepara();
        user_->expectMessage(c.mensaje, c.respuesta);
        w_->cmdFiltrar_Click();
        EXPECT_TRUE(user_->allAnswered());
        // A refusal must leave no trace: no reservation, no units, and the number and the load
        // button still usable, so the user can correct the header and try again.
        EXPECT_TRUE(reserva(4).isEmpty());
        EXPECT_EQ(filas("V_MV_VOLANDA_UNEG", 4), 0);
        EXPECT_TRUE(w_->txtFields[campo::Numero].Enabled);
        EXPECT_TRUE(w_->cmdFiltrarEnabled);
    }
    EXPECT_EQ(w_->dpdLista.ListIndex, 0);   // the separator gave way to the first item
    // Exactly 60 days passes without a question.
    completaEncabezado("15/12/2026", "13/02/2027", "1");
    w_->cmdFiltrar_Click();
    EXPECT_EQ(reserva(4).toText(), propietario());
}

TEST_F(Documento, TheListStaysWithTheHeader)
{
    arranca();
    EXPECT_TRUE(w_->dpdLista.Enabled);
    completaEncabezado("15/12/2026", "31/12/2026", "1");
    w_->cmdFiltrar_Click();
    // Once the header is accepted the list is locked, so the lines entered cannot end up under
    // another list; NUEVO unlocks it.
    EXPECT_FALSE(w_->dpdLista.Enabled);
    comando("NUEVO");
    EXPECT_TRUE(w_->dpdLista.Enabled);
}

TEST_F(Documento, OpeningAStoredInsertShowsItsHeaderListAndLines)
{
    arranca();
    abre("00000001");
    // Insert 1 belongs to a group of lists and Insert 2 to a single list. The combo has to be read
    // with a different itemlista function for each.
    EXPECT_EQ(itemlista::nombreGrupo(w_->dpdLista.Text()), "SUCURSALES");
    EXPECT_FALSE(w_->ChkConIVa);
    EXPECT_TRUE(w_->lblFinalizadaVisible);
    EXPECT_EQ(w_->caja("FECHACARGA").Text, "26/10/2026");
    EXPECT_EQ(w_->caja("VigenciaDesde").Text, "01/11/2026");
    EXPECT_EQ(w_->caja("VigenciaHasta").Text, "30/11/2026");
    EXPECT_EQ(w_->caja("Observaciones").Text, "Ofertas de noviembre en sucursales");
    EXPECT_EQ(w_->caja("UNegocio").Text, "1,2");
    GridModel& g = w_->KvoDbGrid1.MsFlexGrid();
    // The heading plus the three stored lines.
    EXPECT_EQ(g.Rows(), 4);
    // Ten fixed columns, 0 to 9, then one quantity for each of the units 1 and 2 in columns 10 and
    // 11, then the ID in 12. The ID is kept in the grid but hidden with width 0.
    ASSERT_EQ(g.Cols(), 13);
    EXPECT_EQ(g.TextMatrix(0, 10), "1 - Casa central Rosario");
    EXPECT_EQ(g.TextMatrix(0, 11), "2 - Sucursal Funes");
    EXPECT_EQ(g.ColWidth(12), 0);
    EXPECT_FALSE(w_->cmdFiltrarEnabled);
    EXPECT_FALSE(w_->txtFields[campo::Numero].Enabled);
    // The unit captions are column aliases in the query, so the grid's headings come straight from
    // this text.
    EXPECT_EQ(sqltext::trim(w_->KvoDbGrid1.SQL()),
              sentencias::grillaInsert(1, " , Cantidad1 as [1 - Casa central Rosario] , Cantidad2 as [2 - Sucursal Funes]"));

    // NUEVO comes first, because the number field is disabled while an Insert is open.
    comando("NUEVO");
    abre("2");
    EXPECT_EQ(itemlista::codigoLista(w_->dpdLista.Text()), "0001");
    EXPECT_TRUE(w_->ChkConIVa);
    EXPECT_FALSE(w_->lblFinalizadaVisible);
}

TEST_F(Documento, AStoredListNoLongerOfferedLeavesNothingSelectedAndTheLoadRefuses)
{
    arranca();
    // List 0099 is not among those offered, and the NULL remark must show as empty text instead of
    // stopping the load.
    exec("UPDATE V_MV_VOLANDA SET IdLista = '0099', Observaciones = NULL WHERE IDInsert = 2");
    abre("2");
    EXPECT_EQ(w_->dpdLista.ListIndex, -1);
    EXPECT_FALSE(w_->ChkConIVa);
    EXPECT_EQ(w_->caja("Observaciones").Text, "");
    // Even were the load button pressed, no list would be taken for the Insert.
    w_->cmdFiltrarEnabled = true;
    user_->expectMessage("Debe seleccionar una lista o un grupo de listas!");
    // Forces a state in which the button would store a header, to show that with no list selected
    // it stops at the message. The stored list therefore stays 0001.
    w_->mNuevo = true;
    w_->cmdFiltrar_Click();
    EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    EXPECT_EQ(scalar("SELECT IdLista FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 2").toText(), "0001");
}

TEST_F(Documento, ANewNumberTypedStartsAnEmptyDocumentUnderIt)
{
    arranca();
    abre("123");
    // The number is padded to eight digits, but typing it reserves nothing; that waits for the
    // load button.
    EXPECT_EQ(numero(), "00000123");
    EXPECT_TRUE(w_->mNuevo);
    EXPECT_FALSE(w_->mModificar);
    EXPECT_TRUE(reserva(123).isEmpty());
    EXPECT_EQ(w_->caja("VigenciaDesde").Text, DateTime::now().toDayFirst());
}

TEST_F(Documento, TheHeaderDatesAreCheckedInPairs)
{
    arranca();
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* campo;
        const char* mensaje;   // nullptr: passes
    };
    // Each case names the field being validated, because the from-date and the to-date have
    // messages of their own. 2027 is not a leap year, so 29/02/2027 is not a date.
    const Caso casos[] = {
        {"15/12/2026", "", "VigenciaDesde", nullptr},
        {"29/02/2027", "", "VigenciaDesde", "La Fecha Desde es incorrecta"},   // no date, to-date or not
        {"", "", "VigenciaDesde", "Debe Ingresar Una Fecha."},
        {"", "31/12/2026", "VigenciaHasta", "Debe Ingresar una Fecha."},
        {"31/12/2026", "15/12/2026", "VigenciaHasta", "Fecha desde mayor a hasta"},
        {"15/12/2026", "31/12/2026", "VigenciaHasta", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        // Both dates are written before either is validated, since checking the to-date also
        // compares it with the from-date.
        w_->caja("VigenciaDesde").Text = c.desde;
        w_->caja("VigenciaHasta").Text = c.hasta;
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        w_->CampoValida(w_->caja(c.campo), true);
        EXPECT_EQ(w_->mHayError, c.mensaje != nullptr);
        EXPECT_TRUE(user_->allAnswered());
    }
    // A save checks the number's form only, then the dates, and stops at the first failure.
    w_->mGrabando = true;
    // Without a number the check ends at that first message, so no date message needs to be
    // queued.
    w_->txtFields[campo::Numero].Text = "";
    user_->expectMessage("Debe ingresar un Numero!!!");
    EXPECT_FALSE(w_->DatosValidos(true));
    // While saving, 7 is only padded to 00000007; the number is neither looked up as a document to
    // open nor reserved.
    w_->txtFields[campo::Numero].Text = "7";
    EXPECT_TRUE(w_->DatosValidos(true));
    EXPECT_EQ(numero(), "00000007");
    EXPECT_TRUE(reserva(7).isEmpty());
}

} // namespace
} // namespace kvo
