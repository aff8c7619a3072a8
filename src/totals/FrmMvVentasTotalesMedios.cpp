// The payment grid's cell checks of the totals dialog, the cheque taken from the portfolio and the
// editor's exit keys.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "numbering/Cheques.h"
#include "numbering/MediosDePago.h"
#include "numbering/NumberingSql.h"
#include "numbering/PlanCuentas.h"
#include "platform/DateTime.h"
#include "platform/ErrorInfo.h"
#include "platform/NumberText.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/ModMediosDePago.h"
#include "totals/RechazoCampo.h"
#include "totals/TotalsText.h"
#include <algorithm>
#include <array>

namespace kvo {
namespace {

namespace G = GrillaMediosDePago;

constexpr int kEnter = 13, kTab = 9, kUp = 38, kDown = 40, kEsc = 27;

std::string trim(const std::string& s) { return std::string(recorta(s)); }
bool es(std::string_view a, const char* b) { return igualSinMayusculas(a, b); }
[[noreturn]] void rechaza(std::string mensaje) { throw RechazoCampo{std::move(mensaje)}; }
std::string texto(ado::Recordset& rs, const char* columna)
{
    return gFunciones->ValorCampo(rs.Fields(columna).Value()).toText();
}

// A portfolio value as the grid shows it: dates day first, amounts in the workstation's form.
std::string celda(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    if (v.isDate())
        return v.toDate().toDayFirst();
    return v.toText();
}

// The bank's name by its code; empty for a code that names none.
std::string nombreBanco(const std::string& codigo)
{
    return gDB->DatosTabla("V_TA_BANCOS", codigo, "DESCRIPCION", "IDBANCO", 8, "", true, false).toText();
}

// A sale's amount may carry one minus sign, first or last: "5-" is -5. Anything else that is not an
// amount (a number beyond the money type's range included) gives nullopt.
std::optional<std::string> importeDeVenta(const std::string& valor)
{
    const auto menos = std::count(valor.begin(), valor.end(), '-');
    std::string cuerpo = valor;
    if (menos == 1 && (valor.front() == '-' || valor.back() == '-'))
        cuerpo = trim(valor.front() == '-' ? valor.substr(1) : valor.substr(0, valor.size() - 1));
    else if (menos > 0)
        return std::nullopt;
    if (cuerpo.empty() || cuerpo.front() == '+' || !typedAmountIfValid(cuerpo))
        return std::nullopt;
    return menos ? "-" + cuerpo : cuerpo;
}

} // namespace

bool FrmMvVentasTotales::validaPago(TextBox& Texto, const std::string& c, const std::string& Valor)
{
    GridModel& g = MSFlexGrid2;
    const int fila = g.Row();
    const auto col = [&](int n) { return g.TextMatrix(fila, n); };
    const auto tcol = [&](int n) { return trim(g.TextMatrix(fila, n)); };
    const auto sinTexto = [] { return std::string(); };
    const bool compra = vars.pEsProveedores;

    if (es(c, "MP_IMPORTE")) {
        if (Valor.empty())
            rechaza("Debe informar el Importe");
        std::string importe = Valor;
        if (compra) {
            if (!typedAmountIfValid(Valor))
                rechaza("Campo Importe: Se requiere un valor numerico");
        } else {
            const std::optional<std::string> venta = importeDeVenta(Valor);
            if (!venta)
                rechaza("Campo Importe: Se requiere un valor numerico");
            importe = *venta;
            // Only cash gives change: a cheque's or an account's payment is never negative.
            std::string d;
            if (importe.starts_with('-') && !ast::EsCuentaEfectivoORetencion(col(G::Cpte), d, sinTexto()))
                rechaza("Campo Importe: El importe de un cheque o una cuenta no puede ser negativo");
        }
        // A foreign-currency payment is a quantity at its quotation, both above zero.
        if (typedNumber(col(G::Moneda)) > 1) {
            if (typedAmount(importe) <= Amount())
                rechaza("Campo Importe: El importe en moneda extranjera debe ser mayor a cero");
            if (!isTypedNumber(tcol(G::Cotizacion)) || typedNumber(tcol(G::Cotizacion)) <= 0)
                rechaza("Campo Importe: La cotización debe ser mayor a cero");
        }
        // The cell and the editor take the amount as it is meant, written as the grid writes money.
        importe = FmtMoneda(typedAmount(importe), -1);
        Texto.Text = importe;
        g.setTextMatrix(fila, G::Importe, importe);
        std::string d;
        if (ast::EsCuentaTarjeta(col(G::Cpte), d, sinTexto()) && !mAceptando)
            datosTarjeta(fila);
        PintarImportes();
        return true;
    }

    if (es(c, "MP_CLEARING")) {
        if (!Valor.empty()) {
            if (!isTypedNumber(Valor))
                rechaza("Campo Clearing: Se requiere un valor numerico");
            const double horas = typedNumber(Valor);
            static constexpr double kHoras[] = {24, 48, 72, 96, 120, 144, 168};
            if (std::find(std::begin(kHoras), std::end(kHoras), horas) == std::end(kHoras))
                rechaza("Campo Clearing: Valor incorrecto");
        } else if (!tcol(G::CodBco).empty()) {
            // The default outlasts the editor's text going back into the cell.
            g.setTextMatrix(fila, G::Clearing, "48");
            Texto.Text = "48";
        }
        return true;
    }

    if (es(c, "MP_SERIE"))
        return true;

    if (es(c, "MP_COMPROBANTE")) {
        if (!Valor.empty()) {
            if (!isTypedNumber(Valor))
                rechaza("Numero Comprobante: Se requiere un valor numerico");
            // The editor's text goes back into the cell: it must be the number the row now holds.
            const std::string numero = ValidaChequeFila(Valor);
            if (numero != Valor)
                Texto.Text = numero;
        } else {
            std::string d;
            if (ast::EsCuentaCheque(tcol(G::Cpte), d, sinTexto()))
                rechaza("Numero Comprobante: Se requiere un valor");
        }
        return true;
    }

    if (es(c, "MP_BANCO")) {
        if (!Valor.empty()) {
            g.setTextMatrix(fila, G::Banco, nombreBanco(Valor));
            if (tcol(G::Banco).empty())
                rechaza("Codigo de Banco Inexistente!!1");
            if (compra)
                ValidaBancoFila(Valor);
        } else {
            std::string d;
            if (ast::EsCuentaCheque(tcol(G::Cpte), d, sinTexto()))
                rechaza("Codigo de Banco: Se requiere un valor");
        }
        return true;
    }

    if (es(c, "MP_VENCIMIENTO")) {
        if (!Valor.empty()) {
            const std::optional<DateTime> vence = DateTime::parseTyped(Valor);
            if (!vence)
                rechaza("Campo Vencimiento: Se requiere una Fecha");
            // The voucher's date is the caller's, written by the program.
            const std::optional<DateTime> comprobante = DateTime::parseStored(trim(vars.pFechaCpte));
            if (comprobante && comprobante->datePart() > vence->datePart())
                rechaza("Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante (" + vars.pFechaCpte
                        + ")");
            Texto.Text = vence->toDayFirst();   // the cell keeps the date with the whole year
        } else {
            std::string d;
            if (ast::EsCuentaCheque(tcol(G::Cpte), d, sinTexto()))
                rechaza("Campo Vencimiento: Se requiere una Fecha");
        }
        return true;
    }

    if (es(c, "MP_CUENTA")) {
        validaCuenta(Valor);
        return true;
    }
    return false;
}

// The coupon of a card row: asked in the coupon dialog unless the account says not to, when every
// value is "1". A cancelled dialog leaves the row's coupon as it was.
void FrmMvVentasTotales::datosTarjeta(int fila)
{
    GridModel& g = MSFlexGrid2;
    const std::string cuentaTipeada = trim(g.TextMatrix(fila, G::Cpte));
    std::string codigo, descripcion;
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT CODIGO,Descripcion FROM MA_CUENTAS WHERE CODIGOOPCIONAL = "
                            + sqltext::quoted(cuentaTipeada),
                        rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        codigo = texto(rs, "CODIGO");
        descripcion = texto(rs, "Descripcion");
    }
    gDB->CierraRecordset(rs);
    std::array<std::string, 5> cupon;
    for (int i = 0; i < 5; ++i)
        cupon[i] = trim(g.TextMatrix(fila, G::SocioNro + i));
    if (CuentaPideDatosTarjeta(g.TextMatrix(fila, G::Cpte))) {
        if (!PideDatosTarjetaCredito(codigo, descripcion, cupon[0], cupon[1], cupon[2], cupon[3], cupon[4]))
            return;
    } else {
        cupon.fill("1");
    }
    for (int i = 0; i < 5; ++i)
        g.setTextMatrix(fila, G::SocioNro + i, trim(cupon[i]));
}

