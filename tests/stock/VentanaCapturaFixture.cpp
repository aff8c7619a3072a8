/*
 * Shows the real dialogs in their modal loop, while message boxes, input boxes, file choices,
 * progress windows and documents go to the base fixture's script. A test hands alMostrarse the
 * steps to play on a window, and foto checks and pictures its layout.
 */
#include "VentanaCapturaFixture.h"
#include "support/AlMostrarse.h"
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QTimer>
#include <cstdlib>

namespace kvo::test {

int Ventanas::msgBox(const std::string& text, int style, const std::string& title)
{
    return guion_.msgBox(text, style, title);
}

std::string Ventanas::inputBox(const std::string& p, const std::string& t, const std::string& d)
{
    return guion_.inputBox(p, t, d);
}

std::optional<std::string> Ventanas::openFile(const std::string& t, const std::string& f)
{
    return guion_.openFile(t, f);
}

void Ventanas::showModal(ModalDialog& dialog)
{
    dialog.execModal();
}

std::unique_ptr<ProgressWindow> Ventanas::progress(const std::string& t)
{
    return guion_.progress(t);
}

bool Ventanas::openDocument(const std::string& p)
{
    return guion_.openDocument(p);
}

void Ventanas::processEvents()
{
    QApplication::processEvents();
}

void VentanaCapturaFixture::SetUp()
{
    StockFixture::SetUp();
    ventanas_.emplace(*user_);
    c_.emplace();
}

void VentanaCapturaFixture::TearDown()
{
    // Goes before the base TearDown, which destroys the script that Ventanas holds by reference.
    ventanas_.reset();
    StockFixture::TearDown();
}

void VentanaCapturaFixture::alMostrarse(const char* nombre, std::function<void(QDialog&)> jugar)
{
    // Without the qualifier the name would find this method again and recurse.
    test::alMostrarse(nombre, std::move(jugar));
}

void VentanaCapturaFixture::foto(QDialog& w, const std::string& archivo)
{
    for (QWidget* hijo : w.findChildren<QWidget*>()) {
        // findChildren also returns nested widgets, whose geometry is relative to their own
        // parent, so only direct children can be compared with the window's rectangle.
        if (!hijo->isVisible() || hijo->parentWidget() != &w)
            continue;
        EXPECT_TRUE(w.rect().contains(hijo->geometry())) << hijo->objectName().toStdString();
    }
    const char* dir = std::getenv("KVO_SCREENSHOT_DIR");
    if (dir && *dir) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        const std::string ruta = std::string(dir) + "/" + archivo;
        EXPECT_TRUE(w.grab().save(QString::fromStdString(ruta), "PNG")) << ruta;
    }
}

} // namespace kvo::test
