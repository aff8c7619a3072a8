/*
 * Answers questions about the workstation from Qt and the POSIX user database, and dresses windows
 * with the application's icon and title.
 */
#include "platform/ClsEntorno.h"
#include <QApplication>
#include <QDir>
#include <QSysInfo>
#include <QWidget>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kvo {

std::string ClsEntorno::NombrePC() const
{
    return QSysInfo::machineHostName().toStdString();
}

std::string ClsEntorno::UsuarioRed() const
{
    for (const char* name : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(name); v && *v)
            return v;
    // Used when neither variable has a text, as can happen in a process started outside a login
    // session.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return pw->pw_name;
    return {};
}

std::string ClsEntorno::CarpetaTemporal() const
{
    return QDir::tempPath().toStdString();
}

void ClsEntorno::PreparaVentana(QWidget* ventana) const
{
    // The cast gives null when there is no application or only one without widgets; the window is
    // then left untouched.
    if (!ventana || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!QApplication::windowIcon().isNull())
        ventana->setWindowIcon(QApplication::windowIcon());
    if (ventana->windowTitle().isEmpty())
        ventana->setWindowTitle(QApplication::applicationName());
}

} // namespace kvo
