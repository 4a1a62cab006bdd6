#include "art/skin_calendar.h"

#include "art/palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nuvra::art {

namespace {

// The four shades of a carved edge in the dark skin, from the lit side to the deepest shadow.
QColor edgeHighlight()
{
    return palette::iconCell();
}
QColor edgeLight()
{
    return palette::bodyEdge();
}
QColor edgeShadow()
{
    return palette::body();
}
QColor edgeDarkShadow()
{
    return palette::displayBack();
}

// A one-pixel ring just inside the rectangle; the bottom and right sides take the corners.
void ring(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// Lines around an area right after it is drawn. Flat lines frame the area grown by one pixel to
// the right and at the bottom where a neighbour follows, so that neighbours share one line.
void areaLines(QPainter& painter, const CalendarPicture& picture, const QRect& area, bool growRight,
               bool growBottom)
{
    switch (picture.lineStyle) {
    case 1:
        ring(painter, area, edgeHighlight(), edgeShadow());
        break;
    case 2:
        ring(painter, area, edgeShadow(), edgeHighlight());
        break;
    case 3: {
        const QRect grown = area.adjusted(0, 0, growRight ? 1 : 0, growBottom ? 1 : 0);
        ring(painter, grown, picture.colours.line, picture.colours.line);
        break;
    }
    default:
        break;
    }
}

void centredText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                 const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// The mark of the active day while the control has the focus.
void focusMark(QPainter& painter, const CalendarPicture& picture, const QRect& cell,
               bool lastColumn)
{
    QRect box;
    switch (picture.lineStyle) {
    case 0:
        box = cell.adjusted(1, 1, -1, -1);
        break;
    case 3:
        // Inside the shared lines, one pixel clear of them on every side.
        box = cell.adjusted(2, 2, lastColumn ? -2 : -1, -1);
        break;
    default:
        box = cell.adjusted(1, 1, -2, -2);
        break;
    }
    if (box.width() <= 0 || box.height() <= 0)
        return;
    if (picture.focusStyle == 1) {
        QPen pen(picture.colours.daysFore, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (picture.focusStyle == 2) {
        painter.fillRect(box,
                         blendColours(picture.colours.activeDayFore, 50, picture.colours.daysBack));
        ring(painter, box, picture.colours.activeDayFore, picture.colours.activeDayFore);
    }
}

void paintDays(QPainter& painter, const CalendarPicture& picture)
{
    const CalendarColours& colours = picture.colours;
    for (int i = 0; i < static_cast<int>(picture.days.size()); ++i) {
        const CalendarDayCell& day = picture.days[static_cast<std::size_t>(i)];
        const bool active = i == picture.activeDay;
        const int column = i % 7;
        const int row = i / 7;
        painter.fillRect(day.rect, day.inMonth ? colours.daysBack : colours.outDaysBack);
        if (active && picture.focused)
            focusMark(painter, picture, day.rect, column == 6);
        const QColor ink = !day.inMonth ? colours.outDaysFore
                           : active     ? colours.activeDayFore
                                        : colours.daysFore;
        centredText(painter, day.rect, day.number, active ? picture.activeDayFont : picture.font,
                    ink);
        areaLines(painter, picture, day.rect, column < 6, row < 5);
    }
}

void paintWeekdays(QPainter& painter, const CalendarPicture& picture)
{
    for (std::size_t i = 0; i < picture.weekdays.size(); ++i) {
        const QRect& rect = picture.weekdays[i];
        painter.fillRect(rect, picture.colours.headerBack);
        centredText(painter, rect, picture.weekdayNames[i], picture.font,
                    picture.colours.headerFore);
        areaLines(painter, picture, rect, i < 6, true);
    }
}

// A small solid arrow centred in the button, pointing left or right.
void monthArrow(QPainter& painter, const QRect& button, bool left, const QColor& colour)
{
    const QPointF centre = QRectF(button).center();
    const qreal halfHeight = 4.0;
    const qreal halfWidth = 2.25;
    const qreal tip = left ? -halfWidth : halfWidth;
    QPainterPath arrow;
    arrow.moveTo(centre.x() + tip, centre.y());
    arrow.lineTo(centre.x() - tip, centre.y() - halfHeight);
    arrow.lineTo(centre.x() - tip, centre.y() + halfHeight);
    arrow.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(arrow, colour);
    painter.restore();
}

void paintHeader(QPainter& painter, const CalendarPicture& picture)
{
    const QRect& header = picture.monthHeader;
    painter.fillRect(header, picture.colours.headerBack);
    centredText(painter, header, picture.headerText, picture.monthNameFont,
                picture.colours.headerFore);
    if (picture.monthChangeButtons) {
        monthArrow(painter, picture.previousButton, true, picture.colours.headerFore);
        monthArrow(painter, picture.nextButton, false, picture.colours.headerFore);
    }
    // The header's flat frame is 20 pixels high: its bottom line is the weekday row's top.
    areaLines(painter, picture, header, false, true);
}

void paintWeekNumbers(QPainter& painter, const CalendarPicture& picture)
{
    for (std::size_t r = 0; r < picture.weekNumbers.size(); ++r) {
        const QRect& rect = picture.weekNumbers[r];
        painter.fillRect(rect, picture.colours.headerBack);
        centredText(painter, rect, picture.weekNumberTexts[r], picture.font,
                    picture.colours.outDaysFore);
        // The last row is one pixel shorter with flat lines, so its line meets the cells'.
        areaLines(painter, picture, rect, false, true);
    }
    if (picture.showWeekDays) {
        painter.fillRect(picture.weekNumberCorner, picture.colours.headerBack);
        areaLines(painter, picture, picture.weekNumberCorner, false, true);
    }
}

void paintBorder(QPainter& painter, const CalendarPicture& picture)
{
    const QRect outer(QPoint(0, 0), picture.size);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    switch (picture.borderStyle) {
    case 1:
        ring(painter, outer, edgeShadow(), edgeHighlight());
        ring(painter, inner, edgeDarkShadow(), edgeLight());
        break;
    case 2:
        ring(painter, outer, edgeLight(), edgeDarkShadow());
        ring(painter, inner, edgeHighlight(), edgeShadow());
        break;
    case 3:
        ring(painter, outer, edgeShadow(), edgeHighlight());
        break;
    case 4:
        ring(painter, outer, edgeHighlight(), edgeShadow());
        break;
    case 5:
        ring(painter, outer, edgeShadow(), edgeHighlight());
        ring(painter, inner, edgeHighlight(), edgeShadow());
        break;
    case 6:
        ring(painter, outer, picture.colours.border, picture.colours.border);
        break;
    default:
        break;
    }
}

int blendChannel(int over, int weight, int under)
{
    // An odd divisor: the exact value is never a half, so rounding to nearest is unambiguous.
    return static_cast<int>(std::lround(((255 - weight) * under + weight * over) / 255.0));
}

} // namespace

CalendarColours calendarColours()
{
    return {
        .line = palette::bodyEdge(),
        .border = palette::bodyEdge(),
        .headerBack = palette::panel(),
        .headerFore = palette::text(),
        .daysBack = palette::displayBack(),
        .daysFore = palette::text(),
        .outDaysBack = palette::body(),
        .outDaysFore = palette::faintText(),
        .activeDayFore = palette::accent(),
    };
}

QColor blendColours(const QColor& over, int weight, const QColor& under)
{
    return QColor(blendChannel(over.red(), weight, under.red()),
                  blendChannel(over.green(), weight, under.green()),
                  blendChannel(over.blue(), weight, under.blue()));
}

void paintCalendar(QPainter& painter, const CalendarPicture& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // What no area covers (a size the cells do not divide) shows the neighbouring days' colour.
    painter.fillRect(QRect(QPoint(0, 0), picture.size), picture.colours.outDaysBack);
    paintDays(painter, picture);
    if (picture.showWeekDays)
        paintWeekdays(painter, picture);
    if (picture.showMonth)
        paintHeader(painter, picture);
    if (picture.showWeekNumber)
        paintWeekNumbers(painter, picture);
    paintBorder(painter, picture);
    painter.restore();
}

} // namespace nuvra::art
