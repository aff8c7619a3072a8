/*
 * Shows the totals dialog as a Qt window over a FrmMvVentasTotales, which holds the values and
 * decides what happens. User input goes from the widgets to the form's event methods; the form
 * answers through alCambiar, and sync copies its state back into the widgets. Two flags keep that
 * loop stable: sincronizando_ stops sync's own writes from being handled as user input, and
 * focoYaMovido_ stops a redraw from moving a focus the user has just placed. The form owns the
 * window, builds it on first use and destroys it before its own members go.
 */
#include "totals/TotalesVentana.h"
#include "app/PreparaFormulario.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/QtColors.h"
#include "platform/Twips.h"
#include "totals/ColoresCaja.h"
#include "totals/CamposTotales.h"
#include "totals/FrmMvVentasTotales.h"
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <string_view>
#include <utility>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The tabs hold the designed frames under their own headers; the buttons go below them.
constexpr int kAltoSolapas = 5700;
// Leaves 450 twips under the tabs: the buttons start 60 below them and are 255 high plus 4 pixels.
constexpr int kAltoVentana = 6150;


} // namespace

// The order matters: the pages are built first, the caches are sized from them, the event filter
// goes on once the children exist, and the form's callbacks are set before the first sync.
TotalesVentana::TotalesVentana(FrmMvVentasTotales& f, QWidget* parent) : QDialog(parent), f_(f)
{
    setObjectName("FrmMvVentasTotales");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont fuente("Times New Roman");
    fuente.setPointSizeF(8.25);
    setFont(fuente);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(0, 0, px(9495), px(kAltoSolapas));
    auto* totales = new QWidget;
    auto* pagos = new QWidget;
    SSTab1->addTab(totales, "&Totales");
    SSTab1->addTab(pagos, "Carga de &Medios de pago");
    construyeTotales(totales);
    construyePagos(pagos);
    // One slot for each field and each label, in the same order; sync compares with them to avoid
    // restyling a widget whose look has not changed.
    coloresCampos_.resize(TxtFields.size());
    estilosEtiquetas_.resize(etiquetas.size());

    CmdAceptar = new QPushButton("[F2]  Aceptar", this);
    CmdAceptar->setGeometry(px(360), px(kAltoSolapas + 60), px(1575), px(255) + 4);
    CmdCancelar = new QPushButton("[ESC] Cancelar", this);
    CmdCancelar->setGeometry(px(2160), px(kAltoSolapas + 60), px(1575), px(255) + 4);
    // Buttons in a QDialog are auto-default, so Enter in a field could press one of them; Enter
    // has its own meaning in the fields and the grid.
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    // The press comes after the open cell has lost the focus and before the click. It moves the
    // flag raised by storing that cell into saldoAlAceptar_, since the zero timer will have
    // cleared the first one by the time the button is released.
    connect(CmdAceptar, &QPushButton::pressed, this,
            [this] { saldoAlAceptar_ = std::exchange(saldoRecienPropuesto_, false); });
    // If this very click made the form propose a balance, the user is told and nothing is
    // accepted; the flag is spent, so a further click accepts.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        if (std::exchange(saldoAlAceptar_, false))
            f_.avisaSaldoPropuesto();
        else
            f_.CmdAceptar_Click();
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { f_.CmdCancelar_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // The signal also comes from setCurrentIndex in sync; only a change the form does not know
        // yet goes on.
        if (sincronizando_ || tab == f_.Tab)
            return;
        // A click on the other tab leaves the field typed in as a click elsewhere does: checked, or
        // put back. The focus has already gone with the page.
        const int i = f_.mIndiceActual;
        // The saved text must belong to the current field and differ from what is in it now; an
        // untouched field is not checked again.
        if (i >= 0 && i < static_cast<int>(f_.TxtFields.size()) && f_.mGuardadoIndice == i
            && f_.TxtFields[i].Text != f_.mGuardadoTexto) {
            bool cancel = false;
            f_.TxtFields_Validate(i, cancel);
        }
        const int anterior = f_.Tab;
        // The form's tab changes before SSTab1_Click runs, which is given the one just left.
        f_.Tab = tab;
        f_.SSTab1_Click(anterior);
    });

    // findChildren sees only what exists now: a widget created after this loop would send its keys
    // and focus changes past the form.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    PreparaFormulario(this);
    // The form measures its texts through the grid widget, in twips, the unit its widths are kept
    // in.
    f_.ajustaAnchos([this](const std::string& t) { return MSFlexGrid2->textWidthTwips(qs(t)); });
    f_.alCambiar = [this] { sync(); };
    // done ends the exec loop in execModal; a window that is not showing has no loop to end.
    f_.alOcultar = [this] {
        if (isVisible())
            done(0);
    };
    sync();
}

// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the 9495 of the tabs become 633.
int TotalesVentana::px(int twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

void TotalesVentana::construyeTotales(QWidget* pagina)
{
    FrameTot = new QGroupBox(pagina);
    FrameTot->setGeometry(px(75), px(75), px(9255), px(4935));
    Frame1 = new QGroupBox(FrameTot);
    Frame1->setGeometry(px(5660), px(480), px(3495), px(3135));
    Label1 = new QLabel("Descuentos Múltiples", FrameTot);
    Label1->setGeometry(px(5640), px(240), px(3495), px(255));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("background: #C0C0FF;");
    auto* label3 = new QLabel("DESCUENTO OBTENIDO", Frame1);
    label3->setGeometry(px(120), px(2520), px(1215), px(495));
    label3->setAlignment(Qt::AlignCenter);
    label3->setWordWrap(true);
    QFont negrita = font();
    negrita.setBold(true);
    negrita.setItalic(true);
    label3->setFont(negrita);
    lblTotalDescontado = new QLabel(Frame1);
    lblTotalDescontado->setGeometry(px(1440), px(2640), px(1695), px(285));
    lblTotalDescontado->setFrameShape(QFrame::Box);
    lblTotalDescontado->setAlignment(Qt::AlignCenter);
    lblTotalDescontado->setStyleSheet("background: #FFFFC0; font-weight: bold;");

    // The table has to list its fields by index from 0: typing stores the text under c.index,
    // while indiceCampo and sync use the position in TxtFields, and the two must agree.
    for (const CampoTotales& c : camposTotales()) {
        QWidget* marco = c.enFrame1 ? static_cast<QWidget*>(Frame1) : FrameTot;
        auto* e = new QLineEdit(marco);
        e->setObjectName(QString("TxtFields_%1").arg(c.index));
        e->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        TxtFields.push_back(e);
        QLabel* l = nullptr;
        if (*c.etiqueta) {
            l = new QLabel(qs(c.etiqueta), marco);
            // The label ends 60 twips before its field: from 100 to a field at 1500 it is 1340
            // wide. Where that leaves nothing, as with a label above or past the field's left
            // edge, it takes 1000.
            const int ancho = c.left - c.etiquetaLeft - 60 > 0 ? c.left - c.etiquetaLeft - 60 : 1000;
            l->setGeometry(px(c.etiquetaLeft), px(c.top), px(ancho), px(c.height));
        }
        // A field without a label adds a null, so that etiquetas keeps the same positions as
        // TxtFields.
        etiquetas.push_back(l);
        const int i = c.index;
        // textEdited fires for the user's typing but not for setText, so what sync writes is not
        // sent back to the form.
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            f_.TxtFields[i].Text = t.toStdString();
        });
    }
}

