#pragma once
#include "dbgrid/GridModel.h"
#include "platform/Amount.h"
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include "totals/TotalsDialog.h"
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace kvo {

class TotalesVentana;

// The totals dialog of a voucher: the footer tab ("Totales") and the means-of-payment tab. All of
// its state lives here, without widgets: the footer fields by DataField, the payment grid, the
// payment totals boxes, the tabs, the focus and the private members; TotalesVentana only shows it
// and hands the user's keys and edits back. It is shown through the UI service, so tests play the
// user on this class.
class FrmMvVentasTotales : public TotalsDialog, public ModalDialog, private GridObserver {
public:
    FrmMvVentasTotales();
    ~FrmMvVentasTotales() override;

    // --- What the totals run uses --------------------------------------------------------
    void setFieldEnabled(const std::string& dataField, bool enabled) override;
    void setFieldText(const std::string& dataField, const std::string& text) override;
    std::string boxText(PaymentBox box) override;
    void setBoxText(PaymentBox box, const std::string& text) override;
    void setTabVisible(int tab, bool visible) override;
    void CalcularTotales(bool CalcularIVA, bool ReCalcularNeto) override;
    void InicializaGrids() override;
    void ObtieneTotales() override;
    void MediosPagoDefault() override;
    void showModal() override;
    void hide() override;
    void unload() override;

    std::string dialogName() const override { return "FrmMvVentasTotales"; }
    void execModal() override;   // the Qt window, kept between shows

    // --- Controls ------------------------------------------------------------------------
    std::vector<TextBox> TxtFields;   // the 38 footer fields, by index; find them by DataField
    TextBox txtEdit2;                 // the payment grid's cell editor
    GridModel MSFlexGrid2;            // the means-of-payment grid (GrillaMediosDePago)
    std::array<TextBox, 5> cajasPago; // TxtTot_Debitos .. TxtAnticipo, in PaymentBox order
    bool ChkImprimeCobranza = false;
    std::array<bool, 2> tabVisible{true, true};
    int Tab = 0;                      // SSTab1's current tab
    std::string Caption = "Totales";
    int Width = 9510;                 // the window, in twips
    int FrameTotWidth = 9255;
    bool Visible = false;
    // Captions the logic writes.
    std::string lbldescServicios = "Servicios", lbldescArticulos = "Artículos", LblOtrosConceptos = "Otros Conceptos";
    std::string lblTotalDescontado;
    std::string lblTotales2 = "Alicuota IVA Adicional%";   // becomes the advance note
    bool lblTotales2Nota = false;
    // The emphasis of the label beside each footer field, by the field's index (the rate's label
    // for a tax amount, the tab's caption for the three tabs).
    struct Rotulo {
        bool FontBold = false;
        unsigned ForeColor = 0;   // blue-green-red
        bool operator==(const Rotulo&) const = default;
    };
    std::array<Rotulo, 38> rotulos{};
    bool lblAlicIva2Visible = true, lblAlicIva3Visible = true, lblPorcDtoVisible = true;

    // Where the focus is: a footer field (its index), the grid, the editor or the accept button.
    enum class Foco { Ninguno, Campo, Grilla, Editor, Aceptar };
    Foco foco = Foco::Ninguno;
    int focoIndice = -1;

    TextBox& campo(const std::string& dataField);
    std::string& textoCampo(const std::string& dataField) { return campo(dataField).Text; }
    TextBox& caja(PaymentBox box) { return cajasPago[static_cast<int>(box)]; }

    // --- Events --------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void SSTab1_Click(int PreviousTab = 0);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdConsulta_Click() { cmdConsultar(); }
    void TxtFields_GotFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    // A typed character the field's data type does not take becomes 0; Enter types nothing.
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_LostFocus(int Index);
    // The field left by the mouse is checked as Enter checks it; a refused value gives way to the
    // one the field held when entered (Cancel tells), since the focus is already where clicked.
    void TxtFields_Validate(int Index, bool& Cancel);
    void txtEdit2_LostFocus();
    void txtEdit2_KeyDown(int& KeyCode, int Shift);

    // --- The dialog's procedures ---------------------------------------------------------
    void CampoValida(TextBox& Texto);
    bool DatosValidos();
    void Aceptar();
    // False for a taxed net without any VAT rate, unless the company is exempt.
    bool ValidaNetoGravadoConAlicuota();
    // A taxed net without any VAT rate in the fields as they stand (the one being checked included).
    bool sinAlicuotaConNeto();
    void CargarValores();
    bool CargoMediosDePago() const;
    void Tot_Retenciones();
    void TextPropiedades(TextBox& Texto, int Columna);
    void MsflexGridEdt(int KeyCode);
    // Whether the cell of `fila` is closed to the editor for the row's kind of payment.
    bool celdaCerrada(int fila, int col) const;
    bool filaEfectivoOTarjeta(int fila) const;
    void MsflexKey(int KeyCode);
    void MSFlexGrid2_KeyDown(int& KeyCode);
    // The editor's exit key once its value was taken: the text into the cell, then the move.
    void EditKeyCode(int& KeyCode, int Shift = 0);
    // The column Enter goes to from `col`, -1 for the next row.
    int columnaTrasEnter(int fila, int col) const;
    // The open editor left by a click, a command or the closing window: its text is checked and
    // stored as Enter stores it (an amount proposes the balance), or refused aloud and the cell's
    // stored value shown again. The current cell and the focus stay where the user put them (on
    // the grid when the focus was still on the editor: `quedaEnGrilla`). True when the balance
    // proposed changed the payment rows.
    bool confirmaEditor(bool quedaEnGrilla = true);
    // Aceptar found the payment rows changed by the balance an amount just left proposed: the
    // user sees them before accepting.
    void avisaSaldoPropuesto();
    // The next row, added when the current one is the last; its first column.
    void ProximaFila();
    // Fills the current row from a cheque in portfolio ("series-number") and adds a row; the same
    // cheque in another row is taken out of there.
    void AgregaCheque(const std::string& CodBanco, const std::string& NroCheque);
    // Removes a payment row, or empties it when it is the only one.
    void PagoCpteMPVaciaLinea(int Enfila);
    // A kept dialog opened on a voucher whose total changed since its payments were accepted: the
    // user is told, and the cash row is proposed for the new total (taken out when nothing is left
    // for it); the user decides on accepting.
    void PagosAlNuevoTotal();
    bool PagoCpteMPDuplicado(const std::string& Tco, const std::string& Banco, const std::string& Serie,
                             const std::string& Numero, int& Enfila) const;
    void PintarImportes();
    void cmdConsultar();

    // --- Receipt and accounting helpers ------------------------------------------------------
    static std::string FNTC() { return "CB"; }
    // Fills the fields "SUCURSAL", "NUMERO" and "LETRA" of a receipt form with the next receipt of
    // the customer in its field "CABCUENTA" (the letter from both VAT conditions). A field the form
    // lacks is not written. False, with a message, for a customer without a VAT condition or when
    // no number could be had.
    static bool AsignarNumeroComprobante(std::vector<TextBox>& recibo);
    // Empties row `Fila` from column `Desde` on.
    static void BlanqueaFila(GridModel& MsFlexGrid, int Fila, int Desde = 0);
    // The accounting voucher type of FC, NC, ND or CB (settings EQU_*); "" for any other.
    static std::string ObtieneEQCpteCont(const std::string& tc);
    // The register of invoicing entries, as the setting holds it (not trimmed).
    static std::string ObtieneTipoRegCont();
    static std::string NumerarEnBaseA(const std::string& tc);
    // Whether the account is a fixed asset, with its depreciation accounts.
    static bool EsBiendeUso(const std::string& QueCuenta, std::string* CDAcum = nullptr, std::string* CdEjer = nullptr);
    static Amount ImportePorcentajeDto(Amount Importe, double PorcDto);
    static Amount ImporteMenosPorcDto(Amount Importe, double PorcDto);
    // The lookup statements of the payment grid: the portfolio of received cheques, and the means
    // of payment (restricted to cash, cards and received cheques in the installation's sale programs).
    static const std::string& sentenciaCartera();
    static const char* sentenciaMedios();
    // Lights up (or restores) the label of a focused footer field; in a purchase the typed nets
    // become the bases, with a typed total the tab fields become the bases again.
    void Resalta(int lIndex, bool Resaltado);
    static int rotuloDeCampo(int lIndex);
    // The widths of the payment columns from runs of "X" measured in the window's font.
    void ajustaAnchos(const std::function<int(const std::string&)>& anchoTexto);

    // The view is told to show the state again, or to close its modal loop.
    std::function<void()> alCambiar;
    std::function<void()> alOcultar;

    // --- Private members, readable by the view and the tests ---------------------------
    int mIntentosAceptar = 0;
    bool mAceptando = false;
    bool mCampoInvalido = false;
    int mIndiceActual = 0;
    // The text the current field held when entered or last taken: what a refused value gives way to.
    int mGuardadoIndice = -1;
    std::string mGuardadoTexto;
    TextBox* mTxtEdit = nullptr;
    std::string mMedioPagoContado;
    bool mUsaMultiplesDescuentosCompras = false;
    bool mRecalcularIva = false, mRecalcularIvaRec = false, mRecalcularIva2 = false, mRecalcularIva3 = false;
    Amount mBaseParcial;
    Amount mBaseNetoGravado, mBaseNetoGravado1, mBaseNetoGravado2, mBaseNetoGravado3, mBaseNetoNoGravado;
    Amount mBaseServicios, mBaseArticulos, mBaseOtrosConceptos;
    std::string mAntPorcentDescuento, mAntPorcentDescuento1, mAntPorcentDescuento2, mAntPorcentDescuento3,
        mAntAlicIva, mAntImporteIVA, mAntImpIVARec, mAntImpIVA2, mAntImpIVA3, mAntImpuestoInt, mAntPercepIVA,
        mAntPercepIb, mAntAlicIvaRec, mAntAlicIva2, mAntAlicIva3;
    // The VAT the totals run handed in at each rate (main, surcharge, second, third) with the net and
    // the rate it came from. The run's VAT of a line priced with VAT is that price less the net, not
    // net × rate: a recomputation scales it with the net while the rate stands, so that the dialog
    // and the run agree to the cent.
    struct IvaDeLaCorrida {
        Amount iva, neto, tasa;
    };
    std::array<IvaDeLaCorrida, 4> mIvaCorrida{};

    bool cargado() const { return cargado_; }
    TotalesVentana& ventana();

private:
    // The total the accepted payments were taken for; none before an acceptance with payments.
    std::optional<Amount> totalDeLosPagos_;
    // The cash row the balance was last proposed in, with the amount proposed: while the user leaves
    // it so, it follows a total changed in the dialog.
    struct Propuesta {
        int fila;
        Amount importe;
    };
    std::optional<Propuesta> propuesta_;
    // The total changed in the dialog away from payments the user entered: accepting asks to review
    // them first, once.
    bool totalCambiado_ = false;
    // A total changed in the dialog from `antes`: the proposed cash row follows it, other payments
    // wait for the user's review.
    void pagosAlTotalDelDialogo(Amount antes);
    // A payment row taken out: the proposed row moves up with the rows below it, or is no more.
    void sigueLaPropuesta(int quitada);
    // False, with the message and the payments tab, when the payments are to be reviewed first.
    bool pagosRevisados();
    void enterCell() override;
    void asegurarCarga();
    void pasosDeCarga(bool recarga);
    void cascada();
    void descuentosPorSolapa();
    void netosGravados(bool ReCalcularNeto, Amount& G, Amount& G1, Amount& G2, Amount& G3, Amount& A);
    void validaCampo(TextBox& Texto, const std::string& campo, const std::string& texto, bool netosMovidos);
    // The payment grid's cells: false when the field is none of them.
    bool validaPago(TextBox& Texto, const std::string& campo, const std::string& Valor);
    void validaCuenta(const std::string& Valor);
    // Takes out the change rows, which the default payment proposes again while they apply.
    void quitaVueltos();
    // The balance proposed in cash (a change row for cash over the total); `llevaElCursor` takes
    // the current cell and the focus to the row proposed.
    void proponeSaldo(bool llevaElCursor);
    void datosTarjeta(int fila);
    // The number as the row is to hold it: `Valor`, or a portfolio cheque's number as stored.
    std::string ValidaChequeFila(const std::string& Valor);
    // Refuses the cheque of the current row, of number `Numero`, when another row holds it.
    void ChequeEnUnaFila(const std::string& Numero);
    void ValidaBancoFila(const std::string& Valor);
    void derivaNetoDeTotal();
    void avisar() { if (alCambiar) alCambiar(); }

    bool cargado_ = false;
    bool cargaFallida_ = false;
    bool recargar_ = false;   // shown and hidden since its load: the next use loads it again
    bool cargando_ = false;
    struct BorraVentana {
        void operator()(TotalesVentana* v) const;
    };
    std::unique_ptr<TotalesVentana, BorraVentana> ventana_;
    // Where each name asked of campo() was found: the fields' names are fixed at construction and
    // the logic asks for them by name at every step.
    std::map<std::string, int, std::less<>> indicesCampos_;
};

// Installs the totals dialog as the one the totals runs make.
void instalaDialogoTotales();

} // namespace kvo
