/*
 * Draws the status pictures: a ring holding a tick, an exclamation mark or three dots for Done,
 * Invalid and Waiting; a translucent pill with a caption for Indicator; and a list glyph over
 * wrapped text for ListHint. Each case wraps its drawing in save and restore, so the painter's
 * settings come back unchanged, and any other picture draws nothing.
 */
#include "art/palette.h"
#include "art/skin.h"
#include "art/skin_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace nuvra::art {

void paintIndicatorPicture(QPainter& painter, const QRectF& rect, Picture picture,
                           const QString& text, PictureState state)
{
    const bool hot = isHot(state);
    switch (picture) {
    case Picture::Waiting:
    case Picture::Done:
    case Picture::Invalid: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(rect.width(), rect.height());
        // The ring sits in the centred square on the shorter side, one pixel in on every side: a
        // 20 by 16 rect gives side 16 and a 14 by 14 disc.
        const QRectF disc(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1,
                          side - 2, side - 2);
        const QColor ink = picture == Picture::Invalid ? palette::error()
                           : picture == Picture::Done  ? palette::accent()
                                                       : palette::mutedText();
        // The stroke grows with the picture but stays at least 1.2 pixels wide; at side 16 it is
        // 1.44.
        painter.setPen(QPen(ink, std::max<qreal>(1.2, side * 0.09), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc);
        const QPointF c = disc.center();
        const qreal r = side * 0.22;
        if (picture == Picture::Done) {
            painter.drawLine(c + QPointF(-r, 0), c + QPointF(-r * 0.25, r * 0.75));
            painter.drawLine(c + QPointF(-r * 0.25, r * 0.75), c + QPointF(r, -r * 0.7));
        } else if (picture == Picture::Invalid) {
            painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r * 0.25));
            painter.drawPoint(c + QPointF(0, r * 0.85));
        } else {
            // Three dots 0.9·r apart; drawPoint with the round-capped pen makes each a dot as wide
            // as the pen.
            for (int i = -1; i <= 1; ++i)
                painter.drawPoint(c + QPointF(i * r * 0.9, 0));
        }
        painter.restore();
        return;
    }
    case Picture::Indicator: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in so the one-pixel outline falls on whole pixels; the corner radius is
        // half the face's height, and the fill is the accent at alpha 60 when hot, 30 otherwise.
        const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(hot ? palette::accentLight() : palette::accent(), 1.0));
        painter.setBrush(palette::withAlpha(palette::accent(), hot ? 60 : 30));
        painter.drawPath(roundedPath(face, face.height() / 2));
        drawCaption(painter, face, 8.0, hot ? palette::accentLight() : palette::accent(), text);
        painter.restore();
        return;
    }
    case Picture::ListHint: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The lines sit a little above centre to leave room for the text, which starts 1.4·r below
        // them, keeps a tenth of the width free on each side and wraps within 40% of the height.
        const QPointF c = rect.center() - QPointF(0, rect.height() * 0.08);
        const qreal r = std::min(rect.width(), rect.height()) * 0.09;
        painter.setPen(QPen(palette::faintText(), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i)
            painter.drawLine(c + QPointF(-r, i * r * 0.7), c + QPointF(r, i * r * 0.7));
        QFont font = painter.font();
        font.setPointSizeF(8.0);
        painter.setFont(font);
        painter.setPen(palette::faintText());
        const qreal margin = rect.width() * 0.1;
        painter.drawText(QRectF(rect.left() + margin, c.y() + r * 1.4, rect.width() - 2 * margin,
                                rect.height() * 0.4),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        painter.restore();
        return;
    }
    default:
        return;
    }
}

} // namespace nuvra::art
