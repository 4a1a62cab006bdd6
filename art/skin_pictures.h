#pragma once

#include "art/skin.h"

class QPainter;

// The painters of the picture families that paintPicture hands each picture to; a painter
// draws nothing for a picture of another family.
namespace nuvra::art {

// Buttons draw the hot form while the pointer is over them or they are held down.
inline bool isHot(PictureState state)
{
    return state.hot || state.down;
}

// The back of a small glyph button (a spinner's arrow, a list's command, the page view
// toggle): lit while hot, darker while held down.
QColor glyphButtonBack(PictureState state);

// `text` centred in `rect`, bold at `pointSize`, in `ink`: the caption of a button or a pill.
void drawCaption(QPainter& painter, const QRectF& rect, qreal pointSize, const QColor& ink,
                 const QString& text);

// The frame's title buttons, the display corners' gear and pin, the panel toggle.
void paintWindowPiecePicture(QPainter& painter, const QRectF& rect, Picture picture,
                             PictureState state);
// The keypad's keys, the stack commands, the text buttons, strip items and page tabs, and the
// ring around the key under the pointer.
void paintKeyPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                     PictureState state);
// The operand strip's indicators, the state pill and the empty list's hint.
void paintIndicatorPicture(QPainter& painter, const QRectF& rect, Picture picture,
                           const QString& text, PictureState state);
// The glyph buttons of a list's commands (add, paste, send, copy, cut, remove, clear).
void paintListCommandPicture(QPainter& painter, const QRectF& rect, Picture picture,
                             PictureState state);
// The tool windows' symbol keys, hover marker, page view toggle, decimals samples and grouping
// toggle.
void paintToolPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                      PictureState state);

} // namespace nuvra::art
