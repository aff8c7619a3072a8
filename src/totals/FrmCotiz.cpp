/*
 * Keeps the quotation dialog's state and rules apart from its widgets. Form_Load reads the
 * currencies; key handlers turn exit keys into focus moves through siguiente, and leaving the
 * quantity also computes the amount. CmdOK_Click checks the entries and stores Moneda and
 * Cotizacion, while CmdCancelar_Click sets Cancelar, so the two ways of closing can be told apart
 * afterwards. Both end in ocultar, which closes the window through a hook.
 */
#include "totals/FrmCotiz.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "dbgrid/KeyCodes.h"
#include "platform/NumberText.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

std::string trim(const std::string& s) { return std::string(recorta(s)); }

void aviso(const std::string& mensaje)
{
    ui().msgBox(mensaje, mb::OkOnly + mb::Critical, "Aviso al operador");
}

} // namespace

FrmCotiz::FrmCotiz()
{
    TxtCotiz.Name = "TxtCotiz";
    TxtCantidad.Name = "TxtCantidad";
    TxtImporte.Name = "TxtImporte";
    // In 0x00BBGGRR order this is a pale cyan. The amount keeps it, because the focus handlers
    // recolour just the quotation and the quantity.
    TxtImporte.BackColor = 0xFFFFC0;
}

// The hooks capture the window, so they go first: an event raised while it is being deleted then
// cannot run sync on it. The window in turn goes while the members it refers to still exist.
FrmCotiz::~FrmCotiz()
{
    alCambiar = nullptr;
    alOcultar = nullptr;
    ventana_.reset();
}

void FrmCotiz::Form_Load()
{
    CargarMonedas();
    Cancelar = false;
    avisar();
}

// A failed read leaves the list as far as it got.
void FrmCotiz::CargarMonedas()
{
    CmbMoneda.clear();
    ListIndex = -1;
    // Declared outside the try so that it can still be closed after a failed read.
    ado::Recordset rs;
    try {
        gDB->AbrirRecordset("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO", rs, &gDB->gCnn);
        if (rs.State() == ado::adStateOpen) {
            while (!rs.Eof()) {
                CmbMoneda.push_back({trim(gFunciones->ValorCampo(rs.Fields("CODIGO").Value()).toText()),
                                     trim(gFunciones->ValorCampo(rs.Fields("Descripcion").Value()).toText())});
                rs.MoveNext();
            }
        }
    } catch (const std::exception&) {
    }
    // A failure to close is swallowed too, and the currencies already read remain usable.
    try {
        gDB->CierraRecordset(rs);
    } catch (const std::exception&) {
    }
    if (!CmbMoneda.empty())
        ListIndex = 0;
}

// The quotation is proposed by the caller; changing the currency proposes nothing.
void FrmCotiz::CargarCotizacionMoneda(const std::string&) {}

// List codes were trimmed on loading, so the code sought is trimmed as well. An unknown code
// returns false and leaves the selection as it was.
bool FrmCotiz::seleccionaMoneda(const std::string& codigo)
{
    const std::string buscado = trim(codigo);
    for (size_t i = 0; i < CmbMoneda.size(); ++i)
        if (CmbMoneda[i].codigo == buscado) {
            ListIndex = static_cast<int>(i);
            CmbMoneda_Click();
            return true;
        }
    return false;
}

// Empty when nothing is selected, as after a load that found no currencies.
std::string FrmCotiz::codigoElegido() const
{
    return ListIndex >= 0 && ListIndex < static_cast<int>(CmbMoneda.size()) ? CmbMoneda[ListIndex].codigo : "";
}

void FrmCotiz::CmbMoneda_Click()
{
    CargarCotizacionMoneda(codigoElegido());
    avisar();
}

// An amount too large to hold leaves the amount empty rather than wrong.
void FrmCotiz::ObtieneTxtImporte()
{
    try {
        // A quantity of 10 at a quotation of 25 gives 250.
        const Amount importe = gFunciones->TextoAMoneda(TxtCantidad.Text) * gFunciones->TextoAMoneda(TxtCotiz.Text);
        TxtImporte.Text = FmtMoneda(plainText(importe), -1);
    } catch (const std::overflow_error&) {
        TxtImporte.Text.clear();
    }
    avisar();
}

// Null for the currency and the accept button, which have no text box; callers test the field
// first.
TextBox* FrmCotiz::caja(Foco campo)
{
    switch (campo) {
    case Foco::Cotizacion: return &TxtCotiz;
    case Foco::Cantidad: return &TxtCantidad;
    case Foco::Importe: return &TxtImporte;
    default: return nullptr;
    }
}

