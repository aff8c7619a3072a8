#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvo {

class FrmFiltrosCarga;

// The window of the load filters dialog: shows the state of FrmFiltrosCarga and hands it the
// user's keys (the dialog sees them before its controls), focus moves, edits and clicks. It hides
// when the logic hides; Esc and the close box cancel as "&Cancelar" does.
class FiltrosCargaVentana : public QDialog {
    Q_OBJECT
public:
    explicit FiltrosCargaVentana(FrmFiltrosCarga& f, QWidget* parent = nullptr);

    // Shows the logic's state again; closes the window when the logic hid.
    void sync();

    std::array<QLineEdit*, 6> txtFields{};   // by the logic's box index
    std::array<QLabel*, 5> etiquetas{};
    QGroupBox* frmEspecial = nullptr;
    QLabel* lblEspecial = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* cmdFiltrosFlias = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    int px(int twips) const;
    // Places the controls and sizes the dialog for what is shown.
    void dispone();
    int indiceCaja(const QObject* o) const;
    int indiceBoton(const QObject* o) const;
    QWidget* control(int cual) const;
    // Runs a handler of the logic, then shows its state.
    template <class F> void maneja(F&& f);

    FrmFiltrosCarga& f_;
    int focosAplicados_ = 0;
    bool sincronizando_ = false;
};

} // namespace kvo
