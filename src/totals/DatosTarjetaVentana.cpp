/*
 * Puts FrmDatosTarjeta on screen, building its five fields from a table of positions. Field events
 * reach the logic by field index; the logic answers through alCambiar, which runs sync to rewrite
 * the widgets, and alOcultar, which closes the dialog. The remarks are a multi-line editor and
 * need their own handling wherever text is read, limited or written. One flag silences events
 * while sync writes, the other stops sync from moving the focus during a focus event. The
 * FrmDatosTarjeta members at the end own and run the window.
 */
#include "totals/DatosTarjetaVentana.h"
#include "app/PreparaFormulario.h"
#include "app/SharedObjects.h"
#include "dbgrid/KeyCodes.h"
#include "platform/Twips.h"
#include "totals/ColoresCaja.h"
#include "totals/FrmDatosTarjeta.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }


// Placement of one field and its label, in twips. The table must name each index from 0 to 4 once:
// the constructor later uses every slot of TxtFields, and a skipped one would be null.
struct Ubicacion {
    int indice;
    const char* rotulo;
    int left, top, width, height;
    int rotuloLeft;
};
// Card number, remarks three lines high, coupon with instalments to its right, authorisation.
constexpr Ubicacion kUbicaciones[] = {
    {FrmDatosTarjeta::iSocio, "Tarjeta Nº", 1560, 420, 4560, 285, 120},
    {FrmDatosTarjeta::iObservaciones, "Observaciones", 1560, 780, 4560, 735, 120},
    {FrmDatosTarjeta::iCupon, "Cupón Nº", 1560, 1620, 1575, 285, 120},
    {FrmDatosTarjeta::iCuotas, "Cuotas", 4380, 1620, 1740, 285, 3360},
    {FrmDatosTarjeta::iAutorizacion, "Autorización", 1560, 1980, 1575, 285, 120},
};

} // namespace

DatosTarjetaVentana::DatosTarjetaVentana(FrmDatosTarjeta& f, QWidget* parent) : QDialog(parent), f_(f)
{
    setObjectName("FrmDatosTarjeta");
    setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(px(6240), px(2565));

    lblTarjeta = new QLabel(this);
    lblTarjeta->setObjectName("lblTarjeta");
    lblTarjeta->setGeometry(0, 0, px(6240), px(300));
    lblTarjeta->setAlignment(Qt::AlignCenter);
    QFont titulo("Times New Roman");
    titulo.setPointSizeF(8.25);
    titulo.setBold(true);
    titulo.setItalic(true);
    lblTarjeta->setFont(titulo);
    lblTarjeta->setAutoFillBackground(true);
    lblTarjeta->setStyleSheet("background: #C0C0FF;");

    for (const Ubicacion& u : kUbicaciones) {
        auto* l = new QLabel(QString::fromUtf8(u.rotulo), this);
        // The label ends 60 twips before its field: 1560 - 120 - 60 = 1380 wide for the coupon,
        // 4380 - 3360 - 60 = 960 for the instalments.
        l->setGeometry(px(u.rotuloLeft), px(u.top), px(u.left - u.rotuloLeft - 60), px(285));
        QWidget* w = nullptr;
        if (u.indice == FrmDatosTarjeta::iObservaciones) {
            auto* e = new QPlainTextEdit(this);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Otherwise Tab would be typed into the remarks instead of leaving them.
            e->setTabChangesFocus(true);
            // textChanged also fires when sync calls setPlainText, hence the flag test, which the
            // line edits do not need with textEdited.
            connect(e, &QPlainTextEdit::textChanged, this, [this, e] {
                if (sincronizando_)
                    return;
                QString t = e->toPlainText();
                // QPlainTextEdit has no length limit of its own. A pasted text of 300 is cut to
                // its first 254 UTF-16 units before it is stored, and the caret goes to the end.
                if (t.size() > 254) {
                    t.truncate(254);
                    // Without the blocker, setPlainText would call this handler again from within
                    // itself.
                    const QSignalBlocker b(e);
                    e->setPlainText(t);
                    e->moveCursor(QTextCursor::End);
                }
                f_.TxtFields[FrmDatosTarjeta::iObservaciones].Text = t.toStdString();
            });
            w = e;
        } else {
            auto* e = new QLineEdit(this);
            // Copied so that each lambda keeps its own field index after the loop moves on.
            const int i = u.indice;
            connect(e, &QLineEdit::textEdited, this, [this, i](const QString& t) { f_.TxtFields[i].Text = t.toStdString(); });
            w = e;
        }
        w->setObjectName(QString("TxtFields_%1").arg(u.indice));
        w->setGeometry(px(u.left), px(u.top), px(u.width), px(u.height));
        l->setBuddy(w);
        TxtFields[u.indice] = w;
    }
    // Stated by field, so that reordering the table does not change where Tab goes.
    setTabOrder(TxtFields[FrmDatosTarjeta::iSocio], TxtFields[FrmDatosTarjeta::iObservaciones]);
    setTabOrder(TxtFields[FrmDatosTarjeta::iObservaciones], TxtFields[FrmDatosTarjeta::iCupon]);
    setTabOrder(TxtFields[FrmDatosTarjeta::iCupon], TxtFields[FrmDatosTarjeta::iCuotas]);
    setTabOrder(TxtFields[FrmDatosTarjeta::iCuotas], TxtFields[FrmDatosTarjeta::iAutorizacion]);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setGeometry(px(3360), px(2040), px(1215), px(375));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    CmdCancelar->setGeometry(px(4680), px(2040), px(1440), px(375));
    // Keeps Return in a field from clicking a button.
    for (QPushButton* b : {CmdAceptar, CmdCancelar})
        b->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { f_.CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { f_.CmdCancelar_Click(); });

    for (QWidget* w : TxtFields)
        w->installEventFilter(this);
    PreparaFormulario(this);
    f_.alCambiar = [this] { sync(); };
    // Calls done() directly, since reject() is overridden to ask the logic to cancel.
    f_.alOcultar = [this] {
        if (isVisible())
            done(0);
    };
    sync();
}

