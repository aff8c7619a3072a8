#pragma once
#include "totals/TotalsDialogVars.h"
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kvo {

// The five payment totals of the dialog's means-of-payment tab.
enum class PaymentBox { TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos, TxtAnticipo };

// Raised by a modal show while another modal window must be closed or hidden first: the totals
// run takes the dialog's answer as it stands.
class ModalWindowOpen : public std::runtime_error {
public:
    ModalWindowOpen() : std::runtime_error("Debe cerrar u ocultar la ventana modal abierta antes de mostrar otra") {}
};

// What the totals run does to the totals dialog FrmMvVentasTotales. The dialog exists from its
// creation with every variable at zero; it loads (its load step reads the variables) the first
// time one of the operations below uses a control, or when it is shown.
class TotalsDialog {
public:
    virtual ~TotalsDialog() = default;

    TotalsDialogVars vars;   // the public variables; setting them loads nothing

    // Footer fields (TxtFields), found by DataField without regard to case.
    virtual void setFieldEnabled(const std::string& dataField, bool enabled) = 0;
    virtual void setFieldText(const std::string& dataField, const std::string& text) = 0;
    // The payment totals boxes.
    virtual std::string boxText(PaymentBox box) = 0;
    virtual void setBoxText(PaymentBox box, const std::string& text) = 0;
    // Shows or hides a tab of SSTab1 (0 the totals, 1 the means of payment).
    virtual void setTabVisible(int tab, bool visible) = 0;

    // The dialog's own procedures the run calls.
    virtual void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) = 0;
    virtual void InicializaGrids() = 0;
    virtual void ObtieneTotales() = 0;
    virtual void MediosPagoDefault() = 0;

    // Shows the dialog modally and returns once it hides itself (accept or cancel).
    virtual void showModal() = 0;
    // Hides it; it keeps its controls and variables.
    virtual void hide() = 0;
    // Unloads the window: the next use loads it afresh.
    virtual void unload() = 0;
};

// Makes the dialog when the totals class's FrmMvVTotales is empty. The program installs the
// window's maker; until one is installed, the dialog made holds its variables and refuses every
// window operation with an error.
using TotalsDialogMaker = std::function<std::shared_ptr<TotalsDialog>()>;
void setTotalsDialogMaker(TotalsDialogMaker maker);
std::shared_ptr<TotalsDialog> makeTotalsDialog();

} // namespace kvo
