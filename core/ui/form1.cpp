/*
 * Builds the main window: the display label, the RPN marker, the settings gear and the pin, a
 * keypad of skinned buttons built from spec tables, and the copy/paste and exit strips. Keys reach
 * keyDown and keyUp through an event filter on the keypad surface. They go to the keypad input,
 * whose outcome either acts on this window (the exit strip, copy, paste) or is emitted as
 * windowCommand for the windows around. After each change render() redraws everything from the
 * session's display value and the keypad input. The entry and typing fields exist only after
 * completeSetup, and render checks for them.
 */
#include "core/ui/form1.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/kit/spoken_surface.h"
#include "art/palette.h"
#include "art/skin.h"
#include "core/ui/qt_keys.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <functional>

namespace nuvra::core::ui {

using kit::ControlKind;
using kit::ControlSpec;
using platform::twipsRect;
using platform::twipsToPixels;
using Pic = art::Picture;

namespace {

// The exit strip's top in window twips; it is 1080 twips tall.
constexpr int kExitStripTopTwips = 770;
// The copy/paste strip's top, 480 twips tall, so it lies over the display panel.
constexpr int kCopyPasteTopTwips = 200;
// Used both as the keypad surface's accessible description and as its hover help.
constexpr std::string_view kWelcomeText =
    "Welcome to Nuvra. Hover over buttons to know what they do. Hope you enjoy.";
constexpr std::string_view kDisplayText = "The results / answers will be displayed here.";
// Shared by the copy/paste strip and each of its three items, so the help stays the same anywhere
// on the strip.
constexpr std::string_view kCopyPasteText = "Copy to clipboard or Paste from clipboard.";

// The keypad: five columns at 90, 600, 1110, 1620 and 2130 twips, rows at 855, 1395, 1935 and
// 2475; backspace ends the first row, the sign key sits beside 0, equals spans two rows.
// clang-format off
constexpr std::array<ControlSpec, 19> kKeypad{{
    {.name = "cmd7", .kind = ControlKind::Button, .rect = {90, 855, 465, 480}, .caption = "7",
     .hover = "The Number / Digit 7.", .picture = Pic::DigitKey},
    {.name = "cmd8", .kind = ControlKind::Button, .rect = {600, 855, 465, 480}, .caption = "8",
     .hover = "The Number / Digit 8.", .picture = Pic::DigitKey},
    {.name = "cmd9", .kind = ControlKind::Button, .rect = {1110, 855, 465, 480}, .caption = "9",
     .hover = "The Number / Digit 9.", .picture = Pic::DigitKey},
    {.name = "cmdDIVIDE", .kind = ControlKind::Button, .rect = {1620, 855, 465, 480},
     .caption = "\u00f7", .hover = "Divide the values.", .picture = Pic::OperatorKey},
    {.name = "cmdBK", .kind = ControlKind::Button, .rect = {2130, 855, 465, 480},
     .caption = "\u232b", .spoken = "Backspace",
     .hover = "Backspace. Erase the last digit on the display.", .picture = Pic::FunctionKey},
    {.name = "cmd4", .kind = ControlKind::Button, .rect = {90, 1395, 465, 480}, .caption = "4",
     .hover = "The Number / Digit 4.", .picture = Pic::DigitKey},
    {.name = "cmd5", .kind = ControlKind::Button, .rect = {600, 1395, 465, 480}, .caption = "5",
     .hover = "The Number / Digit 5.", .picture = Pic::DigitKey},
    {.name = "cmd6", .kind = ControlKind::Button, .rect = {1110, 1395, 465, 480}, .caption = "6",
     .hover = "The Number / Digit 6.", .picture = Pic::DigitKey},
    {.name = "cmdMULTIPLY", .kind = ControlKind::Button, .rect = {1620, 1395, 465, 480},
     .caption = "\u00d7", .hover = "Multiply the values.", .picture = Pic::OperatorKey},
    {.name = "cmdCancel", .kind = ControlKind::Button, .rect = {2130, 1395, 465, 480},
     .caption = "C", .hover = "Cancel the operation.", .picture = Pic::CancelKey},
    {.name = "cmd1", .kind = ControlKind::Button, .rect = {90, 1935, 465, 480}, .caption = "1",
     .hover = "The Number / Digit 1.", .picture = Pic::DigitKey},
    {.name = "cmd2", .kind = ControlKind::Button, .rect = {600, 1935, 465, 480}, .caption = "2",
     .hover = "The Number / Digit 2.", .picture = Pic::DigitKey},
    {.name = "cmd3", .kind = ControlKind::Button, .rect = {1110, 1935, 465, 480}, .caption = "3",
     .hover = "The Number / Digit 3.", .picture = Pic::DigitKey},
    {.name = "cmdSubtract", .kind = ControlKind::Button, .rect = {1620, 1935, 465, 480},
     .caption = "\u2212", .hover = "Subtract the values.", .picture = Pic::OperatorKey},
    {.name = "cmdEQUALS", .kind = ControlKind::Button, .rect = {2130, 1935, 465, 1020},
     .caption = "=", .hover = "Solve and display the value", .picture = Pic::EqualsKey},
    {.name = "cmd0", .kind = ControlKind::Button, .rect = {90, 2475, 465, 480}, .caption = "0",
     .hover = "The Number / Digit 0.", .picture = Pic::DigitKey},
    {.name = "cmdSIGN", .kind = ControlKind::Button, .rect = {600, 2475, 465, 480},
     .caption = "\u00b1", .spoken = "Change sign", .picture = Pic::FunctionKey},
    {.name = "cmdDOT", .kind = ControlKind::Button, .rect = {1110, 2475, 465, 480}, .caption = ".",
     .picture = Pic::DigitKey},
    {.name = "cmdADD", .kind = ControlKind::Button, .rect = {1620, 2475, 465, 480}, .caption = "+",
     .hover = "Add the values.", .picture = Pic::OperatorKey},
}};
// clang-format on

// The operation of each key of kKeypad, in the same order.
constexpr std::array<KeypadButton, 19> kKeypadButtons{
    KeypadButton::Digit7,    KeypadButton::Digit8,   KeypadButton::Digit9, KeypadButton::Divide,
    KeypadButton::Backspace, KeypadButton::Digit4,   KeypadButton::Digit5, KeypadButton::Digit6,
    KeypadButton::Multiply,  KeypadButton::Cancel,   KeypadButton::Digit1, KeypadButton::Digit2,
    KeypadButton::Digit3,    KeypadButton::Subtract, KeypadButton::Equals, KeypadButton::Digit0,
    KeypadButton::Sign,      KeypadButton::Dot,      KeypadButton::Add,
};

// The settings gear and the always-on-top pin in the display's top-left corner.
// clang-format off
constexpr std::array<ControlSpec, 2> kCornerButtons{{
    {.name = "cmdmnu", .kind = ControlKind::Button, .rect = {150, 130, 210, 210},
     .spoken = "Settings", .hover = "Displays the Settings Panel.",
     .tooltip = "View Settings (Ctrl+Z)", .picture = Pic::Gear},
    {.name = "aotmstr", .kind = ControlKind::CheckBox, .rect = {390, 130, 210, 210},
     .spoken = "Always on top", .picture = Pic::Pin},
}};
// clang-format on

// The copy/paste strip's choices; the underline goes under the one the pointer is over.
// clang-format off
constexpr std::array<ControlSpec, 3> kCopyPasteItems{{
    {.name = "copypaste_back", .kind = ControlKind::Button, .rect = {260, 60, 240, 330},
     .caption = "\u2039", .spoken = "Back", .hover = kCopyPasteText, .picture = Pic::StripItem},
    {.name = "copypaste_copy", .kind = ControlKind::Button, .rect = {630, 60, 860, 330},
     .caption = "Copy", .hover = kCopyPasteText, .picture = Pic::StripItem},
    {.name = "copypaste_paste", .kind = ControlKind::Button, .rect = {1700, 60, 930, 330},
     .caption = "Paste", .hover = kCopyPasteText, .picture = Pic::StripItem},
}};
// clang-format on

// clang-format off
constexpr std::array<ControlSpec, 3> kExitStripItems{{
    {.name = "killfr_q", .kind = ControlKind::Label, .rect = {0, 120, Form1::kWidthTwips, 330},
     .caption = "Exit Nuvra?", .role = kit::TextRole::Title, .align = Qt::AlignCenter},
    {.name = "killfr_n", .kind = ControlKind::Button, .rect = {370, 540, 948, 330}, .caption = "No",
     .picture = Pic::StripItem},
    {.name = "killfr_y", .kind = ControlKind::Button, .rect = {1440, 540, 840, 330},
     .caption = "Yes", .picture = Pic::StripItem},
}};
// clang-format on

} // namespace

// The shown text on the display panel, in the size and colour the display value chose. A label
// to assistive technology, so the shown text is read and followed.
class DisplayLabel : public QLabel {
public:
    // The object name lets the display be found by name.
    explicit DisplayLabel(QWidget* parent) : QLabel(parent) { setObjectName("lblnumber"); }

