// The column chooser: the list it offers, moving columns, what applying hands back, the lists
// a choice gives the grid, and the window over it.
#include "dbgrid/ColumnChooser.h"
#include "dbgrid/FrmCampos.h"
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvo {
namespace {

// Follows a list of columns from its text form to the strings a caller reads back, first on
// ColumnChooser alone and then through the FrmCampos window. The constructor takes the whole list,
// the earlier choice and its positions; moves and selections change the items, and applying turns
// them into the result strings. The last name here, without brackets, is the key: it stays out of
// the items and closes any choice that is not empty. listasElegidas needs no chooser and works
// from field descriptions.
const std::string kCampos = "[CODIGO]|[NOMBRE]|[FECHA]|[IMPORTE]|ID|";

// Marks a selected item with a star, so one comparison covers names, order and selection.
std::vector<std::string> texts(const ColumnChooser& c)
{
    std::vector<std::string> out;
    for (const ColumnChooser::Item& i : c.items())
        out.push_back(i.text + (i.selected ? "*" : ""));
    return out;
}

TEST(ColumnChooser, WithoutAChoiceEveryColumnButTheKeyUnselected)
{
    const ColumnChooser c(kCampos, "", "");
    EXPECT_EQ(texts(c), (std::vector<std::string>{"CODIGO", "NOMBRE", "FECHA", "IMPORTE"}));
    EXPECT_EQ(c.campoClave(), "ID");
    EXPECT_EQ(c.current(), 0);
    EXPECT_FALSE(c.Cancelar);
}

TEST(ColumnChooser, TheChosenColumnsComeFirstSelectedInTheirOrder)
{
    // The names decide, not the positions: 0 and 3 in kCampos are CODIGO and IMPORTE, yet IMPORTE
    // and FECHA lead.
    const ColumnChooser c(kCampos, "[IMPORTE],[FECHA], ID", "0|3|");
    EXPECT_EQ(texts(c), (std::vector<std::string>{"IMPORTE*", "FECHA*", "CODIGO", "NOMBRE"}));
    EXPECT_EQ(c.campoClave(), "ID");
}

TEST(ColumnChooser, MovesKeepTheSelectionAndStopAtTheEnds)
{
    ColumnChooser c(kCampos, "", "");
    EXPECT_FALSE(c.ImgSubir_Click());   // the first item cannot go up
    c.setCurrent(3);
    // Moves act on the current item and its selection travels along: row 3 goes up to 2 and 1,
    // then down to 2.
    c.setSelected(3, true);
    EXPECT_FALSE(c.ImgBajar_Click());   // nor the last one down
    EXPECT_TRUE(c.ImgSubir_Click());
    EXPECT_TRUE(c.ImgSubir_Click());
    EXPECT_EQ(c.current(), 1);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"CODIGO", "IMPORTE*", "NOMBRE", "FECHA"}));
    EXPECT_TRUE(c.ImgBajar_Click());
    EXPECT_EQ(texts(c), (std::vector<std::string>{"CODIGO", "NOMBRE", "IMPORTE*", "FECHA"}));
    EXPECT_EQ(c.current(), 2);
}

TEST(ColumnChooser, ApplyingHandsBackTheChoiceThePositionsAndTheWholeOrder)
{
    struct Case {
        std::vector<int> selected;
        std::string camposSel, ordinalSel, camposOrden;
    };
    const std::string orden = "[CODIGO], [NOMBRE], [FECHA], [IMPORTE], [ID]";
    // Selected as 3 and then 0, but handed back in list order.
    const Case cases[] = {
        {{3, 0}, "[CODIGO], [IMPORTE], [ID]", "0|3|", orden},
        {{2}, "[FECHA], [ID]", "2|", orden},
        {{}, "", "", orden},   // nothing chosen: the grid goes back to every column
    };
    for (const Case& k : cases) {
        ColumnChooser c(kCampos, "", "");
        for (int i : k.selected)
            c.setSelected(i, true);
        c.cmdAplicar_Click();
        EXPECT_EQ(c.gCamposSel, k.camposSel);
        EXPECT_EQ(c.gOrdinalSel, k.ordinalSel);
        EXPECT_EQ(c.gCamposOrden, k.camposOrden);
        EXPECT_FALSE(c.Cancelar);
    }
}

