/*
 * Paints the calculator's keys and the other key-like pictures. paintKeyPicture dispatches on the
 * picture: the five key pictures become a KeyStyle through keyStyleOf and go to paintKey, whose
 * face colour comes from keyFace; the three stack pictures go to paintStackCommand with the
 * checked state as its lit flag; the remaining cases are drawn inline. Every drawing case saves
 * and restores the painter around its work, and an unlisted picture draws nothing.
 */
#include "art/palette.h"
#include "art/skin.h"
#include "art/skin_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace nuvra::art {
namespace {

QColor keyFace(KeyStyle style)
{
    switch (style) {
    case KeyStyle::Digit:
        return palette::digitKey();
    case KeyStyle::Operator:
        return palette::operatorKey();
    case KeyStyle::Equals:
        return palette::accent();
    case KeyStyle::Cancel:
        return palette::cancelKey();
    case KeyStyle::Function:
        return palette::functionKey();
    }
    // Reached only for a value outside the listed styles; it falls back to the digit colour.
    return palette::digitKey();
}

KeyStyle keyStyleOf(Picture picture)
{
    switch (picture) {
    case Picture::OperatorKey:
        return KeyStyle::Operator;
    case Picture::EqualsKey:
        return KeyStyle::Equals;
    case Picture::CancelKey:
        return KeyStyle::Cancel;
    case Picture::FunctionKey:
        return KeyStyle::Function;
    default:
        return KeyStyle::Digit;
    }
}

} // namespace

void paintKey(QPainter& painter, const QRectF& rect, KeyStyle style, const QString& label,
              bool pressed, bool hovered)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is 28% of the outer rect's shorter side, so a 60 by 40 key gets 11.2.
    const qreal radius = std::min(rect.width(), rect.height()) * 0.28;
    const QRectF face = rect.adjusted(1, 1, -1, -1);
    QColor base = keyFace(style);
    // Hover lightens only a key not held down; a held key is darkened 30% whether hovered or not.
    if (hovered && !pressed)
        base = base.lighter(115);
    if (pressed)
        base = base.darker(130);
    // A soft shadow under a resting key; a pressed key sits flat in it.
    if (!pressed)
        painter.fillPath(roundedPath(face.translated(0, 1.2), radius), QColor(0, 0, 0, 110));
    // A resting key runs from 18% lighter at the top to its base colour, while a pressed one runs
    // the other way, from the base to 8% lighter, which reads as sunk.
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    fill.setColorAt(0.0, pressed ? base : base.lighter(118));
    fill.setColorAt(1.0, pressed ? base.lighter(108) : base);
    painter.fillPath(roundedPath(face, radius), fill);
    // A faint white rim half a pixel inside the face, so the one-pixel line lands on whole pixels;
    // dimmer when pressed.
    painter.setPen(QPen(QColor(255, 255, 255, pressed ? 10 : 28), 1.0));
    painter.drawPath(roundedPath(face.adjusted(0.5, 0.5, -0.5, -0.5), radius));

    QFont font = painter.font();
    // Short labels take half the face's height, capped at 42% of its width: a 58 by 38 face gives
    // min(19, 24.36), rounded to 19 pixels.
    font.setPixelSize(
        static_cast<int>(std::round(std::min(face.height() * 0.5, face.width() * 0.42))));
    if (label.size() > 2) {
        // Word labels ("ENTER") are fitted to the key's width.
        const qreal fitted = face.width() / (label.size() * 0.76);
        font.setPixelSize(
            std::max(6, static_cast<int>(std::round(std::min(fitted, face.height() * 0.3)))));
    }
    // Only digit keys use the regular weight; the equals key's accent face takes the onAccent ink.
    font.setBold(style != KeyStyle::Digit);
    painter.setFont(font);
    painter.setPen(style == KeyStyle::Equals ? palette::onAccent() : palette::text());
    painter.drawText(face, Qt::AlignCenter, label);
    painter.restore();
}