void FrmMvVentasTotales::validaCuenta(const std::string& Valor)
{
    GridModel& g = MSFlexGrid2;
    const int fila = g.Row();
    std::string detalle, codigos;
    if (Valor.empty()) {
        ast::ListaCuentasMedioDePago(detalle, codigos);
        rechaza("Debe informar el Medio de Pago\r" + detalle);
    }
    ado::Recordset rs;
    if (!ExisteRegistro("ma_cuentas", Valor, "CodigoOpcional", &rs, 8, "", true)) {
        gDB->CierraRecordset(rs);
        if (!ast::ListaCuentasMedioDePago(detalle, codigos).empty())
            rechaza("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r" + detalle);
        rechaza("No se ha definido las cuentas a utilizar para medios de Pago");
    }
    if (mAceptando) {
        gDB->CierraRecordset(rs);
        return;
    }
    const std::string medio = trim(texto(rs, "MedioDePago"));
    const std::string tipoVista = trim(texto(rs, "TipoVista"));
    const Variant noPide = rs.Fields("NoPideDatosTarjeta").Value();
    const Variant moneda = rs.Fields("Moneda").Value();
    const Variant codigo = rs.Fields("Codigo").Value();
    g.setTextMatrix(fila, G::Descripcion, texto(rs, "Descripcion"));
    g.setTextMatrix(fila, G::AuxMedioDePago, medio);
    gDB->CierraRecordset(rs);
    // A change row made a cheque or an account: no negative amount stays in it.
    std::string d;
    if (!ast::EsCuentaEfectivoORetencion(Valor, d, "") && trim(g.TextMatrix(fila, G::Importe)).starts_with('-'))
        g.setTextMatrix(fila, G::Importe, "");
    if (es(tipoVista, "BC")) {
        // The bank proposed shows with its name, as one typed does.
        const std::string banco = ast::ObtieneBancoDeCuenta(codigo);
        g.setTextMatrix(fila, G::CodBco, banco);
        g.setTextMatrix(fila, G::Banco, nombreBanco(banco));
    } else if (tipoVista.empty() && es(medio, "TJ") && !noPide.isNull() && !noPide.isEmpty() && noPide.toBool())
        for (int i = G::SocioNro; i <= G::Observaciones; ++i)
            g.setTextMatrix(fila, i, "1");
    const std::string monedaAntes = g.TextMatrix(fila, G::Moneda);
    const std::string cotizacionAntes = g.TextMatrix(fila, G::Cotizacion);
    const std::string codigoMoneda = gFunciones->ValorCampo(moneda).toText();
    g.setTextMatrix(fila, G::Cotizacion, "1");
    g.setTextMatrix(fila, G::Moneda, codigoMoneda);
    if (moneda.isNull() || gFunciones->TextoADoble(moneda) <= 1)   // the stored code, as stored
        return;
    std::string m = trim(codigoMoneda), cotizacion, cantidad, importe, dia;
    if (!PideCotizacionMedioDePago(m, cotizacion, cantidad, importe, dia)) {
        // Without a quotation the row does not become a foreign-currency payment.
        g.setTextMatrix(fila, G::Moneda, monedaAntes);
        g.setTextMatrix(fila, G::Cotizacion, cotizacionAntes);
        return;
    }
    g.setTextMatrix(fila, G::Moneda, m);
    g.setTextMatrix(fila, G::Cotizacion, cotizacion);
    g.setTextMatrix(fila, G::Importe, importe);
    // The balance goes to the default row, which must see this row as taken; the user stays on the
    // cell being entered.
    g.setTextMatrix(fila, G::Cpte, Valor);
    const int r = g.Row(), k = g.Col();
    MediosPagoDefault();
    g.setCurrentCell(r, k);
}

