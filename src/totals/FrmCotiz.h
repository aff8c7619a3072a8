#pragma once
#include "platform/Amount.h"
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvo {

class CotizVentana;

// A payment in foreign currency: the currency, its quotation, the quantity of that currency and
// the amount in local currency (quantity x quotation). The state and the logic live here without
// widgets; CotizVentana shows them.
class FrmCotiz : public ModalDialog {
public:
    FrmCotiz();
    ~FrmCotiz() override;

    // On Accept: the chosen currency's code and the quotation.
    std::string Moneda;
    Amount Cotizacion;
    bool Cancelar = false;     // closed by Cancel
    std::string FechaAsiento;  // the quotation's date, as the caller gave it

    // CmbMoneda: the currencies in code order, each entry with its own code.
    struct ItemMoneda {
        std::string codigo;
        std::string descripcion;
    };
    std::vector<ItemMoneda> CmbMoneda;
    int ListIndex = -1;
    bool CmbMonedaEnabled = true;
    TextBox TxtCotiz, TxtCantidad, TxtImporte;

    enum class Foco { Moneda, Cotizacion, Cantidad, Importe, Aceptar };
    Foco foco = Foco::Cotizacion;
    bool Visible = false;

    void Form_Load();
    void CargarMonedas();
    void CargarCotizacionMoneda(const std::string& codigo);
    void ObtieneTxtImporte();
    // Selects the entry of that code; false when the list has none.
    bool seleccionaMoneda(const std::string& codigo);
    std::string codigoElegido() const;

    void CmbMoneda_Click();
    void CmbMoneda_KeyDown(int& KeyCode, int Shift);
    void TxtCotiz_KeyDown(int& KeyCode, int Shift);
    void TxtCantidad_KeyDown(int& KeyCode, int Shift);
    // Enter in the amount, the last field, accepts as Aceptar does.
    void TxtImporte_KeyDown(int& KeyCode, int Shift);
    void campoGotFocus(Foco campo);
    void campoLostFocus(Foco campo);
    void CmdOK_Click();
    void CmdCancelar_Click();

    std::string dialogName() const override { return "FrmCotiz"; }
    void execModal() override;
    CotizVentana& ventana();

    std::function<void()> alCambiar;
    std::function<void()> alOcultar;

private:
    TextBox* caja(Foco campo);
    void siguiente(Foco desde, int KeyCode, int Shift);
    void ocultar();
    void avisar() { if (alCambiar) alCambiar(); }

    struct BorraVentana {
        void operator()(CotizVentana* v) const;
    };
    std::unique_ptr<CotizVentana, BorraVentana> ventana_;
};

} // namespace kvo
