#include "app/StartupHooks.h"
#include "platform/ClsEntorno.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <system_error>

namespace kvo {
namespace {

std::string ownCommandLine()
{
    if (!QCoreApplication::instance())
        return {};
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(u' ').toStdString();
}

std::string ownExecutableName()
{
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.stem().string();
}

} // namespace

StartupHooks StartupHooks::real()
{
    StartupHooks h;
    h.commandLine = ownCommandLine;
    h.executableName = ownExecutableName;
    h.nombrePC = [] { return ClsEntorno().NombrePC(); };
    h.usuarioRed = [] { return ClsEntorno().UsuarioRed(); };
    h.now = [] { return DateTime::now(); };
    h.beforeStep = [](int) {};
    h.endProgram = [](const std::string&) {};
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
