#pragma once
#include "vouchers/ConsultasComprobante.h"
#include "vouchers/SeleccionCptes.h"
#include <memory>

class QDialog;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kvo {

// "Consulta de Comprobantes": the user picks a voucher from the list of a mode. Loading runs the
// first query; acceptance copies the chosen voucher into the output fields as its type says;
// every way out clears the list. The logic works on the engine's list model; the widgets only
// show it.
class FrmConsComprobantes : public SeleccionComprobantes {
public:
    FrmConsComprobantes();
    ~FrmConsComprobantes() override;

    void execModal() override;

    // Builds and shows the window (not modally) and runs the first query.
    void mostrar();
    void CmdBuscar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void ColumnClick(int columna);
    // Clears the list and hides the window.
    void Form_Unload();

    SeleccionCptes& motor() { return motor_; }
    // The widgets, for tests and screenshots (null before mostrar()).
    QDialog* ventana() const;
    QLineEdit* TxtNombre() const;
    QLineEdit* TxtNumero() const;
    QPushButton* CmdBuscar() const;
    QPushButton* CmdAceptar() const;
    QPushButton* CmdCancelar() const;
    QTreeView* ListView1() const;

private:
    struct Vista;
    void Form_Load();
    void leerCajas();

    SeleccionCptes motor_;
    std::unique_ptr<Vista> vista_;
};

// Installs the dialog in the factory ConsultaComprobante takes it from.
void instalaFrmConsComprobantes();

} // namespace kvo
