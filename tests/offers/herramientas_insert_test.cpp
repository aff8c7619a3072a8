// The Insert window's commands and tools as a salesman drives them on the real window, with the
// Argentine settings: Borrar and Cancelar of an Insert whose lines were stored as they were typed,
// Completar of a markup down to a new line, and what the window shows after each of them.
#include "BorradaAlEscribir.h"
#include "VentanaInsertFixture.h"
#include "data/SqlText.h"
#include "support/LocaleScope.h"
#include "lookup/ListLookupDialog.h"
#include "offers/ReservasVivas.h"
#include <QDialog>
#include <QLabel>

namespace kvo::test {
namespace {

class Herramientas : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        usaComando("VENTAS1", kClaveVentas1);
        argentina_.emplace(argentineLocale());
    }
    void TearDown() override
    {
        VentanaInsert::TearDown();
        argentina_.reset();
    }
    Amount guardado(int row, const std::string& campo) { return Amount::parse(linea(row, campo)).value_or(Amount::fromInt(-1)); }
    std::string estado() { return hijo<QLabel>("lblerror")->text().toStdString(); }
    std::string paginas() { return sqltext::trim(hijo<QLabel>("lblPaginas")->text().toStdString()); }
    std::string total(int unidad) { return ventana_->logica().GridTotales.TextMatrix(1, unidad); }
    // An article of the open Insert 2, which the status line warns of when typed here.
    std::string deOtroInsertAbierto()
    {
        return sqltext::trim(scalar("SELECT IdArticulo FROM V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID LIMIT 1").toText());
    }

    std::optional<LocaleScope> argentina_;
};

// The grid's repaints of its whole layout while one lives: each numbering of the page is one.
struct Repintados : GridObserver {
    explicit Repintados(GridModel& g) : grilla(g) { grilla.addObserver(this); }
    ~Repintados() override { grilla.removeObserver(this); }
    void layoutChanged() override { ++veces; }
    GridModel& grilla;
    int veces = 0;
};

// Lines are stored as they are typed, so a new Insert once loaded is a stored one: Borrar asks and
// deletes it whole (lines, units row, reservation), and its number is free again.
TEST_F(Herramientas, BorrarDeletesALoadedNewInsertWithTheLinesTypedIntoIt)
{
    abre();
    ASSERT_EQ(caja(campo::Numero)->text(), "00000004");
    cargaNueva();
    ASSERT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    escribe(lineaVacia(), 1, "100003");
    escribe(lineaVacia(), 1, QString::fromStdString(deOtroInsertAbierto()));
    ASSERT_EQ(filas("V_MV_VOLANDA", 4), 2);
    ASSERT_NE(estado().find("se encuentra en un Insert Abierto"), std::string::npos) << estado();

    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::No);
    tecla(&vista(), Qt::Key_F9);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().title, "Aviso al Operador");
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 2);
    EXPECT_EQ(reserva(4).toText(), propietario());

    user_->expectMessage("Esta seguro que desea eliminar la Insert?", mb::Yes);
    tecla(&vista(), Qt::Key_F9);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4"), 0);
    EXPECT_TRUE(reserva(4).isEmpty()) << "no reservation row";
    EXPECT_FALSE(ReservasVivas().deOtroPrograma(4)) << "nor a lock on the number kept by this program";
    EXPECT_EQ(caja(campo::Numero)->text(), "00000004");
    // What the window shows is the new document's: no warning about the Insert deleted.
    EXPECT_EQ(estado(), "...");
    EXPECT_EQ(paginas(), "Página        0 de 0");
    EXPECT_EQ(total(1), "0,00");
}

