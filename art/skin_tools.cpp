/*
 * Paints the small pictures on tool and settings buttons: a key bearing a symbol with an optional
 * subscript, a hover bar, a page layout toggle, decimal place samples and a digit grouping pill.
 * paintToolPicture is the single entry point. It switches on the Picture value and hands the rect
 * and state to a helper in the anonymous namespace; pictures it does not list draw nothing. The
 * painters bracket their work in save and restore, with drawSheet relying on paintPageLayout's.
 * Text sizes pass through sizedFont so they land on whole pixel sizes.
 */
#include "art/palette.h"
#include "art/skin.h"
#include "art/skin_pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nuvra::art {
namespace {

// A subscript is this much of its base's size and sits this much of the base's size lower.
constexpr qreal kSubscriptScale = 0.64;
// Both scale with the base's pixel size: at 20 pixels a subscript is asked for at 12.8, which
// rounds to 13, and sits 6 pixels lower.
constexpr qreal kSubscriptDrop = 0.3;

QFont sizedFont(QFont font, qreal pixels)
{
    // Whole pixels keep the strokes on the pixel grid at 1x; higher ratios scale the vector.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// The sheet of the page view toggle: a rounded outline with a few lines of writing.
void drawSheet(QPainter& painter, const QRectF& sheet, const QColor& ink)
{
    // Sets pen and brush without saving them; the caller's save and restore put them back.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(sheet, 1.2, 1.2);
    // One line per 3.2 pixels of height, less one, and at least two. A 12.8-pixel sheet gets 3
    // lines spaced 3.2 apart; a 6-pixel sheet still gets 2.
    const int lines = std::max(2, static_cast<int>(sheet.height() / 3.2) - 1);
    const qreal step = sheet.height() / (lines + 1);
    painter.setPen(QPen(palette::withAlpha(ink, 150), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int line = 1; line <= lines; ++line) {
        const qreal y = sheet.top() + line * step;
        // Each line covers the middle half of the sheet, a quarter of the width in from each side.
        painter.drawLine(QPointF(sheet.left() + sheet.width() * 0.25, y),
                         QPointF(sheet.right() - sheet.width() * 0.25, y));
    }
}

// Checked shows one tall sheet; unchecked shows two shorter sheets side by side.
void paintPageLayout(QPainter& painter, const QRectF& rect, PictureState state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset half a pixel so the antialiased edge stays inside rect; the corner radius is 30% of
    // the shorter side.
    const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(roundedPath(face, std::min(face.width(), face.height()) * 0.3),
                     glyphButtonBack(state));
    const QColor ink = isHot(state) ? palette::accentLight() : palette::glyph();
    const qreal height = face.height() * 0.64;
    const QPointF c = face.center();
    if (state.checked) {
        // One tall page: every constant at once.
        const qreal width = height * 0.62;
        drawSheet(painter, QRectF(c.x() - width / 2, c.y() - height / 2, width, height), ink);
    } else {
        // At face height 20 each sheet is 7.9 wide, and the pair is 10.24 tall with a 2.8 gap,
        // symmetric about the centre.
        const qreal width = height * 0.62;
        const qreal sheetHeight = height * 0.8;
        const qreal gap = width * 0.35;
        for (const qreal left : {c.x() - gap / 2 - width, c.x() + gap / 2})
            drawSheet(painter, QRectF(left, c.y() - sheetHeight / 2, width, sheetHeight), ink);
    }
    painter.restore();
}

// A number as a display prints it: the whole part in the text's colour, the decimals lit.
void paintDecimalsSample(QPainter& painter, const QRectF& rect, Picture picture)
{
    QString decimals;
    // DecimalsNone, and any value not listed, falls to default and leaves decimals empty, so only
    // the whole part is drawn.
    switch (picture) {
    case Picture::DecimalsTwo:
        decimals = ".46";
        break;
    case Picture::DecimalsFour:
        decimals = ".4568";
        break;
    case Picture::DecimalsAll:
        decimals = ".456789";
        break;
    default:
        break;
    }
    const QString whole = QStringLiteral("123");
    painter.save();
    paintPane(painter, rect, true);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Text runs between insets of 0.3 of the height at each side.
    const QRectF inner = rect.adjusted(rect.height() * 0.3, 0, -rect.height() * 0.3, 0);
    QFont font = painter.font();
    font.setBold(true);
    qreal pixels = rect.height() * 0.52;
    font = sizedFont(font, pixels);
    // The longest sample still fits the pane's width.
    const qreal fullWidth = QFontMetricsF(font).horizontalAdvance(whole + ".456789");
    // Shrinks in proportion: a measured 120 against 90 available scales the size by 0.75.
    // Measuring the longest sample for every picture gives all four samples one font size.
    if (fullWidth > inner.width())
        font = sizedFont(font, pixels * inner.width() / fullWidth);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal decimalsWidth = metrics.horizontalAdvance(decimals);
    // Centres the ascent-to-descent span on the pane's middle line.
    const qreal baseline = inner.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    const qreal right = inner.right();
    painter.setPen(palette::text());
    // Right aligned: the decimals end at inner's right edge, and the whole part ends where they
    // begin.
    painter.drawText(QPointF(right - decimalsWidth - metrics.horizontalAdvance(whole), baseline),
                     whole);
    painter.setPen(displayColour());
    painter.drawText(QPointF(right - decimalsWidth, baseline), decimals);
    painter.restore();
}

void paintGrouping(QPainter& painter, const QRectF& rect, PictureState state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hot = isHot(state);
    // Checked takes the operator key colour whatever the hover. Pressed darkens whichever colour
    // was chosen, with darker(130) dividing its brightness by 1.3.
    QColor back = state.checked ? palette::operatorKey()
                  : hot         ? palette::buttonHot()
                                : palette::functionKey();
    if (state.down)
        back = back.darker(130);
    // A radius of half the height makes the ends fully round.
    painter.fillPath(roundedPath(face, face.height() / 2), back);
    QFont font = sizedFont(painter.font(), face.height() * 0.5);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString thousands = QStringLiteral("1");
    // Unchecked has no comma, so "1000" is measured and centred as one run, and the comma steps
    // below draw and advance by nothing.
    const QString comma = state.checked ? QStringLiteral(",") : QString();
    const QString rest = QStringLiteral("000");
    const qreal width = metrics.horizontalAdvance(thousands + comma + rest);
    qreal x = face.center().x() - width / 2;
    const qreal baseline = face.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    const QColor ink = state.checked ? palette::text() : palette::mutedText();
    // Hover lights the digits only while unchecked; the comma keeps the display colour.
    painter.setPen(hot && !state.checked ? palette::accentLight() : ink);
    painter.drawText(QPointF(x, baseline), thousands);
    x += metrics.horizontalAdvance(thousands);
    painter.setPen(displayColour());
    painter.drawText(QPointF(x, baseline), comma);
    x += metrics.horizontalAdvance(comma);
    painter.setPen(hot && !state.checked ? palette::accentLight() : ink);
    painter.drawText(QPointF(x, baseline), rest);
    painter.restore();
}

} // namespace

// Draws xy centred in rect with whatever pen the painter already has; text after the first
// underscore becomes a smaller, lowered subscript.
void paintSymbol(QPainter& painter, const QRectF& rect, const QString& xy)
{
    // Only the first underscore splits: "a_b_c" gives base "a" and subscript "b_c". With no
    // underscore the whole string is the base, and "_1" draws only a subscript.
    const qsizetype split = xy.indexOf(u'_');
    const QString base = split < 0 ? xy : xy.left(split);
    const QString subscript = split < 0 ? QString() : xy.mid(split + 1);
    // An empty string or a lone underscore draws nothing.
    if (base.isEmpty() && subscript.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);

    qreal pixels = rect.height() * 0.62;
    // Measures base and subscript at a trial size, each through its own rounded font, so the fit
    // test sees the widths that will be drawn.
    const auto widthAt = [&](qreal size) {
        const QFontMetricsF baseMetrics(sizedFont(painter.font(), size));
        const QFontMetricsF subMetrics(sizedFont(painter.font(), size * kSubscriptScale));
        return baseMetrics.horizontalAdvance(base) + subMetrics.horizontalAdvance(subscript);
    };
    // The symbol keeps a margin of a tenth of the width on either side.
    const qreal room = rect.width() * 0.8;
    // At height 20 the trial size is 12.4. If that measures 24 against a room of 16, the size
    // drops to 12.4 × 16 / 24 ≈ 8.3.
    if (const qreal width = widthAt(pixels); width > room)
        pixels *= room / width;

    const QFont baseFont = sizedFont(painter.font(), pixels);
    const QFont subFont = sizedFont(painter.font(), pixels * kSubscriptScale);
    const QFontMetricsF baseMetrics(baseFont);
    const QFontMetricsF subMetrics(subFont);
    const qreal baseWidth = baseMetrics.horizontalAdvance(base);
    // Without a subscript there is no drop, so a plain symbol is centred on its own letters.
    const qreal drop = subscript.isEmpty() ? 0.0 : pixels * kSubscriptDrop;
    // The base's letters and the subscript's drop centred together.
    const qreal baseline =
        rect.center().y() + (baseMetrics.ascent() - baseMetrics.descent()) / 2 - drop / 2;
    const qreal left =
        rect.center().x() - (baseWidth + subMetrics.horizontalAdvance(subscript)) / 2;
    painter.setFont(baseFont);
    painter.drawText(QPointF(left, baseline), base);
    if (!subscript.isEmpty()) {
        painter.setFont(subFont);
        // The subscript starts where the base's advance ends and sits drop pixels below the base's
        // baseline.
        painter.drawText(QPointF(left + baseWidth, baseline + drop), subscript);
    }
    painter.restore();
}

void paintToolPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                      PictureState state)
{
    switch (picture) {
    case Picture::SymbolKey: {
        // The key is drawn with an empty label. The symbol goes over it, inset a pixel, with the
        // pen chosen here; that pen is undone by the restore below.
        paintKey(painter, rect, KeyStyle::Function, QString(), state.down, state.hot);
        painter.save();
        painter.setPen(isHot(state) ? palette::accentLight() : palette::text());
        paintSymbol(painter, rect.adjusted(1, 1, -1, -1), text);
        painter.restore();
        return;
    }
    case Picture::HoverMarker: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The bar is at most 3 pixels thick and 1 pixel in from each side. A translucent halo one
        // pixel larger all round goes underneath, its radius grown by the same pixel so the curves
        // stay concentric.
        const qreal height = std::min<qreal>(rect.height(), 3.0);
        const QRectF bar(rect.left() + 1, rect.center().y() - height / 2, rect.width() - 2, height);
        painter.fillPath(roundedPath(bar.adjusted(-1, -1, 1, 1), height / 2 + 1),
                         palette::withAlpha(palette::accent(), 60));
        painter.fillPath(roundedPath(bar, height / 2), palette::accent());
        painter.restore();
        return;
    }
    case Picture::PageLayout:
        paintPageLayout(painter, rect, state);
        return;
    case Picture::DecimalsNone:
    case Picture::DecimalsTwo:
    case Picture::DecimalsFour:
    case Picture::DecimalsAll:
        paintDecimalsSample(painter, rect, picture);
        return;
    case Picture::Grouping:
        paintGrouping(painter, rect, state);
        return;
    // Pictures not listed here draw nothing.
    default:
        return;
    }
}

} // namespace nuvra::art
