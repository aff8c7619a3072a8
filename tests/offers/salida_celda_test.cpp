// Leaving an edited cell of the Insert grid every way a user does, on the real window (on a virtual
// X display in offers_salida_celda_xcb): whatever the way, the line the window shows is the line
// stored, and the next key goes to the control that visibly has the focus.
#include "BorradaAlEscribir.h"
#include "support/SentenciasContadas.h"
#include "VentanaInsertFixture.h"
#include "support/FormasDeSalir.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/FrmFiltrosCarga.h"
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <utility>

namespace kvo::test {
namespace {

// The editable kinds of cell, each typed with a value the line takes (or, the last, refuses).
struct Tipo {
    const char* nombre;
    int col;
    bool lineaNueva;      // the code of a line added with the Insert key
    bool rechazado;       // a value the check refuses
    const char* rechazo = "-5";                                   // the refused value typed
    const char* mensaje = "La cantidad no puede ser menor a 0.";  // and the refusal
};
const Tipo kTipos[] = {
    {"the code of a new line", 1, true, false},
    {"the offer", 8, false, false},
    {"the markup", 9, false, false},
    {"a quantity", 10, false, false},
    {"a refused quantity", 11, false, true},
    // A code typed by mistake into a quantity: past what the totals can carry.
    {"a quantity past its limit", 10, false, true, "7790001234567", "La cantidad no puede ser mayor a 999999."},
    {"a markup past its limit", 9, false, true, "922337203685477", "El markup no puede ser mayor a 999999."},
};

class SalidaCelda : public VentanaInsert {
protected:
    void SetUp() override
    {
        VentanaInsert::SetUp();
        usaComando("VENTAS1", kClaveVentas1);
    }
    std::string estado() { return hijo<QLabel>("lblerror")->text().toStdString(); }
    long paginaActual() { return ventana_->logica().KvoDbGrid1.PaginaActual(); }
    // The program started anew, on the demo database as it was, with the same user.
    void empiezaDeNuevo()
    {
        resetAll();
        gConsultas.release();
        gCamposForm.release();
        gProgreso.release();
        usaComando("VENTAS1", kClaveVentas1);
    }
    // The demo's Insert 2 (lines 100002, 100006 and 100007; units 1 and 2), opened by its number.
    void abreInsert2()
    {
        abreInsert("2");
        ASSERT_GE(celdas().Rows(), 4);   // and the lines an earlier run of the test stored
        ASSERT_EQ(celdas().Cols(), 13);
    }
    // Each key to the control that has the focus when it is typed.
    void teclea(const QString& texto)
    {
        for (QChar c : texto) {
            ASSERT_NE(foco(), nullptr);
            QTest::keyClicks(foco(), QString(c));
            espera();
        }
    }
    // The Insert key adds a line when none waits for its code.
    int lineaNueva()
    {
        if (filaDe("") < 0) {
            vista().setFocus();
            espera();
            QTest::keyClick(foco(), Qt::Key_Insert);
            espera();
        }
        return filaDe("");
    }
    // The value typed for the case: a code no line of the Insert has, or an amount no earlier case
    // left in the cell.
    QString valor(const Tipo& t, int caso)
    {
        if (t.rechazado)
            return t.rechazo;
        switch (t.col) {
        case 1: return QString::number(100010 + caso);
        case 8: return QString::number(4000 + caso);
        case 9: return QString::number(20 + caso);
        default: return QString::number(70 + caso);
        }
    }
    // A click on the cell, the value typed into whatever has the focus (the first key opens the
    // editor).
    void tecleaEn(int row, int col, const QString& texto)
    {
        QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(row, col));
        espera();
        ASSERT_EQ(foco(), &vista());
        teclea(texto.left(1));
        ASSERT_TRUE(editor().isVisible()) << row << "," << col;
        ASSERT_EQ(foco(), &editor());
        teclea(texto.mid(1));
    }
    void sale(Salida s, int row)
    {
        test::sale(s, {.clicCelda =
                           [&] {
                               QTest::mouseClick(vista().viewport(), Qt::LeftButton, {},
                                                 vista().cellRect(row == 1 ? 2 : 1, 8).center());
                           },
                       .clicBoton =
                           [&] {
                               // Off on a code (each line's own), the button is still a click elsewhere.
                               if (hijo<QPushButton>("cmdCompletar")->isEnabled())
                                   user_->expectMessage("Esta opcion copia el contenido", mb::No);
                               QTest::mouseClick(hijo<QPushButton>("cmdCompletar"), Qt::LeftButton);
                           },
                       .clicBarra =
                           [&] {
                               user_->expectMessage("desea Grabar El Insert", mb::No);
                               QTest::mouseClick(hijo<Vorbex>("Vorbex1")->boton("GRABAR"), Qt::LeftButton);
                           },
                       .teclaMando =
                           [&] {
                               user_->expectMessage("desea Grabar El Insert", mb::No);
                               QTest::keyClick(foco(), Qt::Key_F8);
                           },
                       .teclaDialogo =
                           [&] {
                               user_->expectModal("FrmFiltrosCarga", [](ModalDialog& d) {
                                   dynamic_cast<FrmFiltrosCarga&>(d).CmdCancelar_Click();
                               });
                               QTest::keyClick(foco(), Qt::Key_F6);
                           },
                       .cierre = [&] { ventana_->close(); }});
    }
    static Amount importe(const std::string& texto)
    {
        const std::string t = sqltext::trim(texto);
        return t.empty() ? Amount() : gFunciones->TextoAMoneda(t);
    }
    // The line of row r as the window shows it is the line stored: its code, offer, markup and
    // quantities.
    void muestraLoGuardado(int r)
    {
        const std::string id = celdas().TextMatrix(r, celdas().Cols() - 1);
        ASSERT_FALSE(sqltext::trim(id).empty()) << "row " << r << " is stored";
        const std::vector<Variant> guardado =
            fila("SELECT IdArticulo, PrecioOferta, MupActual, Cantidad1, Cantidad2 FROM V_MV_VOLANDA WHERE ID = " + id);
        ASSERT_EQ(guardado.size(), 5u) << "row " << r << " is stored";
        EXPECT_EQ(sqltext::trim(celdas().TextMatrix(r, 1)), sqltext::trim(guardado[0].toText()));
        const struct {
            int col;
            const char* campo;
        } importes[] = {{8, "PrecioOferta"}, {9, "MupActual"}, {10, "Cantidad1"}, {11, "Cantidad2"}};
        for (size_t i = 0; i < std::size(importes); ++i)
            EXPECT_EQ(importe(celdas().TextMatrix(r, importes[i].col)),
                      Amount::parse(guardado[i + 1].toText()).value_or(Amount()))
                << importes[i].campo << " of row " << r;
        // The totals shown are those of the lines stored (while the program runs).
        if (!ventana_->isVisible())
            return;
        GridModel& totales = ventana_->logica().GridTotales;
        std::vector<std::string> vistos;
        for (int c = 0; c < totales.Cols(); ++c)
            vistos.push_back(totales.TextMatrix(1, c));
        ventana_->logica().Actualizartotales();
        for (int c = 0; c < totales.Cols(); ++c)
            EXPECT_EQ(vistos[static_cast<size_t>(c)], totales.TextMatrix(1, c)) << "total of column " << c;
    }
    // A key typed now goes to the control that visibly has the focus: on the grid it opens the
    // editor over the current cell, or the status line refuses it there; on Completar it presses
    // the button; in an editor kept open it is typed after the value.
    void laTeclaVaAlFoco()
    {
        QWidget* f = foco();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible()) << f->objectName().toStdString();
        const int paginas = ventana_->grilla().PageSize();
        if (f == &vista()) {
            const bool editable = ventana_->logica().ColEdit(celdas().Col(), celdas().Row());
            QTest::keyClick(f, '5');
            espera();
            if (editable) {
                ASSERT_TRUE(editor().isVisible());
                EXPECT_EQ(editor().text(), "5");
                EXPECT_EQ(QRect(vista().viewport()->mapFromGlobal(editor().mapToGlobal(QPoint(0, 0))), editor().size()),
                          vista().cellRect(celdas().Row(), celdas().Col()))
                    << "over the current cell";
                QTest::keyClick(foco(), Qt::Key_Escape);
                espera();
            } else {
                EXPECT_FALSE(editor().isVisible());
                EXPECT_NE(estado().find("no se puede modificar"), std::string::npos) << estado();
            }
            EXPECT_EQ(foco(), &vista());
        } else if (f == &editor()) {
            const QString antes = editor().text();
            QTest::keyClick(f, '9');
            espera();
            EXPECT_EQ(editor().text(), antes + "9");
            QTest::keyClick(foco(), Qt::Key_Escape);
            espera();
        } else if (f == hijo<QPushButton>("cmdCompletar")) {
            user_->expectMessage("Esta opcion copia el contenido", mb::No);
            QTest::keyClick(f, Qt::Key_Space);
            espera();
        } else {
            ADD_FAILURE() << "the focus went to " << f->objectName().toStdString();
        }
        EXPECT_EQ(ventana_->grilla().PageSize(), paginas);
        EXPECT_FALSE(editor().isVisible());
    }
    // One kind of cell left one way, on the window open.
    void caso(const Tipo& t, Salida s, int indice)
    {
        SCOPED_TRACE(std::string(t.nombre) + " left by " + nombre(s));
        const int r = t.lineaNueva ? lineaNueva() : 2;
        ASSERT_GT(r, 0);
        const std::string antes = celdas().TextMatrix(r, t.col);
        const QString texto = valor(t, indice);
        tecleaEn(r, t.col, texto);
        if (t.rechazado)
            user_->expectMessage(t.mensaje);
        sale(s, r);
        EXPECT_TRUE(user_->allAnswered());
        if (t.rechazado) {
            EXPECT_EQ(celdas().TextMatrix(r, t.col), antes) << "the stored value put back";
            EXPECT_EQ(editor().isVisible(), esTecla(s)) << "a key keeps the editor on the refused value";
        } else if (t.lineaNueva) {
            EXPECT_EQ(sqltext::trim(celdas().TextMatrix(r, 1)), texto.toStdString());
        } else {
            EXPECT_EQ(importe(celdas().TextMatrix(r, t.col)), importe(texto.toStdString()));
        }
        muestraLoGuardado(r);
        if (s != Salida::Cierre)
            laTeclaVaAlFoco();
        EXPECT_TRUE(user_->allAnswered());
    }
};