// Cancelar leaves the stored lines where they are and says so; the Insert opens again by its number.
TEST_F(Herramientas, CancelarOfALoadedInsertSaysWhatBecomesOfItsStoredLines)
{
    abre();
    cargaNueva();
    ASSERT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    // No line yet: the Insert stays all the same, its units row stored.
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?", mb::No);
    tecla(&vista(), Qt::Key_F11);
    ASSERT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().back().text, "¿Realmente desea abandonar la carga de datos?\r\nEl Insert 00000004 queda "
                                          "grabado sin líneas: puede volver a abrirlo con su número, o eliminarlo con "
                                          "Borrar [F9].");

    escribe(lineaVacia(), 1, "100003");
    escribe(filaDe("100003"), 8, "1800");
    escribe(filaDe("100003"), 10, "10");
    ASSERT_EQ(total(1), "18000,00");
    user_->expectMessage("¿Realmente desea abandonar la carga de datos?\r\nLa línea del Insert 00000004 ya está grabada y "
                         "queda guardada: puede volver a abrirlo con su número, o eliminarlo con Borrar [F9].",
                         mb::Yes);
    tecla(&vista(), Qt::Key_F11);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 1);
    EXPECT_TRUE(reserva(4).isNull()) << "released";
    EXPECT_EQ(caja(campo::Numero)->text(), "00000005");
    EXPECT_EQ(total(1), "0,00");
    EXPECT_EQ(paginas(), "Página        0 de 0");

    tecleaNumero("4");
    ASSERT_GT(filaDe("100003"), 0);
    EXPECT_EQ(guardado(filaDe("100003"), "Cantidad1"), Amount::fromInt(10));
}

// Grabar sends the focus back to the number box whatever the answer: when it is there already, it
// keeps the colour of the box being typed in.
TEST_F(Herramientas, GrabarKeepsTheFocusColourOfTheNumberBoxThatHoldsIt)
{
    abre();
    caja(campo::Numero)->setFocus();
    espera();
    ASSERT_TRUE(caja(campo::Numero)->hasFocus());
    const QColor enFoco = caja(campo::Numero)->palette().color(QPalette::Active, QPalette::Base);
    ASSERT_NE(enFoco, QColor(Qt::white));
    user_->expectMessage("¿Está seguro que desea Grabar El Insert: 00000004 ?", mb::No);
    tecla(caja(campo::Numero), Qt::Key_F8);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(caja(campo::Numero)->hasFocus());
    EXPECT_EQ(caja(campo::Numero)->palette().color(QPalette::Active, QPalette::Base), enFoco);
    EXPECT_EQ(caja(campo::FechaCarga)->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

// A markup copied down by Completar waits on the new row and gives the offer once the code arrives,
// as a typed one does; every amount typed or computed shows as a stored one.
TEST_F(Herramientas, CompletarOfAMarkupDownToTheNewRowPricesItWhenItsCodeArrives)
{
    abre();
    cargaNueva();
    ASSERT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled());
    const int r1 = lineaVacia();
    escribe(r1, 1, "100003");
    escribe(r1, 9, "20");
    // 1459.61 at 20 % is 1751.53 net, 2119.35 with the list's VAT.
    EXPECT_EQ(celdas().TextMatrix(r1, 9), "20,00");
    EXPECT_EQ(celdas().TextMatrix(r1, 8), "2119,35");
    EXPECT_EQ(celdas().TextMatrix(r1, 5), "1459,61");
    escribe(r1, 10, "10");
    EXPECT_EQ(celdas().TextMatrix(r1, 10), "10,00");
    const int r2 = lineaVacia();
    ASSERT_GT(r2, r1);

    clic(r1, 9);
    for (int r = r1; r < r2; ++r)
        QTest::keyClick(&vista(), Qt::Key_Down, Qt::ShiftModifier);
    espera();
    ASSERT_EQ(celdas().RowSel(), r2);
    user_->expectMessage("Muy importante...", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    hijo<QPushButton>("cmdCompletar")->click();
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(celdas().TextMatrix(r2, 9), "20,00");

    escribe(r2, 1, "100004");
    // 2266.05 at 20 % is 2719.26 net, 3290.30 with VAT.
    EXPECT_EQ(guardado(r2, "MupActual"), Amount::fromInt(20));
    EXPECT_EQ(guardado(r2, "PrecioOferta"), Amount::parse("3290.30").value());
    EXPECT_EQ(celdas().TextMatrix(r2, 8), "3290,30");
    EXPECT_EQ(guardado(r1, "PrecioOferta"), Amount::parse("2119.35").value());
}

// Completar over a selection made upward copies the cell it started from; on the code of a new line
// being typed it is off (a code is each line's own): the click stores the code, as a click on any
// button does, and the stored line keeps it.
TEST_F(Herramientas, CompletarCopiesUpwardAndLeavesACodeBeingTypedAlone)
{
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 4);
    escribe(3, 10, "3");
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(3, 10));
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(1, 10));
    espera();
    user_->expectMessage("Muy importante...", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(guardado(r, "Cantidad1"), Amount::fromInt(3)) << r;
        EXPECT_EQ(celdas().TextMatrix(r, 10), "3,00") << r;
    }
    EXPECT_EQ(celdas().Row(), 3);

    tecla(&vista(), Qt::Key_Insert);
    ASSERT_EQ(celdas().Row(), 4);
    ASSERT_EQ(celdas().Col(), 1);
    QTest::keyClicks(&vista(), "1");
    espera();
    ASSERT_TRUE(editor().isVisible());
    QTest::keyClicks(&editor(), "00027");
    EXPECT_FALSE(hijo<QPushButton>("cmdCompletar")->isEnabled());
    QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(filaDe("100027"), 4);
    EXPECT_EQ(estado().find("ya existe"), std::string::npos) << estado();
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 4);
    // The stored line's code takes no typing.
    clic(4, 1);
    QTest::keyClicks(&vista(), "9");
    espera();
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(filaDe("100027"), 4);
    EXPECT_TRUE(user_->allAnswered());
}

