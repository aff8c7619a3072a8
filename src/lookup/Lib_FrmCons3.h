#pragma once
#include "data/ado/Recordset.h"
#include "lookup/ListLookupDialog.h"
#include "lookup/LookupRows.h"
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QScrollBar;
class QTreeView;
class QWidget;

namespace kvo {

class LookupRowsModel;

// The list lookup dialog "Consulta...": one statement shown as a list with one search box above
// each column, type-ahead, narrowing searches (F5), sorting by column, quantity keys, the
// missing-article report (F12), and the choice handed back through the public fields. A thin
// view: the rows live in LookupRows and the rules in the classes it calls.
class Lib_FrmCons3 : public QDialog, public ListLookupDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* parent = nullptr);
    ~Lib_FrmCons3() override;   // unloads: see Form_Unload

    // Shows the dialog and loads it the first time; returns at once. execModal does this and
    // then waits until Aceptar or Cancelar hides it.
    void showLoaded();
    void execModal() override;
    void MuestraOpciones(const std::string& Titulo, const std::vector<FilaOpcion>& filas, long anchoTwips) override;

    // Controls.
    QWidget* picFields = nullptr;              // the search boxes and the list
    std::vector<QComboBox*> CmbSearch;         // one per column, above it
    QTreeView* ListView1 = nullptr;
    QScrollBar* HScroll1 = nullptr;            // the list's horizontal scroll bar
    QWidget* Frame1 = nullptr;                 // the button bar
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdNueva = nullptr;

    // Loading: the statement into columns and rows, stock colours, column widths, sizing.
    void Form_Load();
    void Encolumnar(ado::Recordset& rs);
    void Leer(ado::Recordset& rs, long Cdesde = 1, long Cuantas = 0);
    void CalcularAncho();
    // Saves the column widths when GrabarCfg is set, and empties the list.
    void Form_Unload();

    long Busqueda(int Clave, const std::string& QueValor) const { return rows_.Busqueda(Clave, QueValor); }
    int IndiceColumna(const std::string& Columna) const { return rows_.IndiceColumna(Columna); }

    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    // F5 in search box `index`: narrows the statement in force by the box's field and text.
    void NuevaBusqueda(int index);
    // A click on a column header (from 0).
    void ListView1_ColumnClick(int column);

    void reject() override;   // Esc and the close box answer as Cancelar

    // What the list holds, as the user sees it.
    const LookupRows& filas() const { return rows_; }
    // The table that keys the column widths, and the first statement loaded.
    const std::string& tabla() const { return mTabla; }
    const std::string& sentenciaOriginal() const { return mSQLOriginal; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* searchBox(int index);
    void selectRow(long row);                 // from 0; -1 none
    void alignBoxes();
    bool listKey(QKeyEvent* key);
    bool searchKey(int index, QKeyEvent* key);
    void typeAhead(int index);
    void readColumnWidths();
    void applyColumnWidths();
    void sortRows();
    void missingArticle();
    int px(double twips) const;
    double twips(int pixels) const;

    LookupRows rows_;
    LookupRowsModel* model_ = nullptr;
    QWidget* searchStrip_ = nullptr;

    bool mEsArticulos = false;
    std::string mSQLOriginal;
    std::string mSQLBase;
    std::string mSQLCola;
    std::string mTabla;
    int mIndiceBusqueda = 0;

    bool loaded_ = false;
    bool loading_ = false;
    bool settingWidths_ = false;
    bool sorted_ = false;                      // the list keeps its rows sorted
    int sortColumn_ = 0;
    bool sortAscending_ = true;
};

} // namespace kvo
