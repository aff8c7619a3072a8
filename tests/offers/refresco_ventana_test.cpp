// What the window shows while a command that moves the current row runs (the F6 load, Completar)
// and after it, on the real window: the state of each moment whenever a box is up or events run,
// the window shown once a line rather than at each of the grid's leave and enter events.
#include "VentanaInsertFixture.h"
#include "offers/FrmFiltrosCarga.h"
#include <QLabel>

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
    void processEvents() override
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
        compara("editor", editor().isVisible(), w.TxtEdit.Visible);
        return out;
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

} // namespace
} // namespace kvo::test