// Completar meets a line another user deleted after it was found: that write is refused and said,
// the line leaves the grid, the copy goes on over the lines below it and the cursor goes back to
// the cell copied; made downward, upward over a line above it, and upward from a last line deleted.
TEST_F(Herramientas, CompletarOverALineDeletedMeanwhileRefusesItAndGoesOn)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100011', 2, 100)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100012', 2, 100)");
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 6);
    const struct {
        int desde, hasta, borrada, fila;   // the selection, the row deleted, the cursor's row after
        const char* valor;
    } casos[] = {{1, 3, 2, 1, "6"}, {3, 1, 2, 2, "8"}, {3, 2, 3, 2, "9"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.desde) + " to " + std::to_string(c.hasta));
        escribe(c.desde, 10, c.valor);
        const int filasAntes = celdas().Rows();
        const std::string id = celdas().TextMatrix(c.borrada, celdas().Cols() - 1);
        const std::string codigo = sqltext::trim(celdas().TextMatrix(c.borrada, 1));
        BorradaAlEscribir otro(id);
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(c.desde, 10));
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(c.hasta, 10));
        espera();
        Repintados repintados(celdas());
        user_->expectMessage("Muy importante...", mb::Yes);
        user_->expectMessage("La línea del articulo " + codigo + " ya no está en el Insert: otro usuario la borró. No se grabó.");
        user_->expectMessage("Proceso Finalizado!!!");
        QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(otro.borrada);
        EXPECT_EQ(repintados.veces, 2) << "the line taken away, and the page numbered once";
        ASSERT_EQ(celdas().Rows(), filasAntes - 1);
        EXPECT_EQ(filas("V_MV_VOLANDA", 2), celdas().Rows() - 1);
        EXPECT_EQ(filaDe(codigo), -1);
        for (int r = 1; r < celdas().Rows(); ++r)
            EXPECT_EQ(celdas().TextMatrix(r, 0), std::to_string(r));
        // The selection, one line shorter.
        for (int r = std::min(c.desde, c.hasta); r < std::max(c.desde, c.hasta); ++r) {
            EXPECT_EQ(guardado(r, "Cantidad1"), Amount::fromInt(std::stoi(c.valor))) << r;
            EXPECT_EQ(celdas().TextMatrix(r, 10), std::string(c.valor) + ",00") << r;
        }
        EXPECT_EQ(celdas().Row(), c.fila);
        EXPECT_FALSE(editor().isVisible());
        const std::string totalMostrado = total(1);
        ventana_->logica().Actualizartotales();
        EXPECT_EQ(total(1), totalMostrado) << "the totals of the lines stored";
    }
}