    // The text is set only when it differs. Colour, size and top are stored and used by the next
    // paint, which update() requests.
    void show(const QString& text, const QColor& colour, int points, int topTwips)
    {
        if (text != this->text())
            setText(text);
        m_colour = colour;
        m_points = points;
        m_topTwips = topTwips;
        update();
    }

    // Mouse hooks set by Form1. Each is empty until set, and then the event does nothing.
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onRelease;
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        art::paintDisplay(painter, rect());
        QFont font = painter.font();
        font.setPointSize(m_points);
        painter.setFont(font);
        painter.setPen(m_colour);
        // The label's top follows the font step; the display panel starts 90 twips down.
        const int top = twipsToPixels(m_topTwips - 90) - twipsToPixels(60);
        // The text box is inset 75 twips on each side and runs from that top to the label's
        // bottom.
        const QRect textRect(twipsToPixels(75), top, width() - twipsToPixels(150), height() - top);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignTop, text());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (onPress)
            onPress(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (onRelease)
            onRelease(event);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (onDoubleClick)
            onDoubleClick();
    }

private:
    QColor m_colour;
    // Defaults until the first show() call supplies the display value's font.
    int m_points = 20;
    int m_topTwips = 315;
};

// The background of the copy/paste strip and the exit strip.
class StripWidget : public QWidget {
public:
    // Only paints; its children are the strip's items.
    StripWidget(const char* name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Inset two pixels on the left and right of the widget.
        art::paintStrip(painter, QRectF(rect()).adjusted(2, 0, -2, 0));
    }
};

