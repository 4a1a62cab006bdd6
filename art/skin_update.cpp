/*
 * Paints the update window: the frame, a glow in the state's colour, a round emblem for the update
 * state, a progress bar while downloading and a drag grip. paintUpdateWindow draws these in that
 * order, each over the earlier ones, and calls paintUpdateEmblem for the emblem. The caller
 * supplies every sub-rectangle, and an empty bar or grip rect skips that part. Error takes the
 * error colour, UpToDate the success colour, and every other state the accent.
 */
#include "art/palette.h"
#include "art/skin.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace nuvra::art {
namespace {

// An arrow from `from` to `to` with its head at `to`.
void drawArrow(QPainter& painter, QPointF from, QPointF to, qreal head)
{
    // Each barb steps back head along the shaft and head across it. The two barbs therefore meet
    // the shaft at 45 degrees and are head × √2 long.
    painter.drawLine(from, to);
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    painter.drawLine(to, to - along * head + across * head);
    painter.drawLine(to, to - along * head - across * head);
}

void paintUpdateEmblem(QPainter& painter, const QRectF& emblem, UpdatePicture picture)
{
    const QPointF c = emblem.center();
    // r leaves a pixel of margin inside the emblem, and stroke follows r with a floor of 1.5. A
    // 48-pixel emblem gives r 23 and a stroke near 3.
    const qreal r = std::min(emblem.width(), emblem.height()) / 2.0 - 1.0;
    const qreal stroke = std::max<qreal>(1.5, r * 0.13);
    const QColor filled = picture == UpdatePicture::Error      ? palette::error()
                          : picture == UpdatePicture::UpToDate ? palette::success()
                                                               : palette::accent();
    // Available, Error and UpToDate get a filled disc with on-accent strokes; Front, Downloading
    // and Checking get a tinted ring with accent strokes. filled is read only on the solid path.
    const bool solid = picture == UpdatePicture::Available || picture == UpdatePicture::Error ||
                       picture == UpdatePicture::UpToDate;
    if (solid) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(filled);
        painter.drawEllipse(c, r, r);
        painter.setPen(
            QPen(palette::onAccent(), stroke * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.setBrush(palette::withAlpha(palette::accent(), 36));
        painter.setPen(QPen(palette::accent(), stroke * 0.6));
        painter.drawEllipse(c, r, r);
        painter.setPen(
            QPen(palette::accentLight(), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setBrush(Qt::NoBrush);
    const qreal a = r * 0.45;
    switch (picture) {
    case UpdatePicture::Front:
        drawArrow(painter, c + QPointF(0, a), c - QPointF(0, a), a * 0.55);
        break;
    case UpdatePicture::Available:
    case UpdatePicture::Downloading:
        // A downward arrow stops at 0.7a, above a tray line at 1.05a.
        drawArrow(painter, c - QPointF(0, a), c + QPointF(0, a * 0.7), a * 0.55);
        painter.drawLine(c + QPointF(-a, a * 1.05), c + QPointF(a, a * 1.05));
        break;
    case UpdatePicture::Checking: {
        // Two arrows chasing each other round the centre.
        const QRectF ring(c - QPointF(a, a), QSizeF(2 * a, 2 * a));
        for (int half = 0; half < 2; ++half) {
            // Arcs start at 20 and 200 degrees and sweep 130 each, leaving two 50-degree gaps. Qt
            // counts these angles in sixteenths of a degree, anticlockwise from three o'clock.
            const qreal start = 20.0 + half * 180.0;
            painter.drawArc(ring, static_cast<int>(start * 16), 130 * 16);
            const qreal end = (start + 130.0) * M_PI / 180.0;
            // Screen y grows downward, so the sine is negated to put the tip on the arc's end.
            // tangent is the direction of increasing angle there. Each barb steps back 0.45a along
            // it and 0.3a out or in along the radius.
            const QPointF tip = c + QPointF(std::cos(end) * a, -std::sin(end) * a);
            const QPointF tangent(-std::sin(end), -std::cos(end));
            const QPointF radial(std::cos(end), -std::sin(end));
            painter.drawLine(tip, tip - tangent * a * 0.45 + radial * a * 0.3);
            painter.drawLine(tip, tip - tangent * a * 0.45 - radial * a * 0.3);
        }
        break;
    }
    case UpdatePicture::UpToDate: {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-a * 0.95, 0.05 * a));
        tick.lineTo(c + QPointF(-a * 0.25, a * 0.7));
        tick.lineTo(c + QPointF(a * 0.95, -a * 0.6));
        painter.drawPath(tick);
        break;
    }
    case UpdatePicture::Error:
        // A bar runs from a above the centre to a quarter a below it. The dot at 0.8a is drawn
        // with no pen and an on-accent fill.
        painter.drawLine(c - QPointF(0, a), c + QPointF(0, a * 0.25));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::onAccent());
        painter.drawEllipse(c + QPointF(0, a * 0.8), stroke * 0.7, stroke * 0.7);
        break;
    }
}

} // namespace

void paintUpdateWindow(QPainter& painter, const QRectF& rect, UpdatePicture picture,
                       const QRectF& emblem, const QRectF& bar, qreal progress, qreal busyPhase,
                       const QRectF& grip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A title bar height of 0 leaves the body without a title strip.
    paintFrameBody(painter, rect, 0);
    // A wash of the state's colour behind the emblem.
    const QColor wash = picture == UpdatePicture::Error      ? palette::error()
                        : picture == UpdatePicture::UpToDate ? palette::success()
                                                             : palette::accent();
    QRadialGradient glow(emblem.center(), emblem.width() * 1.6);
    glow.setColorAt(0.0, palette::withAlpha(wash, 60));
    glow.setColorAt(1.0, palette::withAlpha(wash, 0));
    // The glow is clipped to the frame's rounded inside so it does not show past the corners;
    // clipping is lifted before the emblem.
    painter.setClipPath(roundedPath(rect.adjusted(1, 1, -1, -1), 8.0));
    painter.fillRect(rect, glow);
    painter.setClipping(false);
    paintUpdateEmblem(painter, emblem, picture);

    if (picture == UpdatePicture::Downloading && !bar.isEmpty()) {
        const QPainterPath track = roundedPath(bar, bar.height() / 2);
        painter.fillPath(track, palette::displayBack());
        painter.setClipPath(track);
        // A non-negative progress draws a fill clamped to 0..1. A negative one means the size is
        // unknown and draws moving stripes instead.
        if (progress >= 0) {
            QRectF done = bar;
            done.setWidth(bar.width() * std::clamp<qreal>(progress, 0.0, 1.0));
            painter.fillPath(roundedPath(done, bar.height() / 2), palette::accent());
        } else {
            // Stripes that move as bytes arrive.
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette::accent());
            // Stripes are step wide with a period of two steps, and busyPhase's fraction slides
            // them by up to one period. Phase 0 and phase 1 therefore look alike and the motion
            // loops. With a 6-pixel bar, step is 18 and phase 0.25 shifts the stripes by 9.
            const qreal step = bar.height() * 3;
            const qreal shift = std::fmod(busyPhase, 1.0) * step * 2;
            // Starting two steps left of the bar keeps the slanted stripes over the left end for
            // any shift; the track clip trims the rest.
            for (qreal x = bar.left() - 2 * step + shift; x < bar.right(); x += step * 2) {
                QPolygonF stripe;
                stripe << QPointF(x, bar.bottom()) << QPointF(x + step, bar.bottom())
                       << QPointF(x + step + bar.height(), bar.top())
                       << QPointF(x + bar.height(), bar.top());
                painter.drawPolygon(stripe);
            }
        }
        // The edge is drawn after the clip is lifted and inset half a pixel, so its one-pixel line
        // is not cut off.
        painter.setClipping(false);
        painter.setPen(QPen(palette::bodyEdge(), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(bar.adjusted(0.5, 0.5, -0.5, -0.5), bar.height() / 2));
    }

    if (!grip.isEmpty()) {
        painter.setPen(QPen(palette::faintText(), 1.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF mid = grip.center();
        for (int i = -1; i <= 1; ++i)
            painter.drawLine(mid + QPointF(-14, i * 3.0), mid + QPointF(14, i * 3.0));
    }
    painter.restore();
}

} // namespace nuvra::art
