/*
 * Keeps the grid of payments of a sale or purchase in step with the document's total, and proposes
 * a cash row for what is still owed. ObtieneTotales sums the grid into the total boxes; the
 * methods that work out a balance call it first and then read the boxes back as text. propuesta_
 * remembers the row and amount last proposed, so that a change of total can move an untouched
 * proposal; failing that, totalCambiado_ is raised and pagosRevisados warns. Code that adds or
 * removes rows has to keep propuesta_ on its row. DatosValidos checks the payments by passing
 * their cells one at a time through the shared editor txtEdit2.
 */
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "numbering/Cheques.h"
#include "numbering/MediosDePago.h"
#include "numbering/PlanCuentas.h"
#include "platform/NumberText.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/GrillaMediosDePago.h"
#include "totals/TotalsText.h"
#include <QString>
#include <algorithm>
#include <stdexcept>

namespace kvo {
namespace {

namespace G = GrillaMediosDePago;

// One column of the payments grid. An equis of 0 gives the column no width: it still carries data
// such as the currency or the payment kind, but MsflexGridEdt refuses to open an editor on it.
struct ColumnaPago {
    int col;
    const char* titulo;
    int equis;   // the width is that many capital X in the window's font
};

// In the order the layout sets them.
constexpr ColumnaPago kColumnas[] = {
    {G::Cpte, "Cpte", 4}, {G::Descripcion, "Descripción", 21}, {G::Serie, "Serie", 4}, {G::Numero, "Numero", 8},
    {G::Vencimiento, "Vencimiento", 10}, {G::Importe, "Importe", 9}, {G::CodBco, "Cod.Bco.", 6},
    {G::Banco, "Banco", 16}, {G::Clearing, "Clearing", 6}, {G::SocioNro, "SocioNro", 0},
    {G::CuponNro, "CuponNro", 0}, {G::Cuotas, "Cuotas", 0}, {G::Autorizacion, "Autorizacion", 0},
    {G::Observaciones, "Observaciones", 0}, {G::AuxCuentaOrigen, "AuxCuentaOrigen", 0},
    {G::AuxMedioDePago, "AuxMedioDePago", 0}, {G::Moneda, "Moneda", 0}, {G::Cotizacion, "Cotizacion", 0},
};

// Until a window measures them: the width of an X in the dialog's font at 96 dots per inch.
int anchoAproximado(const std::string& texto) { return static_cast<int>(texto.size()) * 105; }

std::string trim(const std::string& s) { return std::string(recorta(s)); }

// Windows virtual-key codes, to be compared with the KeyCode that MsflexKey receives.
constexpr int kInsert = 45, kDelete = 46;

} // namespace

void FrmMvVentasTotales::InicializaGrids()
{
    // The grid must have its columns before the second step writes widths and headings into them.
    // Two rows are the heading, row 0, and one blank row for the first payment. Widths are
    // provisional: 4 X give 4 * 105 = 420, until ajustaAnchos replaces them with measured ones.
    asegurarCarga();
    resumeNext([&] {
        runSteps({[&] {
                      MSFlexGrid2.Clear();
                      MSFlexGrid2.setRows(2);
                      MSFlexGrid2.setCols(G::Columnas);
                  },
                  [&] {
                      for (const ColumnaPago& c : kColumnas) {
                          MSFlexGrid2.setColWidth(c.col, anchoAproximado(std::string(c.equis, 'X')));
                          MSFlexGrid2.setTextMatrix(0, c.col, c.titulo);
                      }
                  }},
                 tratamientoErrores("InicializaGridsMP"));
    });
    resumeNext([&] { MSFlexGrid2.Refresh(); });
    // The cleared grid no longer has the proposed row, and with no payments left there is nothing
    // to compare with a changed total, so both marks go together with the rows they spoke of.
    propuesta_.reset();
    totalCambiado_ = false;
    txtEdit2.Visible = false;
    avisar();
}

void FrmMvVentasTotales::ajustaAnchos(const std::function<int(const std::string&)>& anchoTexto)
{
    // Columns with no X get 0 without asking anchoTexto, so they stay hidden whatever it would
    // return for an empty string.
    for (const ColumnaPago& c : kColumnas)
        MSFlexGrid2.setColWidth(c.col, c.equis > 0 ? anchoTexto(std::string(c.equis, 'X')) : 0);
}

// The editor takes the field name, length and lookup of the column the current cell moved to.
void FrmMvVentasTotales::enterCell()
{
    mTxtEdit = &txtEdit2;
    TextPropiedades(*mTxtEdit, MSFlexGrid2.Col());
}

void FrmMvVentasTotales::TextPropiedades(TextBox& Texto, int Columna)
{
    if (!igualSinMayusculas(Texto.Name, "txtEdit2"))
        return;
    // Everything is cleared first, so a column without a case, or one that sets just some of the
    // three, inherits nothing from the cell edited before. Clearing, for example, ends with
    // MaxLength 0 and an empty Tag even right after Vencimiento had set 10 and FECHA.
    Texto.DataField.clear();
    Texto.Tag.clear();
    Texto.MaxLength = 0;
    switch (Columna) {
    case G::Cpte: Texto.DataField = "MP_Cuenta"; Texto.MaxLength = 4; break;
    case G::Descripcion: Texto.DataField = "MP_Descripcion"; break;
    case G::CodBco: Texto.DataField = "MP_Banco"; Texto.MaxLength = 4; Texto.Tag = "V_TA_BANCOS"; break;
    case G::Serie: Texto.DataField = "MP_Serie"; Texto.MaxLength = 8; Texto.Tag = "Serie"; break;
    case G::Numero: Texto.DataField = "MP_Comprobante"; break;
    case G::Vencimiento: Texto.DataField = "MP_Vencimiento"; Texto.Tag = "FECHA"; Texto.MaxLength = 10; break;
    case G::Importe: Texto.DataField = "MP_Importe"; break;
    case G::Clearing: Texto.DataField = "MP_CLEARING"; break;
    default: break;
    }
}

bool FrmMvVentasTotales::filaEfectivoOTarjeta(int fila) const
{
    const std::string cuenta = MSFlexGrid2.TextMatrix(fila, G::Cpte);
    std::string d;
    return ast::EsCuentaEfectivoORetencion(cuenta, d, "") || ast::EsCuentaTarjeta(cuenta, d, "");
}

// Cells a row of its kind never takes by hand: descriptions, and what the account or the cheque
// in portfolio fills.
bool FrmMvVentasTotales::celdaCerrada(int fila, int col) const
{
    const GridModel& g = MSFlexGrid2;
    const std::string cuenta = trim(g.TextMatrix(fila, G::Cpte));
    const auto en = [col](std::initializer_list<int> cols) {
        return std::find(cols.begin(), cols.end(), col) != cols.end();
    };
    // These columns are closed whatever account the row holds; the tests below depend on the
    // account, so the answer for the same column can change once Cpte is filled in.
    if (en({G::Descripcion, G::Banco}) || (vars.pEsProveedores && col == G::AuxMedioDePago))
        return true;
    if (en({G::CodBco, G::Serie, G::Numero, G::Vencimiento, G::Clearing}) && filaEfectivoOTarjeta(fila))
        return true;
    // Purchases and sales close different cells. On a purchase, a cheque account that is not a
    // bank cheque account has its due date, amount and clearing closed, while a bank cheque
    // account leaves them open unless a test above or below closes them.
    if (vars.pEsProveedores) {
        std::string d, codigo;
        if (en({G::Vencimiento, G::Importe, G::Clearing}) && ast::EsCuentaCheque(cuenta, d, "")
            && !ast::EsCuentaBancoCheque(cuenta, codigo, "", d))
            return true;
        return en({G::Serie, G::Clearing}) && (igualSinMayusculas(cuenta, "PG") || igualSinMayusculas(cuenta, "NCC"));
    }
    return en({G::Serie, G::Clearing}) && (igualSinMayusculas(cuenta, "CB") || igualSinMayusculas(cuenta, "NC"));
}

void FrmMvVentasTotales::MsflexGridEdt(int KeyCode)
{
    const int fila = MSFlexGrid2.Row(), col = MSFlexGrid2.Col();
    // Three refusals: the heading row, a hidden column, and a cell its row's account closes. The
    // check comes before anything touches the editor, so a refused key leaves txtEdit2 as it was.
    if (fila < 1 || MSFlexGrid2.ColWidth(col) == 0 || celdaCerrada(fila, col))
        return;
    // A foreign amount comes from the quotation: the user goes on to the next row.
    if (col == G::Importe && typedNumber(MSFlexGrid2.TextMatrix(fila, G::Moneda)) > 1) {
        ProximaFila();
        if (!vars.pEsProveedores && vars.pEsFacturaContado)
            MediosPagoDefault();
        avisar();
        return;
    }
    mTxtEdit = &txtEdit2;
    TextPropiedades(txtEdit2, col);
    // Codes 0 to 32, such as Enter (13) or the space bar (32), open the cell with its present text
    // and the caret at the end. Other codes start the text afresh with that character: 53 opens
    // the editor holding "5" with the caret after it.
    if (KeyCode >= 0 && KeyCode <= 32) {
        txtEdit2.Text = MSFlexGrid2.TextMatrix(fila, col);
        // An amount opens as the grid writes money, whatever wrote the cell.
        if (col == G::Importe)
            if (const std::optional<Amount> a = typedAmountIfValid(txtEdit2.Text))
                txtEdit2.Text = FmtMoneda(*a, -1);
        // The length is taken from a QString because it counts UTF-16 units, not the bytes of the
        // UTF-8 text. "Año" is 3 there but 4 bytes, which would place the caret beyond the end.
        txtEdit2.SelStart = static_cast<int>(QString::fromStdString(txtEdit2.Text).size());
    } else {
        txtEdit2.Text = QString(QChar(KeyCode)).toStdString();
        txtEdit2.SelStart = 1;
    }
    txtEdit2.SelLength = 0;
    txtEdit2.Visible = true;
    foco = Foco::Editor;
    avisar();
}

// Insert adds an empty row below the current one; Delete takes the current row out.
void FrmMvVentasTotales::MsflexKey(int KeyCode)
{
    GridModel& g = MSFlexGrid2;
    if (KeyCode == kInsert || KeyCode == kDelete)
        totalCambiado_ = false;   // the user has changed the payments since
    if (KeyCode == kInsert) {
        // The new row goes in at Row() + 1, so a proposal below the current row moves down with
        // its payment: with the cursor on row 2, a proposal on row 3 becomes row 4. One on the
        // current row or above stays. The index is compared before AddItem changes the grid.
        if (propuesta_ && propuesta_->fila > g.Row())
            ++propuesta_->fila;
        g.AddItem("", g.Row() + 1);
        ObtieneTotales();
    } else if (KeyCode == kDelete && g.Row() >= 1) {
        PagoCpteMPVaciaLinea(g.Row());
    }
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int& KeyCode)
{
    MsflexKey(KeyCode);
    mTxtEdit = &txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2.Col());
    txtEdit2.Text = trim(txtEdit2.Text);
    avisar();
}

