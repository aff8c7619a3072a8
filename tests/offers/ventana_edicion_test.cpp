// Typing into the real Insert window as a user does, keys going where the focus is (on a virtual X
// display in offers_ventana_edicion_xcb): what is typed on a new line before its code stays on the
// line and goes in with it, the current cell is always a row of the grid, and the number boxes
// (the page size "Registros", the Insert number, a cell) take the editing keys.
#include "PricingDb.h"
#include "VentanaInsertFixture.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <map>

namespace kvo::test {
namespace {

class EdicionVentana : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        usaComando("VENTAS1", kClaveVentas1);
    }
    QWidget* foco() { return QApplication::focusWidget(); }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(foco(), nullptr);
        QTest::keyClick(foco(), k, m);
        espera();
    }
    // Types into a cell: a click on it, the first key opens the editor, Enter leaves it; every key
    // goes to the control that has the focus.
    void escribe(int row, int col, const QString& texto)
    {
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(row, col));
        espera();
        ASSERT_EQ(foco(), &vista());
        QTest::keyClicks(foco(), texto.left(1));
        espera();
        ASSERT_TRUE(editor().isVisible()) << row << "," << col;
        ASSERT_EQ(foco(), &editor());
        QTest::keyClicks(foco(), texto.mid(1));
        tecla(Qt::Key_Return);
        enLaGrilla();
    }
    // The current cell is a row of the grid, and the grid has the focus.
    void enLaGrilla()
    {
        EXPECT_GE(celdas().Row(), celdas().FixedRows());
        EXPECT_LT(celdas().Row(), celdas().Rows()) << "the current cell past the last row";
        EXPECT_EQ(foco(), &vista());
    }
    // New Insert 00000004 on Minorista for units 1 and 2, loaded.
    void nuevoInsert()
    {
        abre();
        cargaNueva();
        ASSERT_EQ(caja(campo::Numero)->text(), "00000004");
        ASSERT_EQ(celdas().Cols(), 13);
    }
    Amount guardado(int row, const std::string& campo) { return Amount::parse(linea(row, campo)).value_or(Amount()); }
    // Types `texto` into the current cell as the user does (the first key opens the editor) and
    // leaves it with `salida`; with no text, `salida` goes to the grid.
    void teclea(const QString& texto, Qt::Key salida = Qt::Key_Return)
    {
        if (!texto.isEmpty()) {
            QTest::keyClicks(foco(), texto.left(1));
            espera();
            ASSERT_TRUE(editor().isVisible());
            QTest::keyClicks(foco(), texto.mid(1));
        }
        tecla(salida);
    }
    void clicEn(int row, int col)
    {
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(row, col));
        espera();
    }
    long pagina() { return ventana_->grilla().PaginaActual(); }
    // The page loaded afresh: lines added and never stored go.
    void vaAPagina(long p)
    {
        ventana_->grilla().CargarPagina(p == 1 ? 2 : 1);
        ventana_->grilla().CargarPagina(p);
        espera();
    }
    void proximaFila(bool tildada)
    {
        auto* caja = hijo<QCheckBox>("chkRetorno");
        if (caja->isChecked() != tildada)
            caja->click();
        espera();
    }
    // Insert 2 with nine lines more at a cost of 100 (12 lines), in pages of 5 typed in "Registros":
    // pages of lines 1-5, 6-10 and 11-12.
    void abreDocePaginado()
    {
        for (int i = 10; i <= 18; ++i)
            exec("INSERT INTO V_MV_VOLANDA (IdArticulo, Costo, PrecioOferta, MupActual, Cantidad1, Cantidad2, IDInsert) "
                 "VALUES ('1000" + std::to_string(i) + "', 100, 0, 0, 0, 0, 2)");
        abreInsert("2");
        ASSERT_EQ(celdas().Rows(), 13);
        QTest::mouseClick(registros()->lineEdit(), Qt::LeftButton);
        espera();
        tecla(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(foco(), "5");
        tecla(Qt::Key_Return);
        ASSERT_EQ(ventana_->grilla().UltimaPagina(), 3);
        ASSERT_EQ(celdas().Rows(), 6);
    }
    // The value of the k-th line of Insert 2 (from 0, in the grid's order).
    Amount deLinea(int k, const std::string& campo)
    {
        return Amount::parse(scalar("SELECT " + campo + " FROM V_MV_VOLANDA WHERE IDInsert = 2 ORDER BY ID LIMIT 1 OFFSET "
                                    + std::to_string(k))
                                 .toText())
            .value_or(Amount::fromInt(-1));
    }
    // Pastes `texto` over a box's text (an empty text erases it).
    void pega(QLineEdit* c, const QString& texto)
    {
        c->setFocus();
        espera();
        c->selectAll();
        if (texto.isEmpty()) {
            tecla(Qt::Key_Delete);
        } else {
            QApplication::clipboard()->setText(texto);
            tecla(Qt::Key_V, Qt::ControlModifier);
        }
    }
    static Amount monto(const char* t) { return Amount::parse(t).value(); }
    QComboBox* registros() { return ventana_->grilla().findChild<QComboBox*>("CboRegistros"); }
};

