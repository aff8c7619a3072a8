/*
 * Recognises a key press delivered again as it climbs the widget tree, by comparing it with the
 * last first arrival it remembered.
 */
#include "platform/KeyPressOnce.h"
#include <QKeyEvent>

namespace kvo {

bool KeyPressOnce::firstArrival(QObject* receiver, const QEvent& event)
{
    if (event.type() == QEvent::KeyRelease)
        press_ = nullptr;
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    auto* widget = qobject_cast<QWidget*>(receiver);
    const bool goingUp = &event == press_ && key.key() == key_ && static_cast<int>(key.modifiers()) == modifiers_
        && key.timestamp() == timestamp_ && widget && receiver_ && widget != receiver_
        && widget->isAncestorOf(receiver_);
    // The remembered receiver stays the innermost widget, so a grandparent reached later is still
    // compared with that one.
    if (goingUp)
        return false;
    press_ = &event;
    key_ = key.key();
    modifiers_ = static_cast<int>(key.modifiers());
    timestamp_ = key.timestamp();
    receiver_ = widget;
    return true;
}

} // namespace kvo
