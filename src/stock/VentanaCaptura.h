#pragma once
#include <QDialog>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace kvo {

class CellEditor;
class DialogoCaptura;
class GridView;

// The window of a capture dialog: tool bar, article label, grid with its in-cell editor, and the
// accept and cancel buttons. It shows the dialog's state and hands it the user's keys, edits and
// clicks; the dialog sees every key first.
class VentanaCaptura : public QDialog {
    Q_OBJECT
public:
    explicit VentanaCaptura(DialogoCaptura& d, QWidget* parent = nullptr);

    // Shows the dialog's state again.
    void sync();

    QToolBar* Toolbar1 = nullptr;
    std::vector<QAction*> botones;
    QLabel* lblArticulo = nullptr;
    GridView* MSFlexGrid1 = nullptr;
    CellEditor* TxtEdit = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;   // Esc and the close box cancel through the dialog

private:
    int px(int twips) const;

    DialogoCaptura& d_;
    bool sincronizando_ = false;
};

} // namespace kvo