namespace {

// The line drawn under the strip choice the pointer or keys point at.
class Underline : public QWidget {
public:
    Underline(const char* name, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        // Presses and hovers pass through to the strip items underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        art::paintUnderline(painter, rect());
    }
};

} // namespace

// Widgets are created in stacking order: the keypad surface first, then the display, the marker,
// the corner buttons, the keys and the strips. The strips come last, so they lie above the keys.
Form1::Form1(Session& session, KeypadInput& keys, ButlerChannel& butler, QWidget* parent)
    : QWidget(parent), m_session(session), m_keys(keys), m_butler(butler)
{
    setObjectName("Form1");
    setGeometry(twipsRect(kLeftTwips, kTopTwips, kWidthTwips, kHeightTwips));
    // Only what the children and skin paint is shown; the window's own background stays clear.
    setAttribute(Qt::WA_TranslucentBackground);

    // The surface covers the whole window and takes the keyboard focus for the keypad. Every key
    // event is read through this window's event filter.
    m_surface = new kit::SpokenSurface(this);
    m_surface->setObjectName("main_bg");
    m_surface->setGeometry(rect());
    m_surface->setFocusPolicy(Qt::StrongFocus);
    m_surface->installEventFilter(this);
    m_surface->setAccessibleName("Keypad");
    m_surface->setAccessibleDescription(kit::qs(kWelcomeText));
    kit::addHoverHelp(*m_surface, kit::qs(kWelcomeText), m_butler);

    m_display = new DisplayLabel(this);
    m_display->setGeometry(twipsRect(90, 90, 2505, 690));
    m_display->setAccessibleDescription(kit::qs(kDisplayText));
    kit::addHoverHelp(*m_display, kit::qs(kDisplayText), m_butler);
    // Any press or release on the display sends the focus back to the keypad. A right-button
    // release also opens the copy/paste strip.
    m_display->onPress = [this](QMouseEvent*) { FocusKeypad(); };
    m_display->onRelease = [this](QMouseEvent* event) {
        FocusKeypad();
        if (event->button() == Qt::RightButton)
            openCopyPasteStrip();
    };
    m_display->onDoubleClick = [this] {
        // The sign changes on a double-click only while Ctrl is held.
        if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
            m_keys.keypad(KeypadButton::Sign);
            // An empty outcome still tells the windows around that the value changed.
            emit windowCommand(KeyOutcome{});
            render();
        }
    };

    // Mouse-transparent, so clicks reach what lies beneath it. render() shows it only in RPN mode.
    m_rpnMarker = new QLabel("RPN", this);
    m_rpnMarker->setObjectName("RPN_ToggleEx");
    m_rpnMarker->setGeometry(twipsRect(660, 140, 500, 200));
    kit::applyTextRole(*m_rpnMarker, kit::TextRole::Marker);
    m_rpnMarker->setAttribute(Qt::WA_TransparentForMouseEvents);

    const kit::Controls corner = kit::buildControls(*this, kCornerButtons, m_butler);
    m_settingsButton = corner.button("cmdmnu");
    connect(m_settingsButton, &kit::SkinButton::clicked, this, [this] {
        // The tooltip is hidden before the panel request goes out.
        m_butler.HideTooltip();
        emit settingsPanelRequested();
    });
    m_alwaysOnTopBox = corner.button("aotmstr");
    // Checked before the toggled handler is connected, so this starting state emits no
    // alwaysOnTopToggled from here.
    m_alwaysOnTopBox->setChecked(true);
    connect(m_alwaysOnTopBox, &kit::SkinButton::toggled, this, [this](bool onTop) {
        m_alwaysOnTop = onTop;
        emit alwaysOnTopToggled(m_alwaysOnTop);
        FocusKeypad();
    });

    buildKeypad();
    buildStrips();

    // Hidden buttons for Alt+1, Alt+2, Alt+3 and the immediate end without saving.
    for (int i = 1; i <= 3; ++i) {
        // The & in each caption gives the button an Alt+digit mnemonic. They stay hidden, and
        // nothing is connected to them here; keyDown handles Alt+1 to Alt+3 itself.
        auto* button = new QPushButton(QString("&%1").arg(i), this);
        button->setObjectName(QString("shr_%1").arg(i));
        button->hide();
    }
    auto* exitButton = new QPushButton(this);
    exitButton->setObjectName("cmdExit");
    exitButton->hide();
    // A click on this hidden button ends the program at once.
    connect(exitButton, &QPushButton::clicked, this, [this] { emit endAtOnce(); });

    // Draws the starting state before the window is shown.
    render();
}

