#pragma once
// Plays a window that a driver shows modally: the test cannot act between the show and the modal
// loop, so a timer looks for the window while the loop runs.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kvo::test {

// Runs `jugar` on the visible window named `nombre` once it shows (looked for every 10 ms, 5 s at
// most); a window still open afterwards is cancelled, so that a failing test never hangs.
inline void alMostrarse(const char* nombre, std::function<void(QDialog&)> jugar)
{
    auto* espera = new QTimer;
    espera->setInterval(10);
    int vueltas = 0;
    QObject::connect(espera, &QTimer::timeout, [espera, nombre, jugar, vueltas]() mutable {
        QDialog* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->objectName() == nombre)
                w = qobject_cast<QDialog*>(t);
        if (!w && ++vueltas < 500)
            return;
        espera->stop();
        espera->deleteLater();
        ASSERT_NE(w, nullptr) << nombre;
        jugar(*w);
        if (w->isVisible())
            w->reject();
    });
    espera->start();
}

} // namespace kvo::test