TEST(ColumnChooser, AllSelectsEveryColumnAndCloseCancels)
{
    ColumnChooser todas(kCampos, "", "");
    todas.cmdTodos_Click();
    EXPECT_EQ(todas.gCamposSel, "[CODIGO], [NOMBRE], [FECHA], [IMPORTE], [ID]");
    EXPECT_EQ(todas.gOrdinalSel, "0|1|2|3|");

    ColumnChooser cerrada(kCampos, "[IMPORTE], ID", "0|");
    cerrada.ImgCancelar_Click();
    EXPECT_TRUE(cerrada.Cancelar);
    // Closing keeps the choice given at the start, so Cancelar tells a cancelled chooser, not an
    // empty gCamposSel.
    EXPECT_EQ(cerrada.gCamposSel, "[IMPORTE], ID");
}

TEST(ColumnChooser, TheChosenFieldsGiveTheSelectListAndTheBracketedList)
{
    const std::vector<FieldDesc> campos = {{"IMPORTE", 6}, {"FECHA", 135}, {"NOTAS", 203}, {"CODIGO", 202}};
    ColumnChooser::Listas l = ColumnChooser::listasElegidas(campos, "ID", 103);
    // The 135 column is wrapped in CONVERT with the given style and keeps its name through AS; the
    // 203 column is in neither list.
    EXPECT_EQ(l.camposSel, "[IMPORTE], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], [CODIGO], ID");
    EXPECT_EQ(l.camposElegidos, "[IMPORTE],[FECHA], [CODIGO], ID");

    l = ColumnChooser::listasElegidas({{"FECHA", 135}, {"CODIGO", 202}}, "", 112);
    // A converted column brings its own space, so the text starts with one when it comes first.
    // The empty key becomes ID.
    EXPECT_EQ(l.camposSel, " CONVERT(NVARCHAR,[FECHA],112) AS [FECHA], [CODIGO], ID");
    EXPECT_EQ(l.camposElegidos, "[FECHA], [CODIGO], ID");
}

TEST(FrmCampos, TheWindowShowsTheListAndItsButtonsActOnIt)
{
    FrmCampos frm(kCampos, "[NOMBRE], ID", "0|");
    EXPECT_EQ(frm.dialogName(), "FrmCampos");
    ASSERT_EQ(frm.LstCampos->count(), 4);
    EXPECT_EQ(frm.LstCampos->item(0)->text().toStdString(), "NOMBRE");
    EXPECT_TRUE(frm.LstCampos->item(0)->isSelected());
    EXPECT_EQ(frm.ImgCancelar->toolTip().toStdString(), "Cerrar");
    EXPECT_EQ(frm.cmdAplicar->text().toStdString(), "&Aplicar Seleccón");

    // NoUpdate moves the current row without touching the selection, so NOMBRE stays chosen.
    frm.LstCampos->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    frm.LstCampos->item(3)->setSelected(true);
    frm.ImgSubir->click();
    EXPECT_EQ(frm.LstCampos->item(2)->text().toStdString(), "IMPORTE");
    EXPECT_TRUE(frm.LstCampos->item(2)->isSelected());
    frm.cmdAplicar->click();
    EXPECT_EQ(frm.campos().gCamposSel, "[NOMBRE], [IMPORTE], [ID]");
    // Positions count the rows as they stand after the move: NOMBRE 0, CODIGO 1, IMPORTE 2. In
    // kCampos the chosen two are 1 and 3.
    EXPECT_EQ(frm.campos().gOrdinalSel, "0|2|");
    EXPECT_FALSE(frm.campos().Cancelar);

    FrmCampos cerrada(kCampos, "", "");
    cerrada.ImgCancelar->click();
    EXPECT_TRUE(cerrada.campos().Cancelar);
}

} // namespace
} // namespace kvo