// Offer, markup or a quantity typed on a new line first, its code second: every value is stored
// with the line, the other of offer and markup computed from the one typed (Minorista includes
// VAT: 6000 is -1.6722 % over 100009's cost of 5043.01; 20 % over 100004's 2266.05 is 3290.30).
TEST_F(EdicionVentana, WhatIsTypedBeforeTheCodeStaysOnTheLineAndGoesInWithIt)
{
    nuevoInsert();
    const struct {
        int columna;
        const char* antes;
        const char* codigo;
        const char* oferta;
        const char* markup;
        const char* cantidad2;
    } casos[] = {
        {8, "6000", "100009", "6000", "-1.6722", "0"},
        {9, "20", "100004", "3290.3", "20", "0"},
        {11, "5", "100001", "0", "0", "5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const int r = filaDe("");
        ASSERT_GT(r, 0);
        escribe(r, c.columna, c.antes);
        EXPECT_EQ(gFunciones->TextoAMoneda(celdas().TextMatrix(r, c.columna)), monto(c.antes))
            << "what was typed stays on the line";
        EXPECT_EQ(celdas().Row(), r) << "Enter leads to the line's own code";
        EXPECT_EQ(celdas().Col(), 1);
        EXPECT_EQ(filaDe(""), r) << "the line waits for its code";
        escribe(r, 1, c.codigo);
        ASSERT_FALSE(celdas().TextMatrix(r, celdas().Cols() - 1).empty()) << "stored";
        EXPECT_EQ(guardado(r, "PrecioOferta"), monto(c.oferta));
        EXPECT_EQ(guardado(r, "MupActual"), monto(c.markup));
        EXPECT_EQ(guardado(r, "Cantidad2"), monto(c.cantidad2));
        EXPECT_EQ(gFunciones->TextoAMoneda(celdas().TextMatrix(r, 8)), monto(c.oferta));
        EXPECT_EQ(gFunciones->TextoAMoneda(celdas().TextMatrix(r, 9)), monto(c.markup));
        if (filaDe("") < 0)
            tecla(Qt::Key_Insert);
    }
    EXPECT_EQ(filas("V_MV_VOLANDA", 4), 3);
    EXPECT_TRUE(user_->allAnswered());
}

// Enter on the offer of the last line stores it and opens a new line at its code, where the next
// article is typed.
TEST_F(EdicionVentana, EnterOnTheLastLinesOfferOpensTheNextLine)
{
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 4);
    escribe(3, 8, "7000");
    EXPECT_EQ(guardado(3, "PrecioOferta"), monto("7000"));
    ASSERT_EQ(celdas().Rows(), 5);
    EXPECT_EQ(celdas().Row(), 4);
    EXPECT_EQ(celdas().Col(), 1);
    EXPECT_EQ(foco(), &vista());
    EXPECT_TRUE(user_->allAnswered());
}

// The demo's Insert 2: the Insert key adds a line, 3 in unit 1 and Enter keep it, and its code
// stores it with that quantity.
TEST_F(EdicionVentana, ANewLineOfAStoredInsertKeepsWhatIsTypedOnIt)
{
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 4);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(3, 10));
    espera();
    tecla(Qt::Key_Insert);
    ASSERT_EQ(celdas().Rows(), 5);
    escribe(4, 10, "3");
    EXPECT_EQ(celdas().Rows(), 5) << "the new line stays";
    EXPECT_EQ(celdas().TextMatrix(4, 10), regional("3.00")) << "shown as a stored quantity";
    escribe(4, 1, "100009");
    ASSERT_FALSE(celdas().TextMatrix(4, celdas().Cols() - 1).empty());
    EXPECT_EQ(guardado(4, "Cantidad1"), monto("3"));
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 4);
}

