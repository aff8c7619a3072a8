#pragma once
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

class QPainter;
class QRect;

namespace kvo {

// Draws a cell's text on one line as QPainter::drawText(rect, alignment | Qt::TextSingleLine, text)
// does, the same pixels, keeping the texts laid out in the last two paints: a grid shows many of
// the same texts paint after paint (titles, dates, codes of a column, a scrolled page), and laying
// a text out costs about as much as drawing it. Texts the painter changes before laying them out
// (tabs, line breaks, variants) and right-to-left painters are left to the painter itself.
class CellTextPainter {
public:
    // A paint begins with the painter's font and direction: the texts of the paint before last are
    // let go, and all of them when the font or the direction changed.
    void beginPaint(const QPainter& p);
    void draw(QPainter& p, const QRect& r, Qt::Alignment a, const QString& text);

private:
    struct Laid {
        QTextLayout layout;
        QTextLine line;
    };
    using Texts = std::unordered_map<QString, std::unique_ptr<Laid>>;

    const Laid& laidOut(const QString& text);

    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto;
    Texts shown_;      // laid out or drawn in this paint
    Texts before_;     // in the paint before
};

} // namespace kvo
