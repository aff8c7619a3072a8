/*
 * Builds the login window and records how it was closed. The constructor lays out the boxes and
 * ties the buttons to their handlers; execModal then blocks until one of the handlers, or reject,
 * hides the window. The outcome travels in Aceptar and not in the result code of exec, so a caller
 * reads that flag and the boxes after execModal returns.
 */
#include "data/frmAcceso.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kvo {

namespace {

// The buddy link makes the "&" letter of the caption a shortcut that puts the focus in the box.
// Neither widget gets a parent here: adding them to the grid hands them to the widget the grid is
// set on.
QLineEdit* addBox(QGridLayout* grid, int row, const QString& caption, const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

} // namespace

frmAcceso::frmAcceso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setModal(true);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    TxtUserId = addBox(grid, 0, QStringLiteral("&Usuario"), "TxtUserId");
    TxtUserPassword = addBox(grid, 1, QStringLiteral("&Contraseña"), "TxtUserPassword");
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever mark the desktop style would draw.
    TxtUserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    TxtDbName = addBox(grid, 2, QStringLiteral("&Base de Datos"), "TxtDbName");
    TxtServidor = addBox(grid, 3, QStringLiteral("&Servidor"), "TxtServidor");
    CboPlataformaDB = new QComboBox;
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->setEditable(false);
    CboPlataformaDB->addItem(QStringLiteral("SQL Server"));
    CboPlataformaDB->addItem(QStringLiteral("ORACLE"));
    grid->addWidget(CboPlataformaDB, 4, 1);

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"));
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    bcAceptar->setDefault(true);
    bcAceptar->setAutoDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"));
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    // Without autoDefault this button does not become the default one when it takes the focus, so
    // Enter still goes to bcAceptar.
    bcCancelar->setAutoDefault(false);
    connect(bcAceptar, &QPushButton::clicked, this, [this] { bcAceptar_Click(); });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { bcCancelar_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bcAceptar);
    buttons->addWidget(bcCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // Holds the window at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAcceso::execModal()
{
    exec();
}

void frmAcceso::bcAceptar_Click()
{
    // Set before hide(), which ends the event loop that exec() is running. The window is only
    // hidden, so the typed values can still be read.
    Aceptar = true;
    hide();
}

void frmAcceso::bcCancelar_Click()
{
    Aceptar = false;
    hide();
}

void frmAcceso::reject()
{
    // Goes through the same handler as the button, so a true left in Aceptar by an earlier showing
    // is cleared here too.
    bcCancelar_Click();
}

void frmAcceso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres on the area free of task bars, at each showing. With a free area of 1920 by 1040
        // at 0,0 and a window of 300 by 200, the centres are 959,519 and 149,99, so it moves to
        // 810,420.
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

} // namespace kvo
