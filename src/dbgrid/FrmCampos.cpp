/*
 * Shows a ColumnChooser as a small modal window. The chooser holds the order, the selection and
 * the current item; the list widget is a view that mostrarLista rebuilds from it and
 * tomarSeleccion reads back into it. Row i of the widget is therefore item i of the chooser, and
 * both must keep the same order. llenando_ shuts out the list's signals during a rebuild. Closing
 * goes through done(Accepted) after the chooser has written its texts, or through reject, which
 * marks the choice as cancelled.
 */
#include "dbgrid/FrmCampos.h"
#include "dbgrid/StyleIcons.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kvo {
namespace {

constexpr int kAnchoTwips = 3495;
constexpr int kAltoTwips = 3180;
// A held move image repeats the move this often, in milliseconds.
constexpr int kRepeticion = 100;

int pixels(const QWidget& w, int twips, bool horizontal)
{
    // Twips are 1/1440 of an inch, so at 96 dpi the 3495 by 3180 window is 233 by 212 pixels.
    const int dpi = horizontal ? w.logicalDpiX() : w.logicalDpiY();
    return twipsToPixels(twips, dpi);
}

} // namespace

// With no parent given, the active window takes that place. The window has no frame, so the title
// label and the close button below stand in for a title bar. The child widgets belong to the
// dialog, which deletes them.
FrmCampos::FrmCampos(const std::string& campos, const std::string& camposSel, const std::string& ordinalSel,
                     QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint),
      chooser_(campos, camposSel, ordinalSel)
{
    setObjectName("FrmCampos");
    setFixedSize(pixels(*this, kAnchoTwips, true), pixels(*this, kAltoTwips, false));
    // The selector names the dialog, so the border is not passed on to the widgets inside it.
    setStyleSheet("QDialog#FrmCampos { border: 1px solid palette(dark); }");

    lblTitulo = new QLabel("Seleccionar Columnas", this);
    lblTitulo->setObjectName("lblTitulo");
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont f = lblTitulo->font();
    f.setItalic(true);
    f.setPointSizeF(13.5);
    lblTitulo->setFont(f);

    ImgCancelar = new QToolButton(this);
    ImgCancelar->setObjectName("ImgCancelar");
    ImgCancelar->setToolTip("Cerrar");
    ImgCancelar->setIcon(styleIcon(*this, QStyle::SP_TitleBarCloseButton));
    ImgCancelar->setAutoRaise(true);
    // The square behind the image lights up under the pointer.
    ImgCancelar->setStyleSheet("QToolButton { border: 1px solid transparent; }"
                               "QToolButton:hover { border: 1px solid palette(dark); background: palette(midlight); }");

    lblAyuda = new QLabel("Control o Mayúscula para selección Múltiple", this);
    lblAyuda->setObjectName("lblAyuda");
    lblAyuda->setWordWrap(true);

    LstCampos = new QListWidget(this);
    LstCampos->setObjectName("LstCampos");
    LstCampos->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto flecha = [&](const char* nombre, QStyle::StandardPixmap icono) {
        auto* b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setIcon(styleIcon(*this, icono));
        // A held button emits clicked at each repeat, and each one runs mover, so the column goes
        // on one place every 100 ms.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(kRepeticion);
        b->setAutoRepeatInterval(kRepeticion);
        // Its square shows only while it is held.
        b->setStyleSheet("QToolButton { border: 1px solid transparent; }"
                         "QToolButton:pressed { border: 1px solid palette(dark); }");
        return b;
    };
    ImgSubir = flecha("ImgSubir", QStyle::SP_ArrowUp);
    ImgBajar = flecha("ImgBajar", QStyle::SP_ArrowDown);

    cmdTodos = new QPushButton("&Todas", this);
    cmdTodos->setObjectName("cmdTodos");
    cmdAplicar = new QPushButton("&Aplicar Seleccón", this);
    cmdAplicar->setObjectName("cmdAplicar");
    // Enter applies the choice, unless another push button has the focus.
    cmdAplicar->setDefault(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lblTitulo, 1);
    arriba->addWidget(ImgCancelar, 0, Qt::AlignTop);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(ImgSubir);
    abajo->addWidget(ImgBajar);
    abajo->addStretch(1);
    abajo->addWidget(cmdTodos);
    abajo->addWidget(cmdAplicar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(6, 4, 6, 6);
    todo->setSpacing(4);
    todo->addLayout(arriba);
    todo->addWidget(lblAyuda);
    todo->addWidget(LstCampos, 1);
    todo->addLayout(abajo);

    connect(LstCampos, &QListWidget::itemSelectionChanged, this, &FrmCampos::tomarSeleccion);
    connect(LstCampos, &QListWidget::currentRowChanged, this, [this](int fila) {
        // Clearing and refilling the list also changes its current row; without this test a
        // rebuild would overwrite the chooser's current item.
        if (!llenando_)
            chooser_.setCurrent(fila);
    });
    connect(ImgSubir, &QToolButton::clicked, this, [this] { mover(true); });
    connect(ImgBajar, &QToolButton::clicked, this, [this] { mover(false); });
    connect(cmdAplicar, &QPushButton::clicked, this, [this] {
        tomarSeleccion();
        chooser_.cmdAplicar_Click();
        done(Accepted);
    });
    connect(cmdTodos, &QPushButton::clicked, this, [this] {
        // The list's selection is not read first, since the chooser marks every item itself.
        chooser_.cmdTodos_Click();
        done(Accepted);
    });
    connect(ImgCancelar, &QToolButton::clicked, this, &FrmCampos::reject);

    mostrarLista();
}

void FrmCampos::execModal()
{
    // Centred on the area left free by taskbars. In a free area of 1920 by 1040 at the origin, a
    // 233 by 212 window goes to 959 - 116 = 843 and 519 - 105 = 414.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    exec();
}

void FrmCampos::reject()
{
    // QDialog also calls reject for Escape and for a window close, so marking the cancel here
    // covers those ways out as well as the close button.
    chooser_.ImgCancelar_Click();
    QDialog::reject();
}

void FrmCampos::mostrarLista()
{
    llenando_ = true;
    LstCampos->clear();
    for (const ColumnChooser::Item& item : chooser_.items()) {
        auto* fila = new QListWidgetItem(QString::fromStdString(item.text), LstCampos);
        fila->setSelected(item.selected);
    }
    if (chooser_.current() >= 0)
        LstCampos->setCurrentRow(chooser_.current(), QItemSelectionModel::NoUpdate);
    llenando_ = false;
}

void FrmCampos::tomarSeleccion()
{
    if (llenando_)
        return;
    for (int i = 0; i < LstCampos->count(); ++i)
        chooser_.setSelected(i, LstCampos->item(i)->isSelected());
}

void FrmCampos::mover(bool arriba)
{
    // The selection is stored before the swap, because the rebuild takes it from the chooser and
    // each column carries its own along. At either end nothing moves and the list is left as it
    // is.
    tomarSeleccion();
    const bool movido = arriba ? chooser_.ImgSubir_Click() : chooser_.ImgBajar_Click();
    if (movido)
        mostrarLista();
}

} // namespace kvo
