#pragma once

#include "art/skin_calendar.h"
#include "tools/calendar/calendar_geometry.h"
#include "tools/calendar/calendar_model.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QAccessibleInterface;
class QMenu;

namespace nuvra::kit {

// The month calendar `ucCalendar`: the month header with its two month buttons and its month
// and year menus, the weekday row, optional week numbers and six weeks of day cells, drawn in
// the skin. The user changes the active date with the mouse, the arrow keys and the menus; each
// such change raises DateChange (and a click on a day DayClick right after). To assistive
// technology it is a table of the 42 days, each named by its full date, with the header's parts
// as buttons.
class CalendarControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString ActiveDate READ ActiveDate WRITE setActiveDate)
    Q_PROPERTY(bool ShowMonth READ ShowMonth WRITE setShowMonth)
    Q_PROPERTY(bool ShowWeekDays READ ShowWeekDays WRITE setShowWeekDays)
    Q_PROPERTY(bool MonthChangeButtons READ MonthChangeButtons WRITE setMonthChangeButtons)
    Q_PROPERTY(bool ShowWeekNumber READ ShowWeekNumber WRITE setShowWeekNumber)
    Q_PROPERTY(int LineStyle READ LineStyle WRITE setLineStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int FocusStyle READ FocusStyle WRITE setFocusStyle)
    Q_PROPERTY(int FirstDayOfWeek READ FirstDayOfWeek WRITE setFirstDayOfWeek)
    Q_PROPERTY(QColor LineColor READ LineColor WRITE setLineColor)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(QColor HeaderBackColor READ HeaderBackColor WRITE setHeaderBackColor)
    Q_PROPERTY(QColor HeaderForeColor READ HeaderForeColor WRITE setHeaderForeColor)
    Q_PROPERTY(QColor DaysBackColor READ DaysBackColor WRITE setDaysBackColor)
    Q_PROPERTY(QColor DaysForeColor READ DaysForeColor WRITE setDaysForeColor)
    Q_PROPERTY(QColor OutDaysBackColor READ OutDaysBackColor WRITE setOutDaysBackColor)
    Q_PROPERTY(QColor OutDaysForeColor READ OutDaysForeColor WRITE setOutDaysForeColor)
    Q_PROPERTY(QColor ActiveDayForeColor READ ActiveDayForeColor WRITE setActiveDayForeColor)
    // The day numbers, weekday names and week numbers: the widget's own font, which follows the
    // container's until set.
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QFont ActiveDayFont READ ActiveDayFont WRITE setActiveDayFont)
    Q_PROPERTY(QFont MonthNameFont READ MonthNameFont WRITE setMonthNameFont)