// "Registros" (2000 after the load): Ctrl+A and 10 make it 10; End and BackSpace erase; what is
// typed and left without Enter changes nothing. The same keys edit the Insert number and a cell.
TEST_F(EdicionVentana, TheNumberBoxesTakeTheEditingKeys)
{
    abre();
    QLineEdit* numero = caja(campo::Numero);
    numero->setFocus();
    espera();
    tecla(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco(), "25");
    EXPECT_EQ(numero->text(), "25");
    tecla(Qt::Key_End);
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(numero->text(), "2");
    tecla(Qt::Key_Return);
    ASSERT_EQ(numero->text(), "00000002");

    QLineEdit* caja = registros()->lineEdit();
    ASSERT_EQ(caja->text(), "2000");
    QTest::mouseClick(caja, Qt::LeftButton);
    espera();
    ASSERT_TRUE(foco() == caja || foco() == registros());
    tecla(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco(), "10");
    EXPECT_EQ(caja->text(), "10");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ventana_->grilla().PageSize(), 10);
    EXPECT_EQ(caja->text(), "10");
    EXPECT_EQ(foco(), &vista()) << "the grid takes the focus back";
    QTest::mouseClick(caja, Qt::LeftButton);
    espera();
    tecla(Qt::Key_End);
    for (int i = 0; i < 2; ++i)
        tecla(Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "");
    QTest::keyClicks(foco(), "2");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ventana_->grilla().PageSize(), 2);
    EXPECT_EQ(ventana_->grilla().UltimaPagina(), 2);
    // Typed and left with the mouse: the box shows the page size again, and nothing reloads.
    QTest::mouseClick(caja, Qt::LeftButton);
    espera();
    tecla(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco(), "5");
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(1, 10));
    espera();
    EXPECT_EQ(ventana_->grilla().PageSize(), 2);
    EXPECT_EQ(caja->text(), "2");

    // A quantity's cell: BackSpace and Ctrl+A as in any box.
    QTest::keyClicks(foco(), "4");
    espera();
    ASSERT_EQ(foco(), &editor());
    QTest::keyClicks(foco(), "5");
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(editor().text(), "4");
    tecla(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco(), "7");
    EXPECT_EQ(editor().text(), "7");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linea(1, "Cantidad1"), "7");
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(user_->shown().empty());
}

// What F3, "Consultar [F3]", the right button, Esc and a paste (Ctrl+V, Shift+Insert) do on each kind
// of cell of the demo's Insert 2, outside an edit: the lookup opens on the code of a line without
// one only; elsewhere nothing opens, nothing is said and the line stored stays as it was. A paste
// opens the editor holding the text pasted, as typing it does.
TEST_F(EdicionVentana, TheLookupEscAndAPasteActOnlyWhereTheyApply)
{
    abreInsert("2");
    ASSERT_EQ(celdas().Rows(), 4);
    escribe(1, 10, "5");
    escribe(2, 11, "7");
    clic(3, 8);
    tecla(Qt::Key_Insert);
    ASSERT_EQ(celdas().Rows(), 5);
    enum Orden { F3, Boton, Derecho, Esc };
    const char* const nombres[] = {"F3", "Consultar", "the right button", "Esc"};
    const struct {
        int fila, col;
        const char* clase;
    } celdasTabla[] = {{1, 10, "a quantity"}, {1, 8, "the offer"}, {2, 9, "the markup"}, {2, 11, "a quantity"},
                       {3, 2, "a description"}, {4, 1, "the code of a new line"}, {4, 8, "the offer of a new line"}};
    const char* campos[] = {"PrecioOferta", "MupActual", "Cantidad1", "Cantidad2"};
    std::map<std::string, Amount> antes;
    for (int r = 1; r <= 3; ++r)
        for (const char* c : campos)
            antes[std::to_string(r) + c] = guardado(r, c);
    for (const auto& celda : celdasTabla)
        for (const Orden orden : {F3, Boton, Derecho, Esc}) {
            SCOPED_TRACE(std::string(celda.clase) + " with " + nombres[orden]);
            QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(celda.fila, celda.col));
            espera();
            const std::string texto = celdas().TextMatrix(celda.fila, celda.col);
            const bool consulta = celda.col == 1 && orden != Esc;
            if (consulta)
                eligeEnLista({});   // the lookup left without a choice
            if (orden == F3 || orden == Esc)
                tecla(orden == F3 ? Qt::Key_F3 : Qt::Key_Escape);
            else if (orden == Boton)
                QTest::mouseClick(hijo<Vorbex>("Vorbex1")->boton("CONSULTAR"), Qt::LeftButton);
            else
                QTest::mouseClick(vista().viewport(), Qt::RightButton, {}, punto(celda.fila, celda.col));
            espera();
            // Anything else shown fails the test as it shows.
            EXPECT_TRUE(user_->allAnswered()) << "the lookup opens on a line's code";
            EXPECT_FALSE(editor().isVisible());
            EXPECT_EQ(celdas().TextMatrix(celda.fila, celda.col), texto);
            EXPECT_EQ(hijo<QLabel>("lblerror")->text(), "...");
        }
    for (int r = 1; r <= 3; ++r)
        for (const char* c : campos)
            EXPECT_EQ(guardado(r, c), antes[std::to_string(r) + c]) << c << " of row " << r;
    EXPECT_EQ(guardado(1, "Cantidad1"), monto("5"));
    EXPECT_EQ(guardado(2, "Cantidad2"), monto("7"));
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 3);

    // A paste is the text typed: the first line, without the blanks around it; Enter stores it.
    const struct {
        int fila, col;
        const char* portapapeles;
        bool shiftInsert;
        const char* editor;
        const char* campo;
        const char* guardado;
    } pegados[] = {
        {1, 8, "4321", false, "4321", "PrecioOferta", "4321"},
        {2, 10, " 12 ", true, "12", "Cantidad1", "12"},
        {2, 11, "8\r\n9\r\n", false, "8", "Cantidad2", "8"},
        {4, 1, "100003", true, "100003", "IdArticulo", "100003"},
    };
    for (const auto& p : pegados) {
        SCOPED_TRACE(p.portapapeles);
        QApplication::clipboard()->setText(QString::fromLatin1(p.portapapeles));
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(p.fila, p.col));
        espera();
        const int filas = celdas().Rows();
        if (p.shiftInsert)
            tecla(Qt::Key_Insert, Qt::ShiftModifier);
        else
            tecla(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(editor().isVisible());
        EXPECT_EQ(editor().text().toStdString(), p.editor);
        EXPECT_EQ(editor().cursorPosition(), editor().text().size()) << "the caret after the text";
        EXPECT_EQ(celdas().Rows(), filas) << "Shift+Insert adds no line";
        tecla(Qt::Key_Return);
        if (p.col == 1)
            EXPECT_EQ(sqltext::trim(linea(p.fila, p.campo)), p.guardado);
        else
            EXPECT_EQ(guardado(p.fila, p.campo), monto(p.guardado));
    }
    // Past the cell's 25 characters the paste is cut where the editor cuts it: what is stored is what
    // the clerk sees.
    QApplication::clipboard()->setText(QString(30, QChar(0xF1)));
    clic(2, 10);
    tecla(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), QString(25, QChar(0xF1)));
    EXPECT_EQ(ventana_->logica().TxtEdit.Text, editor().text().toStdString());
    tecla(Qt::Key_Escape);
    // Blanks only are nothing to type.
    QApplication::clipboard()->setText("  \n");
    clic(2, 10);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(editor().isVisible());
    // Backspace opens the editor on the cell's own text, as a double click does.
    clic(2, 10);
    const QString doce = celdas().TextMatrix(2, 10).c_str();
    tecla(Qt::Key_Backspace);
    ASSERT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().text(), doce);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(editor().isVisible());
    // On a cell that takes nothing the paste is refused where the clerk sees it.
    QApplication::clipboard()->setText("4321");
    clic(1, 2);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_NE(hijo<QLabel>("lblerror")->text().toStdString().find("no se puede modificar"), std::string::npos);
    EXPECT_TRUE(user_->allAnswered());
}

