#include "art/kit/control_table.h"

#include "art/kit/butler_channel.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "platform/desktop/twips_geometry.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <vector>

namespace nuvra::kit {

namespace {

// Shows a control's help while the pointer enters or moves over it; the widget owns it.
constexpr const char* kTooltipsSuspended = "nuvraTooltipsSuspended";

class HoverHelp : public QObject {
public:
    HoverHelp(QWidget& widget, QString text, ButlerChannel& butler, QString tooltip,
              platform::TwipsPoint tooltipShift)
        : QObject(&widget), m_text(std::move(text)), m_tooltip(std::move(tooltip)),
          m_tooltipShift(tooltipShift.left, tooltipShift.top), m_butler(&butler)
    {
        widget.setMouseTracking(true);
        widget.installEventFilter(this);
    }

    void setText(const QString& text) { m_text = text; }
    void setTooltip(const QString& tooltip) { m_tooltip = tooltip; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        // A tooltip goes with the pointer that leaves its control (or the control that hides
        // under it), so it never stays over other controls and takes their clicks.
        if (event->type() == QEvent::Leave && !m_tooltip.isEmpty() && m_butler) {
            m_butler->HideTooltip();
            return false;
        }
        QPointF position;
        if (event->type() == QEvent::Enter) {
            position = static_cast<QEnterEvent*>(event)->position();
            m_tooltipHidden = false;
        } else if (event->type() == QEvent::MouseMove) {
            position = static_cast<QMouseEvent*>(event)->position();
        } else {
            return false;
        }
        // Over a child the child speaks for itself; its moves may still reach the parent.
        if (widget->childAt(position.toPoint()) || !m_butler)
            return false;
        if (!m_text.isEmpty())
            m_butler->ShowButlerText(m_text);
        // A window may hold its tooltips back (where they would cover what the user works on);
        // a control without one puts away another's, once each time the pointer comes over it.
        if (!m_tooltip.isEmpty() && !widget->window()->property(kTooltipsSuspended).toBool()) {
            m_butler->ShowTooltip(*widget, m_tooltip, m_tooltipShift);
        } else if (!m_tooltipHidden) {
            m_butler->HideTooltip();
            m_tooltipHidden = true;
        }
        return false;
    }

private:
    QString m_text;
    QString m_tooltip;
    QPoint m_tooltipShift;
    QPointer<ButlerChannel> m_butler;
    bool m_tooltipHidden = false;
};

// The caret of a field blinks while the user works in it and stands still five seconds after
// the last key or click, as desktop toolkits do and as readers who find blinking hard need; a
// program left alone then does no work at all, whichever field holds the keyboard.
class CaretBlink : public QObject {
public:
    explicit CaretBlink(QLineEdit& field) : QObject(&field)
    {
        m_still.setSingleShot(true);
        m_still.setInterval(kBlinkMs);
        connect(&m_still, &QTimer::timeout, this, [] { QApplication::setCursorFlashTime(0); });
        // Typing moves the caret, whichever filter of the window takes the key itself.
        connect(&field, &QLineEdit::cursorPositionChanged, this, &CaretBlink::blink);
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            blink();
        return false;
    }

private:
    void blink()
    {
        QApplication::setCursorFlashTime(desktopFlashTime());
        m_still.start();
    }

    static constexpr int kBlinkMs = 5000;
    // The desktop's own period, read before any field stilled its caret.
    static int desktopFlashTime()
    {
        static const int period = QGuiApplication::styleHints()->cursorFlashTime();
        return period;
    }

    QTimer m_still;
};

// A state picture; to assistive technology a label with the picture's spoken name.
class PictureLabel : public QLabel {
public:
    PictureLabel(art::Picture picture, QWidget* parent) : QLabel(parent), m_picture(picture) {}