// Index i pairs each entry of kKeypad with the same entry of kKeypadButtons and with
// m_keyWidgets[i], so the two tables must keep the same order and length. render() depends on that
// pairing too.
void Form1::buildKeypad()
{
    const kit::Controls keys = kit::buildControls(*this, kKeypad, m_butler);
    for (std::size_t i = 0; i < kKeypad.size(); ++i) {
        kit::SkinButton* key = keys.button(kKeypad[i].name);
        // How far a key's face drops while it is pressed.
        key->setDropOffsetTwips(kPressOffsetTwips);
        const KeypadButton button = kKeypadButtons[i];
        // Each key calls keypadReleased with its own operation when it is clicked.
        connect(key, &kit::SkinButton::clicked, this, [this, button] { keypadReleased(button); });
        m_keyWidgets[i] = key;
    }
}

void Form1::buildStrips()
{
    m_copyPaste = new StripWidget("copypaste_box", this);
    m_copyPaste->setGeometry(twipsRect(0, kCopyPasteTopTwips, kWidthTwips, 480));
    m_copyPaste->setAccessibleDescription(kit::qs(kCopyPasteText));
    kit::addHoverHelp(*m_copyPaste, kit::qs(kCopyPasteText), m_butler);
    // Filtered so that pointer moves over the strip's bare background hide the underline.
    m_copyPaste->installEventFilter(this);
    m_copyPasteUnderline = new Underline("copypaste_under", m_copyPaste);
    m_copyPasteUnderline->hide();
    const kit::Controls items = kit::buildControls(*m_copyPaste, kCopyPasteItems, m_butler);
    for (const ControlSpec& spec : kCopyPasteItems) {
        kit::SkinButton* item = items.button(spec.name);
        connect(item, &kit::SkinButton::hovered, this, [this, item] {
            // The underline sits one pixel below the hovered item, as wide as the item and 45
            // twips tall.
            m_copyPasteUnderline->setGeometry(item->x(), item->geometry().bottom() + 1,
                                              item->width(), twipsToPixels(45));
            m_copyPasteUnderline->show();
        });
    }
    // Copy puts the shown text on the clipboard and closes the strip through the session. render()
    // then hides the strip.
    connect(items.button("copypaste_copy"), &kit::SkinButton::clicked, this, [this] {
        CopyShownText();
        emit copied();
        m_session.display.closeCopyPasteStrip();
        render();
        FocusKeypad();
    });
    connect(items.button("copypaste_paste"), &kit::SkinButton::clicked, this, [this] {
        // pasteFromClipboard already renders and returns the focus; the empty outcome then tells
        // the windows around about the change.
        pasteFromClipboard();
        emit windowCommand(KeyOutcome{});
    });
    connect(items.button("copypaste_back"), &kit::SkinButton::clicked, this, [this] {
        m_session.display.closeCopyPasteStrip();
        render();
        FocusKeypad();
    });
    // Hidden until render() finds the strip open in the display value.
    m_copyPaste->hide();

    m_exitStrip = new StripWidget("killfr", this);
    m_exitStrip->setGeometry(twipsRect(0, kExitStripTopTwips, kWidthTwips, 1080));
    const kit::Controls choices = kit::buildControls(*m_exitStrip, kExitStripItems, m_butler);
    // Both choices are wired the same way. Hovering moves the underline, which also changes the
    // choice; a click sets the choice and carries it out at once.
    for (const bool yes : {false, true}) {
        kit::SkinButton* choice = choices.button(yes ? "killfr_y" : "killfr_n");
        connect(choice, &kit::SkinButton::hovered, this, [this, yes] { moveExitUnderline(yes); });
        connect(choice, &kit::SkinButton::clicked, this, [this, yes] {
            m_exitOnYes = yes;
            activateExitChoice();
        });
    }
    m_exitUnderline = new Underline("killfr_u", m_exitStrip);
    // The underline starts under No, so Enter cancels unless the choice is moved.
    moveExitUnderline(false);
    m_exitStrip->hide();
}