// A quantity being typed: F3 and "Consultar [F3]" leave the edit open with what was typed, which
// Enter then stores.
TEST_F(EdicionVentana, TheLookupKeepsAQuantityBeingTyped)
{
    abreInsert("2");
    for (const bool boton : {false, true}) {
        SCOPED_TRACE(boton ? "Consultar [F3]" : "F3");
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(1, boton ? 11 : 10));
        espera();
        QTest::keyClicks(foco(), "9");
        espera();
        if (boton)
            QTest::mouseClick(hijo<Vorbex>("Vorbex1")->boton("CONSULTAR"), Qt::LeftButton);
        else
            tecla(Qt::Key_F3);
        espera();
        ASSERT_TRUE(editor().isVisible());
        EXPECT_EQ(editor().text(), "9");
        EXPECT_EQ(guardado(1, boton ? "Cantidad2" : "Cantidad1"), monto(boton ? "24" : "48"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(guardado(1, boton ? "Cantidad2" : "Cantidad1"), monto("9"));
    }
    EXPECT_TRUE(user_->shown().empty());
}

// A finalised Insert is never written: F3 on a quantity, a paste and Esc change no line; the paste
// is refused with the message typing gets.
TEST_F(EdicionVentana, NothingWritesIntoAFinalisedInsert)
{
    abreInsert("1");
    ASSERT_TRUE(hijo<QLabel>("lblFinalizada")->isVisible());
    const int r = filaDe("100001");
    ASSERT_GT(r, 0);
    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(r, 10));
    espera();
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F3);
    QTest::mouseClick(vista().viewport(), Qt::RightButton, {}, punto(r, 10));
    espera();
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(user_->shown().empty());
    QApplication::clipboard()->setText("4321");
    user_->expectMessage("Ya esta finalizado");
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(guardado(r, "Cantidad1"), monto("24"));
    EXPECT_EQ(guardado(r, "Cantidad2"), monto("12"));
    EXPECT_EQ(guardado(r, "PrecioOferta"), monto("1848.77"));
}

