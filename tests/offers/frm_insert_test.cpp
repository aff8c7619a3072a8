// The Insert window as the user meets it: started as the program starts, driven with the
// keyboard and the mouse, closed; pictures of it are saved to be looked at.
#include "PricingDb.h"
#include "VentanaInsertFixture.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/KeyCodes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace kvo {
namespace {

using test::VentanaInsert;

// The state is read before any key is pressed. The proposed 00000004 follows the stored Inserts:
// once Insert 4 has been loaded, a later test is offered 00000005.
TEST_F(VentanaInsert, StartsInHeaderEntryWithTheNextNumberTodayAndTheFirstList)
{
    frmInsert& v = abre();
    const QString hoy = QString::fromStdString(DateTime::now().toDayFirst());
    EXPECT_EQ(v.windowTitle(), "Trevanda (Folder)");
    EXPECT_EQ(v.logica().mClaseOferta, 5);
    EXPECT_TRUE(v.logica().mCargado);
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    EXPECT_EQ(caja(campo::FechaCarga)->text(), hoy);
    EXPECT_EQ(caja(campo::VigenciaDesde)->text(), hoy);
    // The end of the validity is the one date left empty; the tests that load a new Insert fill it
    // in before loading.
    EXPECT_EQ(caja(campo::VigenciaHasta)->text(), "");
    EXPECT_TRUE(v.lista()->currentText().startsWith("Minorista"));
    EXPECT_EQ(v.lista()->count(), 5);
    auto* conIva = hijo<QCheckBox>("ChkConIVa");
    EXPECT_EQ(conIva->text(), "&Precios con IVA Incluido");
    EXPECT_TRUE(conIva->isChecked());   // Minorista is priced with VAT
    // The box only shows the flag of the chosen list; the user cannot change it here.
    EXPECT_FALSE(conIva->isEnabled());
    for (int i : {campo::Numero, campo::FechaCarga, campo::VigenciaDesde, campo::VigenciaHasta, campo::Observaciones,
                  campo::UNegocio})
        EXPECT_TRUE(caja(i)->isEnabled()) << i;
    // The grid stays closed until the header is loaded or a stored Insert is opened, so no line
    // can be entered without an Insert to belong to.
    EXPECT_FALSE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    EXPECT_FALSE(hijo<QLabel>("lblFinalizada")->isVisible());
    EXPECT_TRUE(caja(campo::Numero)->hasFocus());
    auto* barra = hijo<Vorbex>("Vorbex1");
    EXPECT_TRUE(barra->boton("NUEVO")->isEnabled());
    EXPECT_FALSE(barra->boton("CANCELAR")->isEnabled());
    EXPECT_EQ(barra->property("StyleBar").toDouble(), 1.0);   // prepared as every window is
    foto("insert_encabezado.png");
}

TEST_F(VentanaInsert, EnterInTheNumberBoxOpensTheStoredInsert)
{
    frmInsert& v = abre();
    caja(campo::Numero)->setFocus();
    // Selecting the proposed number first makes the typed 2 replace it instead of joining its
    // digits.
    caja(campo::Numero)->selectAll();
    QTest::keyClicks(caja(campo::Numero), "2a");   // the letter is filtered out
    EXPECT_EQ(caja(campo::Numero)->text(), "2");
    QTest::keyClick(caja(campo::Numero), Qt::Key_Return);
    espera();
    // Enter pads the typed number to eight digits, 2 becoming 00000002, and this form is also the
    // one the messages quote.
    EXPECT_EQ(caja(campo::Numero)->text(), "00000002");
    EXPECT_EQ(caja(campo::Observaciones)->text(), "Ofertas de fin de año");
    EXPECT_FALSE(caja(campo::Numero)->isEnabled());
    EXPECT_FALSE(v.lista()->isEnabled());
    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    // Row 0 holds the headings, so four rows mean the three stored lines of Insert 2.
    EXPECT_EQ(v.grilla().MsFlexGrid().Rows(), 4);
    // Opening a stored Insert reserves it for this session, just as loading a new one does.
    EXPECT_EQ(reserva(2).toText(), propietario());
    EXPECT_FALSE(caja(campo::FechaCarga)->hasSelectedText());   // closing the header moved no focus through it
    foto("insert_abierto.png");
    // The discount button reaches the window's offer by discount.
    user_->expectInput("0", "un valor mayor a 0 y menor a 100");
    // The 0 given to the prompt lies outside the range it names, above 0 and below 100, so the
    // refusal has to follow. Both answers are set up before the click because the dialogs come up
    // while it is being handled.
    user_->expectMessage("Descuento Incorrecto");
    QTest::mouseClick(hijo<QPushButton>("CmdDescuento"), Qt::LeftButton);
    // Without this check the test would also pass if the button did nothing, as no prompt would
    // then have used the answers.
    EXPECT_TRUE(user_->allAnswered());
}

TEST_F(VentanaInsert, EnterMovesThroughTheHeaderAndTheListProposesItsUnits)
{
    frmInsert& v = abre();
    caja(campo::Numero)->setFocus();
    // Enter on the untouched proposal moves on to the next box, whereas Enter on the number of a
    // stored Insert opens it and closes the header.
    QTest::keyClick(caja(campo::Numero), Qt::Key_Return);
    espera();
    EXPECT_TRUE(caja(campo::FechaCarga)->hasFocus());
    QTest::keyClick(caja(campo::FechaCarga), Qt::Key_Tab);
    espera();
    EXPECT_TRUE(caja(campo::VigenciaDesde)->hasFocus());
    QTest::keyClick(caja(campo::VigenciaDesde), Qt::Key_Up);
    espera();
    EXPECT_TRUE(caja(campo::FechaCarga)->hasFocus());
    // Enter on the list proposes the units last used with it and moves on to the units box.
    v.lista()->setFocus();
    QTest::keyClick(v.lista(), Qt::Key_Return);
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    EXPECT_TRUE(caja(campo::UNegocio)->hasFocus());
}

TEST_F(VentanaInsert, TheRightButtonOnTheUnitsBoxOpensTheLookup)
{
    abre();
    // The picks are set up before the click, since the lookup is answered while the click is
    // handled. The two picks come back in the box as one comma-separated text, 1,2.
    eligeEnLista({"1", "  2"});
    QTest::mouseClick(caja(campo::UNegocio), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    // On the remarks and on a date box, which look nothing up, it leaves what they hold, unsaid.
    QTest::keyClicks(caja(campo::Observaciones), "nota");
    QTest::mouseClick(caja(campo::Observaciones), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::Observaciones)->text(), "nota");
    const QString desde = caja(campo::VigenciaDesde)->text();
    // An empty box would make the comparison after the click pass without proving that the date
    // was kept.
    ASSERT_FALSE(desde.isEmpty());
    QTest::mouseClick(caja(campo::VigenciaDesde), Qt::RightButton);
    espera();
    EXPECT_EQ(caja(campo::VigenciaDesde)->text(), desde);
    EXPECT_EQ(user_->shown().size(), 1u) << "the units lookup only";
}

TEST_F(VentanaInsert, TheHeaderIsFilledWithTheKeyboardAndLoadedAndCancelarGoesBack)
{
    frmInsert& v = abre();
    // This local helper waits after each key, so that the focus has settled before the next box is
    // checked or typed into.
    auto tecla = [](QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        espera();
    };
    caja(campo::Numero)->setFocus();
    tecla(caja(campo::Numero), Qt::Key_Return);
    tecla(caja(campo::FechaCarga), Qt::Key_Return);
    tecla(caja(campo::VigenciaDesde), Qt::Key_Return);
    // Asserted rather than expected: if the walk through the header has gone astray, the remaining
    // keys prove nothing and the test stops here.
    ASSERT_TRUE(caja(campo::VigenciaHasta)->hasFocus());
    QTest::keyClicks(caja(campo::VigenciaHasta), "31/12/2026");
    tecla(caja(campo::VigenciaHasta), Qt::Key_Return);
    QTest::keyClicks(caja(campo::Observaciones), "Ofertas de fin de mes");
    tecla(caja(campo::Observaciones), Qt::Key_Return);
    ASSERT_TRUE(v.lista()->hasFocus());
    tecla(v.lista(), Qt::Key_Return);   // the units last used with Minorista
    ASSERT_TRUE(caja(campo::UNegocio)->hasFocus());
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,2");
    tecla(caja(campo::UNegocio), Qt::Key_Return);
    ASSERT_TRUE(hijo<QPushButton>("cmdFiltrar")->hasFocus());
    tecla(hijo<QPushButton>("cmdFiltrar"), Qt::Key_Return);

    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_FALSE(caja(campo::Numero)->isEnabled());
    EXPECT_FALSE(v.lista()->isEnabled());
    EXPECT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    EXPECT_EQ(reserva(4).toText(), propietario());
    GridModel& g = v.grilla().MsFlexGrid();
    // Columns 0 to 9 are fixed, each unit adds one quantity column, and the last holds the ID of
    // the stored line. With units 1 and 2 that gives 10 + 2 + 1 = 13. The assertion also protects
    // the reading of column 11 below.
    ASSERT_EQ(g.Cols(), 13);
    EXPECT_EQ(g.TextMatrix(0, 1), "IdArticulo");
    EXPECT_EQ(g.TextMatrix(0, 11), "2 - Sucursal Funes");
    EXPECT_TRUE(hijo<Vorbex>("Vorbex1")->boton("CANCELAR")->isEnabled());

    // Answering No must leave the load as it was, with the grid still open; only the Yes that
    // follows gives up the reservation and reopens the header.
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::No);
    pulsa("CANCELAR");
    EXPECT_TRUE(v.grilla().MsFlexGridView().isEnabled());
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::Yes);
    pulsa("CANCELAR");
    espera();
    EXPECT_FALSE(v.grilla().MsFlexGridView().isEnabled());
    EXPECT_TRUE(caja(campo::Numero)->isEnabled());
    EXPECT_TRUE(reserva(4).isNull());   // released
    EXPECT_EQ(caja(campo::Numero)->text(), "00000005");   // Insert 4 stays, loaded without lines
}

