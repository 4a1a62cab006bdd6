/*
 * A calendar widget that keeps its state in a tools::calendar model (m_model) and turns Qt input
 * into calls on it. Mouse releases, arrow keys, menu choices and accessibility actions each return
 * a list of calendar events, and dateChanged turns that list into a repaint, menu update,
 * accessibility announcement and the DateChange or DayClick signals. Painting builds a
 * CalendarPicture value from geometry computed for the current size and hands it to
 * art::paintCalendar. Layout setters resize the widget, and every resize passes through
 * evenOutCells. A factory installed with the first calendar exposes it to assistive tools as a
 * six-week table whose header buttons and day cells are created lazily.
 */
#include "art/kit/calendar_control.h"

#include "art/kit/control_table.h"
#include "tools/calendar/short_date_format.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDate>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace nuvra::kit {

namespace cal = tools::calendar;

cal::Date CalendarControl::today()
{
    // QDate::currentDate reads the local clock; the model's date is plain year, month and day.
    const QDate now = QDate::currentDate();
    return {now.year(), now.month(), now.day()};
}

namespace {

QRect toQRect(const cal::Rect& rect)
{
    // cal::Rect stores edges, QRect a width and height: left 10 and right 37 become x 10 with
    // width 27.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The user's first day of the week, 1 Sunday .. 7 Saturday (Qt counts Monday 1 .. Sunday 7).
int systemFirstDay()
{
    // Qt's Monday 1 gives 1 % 7 + 1 = 2, the model's Monday; Qt's Sunday 7 gives 0 + 1 = 1.
    return static_cast<int>(QLocale().firstDayOfWeek()) % 7 + 1;
}

// The model's weekday, 1 Sunday .. 7 Saturday, as Qt's.
int qtDayOfWeek(int day)
{
    // The inverse of systemFirstDay's mapping: Sunday 1 becomes Qt's 7, Monday 2 becomes Qt's 1.
    return day == 1 ? 7 : day - 1;
}

// The model's pattern for the user's short date format.
std::string shortPattern()
{
    // A default QLocale is read at each call, so the pattern follows the locale in force at the
    // time of formatting or parsing.
    return cal::shortDatePattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString());
}

QFont bold(QFont font)
{
    // The font comes in by value, so only the returned copy is bold.
    font.setBold(true);
    return font;
}

bool isCell(int part)
{
    // Part numbers from kFirstCell to kLastCell are day cells; the header parts fall outside that
    // range.
    return part >= cal::kFirstCell && part <= cal::kLastCell;
}

} // namespace

// A part of the calendar that is no widget of its own: a header button or a day cell.
class CalendarControl::AccessiblePart : public QAccessibleInterface,
                                        public QAccessibleActionInterface,
                                        public QAccessibleTableCellInterface {
public:
    // The QPointer turns the part invalid, rather than dangling, once the control is destroyed.
    AccessiblePart(CalendarControl* control, int part) : m_control(control), m_part(part) {}

    bool isValid() const override { return !m_control.isNull(); }
    // A part has no QObject of its own; the control pointer and the part number are all that
    // identify it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_control ? m_control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // The parent is whatever interface the factory gave the control, normally the table below.
        return QAccessible::queryAccessibleInterface(m_control.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (!m_control || type != QAccessible::Name)
            return {};
        return m_control->partName(m_part);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_control)
            return {};
        // partRect is in control coordinates, while assistive tools expect screen coordinates.
        const QRect local = m_control->partRect(m_part);
        return QRect(m_control->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return isCell(m_part) ? QAccessible::Cell : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_control)
            return state;
        state.disabled = !m_control->isEnabled();
        if (isCell(m_part)) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            // Only the active cell reports selection, and it reports focus only while the control
            // itself holds keyboard focus.
            state.focused = state.selected && m_control->hasFocus();
        }
        // The month and year names open the month and year menus when pressed.
        if (m_part == MonthName || m_part == YearName)
            state.hasPopup = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        // Only day cells offer the table-cell interface, so header buttons claim no row or column.
        if (type == QAccessible::TableCellInterface && isCell(m_part))
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // The press action goes through pressPart, which drives the same model steps and signals
        // as the control's own input.
        if (m_control && name == pressAction())
            m_control->pressPart(m_part);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return m_control && m_control->m_model.activeCell() == m_part;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Cells run row by row, seven per week: part kFirstCell + 9 is column 2 of row 1.
    int columnIndex() const override { return (m_part - cal::kFirstCell) % 7; }
    int rowIndex() const override { return (m_part - cal::kFirstCell) / 7; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<CalendarControl> m_control;
    int m_part;
};

