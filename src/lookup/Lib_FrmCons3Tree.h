#pragma once
#include "lookup/LookupTree.h"
#include "lookup/TreeChoice.h"
#include "lookup/TreeLookupDialog.h"
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvo {

// The tree lookup dialog "Consulta...": the families tree, or any code/description statement
// nested by code prefix, with find by code or description, a narrowing search by description
// (F5), check boxes that tick whole branches, and the chosen or ticked codes handed back through
// the public fields. A thin view over LookupTree and TreeChoice.
class Lib_FrmCons3Tree : public QDialog, public TreeLookupDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);

    // Shows the dialog and loads it the first time; returns at once. execModal does this and
    // then waits until Aceptar or Cancelar hides it.
    void showLoaded();
    void execModal() override;

    QComboBox* CmbSearch = nullptr;
    QTreeWidget* TreeV = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdNueva = nullptr;

    void Form_Load();
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    // F5 in the search box.
    void NuevaBusqueda();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void reject() override;   // Esc and the close box answer as Cancelar

    // The tree as built, and the item that shows each of its nodes.
    const LookupTree& arbol() const { return tree_; }
    QTreeWidgetItem* item(int node) const { return items_.at(static_cast<std::size_t>(node)); }
    // The node of the selected item; -1 when none.
    int selectedNode() const;

    // The look-up of accepted codes (the main database by default).
    TreeChoice::Lookup lookup = TreeChoice::database();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // Runs SQL, builds the tree from its rows with `buildFrom` and shows it.
    void readTree(void (LookupTree::*buildFrom)(ado::Recordset&));
    void showTree();
    void find(const QString& text);
    void itemTicked(QTreeWidgetItem* item);
    bool isFamilies() const;

    LookupTree tree_;
    std::vector<QTreeWidgetItem*> items_;
    std::string mSQLOriginal;
    std::string mSQLBase;
    bool loaded_ = false;
    bool syncing_ = false;
};

} // namespace kvo