public:
    explicit CalendarControl(QWidget* parent = nullptr);

    // Today by the system's clock.
    static tools::calendar::Date today();

    // Writing the date raises no event; a date outside the calendar's years changes nothing.
    tools::calendar::Date date() const { return m_model.activeDate(); }
    void setDate(tools::calendar::Date date);

    // The active date in the user's short date format; a text that is not a date there changes
    // nothing.
    QString ActiveDate() const;
    void setActiveDate(const QString& text);

    // Turning the month header or the weekday row on grows the control by 19 pixels, turning
    // the week numbers on by 24, so the cells keep their size (as does a change of BorderStyle);
    // an owner that places the control sets these before its geometry.
    bool ShowMonth() const { return m_layout.showMonth; }
    void setShowMonth(bool on);
    bool ShowWeekDays() const { return m_layout.showWeekDays; }
    void setShowWeekDays(bool on);
    bool MonthChangeButtons() const { return m_layout.monthChangeButtons; }
    void setMonthChangeButtons(bool on);
    bool ShowWeekNumber() const { return m_layout.showWeekNumber; }
    void setShowWeekNumber(bool on);

    // 0 none, 1 raised, 2 sunken, 3 flat lines in LineColor; other values are refused.
    int LineStyle() const { return m_layout.lineStyle; }
    void setLineStyle(int style);
    // 0 none, 1 sunken, 2 raised, 3 thin sunken, 4 thin raised, 5 etched, 6 flat in BorderColor;
    // the size follows the border's width so the cells keep theirs.
    int BorderStyle() const { return m_layout.borderStyle; }
    void setBorderStyle(int style);
    // The mark of the active day while focused: 0 none, 1 dotted rectangle, 2 tinted box.
    int FocusStyle() const { return m_focusStyle; }
    void setFocusStyle(int style);
    // 0 the user's setting, 1 Sunday .. 7 Saturday.
    int FirstDayOfWeek() const { return m_model.FirstDayOfWeek(); }
    void setFirstDayOfWeek(int day);

    QColor LineColor() const { return m_colours.line; }
    void setLineColor(const QColor& colour);
    QColor BorderColor() const { return m_colours.border; }
    void setBorderColor(const QColor& colour);
    QColor HeaderBackColor() const { return m_colours.headerBack; }
    void setHeaderBackColor(const QColor& colour);
    QColor HeaderForeColor() const { return m_colours.headerFore; }
    void setHeaderForeColor(const QColor& colour);
    QColor DaysBackColor() const { return m_colours.daysBack; }
    void setDaysBackColor(const QColor& colour);
    QColor DaysForeColor() const { return m_colours.daysFore; }
    void setDaysForeColor(const QColor& colour);
    QColor OutDaysBackColor() const { return m_colours.outDaysBack; }
    void setOutDaysBackColor(const QColor& colour);
    QColor OutDaysForeColor() const { return m_colours.outDaysFore; }
    void setOutDaysForeColor(const QColor& colour);
    QColor ActiveDayForeColor() const { return m_colours.activeDayFore; }
    void setActiveDayForeColor(const QColor& colour);

    // Until set, the widget's font made bold.
    QFont ActiveDayFont() const;
    void setActiveDayFont(const QFont& font);
    QFont MonthNameFont() const;
    void setMonthNameFont(const QFont& font);

    QSize sizeHint() const override;

signals:
    // The user changed the active date; it is already in date() and ActiveDate().
    void DateChange();
    // A day cell was clicked with the left button; follows its DateChange.
    void DayClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Accessible;
    class AccessiblePart;
    static QAccessibleInterface* accessibleCalendar(const QString& className, QObject* object);

    // The parts a listener meets, in child order: the header's buttons while shown, then the
    // day cells 7 to 48 (their cell numbers).
    enum HeaderPart { PreviousMonth = 0, NextMonth = 1, MonthName = 2, YearName = 3 };
    std::vector<int> accessibleParts() const;
    QRect partRect(int part) const;
    QString partName(int part) const;
    void pressPart(int part);

    tools::calendar::CalendarGeometry cellGeometry() const;
    tools::calendar::HeaderTextWidths headerWidths() const;
    QString headerText() const;
    // The weekday name over a column, abbreviated or in full.
    QString weekdayName(int column, bool full) const;
    QString longDate(const tools::calendar::Date& date) const;
    art::CalendarPicture picture() const;

    void buildMenus();
    void openMenu(tools::calendar::CalendarMenu menu, QPoint at);
    // Renders the model after a change of the date: the menus, the picture, the listeners.
    void renderDate();
    // After a change by the user: renders, then raises the model's events in order.
    void dateChanged(const tools::calendar::CalendarEvents& events);
    void syncMenus();
    // Grows or shrinks the control, then evens the cells out again.
    void resizeBy(int width, int height);
    void evenOutCells();
    void setColour(QColor& colour, const QColor& value);

    tools::calendar::CalendarModel m_model;
    tools::calendar::CalendarLayout m_layout;
    int m_focusStyle = 1;
    art::CalendarColours m_colours;
    std::optional<QFont> m_activeDayFont;
    std::optional<QFont> m_monthNameFont;

    QMenu* m_monthMenu = nullptr;
    QMenu* m_yearMenu = nullptr;
    int m_menuYear = 0; // the year the year menu was built around

    bool m_hasFocus = false;
    bool m_mousePressed = false;
    bool m_resizing = false;
    int m_widthRemainder = 0;
    int m_heightRemainder = 0;
};

} // namespace nuvra::kit
