#include "app/Espera.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <thread>

namespace kvo {

void EsperaMilisegundos(int16_t milisegundos)
{
    if (milisegundos <= 0)
        return;
    QElapsedTimer reloj;
    reloj.start();
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
        return;
    }
    // A nested event loop woken by a timer: the windows repaint and take input, and nothing spins.
    for (qint64 falta = milisegundos; falta > 0; falta = milisegundos - reloj.elapsed()) {
        QEventLoop espera;
        QTimer::singleShot(std::chrono::milliseconds(falta), Qt::PreciseTimer, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

} // namespace kvo
