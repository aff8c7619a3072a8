#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kvo {

class FrmDatosTarjeta;

// The card coupon dialog's window: shows FrmDatosTarjeta and hands it the keys, focus moves,
// edits and clicks.
class DatosTarjetaVentana : public QDialog {
    Q_OBJECT
public:
    explicit DatosTarjetaVentana(FrmDatosTarjeta& f, QWidget* parent = nullptr);

    void sync();

    QLabel* lblTarjeta = nullptr;
    std::array<QWidget*, 5> TxtFields{};   // by the fields' index; the remarks are a QPlainTextEdit
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;   // Esc cancels

private:
    int px(int twips) const;
    int indice(QObject* objeto) const;
    QPlainTextEdit* observaciones() const;

    FrmDatosTarjeta& f_;
    bool sincronizando_ = false;
    bool cambioDeFoco_ = false;   // the user moved the focus: sync leaves it where it went
};

} // namespace kvo
