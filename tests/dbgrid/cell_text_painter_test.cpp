// A cell's text drawn through its laid-out lines shows the same pixels as the painter's own
// single-line drawing, laid out anew or kept from a paint before, fitting or clipped.
#include "dbgrid/CellTextPainter.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>

namespace kvo::test {
namespace {

// Renders a text onto equal white images, once with QPainter::drawText and once through
// CellTextPainter, and compares the images whole. Both sides go through this helper, so font, pen
// and background match and the drawing call is what differs. Each test keeps one CellTextPainter
// across its cases, so whatever it holds from one width, direction or font meets the next. In each
// paint beginPaint gets the painter before draw uses it.
QImage drawn(const QFont& font, const QSize& size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    draw(p);
    return image;
}

TEST(CellTextPainter, DrawsTheSamePixelsAsThePainter)
{
    // Covers kerning and ligature pairs, outer spaces, ampersands (no mnemonic flag is passed, so
    // they are drawn as they stand), tabs and line breaks under the single-line flag, U+009C,
    // which Qt takes as a separator between variants of a text, and right-to-left and mixed
    // scripts.
    const QStringList texts = {
        "jota", "AVATAR Te", "fi fl", "Texto común ñandú", "1.234,56", "-12,5%", "$ 100,00", "gjpqy", "W",
        "  sangría", "a&b", "a&&b", "tab\there", QString("largo") + QChar(0x9c) + "corto",
        QString("separa") + QChar(0x2028) + "dos", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12", "trailing  ", "line\nbreak", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "日本語",
    };
    const Qt::Alignment horizontals[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const Qt::Alignment verticals[] = {Qt::AlignVCenter, Qt::AlignTop, Qt::AlignBottom};
    CellTextPainter cells;
    int compared = 0;
    for (const bool underlined : {false, true}) {
        QFont font = QApplication::font();
        font.setUnderline(underlined);
        const QFontMetricsF metrics(font);
        // The first height is three pixels under the font's own, so the text is taller than its
        // cell.
        for (const int height : {static_cast<int>(metrics.height()) - 3, 17, 20}) {
            for (const QString& text : texts) {
                // Rounded up so that the middle room holds the whole advance: 41.3 gives 42, and
                // rooms of 49, 42 and 38.
                const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
                // Wider than the text, just as wide, and narrower (clipped).
                for (const int room : {width + 7, width, width - 4}) {
                    for (const Qt::Alignment h : horizontals) {
                        for (const Qt::Alignment v : verticals) {
                            // The image reaches past this rectangle on every side, so ink spilled
                            // outside a clipped cell shows in the comparison. A room of zero or
                            // less, from a very narrow text, becomes 1.
                            const QRect r(3, 2 + height % 2, std::max(room, 1), height);
                            const QSize size(r.right() + 12, height + 8);
                            const QImage expected = drawn(font, size, [&](QPainter& p) {
                                p.drawText(r, int(h | v) | Qt::TextSingleLine, text);
                            });
                            // Laid out in this paint, then kept from the paint before.
                            for (int paint = 0; paint < 2; ++paint) {
                                const QImage got = drawn(font, size, [&](QPainter& p) {
                                    cells.beginPaint(p);
                                    cells.draw(p, r, h | v, text);
                                });
                                ++compared;
                                ASSERT_EQ(got, expected) << text.toStdString() << " room " << room << " height "
                                                         << height << " align " << int(h | v) << " paint " << paint
                                                         << (underlined ? " underlined" : "");
                            }
                        }
                    }
                }
            }
        }
    }
    // With 20 texts this is 6480 comparisons; a loop that ran short would otherwise pass
    // unnoticed.
    EXPECT_EQ(compared, 2 * 3 * texts.size() * 3 * 9 * 2);
}

// Either way the painter lays out (a widget's painter left to right, a mixed text too), as it draws.
TEST(CellTextPainter, EachDirectionAsThePainter)
{
    const QRect r(2, 2, 200, 20);
    CellTextPainter cells;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    for (const QString& text : {QString("Texto común"), QString("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d 12")}) {
        for (const Qt::Alignment a : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
            const auto inDirection = [&](const std::function<void(QPainter&)>& draw) {
                return drawn(QApplication::font(), QSize(210, 30), [&](QPainter& p) {
                    // Under right to left Qt mirrors AlignLeft and AlignRight, so a text asked for
                    // at the left lands at the right.
                    p.setLayoutDirection(direction);
                    draw(p);
                });
            };
            const QImage expected = inDirection([&](QPainter& p) { p.drawText(r, int(a | Qt::AlignVCenter) | Qt::TextSingleLine, text); });
            for (int paint = 0; paint < 2; ++paint) {
                const QImage got = inDirection([&](QPainter& p) {
                    cells.beginPaint(p);
                    cells.draw(p, r, a | Qt::AlignVCenter, text);
                });
                EXPECT_EQ(got, expected) << text.toStdString() << " align " << int(a) << " direction " << direction;
            }
        }
    }
}

// A text kept from an earlier paint is drawn in the font of the paint it is drawn in.
TEST(CellTextPainter, AFontChangeLaysTheTextsOutAgain)
{
    QFont small = QApplication::font();
    QFont large = small;
    // pointSize() is -1 for a font sized in pixels, so the application's font has to be sized in
    // points: 9 becomes 18.
    large.setPointSize(small.pointSize() * 2);
    const QRect r(2, 2, 200, 40);
    const QString text = "Precio 1.234,56";
    CellTextPainter cells;
    // The third pass returns to the first font, after the same text was drawn at twice the size.
    for (const QFont& font : {small, large, small}) {
        const QImage expected = drawn(font, QSize(210, 50), [&](QPainter& p) {
            p.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
        });
        const QImage got = drawn(font, QSize(210, 50), [&](QPainter& p) {
            cells.beginPaint(p);
            cells.draw(p, r, Qt::AlignLeft | Qt::AlignVCenter, text);
        });
        EXPECT_EQ(got, expected) << font.pointSize();
    }
}

} // namespace
} // namespace kvo::test
