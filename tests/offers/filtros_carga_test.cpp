// The load filters dialog: its lookups by the focused box's Tag through the scripted lookup
// dialogs, F5, the keys that move the focus, its three buttons and "&Proponer Familias"; then its
// window as the user meets it, offscreen, with a picture of it (KVO_SCREENSHOT_DIR, else the
// program folder) to be looked at.
#include "InsertFixture.h"
#include "offers/FiltrosCargaVentana.h"
#include "offers/FrmFiltrosCarga.h"
#include "platform/ProgramFolder.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

namespace kvo::test {
namespace {

// Tests the load filters at two levels. The first group calls the handlers of the dialog object
// directly and reads its public state; the second drives a real Qt window built on that same
// object, with key presses and clicks. In both, a lookup is scripted with tilda before the action
// that opens it, and the codes ticked there end up in the focused box. Accepting turns the boxes
// into the Where text that the caller reads, and cancelling empties it.
constexpr int kF5 = 116;

class FiltrosCarga : public InsertFixture {
protected:
    void SetUp() override
    {
        InsertFixture::SetUp();
        arranca();
    }
    // The dialog as the caller leaves it before showing it.
    FrmFiltrosCarga& carga(bool articulos = false, bool familias = false, bool especial = false)
    {
        // The flags are set before Form_Load because the load reads them to decide the height, the
        // visible boxes and the first focus.
        f_.FiltroArticulos = articulos;
        f_.FiltrosFamilias = familias;
        f_.FiltroEspecial = especial;
        f_.EspecialName = "IdForm";
        // The Where texts expected in these tests carry the EnComodato condition with this flag
        // set.
        f_.SinComodato = true;
        f_.Form_Load();
        return f_;
    }
    // The next lookup of the kind named: the user ticks `valores`; `mira` sees what it was asked.
    template <class Dialogo>
    void tilda(const char* nombre, std::vector<std::string> valores, std::function<void(Dialogo&)> mira = {})
    {
        // The values and the check are captured by copy: the lambda runs later, when the lookup
        // opens, after the arguments of tilda are gone.
        user_->expectModal(nombre, [valores, mira](ModalDialog& d) {
            // A cast to a reference throws if the lookup opened is of another kind, so a wrong
            // dialog cannot pass unnoticed.
            auto& dialogo = dynamic_cast<Dialogo&>(d);
            EXPECT_TRUE(dialogo.CheckBoxes);
            if (mira)
                mira(dialogo);
            // What the dialog came with is replaced, not extended. With an empty `valores` it
            // returns nothing, which is how a cancelled lookup is played.
            dialogo.Valores.clear();
            for (const std::string& v : valores)
                dialogo.Valores.emplace_back(v);
        });
    }