int DatosTarjetaVentana::px(int twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

// Gives -1 for an object that is not one of the fields; eventFilter passes such events on
// untouched.
int DatosTarjetaVentana::indice(QObject* objeto) const
{
    for (size_t i = 0; i < TxtFields.size(); ++i)
        if (TxtFields[i] == objeto)
            return static_cast<int>(i);
    return -1;
}

// The cast holds because the constructor puts a QPlainTextEdit, and nothing else, at this index.
QPlainTextEdit* DatosTarjetaVentana::observaciones() const
{
    return static_cast<QPlainTextEdit*>(TxtFields[FrmDatosTarjeta::iObservaciones]);
}

bool DatosTarjetaVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = indice(objeto);
    if (sincronizando_ || i < 0)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int code = keys::keyCode(*tecla);
        // Ordinary typing goes straight to the widget. The logic sees just the exit keys, and
        // consumes one by setting code to 0.
        if (gCamposForm->EsTeclaSalida(code)) {
            f_.TxtFields_KeyDown(i, code, keys::shiftState(tecla->modifiers()));
            if (code == 0)
                return true;
        }
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // While this is set, a sync started by the handlers refreshes texts and colours but leaves
        // the focus where the user put it.
        cambioDeFoco_ = true;
        if (evento->type() == QEvent::FocusIn) {
            f_.TxtFields_GotFocus(i);
        } else {
            // A click elsewhere leaves the field: checked as an exit key checks it.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason)
                f_.TxtFields_Validate(i);
            f_.TxtFields_LostFocus(i);
        }
        cambioDeFoco_ = false;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Does not call QDialog::reject(), so the window stays open until the logic calls alOcultar.
void DatosTarjetaVentana::reject()
{
    f_.CmdCancelar_Click();
}

void DatosTarjetaVentana::sync()
{
    if (sincronizando_)
        return;
    sincronizando_ = true;
    lblTarjeta->setText(qs(f_.lblTarjeta));
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        const TextBox& t = f_.TxtFields[i];
        if (auto* e = qobject_cast<QLineEdit*>(TxtFields[i])) {
            // A MaxLength of 0 or less means no limit of its own, and 32767 is QLineEdit's
            // default. The limit comes before the text, because setText cuts to the limit in
            // force.
            e->setMaxLength(t.MaxLength > 0 ? t.MaxLength : 32767);
            if (e->text().toStdString() != t.Text)
                e->setText(qs(t.Text));
        } else if (observaciones()->toPlainText().toStdString() != t.Text) {
            // setPlainText puts the caret at the start, so it is moved to the end. Equal texts are
            // skipped to leave the caret alone while typing.
            observaciones()->setPlainText(qs(t.Text));
            observaciones()->moveCursor(QTextCursor::End);
        }
        coloresCaja(TxtFields[i], t.BackColor, t.ForeColor);
    }
    // A foco outside 0 to 4 names no field and leaves the focus as it is.
    if (isVisible() && !cambioDeFoco_ && f_.foco >= 0 && f_.foco < static_cast<int>(TxtFields.size())
        && !TxtFields[f_.foco]->hasFocus())
        TxtFields[f_.foco]->setFocus();
    sincronizando_ = false;
}

// --- The logic's window ----------------------------------------------------------------------

DatosTarjetaVentana& FrmDatosTarjeta::ventana()
{
    // Built on the first request and kept for later runs of the dialog.
    if (!ventana_)
        ventana_.reset(new DatosTarjetaVentana(*this));
    return *ventana_;
}

void FrmDatosTarjeta::BorraVentana::operator()(DatosTarjetaVentana* v) const
{
    delete v;
}

// sync runs before exec() so that the window opens with the logic's current texts.
void FrmDatosTarjeta::execModal()
{
    DatosTarjetaVentana& v = ventana();
    Visible = true;
    v.sync();
    gFunciones->AjustaFormulario(&v, true);
    v.exec();
    Visible = false;
}

} // namespace kvo