std::string FrmMvVentasTotales::ValidaChequeFila(const std::string& Valor)
{
    GridModel& g = MSFlexGrid2;
    const int fila = g.Row();
    const auto tcol = [&](int n) { return trim(g.TextMatrix(fila, n)); };
    ado::Recordset rs;
    if (!ExisteRegistro("ma_cuentas", tcol(G::Cpte), "CodigoOpcional", &rs, 8, "", true)) {
        gDB->CierraRecordset(rs);
        return Valor;
    }
    const std::string medio = trim(texto(rs, "MedioDePago"));
    const std::string tipoVista = trim(texto(rs, "TipoVista"));
    gDB->CierraRecordset(rs);
    if (!es(medio, "CH") && !es(medio, "DB"))
        return Valor;
    // One cheque is in one row, whatever the voucher: a sale only wants that of its cheques.
    if (!vars.pEsProveedores) {
        ChequeEnUnaFila(Valor);
        return Valor;
    }
    const std::string cheque = tcol(G::Serie) + "-" + Valor;
    if (es(tipoVista, "BC")) {
        if (!ast::EsNumeroCheque(Valor))
            rechaza("El Numero de Cheque debe ser un numero entero, sin decimales");
        if (!ast::ValidaChequera(tcol(G::CodBco), tcol(G::Serie), Valor, true))
            rechaza("El Numero informado no es valido, verifique el control de Chequeras");
        if (ast::ExisteChequeFirmado(ast::ObtieneCuentaBanco(tcol(G::CodBco), true, false), Variant(cheque)))
            rechaza("El Numero de Cheque ya se encuentra registrado");
        ChequeEnUnaFila(Valor);
        return Valor;
    }
    ado::Recordset cartera;
    const bool enCartera = ast::ExisteChequeEnCartera(tcol(G::CodBco), Variant(cheque), cartera);
    // The cheque as the portfolio holds it ("C-04471" typed is "C-4471" there).
    const std::string guardado = enCartera ? trim(texto(cartera, "NroComprobanteBancario")) : cheque;
    gDB->CierraRecordset(cartera);
    if (!enCartera)
        rechaza("El Cheque Informado es Inexistente!!");
    // Accepting only checks: the row was filled when the cheque was entered, and a bank or series
    // edited since must not have made it another row's cheque.
    if (mAceptando) {
        ChequeEnUnaFila(Valor);
        return Valor;
    }
    AgregaCheque(tcol(G::CodBco), guardado);
    return trim(g.TextMatrix(g.Row(), G::Numero));
}