TEST_F(VentanaInsert, ClosingReleasesTheReservationAndClosesTheSession)
{
    frmInsert& v = abre();
    // The header is filled and loaded through the window's logic, without keys, because only the
    // close is under test. The end of the validity and a unit are the two values that the new
    // Insert does not propose by itself.
    v.logica().caja("VigenciaHasta").Text = "31/12/2026";
    v.logica().caja("UNegocio").Text = "1";
    v.logica().cmdFiltrar_Click();
    ASSERT_EQ(reserva(4).toText(), propietario());
    // The session number is kept before the close so that its row can still be found afterwards,
    // when the exit time is checked.
    const long sesion = gIdControlAcceso;
    ASSERT_GT(sesion, 0);
    EXPECT_TRUE(v.close());
    EXPECT_TRUE(reserva(4).isNull());
    EXPECT_FALSE(scalar("SELECT EGRESO FROM Control_Acceso WHERE ID = " + std::to_string(sesion)).isNull());
    EXPECT_FALSE(gDB.exists());
}

TEST_F(VentanaInsert, CerrarOnTheBarClosesTheWindow)
{
    frmInsert& v = abre();
    pulsa("CERRAR");
    // The close is not taken as finished when the click returns; the wait runs the event loop
    // until the window is hidden, and gDB is looked at only then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }));
    EXPECT_FALSE(gDB.exists());
}