    FrmFiltrosCarga f_;
};

TEST_F(FiltrosCarga, TheLookupOfTheFocusedBoxFillsItAndMovesOn)
{
    FrmFiltrosCarga& f = carga(true);
    // Families: the tree, the codes joined by ", ".
    f.TxtFields_GotFocus(filtro::Familias);
    // The first code has a trailing blank that must not reach the box: "0101 " and "0102" give
    // "0101, 0102".
    tilda<TreeLookupDialog>("Lib_FrmCons3Tree", {"0101 ", "0102"}, [](TreeLookupDialog& d) {
        EXPECT_EQ(d.CampoDevuelto, "IDFAMILIA");
        EXPECT_NE(d.SQL.find("V_TA_FAMILIAS"), std::string::npos);
    });
    int tecla = kF5;
    f.Form_KeyDown(tecla, 0);
    // The handler takes the key by reference and sets it to 0 to mark it as used.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(f.caja("Familias").Text, "0101, 0102");
    EXPECT_EQ(f.foco(), filtro::Marcas) << "Enter after the lookup moves on";

    // Brands, suppliers and rubros: the list, the box's codes ticked, the codes joined by ",".
    struct Caso {
        // Serves both as the index into txtFields and as the number given to TxtFields_GotFocus.
        int caja;
        const char* campo;
        const char* tabla;
        std::vector<std::string> valores;
        const char* texto;
    };
    // " 1" has a leading blank, as a padded code would, and must come out as "1" in "1,3".
    const Caso casos[] = {
        {filtro::Marcas, "IdTipo", "V_TA_TIPOARTICULO", {" 1", "3"}, "1,3"},
        {filtro::Proveedores, "CODIGO", "VT_PROVEEDORES", {"PR0008"}, "PR0008"},
        {filtro::Rubros, "IdRubro", "V_TA_RUBROS", {"1", "2"}, "1,2"},
    };
    for (const Caso& c : casos) {
        // An earlier content the lookup has to receive as its default; afterwards the ticked codes
        // stand in its place, so "9" is gone.
        f.txtFields[static_cast<size_t>(c.caja)].Text = "9";
        f.TxtFields_GotFocus(c.caja);
        tilda<ListLookupDialog>("Lib_FrmCons3", c.valores, [c](ListLookupDialog& d) {
            EXPECT_EQ(d.CampoDevuelto, c.campo);
            EXPECT_NE(d.SQL.find(c.tabla), std::string::npos) << d.SQL;
            EXPECT_EQ(d.ValoresDefault, "9");
        });
        f.cmdConsultar_Click();
        EXPECT_EQ(f.txtFields[static_cast<size_t>(c.caja)].Text, c.texto) << c.tabla;
        // The boxes are numbered in the order of the focus, so the next one is always the index
        // plus one.
        EXPECT_EQ(f.foco(), c.caja + 1);
    }

    // Articles: only those that pass the other boxes are offered.
    f.TxtFields_GotFocus(filtro::Articulos);
    tilda<ListLookupDialog>("Lib_FrmCons3", {"100015", "100020"}, [](ListLookupDialog& d) {
        EXPECT_EQ(d.CampoDevuelto, "IdArticulo");
        // The condition joins the four boxes filled above in a fixed order, with each code quoted.
        // The blank after the comma in "0101, 0102" is dropped on the way.
        EXPECT_NE(d.SQL.find("where idfamilia in ('0101','0102')  and ltrim(IdTipo) in ('1','3')  and CUENTAPROVEEDOR in "
                             "('PR0008')  and ltrim(IdRubro) in ('1','2')  and (EnComodato = 0 or EnComodato is null)"),
                  std::string::npos)
            << d.SQL;
    });
    f.cmdConsultar_Click();
    EXPECT_EQ(f.caja("Articulos").Text, "100015,100020");

    // A cancelled lookup keeps the box.
    f.TxtFields_GotFocus(filtro::Marcas);
    // Nothing ticked: "1,3" from the earlier lookup must survive.
    tilda<ListLookupDialog>("Lib_FrmCons3", {});
    f.cmdConsultar_Click();
    EXPECT_EQ(f.caja("Marcas").Text, "1,3");
}

TEST_F(FiltrosCarga, TheEspecialBoxAndNoFocusedBoxLookUpNothing)
{
    FrmFiltrosCarga& f = carga(false, false, true);
    f.cmdConsultar_Click();   // no box had the focus yet: no lookup is announced
    f.TxtFields_GotFocus(filtro::Especial);
    // Counts the focus requests so far; an unchanged count after F5 shows that no move was asked
    // for, which the focus number alone could not tell.
    const int pedidos = f.pedidosDeFoco();
    int tecla = kF5;
    f.Form_KeyDown(tecla, 0);
    EXPECT_EQ(f.pedidosDeFoco(), pedidos) << "the focus stays where it is";
}

TEST_F(FiltrosCarga, LoadShowsWhatTheCallerAskedAndTheKeysFollowIt)
{
    struct Caso {
        bool articulos, familias, especial;
        int alto;
        std::vector<int> orden;   // where Enter leads from the first box
    };
    const Caso casos[] = {
        {false, false, false, 2910, {0, 1, 2, 3, FrmFiltrosCarga::Aceptar}},
        {true, true, false, 3615, {0, 1, 2, 3, 4, FrmFiltrosCarga::Aceptar}},
        {false, false, true, 2910, {filtro::Especial, FrmFiltrosCarga::Aceptar}},
    };
    for (const Caso& c : casos) {
        // A new dialog for each case, so that no flag or text is carried over from the one before.
        FrmFiltrosCarga f;
        f.FiltroArticulos = c.articulos;
        f.FiltrosFamilias = c.familias;
        f.FiltroEspecial = c.especial;
        f.Form_Load();
        EXPECT_EQ(f.Height, c.alto);
        EXPECT_EQ(f.cmdFiltrosFliasVisible, c.familias);
        EXPECT_EQ(f.lblArticulosVisible, c.articulos);
        EXPECT_EQ(f.caja("Articulos").Visible, c.articulos);
        EXPECT_EQ(f.frmEspecialVisible, c.especial);
        EXPECT_EQ(f.foco(), c.orden.front());
        // Each step compares an entry with the one after it, so the loop stops one short: five
        // entries make four presses of Enter. The last entry is the button, which gets no key
        // here.
        for (size_t i = 0; i + 1 < c.orden.size(); ++i) {
            int enter = 13;
            f.TxtFields_GotFocus(c.orden[i]);
            f.TxtFields_KeyDown(c.orden[i], enter, 0);
            EXPECT_EQ(enter, 0);
            EXPECT_EQ(f.foco(), c.orden[i + 1]) << i;
        }
        int arriba = 38;
        // Up goes to the second entry when that is a box, as in the first two cases; otherwise the
        // first entry, the especial box, gets it.
        f.TxtFields_KeyDown(c.orden[1] < 100 ? c.orden[1] : c.orden[0], arriba, 0);
        int letra = 'A';
        f.TxtFields_KeyDown(c.orden[0], letra, 0);
        EXPECT_EQ(letra, 'A') << "other keys reach the box";
    }
}

TEST_F(FiltrosCarga, TheButtonsSetWhatTheCallerReads)
{
    // FiltrosFamilias starts true. On load it decides whether the propose button is shown; after a
    // button is pressed it tells the caller whether families were proposed.
    FrmFiltrosCarga& f = carga(false, true);
    f.caja("Familias").Text = "01, 02";
    f.caja("Marcas").Text = "2";
    f.Visible = true;
    f.CmdAceptar_Click();
    EXPECT_FALSE(f.Visible);
    EXPECT_FALSE(f.Cancelar);
    EXPECT_EQ(f.Where, " where idfamilia in ('01','02')  and ltrim(IdTipo) in ('2')  and (EnComodato = 0 or EnComodato is null) ");
    // Accepting also rewrites the box without the blank after the comma.
    EXPECT_EQ(f.caja("Familias").Text, "01,02");
    EXPECT_FALSE(f.FiltrosFamilias) << "accepted, not proposed";

    // Proposing builds the Where as well, so the caller has the filter in either case.
    f.cmdFiltrosFlias_Click();
    EXPECT_TRUE(f.FiltrosFamilias);
    EXPECT_FALSE(f.Where.empty());
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.FiltrosFamilias) << "proposing stays until a cancel";

