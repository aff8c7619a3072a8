#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kvo {

class FrmCotiz;

// The quotation dialog's window: shows FrmCotiz and hands it the keys, focus moves, edits and
// clicks. It has no close box and Esc does nothing: only its two buttons close it.
class CotizVentana : public QDialog {
    Q_OBJECT
public:
    explicit CotizVentana(FrmCotiz& f, QWidget* parent = nullptr);

    void sync();

    QComboBox* CmbMoneda = nullptr;
    QLineEdit* TxtCotiz = nullptr;
    QLineEdit* TxtCantidad = nullptr;
    QLineEdit* TxtImporte = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    int px(int twips) const;

    FrmCotiz& f_;
    bool sincronizando_ = false;
    bool cambioDeFoco_ = false;   // the user moved the focus: sync leaves it where it went
};

} // namespace kvo