void FrmMvVentasTotales::ChequeEnUnaFila(const std::string& Numero)
{
    const GridModel& g = MSFlexGrid2;
    const auto tcol = [&](int n) { return trim(g.TextMatrix(g.Row(), n)); };
    int enFila = 0;
    if (PagoCpteMPDuplicado(tcol(G::Cpte), tcol(G::CodBco), tcol(G::Serie), Numero, enFila))
        rechaza("El Cheque Informado Ya fue Cargado en la Fila " + std::to_string(enFila));
}

void FrmMvVentasTotales::ValidaBancoFila(const std::string& Valor)
{
    std::string codigo, descripcion;
    if (!ast::EsCuentaBancoCheque(trim(MSFlexGrid2.TextMatrix(MSFlexGrid2.Row(), G::Cpte)), codigo, "", descripcion))
        return;
    if (!ExisteRegistro("MA_CUENTAS", ast::ObtieneCuentaBanco(Valor, false, false), "Codigo", nullptr, 8, "", true))
        rechaza("El Banco Informado no es correcto!!");
}

void FrmMvVentasTotales::AgregaCheque(const std::string& CodBanco, const std::string& NroCheque)
{
    GridModel& g = MSFlexGrid2;
    ado::Recordset rs;
    gDB->AbrirRecordset(numsql::chequeEnCartera(CodBanco, NroCheque, true), rs);
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        gDB->CierraRecordset(rs);
        return;
    }
    const int fila = g.Row();
    const size_t guion = NroCheque.find('-');
    g.setTextMatrix(fila, G::CodBco, CodBanco);
    // Without a "-" the whole text is the number.
    g.setTextMatrix(fila, G::Serie, guion == std::string::npos ? std::string() : NroCheque.substr(0, guion));
    g.setTextMatrix(fila, G::Numero, guion == std::string::npos ? NroCheque : NroCheque.substr(guion + 1));
    const Variant importe = rs.Fields("Importe").Value();
    g.setTextMatrix(fila, G::Importe,
                    importe.isNull() || importe.isEmpty() ? std::string() : FmtMoneda(importe.toAmount(), -1));
    g.setTextMatrix(fila, G::Vencimiento, celda(rs.Fields("Vencimiento").Value()));
    g.setTextMatrix(fila, G::Clearing, celda(rs.Fields("Clearing").Value()));
    g.setTextMatrix(fila, G::Banco, nombreBanco(CodBanco));
    g.setTextMatrix(fila, G::Cpte,
                    gDB->DatosTabla("MA_CUENTAS", texto(rs, "Cuenta"), "CodigoOpcional", "Codigo", 8, "", true, false)
                        .toText());
    g.setTextMatrix(fila, G::AuxCuentaOrigen, texto(rs, "CuentaOrigen"));
    gDB->CierraRecordset(rs);
    g.setRows(g.Rows() + 1);
    // The cheque moves to this row: every other row that held it goes, however many there were.
    const auto tcol = [&](int n) { return trim(g.TextMatrix(g.Row(), n)); };
    int enFila = 0;
    bool avisado = false;
    while (PagoCpteMPDuplicado(tcol(G::Cpte), tcol(G::CodBco), tcol(G::Serie), tcol(G::Numero), enFila)) {
        if (!avisado)
            ui().msgBox("El Cheque Informado Ya fue Cargado en la Fila " + std::to_string(enFila), mb::OkOnly,
                        programName());
        avisado = true;
        PagoCpteMPVaciaLinea(enFila);
    }
    // The cheque's amount is in the row: the payment totals take it now, not at the next edit.
    ObtieneTotales();
}

