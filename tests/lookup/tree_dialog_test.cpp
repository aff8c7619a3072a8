// The tree lookup dialog as the program shows it, driven through the lookup service by the
// scripted user: the families tree, find by description, F5, ticking branches, acceptance.
#include "DialogFixture.h"
#include "lookup/Lib_ClsCons3.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kvo {
namespace {

using test::escribe;
using test::pulsa;

// A test registers with arbol() what the user does, then calls ConsultaSearch with its last
// argument true, which asks for the tree; the registered steps run while the dialog is up.
// CampoDevuelto and, for ticking, Checks must be set before the call, and each lookup here sets
// them afresh. The outcome is read from the service afterwards: ValorDevuelto for one choice,
// Valores for ticked ones.
class TreeDialog : public test::DialogFixture {
protected:
    // Replaces the demo families, so the expected branches depend on these rows alone. They go in
    // by code, parents before children, which the statements without ORDER BY further down rely
    // on.
    void cincoFamilias()
    {
        exec("DELETE FROM V_TA_FAMILIAS");
        exec("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('01', 'Almacén'), ('0101', 'Aceites'), "
             "('010101', 'Aceite de girasol'), ('02', 'Bebidas'), ('0201', 'Gaseosas')");
    }
    // Each item's text under its parent's, as the tree shows them.
    static std::vector<std::pair<std::string, std::string>> ramas(const Lib_FrmCons3Tree& f)
    {
        std::vector<std::pair<std::string, std::string>> out;
        // Starts at 1 because item 0 is the root, whose parent() is null.
        for (int i = 1; i < f.arbol().size(); ++i) {
            QTreeWidgetItem* item = f.item(i);
            out.emplace_back(item->text(0).toStdString(), item->parent()->text(0).toStdString());
        }
        return out;
    }
    // Gives the first item in tree order whose text starts so. Texts read "code - description", so
    // "01 " with its blank means 01 alone, while "0101" also fits 010101 and finds Aceites only
    // because that item comes first. The callers use the result without checking it for null, so
    // the text has to exist.
    static QTreeWidgetItem* conTexto(const Lib_FrmCons3Tree& f, const char* inicio)
    {
        for (int i = 0; i < f.arbol().size(); ++i)
            if (f.item(i)->text(0).startsWith(QString::fromUtf8(inicio)))
                return f.item(i);
        return nullptr;
    }
};

using Ramas = std::vector<std::pair<std::string, std::string>>;

TEST_F(TreeDialog, FamiliesShowUnderTheirParentsAndAreFoundByDescription)
{
    cincoFamilias();
    Lib_ClsCons3& c = *gConsultas;
    c.CampoDevuelto = "IDFAMILIA";
    arbol([](Lib_FrmCons3Tree& f) {
        EXPECT_EQ(f.windowTitle(), "Consulta...");
        EXPECT_EQ(f.CmbSearch->toolTip(), "F5 realiza nueva busqueda");
        EXPECT_EQ(f.CmdAceptar->text(), "&Aceptar");
        EXPECT_EQ(f.CmdCancelar->text(), "&Cancelar");
        EXPECT_EQ(f.CmdNueva->text(), "&Nueva Busqueda");
        EXPECT_EQ(ramas(f), (Ramas{{"01 - Almacén", "Consulta..."},
                                   {"0101 - Aceites", "01 - Almacén"},
                                   {"010101 - Aceite de girasol", "0101 - Aceites"},
                                   {"02 - Bebidas", "Consulta..."},
                                   {"0201 - Gaseosas", "02 - Bebidas"}}));
        // Only the root opens expanded; the first level starts closed, so the search that follows
        // has to reach a node inside a closed branch.
        EXPECT_TRUE(f.item(0)->isExpanded());
        EXPECT_FALSE(f.item(1)->isExpanded());
        // Typing is enough to move the current item, with no regard to letter case; Return then
        // accepts it and closes the dialog.
        escribe(f.CmbSearch, "gas");
        EXPECT_EQ(f.TreeV->currentItem()->text(0), "0201 - Gaseosas");
        pulsa(f.CmbSearch->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    c.ConsultaSearch("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", nullptr, {}, nullptr,
                     nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto, Variant("0201"));
}

// The root is current when the dialog opens, so accepting at once is the plain case of a user who
// picked nothing. It must give an empty value and not the root's caption.
TEST_F(TreeDialog, AcceptingTheRootChoosesNothing)
{
    Lib_ClsCons3& c = *gConsultas;
    c.CampoDevuelto = "IDFAMILIA";
    arbol([](Lib_FrmCons3Tree& f) {
        EXPECT_EQ(f.TreeV->currentItem(), f.item(0));
        f.CmdAceptar->click();
    });
    c.ConsultaSearch("V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto.toText(), "");
}

// Ticks spread downwards only. Ticking 01 also ticks 0101 and 010101; unticking 0101 clears 010101
// but leaves 01 ticked; ticking 0201 leaves its parent 02 alone. What remains is 01 and 0201.
TEST_F(TreeDialog, TickingABranchHandsBackItsCodesWithoutTheRoot)
{
    cincoFamilias();
    Lib_ClsCons3& c = *gConsultas;
    c.Checks = true;
    c.CampoDevuelto = "IDFAMILIA";
    arbol([&](Lib_FrmCons3Tree& f) {
        conTexto(f, "01 ")->setCheckState(0, Qt::Checked);   // as the user's click does
        EXPECT_EQ(conTexto(f, "010101")->checkState(0), Qt::Checked);
        EXPECT_EQ(conTexto(f, "02 ")->checkState(0), Qt::Unchecked);
        conTexto(f, "0201")->setCheckState(0, Qt::Checked);
        conTexto(f, "0101")->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(conTexto(f, "010101")->checkState(0), Qt::Unchecked);
        EXPECT_EQ(conTexto(f, "01 ")->checkState(0), Qt::Checked);
        f.CmdAceptar->click();
    });
    c.ConsultaSearch("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(c.Valores, (std::vector<Variant>{"01", "0201"}));

    c.Checks = true;
    c.CampoDevuelto = "IDFAMILIA";
    arbol([&](Lib_FrmCons3Tree& f) {
        // Ticking the root ticks all five families, yet the root itself adds no entry to the
        // result.
        f.item(0)->setCheckState(0, Qt::Checked);
        f.CmdAceptar->click();
    });
    c.ConsultaSearch("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(c.Valores, (std::vector<Variant>{"01", "0101", "010101", "02", "0201"}));
}

// A tick is made before leaving, to show that Escape discards it: both the single value and the
// list must come back empty.
TEST_F(TreeDialog, CancelarChoosesNothing)
{
    Lib_ClsCons3& c = *gConsultas;
    c.Checks = true;
    c.CampoDevuelto = "IDFAMILIA";
    arbol([](Lib_FrmCons3Tree& f) {
        f.item(1)->setCheckState(0, Qt::Checked);
        pulsa(f.TreeV, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    c.ConsultaSearch("V_TA_FAMILIAS", nullptr, {}, nullptr, nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto.toText(), "");
    EXPECT_TRUE(c.Valores.empty());
}

TEST_F(TreeDialog, PositionsNestByCodeAndF5NarrowsByDescription)
{
    Lib_ClsCons3& c = *gConsultas;
    c.CampoDevuelto = "IDPOSICION";
    arbol([](Lib_FrmCons3Tree& f) {
        // Nine positions and the root.
        EXPECT_EQ(f.arbol().size(), 10);
        // F5 keeps the rows whose description contains the text and rebuilds the tree from them.
        // The descriptions of A and B lack "estant", so A01, A02 and B01 lose their parents and
        // hang from the root.
        escribe(f.CmbSearch, "estant");
        pulsa(f.CmbSearch->lineEdit(), Qt::Key_F5);
        EXPECT_EQ(f.CmbSearch->currentText(), "");
        EXPECT_EQ(ramas(f), (Ramas{{"A01 - Pasillo A, estantería 1", "Consulta..."},
                                   {"A0101 - Pasillo A, estantería 1, nivel 1", "A01 - Pasillo A, estantería 1"},
                                   {"A0102 - Pasillo A, estantería 1, nivel 2", "A01 - Pasillo A, estantería 1"},
                                   {"A02 - Pasillo A, estantería 2", "Consulta..."},
                                   {"B01 - Pasillo B, estantería 1", "Consulta..."}}));
        escribe(f.CmbSearch, "nivel 2");
        // The key goes to the combo box itself this time, not to its line edit; both have to
        // react. Only A0102 matches, which with the root makes two items.
        pulsa(f.CmbSearch, Qt::Key_F5);
        EXPECT_EQ(f.arbol().size(), 2);
        // With nothing typed, a new search brings back the whole tree.
        f.CmdNueva->click();
        EXPECT_EQ(f.arbol().size(), 10);
        escribe(f.CmbSearch, "B01");
        f.CmdAceptar->click();
    });
    c.ConsultaSearch("SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION", nullptr, {}, nullptr,
                     nullptr, {}, true);
    EXPECT_EQ(c.ValorDevuelto, Variant("B01"));
}

// The statement mixes both tables, so the dialog cannot tell where a code came from; the value is
// looked up again on acceptance. Code 21 is a cost centre, while 41 is inserted here as an
// account.
TEST_F(TreeDialog, CostCentresComeFromTheirTableElseFromTheAccounts)
{
    exec("INSERT INTO MA_CUENTAS (Codigo, Descripcion) VALUES ('4', 'Resultados'), ('41', 'Ventas')");
    Lib_ClsCons3& c = *gConsultas;
    for (const char* code : {"21", "41"}) {
        c.CampoDevuelto = "CODIGO";
        arbol([code](Lib_FrmCons3Tree& f) {
            escribe(f.CmbSearch, code);
            // The typed code has made its node current. The rectangle is in viewport coordinates,
            // and the viewport is also the widget that receives the mouse events of an item view.
            const QPoint at = f.TreeV->visualItemRect(f.TreeV->currentItem()).center();
            QTest::mouseClick(f.TreeV->viewport(), Qt::LeftButton, {}, at);
            // A double click accepts the node, with no button pressed.
            QTest::mouseDClick(f.TreeV->viewport(), Qt::LeftButton, {}, at);
        });
        c.ConsultaSearch("SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO UNION ALL SELECT Codigo, Descripcion FROM "
                         "MA_CUENTAS ORDER BY 1",
                         nullptr, {}, nullptr, nullptr, {}, true);
        EXPECT_EQ(c.ValorDevuelto, Variant(code));
    }
}

} // namespace
} // namespace kvo
