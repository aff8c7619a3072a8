// The column lists of a grid's SELECT: select list, bracketed list, field box and date marks.
#include "dbgrid/ColumnLists.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

const std::vector<FieldDesc> kCampos = {
    {"Codigo", 202}, {"Notas", 203}, {"Alta", 135}, {"Importe", 6}, {"Foto", 205}, {"Baja", 135}};

TEST(ColumnLists, WithoutAChoiceEveryDisplayableColumnThenTheKey)
{
    const ColumnLists r = ColumnLists::CargarCampos(kCampos, "", "", "ID", 103);
    EXPECT_EQ(r.Campos, "[Codigo], CONVERT(NVARCHAR,[Alta],103) AS [Alta], [Importe], CONVERT(NVARCHAR,[Baja],103) "
                        "AS [Baja], ID");
    EXPECT_EQ(r.TodosCampos, "[Codigo],[Alta], [Importe],[Baja], ID");
    EXPECT_EQ(r.campoBox, (std::vector<std::string>{"Todos", "Codigo", "Alta", "Importe", "Baja"}));
    // Positions of the grid's columns: long fields take none.
    EXPECT_EQ(r.MarcasFecha, "|1||3|");
}

TEST(ColumnLists, ADateColumnFirstAndAnEmptyKey)
{
    const ColumnLists r = ColumnLists::CargarCampos({{"Alta", 135}, {"Nro", 3}}, " ", "", "", 112);
    EXPECT_EQ(r.Campos, " CONVERT(NVARCHAR,[Alta],112) AS [Alta], [Nro], ID");
    EXPECT_EQ(r.TodosCampos, "[Alta], [Nro], ID");
    EXPECT_EQ(r.MarcasFecha, "|0|");
}

TEST(ColumnLists, WithAChoiceTheBoxListsTheChosenColumns)
{
    const ColumnLists r = ColumnLists::CargarCampos(kCampos, "[Importe], [Codigo], ID", "[Importe], [Codigo], [ID]",
                                                    "ID", 103);
    EXPECT_EQ(r.Campos, "[Codigo],convert(nvarchar,[Alta],103) as [Alta], [Importe],convert(nvarchar,[Baja],103) as "
                        "[Baja], ID");
    EXPECT_EQ(r.campoBox, (std::vector<std::string>{"Todos", "Importe", "Codigo"}));
    EXPECT_EQ(r.MarcasFecha, "");
    // A choice read before its bracketed list is known: "Todos" alone.
    EXPECT_EQ(ColumnLists::CargarCampos(kCampos, "[Importe], ID", "", "ID", 103).campoBox,
              std::vector<std::string>{"Todos"});
}

} // namespace
} // namespace kvo