    void setPicture(art::Picture picture)
    {
        if (picture == m_picture)
            return;
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        art::paintPicture(painter, rect(), m_picture, text(), {});
    }

private:
    art::Picture m_picture;
};

// A page tab: a skinned button that only the accessibility factory tells apart.
class SkinTab : public SkinButton {
    Q_OBJECT
public:
    using SkinButton::SkinButton;
};

// Listeners hear a page tab, selected while its page shows, and can press it.
class AccessibleTab : public QAccessibleWidget {
public:
    explicit AccessibleTab(SkinTab* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return tab()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = tab()->isChecked();
        state.selected = tab()->isChecked();
        state.selectable = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && tab()->isEnabled())
            tab()->click();
    }

private:
    SkinTab* tab() const { return static_cast<SkinTab*>(widget()); }
};

QAccessibleInterface* accessibleTab(const QString& className, QObject* object)
{
    if (className == QLatin1String("nuvra::kit::SkinTab") && object && object->isWidgetType())
        return new AccessibleTab(static_cast<SkinTab*>(object));
    return nullptr;
}

// A panel that paints a rounded pane under its controls.
class PanePanel : public QWidget {
public:
    PanePanel(bool sunken, QWidget* parent) : QWidget(parent), m_sunken(sunken) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        art::paintPane(painter, rect(), m_sunken);
    }

private:
    bool m_sunken;
};

struct RoleStyle {
    QColor colour;
    qreal points = 0;
    bool bold = false;
    bool italic = false;
};

RoleStyle roleStyle(TextRole role)
{
    namespace palette = art::palette;
    switch (role) {
    case TextRole::Plain:
    case TextRole::Field:
    case TextRole::Entry:
    case TextRole::Formula:
        break;
    case TextRole::Value:
        return {palette::text()};
    case TextRole::Heading:
        return {palette::text(), 11.5, true};
    case TextRole::Title:
        return {palette::text(), 11, true};
    case TextRole::Body:
        return {palette::text(), 9};
    case TextRole::Strong:
        return {palette::text(), 9, true};
    case TextRole::Caption:
        return {palette::mutedText(), 8, true};
    case TextRole::Hint:
        return {palette::mutedText(), 8};
    case TextRole::Detail:
        return {palette::mutedText(), 8.5};
    case TextRole::Note:
        return {palette::mutedText(), 9};
    case TextRole::Accent:
        return {palette::accentLight(), 11, false, true};
    case TextRole::Marker:
        return {palette::accent(), 7, true};
    case TextRole::Empty:
        return {palette::faintText(), 8, true};
    case TextRole::Result:
        return {art::displayColour()};
    case TextRole::Shortcut:
        return {palette::accent(), 40, true};
    case TextRole::Notice:
        return {palette::text(), 10, true};
    case TextRole::Tip:
        return {palette::text(), 8};
    }
    return {};
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

// A field's text keeps 60 twips from its edges.
void setFieldMargins(QWidget& widget)
{
    if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
        const int margin = platform::twipsToPixels(60);
        field->setTextMargins(margin, 0, margin, 0);
    }
}

void styleList(QListView& list)
{
    list.setFrameShape(QFrame::NoFrame);
    list.setStyleSheet(
        QString("QListView { background: transparent; color: %1; font-size: 10pt; }"
                " QListView::item { padding: 1px 6px; }"
                " QListView::item:selected { background: %2; color: %3; border-radius: 3px; }")
            .arg(art::palette::css(art::palette::text()), art::palette::css(art::palette::accent()),
                 art::palette::css(art::palette::onAccent())));
}

// A choice box whose arrow the kit draws: style sheets draw none of their own once the box is
// styled.
class ChoiceBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QComboBox::paintEvent(event);
        QPainter painter(this);
        // A chevron in the middle of the 14-pixel drop-down strip at the right edge.
        art::paintChevron(painter, QPointF(width() - 8.0, height() / 2.0),
                          art::ChevronDirection::Down, 1.75, 3.5, art::palette::glyph(), 1.4);
    }
};

// A choice: its closed box a rounded entry of the display's back, its list a popup in the
// menu colours.
void styleChoice(QComboBox& choice)
{
    using art::palette::css;
    choice.setStyleSheet(
        QString("QComboBox { color: %1; background: %2; border: 1px solid %3; border-radius: 3px;"
                " padding: 0 4px; font-size: 9pt; }"
                " QComboBox:focus { border-color: %4; }"
                " QComboBox::drop-down { border: none; width: 14px; }"
                " QComboBox::down-arrow { image: none; width: 0; height: 0; border: none; }"
                " QComboBox QAbstractItemView { color: %1; background: %5; border: 1px solid %3;"
                " selection-background-color: %4; selection-color: %6; outline: none; }")
            .arg(css(art::palette::text()), css(art::palette::displayBack()),
                 css(art::palette::bodyEdge()), css(art::palette::accent()),
                 css(art::palette::panel()), css(art::palette::onAccent())));
}

