/*
 * Gives a window its common look and behaviour while it loads. Each step runs in its own
 * resumeNext, so one that fails does not keep the following ones from running. The order matters:
 * the icon goes to every window, the main MDI frame stops there, and the pending events are
 * processed last, when the other changes are in place.
 */
#include "app/PreparaFormulario.h"
#include "app/SessionValues.h"
#include "data/ErrorResume.h"
#include "data/SqlText.h"
#include "platform/ClsEntorno.h"
#include "platform/UiService.h"
#include <QFile>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

// The icon lives in this static library's resources, which the linker would drop unless named.
static void initAppResources()
{
    // The macro declares a function of the global namespace, so it has to be used outside kvo.
    Q_INIT_RESOURCE(app);
}

namespace kvo {
namespace {

void setIcon(QWidget* ventana)
{
    static const bool loaded = (initAppResources(), true);
    (void)loaded;
    QIcon icon(QStringLiteral(":/ICONCORVANE"));
    // An icon made from a missing file need not be null, so the list of sizes is checked as well.
    // The fallback file is looked up in the current directory.
    if (!icon.isNull() && !icon.availableSizes().isEmpty()) {
        ventana->setWindowIcon(icon);
        return;
    }
    if (QFile::exists(QStringLiteral("corvane.ico")))
        ventana->setWindowIcon(QIcon(QStringLiteral("corvane.ico")));
}

bool isMdiFrame(const QWidget* ventana)
{
    QString name = QString::fromLatin1(ventana->metaObject()->className());
    // Drops any namespace from the class name; without a colon lastIndexOf gives -1 and the whole
    // name stays.
    name = name.mid(name.lastIndexOf(':') + 1);
    return sqltext::equalsNoCase(name.toStdString(), "FRMMDI")
        || sqltext::equalsNoCase(ventana->objectName().toStdString(), "FRMMDI");
}

void setBarStyle(QWidget* ventana)
{
    const bool flat = gFlatToolbars != 0;
    for (const char* name : {"Vorbex1", "TBarRep1", "Util0011"}) {
        QWidget* bar = ventana->findChild<QWidget*>(QString::fromLatin1(name));
        if (!bar)
            continue;
        bar->setProperty("StyleBar", gFlatToolbars);
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            button->setAutoRaise(flat);
    }
}

} // namespace

void PreparaFormulario(QWidget* Ventana)
{
    if (!Ventana)
        return;
    resumeNext([&] { setIcon(Ventana); });
    if (isMdiFrame(Ventana))
        return;
    resumeNext([&] { ClsEntorno().PreparaVentana(Ventana); });
    resumeNext([&] { setBarStyle(Ventana); });
    // Painted before whatever the window loads next, however recent the loop's last pass.
    resumeNext([] { ui().processEventsNow(); });
}

} // namespace kvo