// Runs its body once. The entry field is the guard, and render() tests it before it touches either
// field. The entry field stays hidden and read-only; it only mirrors the display value's entry
// text.
void Form1::completeSetup()
{
    if (m_entryText)
        return;
    m_entryText = new QLineEdit(this);
    m_entryText->setObjectName("txtnumber");
    m_entryText->setReadOnly(true);
    m_entryText->hide();
    m_typingBox = new QLineEdit(this);
    m_typingBox->setObjectName("txtUSR");
    // Only digits are accepted, and an empty box is allowed.
    m_typingBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_typingBox));
    m_typingBox->setGeometry(twipsRect(150, 120, 1200, 250));
    m_typingBox->hide();
    // textEdited fires only on user edits, not on setText, so the setText in render() does not
    // feed back here.
    connect(m_typingBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_session.display.setTypingBox(text.toStdString());
        emit windowCommand(KeyOutcome{});
        render();
    });
    // The box hides itself when editing ends: on Enter or when the focus leaves.
    connect(m_typingBox, &QLineEdit::editingFinished, this, [this] { m_typingBox->hide(); });
    render();
}

void Form1::FocusKeypad()
{
    m_surface->setFocus(Qt::OtherFocusReason);
}

// Creates the fields if needed, shows the typing box and focuses it. The cursor is then put at the
// end with nothing selected.
void Form1::Setfocus_End()
{
    completeSetup();
    m_typingBox->show();
    m_typingBox->setFocus(Qt::OtherFocusReason);
    m_typingBox->end(false);
}

// The keypad input is told the strip is open so that its keys act on the strip. The focus returns
// to the surface, so those keys reach keyDown.
void Form1::openExitStrip()
{
    m_exitStrip->show();
    m_exitStrip->raise();
    m_keys.setExitStripOpen(true);
    FocusKeypad();
}

// The focus is not moved here; activateExitChoice does that on No.
void Form1::closeExitStrip()
{
    m_exitStrip->hide();
    m_keys.setExitStripOpen(false);
}

// The strip's visibility is the only record of whether it is open.
bool Form1::exitStripOpen() const
{
    return m_exitStrip->isVisible();
}

// The strip opens through the session's display value; render() then shows it and raises it.
void Form1::openCopyPasteStrip()
{
    m_session.display.openCopyPasteStrip();
    render();
}

