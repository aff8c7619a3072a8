#include "app/EndBySystem.h"
#include "app/IniciaAplicacion.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include <QWidget>
#include <csignal>
#include <exception>

namespace kvo {
namespace {

bool& ending()
{
    static bool flag = false;
    return flag;
}

void rollBackTheRunningTransaction()
{
    if (!gDB.exists() || !gDB->gOpenFlag)
        return;
    try {
        ado::Connection& cn = gDB->gCnn;
        if (cn.State() == ado::adStateOpen && cn.session().transactionLevel() > 0)
            cn.RollbackTrans();
    } catch (const std::exception&) {
        // A connection already lost has nothing left to undo.
    }
}

} // namespace

bool endingBySystem()
{
    return ending();
}

void endBySystem(QWidget* mainWindow, int signal)
{
    if (ending())
        return;
    ending() = true;
    rollBackTheRunningTransaction();
    if (mainWindow)
        mainWindow->close();
    else if (gDB.exists() && gIdControlAcceso != 0)
        FinalizaAplicacion();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace kvo