// The dark scroll bars of tables and text boxes: a thin rounded handle on the panel colour.
QString scrollBarCss()
{
    using art::palette::css;
    return QString(" QScrollBar { background: %1; border: none; margin: 0; }"
                   " QScrollBar:vertical { width: 10px; } QScrollBar:horizontal { height: 10px; }"
                   " QScrollBar::handle { background: %2; border-radius: 3px; margin: 2px; }"
                   " QScrollBar::handle:vertical { min-height: 24px; }"
                   " QScrollBar::handle:horizontal { min-width: 24px; }"
                   " QScrollBar::handle:hover { background: %3; }"
                   " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0;"
                   " border: none; }"
                   " QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(css(art::palette::panel()), css(art::palette::iconCell()),
             css(art::palette::idleGlyph()));
}

// A table: rows on the display's back, quiet grid lines, a header in the caption's voice.
void styleTable(QTableView& table)
{
    using art::palette::css;
    table.setFrameShape(QFrame::NoFrame);
    table.setShowGrid(true);
    table.setWordWrap(false);
    table.setAlternatingRowColors(true);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.verticalHeader()->hide();
    // Rows of one height, so that a long table is laid out at once without measuring each row.
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(platform::twipsToPixels(270));
    table.horizontalHeader()->setHighlightSections(false);
    table.setStyleSheet(
        QString("QTableView { color: %1; background: %2; alternate-background-color: %3;"
                " gridline-color: %4; selection-background-color: %5; selection-color: %6;"
                " font-size: 8pt; }"
                " QHeaderView::section { color: %7; background: %8; border: none;"
                " border-right: 1px solid %4; border-bottom: 1px solid %4; padding: 1px 2px;"
                " font-size: 8pt; font-weight: bold; }"
                " QTableView QTableCornerButton::section { background: %8; border: none; }")
            .arg(css(art::palette::text()), css(art::palette::displayBack()),
                 css(art::palette::body()), css(art::palette::bodyEdge()),
                 css(art::palette::accent()), css(art::palette::onAccent()),
                 css(art::palette::mutedText()), css(art::palette::panel())) +
        scrollBarCss());
}

// The property by which a text box's scroll bars show or melt into its back.
constexpr const char* kScrollBarShown = "nuvraScrollBarShown";

// A text box shows its scroll bar while the pointer is over it and lets it melt into its back
// otherwise; the bar keeps its room, so the words do not flow anew as the pointer comes and goes.
class ScrollBarOnHover : public QObject {
public:
    explicit ScrollBarOnHover(QTextEdit& box) : QObject(&box), m_box(box)
    {
        box.installEventFilter(this);
        show(false);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            show(true);
        else if (event->type() == QEvent::Leave)
            show(false);
        return false;
    }

private:
    void show(bool shown)
    {
        if (m_box.property(kScrollBarShown).isValid() &&
            m_box.property(kScrollBarShown).toBool() == shown)
            return;
        m_box.setProperty(kScrollBarShown, shown);
        // Style sheets read an ancestor's property when the bar is polished.
        for (QScrollBar* bar : {m_box.verticalScrollBar(), m_box.horizontalScrollBar()}) {
            bar->style()->unpolish(bar);
            bar->style()->polish(bar);
            bar->update();
        }
    }

    QTextEdit& m_box;
};