void Form1::CopyShownText()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The clipboard is cleared before the display's shown text is put on it.
    clipboard->setText(QString::fromStdString(m_session.display.shown()));
}

void Form1::pasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    // The keypad input decides what to take from the clipboard text.
    m_keys.PasteNumber(text.toStdString());
    render();
    FocusKeypad();
}

void Form1::moveExitUnderline(bool toYes)
{
    // The choice follows the underline, so a hover or arrow key also changes what Enter or a click
    // carries out.
    m_exitOnYes = toYes;
    // Under Yes at 1440 (840 wide), under No at 370 (950 wide).
    m_exitUnderline->setGeometry(toYes ? twipsRect(1440, 900, 840, 45)
                                       : twipsRect(370, 900, 950, 45));
    // The underline is shown in case it was hidden before.
    m_exitUnderline->show();
}

// On Yes the strip stays open and only exitConfirmed is emitted. On No the strip closes, the
// keypad input hears that it closed, and the focus goes back to the keypad.
void Form1::activateExitChoice()
{
    if (m_exitOnYes) {
        emit exitConfirmed();
        return;
    }
    closeExitStrip();
    emit exitCancelled();
    FocusKeypad();
}

// A clicked key runs through the keypad input like a typed key. The windows around are told, the
// window is redrawn and the focus returns to the keypad.
void Form1::keypadReleased(KeypadButton button)
{
    m_keys.keypad(button);
    emit windowCommand(KeyOutcome{});
    render();
    FocusKeypad();
}

void Form1::keyDown(QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::AltModifier) && event.key() >= Qt::Key_1 && event.key() <= Qt::Key_3) {
        // Alt+1 to Alt+3 go straight to the keypad input as 1 to 3; Qt::Key_2 minus Qt::Key_0
        // gives 2.
        emit windowCommand(m_keys.altDigit(event.key() - Qt::Key_0));
        return;
    }
    const std::optional<KeyCode> code = keyCodeFor(event.key());
    // A held Ctrl or Shift whose key-up went elsewhere (a system-wide key grab, another window
    // taking the focus mid-chord) would turn the next letter into a shortcut: a key that comes
    // without that modifier first counts as the key-up that was missed.
    const bool modifierKey = code == KeyCode::Control || code == KeyCode::Shift;
    const bool staleCtrl = m_keys.ctrlHeld() && !(modifiers & Qt::ControlModifier);
    const bool staleShift = m_keys.shiftHeld() && !(modifiers & Qt::ShiftModifier);
    if (!modifierKey && (staleCtrl || staleShift)) {
        // KeyUp() stands in for the missed release. A modifier that the event still shows as held
        // is then pressed again. For example, with Ctrl and Shift recorded but only Shift in the
        // event, Ctrl is dropped and Shift is kept.
        const bool ctrlStillHeld = m_keys.ctrlHeld() && !staleCtrl;
        const bool shiftStillHeld = m_keys.shiftHeld() && !staleShift;
        m_keys.KeyUp();
        if (ctrlStillHeld)
            m_keys.KeyDown(KeyCode::Control);
        if (shiftStillHeld)
            m_keys.KeyDown(KeyCode::Shift);
    }
    KeyOutcome outcome;
    if (code)
        outcome = m_keys.KeyDown(*code, modifiers & Qt::ShiftModifier);
    // The typed character is tried only when the key gave no command, and never while Alt is held.
    if (outcome.command == WindowCommand::None && !(modifiers & Qt::AltModifier)) {
        if (const char typed = typedCharacter(event))
            outcome = m_keys.KeyPress(typed);
    }
    switch (outcome.command) {
    case WindowCommand::None:
        break;
    // The underline moves only when it changes side.
    case WindowCommand::ExitStripLeft:
        if (m_exitOnYes)
            moveExitUnderline(false);
        break;
    case WindowCommand::ExitStripRight:
        if (!m_exitOnYes)
            moveExitUnderline(true);
        break;
    // Enter or another activating key carries out the underlined choice.
    case WindowCommand::ActivateExitStrip:
        activateExitChoice();
        break;
    case WindowCommand::OpenExitStrip:
        openExitStrip();
        break;
    case WindowCommand::CopyShownText:
        CopyShownText();
        break;
    case WindowCommand::PasteNumber:
        pasteFromClipboard();
        break;
    default:
        break;
    }
    // The windows around hear of every key, also the ones handled here (as no command), so that
    // the menu can follow what the key changed (the mode after Shift+M).
    const bool handledHere = outcome.command == WindowCommand::ExitStripLeft ||
                             outcome.command == WindowCommand::ExitStripRight ||
                             outcome.command == WindowCommand::ActivateExitStrip ||
                             outcome.command == WindowCommand::OpenExitStrip ||
                             outcome.command == WindowCommand::CopyShownText ||
                             outcome.command == WindowCommand::PasteNumber;
    emit windowCommand(handledHere ? KeyOutcome{} : outcome);
    render();
    // The keypad takes the focus back unless the outcome asks to keep it where it is.
    if (!outcome.keepFocus)
        FocusKeypad();
}

