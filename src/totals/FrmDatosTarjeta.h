#pragma once
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvo {

class DatosTarjetaVentana;

// The coupon data of a card payment: card number, coupon number, instalments, authorisation and
// remarks. A card reader typing its stripe into the card-number field fills the number and the
// holder. The state and the logic live here without widgets; DatosTarjetaVentana shows them.
class FrmDatosTarjeta : public ModalDialog {
public:
    FrmDatosTarjeta();
    ~FrmDatosTarjeta() override;

    // In: the card's account. In and out: the five values.
    std::string pCodigoCta, pDescripcionCta;
    std::string SocioNro, CuponNro, Cuotas, Autorizacion, Observaciones;
    // The user accepted; after a cancel the caller keeps what it had.
    bool Aceptado = false;

    // The fields, by index as the control array numbers them; found by DataField.
    enum Indice { iCupon = 0, iSocio = 1, iAutorizacion = 2, iObservaciones = 3, iCuotas = 4 };
    std::vector<TextBox> TxtFields;
    std::string lblTarjeta;
    int foco = iSocio;   // the field with the focus; -1 the accept button
    bool Visible = false;

    TextBox& campo(const std::string& dataField);

    void Form_Load();
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    // An exit key left the field; KeyCode comes back 0 when the key was used up.
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    // A field left by a click: checked as an exit key checks it; refused, it shows again what it
    // held when entered.
    void TxtFields_Validate(int Index);

    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    // The instalments are a whole number of at least 1 (or none yet); the rest is taken as typed.
    // A refusal is said and leaves mCampoInvalido set.
    void CampoValida(TextBox& Texto);
    bool mCampoInvalido = false;

    std::string dialogName() const override { return "FrmDatosTarjeta"; }
    void execModal() override;
    DatosTarjetaVentana& ventana();

    // The view shows the state again, or closes its modal loop.
    std::function<void()> alCambiar;
    std::function<void()> alOcultar;

private:
    std::string guardado_;   // the text of the field with the focus when it was entered
    void lecturaTarjeta(TextBox& socio);
    void mueveFoco(int Index, int KeyCode, int Shift);
    void ocultar();
    void avisar() { if (alCambiar) alCambiar(); }

    struct BorraVentana {
        void operator()(DatosTarjetaVentana* v) const;
    };
    std::unique_ptr<DatosTarjetaVentana, BorraVentana> ventana_;
};

// A card number as it may be kept: every digit but the last four masked with "*".
std::string enmascaraTarjeta(const std::string& numero);

} // namespace kvo
