/*
 * Builds the main window: a toolbar with "Cerrar", a tab for each entry of pages(), and a status
 * label. The constructor reads gDB and the session globals once, so they must be filled before the
 * window is made, and later changes to them don't reach the label. The toolbar action and the
 * window's own close button both end in closeEvent, which runs the shutdown.
 */
#include "comprobantes/ComprobantesWindow.h"
#include "app/IniciaAplicacion.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "comprobantes/Pages.h"
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace kvo::comprobantes {
namespace {

// Who is connected to what, on one line of the status bar.
QString connectionText()
{
    const DB_Dll& db = *gDB;
    QString text = QStringLiteral("Usuario conectado: %1   Base de datos: %2")
                       .arg(QString::fromStdString(gUsuarioLogeado), QString::fromStdString(db.gDBName));
    if (!db.gServidor.empty())
        text += QStringLiteral("   Servidor: %1").arg(QString::fromStdString(db.gServidor));
    if (!gCaja.empty())
        text += QStringLiteral("   Caja: %1").arg(QString::fromStdString(gCaja));
    return text;
}

} // namespace

ComprobantesWindow::ComprobantesWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmComprobantes"));
    setWindowTitle(QStringLiteral("Comprobantes"));
    resize(1280, 940);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Vorbex1"));
    bar->setMovable(false);
    QAction* cerrar = bar->addAction(QStringLiteral("&Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QWidget::close);
    addToolBar(bar);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabPaginas"));
    for (const Page& page : pages())
        tabs_->addTab(page.make(tabs_), page.caption);
    setCentralWidget(tabs_);

    auto* conexion = new QLabel(connectionText(), this);
    conexion->setObjectName(QStringLiteral("lblConexion"));
    statusBar()->addWidget(conexion);
}

void ComprobantesWindow::closeEvent(QCloseEvent* event)
{
    // Qt can deliver a close event more than once. The flag is set before the call, so a close
    // arriving while FinalizaAplicacion runs can't start it again.
    if (!finished_) {
        finished_ = true;
        FinalizaAplicacion();
    }
    event->accept();
}

} // namespace kvo::comprobantes
