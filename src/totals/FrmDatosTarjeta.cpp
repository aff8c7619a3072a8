/*
 * Runs the card-coupon dialog without touching widgets: the caller's values are copied into text
 * boxes, edited there, and read back on accepting. An exit key passes through TxtFields_KeyDown,
 * which takes apart a card read, checks the field and then moves the focus. The focused index and
 * the text saved on entering a field are shared state, so a focus change has to go through
 * TxtFields_GotFocus to keep the two in step. Form_Load must run before the user edits, and the
 * view follows through two callbacks, one for changed state and one for hiding.
 */
#include "totals/FrmDatosTarjeta.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "app/Formato.h"
#include <stdexcept>

namespace kvo {
namespace {

// A row's place in the table is its focus position, while indice is its slot in TxtFields; the two
// differ, so iSocio is slot 1 but position 0.
struct Campo {
    int indice;
    const char* dataField;
    int maxLength;
};
// In the layout's top-to-bottom order, which is the focus order.
constexpr Campo kCampos[] = {
    {FrmDatosTarjeta::iSocio, "SOCIO", 20},
    {FrmDatosTarjeta::iObservaciones, "OBSERVACIONES", 254},
    {FrmDatosTarjeta::iCupon, "CUPONNRO", 20},
    {FrmDatosTarjeta::iCuotas, "CUOTAS", 0},
    {FrmDatosTarjeta::iAutorizacion, "AUTORIZACION", 20},
};

// Turns a slot into a focus position: iCuotas, slot 4, gives 3. An index the table lacks falls
// back to the first position. The loop bound has to match the number of rows in kCampos.
int posicion(int indice)
{
    for (int p = 0; p < 5; ++p)
        if (kCampos[p].indice == indice)
            return p;
    return 0;
}

std::string trim(const std::string& s) { return std::string(recorta(s)); }

bool empiezaConB(const std::string& t)
{
    return t.size() >= 2 && t[0] == '%' && (t[1] == 'b' || t[1] == 'B');
}

} // namespace

// Walks from the end counting digits only, so separators stay: "1234-5678" becomes "****-5678".
// Four digits or fewer come back unchanged, and masking a masked number changes nothing, so a
// value handed in again survives another accept.
std::string enmascaraTarjeta(const std::string& numero)
{
    std::string out = numero;
    int digitos = 0;
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (*it >= '0' && *it <= '9' && ++digitos > 4)
            *it = '*';
    return out;
}

FrmDatosTarjeta::FrmDatosTarjeta()
{
    TxtFields.resize(5);
    for (const Campo& c : kCampos) {
        TextBox& t = TxtFields[c.indice];
        t.Name = "TxtFields";
        t.Index = c.indice;
        t.DataField = c.dataField;
        t.MaxLength = c.maxLength;
    }
}

FrmDatosTarjeta::~FrmDatosTarjeta()
{
    // The callbacks go first, so nothing run while the window is being destroyed can call back
    // into it.
    alCambiar = nullptr;
    alOcultar = nullptr;
    ventana_.reset();
}

TextBox& FrmDatosTarjeta::campo(const std::string& dataField)
{
    const int i = gCamposForm->IndiceCampo(dataField, TxtFields);
    if (i < 0)
        throw std::out_of_range("Los datos de la tarjeta no tienen el campo " + dataField);
    return TxtFields[i];
}

void FrmDatosTarjeta::Form_Load()
{
    lblTarjeta = pCodigoCta + " - " + pDescripcionCta;
    AsignarDatos();
    // Room for a whole card read.
    campo("SOCIO").MaxLength = 200;
    foco = iSocio;
    avisar();
}

void FrmDatosTarjeta::AsignarDatos()
{
    campo("SOCIO").Text = trim(SocioNro);
    campo("CUPONNRO").Text = trim(CuponNro);
    campo("CUOTAS").Text = trim(Cuotas);
    campo("AUTORIZACION").Text = trim(Autorizacion);
    campo("OBSERVACIONES").Text = trim(Observaciones);
}

// The card number leaves the dialog masked, however its field was left.
void FrmDatosTarjeta::TomarDatos()
{
    SocioNro = enmascaraTarjeta(trim(campo("SOCIO").Text));
    CuponNro = trim(campo("CUPONNRO").Text);
    Cuotas = trim(campo("CUOTAS").Text);
    Autorizacion = trim(campo("AUTORIZACION").Text);
    Observaciones = trim(campo("OBSERVACIONES").Text);
}

void FrmDatosTarjeta::InicializaDatos()
{
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

void FrmDatosTarjeta::CampoValida(TextBox& Texto)
{
    // Cleared on each call, so the flag speaks only for the last field checked; callers must read
    // it before checking another.
    mCampoInvalido = false;
    if (!igualSinMayusculas(Texto.DataField, "CUOTAS"))
        return;
    const std::string cuotas = trim(Texto.Text);
    if (cuotas.empty())
        return;   // asked for on accepting, as the other data of the coupon
    // Digits only, not all of them zeros; as many as a whole number the row's column holds.
    const size_t primera = cuotas.find_first_not_of('0');
    // Leading zeros do not count towards the nine digits: "007" has primera 2 and one significant
    // digit, so it passes; "000" has no primera and "1234567890" has ten digits, so both are
    // refused.
    if (cuotas.find_first_not_of("0123456789") == std::string::npos && primera != std::string::npos
        && cuotas.size() - primera <= 9)
        return;
    mCampoInvalido = true;
    ui().msgBox("Campo Cuotas: Se requiere un número entero mayor o igual a 1", mb::OkOnly + mb::Critical,
                "Aviso al operador");
}

void FrmDatosTarjeta::TxtFields_Validate(int Index)
{
    TextBox& t = TxtFields.at(Index);
    // guardado_ belongs to the field with the focus; restoring it into another field would
    // overwrite that one with foreign text.
    if (foco != Index)
        return;
    CampoValida(t);
    if (mCampoInvalido)
        t.Text = guardado_;
    avisar();
}

void FrmDatosTarjeta::TxtFields_GotFocus(int Index)
{
    foco = Index;
    TextBox& t = TxtFields.at(Index);
    guardado_ = t.Text;
    t.BackColor = static_cast<unsigned>(gColorFondo);
    t.ForeColor = static_cast<unsigned>(gColorLetra);
    avisar();
}

void FrmDatosTarjeta::TxtFields_LostFocus(int Index)
{
    TextBox& t = TxtFields.at(Index);
    t.BackColor = 0xFFFFFF;
    t.ForeColor = 0;
    avisar();
}

void FrmDatosTarjeta::TxtFields_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    TextBox& t = TxtFields.at(Index);
    if (Index == iSocio) {
        const std::string texto = trim(t.Text);
        // A card read returns before the common path below because lecturaTarjeta places the focus
        // itself, whether the read succeeds or fails.
        if (empiezaConB(texto)) {
            t.Text = texto;
            lecturaTarjeta(t);
            KeyCode = 0;
            avisar();
            return;
        }
        // A number typed with blanks is kept whole, without them.
        if (texto.size() > 10)
            t.Text = gFunciones->CompactaTexto(texto);
    }
    CampoValida(t);
    if (mCampoInvalido) {
        KeyCode = 0;   // refused: the field keeps the typing and the focus
        avisar();
        return;
    }
    // The accepted text becomes the new fallback, which matters when the focus stays in this
    // field.
    guardado_ = t.Text;
    if (Index == iObservaciones) {
        avisar();
        return;   // the key goes on into the remarks
    }
    mueveFoco(Index, KeyCode, Shift);
    KeyCode = 0;
    avisar();
}

// "%b" + card number + "&" + holder + "&" + the rest: the number and the holder go to their fields.
// A read that cannot be taken apart is dropped, so that no stripe stays in the field.
void FrmDatosTarjeta::lecturaTarjeta(TextBox& socio)
{
    // With "%B1234&HOLDER&99", resto is "1234&HOLDER&99" and fin is 4, so the number is "1234" and
    // the remarks become "HOLDER". Without a second "&" the whole remainder goes to the remarks. A
    // number shorter than two characters counts as a failed read.
    std::string resto = socio.Text.substr(2);
    const size_t fin = resto.find('&');
    if (fin == std::string::npos || fin <= 1) {
        socio.Text.clear();
        ui().msgBox("No se pudo leer la tarjeta. Pásela de nuevo o escriba el número.", mb::OkOnly + mb::Exclamation,
                    "Aviso al operador");
        foco = iSocio;
        return;
    }
    socio.Text = resto.substr(0, fin);
    resto.erase(0, fin + 1);
    campo("OBSERVACIONES").Text = resto.substr(0, resto.find('&'));
    // The focus jumps to the coupon number, past the remarks that the read has just filled.
    TxtFields_LostFocus(iSocio);
    TxtFields_GotFocus(iCupon);
}

void FrmDatosTarjeta::mueveFoco(int Index, int KeyCode, int Shift)
{
    // MueveFoco gets copies arranged in focus order, so it works on positions; its result is
    // turned back into a slot through kCampos.
    std::vector<TextBox> orden;
    for (const Campo& c : kCampos)
        orden.push_back(TxtFields[c.indice]);
    const int p = gCamposForm->MueveFoco(KeyCode, Shift, orden, posicion(Index));
    const int siguiente = kCampos[p].indice;
    // Staying put fires no focus events, so the colours and the saved text are left alone.
    if (siguiente == Index)
        return;
    TxtFields_LostFocus(Index);
    TxtFields_GotFocus(siguiente);
}

void FrmDatosTarjeta::CmdAceptar_Click()
{
    // The values are taken before the checks, so after a refusal the public members already hold
    // what was typed, with the card number masked, while Aceptado is not set here.
    TomarDatos();
    CampoValida(campo("SOCIO"));
    // Instalments that are no whole number never go out, however the field was left.
    CampoValida(campo("CUOTAS"));
    if (mCampoInvalido) {
        foco = iCuotas;
        avisar();
        return;
    }
    if (CuponNro.empty() || SocioNro.empty() || Cuotas.empty() || Autorizacion.empty()) {
        const int r = ui().msgBox(
            "Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, deberá "
            "completarlos antes de iniciar la grabación en caso contrario se abortará la misma. ¿Desea completarlos "
            "ahora?",
            mb::YesNo + mb::Question, "Confirmación");
        // Yes keeps the dialog open to complete the data; any other answer accepts with the
        // blanks, so the caller can receive empty values with Aceptado true.
        if (r == mb::Yes)
            return;
    }
    Aceptado = true;
    ocultar();
}

void FrmDatosTarjeta::CmdCancelar_Click()
{
    // Empties the five values but not the text boxes; a caller has to look at Aceptado before
    // using them.
    InicializaDatos();
    Aceptado = false;
    ocultar();
}

void FrmDatosTarjeta::ocultar()
{
    // Set before the callback, so the view already finds the dialog hidden when it is told.
    Visible = false;
    if (alOcultar)
        alOcultar();
}

} // namespace kvo