void FrmMvVentasTotales::txtEdit2_LostFocus()
{
    txtEdit2.BackColor = 0xFFFFFF;
    txtEdit2.ForeColor = 0;
    avisar();
}

void FrmMvVentasTotales::MediosPagoDefault()
{
    proponeSaldo(true);
}

// Writes the unpaid balance as a row of the cash account mMedioPagoContado. With llevaElCursor the
// current cell and the focus follow the new row; without it the user's cell is left alone. Old
// change rows are taken out and the totals redone first, since the balance is debits less
// collected as the boxes then show them. Nothing is proposed while accepting, on a purchase, for a
// zero balance or with no cash account set.
void FrmMvVentasTotales::proponeSaldo(bool llevaElCursor)
{
    asegurarCarga();
    if (mAceptando)
        return;
    const ClsFunciones& fn = *gFunciones;
    GridModel& g = MSFlexGrid2;
    Amount saldo;
    bool aCobrar = false;
    quitaVueltos();
    resumeNext([&] { ObtieneTotales(); });
    resumeNext([&] {
        saldo = fn.TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text)
            - fn.TextoAMoneda(caja(PaymentBox::TxtTot_Cobrado).Text);
    });
    // An amount to collect takes the place of the computed balance and is also written to the
    // debits box, so that the ObtieneTotales further down measures the payments against it.
    if (vars.pTotalCobrarComanda > Amount() && !vars.YaPaso) {
        saldo = vars.pTotalCobrarComanda;
        aCobrar = true;
        caja(PaymentBox::TxtTot_Debitos).Text = FmtMoneda(saldo, -1);
    }
    if (saldo.isZero() || vars.pEsProveedores || recorta(mMedioPagoContado).empty()) {
        avisar();
        return;
    }
    int fila = g.Row();
    if (fila < 1)
        fila = 1;
    // The proposal goes into the current row if its account is empty, else into the next one. A
    // filled next row ends the attempt, without looking further down. On the last row the grid
    // grows: with Rows() 3 and row 2 filled, it becomes 4 and the proposal takes row 3.
    if (!g.TextMatrix(fila, G::Cpte).empty()) {
        if (fila + 1 < g.Rows()) {
            if (!g.TextMatrix(fila + 1, G::Cpte).empty()) {
                avisar();
                return;
            }
            ++fila;
        } else {
            g.setRows(g.Rows() + 1);
            fila = g.Rows() - 1;
        }
    }
    if (llevaElCursor)
        resumeNext([&] { g.setRow(fila); });
    resumeNext([&] { g.setTextMatrix(fila, G::Cpte, mMedioPagoContado); });
    ado::Recordset cuenta;
    bool existe = false;
    resumeNext([&] {
        existe = gDB->ExisteEnTabla("ma_cuentas", trim(mMedioPagoContado), "CodigoOpcional", &cuenta, 8, "", true);
    });
    if (existe) {
        resumeNext([&] { g.setTextMatrix(fila, G::Descripcion, cuenta.Fields("Descripcion").Value().toText()); });
        resumeNext([&] {
            if (igualSinMayusculas(recorta(cuenta.Fields("TipoVista").Value().toText()), "BC"))
                g.setTextMatrix(fila, G::CodBco, ast::ObtieneBancoDeCuenta(cuenta.Fields("Codigo").Value()));
        });
        resumeNext([&] { g.setTextMatrix(fila, G::Importe, FmtMoneda(saldo, -1)); });
        // The amount is kept beside its row so that pagosAlTotalDelDialogo can tell an untouched
        // proposal from one the user has retyped.
        propuesta_ = Propuesta{fila, saldo};
        // The amount to collect is proposed once: later proposals settle the balance.
        if (aCobrar)
            vars.YaPaso = true;
        resumeNext([&] { PintarImportes(); });
        resumeNext([&] { ObtieneTotales(); });
        if (llevaElCursor) {
            resumeNext([&] { g.setCol(G::Cpte); });
            foco = Foco::Grilla;
        }
    }
    resumeNext([&] { gDB->CierraRecordset(cuenta); });
    avisar();
}

