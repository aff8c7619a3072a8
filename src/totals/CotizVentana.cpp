/*
 * Puts FrmCotiz on screen and carries state both ways. Keys, focus moves, edits and clicks go to
 * the logic's handlers; the logic calls alCambiar, which runs sync to copy texts, colours,
 * selection and focus back to the widgets, and alOcultar, which ends the modal loop. Two flags
 * keep these paths from feeding each other: one while sync writes, one while a focus event is
 * being handled. The FrmCotiz members at the end create, delete and run this window.
 */
#include "totals/CotizVentana.h"
#include "app/PreparaFormulario.h"
#include "app/SharedObjects.h"
#include "dbgrid/KeyCodes.h"
#include "platform/Twips.h"
#include "totals/ColoresCaja.h"
#include "totals/FrmCotiz.h"
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace

CotizVentana::CotizVentana(FrmCotiz& f, QWidget* parent) : QDialog(parent), f_(f)
{
    setObjectName("FrmCotiz");
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    // CustomizeWindowHint drops the default title bar buttons, so the title alone remains.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(3060), px(2130));

    auto fila = [&](const char* rotulo, QWidget* w, int top) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setGeometry(px(90), px(top), px(930), px(285));
        l->setBuddy(w);
        w->setGeometry(px(1020), px(top), px(1950), px(285));
    };
    CmbMoneda = new QComboBox(this);
    CmbMoneda->setObjectName("CmbMoneda");
    TxtCotiz = new QLineEdit(this);
    TxtCotiz->setObjectName("TxtCotiz");
    TxtCantidad = new QLineEdit(this);
    TxtCantidad->setObjectName("TxtCantidad");
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName("TxtImporte");
    fila("Moneda:", CmbMoneda, 120);
    fila("Cotización:", TxtCotiz, 480);
    fila("Cantidad", TxtCantidad, 840);
    fila("Importe", TxtImporte, 1200);
    for (QLineEdit* e : {TxtCotiz, TxtCantidad, TxtImporte})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdOK->setGeometry(px(240), px(1620), px(1215), px(375));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setGeometry(px(1605), px(1620), px(1215), px(375));
    for (QPushButton* b : {CmdOK, CmdCancelar}) {
        // QDialog makes its buttons auto-default, and Return in a text box would then click one.
        // Return is left to the logic's key handlers.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdOK, &QPushButton::clicked, this, [this] { f_.CmdOK_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { f_.CmdCancelar_Click(); });
    // activated fires for the user's choice and not for setCurrentIndex, so sync does not come
    // back here.
    connect(CmbMoneda, &QComboBox::activated, this, [this](int i) {
        f_.ListIndex = i;
        f_.CmbMoneda_Click();
    });
    // textEdited, unlike textChanged, is silent on setText, so what sync writes is not sent back
    // to the logic.
    connect(TxtCotiz, &QLineEdit::textEdited, this, [this](const QString& t) { f_.TxtCotiz.Text = t.toStdString(); });
    connect(TxtCantidad, &QLineEdit::textEdited, this,
            [this](const QString& t) { f_.TxtCantidad.Text = t.toStdString(); });
    connect(TxtImporte, &QLineEdit::textEdited, this,
            [this](const QString& t) { f_.TxtImporte.Text = t.toStdString(); });

    for (QWidget* w : std::initializer_list<QWidget*>{CmbMoneda, TxtCotiz, TxtCantidad, TxtImporte})
        w->installEventFilter(this);
    PreparaFormulario(this);
    f_.alCambiar = [this] { sync(); };
    // Closes with done() because reject() is empty here and would leave exec() running.
    f_.alOcultar = [this] {
        if (isVisible())
            done(0);
    };
    sync();
}

