/*
 * Splits plain colours into their red, green and blue bytes and matches system colour numbers with
 * palette roles.
 */
#include "dbgrid/QtColors.h"
#include <QPalette>

namespace kvo {

QColor toQColor(OleColor color, const QPalette& p)
{
    if (!ole::isSystem(color)) return QColor(ole::red(color), ole::green(color), ole::blue(color));
    // The low byte is the system colour's number: 0x8000000D gives 13, the highlight.
    switch (color & 0xFF) {
    case 5: return p.color(QPalette::Base);             // window background
    case 8: return p.color(QPalette::Text);             // window text
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);          // button face
    case 16: return p.color(QPalette::Dark);            // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);           // button highlight
    case 12: return p.color(QPalette::Mid);             // application workspace
    // A system number without a case of its own falls back to the window colour.
    default: return p.color(QPalette::Window);
    }
}

} // namespace kvo