// Follows a change of the total from antes to vars.pTotal, which must already hold the new value.
// An untouched proposal absorbs the whole difference: with a total of 100, a card for 40 and cash
// proposed for 60, a new total of 120 makes the cash 60 + 20 = 80, and one of 40 makes it 0 and
// removes the row. If the proposal is gone or was edited, the payments are left alone and
// totalCambiado_ is raised. With no payments there is nothing to do.
void FrmMvVentasTotales::pagosAlTotalDelDialogo(Amount antes)
{
    if (!CargoMediosDePago())
        return;
    GridModel& g = MSFlexGrid2;
    const Amount total = vars.pTotal;
    if (propuesta_ && propuesta_->fila < g.Rows()
        && igualSinMayusculas(recorta(g.TextMatrix(propuesta_->fila, G::Cpte)), recorta(mMedioPagoContado))) {
        // Stays empty when the cell's amount is out of range; the row then counts as edited and
        // control reaches totalCambiado_ below instead of the exception leaving the method.
        std::optional<Amount> importe;
        try {
            importe = gFunciones->TextoAMoneda(g.TextMatrix(propuesta_->fila, G::Importe));
        } catch (const std::overflow_error&) {
        }
        // As the grid shows them: the cell holds the proposal at the configured decimals.
        if (importe && FmtMoneda(*importe, -1) == FmtMoneda(propuesta_->importe, -1)) {
            // The balance moves by what the total moved; none left, the row goes.
            const Amount nuevo = *importe + (total - antes);
            if (nuevo.isZero()) {
                PagoCpteMPVaciaLinea(propuesta_->fila);
                propuesta_.reset();
            } else {
                g.setTextMatrix(propuesta_->fila, G::Importe, FmtMoneda(nuevo, -1));
                propuesta_->importe = nuevo;
                ObtieneTotales();
                PintarImportes();
            }
            return;
        }
    }
    totalCambiado_ = true;
}