// A text box: the display's back, no frame, the dark scroll bars.
void styleTextBox(QTextEdit& box)
{
    using art::palette::css;
    box.setFrameShape(QFrame::NoFrame);
    box.setReadOnly(true);
    // Selectable by the mouse only: a keyboard caret would blink, and wake the program, for as
    // long as the box held the focus.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setLineWrapMode(QTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QString back = css(art::palette::displayBack());
    box.setStyleSheet(QString("QTextEdit { background: %1; border: none; border-radius: 3px;"
                              " selection-background-color: %2; selection-color: %3; }")
                          .arg(back, css(art::palette::accent()), css(art::palette::onAccent())) +
                      scrollBarCss() +
                      QString(" QTextEdit[%1=\"false\"] QScrollBar,"
                              " QTextEdit[%1=\"false\"] QScrollBar::handle { background: %2; }")
                          .arg(QLatin1String(kScrollBarShown), back));
    new ScrollBarOnHover(box);
}

// The filter of pressOnKeys; the control owns it.
class KeyPress : public QObject {
public:
    KeyPress(QWidget& control, std::initializer_list<Qt::Key> keys, QAbstractButton& button)
        : QObject(&control), m_keys(keys), m_button(&button)
    {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_button)
            return false;
        const auto key = static_cast<Qt::Key>(static_cast<QKeyEvent*>(event)->key());
        if (std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end())
            return false;
        m_button->click();
        return true;
    }

private:
    std::vector<Qt::Key> m_keys;
    QPointer<QAbstractButton> m_button;
};

// The filter of filterTypedKeys; the field owns it.
class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QLineEdit& field, std::function<bool(QChar, const QString&)> accepts)
        : QObject(&field), m_field(field), m_accepts(std::move(accepts))
    {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty())
            return false;
        const QChar first = typed.front();
        // Tab moves the focus, Escape closes the window, Delete removes: none of them types.
        if (first == u'\t' || first == u'\x1b' || first == u'\x7f')
            return false;
        // Enter types nothing into a one-line field; the window may use it.
        if (first == u'\r' || first == u'\n')
            return false;
        for (const QChar character : typed) {
            if (!m_accepts(character, m_field.text()))
                return true;
        }
        return false;
    }

private:
    QLineEdit& m_field;
    std::function<bool(QChar, const QString&)> m_accepts;
};

QWidget* makeWidget(QWidget& parent, const ControlSpec& spec)
{
    switch (spec.kind) {
    case ControlKind::Tab: {
        // Installed with the first tab, before any interface of one is asked for.
        static const bool factoryInstalled = (QAccessible::installFactory(accessibleTab), true);
        Q_UNUSED(factoryInstalled);
        auto* tab = new SkinTab(spec.picture, &parent);
        tab->setCheckable(true);
        tab->setText(qs(spec.caption));
        return tab;
    }
    case ControlKind::Button:
    case ControlKind::CheckBox: {
        auto* button = new SkinButton(spec.picture, &parent);
        button->setCheckable(spec.kind == ControlKind::CheckBox);
        button->setText(qs(spec.caption));
        return button;
    }
    case ControlKind::Label:
        return new QLabel(qs(spec.caption), &parent);
    case ControlKind::Field: {
        auto* field = new QLineEdit(qs(spec.caption), &parent);
        field->setFrame(false);
        new CaretBlink(*field);
        return field;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(&parent);
        styleList(*list);
        return list;
    }
    case ControlKind::Panel:
        if (spec.fill == Fill::Pane || spec.fill == Fill::SunkenPane)
            return new PanePanel(spec.fill == Fill::SunkenPane, &parent);
        return new QWidget(&parent);
    case ControlKind::Picture: {
        auto* picture = new PictureLabel(spec.picture, &parent);
        picture->setText(qs(spec.caption));
        return picture;
    }
    case ControlKind::Choice: {
        auto* choice = new ChoiceBox(&parent);
        choice->setEditable(false);
        for (const std::string_view item : spec.items)
            choice->addItem(qs(item));
        styleChoice(*choice);
        return choice;
    }
    case ControlKind::Table: {
        auto* table = new QTableView(&parent);
        styleTable(*table);
        return table;
    }
    case ControlKind::ListView: {
        auto* list = new QListView(&parent);
        list->setUniformItemSizes(true);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        styleList(*list);
        // A long list scrolls: its bar wears the skin, as a table's does.
        list->setStyleSheet(list->styleSheet() + scrollBarCss());
        return list;
    }
    case ControlKind::TextBox: {
        auto* box = new QTextEdit(&parent);
        styleTextBox(*box);
        setBoxText(*box, qs(spec.caption), spec.align ? spec.align : Qt::AlignLeft);
        return box;
    }
    }
    return new QWidget(&parent);
}

} // namespace

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* Controls::widget(std::string_view name) const
{
    const auto found = m_widgets.find(name);
    Q_ASSERT(found != m_widgets.end());
    return found == m_widgets.end() ? nullptr : found->second;
}

