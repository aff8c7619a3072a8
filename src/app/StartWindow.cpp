/*
 * Builds the start window: a fixed toolbar whose single action closes it, and a centred label that
 * tells who is connected to what. The label's text is put together once, in the constructor, from
 * the session globals, so these must be set before the window is created and later changes to them
 * do not show. Closing ends in closeEvent(), which starts the shutdown.
 */
#include "app/StartWindow.h"
#include "app/IniciaAplicacion.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace kvo {

StartWindow::StartWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(QApplication::applicationName());
    resize(720, 360);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Vorbex1"));
    bar->setMovable(false);
    QAction* cerrar = bar->addAction(QStringLiteral("&Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QWidget::close);
    addToolBar(bar);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* label = new QLabel(connectionText(), central);
    label->setObjectName(QStringLiteral("lblConexion"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    layout->addWidget(label);
    setCentralWidget(central);
}

QString StartWindow::connectionText()
{
    const DB_Dll& db = *gDB;
    // The two-argument arg() fills both markers in one pass, so a user name that itself contains
    // "%2" is not expanded.
    QString text = QStringLiteral("Usuario conectado: %1\nBase de datos: %2")
                       .arg(QString::fromStdString(gUsuarioLogeado), QString::fromStdString(db.gDBName));
    if (!db.gServidor.empty())
        text += QStringLiteral("\nServidor: %1").arg(QString::fromStdString(db.gServidor));
    if (!gCaja.empty())
        text += QStringLiteral("\nCaja: %1").arg(QString::fromStdString(gCaja));
    return text;
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. The flag is set before the call, so
    // FinalizaAplicacion() is not entered again even if it closes windows itself.
    if (!finished_) {
        finished_ = true;
        FinalizaAplicacion();
    }
    event->accept();
}

} // namespace kvo