// Keeps the proposal's index right when row quitada leaves the grid: the proposal is forgotten if
// that was its row, and moves up one if it lay below. With a proposal on row 4, removing row 2
// makes it 3.
void FrmMvVentasTotales::sigueLaPropuesta(int quitada)
{
    if (propuesta_ && propuesta_->fila == quitada)
        propuesta_.reset();
    else if (propuesta_ && propuesta_->fila > quitada)
        --propuesta_->fila;
}

bool FrmMvVentasTotales::pagosRevisados()
{
    if (!totalCambiado_)
        return true;
    // Lowered before the comparison, so one change of total gives at most one warning: after it, a
    // second attempt passes here even if the user decided to leave the payments as they are.
    totalCambiado_ = false;
    ObtieneTotales();
    const ClsFunciones& fn = *gFunciones;
    const Amount total = fn.TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text);
    const Amount cobrado = fn.TextoAMoneda(caja(PaymentBox::TxtTot_Cobrado).Text);
    if (!CargoMediosDePago() || cobrado == total)
        return true;
    ui().msgBox("Los pagos suman " + FmtMoneda(cobrado, -1) + " y el total del comprobante cambió a "
                    + FmtMoneda(total, -1) + ": revíselos antes de aceptar.",
                mb::OkOnly + mb::Exclamation, "Atención");
    if (tabVisible[1] && Tab != 1) {
        Tab = 1;
        SSTab1_Click(0);
    }
    avisar();
    return false;
}

