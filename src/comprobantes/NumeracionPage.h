#pragma once
#include "comprobantes/NumeracionDemo.h"
#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace kvo::comprobantes {

// The page "Numeración y medios de pago": plain boxes and buttons over the voucher numbering, bank
// and cheque services; every answer is added at the top of the results box.
class NumeracionPage : public QWidget {
    Q_OBJECT
public:
    explicit NumeracionPage(QWidget* parent = nullptr);

    QPlainTextEdit* resultados() const { return resultados_; }

private:
    QLineEdit* campo(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                     const QString& text = {});
    QCheckBox* casilla(QGridLayout* grid, int row, int column, const QString& caption, const QString& name,
                       bool checked);
    void boton(QGridLayout* grid, int row, const QString& caption, const QString& name,
               std::function<std::string()> action);
    void muestra(const std::string& texto);

    QGroupBox* grupoPropuesta();
    QGroupBox* grupoValidacion();
    QGroupBox* grupoGrabacion();
    QGroupBox* grupoLetraYAsientos();
    QGroupBox* grupoCuentas();
    QGroupBox* grupoBancosYCheques();

    NumeracionDemo demo_;
    QPlainTextEdit* resultados_ = nullptr;
};

// The page's factory, as the host's page list calls it.
QWidget* makeNumeracionPage(QWidget* parent);

} // namespace kvo::comprobantes
