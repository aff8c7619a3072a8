/*
 * Shows a DialogoCaptura as a modal Qt window. The dialog holds the state and the logic: widget
 * signals are passed to its handlers, and its alCambiar hook calls sync, which copies the state
 * back into the widgets. The flag sincronizando_ keeps the signals raised by that copying from
 * being taken for the user's actions. The window ends when the dialog calls alOcultar, whichever
 * button or key started it. The dialog owns the window, creates it on first use and keeps it for
 * later openings.
 */
#include "stock/VentanaCaptura.h"
#include "app/PreparaFormulario.h"
#include "app/SharedObjects.h"
#include "dbgrid/CellEditor.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KeyCodes.h"
#include "dbgrid/StyleIcons.h"
#include "platform/Twips.h"
#include "stock/DialogoCaptura.h"
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace kvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Twips of the designed window (its client area) and of its parts.
constexpr int kAncho = 6675, kAlto = 4005;
constexpr int kAltoBarra = 390, kAltoEtiqueta = 255;
constexpr int kAnchoGrilla = 6615, kAltoGrilla = 2895;

} // namespace

VentanaCaptura::VentanaCaptura(DialogoCaptura& d, QWidget* parent) : QDialog(parent), d_(d)
{
    setObjectName(qs(d.dialogName()));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(kAncho), px(kAlto));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setGeometry(0, 0, px(kAncho), px(kAltoBarra));
    // The icons repeat after the third button, whereas the index handed to the dialog counts on
    // from 1.
    const QStyle::StandardPixmap imagenes[] = {QStyle::SP_ArrowDown, QStyle::SP_DialogResetButton,
                                               QStyle::SP_MediaPlay};
    const std::vector<std::string> tips = d.botonesBarra();
    for (size_t i = 0; i < tips.size(); ++i) {
        QAction* a = Toolbar1->addAction(styleIcon(*this, imagenes[i % 3]), qs(tips[i]));
        a->setToolTip(qs(tips[i]));
        a->setObjectName(QString("Button%1").arg(i + 1));
        const int indice = static_cast<int>(i) + 1;
        connect(a, &QAction::triggered, this, [this, indice] { d_.Toolbar1_ButtonClick(indice); });
        botones.push_back(a);
    }

    lblArticulo = new QLabel(this);
    lblArticulo->setObjectName("lblArticulo");
    lblArticulo->setGeometry(px(30), px(kAltoBarra), px(kAnchoGrilla), px(kAltoEtiqueta));
    lblArticulo->setAlignment(Qt::AlignCenter);
    QFont letra("Times New Roman");
    letra.setPointSize(9);
    letra.setItalic(true);
    lblArticulo->setFont(letra);
    lblArticulo->setAutoFillBackground(true);
    QPalette fondo = lblArticulo->palette();
    fondo.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    lblArticulo->setPalette(fondo);

    MSFlexGrid1 = new GridView(d.MSFlexGrid1, this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setGeometry(px(30), px(kAltoBarra + kAltoEtiqueta + 15), px(kAnchoGrilla), px(kAltoGrilla));
    // A child of the viewport, so its coordinates are those of the cell area and it is clipped to
    // it.
    TxtEdit = new CellEditor(MSFlexGrid1->viewport());
    TxtEdit->setObjectName("TxtEdit");
    TxtEdit->hide();

    // 390 + 255 + 15 + 2895 + 60 = 3615 twips; the buttons, 375 high, end at 3990, within the 4005
    // of the window.
    const int arriba = kAltoBarra + kAltoEtiqueta + 15 + kAltoGrilla + 60;
    CmdAceptar = new QPushButton(qs(d.captionAceptar()), this);
    CmdAceptar->setObjectName("CmdAceptar");
    CmdAceptar->setGeometry(px(3480), px(arriba), px(1500), px(375));
    CmdCancelar = new QPushButton("&Cancelar", this);
    CmdCancelar->setObjectName("CmdCancelar");
    CmdCancelar->setGeometry(px(5100), px(arriba), px(1500), px(375));
    // Enter on the accept button (where Enter on the positions' last row leaves the focus) accepts;
    // the grid and its editor take Enter themselves.
    CmdAceptar->setAutoDefault(true);
    CmdCancelar->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { d_.CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { d_.CmdCancelar_Click(); });

    connect(MSFlexGrid1, &GridView::keyPress, this, [this](int& ascii) {
        // Esc belongs to the cancel button.
        if (ascii != keys::Escape)
            d_.MsflexGridEdt(ascii);
        // Cleared only after the dialog has had the key, so the grid gets 0 back for everything
        // but Esc.
        if (ascii != keys::Escape)
            ascii = 0;
    });
    connect(MSFlexGrid1, &GridView::dblClick, this, [this] { d_.MsflexGridEdt(keys::Space); });
    connect(MSFlexGrid1, &GridView::gotFocus, this, [this] {
        // sync itself gives the grid the focus; that must not reach the dialog as a move by the
        // user.
        if (sincronizando_)
            return;
        // The user has left the accept button. Were `foco` left at Aceptar, the next sync would
        // send the focus back there.
        if (d_.edicion().foco == EdicionCaptura::Foco::Aceptar)
            d_.edicion().foco = EdicionCaptura::Foco::Grilla;
        d_.MSFlexGrid1_GotFocus();
    });
    // textEdited, unlike textChanged, is raised only by the user's editing, so the setText in sync
    // does not come back here.
    connect(TxtEdit, &QLineEdit::textEdited, this, [this](const QString& t) { d_.TxtEdit.Text = t.toStdString(); });
    connect(TxtEdit, &CellEditor::keyDown, this, [this](int& code, int& shift) {
        // The caret position is handed over first, so that the key is judged with the current one.
        d_.TxtEdit.SelStart = TxtEdit->SelStart();
        if (d_.edicion().TxtEdit_KeyDown(code, shift))
            code = 0;
    });
    connect(TxtEdit, &CellEditor::keyPress, this, [this](int& ascii) { gCamposForm->FiltraTecla(d_.TxtEdit, ascii); });

    // Lets eventFilter see a key before the widget that has the focus. It has to follow the
    // creation of the widgets: one added later would not be covered.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    PreparaFormulario(this);
    d_.anchoTexto = [this](const std::string& t) { return MSFlexGrid1->textWidthTwips(qs(t)); };
    d_.ajustaAnchos();
    d_.alCambiar = [this] { sync(); };
    // done ends the exec of execModal. The result 0 carries no meaning, as execModal ignores it.
    d_.alOcultar = [this] {
        if (isVisible())
            done(0);
    };
    sync();
}