// The grid view works on the form's own MSFlexGrid2, whereas the editor, the check box and the
// five total boxes are copies that sync refreshes.
void TotalesVentana::construyePagos(QWidget* pagina)
{
    auto* titulo = new QLabel("Medios de Pago", pagina);
    titulo->setGeometry(px(120), px(120), px(9255), px(255));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet("background: #C0C0FF; font-weight: bold; font-style: italic;");
    MSFlexGrid2 = new GridView(f_.MSFlexGrid2, pagina);
    MSFlexGrid2->setObjectName("MSFlexGrid2");
    MSFlexGrid2->setGeometry(px(120), px(360), px(9255), px(3375));
    // As a child of the viewport the editor shares the coordinates of the cells and is clipped to
    // the grid's visible area.
    txtEdit2 = new CellEditor(MSFlexGrid2->viewport());
    txtEdit2->setObjectName("txtEdit2");
    txtEdit2->hide();
    ChkImprimeCobranza = new QCheckBox("&Imprimir Recibo", pagina);
    ChkImprimeCobranza->setGeometry(px(120), px(3840), px(2415), px(255));
    // toggled also fires when sync sets the box, but then it writes back the value just read.
    connect(ChkImprimeCobranza, &QCheckBox::toggled, this, [this](bool on) { f_.ChkImprimeCobranza = on; });
    CmdConsulta = new QPushButton("[F5] Consultar", pagina);
    CmdConsulta->setGeometry(px(120), px(4200), px(1575), px(255) + 4);
    CmdConsulta->setAutoDefault(false);
    connect(CmdConsulta, &QPushButton::clicked, this, [this] { f_.CmdConsulta_Click(); });

    auto* marco = new QGroupBox("TOTALES", pagina);
    marco->setGeometry(px(5160), px(3720), px(4215), px(1575));
    const char* rotulos[] = {"Comprobantes", "Total Medios de Pago", "Anticipos/N.Creditos Aplicados",
                             "Importe Descuentos Otorgados", "Anticipo a Generar"};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(rotulos[i], marco);
        l->setGeometry(px(120), px(280 + 240 * i), px(2500), px(255));
        cajasPago[i] = new QLineEdit(marco);
        cajasPago[i]->setObjectName(QString("cajaPago_%1").arg(i));
        cajasPago[i]->setGeometry(px(2640), px(280 + 240 * i), px(1455), px(240));
        cajasPago[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cajasPago[i]->setMaxLength(10);
        connect(cajasPago[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { f_.cajasPago[i].Text = t.toStdString(); });
    }

    // A character above 32 starts the edit with its own code. A space does nothing here, and
    // zeroing the code marks the key as used in both cases.
    connect(MSFlexGrid2, &GridView::keyPress, this, [this](int& ascii) {
        if (ascii > 32)
            f_.MsflexGridEdt(ascii);
        ascii = 0;
    });
    // Return calls MsflexGridEdt with 32, as a double click does, and never reaches
    // MSFlexGrid2_KeyDown.
    connect(MSFlexGrid2, &GridView::keyDown, this, [this](int& code, int&) {
        if (code == keys::Return) {
            f_.MsflexGridEdt(32);
            code = 0;
            return;
        }
        f_.MSFlexGrid2_KeyDown(code);
    });

    connect(MSFlexGrid2, &GridView::dblClick, this, [this] { f_.MsflexGridEdt(32); });
    connect(txtEdit2, &QLineEdit::textEdited, this, [this](const QString& t) { f_.txtEdit2.Text = t.toStdString(); });
    connect(txtEdit2, &CellEditor::keyDown, this, [this](int& code, int& shift) { f_.txtEdit2_KeyDown(code, shift); });
    connect(txtEdit2, &CellEditor::lostFocus, this, [this] {
        // The focus went where the user (or another window) put it: the redraw must not take it back.
        focoYaMovido_ = true;
        f_.txtEdit2_LostFocus();
        focoYaMovido_ = false;
    });
    // Left by a click, a command or the closing window: stored as Enter stores it.
    connect(txtEdit2, &CellEditor::left, this, [this] {
        // A press on Aceptar that left the cell finds here whether the balance was proposed, for
        // the user to see it before accepting; the press comes in the same event, or never.
        saldoRecienPropuesto_ = f_.confirmaEditor(txtEdit2->hasFocus());
        // The zero timer fires once the current event is over, so a later, separate press on
        // Aceptar is not held back by an old proposal.
        QTimer::singleShot(0, this, [this] { saldoRecienPropuesto_ = false; });
    });
}

TotalesVentana::~TotalesVentana()
{
    // Destroyed with a cell open, the edit goes unstored: the controls' last signals (the editor
    // losing the focus) reach neither this window, half gone, nor the logic.
    for (QObject* hijo : findChildren<QObject*>())
        hijo->disconnect(this);
}

// Gives the position of the widget in TxtFields, or -1 for an object that is not a footer field.
int TotalesVentana::indiceCampo(QObject* objeto) const
{
    for (size_t i = 0; i < TxtFields.size(); ++i)
        if (TxtFields[i] == objeto)
            return static_cast<int>(i);
    return -1;
}

// Passes keys, clicks on the grid and focus changes to the form before the widget handles them.
// Returning true keeps the event from the widget; the rest goes on to QDialog. A key is offered
// first to the form, then to the field as an exit key, and last to the field's character filter.
bool TotalesVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    if (sincronizando_)
        return QDialog::eventFilter(objeto, evento);
    // Every child is watched: the form sees a key once, where it arrived, not again at each parent.
    if (teclas_.firstArrival(objeto, *evento)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int code = keys::keyCode(*tecla);
        const int shift = keys::shiftState(tecla->modifiers());
        f_.Form_KeyDown(code, shift);
        // Form_KeyDown may have used the key, leaving code at 0, or closed the window; in both
        // cases the widget must not act on it as well.
        if (code == 0 || !isVisible())
            return true;
        const int i = indiceCampo(objeto);
        if (i >= 0 && gCamposForm->EsTeclaSalida(code)) {
            f_.TxtFields_KeyDown(i, code, shift);
            return true;
        }
        // The character typed into a footer field goes through the field's filter.
        if (const int tecleado = keys::keyAscii(*tecla); i >= 0 && tecleado != 0) {
            // Only a 0 stops the key here; otherwise the line edit goes on to insert the character
            // itself.
            int ascii = tecleado;
            f_.TxtFields_KeyPress(i, ascii);
            if (ascii == 0)
                return true;
        }
    } else if (evento->type() == QEvent::MouseButtonPress && objeto == MSFlexGrid2->viewport()) {
        // A click on the grid leaves the edited cell: it takes the editor's text before the move.
        f_.confirmaEditor();
    } else if (evento->type() == QEvent::FocusIn) {
        const int i = indiceCampo(objeto);
        // A field that is already the form's current one is not entered twice, for instance when
        // the window becomes active again and Qt returns the focus to it.
        if (i >= 0 && !(f_.foco == FrmMvVentasTotales::Foco::Campo && f_.focoIndice == i && f_.mIndiceActual == i))
            f_.TxtFields_GotFocus(i);
        else if (objeto == MSFlexGrid2 && f_.foco != FrmMvVentasTotales::Foco::Editor)
            f_.foco = FrmMvVentasTotales::Foco::Grilla;
    } else if (evento->type() == QEvent::FocusOut) {
        const int i = indiceCampo(objeto);
        auto* salida = static_cast<QFocusEvent*>(evento);
        // Only a click elsewhere is checked here: exit keys have gone through TxtFields_KeyDown,
        // and switching to another window does not count as leaving the field.
        if (i >= 0 && salida->reason() == Qt::MouseFocusReason) {
            // The click chose where the focus goes: the check must not take it back meanwhile.
            focoYaMovido_ = true;
            bool cancel = false;
            f_.TxtFields_Validate(i, cancel);
            f_.TxtFields_LostFocus(i);
            focoYaMovido_ = false;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Esc and the close button end up here in a QDialog. The base method is not called, so the window
// stays open until the form itself asks for alOcultar.
void TotalesVentana::reject()
{
    f_.CmdCancelar_Click();
}

// Copies the form's state into the widgets, with the focus last because it depends on what is
// visible by then. A call that arrives while one is running returns at once, so a change raised by
// a widget being updated cannot recurse.
void TotalesVentana::sync()
{
    if (sincronizando_)
        return;
    sincronizando_ = true;
    setWindowTitle(qs(f_.Caption));
    setFixedSize(px(f_.Width), px(kAltoVentana));
    SSTab1->resize(px(f_.Width), SSTab1->height());
    FrameTot->resize(px(f_.FrameTotWidth), FrameTot->height());
    // The cascading discounts are in view only while the frame is widened for them.
    Frame1->setVisible(f_.FrameTotWidth >= 9255);
    Label1->setVisible(f_.FrameTotWidth >= 9255);
    SSTab1->setTabVisible(0, f_.tabVisible[0]);
    SSTab1->setTabVisible(1, f_.tabVisible[1]);
    // Set after the visibility, because Qt picks another tab by itself when the current one is
    // hidden.
    SSTab1->setCurrentIndex(f_.Tab);
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        const TextBox& t = f_.TxtFields[i];
        QLineEdit* e = TxtFields[i];
        // setText moves the cursor to the end and drops the selection, so an equal text is left
        // alone and the user can go on typing in the middle.
        if (e->text().toStdString() != t.Text)
            e->setText(qs(t.Text));
        e->setVisible(t.Visible);
        e->setEnabled(t.Enabled);
        e->setReadOnly(t.Locked);
        if (const std::pair colores(t.BackColor, t.ForeColor); coloresCampos_[i] != colores) {
            coloresCaja(e, t.BackColor, t.ForeColor);
            coloresCampos_[i] = colores;
        }
        if (etiquetas[i])
            etiquetas[i]->setVisible(t.Visible);
        // Selected after setText, which would clear it. With a length of 0 the cursor stays where
        // it is.
        if (f_.foco == FrmMvVentasTotales::Foco::Campo && f_.focoIndice == static_cast<int>(i) && t.SelLength > 0)
            e->setSelection(t.SelStart, t.SelLength);
    }
    const auto& campos = camposTotales();
    for (size_t i = 0; i < campos.size(); ++i) {
        if (!etiquetas[i])
            continue;
        const FrmMvVentasTotales::Rotulo& r = f_.rotulos[i];
        const std::string_view df = campos[i].dataField;
        const std::pair estilo(r.FontBold, r.ForeColor);
        bool aplicaEstilo = estilosEtiquetas_[i] != estilo;
        // The label of AlicIVA3 doubles as the advance note, yellow on grey while lblTotales2Nota
        // is on; notaTotales2_ remembers that its style sheet is in place.
        const bool esNota = df == "AlicIVA3";
        if (esNota && notaTotales2_ && !f_.lblTotales2Nota) {
            // Taken off, the sheet puts back the palette it found: the label's own goes on after it.
            etiquetas[i]->setStyleSheet("");
            notaTotales2_ = false;
            aplicaEstilo = true;
        }
        // While the advance note shows, a palette set alone would show through its sheet: both go
        // on at every sync, the sheet last.
        const bool conNota = esNota && f_.lblTotales2Nota;
        if (aplicaEstilo || conNota) {
            QFont fuente = etiquetas[i]->font();
            fuente.setBold(r.FontBold);
            etiquetas[i]->setFont(fuente);
            QPalette paleta = etiquetas[i]->palette();
            // A ForeColor of 0 is taken as plain black, without going through toQColor.
            paleta.setColor(QPalette::WindowText, r.ForeColor ? toQColor(r.ForeColor, paleta) : QColor(Qt::black));
            etiquetas[i]->setPalette(paleta);
            estilosEtiquetas_[i] = estilo;
        }
        // These four captions are supplied by the form; the other labels keep the text they were
        // built with.
        if (df == "SubServicios")
            etiquetas[i]->setText(qs(f_.lbldescServicios));
        else if (df == "SubArticulos")
            etiquetas[i]->setText(qs(f_.lbldescArticulos));
        else if (df == "SubOtrosConceptos")
            etiquetas[i]->setText(qs(f_.LblOtrosConceptos));
        else if (df == "AlicIVA3") {
            etiquetas[i]->setText(qs(f_.lblTotales2));
            if (conNota) {
                etiquetas[i]->setStyleSheet("color: #FFFF00; background: #808080;");
                notaTotales2_ = true;
            }
        }
    }
    lblTotalDescontado->setText(qs(f_.lblTotalDescontado));
    for (int i = 0; i < 5; ++i) {
        const TextBox& c = f_.cajasPago[i];
        if (cajasPago[i]->text().toStdString() != c.Text)
            cajasPago[i]->setText(qs(c.Text));
        cajasPago[i]->setReadOnly(c.Locked);
    }
    ChkImprimeCobranza->setChecked(f_.ChkImprimeCobranza);
    txtEdit2->setDataField(f_.txtEdit2.DataField);
    txtEdit2->setTag(f_.txtEdit2.Tag);
    // The length goes before the text: a QLineEdit cuts what exceeds its limit, so going from a
    // cell of 4 characters to one of 10 would otherwise shorten the new text.
    txtEdit2->setMaxLength(f_.txtEdit2.MaxLength);
    if (txtEdit2->Text() != f_.txtEdit2.Text)
        txtEdit2->setText(f_.txtEdit2.Text);
    if (f_.txtEdit2.Visible) {
        // Placed again at each sync, so that the editor follows the grid's current cell.
        txtEdit2->placeOverCurrentCell(*MSFlexGrid2);
        txtEdit2->show();
    } else {
        txtEdit2->hide();
    }
    // Done while sincronizando_ is still set, so the event filter does not report the focus moved
    // here as the user's.
    if (isVisible() && !focoYaMovido_)
        ponerFoco();
    sincronizando_ = false;
}

// Puts the keyboard focus where the form says it is. A field that is hidden or on the other tab is
// skipped, and Ninguno leaves the focus alone.
void TotalesVentana::ponerFoco()
{
    using F = FrmMvVentasTotales::Foco;
    switch (f_.foco) {
    case F::Campo:
        if (f_.focoIndice >= 0 && f_.focoIndice < static_cast<int>(TxtFields.size())
            && TxtFields[f_.focoIndice]->isVisible())
            TxtFields[f_.focoIndice]->setFocus();
        break;
    case F::Grilla: MSFlexGrid2->setFocus(); break;
    case F::Editor: txtEdit2->setFocus(); txtEdit2->setSelStart(f_.txtEdit2.SelStart); break;
    case F::Aceptar: CmdAceptar->setFocus(); break;
    case F::Ninguno: break;
    }
}

// --- The logic's window ----------------------------------------------------------------------

TotalesVentana& FrmMvVentasTotales::ventana()
{
    // Built on first use, so a form that is never shown creates no window.
    if (!ventana_)
        ventana_.reset(new TotalesVentana(*this));
    return *ventana_;
}

// delete needs the complete type, which is known here; the form's header can do with the name
// alone.
void FrmMvVentasTotales::BorraVentana::operator()(TotalesVentana* v) const
{
    delete v;
}

// The window takes the form's present state before it is adjusted and shown; exec returns when the
// form hides it through alOcultar.
void FrmMvVentasTotales::execModal()
{
    TotalesVentana& v = ventana();
    v.sync();
    gFunciones->AjustaFormulario(&v, true);
    v.exec();
}

// The callbacks hold a pointer to the window, so they go first and no change can call into it
// while it is being destroyed. The window refers to the form's members and is destroyed here,
// while they still exist.
FrmMvVentasTotales::~FrmMvVentasTotales()
{
    alCambiar = nullptr;
    alOcultar = nullptr;
    ventana_.reset();
    MSFlexGrid2.removeObserver(this);
}

// Registers how a totals dialog is made: each call of the maker returns a new form, so no values
// carry over from one use to the next.
void instalaDialogoTotales()
{
    setTotalsDialogMaker([] { return std::make_shared<FrmMvVentasTotales>(); });
}

} // namespace kvo
