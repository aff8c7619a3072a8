// What the window shows while a command that moves the current row runs (the F6 load, Completar)
// and after it, on the real window: the state of each moment whenever a box is up or events run,
// the window shown once a line rather than at each of the grid's leave and enter events.
#include "VentanaInsertFixture.h"
#include "offers/FrmFiltrosCarga.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <functional>

namespace kvo::test {
namespace {

// Plays the user; `mira` runs at every message box (true) and every pass of the window system
// (false), where the user sees the window.
class MiraLaVentana : public ScriptedUi {
public:
    std::function<void(bool caja)> mira;
    int msgBox(const std::string& text, int style, const std::string& title) override
    {
        if (mira)
            mira(true);
        return ScriptedUi::msgBox(text, style, title);
    }
    // A pass of the window system, as the program's service lets one: when its time has come
    // (always, unless the test says otherwise), or now when asked so.
    bool toca = true;
    bool eventsDue() override { return toca; }
    void processEvents() override
    {
        if (toca)
            processEventsNow();
    }
    void processEventsNow() override
    {
        if (mira)
            mira(false);
    }
};

class RefrescoVentana : public VentanaInsert {
protected:
    // Where the widgets differ from the state the window's logic holds; empty when they agree.
    std::string desacuerdos()
    {
        const InsertWindow& w = ventana_->logica();
        std::string out;
        auto compara = [&](const std::string& que, auto visto, auto estado) {
            if (visto != estado)
                out += que + "; ";
        };
        auto habilitado = [](QWidget* c) { return !c->testAttribute(Qt::WA_ForceDisabled); };
        for (int i = 0; i < campo::kCantidad; ++i) {
            const TextBox& t = w.txtFields[static_cast<size_t>(i)];
            compara("box " + std::to_string(i), caja(i)->text().toStdString(), t.Text);
            compara("box " + std::to_string(i) + " enabled", habilitado(caja(i)), t.Enabled);
        }
        compara("Completar", habilitado(completar()), w.cmdCompletarEnabled);
        compara("Cargar", habilitado(hijo<QPushButton>("cmdFiltrar")), w.cmdFiltrarEnabled);
        compara("status line", hijo<QLabel>("lblerror")->text().toStdString(), w.lblerror);
        for (int i = 0; i < campo::kCantidad; ++i) {
            const unsigned bgr = w.txtFields[static_cast<size_t>(i)].BackColor;
            const QColor estado = bgr ? QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF) : QColor(Qt::white);
            compara("box " + std::to_string(i) + " colour", caja(i)->palette().color(QPalette::Active, QPalette::Base),
                    estado);
        }
        compara("editor", editor().isVisible(), w.TxtEdit.Visible);
        return out;
    }
    // Typed (or pasted, Ctrl+V) into the focused box as the user does, then Enter.
    void tecleaEn(QLineEdit* c, const QString& texto, bool pegado = false)
    {
        c->setFocus();
        espera();
        c->selectAll();
        if (pegado) {
            QApplication::clipboard()->setText(texto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(QApplication::focusWidget(), texto);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        espera();
    }
    QPushButton* completar() { return hijo<QPushButton>("cmdCompletar"); }
    // Insert 2 open, the cursor on a quantity of its second line: Completar is on.
    void enUnaCantidad()
    {
        abreInsert("2");
        clic(2, 10);
        ASSERT_TRUE(completar()->isEnabled());
        ASSERT_EQ(desacuerdos(), "");
    }
    long refrescos() const { return ventana_->refrescos(); }
};

// F6 moves the cursor to the code's column before its dialog (Completar goes off there) and a
// row a line as it adds them: the window follows at the dialog and at each line's pass of the
// window system, once a line, and shows the end after the closing message.
TEST_F(RefrescoVentana, TheF6LoadShowsEachMomentOnceALine)
{
    enUnaCantidad();
    const long lineasAntes = filas("V_MV_VOLANDA", 2);
    MiraLaVentana usuario;
    int miradas = 0;
    long alDialogo = -1, alFinal = -1;
    const long antes = refrescos();
    usuario.mira = [&](bool caja) {
        ++miradas;
        EXPECT_EQ(desacuerdos(), "") << "look " << miradas;
        if (caja)
            alFinal = refrescos() - antes;
    };
    usuario.expectModal("FrmFiltrosCarga", [&](ModalDialog& d) {
        alDialogo = refrescos() - antes;
        EXPECT_FALSE(completar()->isEnabled());
        EXPECT_EQ(desacuerdos(), "");
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0103";
        f.CmdAceptar_Click();
    });
    usuario.expectMessage("Se agregaron satisfactoriamente");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(usuario.allAnswered());
    const long agregadas = filas("V_MV_VOLANDA", 2) - lineasAntes;
    ASSERT_GE(agregadas, 4);
    EXPECT_GE(miradas, 3 * agregadas);
    // Once at the dialog and once a line, not at each of the grid's events; then the act's end and
    // the key's own run on the grid, as any key's.
    EXPECT_EQ(alDialogo, 1);
    EXPECT_EQ(alFinal, agregadas + 1);
    EXPECT_LE(refrescos() - antes, alFinal + 3);
    EXPECT_EQ(desacuerdos(), "");
    EXPECT_FALSE(completar()->isEnabled());
}

// The window system let through only when its time has come, as the program's service does: the
// window is shown for each pass that runs, not for each line. With none due while the lines are
// added, at the dialog and at the closing message only; the lines are added all the same.
TEST_F(RefrescoVentana, TheF6LoadShowsTheWindowOnlyForAPassThatRuns)
{
    enUnaCantidad();
    const long lineasAntes = filas("V_MV_VOLANDA", 2);
    MiraLaVentana usuario;
    usuario.toca = false;
    int pasadas = 0;
    long alFinal = -1;
    const long antes = refrescos();
    usuario.mira = [&](bool caja) {
        EXPECT_EQ(desacuerdos(), "");
        if (caja)
            alFinal = refrescos() - antes;
        else
            ++pasadas;
    };
    usuario.expectModal("FrmFiltrosCarga", [&](ModalDialog& d) {
        auto& f = dynamic_cast<FrmFiltrosCarga&>(d);
        f.caja("Familias").Text = "0103";
        f.CmdAceptar_Click();
    });
    usuario.expectMessage("Se agregaron satisfactoriamente");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(usuario.allAnswered());
    EXPECT_GE(filas("V_MV_VOLANDA", 2) - lineasAntes, 4);
    EXPECT_EQ(pasadas, 1);   // the article grid's count after the load, its wait painted first
    EXPECT_EQ(alFinal, 2);
    EXPECT_EQ(desacuerdos(), "");
}

// The dialog cancelled, F6 ends there: the cursor it moved is shown, and nothing is added.
TEST_F(RefrescoVentana, AnF6GivenUpShowsWhereItLeftTheCursor)
{
    enUnaCantidad();
    const long lineasAntes = filas("V_MV_VOLANDA", 2);
    const long antes = refrescos();
    long alDialogo = -1;
    user_->expectModal("FrmFiltrosCarga", [&](ModalDialog& d) {
        alDialogo = refrescos() - antes;
        EXPECT_FALSE(completar()->isEnabled());
        dynamic_cast<FrmFiltrosCarga&>(d).CmdCancelar_Click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    espera();
    EXPECT_TRUE(user_->allAnswered());
    // At the dialog, at the act's end and at the key's own run on the grid.
    EXPECT_EQ(alDialogo, 1);
    EXPECT_EQ(refrescos() - antes, 3);
    EXPECT_EQ(desacuerdos(), "");
    EXPECT_FALSE(completar()->isEnabled());
    EXPECT_EQ(filas("V_MV_VOLANDA", 2), lineasAntes);
}

// Completar moves the cursor down every line it copies to, with nothing shown between: the
// window is shown at its closing message and at its end, however many lines.
TEST_F(RefrescoVentana, CompletarShowsTheWindowAtItsMessageNotAtEachLine)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100011', 2, 100)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100012', 2, 100)");
    enUnaCantidad();
    ASSERT_EQ(celdas().Rows(), 6);
    celdas().setRowSel(5);
    MiraLaVentana usuario;
    std::vector<long> vistos;
    const long antes = refrescos();
    usuario.mira = [&](bool) {
        vistos.push_back(refrescos() - antes);
        EXPECT_EQ(desacuerdos(), "");
    };
    usuario.expectMessage("Esta opcion copia el contenido", mb::Yes);
    usuario.expectMessage("Proceso Finalizado!!!");
    QTest::mouseClick(completar(), Qt::LeftButton);
    espera();
    EXPECT_TRUE(usuario.allAnswered());
    EXPECT_EQ(linea(5, "Cantidad1"), linea(2, "Cantidad1"));
    // Nothing to show at the question; the four lines' moves once, at the closing message.
    EXPECT_EQ(vistos, (std::vector<long>{0, 1}));
    EXPECT_EQ(refrescos() - antes, 2);
    EXPECT_EQ(desacuerdos(), "");
    EXPECT_EQ(celdas().Row(), 2);
    EXPECT_TRUE(completar()->isEnabled());
}

// Completar down more lines than the grid shows scrolls a row a line: the cells follow each row,
// the scroll bar once, at the act's end, where the rows were left (the last line copied in view).
TEST_F(RefrescoVentana, CompletarMovesTheScrollBarOnceAtItsEnd)
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) INSERT INTO V_MV_VOLANDA "
         "(IdArticulo, IDInsert, PrecioOferta) SELECT '100011', 2, 100 FROM n");
    enUnaCantidad();
    GridModel& g = celdas();
    const int ultima = g.Rows() - 1;
    g.setRowSel(ultima);
    QScrollBar& barra = *vista().verticalScrollBar();
    const int antes = barra.value();
    // The bar's value at each scroll of the rows, the view told first.
    struct Barra : GridObserver {
        Barra(GridModel& g, QScrollBar& b) : grilla(g), barra(b) { grilla.addObserver(this); }
        ~Barra() override { grilla.removeObserver(this); }
        void scroll() override { vistas.push_back(barra.value()); }
        GridModel& grilla;
        QScrollBar& barra;
        std::vector<int> vistas;
    } seguida(g, barra);
    MiraLaVentana usuario;
    usuario.expectMessage("Esta opcion copia el contenido", mb::Yes);
    usuario.expectMessage("Proceso Finalizado!!!");
    QTest::mouseClick(completar(), Qt::LeftButton);
    espera();
    EXPECT_TRUE(usuario.allAnswered());
    EXPECT_EQ(linea(ultima, "Cantidad1"), linea(2, "Cantidad1"));
    ASSERT_GT(seguida.vistas.size(), 10u) << "the rows scrolled";
    EXPECT_EQ(seguida.vistas, std::vector<int>(seguida.vistas.size(), antes));
    EXPECT_GT(g.TopRow(), g.FixedRows());
    EXPECT_EQ(barra.value(), g.TopRow() - g.FixedRows());
    EXPECT_LE(vista().cellRect(ultima, 10).bottom(), vista().viewport()->height());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(desacuerdos(), "");
}

