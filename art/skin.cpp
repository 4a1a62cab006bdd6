/*
 * Sorts each Picture into a family and hands its painting to that family's painter, and holds the
 * helpers the painters share: the display and error colours, rounded paths, chevrons, the back of
 * a glyph button and bold centred captions. applicationIcon draws the icon at seven sizes, its
 * geometry in fractions of the size, so every size has the same proportions.
 */
#include "art/skin.h"

#include "art/palette.h"
#include "art/skin_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nuvra::art {
namespace {

enum class PictureFamily { None, WindowPiece, Key, Indicator, ListCommand, Tool };

// Every enumerator of Picture is listed, so adding one without a case here leaves it painted as
// nothing.
PictureFamily familyOf(Picture picture)
{
    switch (picture) {
    case Picture::None:
        return PictureFamily::None;
    case Picture::MenuButton:
    case Picture::Minimise:
    case Picture::Close:
    case Picture::Gear:
    case Picture::Pin:
    case Picture::PanelToggle:
        return PictureFamily::WindowPiece;
    case Picture::DigitKey:
    case Picture::OperatorKey:
    case Picture::EqualsKey:
    case Picture::CancelKey:
    case Picture::FunctionKey:
    case Picture::StackRoll:
    case Picture::StackSwap:
    case Picture::StackDrop:
    case Picture::TextButton:
    case Picture::StripItem:
    case Picture::PageTab:
    case Picture::Highlight:
    case Picture::SpinUp:
    case Picture::SpinDown:
        return PictureFamily::Key;
    case Picture::Waiting:
    case Picture::Done:
    case Picture::Invalid:
    case Picture::Indicator:
    case Picture::ListHint:
        return PictureFamily::Indicator;
    case Picture::ListAdd:
    case Picture::ListPaste:
    case Picture::ListSend:
    case Picture::Copy:
    case Picture::Refresh:
    case Picture::ListCut:
    case Picture::ListRemove:
    case Picture::ListClear:
        return PictureFamily::ListCommand;
    case Picture::SymbolKey:
    case Picture::HoverMarker:
    case Picture::PageLayout:
    case Picture::DecimalsNone:
    case Picture::DecimalsTwo:
    case Picture::DecimalsFour:
    case Picture::DecimalsAll:
    case Picture::Grouping:
        return PictureFamily::Tool;
    }
    // Reached only by a value outside the enumerators.
    return PictureFamily::None;
}

} // namespace

QColor displayColour()
{
    return palette::accent();
}

QColor errorColour()
{
    return palette::error();
}

QPainterPath roundedPath(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void paintChevron(QPainter& painter, QPointF centre, ChevronDirection direction, qreal depth,
                  qreal spread, const QColor& colour, qreal penWidth)
{
    QPointF ahead;
    switch (direction) {
    case ChevronDirection::Up:
        ahead = {0, -1};
        break;
    case ChevronDirection::Down:
        ahead = {0, 1};
        break;
    case ChevronDirection::Left:
        ahead = {-1, 0};
        break;
    case ChevronDirection::Right:
        ahead = {1, 0};
        break;
    }
    // across is ahead with x and y swapped, at right angles to it. For Right, centre (10, 10),
    // depth 3, spread 4: tip (13, 10), arms from (7, 6) and (7, 14).
    const QPointF across(ahead.y(), ahead.x());
    const QPointF tip = centre + ahead * depth;
    // Saved and restored so the pen and antialiasing do not leak to the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(centre - ahead * depth - across * spread, tip);
    painter.drawLine(tip, centre - ahead * depth + across * spread);
    painter.restore();
}

QColor glyphButtonBack(PictureState state)
{
    // The hover colour when isHot(state), and darkened by darker(130) while held down.
    const QColor back = isHot(state) ? palette::buttonHot() : palette::functionKey();
    return state.down ? back.darker(130) : back;
}

void drawCaption(QPainter& painter, const QRectF& rect, qreal pointSize, const QColor& ink,
                 const QString& text)
{
    // The painter's font and pen stay changed afterwards; a caller that needs the old ones saves
    // first.
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(pointSize);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignCenter, text);
}

void paintPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                  PictureState state)
{
    // Each family's painter gets the text only where its pictures show one.
    switch (familyOf(picture)) {
    case PictureFamily::None:
        return;
    case PictureFamily::WindowPiece:
        paintWindowPiecePicture(painter, rect, picture, state);
        return;
    case PictureFamily::Key:
        paintKeyPicture(painter, rect, picture, text, state);
        return;
    case PictureFamily::Indicator:
        paintIndicatorPicture(painter, rect, picture, text, state);
        return;
    case PictureFamily::ListCommand:
        paintListCommandPicture(painter, rect, picture, state);
        return;
    case PictureFamily::Tool:
        paintToolPicture(painter, rect, picture, text, state);
        return;
    }
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF body(size * 0.08, size * 0.04, size * 0.84, size * 0.92);
        painter.fillPath(roundedPath(body, size * 0.16), palette::body());
        const QRectF display(body.left() + size * 0.1, body.top() + size * 0.1,
                             body.width() - size * 0.2, size * 0.24);
        painter.fillPath(roundedPath(display, size * 0.06), displayColour());
        // Body width less the display's margins (0.2) and two gaps of 0.04, over three keys: (0.84
        // - 0.2 - 0.08) / 3 ≈ 0.187 of the size, about 9 px at 48.
        const qreal key = (body.width() - size * 0.2 - size * 0.08) / 3;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Rows start 0.08 below the display, whose bottom is at 0.38 of the size. At 48
                // the first row starts near 22 px and the second ends near 38, inside the body's
                // bottom at 46.
                const QRectF k(display.left() + col * (key + size * 0.04),
                               display.bottom() + size * 0.08 + row * (key * 0.8 + size * 0.04),
                               key, key * 0.8);
                // Only the last key of the lower row takes the error colour.
                painter.fillPath(roundedPath(k, size * 0.04),
                                 row == 1 && col == 2 ? errorColour() : palette::iconCell());
            }
        }
        // Painting ends before the pixmap is added, so the icon gets the finished drawing.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace nuvra::art