// The calendar as a table of six weeks; its value is the active date in full.
class CalendarControl::Accessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Accessible(CalendarControl* control) : QAccessibleWidget(control, QAccessible::Table)
    {
    }
    ~Accessible() override
    {
        // Each part was registered with QAccessible, so it is released by its id when the table's
        // interface goes.
        for (const auto& [part, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        // The count follows the layout: with the month header and its buttons it is four plus the
        // cells, without the header only the cells.
        return static_cast<int>(control()->accessibleParts().size());
    }
    QAccessibleInterface* child(int index) const override
    {
        // The index is a position in accessibleParts, not a part number, so the same part can sit
        // at another index after the layout changes.
        const std::vector<int> parts = control()->accessibleParts();
        if (index < 0 || index >= static_cast<int>(parts.size()))
            return nullptr;
        return part(parts[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<int> parts = control()->accessibleParts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto found = m_ids.find(parts[i]);
            // Only parts already handed out have an id, so a part never asked for cannot match.
            if (found != m_ids.end() && QAccessible::accessibleInterface(found->second) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Assistive tools ask with screen coordinates, which are mapped into the control before
        // testing each part's rectangle.
        const QPoint local = control()->mapFromGlobal(QPoint(x, y));
        for (const int p : control()->accessibleParts()) {
            if (control()->partRect(p).contains(local))
                return part(p);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // While the control has focus, the focused child is the active day cell.
        return control()->hasFocus() ? part(control()->m_model.activeCell()) : nullptr;
    }
    QString text(QAccessible::Text type) const override
    {
        // The table's value reads as the active date in the locale's long format.
        if (type == QAccessible::Value)
            return control()->longDate(control()->date());
        return QAccessibleWidget::text(type);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        // Row 2, column 3 gives part kFirstCell + 17.
        return part(cal::kFirstCell + row * 7 + column);
    }
    // Exactly one cell, the active one, is reported as selected.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return {part(control()->m_model.activeCell())};
    }
    QString columnDescription(int column) const override
    {
        // Column 0 is the model's effective first day of the week, so names follow that setting.
        return control()->weekdayName(column, true);
    }
    QString rowDescription(int row) const override
    {
        // Rows have a description only while week numbers are shown; it is that week's number from
        // the model.
        if (!control()->ShowWeekNumber() || row < 0 || row >= rowCount())
            return {};
        return QString::number(control()->m_model.weekNumbers()[static_cast<std::size_t>(row)]);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 7; }
    int rowCount() const override { return 6; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    CalendarControl* control() const { return static_cast<CalendarControl*>(widget()); }

    // One interface per part for the control's life, so a listener's references stay good.
    QAccessibleInterface* part(int p) const
    {
        const auto found = m_ids.find(p);
        if (found != m_ids.end())
            return QAccessible::accessibleInterface(found->second);
        // A part is created on first request and registered, and the map keeps its id for every
        // later request.
        auto* created = new AccessiblePart(control(), p);
        m_ids.emplace(p, QAccessible::registerAccessibleInterface(created));
        return created;
    }

    // Mutable because part() fills the cache from const accessors.
    mutable std::map<int, QAccessible::Id> m_ids;
};

QAccessibleInterface* CalendarControl::accessibleCalendar(const QString& className, QObject* object)
{
    // Qt calls each installed factory for every object that needs an interface; this one answers
    // only for this class and leaves the rest to others.
    if (className == QLatin1String("nuvra::kit::CalendarControl") && object &&
        object->isWidgetType())
        return new Accessible(static_cast<CalendarControl*>(object));
    return nullptr;
}

CalendarControl::CalendarControl(QWidget* parent)
    : QWidget(parent), m_model(today(), 1, systemFirstDay()), m_colours(art::calendarColours())
{
    // Installed with the first calendar, before any interface of one is asked for.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleCalendar), true);
    Q_UNUSED(factoryInstalled);
    // StrongFocus lets both tab and click give the control focus, so arrow keys reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The menus must exist before syncMenus, which reads their actions.
    buildMenus();
    syncMenus();
}

void CalendarControl::buildMenus()
{
    const QLocale locale;
    // Both menus are children of the control, so they are destroyed with it.
    m_monthMenu = new QMenu(this);
    m_monthMenu->setObjectName("mnuMonths");
    applyMenuStyle(*m_monthMenu);
    for (int month = 1; month <= 12; ++month) {
        QAction* item = m_monthMenu->addAction(locale.standaloneMonthName(month));
        item->setObjectName("mnuMonth");
        item->setCheckable(true);
        // The month is captured by value, and the model's events from the choice go through
        // dateChanged like any other input.
        connect(item, &QAction::triggered, this,
                [this, month] { dateChanged(m_model.chooseMonth(month)); });
    }
    m_yearMenu = new QMenu(this);
    m_yearMenu->setObjectName("mnuYears");
    applyMenuStyle(*m_yearMenu);
    // Eleven year items whose texts syncMenus fills from the model; each passes its position 1 to
    // 11, and the model turns the position into a year.
    for (int item = 1; item <= 11; ++item) {
        QAction* action = m_yearMenu->addAction(QString());
        action->setObjectName("mnuYear");
        connect(action, &QAction::triggered, this,
                [this, item] { dateChanged(m_model.chooseYear(item)); });
    }
}

void CalendarControl::syncMenus()
{
    const QList<QAction*> months = m_monthMenu->actions();
    // Month check marks are refreshed on every call, and exactly the model's month is checked.
    for (int i = 0; i < months.size(); ++i)
        months[i]->setChecked(i + 1 == m_model.month());
    // The year texts are rebuilt only when the model's year differs from the one they were last
    // built for.
    if (m_menuYear == m_model.year())
        return;
    m_menuYear = m_model.year();
    const std::array<int, 11> years = m_model.yearMenu();
    const QList<QAction*> items = m_yearMenu->actions();
    // The menu holds the eleven actions made in buildMenus, matching the eleven years from
    // yearMenu.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(QString::number(years[static_cast<std::size_t>(i)]));
}

void CalendarControl::setDate(cal::Date date)
{
    // A date set from code repaints only when the model reports a change, and emits neither
    // DateChange nor DayClick.
    if (m_model.setActiveDate(date))
        renderDate();
}

QString CalendarControl::ActiveDate() const
{
    return QString::fromStdString(cal::formatShortDate(date(), shortPattern()));
}

void CalendarControl::setActiveDate(const QString& text)
{
    // Text that does not parse under the user's short pattern leaves the date as it was.
    if (const auto parsed = cal::parseShortDate(text.toStdString(), shortPattern()))
        setDate(*parsed);
}

void CalendarControl::dateChanged(const cal::CalendarEvents& events)
{
    // No events means nothing changed, so there is no repaint or announcement.
    if (events.empty())
        return;
    renderDate();
    // A handler may close the window that holds the control.
    const QPointer<CalendarControl> alive(this);
    for (const cal::CalendarEvent event : events) {
        // Checked before each signal, so a handler that destroys the control stops the remaining
        // ones.
        if (!alive)
            return;
        if (event == cal::CalendarEvent::DateChange)
            emit DateChange();
        else
            emit DayClick();
    }
}

void CalendarControl::renderDate()
{
    syncMenus();
    update();
    // Assistive tools hear the new date in the long format as the table's value.
    QAccessibleValueChangeEvent value(this, longDate(date()));
    QAccessible::updateAccessibility(&value);
    if (hasFocus()) {
        const std::vector<int> parts = accessibleParts();
        const auto active = std::find(parts.begin(), parts.end(), m_model.activeCell());
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The focus child is the active cell's position in accessibleParts, the same numbering
        // that Accessible::child uses.
        focus.setChild(static_cast<int>(active - parts.begin()));
        QAccessible::updateAccessibility(&focus);
    }
}

void CalendarControl::setShowMonth(bool on)
{
    if (on == m_layout.showMonth)
        return;
    m_layout.showMonth = on;
    // The month header row is 19 pixels high; the widget grows or shrinks by that much in height.
    resizeBy(0, on ? 19 : -19);
}

void CalendarControl::setShowWeekDays(bool on)
{
    if (on == m_layout.showWeekDays)
        return;
    m_layout.showWeekDays = on;
    // The weekday row is 19 pixels high.
    resizeBy(0, on ? 19 : -19);
}

void CalendarControl::setMonthChangeButtons(bool on)
{
    if (on == m_layout.monthChangeButtons)
        return;
    m_layout.monthChangeButtons = on;
    update();
}

void CalendarControl::setShowWeekNumber(bool on)
{
    if (on == m_layout.showWeekNumber)
        return;
    m_layout.showWeekNumber = on;
    // The week-number column is 24 pixels wide, so the change is in width.
    resizeBy(on ? 24 : -24, 0);
}

void CalendarControl::setLineStyle(int style)
{
    // A style outside 0 to 3 is ignored without a change.
    if (style < 0 || style > 3)
        return;
    m_layout.lineStyle = style;
    update();
}

void CalendarControl::setBorderStyle(int style)
{
    if (style < 0 || style > 6)
        return;
    // If the border widens from 1 to 3, grow is 2 and each dimension grows by 4.
    const int grow = cal::borderWidth(style) - cal::borderWidth(m_layout.borderStyle);
    m_layout.borderStyle = style;
    // The border takes its width on both sides.
    resizeBy(2 * grow, 2 * grow);
}

void CalendarControl::setFocusStyle(int style)
{
    // A style outside 0 to 2 is ignored.
    if (style < 0 || style > 2)
        return;
    m_focusStyle = style;
    update();
}

void CalendarControl::setFirstDayOfWeek(int day)
{
    // The model reports whether the first day actually changed; a repaint follows only then.
    if (m_model.setFirstDayOfWeek(day))
        update();
}

void CalendarControl::setColour(QColor& colour, const QColor& value)
{
    // Every colour setter goes through here, so each change is followed by a repaint.
    colour = value;
    update();
}

void CalendarControl::setLineColor(const QColor& colour)
{
    setColour(m_colours.line, colour);
}

void CalendarControl::setBorderColor(const QColor& colour)
{
    setColour(m_colours.border, colour);
}

void CalendarControl::setHeaderBackColor(const QColor& colour)
{
    setColour(m_colours.headerBack, colour);
}

void CalendarControl::setHeaderForeColor(const QColor& colour)
{
    setColour(m_colours.headerFore, colour);
}

void CalendarControl::setDaysBackColor(const QColor& colour)
{
    setColour(m_colours.daysBack, colour);
}

void CalendarControl::setDaysForeColor(const QColor& colour)
{
    setColour(m_colours.daysFore, colour);
}

void CalendarControl::setOutDaysBackColor(const QColor& colour)
{
    setColour(m_colours.outDaysBack, colour);
}

void CalendarControl::setOutDaysForeColor(const QColor& colour)
{
    setColour(m_colours.outDaysFore, colour);
}

void CalendarControl::setActiveDayForeColor(const QColor& colour)
{
    setColour(m_colours.activeDayFore, colour);
}

QFont CalendarControl::ActiveDayFont() const
{
    // Without its own font the active day uses the widget's font made bold, and so follows later
    // font changes.
    return m_activeDayFont.value_or(bold(font()));
}

void CalendarControl::setActiveDayFont(const QFont& font)
{
    m_activeDayFont = font;
    update();
}

QFont CalendarControl::MonthNameFont() const
{
    return m_monthNameFont.value_or(bold(font()));
}

void CalendarControl::setMonthNameFont(const QFont& font)
{
    m_monthNameFont = font;
    update();
}

QSize CalendarControl::sizeHint() const
{
    // Geometry for a 0 by 0 size serves only for the header height, week column and border; with
    // 27-pixel cells the width is 189 plus the week column plus both borders.
    const cal::CalendarGeometry g = computeGeometry(0, 0, m_layout);
    const int cell = 27;
    return {7 * cell + g.weekColumn + 2 * g.border, 6 * cell + g.headerRows + 2 * g.border};
}

cal::CalendarGeometry CalendarControl::cellGeometry() const
{
    return cal::computeGeometry(width(), height(), m_layout);
}

QString CalendarControl::headerText() const
{
    return QLocale().standaloneMonthName(m_model.month()) + ' ' + QString::number(m_model.year());
}

QString CalendarControl::weekdayName(int column, bool full) const
{
    // With Monday (2) first, column 6 gives (2 - 1 + 6) % 7 + 1 = 1, Sunday.
    const int day = (m_model.effectiveFirstDay() - 1 + column) % 7 + 1;
    return QLocale().dayName(qtDayOfWeek(day), full ? QLocale::LongFormat : QLocale::ShortFormat);
}

QString CalendarControl::longDate(const cal::Date& date) const
{
    return QLocale().toString(QDate(date.year, date.month, date.day), QLocale::LongFormat);
}

cal::HeaderTextWidths CalendarControl::headerWidths() const
{
    // The header's areas are measured in the day font made bold, whatever font shows them.
    const QFontMetrics metrics(bold(font()));
    // The full header, month name and year widths let headerAreas find where the month and year
    // names lie for clicks and menus.
    return {metrics.horizontalAdvance(headerText()),
            metrics.horizontalAdvance(QLocale().standaloneMonthName(m_model.month())),
            metrics.horizontalAdvance(QString::number(m_model.year()))};
}

art::CalendarPicture CalendarControl::picture() const
{
    // The picture is a plain value, so paintCalendar needs no access to the control or its model.
    const cal::CalendarGeometry g = cellGeometry();
    art::CalendarPicture picture;
    picture.size = size();
    picture.lineStyle = m_layout.lineStyle;
    picture.borderStyle = m_layout.borderStyle;
    picture.focusStyle = m_focusStyle;
    picture.focused = m_hasFocus;
    picture.showMonth = m_layout.showMonth;
    picture.showWeekDays = m_layout.showWeekDays;
    picture.monthChangeButtons = m_layout.monthChangeButtons;
    picture.showWeekNumber = m_layout.showWeekNumber;
    picture.monthHeader = toQRect(g.monthHeader);
    picture.previousButton = toQRect(g.previousButton);
    picture.nextButton = toQRect(g.nextButton);
    picture.headerText = headerText();
    for (std::size_t i = 0; i < picture.weekdays.size(); ++i) {
        picture.weekdays[i] = toQRect(g.weekdays[i]);
        picture.weekdayNames[i] = weekdayName(static_cast<int>(i), false);
    }
    const std::array<cal::Date, cal::kCellCount> dates = m_model.cellDates();
    for (int cell = cal::kFirstCell; cell <= cal::kLastCell; ++cell) {
        const auto i = static_cast<std::size_t>(cell - cal::kFirstCell);
        picture.days[i] = {toQRect(g.cell(cell)), QString::number(dates[i].day),
                           m_model.isInMonth(cell)};
    }
    // The active day is stored as a zero-based index into days.
    picture.activeDay = m_model.activeCell() - cal::kFirstCell;
    const std::array<int, 6> weeks = m_model.weekNumbers();
    for (std::size_t r = 0; r < picture.weekNumbers.size(); ++r) {
        picture.weekNumbers[r] = toQRect(g.weekNumbers[r]);
        picture.weekNumberTexts[r] = QString::number(weeks[r]);
    }
    picture.weekNumberCorner = toQRect(g.weekNumberCorner);
    picture.colours = m_colours;
    picture.font = font();
    picture.activeDayFont = ActiveDayFont();
    picture.monthNameFont = MonthNameFont();
    return picture;
}

void CalendarControl::paintEvent(QPaintEvent*)
{
    // Composed in one pass on the backing store, which reaches the screen in one step.
    QPainter painter(this);
    art::paintCalendar(painter, picture());
}

void CalendarControl::resizeBy(int width, int height)
{
    // Each side is clamped at zero, so shrinking never asks for a negative size.
    resize(std::max(0, this->width() + width), std::max(0, this->height() + height));
    update();
}

void CalendarControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    evenOutCells();
}

void CalendarControl::evenOutCells()
{
    // resize() below raises another resize event; the flag keeps that nested call from applying
    // the rule again.
    if (m_resizing)
        return;
    m_resizing = true;
    const cal::ResizeResult even =
        cal::applyResizeRule(width(), height(), m_layout, m_widthRemainder, m_heightRemainder);
    m_widthRemainder = even.widthRemainder;
    m_heightRemainder = even.heightRemainder;
    if (even.width != width() || even.height != height())
        resize(even.width, even.height);
    m_resizing = false;
    update();
}

void CalendarControl::mousePressEvent(QMouseEvent* event)
{
    // A press only arms the control; the action happens on release, over the same control.
    m_mousePressed = true;
    event->accept();
}

void CalendarControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press in this control, or after focus loss cleared it, does nothing.
    if (!m_mousePressed)
        return;
    m_mousePressed = false;
    update();
    cal::MouseButton button = cal::MouseButton::Left;
    switch (event->button()) {
    case Qt::LeftButton:
        break;
    case Qt::RightButton:
        button = cal::MouseButton::Right;
        break;
    case Qt::MiddleButton:
        button = cal::MouseButton::Middle;
        break;
    // Other buttons are ignored, though the press flag is already cleared and the control
    // repainted.
    default:
        return;
    }
    // The pixel under the pointer, also where a high-density screen reports half pixels.
    const int x = static_cast<int>(std::floor(event->position().x()));
    const int y = static_cast<int>(std::floor(event->position().y()));
    const cal::ReleaseOutcome outcome =
        cal::releaseMouse(m_model, cellGeometry(), m_layout, x, y, button, headerWidths());
    // A menu opens before the events are handled, and popup returns at once, so the events do not
    // wait for the choice.
    if (outcome.menu != cal::CalendarMenu::None)
        openMenu(outcome.menu, QPoint(outcome.menuX, outcome.menuY));
    dateChanged(outcome.events);
}

void CalendarControl::openMenu(cal::CalendarMenu menu, QPoint at)
{
    QMenu* popup = menu == cal::CalendarMenu::Months ? m_monthMenu : m_yearMenu;
    popup->popup(mapToGlobal(at));
}

void CalendarControl::keyPressEvent(QKeyEvent* event)
{
    cal::ArrowKey key = cal::ArrowKey::Left;
    switch (event->key()) {
    case Qt::Key_Left:
        break;
    case Qt::Key_Right:
        key = cal::ArrowKey::Right;
        break;
    case Qt::Key_Up:
        key = cal::ArrowKey::Up;
        break;
    case Qt::Key_Down:
        key = cal::ArrowKey::Down;
        break;
    default:
        // Keys other than arrows go to QWidget, which keeps tab and other default handling.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    dateChanged(m_model.pressArrow(key));
}

void CalendarControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // m_hasFocus is kept apart from hasFocus() so the focus mark can outlive focus lent to a popup
    // menu.
    m_hasFocus = true;
    // A press repaints on its release.
    if (!m_mousePressed)
        update();
}

void CalendarControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Clearing the press means a release after focus has gone does not act.
    m_mousePressed = false;
    // The month and year menus lend the keyboard only for their choice: the mark stays.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_hasFocus = false;
    update();
}

void CalendarControl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The default fonts for the active day and month name derive from the widget's font, so a font
    // change needs a repaint.
    if (event->type() == QEvent::FontChange)
        update();
}

std::vector<int> CalendarControl::accessibleParts() const
{
    std::vector<int> parts;
    // At most four header parts come before the day cells.
    parts.reserve(4 + cal::kCellCount);
    if (m_layout.showMonth) {
        if (m_layout.monthChangeButtons) {
            parts.push_back(PreviousMonth);
            parts.push_back(NextMonth);
        }
        parts.push_back(MonthName);
        parts.push_back(YearName);
    }
    for (int cell = cal::kFirstCell; cell <= cal::kLastCell; ++cell)
        parts.push_back(cell);
    return parts;
}

QRect CalendarControl::partRect(int part) const
{
    const cal::CalendarGeometry g = cellGeometry();
    switch (part) {
    case PreviousMonth:
        return toQRect(g.previousButton);
    case NextMonth:
        return toQRect(g.nextButton);
    case MonthName:
        return toQRect(cal::headerAreas(g, headerWidths()).monthName);
    case YearName:
        return toQRect(cal::headerAreas(g, headerWidths()).year);
    default:
        // An unknown part number yields an empty rectangle.
        return isCell(part) ? toQRect(g.cell(part)) : QRect();
    }
}

QString CalendarControl::partName(int part) const
{
    switch (part) {
    case PreviousMonth:
        return QStringLiteral("Previous month");
    case NextMonth:
        return QStringLiteral("Next month");
    case MonthName:
        return QLocale().standaloneMonthName(m_model.month());
    case YearName:
        return QString::number(m_model.year());
    default:
        // A day cell is named by its full date, including days outside the shown month.
        return isCell(part) ? longDate(m_model.cellDate(part)) : QString();
    }
}

void CalendarControl::pressPart(int part)
{
    const cal::CalendarGeometry g = cellGeometry();
    switch (part) {
    case PreviousMonth:
        dateChanged(m_model.stepMonth(cal::MonthStep::Previous));
        break;
    case NextMonth:
        dateChanged(m_model.stepMonth(cal::MonthStep::Next));
        break;
    case MonthName:
    case YearName: {
        const cal::HeaderAreas areas = cal::headerAreas(g, headerWidths());
        const cal::Rect& area = part == MonthName ? areas.monthName : areas.year;
        openMenu(part == MonthName ? cal::CalendarMenu::Months : cal::CalendarMenu::Years,
                 QPoint(area.left, g.border + 18));
        break;
    }
    default:
        if (isCell(part))
            dateChanged(m_model.clickCell(part));
        break;
    }
}

} // namespace nuvra::kit