void paintStackCommand(QPainter& painter, const QRectF& rect, StackGlyph glyph, bool lit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A lit command gets an accent backdrop at alpha 70 and draws its glyph in the display colour.
    if (lit)
        painter.fillPath(roundedPath(rect, 4.0), palette::withAlpha(palette::accent(), 70));
    const QPointF c = rect.center();
    const qreal r = std::min(rect.width(), rect.height()) * 0.3;
    painter.setPen(QPen(lit ? displayColour() : palette::glyph(), 1.4, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case StackGlyph::Roll: {
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock: the
        // arc runs from 40° to 320°, leaving its gap on the right.
        painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 40 * 16, 280 * 16);
        // 0.7 radians is about 40°, the arc's start, where the two strokes of the head meet.
        const QPointF tip(c.x() + r * std::cos(0.7), c.y() - r * std::sin(0.7));
        painter.drawLine(tip, tip + QPointF(-r * 0.55, -r * 0.1));
        painter.drawLine(tip, tip + QPointF(0, -r * 0.55));
        break;
    }
    case StackGlyph::Swap:
        // Two opposed arrows: the upper runs right with a barb rising back from its right end, the
        // lower runs left with a barb falling back from its left end.
        painter.drawLine(c + QPointF(-r, -r * 0.4), c + QPointF(r, -r * 0.4));
        painter.drawLine(c + QPointF(r, -r * 0.4), c + QPointF(r * 0.5, -r * 0.8));
        painter.drawLine(c + QPointF(r, r * 0.4), c + QPointF(-r, r * 0.4));
        painter.drawLine(c + QPointF(-r, r * 0.4), c + QPointF(-r * 0.5, r * 0.8));
        break;
    case StackGlyph::Drop:
        // A downward arrow ending at 0.6·r, above a base line at r.
        painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r * 0.6));
        painter.drawLine(c + QPointF(0, r * 0.6), c + QPointF(-r * 0.5, r * 0.1));
        painter.drawLine(c + QPointF(0, r * 0.6), c + QPointF(r * 0.5, r * 0.1));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, r));
        break;
    }
    painter.restore();
}

void paintKeyPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                     PictureState state)
{
    const bool hot = isHot(state);
    switch (picture) {
    case Picture::DigitKey:
    case Picture::OperatorKey:
    case Picture::EqualsKey:
    case Picture::CancelKey:
    case Picture::FunctionKey:
        // The key takes down and hot separately, since it treats hover differently while pressed.
        paintKey(painter, rect, keyStyleOf(picture), text, state.down, state.hot);
        return;
    case Picture::StackRoll:
        paintStackCommand(painter, rect, StackGlyph::Roll, state.checked);
        return;
    case Picture::StackSwap:
        paintStackCommand(painter, rect, StackGlyph::Swap, state.checked);
        return;
    case Picture::StackDrop:
        paintStackCommand(painter, rect, StackGlyph::Drop, state.checked);
        return;
    case Picture::TextButton: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillPath(roundedPath(face, 4.0), hot ? palette::accentLight() : palette::accent());
        // The caption drops one pixel while the button is held down.
        drawCaption(painter, face.translated(0, state.down ? 1 : 0), 8.0, palette::onAccent(),
                    text);
        painter.restore();
        return;
    }
    case Picture::StripItem: {
        painter.save();
        // Strips taller than 20 pixels get the 11-point caption.
        drawCaption(painter, rect, rect.height() > 20 ? 11.0 : 10.0,
                    hot ? palette::accentLight() : palette::text(), text);
        painter.restore();
        return;
    }
    case Picture::PageTab: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        // Only a checked or hot tab gets a pill behind it; a checked tab also gets an accent
        // underline 36% of the face wide, 1.5 pixels above its bottom.
        if (state.checked || hot)
            painter.fillPath(roundedPath(face, face.height() / 2),
                             state.checked ? palette::operatorKey() : palette::buttonHot());
        drawCaption(painter, face, 8.0, state.checked ? palette::text() : palette::mutedText(),
                    text);
        if (state.checked) {
            const qreal w = face.width() * 0.18;
            painter.setPen(QPen(palette::accent(), 2.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(face.center().x() - w, face.bottom() - 1.5),
                             QPointF(face.center().x() + w, face.bottom() - 1.5));
        }
        painter.restore();
        return;
    }
    case Picture::Highlight: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = rect.adjusted(1.0, 1.0, -1.0, -1.0);
        const qreal radius = std::min(ring.width(), ring.height()) * 0.3;
        painter.setPen(QPen(palette::withAlpha(palette::accent(), 70), 2.0));
        painter.drawPath(roundedPath(ring, radius));
        painter.setPen(QPen(palette::withAlpha(palette::accentLight(), 170), 1.0));
        // The inner line is one pixel further in with a radius one less, so its corners stay
        // concentric with the outer two-pixel line.
        painter.drawPath(roundedPath(ring.adjusted(1.0, 1.0, -1.0, -1.0), radius - 1.0));
        painter.restore();
        return;
    }
    case Picture::SpinUp:
    case Picture::SpinDown: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillPath(roundedPath(face, std::min(face.width(), face.height()) * 0.3),
                         glyphButtonBack(state));
        // A chevron as wide as the face's height allows, so the two halves of a spinner read
        // as arrows even when each is only a few pixels high.
        const qreal half = std::min(face.width() * 0.22, face.height() * 0.4);
        // A 15 by 9 face gives half = min(3.3, 3.6) = 3.3; the chevron drops half a pixel while
        // held.
        paintChevron(painter, face.center() + QPointF(0, state.down ? 0.5 : 0.0),
                     picture == Picture::SpinUp ? ChevronDirection::Up : ChevronDirection::Down,
                     half * 0.5, half, hot ? palette::accentLight() : palette::glyph(), 1.4);
        painter.restore();
        return;
    }
    default:
        return;
    }
}

} // namespace nuvra::art
