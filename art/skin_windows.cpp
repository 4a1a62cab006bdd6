/*
 * Paints the window chrome: the frame body and title bar, the title buttons, the display, strip,
 * underline, stack panel, panes and tooltips, the popups, and the gear, pin and panel toggle
 * pictures. Most painters save the painter, turn on antialiasing and restore it, so they can be
 * layered in any order. paintWindowPiecePicture maps a Picture and its state onto these painters.
 * paintPopup takes its text from popupWords. Outlines are inset half a pixel so one-pixel edges
 * fall on pixel centres.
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

void paintFrameBody(QPainter& painter, const QRectF& body, qreal titleBarHeight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = 9.0;
    const QPainterPath outline = roundedPath(body.adjusted(0.5, 0.5, -0.5, -0.5), radius);
    // The top is 12% lighter than the body colour and fades to it at the bottom.
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, palette::body().lighter(112));
    fill.setColorAt(1.0, palette::body());
    painter.fillPath(outline, fill);
    // The title bar rectangle is square; clipping it to the outline gives its top the frame's
    // rounded corners. A height of 0 fills nothing.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), titleBarHeight),
                     palette::titleBar());
    painter.setClipping(false);
    // The edge goes on last so neither fill covers it.
    painter.setPen(QPen(palette::bodyEdge(), 1.0));
    painter.drawPath(outline);
    painter.restore();
}

void paintTitleButton(QPainter& painter, const QRectF& rect, TitleButton kind, bool hovered)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect.center();
    // The hover disc's radius is 1.5r, or 0.48 of the shorter side, so it stays inside rect. The
    // glyphs reach about 0.7r to 0.8r from the centre.
    const qreal r = std::min(rect.width(), rect.height()) * 0.32;
    QColor ink = hovered ? palette::text() : palette::mutedText();
    // Close has its own hover colour and the other kinds share buttonHot; an unhovered button
    // draws no disc.
    if (hovered && kind == TitleButton::Close)
        painter.setBrush(palette::closeHot());
    else if (hovered)
        painter.setBrush(palette::buttonHot());
    else
        painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c, r * 1.5, r * 1.5);
    // Line width grows with the button, with a floor of 1.2.
    painter.setPen(QPen(ink, std::max<qreal>(1.2, r * 0.35), Qt::SolidLine, Qt::RoundCap));
    switch (kind) {
    case TitleButton::Close:
        painter.drawLine(c + QPointF(-r, -r) * 0.7, c + QPointF(r, r) * 0.7);
        painter.drawLine(c + QPointF(-r, r) * 0.7, c + QPointF(r, -r) * 0.7);
        break;
    case TitleButton::Minimise:
        // Minimise is a single bar half r below the centre.
        painter.drawLine(c + QPointF(-r * 0.8, r * 0.5), c + QPointF(r * 0.8, r * 0.5));
        break;
    case TitleButton::Menu:
        // Three bars at -0.6r, 0 and 0.6r.
        for (int i = -1; i <= 1; ++i)
            painter.drawLine(c + QPointF(-r * 0.8, i * r * 0.6), c + QPointF(r * 0.8, i * r * 0.6));
        break;
    }
    painter.restore();
}

void paintDisplay(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = roundedPath(rect, 6.0);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    // The bottom is 25% lighter than the top.
    fill.setColorAt(0.0, palette::displayBack());
    fill.setColorAt(1.0, palette::displayBack().lighter(125));
    painter.fillPath(path, fill);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    painter.drawPath(path);
    painter.restore();
}

void paintStrip(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The strip's fill is near opaque, and its accent edge is inset half a pixel.
    painter.fillPath(roundedPath(rect, 5.0), palette::withAlpha(palette::strip(), 245));
    painter.setPen(QPen(palette::withAlpha(palette::accent(), 140), 1.0));
    painter.drawPath(roundedPath(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5.0));
    painter.restore();
}

void paintUnderline(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius of half the height makes the ends fully round.
    painter.fillPath(roundedPath(rect, rect.height() / 2), displayColour());
    painter.restore();
}

void paintStackPanel(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect, 6.0), palette::displayBack());
    painter.restore();
}

void paintGear(QPainter& painter, const QRectF& rect, bool hovered)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect.center();
    // Sixteen points alternate between radius r and 0.72r every 22.5 degrees. Straight sides join
    // them, giving eight pointed teeth.
    const qreal r = std::min(rect.width(), rect.height()) * 0.42;
    QPainterPath gear;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 2; ++i) {
        const qreal angle = i * M_PI / kTeeth;
        const qreal radius = (i % 2 == 0) ? r : r * 0.72;
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(p);
        else
            gear.lineTo(p);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, r * 0.32, r * 0.32);
    // Subtracting the hole leaves the centre unpainted, so the background shows through.
    painter.fillPath(gear.subtracted(hole), hovered ? displayColour() : palette::idleGlyph());
    painter.restore();
}

void paintPin(QPainter& painter, const QRectF& rect, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect.center();
    const qreal r = std::min(rect.width(), rect.height()) * 0.36;
    // Checked fills the head with the ink; unchecked only outlines it.
    const QColor ink = checked ? displayColour() : palette::idleGlyph();
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(checked ? ink : Qt::transparent);
    // The head is centred 0.35r above the centre with radius 0.55r, so its lowest point is 0.2r
    // below. The stem runs from there to r below.
    painter.drawEllipse(QPointF(c.x(), c.y() - r * 0.35), r * 0.55, r * 0.55);
    painter.drawLine(QPointF(c.x(), c.y() + r * 0.2), QPointF(c.x(), c.y() + r));
    painter.restore();
}

// The first string is the caption and a second one is the line under it. Shortcut and Plain give
// an empty list; paintPopup calls front() only for the three kinds that have words.
QStringList popupWords(PopupPicture picture)
{
    switch (picture) {
    case PopupPicture::Copy:
        return {"Copied"};
    case PopupPicture::AltR:
        return {"Alt + R", "Hide or bring back Nuvra"};
    case PopupPicture::ShiftR:
        return {"Ctrl + Shift + R", "Bring back Nuvra"};
    case PopupPicture::Shortcut:
    case PopupPicture::Plain:
        break;
    }
    return {};
}

void paintPopup(QPainter& painter, const QRectF& rect, PopupPicture picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill and edge share radius 14, and the edge sits half a pixel further in than the fill.
    painter.fillPath(roundedPath(rect.adjusted(1, 1, -1, -1), 14.0),
                     palette::withAlpha(palette::body(), 240));
    painter.setPen(QPen(palette::withAlpha(palette::accent(), 120), 1.2));
    painter.drawPath(roundedPath(rect.adjusted(1.5, 1.5, -1.5, -1.5), 14.0));
    // top is the upper band, from 12% to 62% of the height; the text below uses the next 30%.
    const QRectF top(rect.left(), rect.top() + rect.height() * 0.12, rect.width(),
                     rect.height() * 0.5);
    QFont font = painter.font();
    font.setBold(true);
    switch (picture) {
    case PopupPicture::Copy: {
        // Two sheets, the front one carrying lines of text.
        const qreal w = top.height() * 0.45;
        const QRectF back(top.center().x() - w * 0.35, top.top() + top.height() * 0.12, w, w * 1.2);
        // The front sheet is the back one moved 0.3w left and 0.25w down. Drawn second and filled
        // with the body colour, it hides the part of the back sheet it overlaps, so the order
        // matters.
        const QRectF front = back.translated(-w * 0.3, w * 0.25);
        painter.setPen(QPen(palette::mutedText(), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(back, 3, 3);
        painter.setBrush(palette::body());
        painter.setPen(QPen(displayColour(), 1.8));
        painter.drawRoundedRect(front, 3, 3);
        for (int i = 1; i <= 3; ++i) {
            // Three lines sit at 1/4.5, 2/4.5 and 3/4.5 of the front sheet's height, inset 0.2w at
            // each side.
            const qreal y = front.top() + front.height() * i / 4.5;
            painter.drawLine(QPointF(front.left() + w * 0.2, y),
                             QPointF(front.right() - w * 0.2, y));
        }
        font.setPixelSize(static_cast<int>(rect.height() * 0.13));
        painter.setFont(font);
        painter.setPen(palette::text());
        painter.drawText(QRectF(rect.left(), top.bottom(), rect.width(), rect.height() * 0.3),
                         Qt::AlignCenter, popupWords(picture).front());
        break;
    }
    case PopupPicture::AltR:
    case PopupPicture::ShiftR: {
        const QStringList words = popupWords(picture);
        const QString& keys = words.front();
        // AltR's keys are drawn at 0.2 of the height; ShiftR's longer keys are drawn at 0.13.
        font.setPixelSize(
            static_cast<int>(rect.height() * (picture == PopupPicture::AltR ? 0.2 : 0.13)));
        painter.setFont(font);
        painter.setPen(displayColour());
        painter.drawText(top, Qt::AlignCenter, keys);
        font.setPixelSize(static_cast<int>(rect.height() * 0.09));
        // The subtitle is smaller than the keys and not bold.
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(palette::glyph());
        painter.drawText(QRectF(rect.left(), top.bottom(), rect.width(), rect.height() * 0.3),
                         Qt::AlignCenter, words.back());
        break;
    }
    case PopupPicture::Shortcut:
    case PopupPicture::Plain:
        break;
    }
    painter.restore();
}

void paintPane(QPainter& painter, const QRectF& rect, bool sunken)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // Sunken panes use the display back with a dark edge; raised ones use the panel colour with
    // the body edge.
    painter.fillPath(roundedPath(face, 5.0), sunken ? palette::displayBack() : palette::panel());
    painter.setPen(QPen(sunken ? QColor(0, 0, 0, 150) : palette::bodyEdge(), 1.0));
    painter.drawPath(roundedPath(face, 5.0));
    painter.restore();
}

void paintTooltip(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius of height/2.4 rounds the ends to nearly half circles.
    painter.fillPath(roundedPath(rect.adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2.4),
                     palette::strip());
    painter.restore();
}



void paintWindowPiecePicture(QPainter& painter, const QRectF& rect, Picture picture,
                             PictureState state)
{
    const bool hot = isHot(state);
    switch (picture) {
    case Picture::MenuButton:
        paintTitleButton(painter, rect, TitleButton::Menu, hot);
        return;
    case Picture::Minimise:
        paintTitleButton(painter, rect, TitleButton::Minimise, hot);
        return;
    case Picture::Close:
        paintTitleButton(painter, rect, TitleButton::Close, hot);
        return;
    case Picture::Gear:
        paintGear(painter, rect, hot);
        return;
    case Picture::Pin:
        // The pin lights on state.hot directly, where the other pieces use isHot(state).
        paintPin(painter, rect, state.checked || state.hot);
        return;
    case Picture::PanelToggle: {
        // Closed: an arrow that points out of the frame; open: one that points back.
        const qreal d = rect.height() * 0.22;
        paintChevron(painter, rect.center(),
                     state.checked ? ChevronDirection::Left : ChevronDirection::Right, d * 0.6, d,
                     hot ? palette::accent() : palette::mutedText(), 1.6);
        return;
    }
    default:
        return;
    }
}

} // namespace nuvra::art
