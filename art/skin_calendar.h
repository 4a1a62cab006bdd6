#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

// The month calendar's picture: everything it shows, in logical pixels, painted in one pass.
namespace nuvra::art {

struct CalendarColours {
    QColor line;       // flat lines between the areas
    QColor border;     // the flat outer frame
    QColor headerBack; // header, weekday row, week numbers
    QColor headerFore; // text of the header and the weekday row
    QColor daysBack;   // days of the shown month
    QColor daysFore;
    QColor outDaysBack;   // days of the neighbouring months
    QColor outDaysFore;   // their text and the week numbers
    QColor activeDayFore; // the active day's number and its focus box
};

// The calendar's colours in the skin.
CalendarColours calendarColours();

// Each of red, green and blue := (255 - weight)·under/255 + weight·over/255, rounded to the
// nearest whole number; weight 0 to 255.
QColor blendColours(const QColor& over, int weight, const QColor& under);

struct CalendarDayCell {
    QRect rect;
    QString number;
    bool inMonth = false;
};

struct CalendarPicture {
    QSize size;
    int lineStyle = 1;   // 0 none, 1 raised, 2 sunken, 3 flat lines
    int borderStyle = 1; // 0 none, 1 sunken, 2 raised, 3 thin sunken, 4 thin raised, 5 etched,
                         // 6 flat frame
    int focusStyle = 1;  // 0 none, 1 dotted rectangle, 2 tinted box
    bool focused = false;
    bool showMonth = true;
    bool showWeekDays = true;
    bool monthChangeButtons = true;
    bool showWeekNumber = false;

    QRect monthHeader;
    QRect previousButton;
    QRect nextButton;
    QString headerText; // "April 2009"

    std::array<QRect, 7> weekdays;
    std::array<QString, 7> weekdayNames;

    std::array<CalendarDayCell, 42> days; // row by row
    int activeDay = -1;                   // index into days

    std::array<QRect, 6> weekNumbers;
    std::array<QString, 6> weekNumberTexts;
    QRect weekNumberCorner;

    CalendarColours colours;
    QFont font;
    QFont activeDayFont;
    QFont monthNameFont;
};

void paintCalendar(QPainter& painter, const CalendarPicture& picture);

} // namespace nuvra::art