    // Accepting hid the dialog, so it is shown again for the cancel to have something to hide.
    f.Visible = true;
    f.CmdCancelar_Click();
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(f.Cancelar);
    EXPECT_EQ(f.Where, "");
    EXPECT_FALSE(f.FiltrosFamilias);
    EXPECT_EQ(f.caja("Marcas").Text, "2") << "the boxes stay for the next show";
}

// ---- The window -----------------------------------------------------------------------------

class VentanaFiltros : public FiltrosCarga {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture is taken down, while the dialog it was
        // built on still exists. From here on f_ must not call alCambiar, which uses v_.
        v_.reset();
        FiltrosCarga::TearDown();
    }
    FiltrosCargaVentana& muestra(bool articulos = false, bool familias = false)
    {
        carga(articulos, familias);
        // Set before the first sync, which copies the state of the dialog to the window.
        f_.Visible = true;
        v_ = std::make_unique<FiltrosCargaVentana>(f_);
        // Later changes in the dialog reach the window through this call. It is set once v_
        // exists, since the lambda uses it.
        f_.alCambiar = [this] { v_->sync(); };
        v_->sync();
        v_->show();
        v_->activateWindow();
        // The focus checks hold only in an active window, so the test waits for it before sending
        // keys.
        EXPECT_TRUE(QTest::qWaitForWindowActive(v_.get()));
        QCoreApplication::processEvents();
        return *v_;
    }
    void foto(const std::string& nombre)
    {
        const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
        // A variable that is set but empty counts as not set.
        const std::string archivo = dir && *dir ? std::string(dir) + "/" + nombre : programFile(nombre);
        EXPECT_TRUE(v_->grab().save(QString::fromStdString(archivo), "PNG")) << archivo;
        std::printf("picture: %s\n", archivo.c_str());
    }
    // Built on f_ by reference to the same object, so the tests can act on the window and read the
    // result in f_.
    std::unique_ptr<FiltrosCargaVentana> v_;
};

