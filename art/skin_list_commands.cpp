/*
 * Paints the glyph buttons of a list's commands and the refresh button: a rounded square back in
 * glyphButtonBack's colour, then one line-drawn glyph chosen by the picture, in the accent-light
 * ink while hot. The back is painted before the switch, so a picture with no case gets the bare
 * square. sheet supplies the folded-paper outline that the Copy glyph draws twice.
 */
#include "art/palette.h"
#include "art/skin.h"
#include "art/skin_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nuvra::art {
namespace {

// A sheet of paper with a folded corner, its top-left at `at`, `w` by `h`.
QPainterPath sheet(QPointF at, qreal w, qreal h)
{
    // The top-right corner is cut off along a diagonal 35% of the width on each leg: w = 12 gives
    // a fold of 4.2.
    const qreal fold = w * 0.35;
    QPainterPath path(at);
    path.lineTo(at + QPointF(w - fold, 0));
    path.lineTo(at + QPointF(w, fold));
    path.lineTo(at + QPointF(w, h));
    path.lineTo(at + QPointF(0, h));
    path.closeSubpath();
    return path;
}

} // namespace

void paintListCommandPicture(QPainter& painter, const QRectF& rect, Picture picture,
                             PictureState state)
{
    const bool hot = isHot(state);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    // A square one pixel smaller than the shorter side, centred in the rect; its corner radius is
    // a quarter of the side.
    const QRectF face(rect.center().x() - side / 2 + 0.5, rect.center().y() - side / 2 + 0.5,
                      side - 1, side - 1);
    const QColor back = glyphButtonBack(state);
    painter.fillPath(roundedPath(face, side * 0.25), back);

    const QColor ink = hot ? palette::accentLight() : palette::glyph();
    const qreal pen = std::max<qreal>(1.2, side * 0.09);
    painter.setPen(QPen(ink, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The glyph drops half a pixel while held; r, 27% of the side, sets every glyph's size.
    const QPointF c = face.center() + QPointF(0, state.down ? 0.5 : 0.0);
    const qreal r = side * 0.27;
    switch (picture) {
    case Picture::ListAdd:
        painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
        painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
        break;
    case Picture::ListRemove:
        painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
        break;
    case Picture::ListClear: {
        // A cross in a ring: everything goes.
        painter.drawEllipse(c, r * 1.05, r * 1.05);
        const qreal x = r * 0.45;
        painter.drawLine(c + QPointF(-x, -x), c + QPointF(x, x));
        painter.drawLine(c + QPointF(-x, x), c + QPointF(x, -x));
        break;
    }
    case Picture::Copy: {
        // Two sheets, one over the other.
        const qreal w = r * 1.2;
        const qreal h = r * 1.5;
        // With w = 1.2·r and h = 1.5·r the back sheet spans −r to 0.2·r across and the front one
        // −0.2·r to r, ending at the corner (r, r); filling the front with the button's back hides
        // the back sheet's outline where they overlap.
        painter.drawPath(sheet(c + QPointF(-r, -r), w, h));
        painter.setBrush(back);
        painter.drawPath(sheet(c + QPointF(r - w, r - h), w, h));
        break;
    }
    case Picture::ListPaste: {
        // A clipboard: its board and the clip across its top.
        const QRectF board(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.9);
        painter.drawRoundedRect(board, side * 0.05, side * 0.05);
        painter.setBrush(ink);
        // The clip is filled with the ink and straddles the board's top edge, starting 0.25·r
        // above it.
        painter.drawRect(QRectF(c.x() - r * 0.4, board.top() - r * 0.25, r * 0.8, r * 0.45));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(c + QPointF(-r * 0.4, r * 0.1), c + QPointF(r * 0.4, r * 0.1));
        painter.drawLine(c + QPointF(-r * 0.4, r * 0.55), c + QPointF(r * 0.4, r * 0.55));
        break;
    }
    case Picture::ListCut: {
        // Scissors: two rings and the crossing blades.
        const qreal ring = r * 0.35;
        const QPointF left = c + QPointF(-r * 0.55, r * 0.6);
        const QPointF right = c + QPointF(r * 0.55, r * 0.6);
        painter.drawEllipse(left, ring, ring);
        painter.drawEllipse(right, ring, ring);
        // Each blade runs from the top of one ring to the opposite side above the centre, so the
        // two cross.
        painter.drawLine(left + QPointF(ring * 0.6, -ring * 0.8), c + QPointF(r * 0.45, -r));
        painter.drawLine(right + QPointF(-ring * 0.6, -ring * 0.8), c + QPointF(-r * 0.45, -r));
        break;
    }
    case Picture::ListSend: {
        // An arrow into the calculator's display.
        const QRectF display(c.x() + r * 0.1, c.y() - r * 0.75, r * 0.9, r * 1.5);
        painter.drawRoundedRect(display, side * 0.04, side * 0.04);
        const QPointF tip = c + QPointF(r * 0.05, 0);
        painter.drawLine(c + QPointF(-r, 0), tip);
        painter.drawLine(tip, tip + QPointF(-r * 0.45, -r * 0.45));
        painter.drawLine(tip, tip + QPointF(-r * 0.45, r * 0.45));
        break;
    }
    case Picture::Refresh: {
        // Three quarters of a circle, the arrow head at its open end pointing the way it turns.
        QPainterPath arc;
        const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
        arc.arcMoveTo(circle, 60);
        arc.arcTo(circle, 60, 270);
        painter.drawPath(arc);
        // The arc starts at 60° and turns 270° counter-clockwise to 330°, leaving the quarter on
        // the right open; the head sits at the start.
        const qreal angle = 60 * M_PI / 180;
        const QPointF tip(c.x() + r * std::cos(angle), c.y() - r * std::sin(angle));
        // ahead is the clockwise tangent at that point in screen coordinates, where y grows
        // downward, so the head points out of the arc into the gap; across is ahead turned a
        // quarter.
        const QPointF ahead(std::sin(angle), std::cos(angle));
        const QPointF across(-ahead.y(), ahead.x());
        const qreal head = r * 0.7;
        QPainterPath arrow;
        // The triangle reaches 0.7·head ahead of the tip and is 1.2·head wide at its base,
        // 0.3·head behind; it is filled with no pen so the stroke width does not blunt it.
        arrow.moveTo(tip + ahead * head * 0.7);
        arrow.lineTo(tip - ahead * head * 0.3 + across * head * 0.6);
        arrow.lineTo(tip - ahead * head * 0.3 - across * head * 0.6);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(arrow);
        break;
    }
    default:
        break;
    }
    painter.restore();
}

} // namespace nuvra::art
