#pragma once
// A paged grid over PRUEBA_GRID on the embedded engine, the scripted user, and readers of what
// the grid shows.
#include "GridDatabase.h"
#include "dbgrid/GridModel.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KvoDbGrid.h"
#include "support/ScriptedUi.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kvo::test {

class GridFixture : public testing::Test {
protected:
    void SetUp() override { openGridDatabase(); }
    void TearDown() override
    {
        grid.reset();
        closeGridDatabase();
    }

    // A grid over `sql` keyed by ID, pages of `pageSize`, loaded.
    KvoDbGrid& load(const std::string& sql, long pageSize = 2000)
    {
        grid = std::make_unique<KvoDbGrid>();
        grid->resize(900, 500);
        grid->setSQL(sql);
        grid->setPrimaryKey("ID");
        grid->setPageSize(pageSize);
        grid->LoadKvoDBGrid();
        return *grid;
    }

    template <class T> T* child(const char* name) const
    {
        T* w = grid->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QComboBox* pages() const { return child<QComboBox>("cboPagSelect"); }
    std::string indicator() const { return child<QLabel>("lblPaginas")->text().toStdString(); }
    std::vector<std::string> pageEntries() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < pages()->count(); ++i)
            out.push_back(pages()->itemText(i).toStdString());
        return out;
    }
    // The column of the grid titled `title`, -1 when none.
    int column(const std::string& title) const
    {
        GridModel& g = grid->MsFlexGrid();
        for (int c = 0; c < g.Cols(); ++c)
            if (g.TextMatrix(0, c) == title)
                return c;
        return -1;
    }
    // The texts of a column over the data rows of the page shown.
    std::vector<std::string> columnTexts(const std::string& title) const
    {
        std::vector<std::string> out;
        GridModel& g = grid->MsFlexGrid();
        const int c = column(title);
        for (int r = 1; r < g.Rows() && c >= 0; ++r)
            out.push_back(g.TextMatrix(r, c));
        return out;
    }
    int dataRows() const { return grid->MsFlexGrid().Rows() - 1; }
    // Types a search and presses Enter in the search box.
    void search(const std::string& texto, const char* campo = "Todos")
    {
        auto* box = child<QComboBox>("CboFiltroCampo");
        box->setCurrentIndex(box->findText(campo));
        auto* text = child<QLineEdit>("txtBuscar");
        text->setText(QString::fromStdString(texto));
        QTest::keyClick(text, Qt::Key_Return);
    }

    ScriptedUi ui;
    std::unique_ptr<KvoDbGrid> grid;
};

} // namespace kvo::test