// Uses the window's own DPI: at 96 dots per inch the width of 3060 twips gives 204 pixels.
int CotizVentana::px(int twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

bool CotizVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    using F = FrmCotiz::Foco;
    // Focus events caused by sync's own setFocus stop here: FrmCotiz::siguiente has already run
    // the lost and got handlers for that move.
    if (sincronizando_)
        return QDialog::eventFilter(objeto, evento);
    const F campo = objeto == CmbMoneda ? F::Moneda
        : objeto == TxtCotiz            ? F::Cotizacion
        : objeto == TxtCantidad         ? F::Cantidad
                                        : F::Importe;
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Handlers take the code by reference and set it to 0 to consume the key; any other value
        // lets the widget have it.
        int code = keys::keyCode(*tecla);
        const int shift = keys::shiftState(tecla->modifiers());
        if (campo == F::Moneda)
            f_.CmbMoneda_KeyDown(code, shift);
        else if (campo == F::Cotizacion)
            f_.TxtCotiz_KeyDown(code, shift);
        else if (campo == F::Cantidad)
            f_.TxtCantidad_KeyDown(code, shift);
        else
            f_.TxtImporte_KeyDown(code, shift);
        if (code == 0)
            return true;
    } else if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        // On FocusOut the logic's foco still names the field being left, so a sync during the
        // handler would pull the focus back without this flag.
        cambioDeFoco_ = true;
        if (evento->type() == QEvent::FocusIn)
            f_.campoGotFocus(campo);
        else
            f_.campoLostFocus(campo);
        cambioDeFoco_ = false;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Esc closes nothing: the user answers with one of the buttons.
void CotizVentana::reject() {}

void CotizVentana::sync()
{
    if (sincronizando_)
        return;
    sincronizando_ = true;
    // Refilled when the number of currencies differs; the index set afterwards restores the
    // selection, with -1 showing none.
    if (CmbMoneda->count() != static_cast<int>(f_.CmbMoneda.size())) {
        CmbMoneda->clear();
        for (const FrmCotiz::ItemMoneda& m : f_.CmbMoneda)
            CmbMoneda->addItem(qs(m.descripcion), qs(m.codigo));
    }
    CmbMoneda->setCurrentIndex(f_.ListIndex);
    CmbMoneda->setEnabled(f_.CmbMonedaEnabled);
    const std::pair<QLineEdit*, const TextBox*> cajas[] = {
        {TxtCotiz, &f_.TxtCotiz}, {TxtCantidad, &f_.TxtCantidad}, {TxtImporte, &f_.TxtImporte}};
    for (const auto& [e, t] : cajas) {
        // Writing an equal text would still move the caret to the end while the user types.
        if (e->text().toStdString() != t->Text)
            e->setText(qs(t->Text));
        coloresCaja(e, t->BackColor, t->ForeColor);
    }
    if (isVisible() && !cambioDeFoco_) {
        using F = FrmCotiz::Foco;
        // A foco other than the four boxes means the accept button.
        QWidget* w = f_.foco == F::Moneda ? static_cast<QWidget*>(CmbMoneda)
            : f_.foco == F::Cotizacion   ? static_cast<QWidget*>(TxtCotiz)
            : f_.foco == F::Cantidad     ? static_cast<QWidget*>(TxtCantidad)
            : f_.foco == F::Importe      ? static_cast<QWidget*>(TxtImporte)
                                         : static_cast<QWidget*>(CmdOK);
        if (!w->hasFocus())
            w->setFocus();
    }
    sincronizando_ = false;
}

// --- The logic's window ----------------------------------------------------------------------

CotizVentana& FrmCotiz::ventana()
{
    // Created on first use, so the logic can work before there is a window.
    if (!ventana_)
        ventana_.reset(new CotizVentana(*this));
    return *ventana_;
}

// Lets FrmCotiz.cpp, which does not itself include the window's header, release the window.
void FrmCotiz::BorraVentana::operator()(CotizVentana* v) const
{
    delete v;
}

// Returns once alOcultar has ended exec(). The first sync finds the window hidden, so it fills the
// boxes without moving the focus.
void FrmCotiz::execModal()
{
    CotizVentana& v = ventana();
    Visible = true;
    v.sync();
    gFunciones->AjustaFormulario(&v, true);
    v.exec();
    Visible = false;
}

} // namespace kvo