// Every non-repeat key release goes to the keypad input and is redrawn, since it may end a shown
// press.
void Form1::keyUp()
{
    m_keys.KeyUp();
    render();
}

// Only events on the keypad surface and the copy/paste strip are watched.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_surface) {
            keyDown(*static_cast<QKeyEvent*>(event));
            // Key events on the surface are consumed here and go no further.
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (watched == m_surface) {
            // Auto-repeat releases are consumed without effect, so a held key gives one keyUp when
            // it is really released.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                keyUp();
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Keys released while another window has the focus never come up here.
        if (watched == m_surface)
            m_keys.KeyUp();
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_surface) {
            FocusKeypad();
            // A press on the bare surface focuses the keypad and lets the windows around react.
            emit keypadSurfacePressed();
        }
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        // Over the keypad surface: the gear back to normal, no tooltip, no underline.
        if (watched == m_surface) {
            m_settingsButton->setHot(false);
            m_copyPasteUnderline->hide();
            m_butler.HideTooltip();
        } else if (watched == m_copyPaste) {
            m_copyPasteUnderline->hide();
        }
        break;
    default:
        break;
    }
    // The base filter is still called for every event, including those handled above (except
    // consumed keys), so they still reach the watched widget.
    return QWidget::eventFilter(watched, event);
}

// Rebuilds everything shown from the session and the keypad input; it is called after each change.
// The display text, colour and font come from the display value.
void Form1::render()
{
    const DisplayValue& display = m_session.display;
    const Rgb colour = display.shownColour();
    const QString shown = QString::fromStdString(display.shown());
    m_display->show(shown, QColor(colour.red, colour.green, colour.blue), display.font().points,
                    display.font().topTwips);
    // A screen reader says the shown text once, whenever it changes.
    m_surface->setSpokenText(shown);
    // The entry and typing fields exist only after completeSetup.
    if (m_entryText) {
        // Only a change is set: every setting of a field's text is an event for assistive
        // technology, and a flood of them makes a screen reader drop what matters.
        const QString entry = QString::fromStdString(display.entry());
        if (m_entryText->text() != entry)
            m_entryText->setText(entry);
        const QString typing = QString::fromStdString(display.typingBox());
        // A focused typing box is not overwritten, so text the user is typing is not replaced.
        if (!m_typingBox->hasFocus() && m_typingBox->text() != typing)
            m_typingBox->setText(typing);
    }
    const std::optional<KeypadButton> pressed = m_keys.pressedButton();
    const bool rpn = m_session.engine.rpnMode;
    for (std::size_t i = 0; i < m_keyWidgets.size(); ++i) {
        kit::SkinButton* key = m_keyWidgets[i];
        const KeypadButton button = kKeypadButtons[i];
        // Only the key the keypad input reports as pressed is drawn down.
        key->setShownDown(pressed == button);
        // In RPN mode the equals key is captioned ENTER.
        if (button == KeypadButton::Equals)
            key->setText(rpn ? "ENTER" : "=");
        // The dot key cannot be pressed while the decimals mode is None.
        if (button == KeypadButton::Dot)
            key->setPressable(display.settings().decimalsMode != DecimalsMode::None);
    }
    m_rpnMarker->setVisible(rpn);
    // The strip's visibility follows the display value, and an open strip is raised above the
    // keys.
    m_copyPaste->setVisible(display.copyPasteStripOpen());
    if (display.copyPasteStripOpen())
        m_copyPaste->raise();
    // Emitted at the end of every redraw.
    emit rendered();
}

} // namespace nuvra::core::ui