TEST_F(SalidaCelda, EveryWayOfLeavingACellStoresWhatTheWindowShows)
{
    abreInsert2();
    int indice = 0;
    for (const Tipo& t : kTipos)
        for (Salida s : {Salida::Enter, Salida::Tab, Salida::ShiftTab, Salida::Arriba, Salida::Abajo, Salida::ClicCelda,
                         Salida::ClicBoton, Salida::ClicBarra, Salida::TeclaMando, Salida::TeclaDialogo})
            caso(t, s, ++indice);
}

// Tab and Shift+Tab store the cell and move to the next and the previous cell that takes a value,
// over the end of a line to the next one and back to the last quantity of the line above; the grid
// then has the focus.
TEST_F(SalidaCelda, TabAndShiftTabStoreTheCellAndMoveToTheNextOrThePreviousOne)
{
    abreInsert2();
    const struct {
        int col;
        Salida salida;
        int fila, columna;   // where the cursor goes (from row 2)
    } casos[] = {
        {8, Salida::Tab, 2, 9},
        {9, Salida::ShiftTab, 2, 8},
        {11, Salida::Tab, 3, 8},
        {8, Salida::ShiftTab, 1, 11},
    };
    int indice = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("column ") + std::to_string(c.col) + " left by " + nombre(c.salida));
        const QString texto = valor(Tipo{"", c.col, false, false}, 60 + ++indice);
        tecleaEn(2, c.col, texto);
        sale(c.salida, 2);
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(foco(), &vista());
        EXPECT_EQ(celdas().Row(), c.fila);
        EXPECT_EQ(celdas().Col(), c.columna);
        EXPECT_EQ(importe(celdas().TextMatrix(2, c.col)), importe(texto.toStdString()));
        muestraLoGuardado(2);
        EXPECT_TRUE(user_->allAnswered());
    }
}