bool FrmMvVentasTotales::confirmaEditor(bool quedaEnGrilla)
{
    if (!txtEdit2.Visible)
        return false;
    GridModel& g = MSFlexGrid2;
    const std::string antes = g.Text();   // the checks may write the cell: compared before them
    CampoValida(txtEdit2);
    const bool tomado = !mCampoInvalido;
    if (tomado && antes != txtEdit2.Text)
        totalCambiado_ = false;   // the user has changed the payments since
    if (tomado)
        g.setText(txtEdit2.Text);
    txtEdit2.Visible = false;
    foco = quedaEnGrilla ? Foco::Grilla : Foco::Ninguno;
    bool cambio = false;
    if (tomado && igualSinMayusculas(txtEdit2.DataField, "MP_IMPORTE")) {
        const auto filas = [&g] {
            std::vector<std::string> r;
            for (int i = 1; i < g.Rows(); ++i)
                r.push_back(g.TextMatrix(i, G::Cpte) + '\t' + g.TextMatrix(i, G::Importe));
            return r;
        };
        ObtieneTotales();   // the amounts as the grid shows them
        const std::vector<std::string> antes = filas();
        proponeSaldo(false);
        cambio = filas() != antes;
    }
    ObtieneTotales();
    avisar();
    return cambio;
}