TEST_F(VentanaFiltros, TypingEnterF5AndAceptar)
{
    FiltrosCargaVentana& v = muestra();
    EXPECT_EQ(v.windowTitle(), "Filtros de Carga");
    EXPECT_TRUE(v.txtFields[0]->hasFocus());
    EXPECT_FALSE(v.txtFields[4]->isVisible());
    EXPECT_FALSE(v.cmdFiltrosFlias->isVisible());
    EXPECT_FALSE(v.frmEspecial->isVisible());

    QTest::keyClicks(v.txtFields[0], "0101, 0102");
    QTest::keyClick(v.txtFields[0], Qt::Key_Return);
    EXPECT_TRUE(v.txtFields[1]->hasFocus());
    // Announced before F5 because the lookup opens and closes inside the key press; the next line
    // already reads the box.
    tilda<ListLookupDialog>("Lib_FrmCons3", {"1", "2"});
    QTest::keyClick(v.txtFields[1], Qt::Key_F5);
    EXPECT_EQ(v.txtFields[1]->text(), "1,2");
    EXPECT_TRUE(v.txtFields[2]->hasFocus());
    QTest::keyClick(v.txtFields[2], Qt::Key_Up);
    EXPECT_TRUE(v.txtFields[1]->hasFocus());

    v.CmdAceptar->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(f_.Cancelar);
    // The text typed with a blank gives the same condition as codes without it, and only the boxes
    // that were filled take part.
    EXPECT_EQ(f_.Where, " where idfamilia in ('0101','0102')  and ltrim(IdTipo) in ('1','2')  and (EnComodato = 0 or "
                        "EnComodato is null) ");
    EXPECT_EQ(v.txtFields[0]->text(), "0101,0102");
}

TEST_F(VentanaFiltros, ConsultarLooksUpTheLastBoxAndEscCancels)
{
    FiltrosCargaVentana& v = muestra(true, true);
    EXPECT_TRUE(v.txtFields[4]->isVisible());
    EXPECT_TRUE(v.cmdFiltrosFlias->isVisible());
    v.txtFields[3]->setFocus();
    // Lets the focus change reach the dialog before the button is clicked, so that box 3 is the
    // one it remembers.
    QCoreApplication::processEvents();
    tilda<ListLookupDialog>("Lib_FrmCons3", {"5"});
    v.cmdConsultar->click();   // the button takes the focus; the rubro box is still the one looked up
    EXPECT_EQ(v.txtFields[3]->text(), "5");
    // The articles box is visible in this case, so the focus goes on to it after the rubros.
    EXPECT_TRUE(v.txtFields[4]->hasFocus());
    QTest::keyClick(v.txtFields[4], Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(f_.Cancelar);
    EXPECT_EQ(f_.Where, "");
}

TEST_F(VentanaFiltros, APictureWithNothingCut)
{
    FiltrosCargaVentana& v = muestra(true, true);
    // Filled boxes make the picture show the dialog as it looks in use.
    QTest::keyClicks(v.txtFields[0], "0101,0102");
    QTest::keyClicks(v.txtFields[1], "1,2,3");
    // A label narrower than its size hint would cut its text, so the width must be at least that.
    for (QLabel* e : v.etiquetas)
        EXPECT_GE(e->width(), e->sizeHint().width()) << e->text().toStdString();
    for (QPushButton* b : {v.CmdAceptar, v.cmdConsultar, v.CmdCancelar, v.cmdFiltrosFlias}) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        // The articles and propose options make the dialog taller; the buttons must still end
        // inside the window.
        EXPECT_LE(b->geometry().bottom(), v.height()) << b->text().toStdString();
    }
    foto("filtros_carga.png");
}

} // namespace
} // namespace kvo::test