TEST_F(VentanaInsert, ATypedQuantityOpensTheEditorAndEnterStoresItAndMovesOn)
{
    frmInsert& v = abreInsert("2");
    clic(1, 10);
    // The key goes to the grid, not to the editor. It opens the editor with itself as the text and
    // the caret behind it, so the 5 sent to the editor next makes 75 and not 57.
    QTest::keyClick(&vista(), '7');
    espera();
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), "7");
    EXPECT_EQ(editor().SelStart(), 1);
    EXPECT_TRUE(editor().hasFocus());
    QTest::keyClick(&editor(), '5');
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(celdas().TextMatrix(1, 10), test::regional("75.00")) << "shown as a stored quantity";
    // The cell shows the quantity with two decimals in the regional format, while the stored
    // column reads as plain 75.
    EXPECT_EQ(linea(1, "Cantidad1"), "75");
    // Enter moves from the first unit's quantity in column 10 to the second unit's in column 11.
    EXPECT_EQ(celdas().Col(), 11);
    EXPECT_TRUE(vista().hasFocus());
    // The first unit's total takes the 75 stored at once.
    EXPECT_EQ(v.logica().GridTotales.TextMatrix(1, 1), test::regional("536651.19"));
}

TEST_F(VentanaInsert, AKeyOnTheCostIsRefusedAndADoubleClickEditsTheCellsText)
{
    frmInsert& v = abreInsert("2");
    clic(1, 5);
    QTest::keyClick(&vista(), 'x');
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(celdas().Col(), 5) << "the key is not spent on moving";
    EXPECT_EQ(v.findChild<QLabel*>("lblerror")->text(), "Ultimo error: La celda de Costo no se puede modificar");
    // The offer is kept before editing, both to compare with what the editor opens with and to
    // prove that Esc brings it back.
    const std::string oferta = celdas().TextMatrix(2, 8);
    clic(2, 8);
    QTest::mouseDClick(vista().viewport(), Qt::LeftButton, {}, punto(2, 8));
    espera();
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().Text(), oferta);
    EXPECT_EQ(editor().SelStart(), static_cast<int>(editor().text().size()));
    // Esc drops the edit: the cell keeps its text and nothing is stored.
    QTest::keyClick(&editor(), Qt::Key_Backspace);
    // The Backspace has already changed the editor's text, so an Esc that stored the edit would
    // show up as a shortened offer.
    QTest::keyClick(&editor(), Qt::Key_Escape);
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(celdas().TextMatrix(2, 8), oferta);
}