// Compares the total the payments were taken for, totalDeLosPagos_, with the present one. If they
// differ and there are payments, the first cash row is adjusted to settle the balance, and the
// user is told in either case. totalDeLosPagos_ is read here but not updated.
void FrmMvVentasTotales::PagosAlNuevoTotal()
{
    if (!totalDeLosPagos_)
        return;
    const ClsFunciones& fn = *gFunciones;
    GridModel& g = MSFlexGrid2;
    ObtieneTotales();
    const Amount total = fn.TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text);
    if (total == *totalDeLosPagos_ || !CargoMediosDePago())
        return;
    const Amount saldo = total - fn.TextoAMoneda(caja(PaymentBox::TxtTot_Cobrado).Text);
    const std::string medioContado(recorta(mMedioPagoContado));
    int contado = -1;
    // A purchase's payments are never proposed.
    for (int i = 1; contado < 0 && !vars.pEsProveedores && !medioContado.empty() && i < g.Rows(); ++i)
        if (igualSinMayusculas(recorta(g.TextMatrix(i, G::Cpte)), medioContado))
            contado = i;
    std::string propuesta = " Revise los pagos antes de aceptar.";
    if (contado > 0 && !saldo.isZero()) {
        // The cash row takes the whole balance, up or down. With 60 by card and 40 in cash for
        // 100, a total of 130 leaves a balance of 30 and cash becomes 70; a total of 50 leaves
        // -50, cash would be -10, and the row is removed instead.
        const Amount efectivo = fn.TextoAMoneda(g.TextMatrix(contado, G::Importe)) + saldo;
        if (efectivo > Amount()) {
            g.setTextMatrix(contado, G::Importe, FmtMoneda(efectivo, -1));
            propuesta_ = Propuesta{contado, efectivo};
            propuesta = " Se propone " + medioContado + " " + FmtMoneda(efectivo, -1)
                + " para el nuevo total: revise los pagos antes de aceptar.";
        } else {
            PagoCpteMPVaciaLinea(contado);
            propuesta = " Se quita el pago " + medioContado
                + ", que el nuevo total ya no necesita: revise los pagos antes de aceptar.";
        }
        ObtieneTotales();
        PintarImportes();
    }
    ui().msgBox("El total del comprobante cambió de " + FmtMoneda(*totalDeLosPagos_, -1) + " a " + FmtMoneda(total, -1)
                    + " desde que se tomaron los pagos." + propuesta,
                mb::OkOnly + mb::Exclamation, "Atención");
}