// The header boxes that look nothing up keep what was typed in them: F3 or the right button in the
// number or a validity box neither empties it nor checks it.
TEST_F(EdicionVentana, TheLookupLeavesTheHeaderBoxesAsTyped)
{
    abre();
    const struct {
        int caja;
        const char* texto;
    } casos[] = {{campo::Numero, "77"}, {campo::VigenciaDesde, "3"}, {campo::VigenciaHasta, "31/1"}};
    for (const auto& c : casos)
        for (const bool derecho : {false, true}) {
            SCOPED_TRACE(std::to_string(c.caja) + (derecho ? " right button" : " F3"));
            caja(c.caja)->setFocus();
            espera();
            const QString propuesto = caja(c.caja)->text();
            tecla(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(foco(), c.texto);
            if (derecho)
                QTest::mouseClick(caja(c.caja), Qt::RightButton);
            else
                tecla(Qt::Key_F3);
            espera();
            EXPECT_EQ(caja(c.caja)->text().toStdString(), c.texto);
            EXPECT_EQ(foco(), caja(c.caja));
            // Put back, the box is left with no message.
            tecla(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(foco(), propuesto);
        }
    EXPECT_TRUE(user_->shown().empty());
}

// Offers typed down the column of a paged grid: Enter goes from a page's last line to the next
// page's first, "Proxima Fila" too, and past the last page's last line a new line opens; every
// line keeps its own offer.
TEST_F(EdicionVentana, OffersTypedDownThePagesKeepEachLinesOwn)
{
    abreDocePaginado();
    clicEn(1, 8);
    for (int k = 0; k < 12; ++k) {
        if (k == 7) {
            proximaFila(true);
            clicEn(3, 8);
        }
        SCOPED_TRACE(k);
        ASSERT_EQ(pagina(), 1 + k / 5);
        ASSERT_EQ(celdas().Row(), 1 + k % 5);
        ASSERT_EQ(celdas().Col(), 8);
        teclea(QString::number(1000 + 100 * k));
    }
    const char* ofertas[] = {"1000", "1100", "1200", "1300", "1400", "1500", "1600",
                             "1700", "1800", "1900", "2000", "2100"};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(deLinea(k, "PrecioOferta"), monto(ofertas[k])) << k;
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 12);
    // Past the last line, "Proxima Fila" opens a new one below, in the same column.
    EXPECT_EQ(pagina(), 3);
    EXPECT_EQ(celdas().Rows(), 4);
    EXPECT_EQ(celdas().Row(), 3);
    EXPECT_EQ(celdas().Col(), 8);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(user_->shown().empty());
}

// Where each move goes from a page's last line: the next page's first line while one follows,
// else the same as on a grid of one page. An empty text is the key pressed on the grid.
TEST_F(EdicionVentana, EveryMoveFromAPagesLastLineGoesOnToTheNextPage)
{
    abreDocePaginado();
    // "Registros" keeps its pages of 5: letters pasted stay out, an empty size is refused.
    QLineEdit* registro = registros()->lineEdit();
    pega(registro, "abc");
    EXPECT_EQ(registro->text(), "5");
    pega(registro, "");
    user_->expectMessage("El tamaño de la página debe ser un número de registros, de 1 a 2000 por página.");
    tecla(Qt::Key_Return);
    EXPECT_EQ(ventana_->grilla().PageSize(), 5);
    EXPECT_EQ(ventana_->grilla().UltimaPagina(), 3);
    const struct {
        long pagina;
        int row, col;
        bool proximaFila;
        const char* texto;
        Qt::Key salida;
        long paginaTras;
        int rowTras, colTras, filasTras;
        const char* caso;
    } casos[] = {
        {1, 5, 11, false, "8", Qt::Key_Tab, 2, 1, 8, 6, "Tab from the last unit: the next page's offer"},
        {1, 5, 10, true, "7", Qt::Key_Return, 2, 1, 10, 6, "Proxima Fila: the next page, same column"},
        {1, 5, 5, true, "", Qt::Key_Return, 2, 1, 5, 6, "Enter on the cost, Proxima Fila: the next page"},
        {1, 5, 5, false, "", Qt::Key_Return, 1, 5, 6, 6, "Enter on the cost: one column right"},
        {3, 2, 11, false, "6", Qt::Key_Tab, 3, 2, 11, 3, "Tab past the last line stays"},
        {3, 2, 8, false, "1200", Qt::Key_Return, 3, 3, 1, 4, "Enter on the last offer: a new line's code"},
        {3, 2, 10, true, "5", Qt::Key_Return, 3, 3, 10, 4, "Proxima Fila on the last line: a new line below"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        vaAPagina(c.pagina);
        proximaFila(c.proximaFila);
        clicEn(c.row, c.col);
        const std::string id = celdas().TextMatrix(c.row, celdas().Cols() - 1);
        teclea(c.texto, c.salida);
        EXPECT_EQ(pagina(), c.paginaTras);
        EXPECT_EQ(celdas().Row(), c.rowTras);
        EXPECT_EQ(celdas().Col(), c.colTras);
        EXPECT_EQ(celdas().Rows(), c.filasTras);
        if (*c.texto) {
            const std::string campo = c.col == 8 ? "PrecioOferta" : c.col == 10 ? "Cantidad1" : "Cantidad2";
            EXPECT_EQ(Amount::parse(scalar("SELECT " + campo + " FROM V_MV_VOLANDA WHERE ID = " + id).toText()),
                      monto(c.texto));
        }
    }
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), 12);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(user_->shown().size(), 1u);
}