TEST_F(VentanaInsert, ARefusedValueKeepsTheEditorOpenAndTheStatusLineShowsTheWarning)
{
    frmInsert& v = abreInsert("2");
    clic(1, 11);
    QTest::keyClick(&vista(), '-');
    // A lone minus is accepted as the start of an entry; the value is judged on Enter, when it has
    // become -1. The editor then stays open with the refused text so that it can be corrected.
    user_->expectMessage("La cantidad no puede ser menor a 0.");
    QTest::keyClicks(&editor(), "1");
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), "-1");

    // An article of the open Insert 3 on a new line: warned in the red line, stored.
    QTest::keyClick(&editor(), Qt::Key_Escape);
    QTest::keyClick(&vista(), Qt::Key_Insert);
    espera();
    // The Insert key adds its line at the end, so the last row is the new one.
    const int nueva = celdas().Rows() - 1;
    clic(nueva, 1);
    // Only the first digit goes to the grid, where it opens the editor; the other five are typed
    // into the editor, giving 100001.
    QTest::keyClicks(&vista(), "1");
    QTest::keyClicks(&editor(), "00001");
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_EQ(v.findChild<QLabel*>("lblerror")->text().toStdString(),
              "Ultimo error: El articulo 100001 se encuentra en un Insert Abierto");
    // The warning does not stop the entry: the cursor goes from the code in column 1 straight to
    // the offer in column 8, passing over the columns filled from the article.
    EXPECT_EQ(celdas().Col(), 8);
    QTest::keyClick(&vista(), '9');
    espera();
    ASSERT_TRUE(editor().isVisible());
    foto("insert_edicion.png");
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_EQ(linea(nueva, "PrecioOferta"), "9");
    // The new line was the last row, so one more makes nueva + 2 rows, with the cursor on row
    // nueva + 1. With Insert 2 the new line is row 4, the grid grows to six rows and the cursor
    // lands on row 5.
    EXPECT_EQ(celdas().Rows(), nueva + 2) << "Enter on the last offer adds a line";
    EXPECT_EQ(celdas().Row(), nueva + 1);
    EXPECT_EQ(celdas().Col(), 1);
}