// The current row follows its own data when a row above it goes.
void FrmMvVentasTotales::PagoCpteMPVaciaLinea(int Enfila)
{
    GridModel& g = MSFlexGrid2;
    if (g.Rows() > 2) {
        sigueLaPropuesta(Enfila);
        const int fila = g.Row(), col = g.Col();
        g.RemoveItem(Enfila);
        if (Enfila < fila)
            g.setCurrentCell(fila - 1, col);
    } else {
        if (propuesta_ && propuesta_->fila == Enfila)
            propuesta_.reset();
        for (int c = 0; c < g.Cols(); ++c)
            g.setTextMatrix(Enfila, c, "");
    }
    ObtieneTotales();
}

// --- The editor's exit keys ------------------------------------------------------------------

void FrmMvVentasTotales::txtEdit2_KeyDown(int& KeyCode, int Shift)
{
    // Escape gives up the edit: nothing typed is checked or kept.
    if (KeyCode == kEsc) {
        EditKeyCode(KeyCode);
        avisar();
        return;
    }
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    const std::string antes = MSFlexGrid2.Text();   // the checks may write the cell: compared before them
    CampoValida(txtEdit2);
    const std::string dataField = txtEdit2.DataField;
    if (mCampoInvalido) {
        // The refused text stays in the editor to be corrected; Tab does not take the focus away.
        KeyCode = 0;
        avisar();
        return;
    }
    if (antes != txtEdit2.Text)
        totalCambiado_ = false;   // the user has changed the payments since
    EditKeyCode(KeyCode, Shift);
    // The default cash row follows an amount only once it is taken.
    if (igualSinMayusculas(dataField, "MP_IMPORTE"))
        MediosPagoDefault();
    avisar();
}

// Where Enter goes from a column: past what the row's kind does not take.
int FrmMvVentasTotales::columnaTrasEnter(int fila, int col) const
{
    const GridModel& g = MSFlexGrid2;
    const std::string cuenta = trim(g.TextMatrix(fila, G::Cpte));
    const bool cbONc = igualSinMayusculas(cuenta, "NC") || igualSinMayusculas(cuenta, "CB");
    switch (col) {
    case G::Clearing: return -1;
    case G::Cpte: return filaEfectivoOTarjeta(fila) ? G::Importe : G::CodBco;
    case G::CodBco: return G::Serie;
    case G::Numero: return cbONc ? G::Importe : G::Vencimiento;
    case G::Importe: return filaEfectivoOTarjeta(fila) || cbONc ? -1 : G::Clearing;
    default: return col + 1;
    }
}

// The accepted text goes back into its cell and the key moves on; Escape drops the text. The
// checks leave the current cell on the cell being edited.
void FrmMvVentasTotales::EditKeyCode(int& KeyCode, int Shift)
{
    GridModel& g = MSFlexGrid2;
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla == kEsc) {
        txtEdit2.Visible = false;
        foco = Foco::Grilla;
        return;
    }
    if (tecla != kEnter && tecla != kTab && tecla != kUp && tecla != kDown)
        return;
    const int col = g.Col();
    g.setText(txtEdit2.Text);
    txtEdit2.Visible = false;
    foco = Foco::Grilla;
    if (tecla == kTab && (Shift & 1)) {
        // Back to the nearest cell before that the row takes by hand.
        for (int anterior = col - 1; anterior >= 0; --anterior)
            if (g.ColWidth(anterior) > 0 && !celdaCerrada(g.Row(), anterior)) {
                g.setCol(anterior);
                break;
            }
    } else if (tecla == kEnter || tecla == kTab) {
        const int siguiente = columnaTrasEnter(g.Row(), col);
        if (siguiente < 0)
            ProximaFila();
        else
            g.setCol(siguiente);
    } else if (tecla == kUp) {
        if (g.Row() > g.FixedRows())
            g.setRow(g.Row() - 1);
    } else if (g.Row() < g.Rows() - 1) {
        g.setCurrentCell(g.Row() + 1, G::Cpte);
    }
    g.makeVisible(g.Row(), g.Col());
}

void FrmMvVentasTotales::ProximaFila()
{
    GridModel& g = MSFlexGrid2;
    if (g.Row() >= g.Rows() - 1)
        g.setRows(g.Rows() + 1);
    g.setCurrentCell(g.Row() + 1, G::Cpte);
}

} // namespace kvo