// An amount erased from a stored line (the cell opened by a double click, its text selected and
// erased) and left by Enter or by a click elsewhere: the line shows what is stored. A quantity
// erased is none; an offer and a markup are required, and their refusal keeps the stored one.
TEST_F(SalidaCelda, AnAmountErasedFromAStoredLineShowsWhatIsStored)
{
    abreInsert2();
    const struct {
        const char* nombre;
        int col;
        const char* rechazo;
    } casos[] = {
        {"the offer", 8, "Se requiere un valor numerico, Campo: PrecioOferta"},
        {"the markup", 9, "Se requiere un valor numerico, Campo: MupActual"},
        {"a quantity", 10, nullptr},
    };
    int indice = 0;
    for (const auto& c : casos)
        for (Salida s : {Salida::Enter, Salida::ClicCelda}) {
            SCOPED_TRACE(std::string(c.nombre) + " erased and left by " + nombre(s));
            tecleaEn(2, c.col, QString::number(50 + ++indice));
            QTest::keyClick(foco(), Qt::Key_Return);
            espera();
            const std::string guardado = celdas().TextMatrix(2, c.col);
            ASSERT_FALSE(importe(guardado).isZero());
            const QPoint celda = punto(2, c.col);
            QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, celda);
            QTest::mouseDClick(vista().viewport(), Qt::LeftButton, {}, celda);
            espera();
            ASSERT_EQ(celdas().Row(), 2);
            ASSERT_EQ(celdas().Col(), c.col);
            ASSERT_TRUE(editor().isVisible());
            ASSERT_EQ(foco(), &editor());
            QTest::keyClick(foco(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(foco(), Qt::Key_Backspace);
            ASSERT_EQ(editor().text(), "");
            if (c.rechazo)
                user_->expectMessage(c.rechazo);
            sale(s, 2);
            EXPECT_TRUE(user_->allAnswered());
            if (c.rechazo && s == Salida::Enter) {
                EXPECT_TRUE(editor().isVisible()) << "Enter keeps the editor on the refused value";
                QTest::keyClick(foco(), Qt::Key_Escape);
                espera();
            }
            EXPECT_FALSE(editor().isVisible());
            if (c.rechazo)
                EXPECT_EQ(celdas().TextMatrix(2, c.col), guardado) << "the stored amount put back";
            else
                EXPECT_TRUE(importe(celdas().TextMatrix(2, c.col)).isZero()) << celdas().TextMatrix(2, c.col);
            muestraLoGuardado(2);
        }
}

// A line another user deletes after the window found it, before its write: the write that touches
// no row is refused and said, and the grid no longer shows the line; the page's only row is emptied.
// An offer and a markup (each stored with the other) and a quantity.
TEST_F(SalidaCelda, ACellOfALineDeletedBeforeItsWriteIsRefusedAndTheLineLeavesTheGrid)
{
    abreInsert2();
    const int filas = celdas().Rows();
    const struct {
        const char* nombre;
        int col;
        const char* texto;
        Salida salida;
    } casos[] = {
        {"an offer", 8, "4321", Salida::Enter},
        {"a markup", 9, "33", Salida::ClicCelda},
        {"a quantity", 10, "77", Salida::Tab},
    };
    int borradas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int r = filas - 1 - borradas;   // the last row: at the end the page's only one
        const std::string id = celdas().TextMatrix(r, celdas().Cols() - 1);
        const std::string codigo = sqltext::trim(celdas().TextMatrix(r, 1));
        ASSERT_FALSE(sqltext::trim(id).empty());
        // The other lines as stored: the typed value goes into none of them.
        auto otras = [&] {
            std::string t;
            for (int f = 1; f < celdas().Rows(); ++f)
                if (const std::string otra = celdas().TextMatrix(f, celdas().Cols() - 1); otra != id && !otra.empty())
                    for (const Variant& v : fila("SELECT PrecioOferta, MupActual, Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + otra))
                        t += v.toText() + ";";
            return t;
        };
        const std::string antes = otras();
        BorradaAlEscribir otro(id);
        tecleaEn(r, c.col, c.texto);
        user_->expectMessage("La línea del articulo " + codigo + " ya no está en el Insert: otro usuario la borró. No se grabó.");
        sale(c.salida, r);
        EXPECT_TRUE(otro.borrada);
        EXPECT_TRUE(user_->allAnswered());
        ++borradas;
        EXPECT_FALSE(editor().isVisible());
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE ID = " + id), 0) << "nothing written back";
        EXPECT_EQ(otras(), antes);
        EXPECT_EQ(celdas().Rows(), std::max(filas - borradas, 2));
        for (int f = 1; f < celdas().Rows(); ++f) {
            EXPECT_NE(celdas().TextMatrix(f, celdas().Cols() - 1), id) << f;
            EXPECT_NE(sqltext::trim(celdas().TextMatrix(f, 1)), codigo) << f;
            EXPECT_EQ(celdas().TextMatrix(f, 0), std::to_string(f)) << "numbered again";
            if (!sqltext::trim(celdas().TextMatrix(f, celdas().Cols() - 1)).empty())
                muestraLoGuardado(f);
        }
    }
    EXPECT_EQ(celdas().Rows(), 2);
    EXPECT_TRUE(sqltext::trim(celdas().TextMatrix(1, 1)).empty()) << "the only row emptied, to type a new line";
}

// The same on a line with lines below it, left every other way: the line below moves up into its
// row and keeps what is stored; the typed value is stored nowhere, not even as the line anew.
TEST_F(SalidaCelda, ALineDeletedBeforeItsWriteWithLinesBelowLeavesTheGridEveryWay)
{
    for (int k = 0; k < 8; ++k)
        exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('1000" + std::to_string(11 + k)
             + "', 2, 100)");
    abreInsert2();
    for (Salida s : kSalidas) {
        if (s == Salida::Cierre)
            continue;
        SCOPED_TRACE(nombre(s));
        const int filas = celdas().Rows();
        const std::string id = celdas().TextMatrix(1, celdas().Cols() - 1);
        const std::string codigo = sqltext::trim(celdas().TextMatrix(1, 1));
        const std::string siguiente = celdas().TextMatrix(2, celdas().Cols() - 1);
        BorradaAlEscribir otro(id);
        tecleaEn(1, 10, "77");
        user_->expectMessage("La línea del articulo " + codigo + " ya no está en el Insert: otro usuario la borró. No se grabó.");
        sale(s, 1);
        espera();
        EXPECT_TRUE(otro.borrada);
        EXPECT_TRUE(user_->allAnswered());
        ASSERT_EQ(celdas().Rows(), filas - 1);
        EXPECT_EQ(celdas().TextMatrix(1, celdas().Cols() - 1), siguiente);
        for (int f = 1; f < celdas().Rows(); ++f) {
            EXPECT_EQ(celdas().TextMatrix(f, 0), std::to_string(f));
            if (!sqltext::trim(celdas().TextMatrix(f, celdas().Cols() - 1)).empty())
                muestraLoGuardado(f);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Cantidad1 = 77"), 0) << "stored nowhere";
        EXPECT_FALSE(editor().isVisible());
    }
}

// However the cell is left, its line is written once: the store moving the focus to the grid
// must not leave the cell a second time.
TEST_F(SalidaCelda, ACellLeftIsWrittenOnce)
{
    abreInsert2();
    int valor = 40;
    for (Salida s : kSalidas) {
        if (s == Salida::Cierre)
            continue;
        SCOPED_TRACE(nombre(s));
        const std::string id = celdas().TextMatrix(1, celdas().Cols() - 1);
        tecleaEn(1, 10, QString::number(++valor));
        test::SentenciasContadas escrituras("UPDATE V_MV_VOLANDA");
        sale(s, 1);
        espera();
        EXPECT_EQ(escrituras.veces, 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE ID = " + id + " AND Cantidad1 = " + std::to_string(valor)), 1);
    }
}

// The grid's page buttons take no focus: the editor is left by the move of the current cell the
// next page's load makes, and what was typed is stored on its own line, before the page goes.
TEST_F(SalidaCelda, AnEditLeftForTheNextPageIsStoredOnItsLine)
{
    abreInsert2();
    ventana_->logica().KvoDbGrid1.setPageSize(2);
    ventana_->logica().KvoDbGrid1.CargarPaginas();
    ventana_->logica().KvoDbGrid1.CargarPagina(1);
    espera();
    ASSERT_EQ(paginaActual(), 1);
    ASSERT_GT(ventana_->logica().KvoDbGrid1.UltimaPagina(), 1);
    const std::string id = celdas().TextMatrix(1, celdas().Cols() - 1);
    const std::string otra = celdas().TextMatrix(2, celdas().Cols() - 1);
    const std::string antes = scalar("SELECT Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + otra).toText();
    tecleaEn(1, 10, "47");
    QTest::mouseClick(hijo<QToolButton>("cmdSiguiente"), Qt::LeftButton);
    espera();
    EXPECT_EQ(paginaActual(), 2);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(scalar("SELECT Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + id).toText(), "47");
    EXPECT_EQ(scalar("SELECT Cantidad1 FROM V_MV_VOLANDA WHERE ID = " + otra).toText(), antes);
}

// Closing the window with a cell open: stored as Enter stores it (a refused value is said and not
// stored), then the program ends; each kind on a run of its own.
TEST_F(SalidaCelda, ClosingTheWindowStoresTheCellBeingEdited)
{
    int indice = 0;
    for (const Tipo& t : kTipos) {
        if (ventana_) {
            ventana_.reset();
            empiezaDeNuevo();
        }
        abreInsert2();
        caso(t, Salida::Cierre, ++indice);
        EXPECT_FALSE(ventana_->isVisible());
    }
}

// The window destroyed with a cell being edited (no closing first): the edit goes with it, unstored
// and unasked, and nothing of the window is reached once gone.
TEST_F(SalidaCelda, TheWindowDestroyedWithACellOpenEndsCleanly)
{
    bool primero = true;
    for (const Tipo& t : kTipos) {
        if (t.lineaNueva)
            continue;
        SCOPED_TRACE(t.nombre);
        if (!std::exchange(primero, false)) {
            empiezaDeNuevo();
        }
        abreInsert2();
        const std::string id = celdas().TextMatrix(2, celdas().Cols() - 1);
        const char* campo = t.col == 8 ? "PrecioOferta" : t.col == 9 ? "MupActual" : t.col == 10 ? "Cantidad1" : "Cantidad2";
        const std::string consulta = std::string("SELECT ") + campo + " FROM V_MV_VOLANDA WHERE ID = " + id;
        const std::string antes = scalar(consulta).toText();
        tecleaEn(2, t.col, valor(t, 90));
        ventana_.reset();
        espera();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(scalar(consulta).toText(), antes);
    }
}

// Offers typed down the list, each followed by Enter and typed where the cursor then is: every
// line gets its own. A key on a cell that takes nothing is refused on the status line, and the
// cursor stays.
TEST_F(SalidaCelda, OffersTypedDownTheListEachGoToTheirLine)
{
    abreInsert2();
    tecleaEn(1, 8, "3000");
    QTest::keyClick(foco(), Qt::Key_Return);
    espera();
    for (const char* oferta : {"3100", "3200"}) {
        ASSERT_EQ(foco(), &vista());
        teclea(oferta);
        QTest::keyClick(foco(), Qt::Key_Return);
        espera();
    }
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(importe(celdas().TextMatrix(r, 8)), Amount::fromInt(2900 + 100 * r)) << r;
        muestraLoGuardado(r);
    }

    QTest::mouseClick(vista().viewport(), Qt::LeftButton, {}, punto(2, 5));
    espera();
    teclea("71");
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(estado(), "Ultimo error: La celda de Costo no se puede modificar");
    EXPECT_EQ(celdas().Row(), 2);
    EXPECT_EQ(celdas().Col(), 5);
    // Enter there moves on, as it moves over the grid.
    QTest::keyClick(foco(), Qt::Key_Return);
    espera();
    EXPECT_EQ(celdas().Col(), 6);
}

// The lookup (F3) is of the code being typed: the edit stays open for what it brings, unchecked
// till then.
TEST_F(SalidaCelda, TheLookupOfTheCodeBeingTypedKeepsTheEdit)
{
    abreInsert2();
    for (const bool boton : {false, true}) {
        SCOPED_TRACE(boton ? "Consultar [F3] clicked" : "F3");
        const int r = lineaNueva();
        tecleaEn(r, 1, "1000");
        eligeEnLista({boton ? "100008" : "100009"});
        if (boton)
            QTest::mouseClick(hijo<Vorbex>("Vorbex1")->boton("CONSULTAR"), Qt::LeftButton);
        else
            QTest::keyClick(foco(), Qt::Key_F3);
        espera();
        EXPECT_TRUE(user_->allAnswered()) << "no message on the code being typed";
        EXPECT_EQ(sqltext::trim(celdas().TextMatrix(r, 1)), boton ? "100008" : "100009");
        muestraLoGuardado(r);
    }
}

} // namespace
} // namespace kvo::test