TEST_F(VentanaInsert, ProximaFilaSendsEnterDownTheColumn)
{
    abreInsert("2");
    // With this box ticked, Enter on row 1 of column 10 goes to row 2 of the same column; without
    // it, the cursor would go on to column 11.
    hijo<QCheckBox>("chkRetorno")->click();
    clic(1, 10);
    QTest::keyClick(&vista(), '3');
    QTest::keyClick(&editor(), Qt::Key_Return);
    espera();
    EXPECT_EQ(celdas().Row(), 2);
    EXPECT_EQ(celdas().Col(), 10);
    // A key on a read-only cell is refused there, as without it.
    clic(1, 5);
    QTest::keyClick(&vista(), 'x');
    espera();
    EXPECT_EQ(celdas().Row(), 1);
    EXPECT_EQ(celdas().Col(), 5);
}

TEST_F(VentanaInsert, CompletarCopiesTheFirstCellDownTheSelection)
{
    // Both lines are added before the Insert is opened, so that the grid loads them: three lines
    // of the fixture and these two, with the heading row, make the six rows asserted below. Their
    // offer of 100 gives the copied quantities a weight in the totals.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100011', 2, 100)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100012', 2, 100)");
    frmInsert& v = abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 6);
    GridModel& totales = v.logica().GridTotales;
    // The totals shown are those of the stored lines, as computing them afresh gives.
    auto totalesAlDia = [&](int unidad) {
        // The shown texts must be copied before Actualizartotales runs, because it rewrites the
        // same grid; read afterwards, they would be compared with themselves. The call also leaves
        // the totals recomputed, so the helper proves something only right after an operation.
        const std::string total = totales.TextMatrix(1, unidad), rentabilidad = totales.TextMatrix(2, unidad);
        v.logica().Actualizartotales();
        return total == totales.TextMatrix(1, unidad) && rentabilidad == totales.TextMatrix(2, unidad);
    };
    const std::string antes = totales.TextMatrix(1, 1);
    clic(2, 10);
    EXPECT_TRUE(hijo<QPushButton>("cmdCompletar")->isEnabled());
    // This stretches the selection from the current row 2 down to row 5 and leaves the current
    // cell, which is the source of the copy, where it was.
    celdas().setRowSel(5);
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    const std::string valor = celdas().TextMatrix(2, 10);
    // Cell texts are regional and stored values are plain, so both are turned into amounts;
    // compared as texts, equal quantities could differ in their format.
    auto importe = [](const std::string& t) { return gFunciones->TextoAMoneda(t); };
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(importe(linea(r, "Cantidad1")), importe(valor)) << r;
    EXPECT_NE(importe(linea(1, "Cantidad1")), importe(valor));
    EXPECT_EQ(celdas().Row(), 2);
    EXPECT_EQ(celdas().Col(), 10);
    // A changed total shows that the copy reached it; otherwise the comparison with a fresh
    // computation could pass on figures that never moved.
    EXPECT_NE(totales.TextMatrix(1, 1), antes);
    EXPECT_TRUE(totalesAlDia(1));

    // From 5 up to 2: the cell the selection started from is copied up over it.
    celdas().setCurrentCell(5, 11);
    // The current row stays 5 while the selection reaches up to 2, so the source is the bottom
    // cell. Taking the top row as the source would pass the first half of this test and fail here.
    celdas().setRowSel(2);
    const std::string arriba = celdas().TextMatrix(5, 11);
    const std::string primera = linea(1, "Cantidad2");
    user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(importe(linea(r, "Cantidad2")), importe(arriba)) << r;
    // Row 1 lies just above the selection and must keep its quantity, which shows that the upward
    // copy stops at row 2.
    EXPECT_EQ(linea(1, "Cantidad2"), primera);
    EXPECT_TRUE(totalesAlDia(2));
    EXPECT_EQ(celdas().Row(), 5);
    EXPECT_TRUE(user_->allAnswered());
}

