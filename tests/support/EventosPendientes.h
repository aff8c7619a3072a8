#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace kvo::test {

// The widget a user's next key would reach.
inline QWidget* foco() { return QApplication::focusWidget(); }

// Lets the window's queued work run (focus moves, a close): the queue is drained, twice,
// since work run from it may queue more.
inline void espera()
{
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace kvo::test