// A date typed or pasted again as the user writes it is shown as the window writes it, though the
// state comes back to what the box showed before.
TEST_F(RefrescoVentana, ABoxShowsTheStateAgainAfterTheUserTypedIntoIt)
{
    abre();
    for (bool pegado : {false, true, false, true}) {
        SCOPED_TRACE(pegado ? "pasted" : "typed");
        tecleaEn(caja(campo::FechaCarga), "1/2/2027", pegado);
        EXPECT_EQ(caja(campo::FechaCarga)->text(), "01/02/2027");
        EXPECT_EQ(desacuerdos(), "");
    }
}

// Whatever the state goes through, the box shows it: colours back to one shown before, an emptied
// text, a text longer than the box takes (cut) until the box takes it whole.
TEST_F(RefrescoVentana, ABoxShowsEveryStateItIsGiven)
{
    frmInsert& v = abre();
    TextBox& t = v.logica().txtFields[campo::Observaciones];
    const int largo = t.MaxLength;
    ASSERT_GT(largo, 3);
    const std::string largoDeMas(static_cast<size_t>(largo) + 5, 'x');
    const struct {
        const char* texto;   // nullptr: the text longer than the box takes
        unsigned fondo;
        int maximo;
    } estados[] = {
        {"abc", 0, largo},   {"abc", 0x00FFFF, largo}, {"abc", 0, largo},     {"", 0, largo},
        {nullptr, 0, largo}, {nullptr, 0, largo + 5},  {"abc", 0, largo + 5},
    };
    for (const auto& e : estados) {
        SCOPED_TRACE(e.texto ? e.texto : "longer than the box");
        t.Text = e.texto ? e.texto : largoDeMas;
        t.BackColor = e.fondo;
        t.MaxLength = e.maximo;
        // The second: a box's length is set after its text, as ever.
        v.muestra();
        v.muestra();
        if (t.Text.size() > static_cast<size_t>(caja(campo::Observaciones)->maxLength()))
            EXPECT_EQ(caja(campo::Observaciones)->text().size(), caja(campo::Observaciones)->maxLength());
        else
            EXPECT_EQ(desacuerdos(), "");
    }
}

// A box's colour is the state's after the next act, whoever changed its palette meanwhile: the
// desktop's colours, or the box's own.
TEST_F(RefrescoVentana, ABoxShowsTheStatesColourWhateverChangedItsPalette)
{
    abre();
    const QPalette escritorio = QApplication::palette();
    QPalette rojo = escritorio;
    rojo.setColor(QPalette::Base, Qt::red);
    QLineEdit* observaciones = caja(campo::Observaciones);
    const std::vector<std::pair<const char*, std::function<void()>>> cambios = {
        {"the desktop's", [&] { QApplication::setPalette(rojo); }},
        {"the box's own", [&] { observaciones->setPalette(rojo); }},
    };
    for (const auto& cambio : cambios) {
        SCOPED_TRACE(cambio.first);
        tecleaEn(caja(campo::FechaCarga), "1/2/2027");
        ASSERT_EQ(desacuerdos(), "");
        cambio.second();
        espera();
        ASSERT_EQ(observaciones->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::red));
        tecleaEn(caja(campo::FechaCarga), "1/2/2027");
        EXPECT_EQ(desacuerdos(), "");
        QApplication::setPalette(escritorio);
    }
}

} // namespace
} // namespace kvo::test