// The focus order: currency, quotation, quantity, amount, the accept button; the disabled combo is
// passed over.
void FrmCotiz::siguiente(Foco desde, int KeyCode, int Shift)
{
    // Indexed by Foco's numeric value, so this list and the enum must keep the same order.
    const std::vector<bool> puede{CmbMonedaEnabled, true, true, true, true};
    const int p = gCamposForm->MueveFoco(KeyCode, Shift, puede, static_cast<int>(desde));
    const Foco hacia = static_cast<Foco>(p);
    if (hacia == desde)
        return;
    // The old field loses its colours before campoGotFocus changes foco.
    campoLostFocus(desde);
    campoGotFocus(hacia);
}

void FrmCotiz::campoGotFocus(Foco campo)
{
    foco = campo;
    if (campo == Foco::Cotizacion || campo == Foco::Cantidad) {
        caja(campo)->BackColor = static_cast<unsigned>(gColorFondo);
        caja(campo)->ForeColor = static_cast<unsigned>(gColorLetra);
    }
    avisar();
}

// Leaves foco alone; it changes when another field gets the focus.
void FrmCotiz::campoLostFocus(Foco campo)
{
    if (campo == Foco::Cotizacion || campo == Foco::Cantidad) {
        caja(campo)->BackColor = 0xFFFFFF;
        caja(campo)->ForeColor = 0;
    }
    avisar();
}

// Consumes every key, so typing on the closed combo does not change the currency. Any exit key is
// passed on as 13 without Shift, and so moves the same way.
void FrmCotiz::CmbMoneda_KeyDown(int& KeyCode, int)
{
    if (gCamposForm->EsTeclaSalida(KeyCode))
        siguiente(Foco::Moneda, 13, 0);
    KeyCode = 0;
}

void FrmCotiz::TxtCotiz_KeyDown(int& KeyCode, int)
{
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    siguiente(Foco::Cotizacion, 13, 0);
    KeyCode = 0;
}

void FrmCotiz::TxtCantidad_KeyDown(int& KeyCode, int)
{
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    // Computed before moving on, so the amount is up to date when its box gets the focus.
    ObtieneTxtImporte();
    siguiente(Foco::Cantidad, 13, 0);
    KeyCode = 0;
}

void FrmCotiz::TxtImporte_KeyDown(int& KeyCode, int)
{
    // Keys other than Return keep their code and go on to the box.
    if (KeyCode != keys::Return)
        return;
    KeyCode = 0;
    CmdOK_Click();
}

void FrmCotiz::CmdOK_Click()
{
    // Computed again here because the quantity or quotation may have changed since the last exit
    // key.
    ObtieneTxtImporte();
    const std::string cotizacion = trim(TxtCotiz.Text);
    Amount valor;
    bool numerica = gFunciones->EsNumero(Variant(cotizacion));
    try {
        if (numerica)
            valor = gFunciones->TextoAMoneda(cotizacion);
    } catch (const std::overflow_error&) {
        // A quotation too large to hold gets the same message as one that is not a number.
        numerica = false;
    }
    if (!numerica) {
        aviso("El campo cotización debe ser numérico");
        return;
    }
    // Zero is tested before negatives to get its own message: 0 stops here, -5 at the next test.
    if (valor.isZero()) {
        aviso("La cotización no puede ser un Cero (0)");
        return;
    }
    // Foreign currency is never change: only cash in the local currency may be negative.
    if (valor < Amount()) {
        aviso("La cotización debe ser mayor a cero");
        return;
    }
    const std::optional<Amount> cantidad = typedAmountIfValid(trim(TxtCantidad.Text));
    if (!cantidad) {
        aviso("El campo cantidad debe ser numérico");
        return;
    }
    if (*cantidad <= Amount()) {
        aviso("La cantidad debe ser mayor a cero");
        return;
    }
    // Reached after all checks pass; a refused entry leaves the earlier results untouched and the
    // dialog open.
    Moneda = trim(codigoElegido());
    Cotizacion = valor;
    ocultar();
}

void FrmCotiz::CmdCancelar_Click()
{
    Cancelar = true;
    ocultar();
}

// Works without a window too: Visible is cleared even when no hook is set.
void FrmCotiz::ocultar()
{
    Visible = false;
    if (alOcultar)
        alOcultar();
}

} // namespace kvo
