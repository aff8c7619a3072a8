#pragma once
#include "platform/UiService.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kvo {

// The login dialog: user, password, database, server and platform. A thin view: it only keeps
// what was typed and which button closed it; DB_Dll decides what the answers mean.
class frmAcceso : public QDialog, public ModalDialog {
    Q_OBJECT
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // True when closed with "Aceptar", False with "Cancelar", Esc or the window's close box.
    bool Aceptar = false;

    QLineEdit* TxtUserId = nullptr;
    QLineEdit* TxtUserPassword = nullptr;
    QLineEdit* TxtDbName = nullptr;
    QLineEdit* TxtServidor = nullptr;
    QComboBox* CboPlataformaDB = nullptr;
    QPushButton* bcAceptar = nullptr;
    QPushButton* bcCancelar = nullptr;

    std::string dialogName() const override { return "frmAcceso"; }
    void execModal() override;

    void reject() override;   // Esc and the close box answer as "Cancelar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bcAceptar_Click();
    void bcCancelar_Click();
};

} // namespace kvo