TEST_F(VentanaInsert, AFinalisedInsertOpensNoEditorAndKeepsItsLines)
{
    abreInsert("1");
    ASSERT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    const long lineas = count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1");
    clic(1, 8);
    const std::string finalizado = "El Insert: 00000001 Ya esta finalizado\r\nNO puede modificar";
    user_->expectMessage(finalizado);
    QTest::keyClick(&vista(), '7');
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(celdas().Col(), 8) << "the key is refused where it was typed";
    // The same text is expected once for each attempt: the typed key, Delete and the copy button
    // are refused separately.
    user_->expectMessage(finalizado);
    QTest::keyClick(&vista(), Qt::Key_Delete);
    user_->expectMessage(finalizado);
    hijo<QPushButton>("cmdCompletar")->click();   // said, with no question
    espera();
    EXPECT_TRUE(user_->allAnswered());
    // The unchanged count shows that the refused Delete removed no line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1"), lineas);
}

TEST_F(VentanaInsert, TheArticleLookupOnTheEditorFillsTheNewLine)
{
    abreInsert("2");
    QTest::keyClick(&vista(), Qt::Key_Insert);
    espera();
    const int nueva = celdas().Rows() - 1;
    clic(nueva, 1);
    QTest::keyClick(&vista(), ' ');
    espera();
    ASSERT_TRUE(editor().isVisible());
    // Already a line of this Insert: refused.
    eligeEnLista({"100006"});
    user_->expectMessage("El articulo Informado ya existe en el Insert actual");
    QTest::mouseClick(vista().viewport(), Qt::RightButton, {}, punto(nueva, 1));
    espera();
    // After the refusal the editor holds neither the space that opened it nor the refused code,
    // and it stays usable: the second lookup starts from the same cell without reopening it.
    EXPECT_EQ(editor().text(), "");
    eligeEnLista({"100009"});
    QTest::mouseClick(vista().viewport(), Qt::RightButton, {}, punto(nueva, 1));
    espera();
    EXPECT_EQ(sqltext::trim(celdas().TextMatrix(nueva, 1)), "100009");
    // The last column carries the ID of the stored line, so a text there means that picking the
    // article also saved the line.
    EXPECT_FALSE(celdas().TextMatrix(nueva, celdas().Cols() - 1).empty());
    EXPECT_TRUE(user_->allAnswered());
}

TEST_F(VentanaInsert, TickingFinalizarPublishesTheOffersAndShowsTheLabel)
{
    abreInsert("2");
    auto* caja = hijo<QCheckBox>("ChkFinalizar");
    user_->expectMessage("¿Está seguro que desea Finalizar El Insert: 00000002 ?", mb::Yes);
    user_->expectMessage("Insert Finalizado Correctamente.");
    // The click is aimed at the tick box near the left edge. A click at the centre, the default,
    // could fall beyond the caption of a wide check box, where Qt does not toggle it.
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(8, caja->height() / 2));
    espera();
    EXPECT_TRUE(user_->allAnswered());
    // All three lines of Insert 2 are marked, not just the current one. What reaches the price
    // list is checked in FlujoInsert.
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 3);
    EXPECT_TRUE(caja->isChecked());
    EXPECT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    foto("insert_finalizado.png");
}

} // namespace
} // namespace kvo