// Completar numbers the page once, not once for each line it stores, and the numbers are those
// the page showed.
TEST_F(Herramientas, CompletarNumbersThePageOnce)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100011', 2, 100)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100012', 2, 100)");
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 6);
    escribe(1, 10, "4");
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(1, 10));
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(5, 10));
    espera();
    Repintados repintados(celdas());
    user_->expectMessage("Muy importante...", mb::Yes);
    user_->expectMessage("Proceso Finalizado!!!");
    QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(repintados.veces, 1);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(celdas().TextMatrix(r, 0), std::to_string(r));
        EXPECT_EQ(guardado(r, "Cantidad1"), Amount::fromInt(4)) << r;
    }
}

// The header after a lookup, and the units lookup opened over units already chosen.
TEST_F(Herramientas, TheUnitsLookupStartsFromTheUnitsChosenAndLeavesNoFocusColourBehind)
{
    exec("INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES ('3', 'Sucursal Roldán')");
    frmInsert& v = abre();
    EXPECT_EQ(paginas(), "Página        0 de 0") << "no Insert loaded";
    EXPECT_EQ(total(1), "0,00");
    caja(campo::UNegocio)->setFocus();
    QTest::keyClicks(caja(campo::UNegocio), "1,2");
    espera();
    // The lookup is a window of its own: the box loses the focus to it, and the desktop gives
    // the window its activation back only after the lookup has returned.
    std::string marcadas;
    QDialog consulta;
    user_->expectModal("Lib_FrmCons3", [&](ModalDialog& d) {
        auto& lista = dynamic_cast<ListLookupDialog&>(d);
        marcadas = lista.ValoresDefault;
        consulta.show();
        consulta.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&consulta));
        lista.Valores = {Variant("1"), Variant("3")};
        lista.ValorDevuelto = Variant("1");
    });
    QTest::mouseClick(caja(campo::UNegocio), Qt::RightButton);
    espera();
    consulta.hide();
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    espera();
    EXPECT_EQ(marcadas, "1|2");
    EXPECT_EQ(caja(campo::UNegocio)->text(), "1,3");
    EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->hasFocus());
    EXPECT_EQ(caja(campo::UNegocio)->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
}

// Completar made upward whose starting line another user deleted meanwhile ends on the row it
// started from, now the next line's, never on the row above it.
TEST_F(Herramientas, CompletarWhoseStartingLineWasDeletedMeanwhileEndsOnTheRowItStartedFrom)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100011', 2, 100)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100012', 2, 100)");
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 6);
    escribe(3, 10, "7");
    const std::string codigo = sqltext::trim(celdas().TextMatrix(3, 1));
    const std::string siguiente = sqltext::trim(celdas().TextMatrix(4, 1));
    BorradaAlEscribir otro(celdas().TextMatrix(3, celdas().Cols() - 1));
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(3, 10));
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(1, 10));
    espera();
    user_->expectMessage("Muy importante...", mb::Yes);
    user_->expectMessage("La línea del articulo " + codigo + " ya no está en el Insert: otro usuario la borró. No se grabó.");
    user_->expectMessage("Proceso Finalizado!!!");
    QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(otro.borrada);
    ASSERT_EQ(celdas().Rows(), 5);
    EXPECT_EQ(celdas().Row(), 3);
    EXPECT_EQ(celdas().Col(), 10);
    EXPECT_EQ(sqltext::trim(celdas().TextMatrix(3, 1)), siguiente);
    for (int r = 1; r < 3; ++r)
        EXPECT_EQ(guardado(r, "Cantidad1"), Amount::fromInt(7)) << r;
}

} // namespace
} // namespace kvo::test