SkinButton* Controls::button(std::string_view name) const
{
    return qobject_cast<SkinButton*>(widget(name));
}

void applyTextRole(QWidget& widget, TextRole role)
{
    switch (role) {
    case TextRole::Plain:
        return;
    case TextRole::Field: {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Base, art::palette::displayBack());
        palette.setColor(QPalette::Text, art::palette::text());
        widget.setPalette(palette);
        setFieldMargins(widget);
        return;
    }
    case TextRole::Entry:
        widget.setStyleSheet(QString("QLineEdit { color: %1; background: %2; border-radius: 3px;"
                                     " padding: 0 4px; font-size: 10pt; }")
                                 .arg(art::palette::css(art::palette::text()),
                                      art::palette::css(art::palette::displayBack())));
        return;
    case TextRole::Formula: {
        widget.setAutoFillBackground(true);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(12.5);
        widget.setFont(font);
        setFieldMargins(widget);
        return;
    }
    default:
        break;
    }
    const RoleStyle style = roleStyle(role);
    setTextColour(widget, style.colour);
    QFont font = widget.font();
    if (style.points > 0)
        font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    if (role == TextRole::Tip)
        font.setFamilies({QStringLiteral("Calibri"), QStringLiteral("DejaVu Sans")});
    // Seventeen digits of a result fit at 15 points in the narrower cut of the face.
    if (role == TextRole::Result)
        font.setStretch(QFont::Condensed);
    widget.setFont(font);
}

void setBoxText(QTextEdit& box, const QString& text, Qt::Alignment alignment)
{
    const QTextDocument& document = *box.document();
    if (box.toPlainText() == text && document.firstBlock().blockFormat().alignment() == alignment)
        return;
    box.setPlainText(text);
    QTextCursor cursor(box.document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

void setTextPoints(QWidget& widget, qreal points)
{
    QFont font = widget.font();
    font.setPointSizeF(points);
    widget.setFont(font);
}

void fillWith(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void setFieldColours(QWidget& field, const QColor& back, const QColor& ink, const QColor& selection)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::PlaceholderText, art::palette::withAlpha(ink, 110));
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, ink);
    field.setPalette(palette);
}

void applyCardStyle(QWidget& card)
{
    using art::palette::css;
    card.setStyleSheet(
        QString("#%6 { background: %1; border-radius: 6px; }"
                "QLabel { color: %2; font-size: 8pt; }"
                "QPushButton { color: %3; background: %4; border: none; border-radius: 4px;"
                " padding: 2px 6px; font-weight: bold; font-size: 8pt; }"
                "QPushButton:hover { background: %5; }")
            .arg(css(art::palette::panel()), css(art::palette::text()),
                 css(art::palette::onAccent()), css(art::palette::accent()),
                 css(art::palette::accentLight()), card.objectName()));
}

void applyMenuStyle(QWidget& menu)
{
    using art::palette::css;
    menu.setStyleSheet(QString("QMenu { background: %1; color: %2; border: 1px solid %3; }"
                               "QMenu::item:selected { background: %4; }"
                               "QMenu::item:disabled { color: %5; }"
                               "QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }")
                           .arg(css(art::palette::panel()), css(art::palette::text()),
                                css(art::palette::buttonHot()), css(art::palette::operatorKey()),
                                css(art::palette::faintText())));
}

void filterTypedKeys(QLineEdit& field, std::function<bool(QChar key, const QString& text)> accepts)
{
    new TypedKeyFilter(field, std::move(accepts));
}

void pressOnKeys(QWidget& control, std::initializer_list<Qt::Key> keys, QAbstractButton& button)
{
    new KeyPress(control, keys, button);
}

