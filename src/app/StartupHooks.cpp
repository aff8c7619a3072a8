/*
 * Keeps the process-wide set of start-up hooks and lets a scope exchange it. startupHooks() hands
 * out one static object, filled from real() at the first call; a StartupHooksScope copies it,
 * overwrites it and moves the copy back on destruction, so nested scopes must end in reverse
 * order.
 */
#include "app/StartupHooks.h"
#include "app/OwnCommandLine.h"
#include "data/GrabaErrorAuxErr.h"
#include "platform/ClsEntorno.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>

namespace kvo {
namespace {

// Falls back on Qt's arguments without the program name, joined by single blanks, so the quotes
// around an argument are not restored. Empty while there is no application object.
std::string ownCommandLine()
{
    // The program took it at its start, before blanking its password in the arguments.
    if (const std::optional<std::string> taken = takenCommandLine())
        return *taken;
    if (!QCoreApplication::instance())
        return {};
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(u' ').toStdString();
}

} // namespace

StartupHooks StartupHooks::real()
{
    StartupHooks h;
    h.commandLine = ownCommandLine;
    h.executableName = [] { return kvo::executableName(); };
    h.nombrePC = [] { return ClsEntorno().NombrePC(); };
    h.usuarioRed = [] { return ClsEntorno().UsuarioRed(); };
    h.now = [] { return DateTime::now(); };
    h.beforeStep = [](int) {};
    // std::exit does not unwind the stack: the destructors of the callers' local objects do not
    // run.
    h.endProgram = [](const std::string&) { std::exit(2); };
    return h;
}

StartupHooks& startupHooks()
{
    static StartupHooks hooks = StartupHooks::real();
    return hooks;
}

StartupHooksScope::StartupHooksScope(StartupHooks hooks)
    : previous_(startupHooks())
{
    // Taken from real() and not from the hooks in place, so inside an outer scope an empty hook
    // becomes the real one, not the outer scope's.
    StartupHooks real = StartupHooks::real();
    // Hooks the scope leaves empty stay the real ones.
    if (!hooks.commandLine) hooks.commandLine = real.commandLine;
    if (!hooks.executableName) hooks.executableName = real.executableName;
    if (!hooks.nombrePC) hooks.nombrePC = real.nombrePC;
    if (!hooks.usuarioRed) hooks.usuarioRed = real.usuarioRed;
    if (!hooks.now) hooks.now = real.now;
    if (!hooks.beforeStep) hooks.beforeStep = real.beforeStep;
    if (!hooks.endProgram) hooks.endProgram = real.endProgram;
    startupHooks() = std::move(hooks);
}

StartupHooksScope::~StartupHooksScope()
{
    startupHooks() = std::move(previous_);
}

} // namespace kvo