// A change row (cash, negative) stands for what the other rows pay over the total: it goes, and
// the balance is proposed again from the other rows, a change row only while one still applies.
void FrmMvVentasTotales::quitaVueltos()
{
    GridModel& g = MSFlexGrid2;
    if (vars.pEsProveedores || recorta(mMedioPagoContado).empty())
        return;
    // Runs from the bottom up, because RemoveItem shifts the rows below it and a downward loop
    // would skip the one that moves into the gap.
    for (int i = g.Rows() - 1; i >= 1; --i) {
        bool negativo = false;
        try {
            negativo = gFunciones->TextoAMoneda(g.TextMatrix(i, G::Importe)) < Amount();
        } catch (const std::overflow_error&) {
        }
        if (!negativo || !igualSinMayusculas(recorta(g.TextMatrix(i, G::Cpte)), recorta(mMedioPagoContado)))
            continue;
        const int fila = g.Row(), col = g.Col();
        // Rows() of 2 means the heading and a single payment row; that row is blanked rather than
        // removed, so the grid keeps a row to type in. Otherwise the current cell stays on the
        // same payment: with the cursor on row 3, removing row 2 puts it on row 2, and the result
        // never passes the last row.
        if (g.Rows() > 2) {
            sigueLaPropuesta(i);
            g.RemoveItem(i);
            g.setCurrentCell(std::min(i < fila ? fila - 1 : fila, g.Rows() - 1), col);
        } else {
            for (int c = 0; c < g.Cols(); ++c)
                g.setTextMatrix(i, c, "");
        }
    }
}

// Bank, series and number are compared one by one, so that series "A" number "12" is not taken
// for series "A1" number "2"; the number as a number, so that "012" is cheque 12.
bool FrmMvVentasTotales::PagoCpteMPDuplicado(const std::string&, const std::string& Banco, const std::string& Serie,
                                             const std::string& Numero, int& Enfila) const
{
    const GridModel& g = MSFlexGrid2;
    for (int i = 1; i < g.Rows(); ++i) {
        // The current row is the one being entered and would match itself. Enfila is written just
        // when a duplicate is found, so its value means nothing after a false result.
        if (i == g.Row())
            continue;
        if (igualSinMayusculas(recorta(g.TextMatrix(i, G::CodBco)), recorta(Banco))
            && igualSinMayusculas(recorta(g.TextMatrix(i, G::Serie)), recorta(Serie))
            && ast::MismoNumeroCheque(g.TextMatrix(i, G::Numero), Numero)) {
            Enfila = i;
            return true;
        }
    }
    return false;
}