void applyAccentMarkStyle(QWidget& mark)
{
    mark.setStyleSheet(QString("background: %1; border-radius: 2px;")
                           .arg(art::palette::css(art::palette::accent())));
}

namespace {

HoverHelp* hoverHelpOf(QWidget& widget)
{
    for (QObject* child : widget.children()) {
        if (auto* help = dynamic_cast<HoverHelp*>(child))
            return help;
    }
    return nullptr;
}

} // namespace

void setHoverHelp(QWidget& widget, const QString& text, ButlerChannel& butler)
{
    widget.setAccessibleDescription(text);
    if (HoverHelp* help = hoverHelpOf(widget))
        help->setText(text);
    else
        addHoverHelp(widget, text, butler);
}

void setHoverHelp(QWidget& widget, const QString& text, const QString& tooltip,
                  ButlerChannel& butler)
{
    widget.setAccessibleDescription(text.isEmpty() ? tooltip : text);
    if (HoverHelp* help = hoverHelpOf(widget)) {
        help->setText(text);
        help->setTooltip(tooltip);
    } else {
        addHoverHelp(widget, text, butler, tooltip);
    }
}

void setPicture(QWidget& control, art::Picture picture)
{
    if (auto* button = qobject_cast<SkinButton*>(&control))
        button->setPicture(picture);
    else if (auto* label = dynamic_cast<PictureLabel*>(&control))
        label->setPicture(picture);
    else
        Q_ASSERT_X(false, "kit::setPicture", "the control shows no picture");
}

void suspendTooltips(QWidget& window, bool suspended)
{
    window.setProperty(kTooltipsSuspended, suspended);
}

void addHoverHelp(QWidget& widget, const QString& text, ButlerChannel& butler,
                  const QString& tooltip, platform::TwipsPoint tooltipShift)
{
    // A list's pointer events go to its viewport.
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(&widget))
        new HoverHelp(*scrollArea->viewport(), text, butler, tooltip, tooltipShift);
    else
        new HoverHelp(widget, text, butler, tooltip, tooltipShift);
}

AccessibilityHold::AccessibilityHold()
    : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent*) {}))
{
}

AccessibilityHold::~AccessibilityHold()
{
    QAccessible::installUpdateHandler(m_previous);
}

Controls buildControls(QWidget& parent, std::span<const ControlSpec> table, ButlerChannel& butler)
{
    // The controls are new: nobody has heard of them yet.
    const AccessibilityHold hold;
    Controls controls;
    for (const ControlSpec& spec : table) {
        QWidget* on = &parent;
        if (!spec.parent.empty()) {
            // A parent row comes before the rows it carries.
            Q_ASSERT_X(controls.contains(spec.parent), "kit::buildControls", "unknown parent row");
            if (controls.contains(spec.parent))
                on = controls.widget(spec.parent);
        }
        QWidget* widget = makeWidget(*on, spec);
        widget->setObjectName(qs(spec.name));
        if (auto* button = qobject_cast<SkinButton*>(widget))
            button->place(spec.rect);
        else
            widget->setGeometry(platform::twipsRect(spec.rect));
        applyTextRole(*widget, spec.role);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (spec.align)
                label->setAlignment(spec.align);
            label->setWordWrap(spec.wrap);
        }
        if (spec.clickThrough)
            widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (spec.fill == Fill::Body)
            fillWith(*widget, art::palette::body());
        else if (spec.fill == Fill::Panel)
            fillWith(*widget, art::palette::panel());
        else if (spec.fill == Fill::Rule)
            fillWith(*widget, art::palette::faintText());
        if (!spec.spoken.empty())
            widget->setAccessibleName(qs(spec.spoken));
        // A control with a tooltip but no help sentence (a field's limit) is described by it.
        widget->setAccessibleDescription(qs(spec.hover.empty() ? spec.tooltip : spec.hover));
        if (!spec.hover.empty() || !spec.tooltip.empty())
            addHoverHelp(*widget, qs(spec.hover), butler, qs(spec.tooltip), spec.tooltipShift);
        controls.m_widgets[spec.name] = widget;
    }
    return controls;
}

} // namespace nuvra::kit

#include "control_table.moc"
