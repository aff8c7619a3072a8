#pragma once
#include <QPointer>
#include <QWidget>

class QEvent;
class QObject;

namespace kvo {

// A key press no widget takes goes on to each parent. A window that filters the keys of widgets
// lying inside one another would hand it to its form once per level; this tells where a press
// arrived first from its passes through the parents.
class KeyPressOnce {
public:
    // True for a key press where it arrives first; false for the same press going on up to a
    // parent, and for any other event.
    bool firstArrival(QObject* receiver, const QEvent& event);

private:
    // The press seen last, until its release: the object alone may be reused by the next press.
    const QEvent* press_ = nullptr;
    int key_ = 0;
    int modifiers_ = 0;
    unsigned long long timestamp_ = 0;
    QPointer<QWidget> receiver_;
};

} // namespace kvo