// Negative amounts in red on white text, through the cells' colours: the current cell stays
// where the user is.
void FrmMvVentasTotales::PintarImportes()
{
    GridModel& g = MSFlexGrid2;
    for (int i = 1; i < g.Rows(); ++i) {
        // An amount beyond range, left in its cell by the mouse, is painted plain: accepting refuses it.
        bool negativo = false;
        try {
            negativo = gFunciones->TextoAMoneda(g.TextMatrix(i, G::Importe)) < Amount();
        } catch (const std::overflow_error&) {
        }
        // These colours keep red in the lowest byte, so 255 is pure red. Both branches set both
        // colours, which returns a cell to plain once its amount is no longer negative.
        g.setCellBackColor(i, G::Importe, negativo ? 255 : 0xFFFFFF);
        g.setCellForeColor(i, G::Importe, negativo ? 0xFFFFFF : 0);
    }
}

void FrmMvVentasTotales::ObtieneTotales()
{
    asegurarCarga();
    const ClsFunciones& fn = *gFunciones;
    GridModel& g = MSFlexGrid2;
    Amount suma;
    // Each amount is also written back in the grid's money format. The row is a step of its own,
    // and suma grows last, after both the parse and the rewrite have succeeded.
    for (int i = 1; i < g.Rows(); ++i)
        resumeNext([&] {
            const Amount a = fn.TextoAMoneda(g.TextMatrix(i, G::Importe));
            g.setTextMatrix(i, G::Importe, FmtMoneda(a, -1));
            suma += a;
        });
    // An empty discounts box shows its zero as the other boxes do.
    if (recorta(caja(PaymentBox::TxtTot_Descuentos).Text).empty())
        caja(PaymentBox::TxtTot_Descuentos).Text = FmtMoneda(Amount(), -1);
    // Discounts count as collected. With debits of 1000, payments of 900 and discounts of 150,
    // collected shows 1050 and the advance below 50; when less than the debits is covered, the
    // advance shows zero, not a negative.
    resumeNext([&] { suma += fn.TextoAMoneda(caja(PaymentBox::TxtTot_Descuentos).Text); });
    resumeNext([&] { caja(PaymentBox::TxtTot_Cobrado).Text = FmtMoneda(suma, -1); });
    resumeNext([&] { caja(PaymentBox::TxtTot_Creditos).Text = FmtMoneda(Amount(), -1); });
    resumeNext([&] {
        const Amount anticipo = suma - fn.TextoAMoneda(caja(PaymentBox::TxtTot_Debitos).Text);
        caja(PaymentBox::TxtAnticipo).Text = FmtMoneda(anticipo > Amount() ? anticipo : Amount(), -1);
    });
    resumeNext([&] { Tot_Retenciones(); });
    avisar();
}

void FrmMvVentasTotales::Tot_Retenciones()
{
    const GridModel& g = MSFlexGrid2;
    // Starts again from zero, so that repeated calls from ObtieneTotales do not pile up. Rows are
    // told apart by the hidden AuxMedioDePago, not by the account; any kind other than these three
    // adds to none of the totals.
    vars.mTotalRetGan = vars.mTotalRetIB = vars.mTotalRetIVA = Amount();
    for (int i = 1; i < g.Rows(); ++i) {
        const std::string_view medio = recorta(g.TextMatrix(i, G::AuxMedioDePago));
        const Amount a = gFunciones->TextoAMoneda(g.TextMatrix(i, G::Importe));
        if (igualSinMayusculas(medio, "RG"))
            vars.mTotalRetGan += a;
        else if (igualSinMayusculas(medio, "RB"))
            vars.mTotalRetIB += a;
        else if (igualSinMayusculas(medio, "RI"))
            vars.mTotalRetIVA += a;
    }
}

// A row counts as a payment by its account alone, even if its amount is zero or blank.
bool FrmMvVentasTotales::CargoMediosDePago() const
{
    for (int i = 1; i < MSFlexGrid2.Rows(); ++i)
        if (!recorta(MSFlexGrid2.TextMatrix(i, G::Cpte)).empty())
            return true;
    return false;
}