// A twip is 1/1440 of an inch: at 96 dpi, 1500 twips are 100 pixels. Heights use the horizontal
// resolution too.
int VentanaCaptura::px(int twips) const
{
    return twipsToPixels(twips, logicalDpiX());
}

bool VentanaCaptura::eventFilter(QObject* objeto, QEvent* evento)
{
    if (!sincronizando_ && evento->type() == QEvent::KeyPress) {
        // A key the dialog takes comes back as 0; a key that has no code ("|", "_", "(") is only
        // typed, and goes on to the editor.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        int code = keys::keyCode(*tecla);
        if (code != 0) {
            d_.Form_KeyDown(code);
            if (code == 0)
                return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Qt comes here for Esc and for the title bar's close button. The base method is not called, so
// the window stays open until the dialog, through alOcultar, closes it.
void VentanaCaptura::reject()
{
    d_.CmdCancelar_Click();
}

void VentanaCaptura::sync()
{
    // Setting a widget can raise a signal whose handler changes the dialog and asks for another
    // sync; that nested call ends here. A return added further down would have to reset the flag,
    // or the window would stop updating.
    if (sincronizando_)
        return;
    sincronizando_ = true;
    setWindowTitle(qs(d_.Caption));
    lblArticulo->setText(qs(d_.lblArticulo));
    const TextBox& t = d_.TxtEdit;
    TxtEdit->setDataField(t.DataField);
    TxtEdit->setTag(t.Tag);
    TxtEdit->setMaxLength(t.MaxLength);
    // setText moves the caret to the end, so writing back an equal text would disturb typing in
    // the middle of a word.
    if (TxtEdit->Text() != t.Text)
        TxtEdit->setText(t.Text);
    if (t.Visible) {
        TxtEdit->placeOverCurrentCell(*MSFlexGrid1);
        TxtEdit->show();
    } else {
        TxtEdit->hide();
    }
    if (isVisible()) {
        switch (d_.edicion().foco) {
        case EdicionCaptura::Foco::Editor:
            // With the editor hidden, the focus stays where it is.
            if (t.Visible) {
                TxtEdit->setFocus();
                TxtEdit->setSelStart(t.SelStart);
            }
            break;
        case EdicionCaptura::Foco::Aceptar: CmdAceptar->setFocus(); break;
        case EdicionCaptura::Foco::Grilla: MSFlexGrid1->setFocus(); break;
        }
    }
    // The grid was built on the dialog's own MSFlexGrid1, so its contents are not copied, only
    // repainted.
    MSFlexGrid1->viewport()->update();
    sincronizando_ = false;
}

// --- The dialog's window ---------------------------------------------------------------------

VentanaCaptura& DialogoCaptura::ventana()
{
    if (!ventana_)
        ventana_ = std::make_unique<VentanaCaptura>(*this);
    return *ventana_;
}

// Blocks until the window closes. The sync before exec shows the current state from the start, as
// a window kept from an earlier opening may hold old contents.
void DialogoCaptura::execModal()
{
    VentanaCaptura& v = ventana();
    Visible = true;
    v.sync();
    gFunciones->AjustaFormulario(&v, true);
    v.exec();
    Visible = false;
}

} // namespace kvo
