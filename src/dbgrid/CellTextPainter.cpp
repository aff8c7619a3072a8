#include "dbgrid/CellTextPainter.h"
#include <QPainter>
#include <QRect>

namespace kvo {

namespace {

// A text the painter's single-line layout takes as it is: no line break or tab (made spaces or
// stops), no control character (one separates a text's shorter variants).
bool plain(const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

// The line width the painter lays a single line out to: no width limits it.
constexpr qreal kUnlimited = 0x01000000;

} // namespace

void CellTextPainter::beginPaint(const QPainter& p)
{
    if (p.font() != font_ || p.layoutDirection() != direction_) {
        font_ = p.font();
        direction_ = p.layoutDirection();
        shown_.clear();
        before_.clear();
        return;
    }
    before_ = std::move(shown_);
    shown_.clear();
}

const CellTextPainter::Laid& CellTextPainter::laidOut(const QString& text)
{
    if (const auto it = shown_.find(text); it != shown_.end())
        return *it->second;
    if (auto node = before_.extract(text))
        return *shown_.insert(std::move(node)).position->second;
    auto laid = std::make_unique<Laid>();
    QTextLayout& layout = laid->layout;
    layout.setText(text);
    layout.setFont(font_);
    QTextOption option;
    option.setTextDirection(direction_);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);   // keeps the shaped glyphs past the layout
    layout.beginLayout();
    laid->line = layout.createLine();
    laid->line.setLineWidth(kUnlimited);
    laid->line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return *shown_.emplace(text, std::move(laid)).first->second;
}

void CellTextPainter::draw(QPainter& p, const QRect& rect, Qt::Alignment a, const QString& text)
{
    // Right to left the painter mirrors the alignment: its own path.
    if (direction_ == Qt::RightToLeft || !plain(text)) {
        p.drawText(rect, int(a) | Qt::TextSingleLine, text);
        return;
    }
    const QTextLine& line = laidOut(text).line;
    const QRectF r(rect);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();
    qreal top = r.y();
    if (a & Qt::AlignBottom)
        top += r.height() - height;
    else if (a & Qt::AlignVCenter)
        top += (r.height() - height) / 2;
    const auto leftFor = [&](qreal w) {
        if (a & Qt::AlignRight)
            return r.x() + r.width() - w;
        if (a & Qt::AlignHCenter)
            return r.x() + (r.width() - w) / 2;
        return r.x();
    };
    // A text that does not fit the cell is clipped to it, as the painter clips it.
    if (!r.contains(QRectF(leftFor(width), top, width, height))) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        line.draw(&p, QPointF(leftFor(line.horizontalAdvance()), top));
        p.restore();
        return;
    }
    line.draw(&p, QPointF(leftFor(line.horizontalAdvance()), top));
}

} // namespace kvo
