/*
 * Shows the load filters dialog in Qt over a logic object that holds its state. Key presses, focus
 * changes and clicks go to the logic's handlers; after clicks and keys, sync copies texts,
 * visibility and focus back to the widgets and closes the dialog once the logic is no longer
 * visible. Typed text goes straight into the logic's boxes. The logic owns the window, opens it
 * with execModal and can ask for a refresh through alCambiar.
 */
#include "offers/FiltrosCargaVentana.h"
#include "app/PreparaFormulario.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/StyleIcons.h"
#include "offers/FrmFiltrosCarga.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace kvo {
namespace {

// The caption and borders take this much of the dialog's height and width (twips).
constexpr int kMarcoAlto = 480;
constexpr int kMarcoAncho = 90;

// Labels for boxes 0 to 4, in index order; the sixth box has its own label inside the frmEspecial
// group.
constexpr const char* kEtiquetas[] = {" Familia:", " Marca:", " Proveedor:", " Rubro:", " Artículos:"};
constexpr const char* kNombres[] = {"txtFields0", "txtFields1", "txtFields2", "txtFields3", "txtFields4", "txtFields5"};

} // namespace

FiltrosCargaVentana::FiltrosCargaVentana(FrmFiltrosCarga& f, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      f_(f)
{
    setObjectName(QStringLiteral("FrmFiltrosCarga"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    setModal(true);

    for (int i = 0; i < 5; ++i) {
        auto* e = new QLabel(QString::fromUtf8(kEtiquetas[i]), this);
        e->setObjectName(QStringLiteral("Label%1").arg(i));
        e->setFrameShape(QFrame::Box);
        etiquetas[static_cast<size_t>(i)] = e;
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(kNombres[i]));
        txtFields[static_cast<size_t>(i)] = c;
    }

    frmEspecial = new QGroupBox(QStringLiteral("Filtros de Carga"), this);
    frmEspecial->setObjectName(QStringLiteral("frmEspecial"));
    frmEspecial->setAutoFillBackground(true);
    lblEspecial = new QLabel(QStringLiteral("IdForm Toma de Stock:"), frmEspecial);
    lblEspecial->setObjectName(QStringLiteral("lblEspecial"));
    auto* especial = new QLineEdit(frmEspecial);
    especial->setObjectName(QString::fromLatin1(kNombres[5]));
    txtFields[5] = especial;

    auto boton = [this](const char* nombre, const char* texto, QStyle::StandardPixmap icono) {
        auto* b = new QPushButton(styleIcon(*this, icono), QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        // QDialog makes its push buttons auto-default, so Enter in a text box would press one of
        // them. Switched off, Enter is left to the logic's key handlers.
        b->setAutoDefault(false);
        return b;
    };
    CmdAceptar = boton("CmdAceptar", "&Aceptar", QStyle::SP_DialogApplyButton);
    cmdConsultar = boton("cmdConsultar", "&Consultar", QStyle::SP_FileDialogContentsView);
    CmdCancelar = boton("CmdCancelar", "&Cancelar", QStyle::SP_DialogCancelButton);
    cmdFiltrosFlias = boton("cmdFiltrosFlias", "&Proponer Familias", QStyle::SP_DirOpenIcon);
    // Needs every label, box and button to exist already, since it measures their size hints.
    dispone();

    for (QLineEdit* c : txtFields) {
        c->installEventFilter(this);
        const int i = indiceCaja(c);
        // textEdited fires for the user's typing but not for setText, so the texts sync writes do
        // not come back here as edits.
        connect(c, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { f_.txtFields[static_cast<size_t>(i)].Text = t.toStdString(); });
    }
    for (QPushButton* b : {CmdAceptar, cmdConsultar, CmdCancelar, cmdFiltrosFlias})
        b->installEventFilter(this);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { maneja([this] { f_.CmdAceptar_Click(); }); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { maneja([this] { f_.cmdConsultar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { maneja([this] { f_.CmdCancelar_Click(); }); });
    connect(cmdFiltrosFlias, &QPushButton::clicked, this, [this] { maneja([this] { f_.cmdFiltrosFlias_Click(); }); });
    PreparaFormulario(this);
}

int FiltrosCargaVentana::px(int twips) const { return twipsToPixels(twips, logicalDpiX()); }

// Runs again on every sync, because the dialog's height depends on which controls the logic shows.
void FiltrosCargaVentana::dispone()
{
    // The places of the dialog's design, each control widened where its text needs more.
    const int margen = px(120);
    int anchoEtiqueta = px(1095);
    for (QLabel* e : etiquetas)
        anchoEtiqueta = std::max(anchoEtiqueta, e->sizeHint().width());
    const int alto = std::max(px(285), txtFields[0]->sizeHint().height());
    // Pitch of the rows. At 96 dpi a twip is 1/15 pixel, so with a box 19 pixels high the pitch is
    // 19 + 4 = 23 and the fifth row starts at 8 + 4 * 23 = 100.
    const int paso = alto + px(60);
    int anchoBoton = px(1130);
    int altoBoton = px(450);
    for (QPushButton* b : {CmdAceptar, cmdConsultar, CmdCancelar}) {
        anchoBoton = std::max(anchoBoton, b->sizeHint().width());
        altoBoton = std::max(altoBoton, b->sizeHint().height());
    }
    const int xCaja = margen + anchoEtiqueta + px(30);
    // The widest of four needs: the design width, a label with a usable box, the three buttons
    // with their gaps, and the families button.
    const int ancho = std::max({px(f_.Width - kMarcoAncho), xCaja + px(2400) + margen,
                                2 * margen + 3 * anchoBoton + 2 * px(60), 2 * margen + cmdFiltrosFlias->sizeHint().width()});
    for (size_t i = 0; i < etiquetas.size(); ++i) {
        const int y = margen + static_cast<int>(i) * paso;
        etiquetas[i]->setGeometry(margen, y, anchoEtiqueta, alto);
        txtFields[i]->setGeometry(xCaja, y, ancho - margen - xCaja, alto);
    }
    // Over the rows of the families, brands, suppliers and rubros.
    frmEspecial->setGeometry(px(60), 0, ancho - px(120), margen + 4 * paso);
    lblEspecial->setGeometry(margen, px(420), ancho - px(120) - 2 * margen, lblEspecial->sizeHint().height());
    txtFields[5]->setGeometry(margen, px(420) + lblEspecial->sizeHint().height() + px(90), ancho - px(120) - 2 * margen,
                              alto);
    int x = margen;
    const int yBotones = margen + 5 * paso + px(75);
    // The width left over is split into the two gaps between three buttons; the minimum chosen for
    // ancho keeps it from going negative.
    const int separacion = (ancho - 2 * margen - 3 * anchoBoton) / 2;
    for (QPushButton* b : {CmdAceptar, cmdConsultar, CmdCancelar}) {
        b->setGeometry(x, yBotones, anchoBoton, altoBoton);
        x += anchoBoton + separacion;
    }
    const int yProponer = yBotones + altoBoton + px(105);
    cmdFiltrosFlias->setGeometry(margen, yProponer, ancho - 2 * margen, altoBoton);
    // The families button has a row of its own at the bottom; while it is hidden the dialog ends
    // below the three buttons.
    const int abajo = (f_.cmdFiltrosFliasVisible ? yProponer : yBotones) + altoBoton + margen;
    setFixedSize(ancho, std::max(abajo, px(f_.Height - kMarcoAlto)));
}

// Returns -1 for anything that is not a text box, which is how eventFilter tells boxes from
// buttons.
int FiltrosCargaVentana::indiceCaja(const QObject* o) const
{
    for (size_t i = 0; i < txtFields.size(); ++i)
        if (txtFields[i] == o)
            return static_cast<int>(i);
    return -1;
}

int FiltrosCargaVentana::indiceBoton(const QObject* o) const
{
    if (o == CmdAceptar)
        return FrmFiltrosCarga::Aceptar;
    if (o == cmdConsultar)
        return FrmFiltrosCarga::Consultar;
    if (o == CmdCancelar)
        return FrmFiltrosCarga::CancelarBoton;
    if (o == cmdFiltrosFlias)
        return FrmFiltrosCarga::ProponerFamilias;
    return -1;
}

// The way back from indiceCaja and indiceBoton: the logic's number for a control gives its widget.
// Button codes are tried first, then box indexes; any other number gives null and no focus is
// moved.
QWidget* FiltrosCargaVentana::control(int cual) const
{
    switch (cual) {
    case FrmFiltrosCarga::Aceptar: return CmdAceptar;
    case FrmFiltrosCarga::Consultar: return cmdConsultar;
    case FrmFiltrosCarga::CancelarBoton: return CmdCancelar;
    case FrmFiltrosCarga::ProponerFamilias: return cmdFiltrosFlias;
    default: break;
    }
    if (cual >= 0 && cual < static_cast<int>(txtFields.size()))
        return txtFields[static_cast<size_t>(cual)];
    return nullptr;
}

// Each call into the logic that may change its state goes through here, so the widgets are brought
// up to date right after it.
template <class F> void FiltrosCargaVentana::maneja(F&& f)
{
    f();
    sync();
}

void FiltrosCargaVentana::sync()
{
    // Hiding or disabling the focused control makes Qt pass the focus on. The flag keeps
    // eventFilter from reporting those moves to the logic as if the user had made them.
    sincronizando_ = true;
    dispone();
    for (size_t i = 0; i < txtFields.size(); ++i) {
        const TextBox& t = f_.txtFields[i];
        const QString texto = QString::fromStdString(t.Text);
        // setText moves the cursor to the end, so an unchanged text is left alone; otherwise each
        // key would throw the cursor out of its place while editing.
        if (txtFields[i]->text() != texto)
            txtFields[i]->setText(texto);
        txtFields[i]->setVisible(t.Visible);
        txtFields[i]->setEnabled(t.Enabled);
    }
    etiquetas[4]->setVisible(f_.lblArticulosVisible);
    frmEspecial->setVisible(f_.frmEspecialVisible);
    // The group covers the first four rows, so it has to lie above their labels and boxes.
    frmEspecial->raise();
    cmdFiltrosFlias->setVisible(f_.cmdFiltrosFliasVisible);
    sincronizando_ = false;
    if (!f_.Visible) {
        // sync also runs before exec, when there is no open dialog to end yet.
        if (isVisible())
            done(f_.Cancelar ? Rejected : Accepted);
        return;
    }
    // Compares request counts rather than controls, so one request is applied once and later syncs
    // do not pull the focus back from where the user took it. A request for a hidden or disabled
    // control is dropped, not kept for later.
    if (f_.pedidosDeFoco() != focosAplicados_) {
        focosAplicados_ = f_.pedidosDeFoco();
        if (QWidget* w = control(f_.foco()); w && w->isVisibleTo(this) && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    }
}

bool FiltrosCargaVentana::eventFilter(QObject* objeto, QEvent* evento)
{
    const int caja = indiceCaja(objeto);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(evento);
        int codigo = keys::keyCode(*ke);
        const int shift = keys::shiftState(ke->modifiers());
        bool gastada = false;
        maneja([&] {
            // The form sees the key first and can spend it by setting the code to 0; the box's own
            // handler then does not run. It may also swap the code, and the box receives the new
            // one.
            f_.Form_KeyDown(codigo, shift);
            if (codigo != 0 && caja >= 0)
                f_.TxtFields_KeyDown(caja, codigo, shift);
            gastada = codigo == 0;
        });
        // Stopping the event keeps a spent key from also typing into the box or pressing the
        // button. Others go on to the widget as usual.
        if (gastada)
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (sincronizando_)
            break;
        if (caja >= 0)
            f_.TxtFields_GotFocus(caja);
        else if (const int b = indiceBoton(objeto); b >= 0)
            f_.botonConFoco(b);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Esc and the title bar's close button arrive here, and are treated as a click on Cancelar. If the
// logic hides itself, sync has already ended the dialog; if it stays visible, the dialog is closed
// all the same.
void FiltrosCargaVentana::reject()
{
    maneja([this] { f_.CmdCancelar_Click(); });
    if (isVisible())
        QDialog::reject();
}

// ---- The logic's window --------------------------------------------------------------------

FrmFiltrosCarga::~FrmFiltrosCarga()
{
    // The callback refers to the window, so it is cleared before the window is destroyed.
    alCambiar = nullptr;
    ventana_.reset();
}

void FrmFiltrosCarga::BorraVentana::operator()(FiltrosCargaVentana* v) const { delete v; }

void FrmFiltrosCarga::execModal()
{
    // Created on the first opening and reused afterwards, with sync bringing it up to the logic's
    // current state.
    if (!ventana_)
        ventana_.reset(new FiltrosCargaVentana(*this));
    FiltrosCargaVentana& v = *ventana_;
    alCambiar = [&v] { v.sync(); };
    // Must come before the move: centring uses the size that dispone fixes here.
    v.sync();
    if (const QScreen* pantalla = v.screen() ? v.screen() : QGuiApplication::primaryScreen())
        v.move(pantalla->availableGeometry().center() - v.rect().center());
    // The logic may already have closed itself; entering exec then would leave a dialog open that
    // it considers finished.
    if (Visible)
        v.exec();
}

} // namespace kvo
