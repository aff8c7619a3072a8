#pragma once
#include "dbgrid/ColumnChooser.h"
#include "platform/UiService.h"
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kvo {

// The column chooser window: a borderless box with the columns of a grid, the chosen ones first
// and selected. A thin view over ColumnChooser, whose public fields the caller fills before
// showing it (through the constructor) and reads after it.
class FrmCampos : public QDialog, public ModalDialog {
    Q_OBJECT
public:
    FrmCampos(const std::string& campos, const std::string& camposSel, const std::string& ordinalSel,
              QWidget* parent = nullptr);

    ColumnChooser& campos() { return chooser_; }
    const ColumnChooser& campos() const { return chooser_; }

    std::string dialogName() const override { return "FrmCampos"; }
    void execModal() override;

    QLabel* lblTitulo = nullptr;
    QLabel* lblAyuda = nullptr;
    QListWidget* LstCampos = nullptr;
    QToolButton* ImgCancelar = nullptr;
    QToolButton* ImgSubir = nullptr;
    QToolButton* ImgBajar = nullptr;
    QPushButton* cmdTodos = nullptr;
    QPushButton* cmdAplicar = nullptr;

    void reject() override;   // Esc closes as the close image does

private:
    void mostrarLista();
    void tomarSeleccion();
    void mover(bool arriba);

    ColumnChooser chooser_;
    bool llenando_ = false;
};

} // namespace kvo