// The VAT-including list Minorista of Insert 2: a markup of 0 is the cost with its 21 % VAT, one
// below 0 the same formula under the cost; the stored markup is the one that gave the offer. No
// offer below 0 is taken, typed or given by a markup.
TEST_F(EdicionVentana, AMarkupOfZeroOrBelowKeepsTheVatAndNoOfferGoesBelowZero)
{
    abreInsert("2");
    const struct {
        int row, col;
        const char* valor;
        const char* mensaje;   // nullptr: taken
        const char* oferta;
        const char* markup;
    } casos[] = {
        {1, 9, "0", nullptr, "3048.56", "0"},      // 2519.47 at cost, and its VAT
        {2, 9, "-10", nullptr, "2499.33", "-10"},  // 2295.07 less 10 % is 2065.56, and its VAT
        {3, 9, "10", nullptr, "7228.00", "10"},    // 5430.50 and 10 % is 5973.55, and its VAT
        {1, 9, "-100", nullptr, "0.00", "-100"},
        {1, 9, "-150", "El markup no puede ser menor a -100: la oferta sería menor a 0.", "0.00", "-100"},
        {2, 8, "-5", "La oferta no puede ser menor a 0.", "2499.33", "-10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        clicEn(c.row, c.col);
        teclea(QString::fromStdString(regional(c.valor)));
        if (c.mensaje) {
            EXPECT_TRUE(editor().isVisible()) << "refused: the editor stays";
            tecla(Qt::Key_Escape);
        }
        EXPECT_EQ(guardado(c.row, "PrecioOferta"), monto(c.oferta));
        EXPECT_EQ(guardado(c.row, "MupActual"), monto(c.markup));
        EXPECT_EQ(celdas().TextMatrix(c.row, 8), regional(c.oferta));
    }
    EXPECT_TRUE(user_->allAnswered());
}

// A line the Insert key adds below the last: from the offer of the line above, Enter goes to the
// new line's code; the code given, the line shows 0,00 where it stored 0 (empty is for a value
// waiting for a quotation).
TEST_F(EdicionVentana, ANewLineGivenItsCodeShowsTheZerosItStored)
{
    abreInsert("2");
    clicEn(3, 10);
    tecla(Qt::Key_Insert);
    ASSERT_EQ(celdas().Rows(), 5);
    clicEn(3, 8);
    teclea("4321");
    EXPECT_EQ(celdas().Row(), 4);
    EXPECT_EQ(celdas().Col(), 1) << "a new line goes on at its code";
    teclea("100009");
    ASSERT_FALSE(celdas().TextMatrix(4, celdas().Cols() - 1).empty()) << "stored";
    for (int c : {8, 9, 10, 11}) {
        EXPECT_EQ(celdas().TextMatrix(4, c), regional("0.00")) << c;
        EXPECT_EQ(guardado(4, c == 8 ? "PrecioOferta" : c == 9 ? "MupActual" : c == 10 ? "Cantidad1" : "Cantidad2"),
                  Amount()) << c;
    }
    EXPECT_TRUE(user_->allAnswered());
}

// The finalised Insert 1: a character, the space bar or a double click on an offer say so, and
// open nothing.
TEST_F(EdicionVentana, EveryKeyThatWouldOpenAnOfferOfAFinalisedInsertSaysItIsFinalised)
{
    abreInsert("1");
    const std::function<void()> formas[] = {
        [&] { QTest::keyClicks(foco(), "7"); },
        [&] { QTest::keyClick(foco(), Qt::Key_Space); },
        [&] { QTest::mouseDClick(vista().viewport(), Qt::LeftButton, {}, punto(1, 8)); },
    };
    for (const auto& forma : formas) {
        clicEn(1, 8);
        user_->expectMessage("El Insert: 00000001 Ya esta finalizado");
        forma();
        espera();
        EXPECT_FALSE(editor().isVisible());
        EXPECT_TRUE(user_->allAnswered());
    }
    EXPECT_EQ(linea(1, "PrecioOferta"), "1848.77");
}

// The header of a new Insert refuses, where it is left and at "&Cargar  >>>", a load date that is
// no date, business units that are not the units there are once each, and a number longer than
// eight digits (pasted whole, never cut to another number); nothing is reserved.
TEST_F(EdicionVentana, TheHeaderBoxesRefuseWhatTheInsertCannotTake)
{
    abre();
    pega(caja(campo::Numero), "123456789");
    user_->expectMessage("El N° de Insert debe ser un número entero de 1 a 8 dígitos, mayor a 0.");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(caja(campo::Numero)->text(), "123456789");
    EXPECT_EQ(foco(), caja(campo::Numero));
    EXPECT_EQ(reserva(12345678).toText(), "");
    pega(caja(campo::Numero), "4");
    tecla(Qt::Key_Return);
    ASSERT_EQ(caja(campo::Numero)->text(), "00000004");

    pega(caja(campo::VigenciaHasta), QString::fromStdString(DateTime::now().addDays(30).toDayFirst()));
    tecla(Qt::Key_Return);
    pega(caja(campo::UNegocio), "1,2");
    const struct {
        int caja;
        const char* valor;
        const char* mensaje;
        const char* bueno;      // typed after, and taken
        const char* mostrado;   // as the box shows it then
    } casos[] = {
        {campo::FechaCarga, "31/02/2027", "La Fecha de Carga es incorrecta", "1/2/2027", "01/02/2027"},
        {campo::FechaCarga, "abc", "La Fecha de Carga es incorrecta", "01/02/2027", "01/02/2027"},
        {campo::FechaCarga, "", "Debe Ingresar la Fecha de Carga.", "1-2-2027", "01/02/2027"},
        {campo::UNegocio, "9", "La unidad de negocio 9 no existe.", "1,2", "1,2"},
        {campo::UNegocio, ",", "Las unidades de negocio se informan con sus códigos separados por comas", "1,2", "1,2"},
        {campo::UNegocio, "1,1", "La unidad de negocio 1 está repetida.", "2, 1", "2, 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        pega(caja(c.caja), c.valor);
        user_->expectMessage(c.mensaje);
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(c.caja)->text(), c.valor);
        EXPECT_EQ(foco(), caja(c.caja)) << "the box keeps the focus";
        user_->expectMessage(c.mensaje);
        hijo<QPushButton>("cmdFiltrar")->click();
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->isEnabled()) << "not loaded";
        EXPECT_EQ(reserva(4).toText(), "");
        pega(caja(c.caja), c.bueno);
        tecla(Qt::Key_Return);
        EXPECT_EQ(caja(c.caja)->text(), c.mostrado);
    }
    hijo<QPushButton>("cmdFiltrar")->click();
    espera();
    EXPECT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled()) << "loaded";
    EXPECT_EQ(scalar("SELECT UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 4").toText(), "2, 1");
    EXPECT_TRUE(user_->allAnswered());
}


