#pragma once
#include "comprobantes/DemoPage.h"
#include "comprobantes/NumeracionDemo.h"

class QGroupBox;

namespace kvo::comprobantes {

// The page "Numeración y medios de pago": plain boxes and buttons over the voucher numbering, bank
// and cheque services; every answer is added at the top of the results box.
class NumeracionPage : public DemoPage {
    Q_OBJECT
public:
    explicit NumeracionPage(QWidget* parent = nullptr);

private:
    QGroupBox* grupoPropuesta();
    QGroupBox* grupoValidacion();
    QGroupBox* grupoGrabacion();
    QGroupBox* grupoLetraYAsientos();
    QGroupBox* grupoCuentas();
    QGroupBox* grupoBancosYCheques();

    NumeracionDemo demo_;
};

// The page's factory, as the host's page list calls it.
QWidget* makeNumeracionPage(QWidget* parent);

} // namespace kvo::comprobantes
