#include "totals/FrmMvVentasTotales.h"
#include "app/ConfigRules.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "platform/NumberText.h"
#include "totals/CamposTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalsText.h"
#include <stdexcept>

namespace kvo {
namespace {

constexpr int kF2 = 113, kF5 = 116, kEsc = 27, kEnter = 13;

bool esSi(const std::string& valor) { return igualSinMayusculas(valor, "SI"); }

// A configured VAT rate, stored text, in the form the dialog's rates hold (the workstation's).
std::string tasaConfigurada(const char* clave)
{
    return plainText(ConfigRules::amount(Cfg(clave)).value_or(Amount()));
}

} // namespace

FrmMvVentasTotales::FrmMvVentasTotales() : MSFlexGrid2(2, GrillaMediosDePago::Columnas, 1, 0)
{
    MSFlexGrid2.setName("MSFlexGrid2");
    for (const CampoTotales& c : camposTotales()) {
        TextBox t;
        t.Name = "TxtFields";
        t.Index = c.index;
        t.DataField = c.dataField;
        t.Text = "0.00";
        t.Locked = c.locked;
        t.BackColor = c.amarillo ? 0xC0FFFF : 0xFFFFFF;
        t.Tipo = TipoDato::Decimal;
        TxtFields.push_back(t);
    }
    txtEdit2.Name = "txtEdit2";
    txtEdit2.Visible = false;
    for (TextBox& c : cajasPago) {
        c.Locked = true;
        c.MaxLength = 10;
    }
    caja(PaymentBox::TxtTot_Descuentos).Locked = false;
    MSFlexGrid2.addObserver(this);
}

TextBox& FrmMvVentasTotales::campo(const std::string& dataField)
{
    auto hallado = indicesCampos_.find(dataField);
    if (hallado == indicesCampos_.end())
        hallado = indicesCampos_.emplace(dataField, gCamposForm->IndiceCampo(dataField, TxtFields)).first;
    const int i = hallado->second;
    if (i < 0)
        throw std::out_of_range("El cuadro de totales no tiene el campo " + dataField);
    return TxtFields[i];
}

// --- What the totals run uses --------------------------------------------------------------

// The first use of a control loads the window; a window shown and hidden since its load loads
// again, so that a kept dialog shows the footer of the run that shows it.
void FrmMvVentasTotales::asegurarCarga()
{
    if (cargando_ || (cargado_ && !recargar_))
        return;
    Form_Load();
}

void FrmMvVentasTotales::setFieldEnabled(const std::string& dataField, bool enabled)
{
    asegurarCarga();
    campo(dataField).Enabled = enabled;
    avisar();
}

void FrmMvVentasTotales::setFieldText(const std::string& dataField, const std::string& text)
{
    asegurarCarga();
    campo(dataField).Text = text;
    avisar();
}

// The run reads the payment boxes after the show: a dialog just hidden still holds that answer
// and is not loaded again for it (a load would clear pCargoMediosDePago and the payments would
// be dropped with the dialog).
std::string FrmMvVentasTotales::boxText(PaymentBox box)
{
    if (!cargado_)
        asegurarCarga();
    return caja(box).Text;
}

void FrmMvVentasTotales::setBoxText(PaymentBox box, const std::string& text)
{
    if (!cargado_)
        asegurarCarga();
    caja(box).Text = text;
    avisar();
}

void FrmMvVentasTotales::setTabVisible(int tab, bool visible)
{
    asegurarCarga();
    tabVisible.at(tab) = visible;
    if (!visible && Tab == tab && tabVisible[1 - tab])
        Tab = 1 - tab;
    avisar();
}

void FrmMvVentasTotales::showModal()
{
    asegurarCarga();
    // A load left through the error dialog is not shown half prepared: the run sees a cancel.
    if (cargaFallida_) {
        vars.pAcepto = false;
        return;
    }
    Visible = true;
    avisar();
    Form_Activate();
    if (Visible)
        ui().showModal(*this);
    Visible = false;
}

void FrmMvVentasTotales::hide()
{
    if (Visible || cargado_)
        recargar_ = true;
    Visible = false;
    if (alOcultar)
        alOcultar();
}

void FrmMvVentasTotales::unload()
{
    totalDeLosPagos_.reset();
    Visible = false;
    if (alOcultar)
        alOcultar();
    cargado_ = false;
    recargar_ = false;
    cargaFallida_ = false;
}

// --- Load step -----------------------------------------------------------------------------

void FrmMvVentasTotales::Form_Load()
{
    const bool recarga = cargado_;
    cargando_ = true;
    cargado_ = true;
    recargar_ = false;
    cargaFallida_ = false;
    try {
        pasosDeCarga(recarga);
    } catch (...) {
        cargando_ = false;
        throw;
    }
    cargando_ = false;
    avisar();
}

void FrmMvVentasTotales::pasosDeCarga(bool recarga)
{
    const ClsFunciones& fn = *gFunciones;
    bool porSolapa = false;
    TotalsDialogVars& v = vars;
    const bool completa = runSteps(
        {
            [&] {
                mIntentosAceptar = 0;
                totalCambiado_ = false;
            },
            [&] {
                if (typedAmount(v.pAlicIVA).isZero())
                    v.pAlicIVA = tasaConfigurada("PIVA");
                v.pAlicIVARec = tasaConfigurada("PIVARec");
            },
            [&] {
                if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7)
                    v.pAlicIVA = v.pAlicIVARec = "0";
            },
            [&] { mMedioPagoContado = Cfg("MedioDePagoContado"); },
            [&] { porSolapa = esSi(Cfg("UsaDescuentoDiferencialPorSolapa")); },
            [&] {
                mAceptando = false;
                // A kept dialog keeps what the run says of the amount to collect.
                if (!recarga)
                    v.YaPaso = false;
            },
            [&] {
                const std::string_view condicion = recorta(v.pCondicionIVA);
                if (condicion != "2" && condicion != "6")
                    v.pAlicIVARec = "0";
            },
            [&] {
                if (v.pEsProveedores) {
                    mBaseParcial = v.pParcial;
                    mBaseNetoGravado = v.pNetoGravado;
                    mBaseNetoGravado1 = v.pNetoGravado1;
                    mBaseNetoGravado2 = v.pNetoGravado2;
                    mBaseNetoGravado3 = v.pNetoGravado3;
                    mBaseNetoNoGravado = v.pNetoNoGravado;
                    return;
                }
                const bool con2 = v.pImporteIVA2 > Amount(), con3 = v.pImporteIVA3 > Amount();
                campo("AlicIVA2").Visible = campo("ImpIVA2").Visible = lblAlicIva2Visible = con2;
                campo("AlicIVA3").Visible = campo("ImpIVA3").Visible = lblAlicIva3Visible = con3;
            },
            [&] {
                mBaseParcial = v.pParcial;
                mBaseServicios = v.pServiciosSinIVA;
                mBaseArticulos = v.pRepuestosSinIVA;
                mBaseOtrosConceptos = v.pOtrosSinIVA;
            },
            [&] {
                const Amount G = v.pNetoGravado;
                const auto neto = [&](Amount propio, bool positivo) {
                    return (positivo ? propio > Amount() : !propio.isZero()) ? propio : G;
                };
                mIvaCorrida = {{{v.pImporteIVA, neto(v.pNetoGravado1, true), typedAmount(v.pAlicIVA)},
                                {v.pImporteIVARec, G, typedAmount(v.pAlicIVARec)},
                                {v.pImporteIVA2, neto(v.pNetoGravado2, false), typedAmount(v.pAlicIVA2)},
                                {v.pImporteIVA3, neto(v.pNetoGravado3, false), typedAmount(v.pAlicIVA3)}}};
            },
            [&] {
                mRecalcularIva = true;
                CalcularTotales(true, true);
            },
            [&] {
                lbldescServicios = nombrePropio(recorta(Cfg("SolapaServicios")));
                lbldescArticulos = nombrePropio(recorta(Cfg("SolapaArticulos")));
                LblOtrosConceptos = nombrePropio(recorta(Cfg("SolapaOConceptos")));
            },
            [&] {
                tabVisible[0] = true;
                tabVisible[1] = !v.pNoHabilitarMediosDePago;
                Tab = tabVisible[1] ? 1 : 0;
            },
            [&] {
                // A kept dialog keeps the payments the user entered.
                if (!recarga)
                    InicializaGrids();
            },
            [&] { SSTab1_Click(tabVisible[1] && v.pEsFacturaContado ? 1 : 0); },
            [&] { v.pCargoMediosDePago = false; },
            [&] { campo("AlicIva").Visible = campo("AlicIVARec").Visible = !v.pTieneTasaIVADiferencial; },
            [&] {
                for (const char* c : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
                                      "PercepIVA", "PercepIb", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
                    campo(c).Locked = !v.pEsProveedores;
            },
            [&] {
                const bool ver = !v.pEsProveedores && porSolapa;
                for (const char* c : {"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3", "ImpDescuento1",
                                      "ImpDescuento2", "ImpDescuento3"})
                    campo(c).Visible = ver;
                lblPorcDtoVisible = ver;
            },
            [&] {
                mAntPorcentDescuento = textoCampo("PorcentDescuento");
                mAntPorcentDescuento1 = textoCampo("PorcentDescuento1");
                mAntPorcentDescuento2 = textoCampo("PorcentDescuento2");
                mAntPorcentDescuento3 = textoCampo("PorcentDescuento3");
                mAntAlicIva = textoCampo("AlicIva");
                mAntImporteIVA = textoCampo("ImporteIVA");
                mAntImpIVARec = textoCampo("ImpIVARec");
                mAntImpIVA2 = textoCampo("ImpIVA2");
                mAntImpIVA3 = textoCampo("ImpIVA3");
                mAntImpuestoInt = textoCampo("ImpuestoInt");
                mAntPercepIVA = textoCampo("PercepIVA");
                mAntPercepIb = textoCampo("PercepIb");
                mAntAlicIvaRec = textoCampo("AlicIvaRec");
                mAntAlicIva2 = textoCampo("AlicIva2");
                mAntAlicIva3 = textoCampo("AlicIva3");
            },
            [&] { campo("Parcial").Enabled = v.pEsProveedores; },
            [&] {
                if (!tabVisible[1] && !v.pEsFacturaContado)
                    return;
                if (recarga)
                    PagosAlNuevoTotal();
                MediosPagoDefault();
                foco = Foco::Grilla;
                MsflexGridEdt(32);
            },
        },
        tratamientoErrores("Form_Load"));
    (void)fn;
    cargaFallida_ = !completa;
}

// --- Tabs, keys and activation -----------------------------------------------------------

void FrmMvVentasTotales::SSTab1_Click(int)
{
    resumeNext([&] { mUsaMultiplesDescuentosCompras = esSi(Cfg("UsaMultiplesDescuentosCompras")); });
    FrameTotWidth = 5795;
    Width = 5895;
    if (Tab == 0) {
        Caption = "Totales";
        if (mUsaMultiplesDescuentosCompras && vars.pEsProveedores) {
            Width = 9495;
            FrameTotWidth = 9255;
        }
    } else {
        Width = 9495;
        Caption = "Totales - Carga de Medios de Pago";
    }
    if (Tab == 1) {
        foco = Foco::Grilla;
        resumeNext([&] { MSFlexGrid2.setCol(0); });
    } else {
        foco = Foco::Campo;
        focoIndice = 1;
    }
    avisar();
}

void FrmMvVentasTotales::Form_KeyDown(int& KeyCode, int Shift)
{
    switch (KeyCode) {
    case kF5: resumeNext([&] { cmdConsultar(); }); break;
    case kEsc:
        // Escape in the cell editor gives up the edit, not the dialog.
        if (txtEdit2.Visible && foco == Foco::Editor) {
            txtEdit2_KeyDown(KeyCode, Shift);
            KeyCode = 0;
            break;
        }
        resumeNext([&] { CmdCancelar_Click(); });
        break;
    case kF2: resumeNext([&] { CmdAceptar_Click(); }); break;
    case kEnter:
        if (Shift != 1)
            break;
        // The field left for the other tab is checked as Enter checks it; refused, it keeps the focus.
        if (foco == Foco::Campo && focoIndice >= 0) {
            CampoValida(TxtFields.at(focoIndice));
            if (mCampoInvalido) {
                KeyCode = 0;
                break;
            }
            if (mGuardadoIndice == focoIndice)
                mGuardadoTexto = TxtFields[focoIndice].Text;
        }
        // The next visible tab, round to the first after the last.
        for (int paso = 1; paso <= 2; ++paso) {
            const int siguiente = (Tab + paso) % 2;
            if (tabVisible[siguiente]) {
                const int anterior = Tab;
                Tab = siguiente;
                if (Tab != anterior)
                    resumeNext([&] { SSTab1_Click(anterior); });
                break;
            }
        }
        KeyCode = 0;
        break;
    default: break;
    }
}

void FrmMvVentasTotales::Form_Activate()
{
    if (vars.pTotalManual) {
        foco = Foco::Campo;
        focoIndice = campo("SubArticulos").Index;
    }
    if (gTotalizarAlActivar) {
        int tecla = kF2;
        Form_KeyDown(tecla, 0);
    }
}

// --- Accept and cancel ---------------------------------------------------------------------

void FrmMvVentasTotales::CmdCancelar_Click()
{
    mAceptando = false;
    vars.pImprimirRecibo = false;
    vars.pAcepto = false;
    hide();
}

void FrmMvVentasTotales::CmdAceptar_Click()
{
    // A cell being edited (F2 leaves it open) is checked and stored first: what is handed back is
    // what the grid shows. A balance it proposes is shown to be reviewed, never accepted unseen.
    if (confirmaEditor(foco == Foco::Editor)) {
        avisaSaldoPropuesto();
        return;
    }
    // A discount the checks refuse is not accepted with the dialog: its message was shown and the
    // user stays to correct it, rather than have the typed value dropped.
    if (!vars.pEsProveedores) {
        CampoValida(campo("PorcentDescuento"));
        if (mCampoInvalido)
            return;
    }
    // The field being edited is checked as Enter checks it: what it holds may not be taken yet. So
    // is the last field entered when it still holds what it did not take, wherever the focus went
    // since (the cell editor F2 closes, the payments tab).
    if (mGuardadoIndice == mIndiceActual && mIndiceActual >= 0
        && (foco == Foco::Campo || TxtFields[mIndiceActual].Text != mGuardadoTexto)) {
        CampoValida(TxtFields[mIndiceActual]);
        if (mCampoInvalido)
            return;
        mGuardadoTexto = TxtFields[mIndiceActual].Text;
    }
    if (!pagosRevisados())
        return;
    mAceptando = true;
    if (!ValidaNetoGravadoConAlicuota()) {
        ui().msgBox("Datos no válidos, no puede haber neto gravado sin alícuotas de iva", mb::Information,
                    "Aviso al Usuario");
        // A refused acceptance must not leave the recomputations off.
        mAceptando = false;
        return;
    }
    Aceptar();
}

void FrmMvVentasTotales::avisaSaldoPropuesto()
{
    ui().msgBox("Se propuso el saldo de los pagos: revíselos antes de aceptar.", mb::OkOnly + mb::Exclamation,
                "Atención");
}

bool FrmMvVentasTotales::ValidaNetoGravadoConAlicuota()
{
    return !sinAlicuotaConNeto();
}

bool FrmMvVentasTotales::sinAlicuotaConNeto()
{
    const ClsFunciones& fn = *gFunciones;
    Amount alicuotas;
    for (const char* c : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
        alicuotas += fn.TextoAMoneda(textoCampo(c));
    const Amount neto = fn.TextoAMoneda(textoCampo("NetoGravado"));
    return alicuotas.isZero() && !neto.isZero() && gCondIvaEmpresa != 5 && gCondIvaEmpresa != 7;
}

void FrmMvVentasTotales::Aceptar()
{
    ObtieneTotales();
    if (!DatosValidos()) {
        mAceptando = false;
        return;
    }
    CargarValores();
    vars.pImprimirRecibo = ChkImprimeCobranza;
    vars.pAcepto = true;
    mAceptando = false;
    vars.pCargoMediosDePago = CargoMediosDePago();
    totalDeLosPagos_.reset();
    if (vars.pCargoMediosDePago)
        totalDeLosPagos_ = gFunciones->TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text);
    if (Tab == 0 || !vars.pCargoMediosDePago) {
        // Entered withholdings and discounts stay when payments exist: only a voucher without
        // any goes without them.
        vars.pImprimirRecibo = false;
        if (!vars.pCargoMediosDePago) {
            vars.mTotalDescuentos = vars.mTotalRetGan = vars.mTotalRetIB = vars.mTotalRetIVA = Amount();
        }
        if (tabVisible[1] && ++mIntentosAceptar < 3) {
            // The user is shown the payments before the voucher goes without any.
            if (Tab != 1) {
                Tab = 1;
                SSTab1_Click(0);
            }
            avisar();
            return;
        }
    }
    hide();
}

} // namespace kvo