// The grid and the totals show a quantity column for each business unit of the Insert, no other,
// and what is typed in one goes into that unit's quantity alone; opened again, the same.
TEST_F(EdicionVentana, OnlyTheInsertsOwnUnitsHaveAQuantityColumn)
{
    const struct {
        const char* unidades;
        const char* numero;
        const char* titulo;
        const char* suya;
        const char* otra;
    } casos[] = {
        {"1", "00000004", "1 - Casa central Rosario", "Cantidad1", "Cantidad2"},
        {"2", "00000005", "2 - Sucursal Funes", "Cantidad2", "Cantidad1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidades);
        abre();
        ASSERT_EQ(caja(campo::Numero)->text(), c.numero);
        pega(caja(campo::VigenciaHasta), QString::fromStdString(DateTime::now().addDays(30).toDayFirst()));
        tecla(Qt::Key_Return);
        pega(caja(campo::UNegocio), c.unidades);
        tecla(Qt::Key_Return);
        hijo<QPushButton>("cmdFiltrar")->click();
        espera();
        ASSERT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled()) << "loaded";
        ASSERT_EQ(celdas().Cols(), 12) << "one quantity column and the hidden ID";
        EXPECT_EQ(celdas().TextMatrix(0, 10), c.titulo);
        // Typed before the code, the quantity goes in with the line; after it, into the stored line.
        const int r = filaDe("");
        ASSERT_GT(r, 0);
        escribe(r, 10, "5");
        escribe(r, 1, "100001");
        escribe(r, 8, "100");
        EXPECT_EQ(guardado(r, c.suya), monto("5"));
        EXPECT_EQ(guardado(r, c.otra), Amount());
        if (filaDe("") < 0)
            tecla(Qt::Key_Insert);
        const int r2 = filaDe("");
        ASSERT_GT(r2, r);
        escribe(r2, 1, "100004");
        escribe(r2, 8, "100");
        escribe(r2, 10, "3");
        EXPECT_EQ(guardado(r2, c.suya), monto("3"));
        EXPECT_EQ(guardado(r2, c.otra), Amount());
        const GridModel& totales = ventana_->logica().GridTotales;
        ASSERT_EQ(totales.Cols(), 2);
        EXPECT_EQ(totales.TextMatrix(0, 1), c.titulo);
        EXPECT_EQ(gFunciones->TextoAMoneda(totales.TextMatrix(1, 1)), monto("800"));

        pulsa("NUEVO");
        tecleaNumero(c.numero);
        ASSERT_EQ(celdas().Cols(), 12);
        EXPECT_EQ(celdas().TextMatrix(0, 10), c.titulo);
        EXPECT_EQ(ventana_->logica().GridTotales.TextMatrix(0, 1), c.titulo);
        EXPECT_EQ(ventana_->logica().GridTotales.Cols(), 2);
        // Each line shows its own unit's quantity again: the column is its unit's, wherever it stands.
        for (const auto& [articulo, cantidad] : {std::pair{"100001", "5"}, std::pair{"100004", "3"}}) {
            const int fila = filaDe(articulo);
            ASSERT_GT(fila, 0) << articulo;
            EXPECT_EQ(gFunciones->TextoAMoneda(celdas().TextMatrix(fila, 10)), monto(cantidad)) << articulo;
        }
        EXPECT_TRUE(user_->allAnswered());
    }
}

