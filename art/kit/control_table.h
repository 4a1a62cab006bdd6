#pragma once

#include "art/skin.h"
#include "platform/twips.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

class QAbstractButton;
class QAccessibleEvent;
class QLineEdit;
class QTextEdit;

namespace nuvra::kit {

class ButlerChannel;
class SkinButton;

enum class ControlKind {
    Button,   // a SkinButton
    CheckBox, // a checkable SkinButton
    Tab,      // a page tab: a checkable SkinButton that listeners hear as a tab
    Label,    // text a listener reads (QLabel)
    Field,    // a one-line entry (QLineEdit)
    List,     // a list of lines (QListWidget), in the skin's list style
    Panel,    // an area with hover help only; it may carry other controls
    Picture,  // a picture that tells a state (a label named by its spoken name)
    Choice,   // one item of a fixed list (a QComboBox that cannot be typed into)
    Table,    // rows and columns over a model the window sets (QTableView)
    // A list of lines over a model the window sets (QListView), in the skin's list style; its
    // rows are of one height, so that a list of many thousand lines lays out at once.
    ListView,
    // Read-only text of several lines wrapped at words (QTextEdit), its scroll bar shown only
    // while the pointer is over it; listeners read its text as its value.
    TextBox,
};

// What a text is to the reader; the kit turns it into a font and a colour of the one palette.
enum class TextRole {
    Plain,    // the toolkit's own
    Value,    // values the user reads, in the toolkit's size
    Heading,  // a state's headline
    Title,    // a question or a field's big caption
    Body,     // help, legends, a setting's name
    Strong,   // a short prompt
    Caption,  // what a list holds, above it
    Hint,     // an instruction in a quieter voice
    Detail,   // the detail under a headline
    Note,     // a count or another quiet figure
    Accent,   // a message of the program in the accent colour
    Marker,   // a small mode marker
    Empty,    // what an empty list says
    Result,   // a result in the display's colour; its size follows the model (setTextPoints)
    Field,    // a field's text on the display's back
    Entry,    // a small rounded entry field
    Formula,  // a formula in the fixed-width face
    Shortcut, // the big letter of a shortcut's notice
    Notice,   // the words of a notice
    Tip,      // a tooltip's words
};

// What a panel paints under its controls.
enum class Fill {
    None,       // see-through
    Body,       // the window's body colour
    Panel,      // the raised panel colour
    Pane,       // a rounded pane
    SunkenPane, // a rounded pane sunk into the body (lists, results)
    Rule,       // a thin line in the quiet text colour (a fraction's bar)
};

// One control of a window as its table declares it; a row names only what it needs:
//   {.name = "cmdCopy", .kind = ControlKind::Button, .rect = {…}, .caption = "Copy",
//    .hover = "…", .picture = art::Picture::FunctionKey}
struct ControlSpec {
    std::string_view name; // objectName, unique in its window
    ControlKind kind = ControlKind::Panel;
    platform::TwipsRect rect{};
    // The row it lies on (an earlier row of the same table); the window when empty.
    std::string_view parent{};
    std::string_view caption{}; // what the control shows
    // What a listener hears for a control that shows no text ("Close").
    std::string_view spoken{};
    // The help sentence for the Butler bar, also the accessible description (the tooltip is
    // the description of a control without one).
    std::string_view hover{};
    // Shown by the tooltip window while the pointer is over the control, centred above it and
    // moved by tooltipShift.
    std::string_view tooltip{};
    platform::TwipsPoint tooltipShift{};
    art::Picture picture = art::Picture::None;
    TextRole role = TextRole::Plain;
    Qt::Alignment align{}; // a label's or text box's alignment; the toolkit's when empty
    bool wrap = false;     // a label's words wrap
    // The pointer goes through to what lies beneath (rings, covers, texts over a panel).
    bool clickThrough = false;
    Fill fill = Fill::None;
    // A choice's items, in list order.
    std::span<const std::string_view> items{};
};

// The controls built from a table, found by name.
class Controls {
public:
    QWidget* widget(std::string_view name) const;
    SkinButton* button(std::string_view name) const;
    // The control as its kind's class; a wrong class is a broken table, caught in debug builds.
    template <typename T> T* as(std::string_view name) const
    {
        T* control = qobject_cast<T*>(widget(name));
        Q_ASSERT_X(control, "kit::Controls::as", "the control is of another class");
        return control;
    }
    bool contains(std::string_view name) const { return m_widgets.contains(name); }

private:
    friend Controls buildControls(QWidget&, std::span<const ControlSpec>, ButlerChannel&);
    std::map<std::string_view, QWidget*> m_widgets;
};

// Builds every control of the table on the parent (or on the row it names): its objectName, its
// place (through the one twips conversion), its text, text role and alignment, accessible name
// and description, its picture, fill and click-through, and its hover help (the Butler text
// and the tooltip). The window connects what the controls do.
Controls buildControls(QWidget& parent, std::span<const ControlSpec> table, ButlerChannel& butler);

// While it lives, changes to controls that no listener has met yet (a window being built) are
// not told to assistive technology: a window of sixty controls would otherwise send some two
// hundred events at once, and a screen reader flooded so drops what matters (the notice that
// the window opened).
class AccessibilityHold {
public:
    AccessibilityHold();
    ~AccessibilityHold();
    AccessibilityHold(const AccessibilityHold&) = delete;
    AccessibilityHold& operator=(const AccessibilityHold&) = delete;

private:
    void (*m_previous)(QAccessibleEvent*);
};

// Gives a widget the hover help of a control that is not built from a table.
void addHoverHelp(QWidget& widget, const QString& text, ButlerChannel& butler,
                  const QString& tooltip = {}, platform::TwipsPoint tooltipShift = {});

// A control's help that changes with what it shows: its description and its Butler text.
void setHoverHelp(QWidget& widget, const QString& text, ButlerChannel& butler);
// ... and its tooltip as well (none when empty).
void setHoverHelp(QWidget& widget, const QString& text, const QString& tooltip,
                  ButlerChannel& butler);
// A button's or a picture's state picture (an indicator that shows the chosen mode).
void setPicture(QWidget& control, art::Picture picture);
// While suspended, the window's controls show no tooltips (they would cover its field).
void suspendTooltips(QWidget& window, bool suspended);

// The font and colour of a role, for a widget made outside a table.
void applyTextRole(QWidget& widget, TextRole role);
// A Result's size, which the model chooses for the length of what it shows.
void setTextPoints(QWidget& widget, qreal points);
// A text box's text and alignment, replaced only when either changed (no redraw otherwise).
void setBoxText(QTextEdit& box, const QString& text, Qt::Alignment alignment);
// A panel's colour, for a swatch that shows a model's colour.
void fillWith(QWidget& widget, const QColor& colour);
// A field's back, ink and selection, for a window whose colours follow a scheme.
void setFieldColours(QWidget& field, const QColor& back, const QColor& ink,
                     const QColor& selection);

// A popup menu in the skin's colours (the menu owner's popups, a control's own menus).
void applyMenuStyle(QWidget& menu);

// Typed characters pass through the field only when accepts(key, text before the key) says so;
// keys that type nothing (arrows, Delete, Tab, Escape) are the field's own. Control characters
// (Ctrl+V's among them) are typed characters too, so a filter that refuses them keeps the
// clipboard keys out; text pasted by the context menu goes around the filter and is the
// window's to read. The window beeps or not through its own filter.
void filterTypedKeys(QLineEdit& field, std::function<bool(QChar key, const QString& text)> accepts);

// These keys pressed in the control press the button instead (Enter on a list's line for the
// command that uses it); the control keeps its other keys.
void pressOnKeys(QWidget& control, std::initializer_list<Qt::Key> keys, QAbstractButton& button);

// A card that slides over a window: its body, its texts and its flat accent buttons.
void applyCardStyle(QWidget& card);
// A small accent mark on a card (a pointer, a handle).
void applyAccentMarkStyle(QWidget& mark);

QString qs(std::string_view text);

// One table from several, so that a window that builds its parts from generated rows (a grid
// of keys) still holds one table.
template <std::size_t... N> constexpr auto joinTables(const std::array<ControlSpec, N>&... tables)
{
    std::array<ControlSpec, (N + ...)> joined{};
    std::size_t next = 0;
    ((std::copy(tables.begin(), tables.end(), joined.begin() + next), next += N), ...);
    return joined;
}

} // namespace nuvra::kit