bool FrmMvVentasTotales::DatosValidos()
{
    // CampoValida reports through this flag, so it has to be lowered before the first check. The
    // dialog's own fields go first, and the first refusal ends the method.
    mCampoInvalido = false;
    for (TextBox& t : TxtFields) {
        CampoValida(t);
        if (mCampoInvalido)
            return false;
    }
    // Each row is checked as the current row, as its cells are checked against their row; the
    // user's cell is current again afterwards. A row blank after trimming holds no payment. The
    // bank and the clearing are checked again: a mouse move commits them unchecked.
    GridModel& g = MSFlexGrid2;
    const int fila = g.Row(), columna = g.Col();
    const int filas = g.Rows();
    for (int i = 1; i < filas && !mCampoInvalido; ++i) {
        g.setCurrentCell(i, G::Cpte);
        if (trim(g.TextMatrix(i, G::Cpte)).empty())
            continue;
        for (int col : {G::Cpte, G::Numero, G::Importe, G::Vencimiento, G::CodBco, G::Clearing}) {
            // The cell is made current and the editor takes its column's properties before
            // CampoValida runs, because the check works on the editor and the current row.
            // Changing this order would check one cell by another column's rules.
            g.setCurrentCell(i, col);
            TextPropiedades(txtEdit2, col);
            txtEdit2.Text = g.TextMatrix(i, col);
            // An amount beyond the money type's range stays as typed, for its check to refuse.
            if (col == G::Importe)
                try {
                    txtEdit2.Text = FmtMoneda(gFunciones->TextoAMoneda(txtEdit2.Text), -1);
                } catch (const std::overflow_error&) {
                }
            CampoValida(txtEdit2);
            if (mCampoInvalido)
                break;
        }
    }
    // After a refusal the current cell stays on the one that failed. The row is compared with the
    // present Rows(), in case the grid has become shorter during the checks.
    if (!mCampoInvalido && fila < g.Rows())
        g.setCurrentCell(fila, columna);
    return !mCampoInvalido;
}

// Copies the dialog's fields into vars, where other code such as pagosAlTotalDelDialogo reads
// them. Amounts go through TextoAMoneda and the numbered discount percentages through TextoADoble,
// while the two IVA rates stay as text. percentRead is also given the present pDescuento, so vars
// must hold its earlier value when this runs.
void FrmMvVentasTotales::CargarValores()
{
    const ClsFunciones& fn = *gFunciones;
    TotalsDialogVars& v = vars;
    const auto monto = [&](const char* c) { return fn.TextoAMoneda(textoCampo(c)); };
    const auto pct = [&](const char* c) { return fn.TextoADoble(textoCampo(c)); };
    v.pParcial = monto("Parcial");
    v.pDescuento = percentRead(textoCampo("PorcentDescuento"), v.pDescuento);
    v.pDescuento1 = pct("PorcentDescuento1");
    v.pDescuento2 = pct("PorcentDescuento2");
    v.pDescuento3 = pct("PorcentDescuento3");
    v.pImporteDescuento = monto("ImpDescuento");
    v.pImporteDescuento1 = monto("ImpDescuento1");
    v.pImporteDescuento2 = monto("ImpDescuento2");
    v.pImporteDescuento3 = monto("ImpDescuento3");
    v.pSubtotal = monto("SubTOTAL");
    v.pAlicIVA = textoCampo("AlicIva");
    v.pAlicIVARec = textoCampo("AlicIvaRec");
    v.pImporteIVA = monto("ImporteIVA");
    v.pImporteIVARec = monto("ImpIVARec");
    v.pPercepcionIVA = monto("PercepIVA");
    v.pPercepcionIBrutos = monto("PercepIB");
    v.pImpuestoInterno = monto("ImpuestoInt");
    v.pNetoGravado = monto("NetoGravado");
    v.pNetoNoGravado = monto("NetoNoGravado");
    v.pTotal = monto("Total");
}

} // namespace kvo