// The clerk's number pasted into its box and refused on Tab stays there: neither "Cargar" nor
// finalisation then takes another Insert for it (a finalised one, an open one, or Insert 0), nor
// does nine digits reach the database. Typed right, the number loads its own Insert.
TEST_F(EdicionVentana, ARefusedNumberLeftInItsBoxLoadsAndFinalisesNothing)
{
    const char* const rechazo = "El N° de Insert debe ser un número entero de 1 a 8 dígitos";
    auto almacenado = [this] {
        std::string s;
        for (const char* sql : {"SELECT * FROM V_MV_VOLANDA ORDER BY ID", "SELECT * FROM V_MV_VOLANDA_UNEG ORDER BY IdInsert",
                                "SELECT * FROM V_MV_CTROL_CPTE ORDER BY TC, NUMERO",
                                "SELECT * FROM V_MA_PRECIOS ORDER BY IDLISTA, IDARTICULO"})
            for (const std::vector<Variant>& fila : todasLasFilas(sql)) {
                for (const Variant& v : fila)
                    s += v.toText() + "|";
                s += "\n";
            }
        return s;
    };
    const QString hasta = QString::fromStdString(DateTime::now().addDays(20).toDayFirst());
    auto completaYCarga = [&] {
        pega(caja(campo::VigenciaHasta), hasta);
        tecla(Qt::Key_Tab);
        pega(caja(campo::UNegocio), "1");
        tecla(Qt::Key_Tab);
        QTest::mouseClick(hijo<QPushButton>("cmdFiltrar"), Qt::LeftButton);
        espera();
    };
    const std::string antes = almacenado();
    abre();
    ASSERT_EQ(caja(campo::Numero)->text(), "00000004");
    for (const char* texto : {"1,4", "1,5", "abc", "0", "123456789"}) {
        SCOPED_TRACE(texto);
        user_->expectMessage(rechazo);
        pega(caja(campo::Numero), texto);
        tecla(Qt::Key_Tab);
        ASSERT_TRUE(user_->allAnswered());
        EXPECT_EQ(caja(campo::Numero)->text().toStdString(), texto);
        user_->expectMessage(rechazo);
        completaYCarga();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(hijo<QPushButton>("cmdFiltrar")->isEnabled()) << "not loaded";
        // The refusal sent the focus back to the number: leaving it checks it again.
        EXPECT_EQ(foco(), caja(campo::Numero));
        user_->expectMessage(rechazo);
        user_->expectMessage("Cargue el Insert antes de finalizarlo.");
        QTest::mouseClick(hijo<QCheckBox>("ChkFinalizar"), Qt::LeftButton);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(hijo<QCheckBox>("ChkFinalizar")->isChecked());
        EXPECT_EQ(almacenado(), antes);
    }
    pega(caja(campo::Numero), "7");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(caja(campo::Numero)->text(), "00000007");
    completaYCarga();
    EXPECT_FALSE(hijo<QPushButton>("cmdFiltrar")->isEnabled()) << "loaded";
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 7").toText(), "0001|1");
    EXPECT_EQ(reserva(7).toText(), propietario());
    EXPECT_EQ(scalar("SELECT IdLista || '|' || UNegocio FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 1").toText(), "SUCURSALES|1,2");
    EXPECT_TRUE(reserva(1).isEmpty());
    EXPECT_TRUE(user_->allAnswered());
}

// Completar down to a page's last line while pages follow: the copy's own Enter on that line would
// go on to the next page; the copy ends on the page it copied, on the line it started from.
TEST_F(EdicionVentana, CompletarToAPagesLastLineStaysOnItsPage)
{
    abreDocePaginado();
    const struct {
        int col;
        bool proximaFila;
        const char* campo;
    } casos[] = {{8, false, "PrecioOferta"}, {10, true, "Cantidad1"}, {11, false, "Cantidad2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        vaAPagina(1);
        proximaFila(c.proximaFila);
        clicEn(1, c.col);
        teclea("333");
        clicEn(1, c.col);
        // The selection down to the page's last line, as the user extends it.
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(5, c.col));
        espera();
        ASSERT_EQ(celdas().Row(), 1);
        ASSERT_EQ(celdas().RowSel(), 5);
        user_->expectMessage("Esta opcion copia el contenido", mb::Yes);
        user_->expectMessage("Proceso Finalizado!!!");
        QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(pagina(), 1);
        EXPECT_EQ(celdas().Row(), 1);
        EXPECT_EQ(celdas().Col(), c.col);
        const Amount primera = deLinea(0, c.campo);
        for (int k = 1; k < 5; ++k)
            EXPECT_EQ(deLinea(k, c.campo), primera) << k;
        EXPECT_NE(deLinea(5, c.campo), primera) << "the next page's first line is not copied";
    }
}

} // namespace
} // namespace kvo::test
