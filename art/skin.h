#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// Every picture of the skin is drawn here, as vector art, so it stays crisp at any scale.
namespace nuvra::art {

enum class KeyStyle { Digit, Operator, Equals, Cancel, Function };
enum class TitleButton { Menu, Minimise, Close };
enum class StackGlyph { Roll, Swap, Drop };

QColor displayColour();
QColor errorColour();

// A rectangle with corners rounded by `radius`, for filling, outlining or clipping.
QPainterPath roundedPath(const QRectF& rect, qreal radius);

// A chevron of two round-capped strokes around `centre`: its tip `depth` ahead in `direction`,
// its arms `depth` behind and `spread` to either side (the pointers of lists, spinners and
// pull-out panels).
enum class ChevronDirection { Up, Down, Left, Right };
void paintChevron(QPainter& painter, QPointF centre, ChevronDirection direction, qreal depth,
                  qreal spread, const QColor& colour, qreal penWidth);

void paintFrameBody(QPainter& painter, const QRectF& body, qreal titleBarHeight);
void paintTitleButton(QPainter& painter, const QRectF& rect, TitleButton kind, bool hovered);
void paintKey(QPainter& painter, const QRectF& rect, KeyStyle style, const QString& label,
              bool pressed, bool hovered);
void paintDisplay(QPainter& painter, const QRectF& rect);
// The strips laid over the display and the keypad: copy/paste and the exit question.
void paintStrip(QPainter& painter, const QRectF& rect);
void paintUnderline(QPainter& painter, const QRectF& rect);
void paintStackPanel(QPainter& painter, const QRectF& rect);
void paintStackCommand(QPainter& painter, const QRectF& rect, StackGlyph glyph, bool lit);
// The settings gear and the always-on-top pin of the display corners.
void paintGear(QPainter& painter, const QRectF& rect, bool hovered);
void paintPin(QPainter& painter, const QRectF& rect, bool checked);

// The confirmations of the popup window: a copy, the two hotkeys, a toolbox shortcut.
enum class PopupPicture { Copy, AltR, ShiftR, Shortcut, Plain };
void paintPopup(QPainter& painter, const QRectF& rect, PopupPicture picture);
// The words a popup picture shows, in reading order ("Alt + R", "Hide or bring back Nuvra");
// none for the pictures without words.
QStringList popupWords(PopupPicture picture);
// A sunken pane inside a window (the pages, the pull-out bar, a result field).
void paintPane(QPainter& painter, const QRectF& rect, bool sunken);
// The rounded shape of the tooltip window.
void paintTooltip(QPainter& painter, const QRectF& rect);
// A symbol written x_y: x in the painter's font, y as its subscript, smaller and lower ("m_p",
// "λ_c,p"; the first "_" splits). Centred in `rect` in the painter's pen, as large as fits.
void paintSymbol(QPainter& painter, const QRectF& rect, const QString& xy);

// The pictures a control of a window's table can carry; buttons draw the hot form ("_h") while
// the pointer is over them or they are held down.
enum class Picture {
    None,
    MenuButton,
    Minimise,
    Close,
    Gear,
    Pin,
    DigitKey,
    OperatorKey,
    EqualsKey,
    CancelKey,
    FunctionKey,
    StackRoll,
    StackSwap,
    StackDrop,
    PanelToggle, // checked: the panel is open and the arrow points back
    TextButton,  // a flat button with its text
    StripItem,   // a choice of the strips over the display: its text alone
    Waiting,     // the operand strip's indicators
    Done,
    Invalid,
    PageTab,   // a page tab or an option; checked while its page shows or it is chosen
    Indicator, // a state shown in a pill (the angular system), pressed for its menu
    Highlight, // the lit ring around the key under the pointer
    ListHint,  // what an empty list says over itself
    SpinUp,    // the arrows beside a number field that step its value
    SpinDown,
    // The tool windows' commands, each a glyph on a small square button: copy (two sheets),
    // refresh (a circling arrow), and those of a list of values: add the calculator's value (a
    // plus), paste, send to the calculator (an arrow into a display), cut, remove the selected
    // item (a minus) and clear the list.
    Copy,
    Refresh,
    ListAdd,
    ListPaste,
    ListSend,
    ListCut,
    ListRemove,
    ListClear,
    // The tool windows' pictures: a key showing its text as a symbol (x_y, see paintSymbol),
    // the bar under the key the pointer is over, the page view toggle (two pages, checked one
    // tall page), a sample number printed with no, 2, 4 or all decimals, and the grouping toggle
    // ("1000", checked "1,000").
    SymbolKey,
    HoverMarker,
    PageLayout,
    DecimalsNone,
    DecimalsTwo,
    DecimalsFour,
    DecimalsAll,
    Grouping,
};

struct PictureState {
    bool down = false;
    bool hot = false;
    bool checked = false;
};

void paintPicture(QPainter& painter, const QRectF& rect, Picture picture, const QString& text,
                  PictureState state);

// The update window of both programs: its body, and the emblem of the state it shows in
// `emblem`. While downloading, `bar` shows `progress` (0 to 1); a negative progress is a length
// nobody announced, drawn as moving stripes at `busyPhase` (0 to 1). The bottom strip, the
// window's grip, is drawn when `grip` is not empty.
enum class UpdatePicture { Front, Checking, Available, UpToDate, Error, Downloading };
void paintUpdateWindow(QPainter& painter, const QRectF& rect, UpdatePicture picture,
                       const QRectF& emblem, const QRectF& bar, qreal progress, qreal busyPhase,
                       const QRectF& grip);

// The program's icon, drawn at the usual sizes.
QIcon applicationIcon();

} // namespace nuvra::art
