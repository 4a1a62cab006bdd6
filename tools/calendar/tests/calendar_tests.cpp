/*
 * Checks the calendar's model, layout, mouse handling, date arithmetic and short-date conversions
 * against worked examples, mostly in April 2009. The model cases fix how the 42-cell grid maps to
 * dates: cells are numbered 7 to 48 and start on the chosen first day of the week. They also fix
 * how arrows, menus, month buttons and clicks change the active date, and which events each
 * reports. The geometry and mouse cases pin pixel rectangles for a few client sizes. Parameterised
 * suites cover border widths, ISO date parsing and the conversion of system formats.
 */
#include "tools/calendar/calendar_geometry.h"
#include "tools/calendar/calendar_model.h"
#include "tools/calendar/civil_date.h"
#include "tools/calendar/short_date_format.h"

#include <gtest/gtest.h>

namespace nuvra::tools::calendar {
namespace {

using Events = CalendarEvents;
// Event lists are compared by value: one date change, or nothing.
const Events kDateChange{CalendarEvent::DateChange};
const Events kNone{};

// In these cases firstDay is 1 for Sunday and 2 for Monday; cellOfTheFirst is the cell that holds
// day 1.
struct FirstCellCase {
    const char* name;
    int year, month, firstDay;
    Date firstCell;
    int cellOfTheFirst;
};

class FirstCellTest : public testing::TestWithParam<FirstCellCase> {};

TEST_P(FirstCellTest, StartsTheGridOnTheFirstDayOfTheWeek)
{
    const FirstCellCase& c = GetParam();
    EXPECT_EQ(firstCellDate(c.year, c.month, c.firstDay), c.firstCell);
    const CalendarModel model({c.year, c.month, 1}, c.firstDay);
    EXPECT_EQ(model.firstDayCell(), c.cellOfTheFirst);
}

// 1 April 2009 is a Wednesday, so a Sunday-first grid starts on 29 March and the 1st is cell 7 + 3
// = 10. March 2009 starts on a Sunday, so a whole week of February comes first and the 1st is cell
// 14, the start of row two. With Monday first, April's grid starts on 30 March (cell 9). 1 January
// 2010 is a Friday, so it is cell 12.
INSTANTIATE_TEST_SUITE_P(
    Months, FirstCellTest,
    testing::Values(FirstCellCase{"april_2009_sunday_first", 2009, 4, 1, {2009, 3, 29}, 10},
                    FirstCellCase{"march_2009_starts_on_sunday", 2009, 3, 1, {2009, 2, 22}, 14},
                    FirstCellCase{"april_2009_monday_first", 2009, 4, 2, {2009, 3, 30}, 9},
                    FirstCellCase{"june_2009_first_in_column_two", 2009, 6, 1, {2009, 5, 31}, 8},
                    FirstCellCase{"january_across_the_year", 2010, 1, 1, {2009, 12, 27}, 12}),
    [](const testing::TestParamInfo<FirstCellCase>& info) { return info.param.name; });

TEST(CalendarModelTest, FortyTwoConsecutiveDays)
{
    // The 42 days run from 29 March to 9 May: 3 in March, 30 in April and 9 in May.
    const auto dates = monthCellDates(2009, 4, 1);
    EXPECT_EQ(dates.front(), (Date{2009, 3, 29}));
    EXPECT_EQ(dates[3], (Date{2009, 4, 1}));
    EXPECT_EQ(dates.back(), (Date{2009, 5, 9}));
}

TEST(CalendarModelTest, TestsCellsAgainstTheShownMonth)
{
    const CalendarModel april({2009, 4, 15}, 1);
    // April's days fill cells 10 to 39, 30 cells starting from the Wednesday of row one; the 15th
    // is cell 10 + 14 = 24.
    EXPECT_FALSE(april.isInMonth(9));
    EXPECT_TRUE(april.isInMonth(10));
    EXPECT_TRUE(april.isInMonth(39));
    EXPECT_FALSE(april.isInMonth(40));
    EXPECT_EQ(april.activeCell(), 24);
}

TEST(CalendarModelTest, RightArrowOnTheLastDayMovesIntoTheNextMonth)
{
    CalendarModel model({2009, 1, 31}, 1);
    EXPECT_EQ(model.pressArrow(ArrowKey::Right), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 2, 1}));
    // 1 February 2009 is a Sunday, so it is the first cell of row 2.
    EXPECT_EQ(model.activeCell(), 14);
}

TEST(CalendarModelTest, ArrowsThatLeaveTheGridDoNothing)
{
    CalendarModel april({2009, 4, 1}, 1);
    // Up from cell 10 would reach cell 3, before the first cell, so the date stays.
    EXPECT_EQ(april.pressArrow(ArrowKey::Up), kNone);
    EXPECT_EQ(april.activeDate(), (Date{2009, 4, 1}));
    CalendarModel march({2009, 3, 31}, 1);
    // 31 March 2009 is 37 days after the grid's first day, 22 February, so it is cell 7 + 37 = 44.
    // Down would reach 51, past cell 48.
    EXPECT_EQ(march.activeCell(), 44);
    EXPECT_EQ(march.pressArrow(ArrowKey::Down), kNone);
    EXPECT_EQ(march.activeDate(), (Date{2009, 3, 31}));
}

TEST(CalendarModelTest, ArrowsMoveByRowsAndColumns)
{
    CalendarModel model({2009, 4, 15}, 1);
    // Up and Down move by seven days and Left by one, all within the month here.
    EXPECT_EQ(model.pressArrow(ArrowKey::Up), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 8}));
    EXPECT_EQ(model.pressArrow(ArrowKey::Left), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 7}));
    EXPECT_EQ(model.pressArrow(ArrowKey::Down), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 14}));
}

TEST(CalendarModelTest, YearMenuClampsTheDay)
{
    CalendarModel model({2008, 2, 29}, 1);
    // From 2008, item 7 of the year menu is 2009, and 29 February becomes 28 February. Items 0 and
    // 12 are refused, which fits items numbered 1 to 11.
    EXPECT_EQ(model.chooseYear(7), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 2, 28}));
    EXPECT_EQ(model.chooseYear(0), kNone);
    EXPECT_EQ(model.chooseYear(12), kNone);
}

TEST(CalendarModelTest, MonthMenuClampsTheDay)
{
    CalendarModel model({2009, 3, 31}, 1);
    // 31 March moved to April becomes 30 April, which sits in cell 39 because April's 1st is cell
    // 10.
    EXPECT_EQ(model.chooseMonth(4), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 30}));
    EXPECT_EQ(model.activeCell(), 39);
    EXPECT_EQ(model.chooseMonth(13), kNone);
}

TEST(CalendarModelTest, NextMonthButtonStepsTheYear)
{
    CalendarModel model({2008, 12, 10}, 1);
    EXPECT_EQ(model.stepMonth(MonthStep::Next), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2009, 1, 10}));
    // After moving into January 2009, the year menu lists five years on either side of 2009.
    const std::array<int, 11> years{2004, 2005, 2006, 2007, 2008, 2009,
                                    2010, 2011, 2012, 2013, 2014};
    EXPECT_EQ(model.yearMenu(), years);
    EXPECT_EQ(model.stepMonth(MonthStep::Previous), kDateChange);
    EXPECT_EQ(model.activeDate(), (Date{2008, 12, 10}));
}

TEST(CalendarModelTest, ClickOnAGreyCellMovesToThatMonth)
{
    CalendarModel model({2009, 4, 15}, 1);
    const Events expected{CalendarEvent::DateChange, CalendarEvent::DayClick};
    // Cell 40 of April's grid is 1 May, so the grid switches to May, whose first cell is 26 April.
    // 1 May, a Friday, is then cell 12, and both a date change and a day click are reported.
    EXPECT_EQ(model.clickCell(40), expected);
    EXPECT_EQ(model.activeDate(), (Date{2009, 5, 1}));
    EXPECT_EQ(model.activeCell(), 12);
    // On May's grid, cell 9 is 28 April; cell 6 lies before the first cell and does nothing.
    EXPECT_EQ(model.clickCell(9), expected);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 28}));
    EXPECT_EQ(model.clickCell(6), kNone);
}

TEST(CalendarModelTest, InMonthFollowsTheMonthShownNow)
{
    CalendarModel model({2009, 2, 15}, 1);
    // February 2009 starts on a Sunday, so its grid starts on 25 January and cell 43 is 2 March.
    // On March's grid, which starts on 22 February, cells 42 to 44 are 29 to 31 March.
    EXPECT_FALSE(model.isInMonth(43));
    EXPECT_EQ(model.stepMonth(MonthStep::Next), kDateChange);
    EXPECT_TRUE(model.isInMonth(42));
    EXPECT_TRUE(model.isInMonth(43));
    EXPECT_TRUE(model.isInMonth(44));
    (void)model.clickCell(43);
    EXPECT_EQ(model.activeDate(), (Date{2009, 3, 30}));
}

TEST(CalendarModelTest, WritingTheActiveDateRaisesNoEventAndRefusesBadDates)
{
    CalendarModel model({2009, 4, 15}, 1);
    // 30 February and year 10000 are refused and the active date is kept. 1 March, a Sunday, lands
    // at cell 14.
    EXPECT_FALSE(model.setActiveDate({2009, 2, 30}));
    EXPECT_FALSE(model.setActiveDate({10000, 1, 1}));
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 15}));
    EXPECT_TRUE(model.setActiveDate({2009, 3, 1}));
    EXPECT_EQ(model.activeCell(), 14);
}

TEST(CalendarModelTest, ChangesBeyondTheLastYearDoNothing)
{
    // At 31 December 9999, every change that would pass that year does nothing.
    CalendarModel model({9999, 12, 31}, 1);
    EXPECT_EQ(model.stepMonth(MonthStep::Next), kNone);
    EXPECT_EQ(model.chooseYear(7), kNone);
    EXPECT_EQ(model.pressArrow(ArrowKey::Right), kNone);
    EXPECT_EQ(model.activeDate(), (Date{9999, 12, 31}));
}

TEST(CalendarModelTest, SystemFirstDayWhenThePropertyIsZero)
{
    // A first day of 0 takes the third argument, here 2 for Monday, so the grid starts on 30
    // March. 8 is refused, and switching to Sunday puts 1 April back at cell 10.
    CalendarModel model({2009, 4, 1}, 0, 2);
    EXPECT_EQ(model.effectiveFirstDay(), 2);
    EXPECT_EQ(model.cellDate(7), (Date{2009, 3, 30}));
    EXPECT_FALSE(model.setFirstDayOfWeek(8));
    EXPECT_TRUE(model.setFirstDayOfWeek(1));
    EXPECT_EQ(model.activeCell(), 10);
}

TEST(CalendarModelTest, LabelsRowsWithWeekNumbers)
{
    const CalendarModel model({2009, 4, 1}, 1);
    // The six rows of April 2009's Sunday-first grid are expected to carry the labels 14 to 19.
    const std::array<int, 6> labels{14, 15, 16, 17, 18, 19};
    EXPECT_EQ(model.weekNumbers(), labels);
}

TEST(CalendarGeometryTest, MortgageInstanceLayout)
{
    CalendarLayout layout;
    layout.lineStyle = 3;
    layout.borderStyle = 0;
    // With no border and line style 3, 189 / 7 = 27 and (200 - 38) / 6 = 27 exactly, so the cells
    // fill the control. The sixth week number ends at 199 because of the flat lines. The point
    // (30, 40) is column two of row one, cell 8, while (30, 10) lies in the header.
    const CalendarGeometry g = computeGeometry(189, 200, layout);
    EXPECT_EQ(g.border, 0);
    EXPECT_EQ(g.cellWidth, 27);
    EXPECT_EQ(g.cellHeight, 27);
    EXPECT_EQ(g.monthHeader, (Rect{0, 0, 189, 19}));
    EXPECT_EQ(g.previousButton, (Rect{2, 2, 17, 17}));
    EXPECT_EQ(g.nextButton, (Rect{172, 2, 187, 17}));
    EXPECT_EQ(g.weekdays[0], (Rect{0, 19, 27, 38}));
    EXPECT_EQ(g.cell(7), (Rect{0, 38, 27, 65}));
    EXPECT_EQ(g.cell(48), (Rect{162, 173, 189, 200}));
    EXPECT_EQ(g.weekNumbers[5], (Rect{0, 173, 25, 199}));
    EXPECT_EQ(g.cellAt(30, 40), 8);
    EXPECT_FALSE(g.cellAt(30, 10).has_value());
}

TEST(CalendarGeometryTest, WeekNumbersAndBorderShiftTheCells)
{
    CalendarLayout layout;
    layout.showWeekNumber = true;
    // Default border style 1 gives b = 2, so the cell height is (200 - 38 - 4) / 6 = 26. The first
    // cell starts after the border and the 24-pixel number column, at x = 26, y = 2 + 38 = 40.
    const CalendarGeometry g = computeGeometry(200, 200, layout);
    EXPECT_EQ(g.border, 2);
    EXPECT_EQ(g.cellWidth, 24); // (200 - 24 - 4) div 7
    EXPECT_EQ(g.cellHeight, 26);
    EXPECT_EQ(g.cell(7), (Rect{26, 40, 50, 66}));
    // The week-number column runs from b to b + 24, and its corner fills the weekday band from y =
    // 21 to y = 40.
    EXPECT_EQ(g.weekNumbers[0], (Rect{2, 40, 26, 66}));
    EXPECT_EQ(g.weekNumberCorner, (Rect{2, 21, 26, 40}));
}

struct BorderCase {
    const char* name;
    int style;
    int width;
};

class BorderWidthTest : public testing::TestWithParam<BorderCase> {};

TEST_P(BorderWidthTest, ByStyle)
{
    EXPECT_EQ(borderWidth(GetParam().style), GetParam().width);
}

// The case names are only labels; the widths follow borderWidth's three groups.
INSTANTIATE_TEST_SUITE_P(Styles, BorderWidthTest,
                         testing::Values(BorderCase{"none", 0, 0}, BorderCase{"sunken", 1, 2},
                                         BorderCase{"raised", 2, 2}, BorderCase{"thin", 3, 1},
                                         BorderCase{"thin_raised", 4, 1},
                                         BorderCase{"etched", 5, 2}, BorderCase{"flat", 6, 1}),
                         [](const testing::TestParamInfo<BorderCase>& info) {
                             return info.param.name;
                         });

TEST(CalendarGeometryTest, ResizeTrimsAndGivesBackTheRemainders)
{
    const CalendarLayout layout;
    // Default layout: b = 2, h0 = 38, no number column.
    const ResizeResult first = applyResizeRule(200, 200, layout, 0, 0);
    EXPECT_EQ(first.width, 200);  // 196 divides by 7
    EXPECT_EQ(first.height, 198); // 158 mod 6 = 2
    EXPECT_EQ(first.widthRemainder, 0);
    EXPECT_EQ(first.heightRemainder, 2);
    // Passing the remainder back gives a height of 200 again, which is trimmed to 198, so the
    // result stays put.
    const ResizeResult again = applyResizeRule(first.width, first.height, layout, 0, 2);
    EXPECT_EQ(again.height, 198);
    EXPECT_EQ(again.heightRemainder, 2);
    // At 10 x 10 the cell height is negative, so no height remainder is taken.
    const ResizeResult tiny = applyResizeRule(10, 10, layout, 0, 0);
    EXPECT_EQ(tiny.width, 4); // 6 pixels of cells cannot make 7 columns
    EXPECT_EQ(tiny.heightRemainder, 0);
}

TEST(CalendarMouseTest, HeaderAreasOpenTheMenus)
{
    CalendarLayout layout;
    layout.borderStyle = 0;
    const CalendarGeometry g = computeGeometry(189, 200, layout);
    CalendarModel model({2009, 4, 15}, 1);
    const HeaderTextWidths widths{80, 50, 30}; // text from 54 to 134
    // With no border the middle is 189 / 2 = 94. The month name covers 54 to 104 and the year 104
    // to 134, and the menus open at y = 18.
    const auto months = releaseMouse(model, g, layout, 60, 5, MouseButton::Left, widths);
    EXPECT_EQ(months.menu, CalendarMenu::Months);
    EXPECT_EQ(months.menuX, 54);
    EXPECT_EQ(months.menuY, 18);
    const auto years = releaseMouse(model, g, layout, 120, 5, MouseButton::Right, widths);
    EXPECT_EQ(years.menu, CalendarMenu::Years);
    EXPECT_EQ(years.menuX, 104);
    // The middle button opens no menu. Without the month header there are no header areas, and
    // (60, 5) lies in no cell either.
    EXPECT_EQ(releaseMouse(model, g, layout, 60, 5, MouseButton::Middle, widths).menu,
              CalendarMenu::None);
    layout.showMonth = false;
    const CalendarGeometry bare = computeGeometry(189, 200, layout);
    const auto none = releaseMouse(model, bare, layout, 60, 5, MouseButton::Left, widths);
    EXPECT_EQ(none.menu, CalendarMenu::None);
    EXPECT_TRUE(none.events.empty());
}

TEST(CalendarMouseTest, HeaderAreasLieAtTheEndsOfTheCentredText)
{
    CalendarLayout layout;
    layout.borderStyle = 1; // b = 2: m = (193 - 4) div 2 = 94
    const CalendarGeometry g = computeGeometry(193, 204, layout);
    // The odd text width 81 halves to 40, giving the same ends as 80. The areas run from y = b to
    // b + 19.
    const HeaderAreas areas = headerAreas(g, {81, 50, 30}); // text from 54 to 134
    EXPECT_EQ(areas.monthName, (Rect{54, 2, 104, 21}));
    EXPECT_EQ(areas.year, (Rect{104, 2, 134, 21}));
}

TEST(CalendarMouseTest, ButtonsAndCellsWithTheLeftButtonOnly)
{
    CalendarLayout layout;
    layout.borderStyle = 0;
    const CalendarGeometry g = computeGeometry(189, 200, layout);
    CalendarModel model({2009, 4, 15}, 1);
    // (175, 5) lies in the next-month button {172, 2, 187, 17}, so the month moves to May.
    EXPECT_EQ(releaseMouse(model, g, layout, 175, 5, MouseButton::Left, {}).events, kDateChange);
    EXPECT_EQ(model.month(), 5);
    // A right release on the previous-month button does nothing.
    EXPECT_TRUE(releaseMouse(model, g, layout, 5, 5, MouseButton::Right, {}).events.empty());
    // Cell 8 of May 2009 (first cell 26 April) is 27 April.
    const Events clicked{CalendarEvent::DateChange, CalendarEvent::DayClick};
    EXPECT_EQ(releaseMouse(model, g, layout, 30, 40, MouseButton::Left, {}).events, clicked);
    EXPECT_EQ(model.activeDate(), (Date{2009, 4, 27}));
    layout.monthChangeButtons = false;
    // With the month buttons switched off, the same point hits no button and, being in the header,
    // no cell.
    EXPECT_TRUE(releaseMouse(model, g, layout, 175, 5, MouseButton::Left, {}).events.empty());
}

TEST(CivilDateTest, WeekdaysAndDays)
{
    // Weekdays count from 1 for Sunday, so 1 April 2009, a Wednesday, is 4. 1900 is not a leap
    // year, but 2000 is.
    EXPECT_EQ(weekday({2009, 4, 1}), 4);
    EXPECT_EQ(weekday({2009, 3, 1}), 1);
    EXPECT_EQ(daysInMonth(2008, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(addDays({2008, 12, 31}, 1), (Date{2009, 1, 1}));
    EXPECT_EQ(isoText({2009, 3, 29}), "2009-03-29");
}

struct IsoCase {
    const char* name;
    const char* text;
    bool valid;
};

class ParseIsoDateTest : public testing::TestWithParam<IsoCase> {};

TEST_P(ParseIsoDateTest, AcceptsOnlyRealDays)
{
    // Only complete yyyy-MM-dd texts that name a real day, and not year 0, are accepted.
    EXPECT_EQ(parseIsoDate(GetParam().text).has_value(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIsoDateTest,
                         testing::Values(IsoCase{"leap_day", "2008-02-29", true},
                                         IsoCase{"february_thirtieth", "2009-02-30", false},
                                         IsoCase{"no_leap_day", "2009-02-29", false},
                                         IsoCase{"month_thirteen", "2009-13-01", false},
                                         IsoCase{"short_fields", "2009-2-3", false},
                                         IsoCase{"letters", "abcd-ef-gh", false},
                                         IsoCase{"year_zero", "0000-01-01", false},
                                         IsoCase{"empty", "", false}),
                         [](const testing::TestParamInfo<IsoCase>& info) {
                             return info.param.name;
                         });

TEST(ShortDateFormatTest, WritesAndReadsTheUserPattern)
{
    // Single letters write without padding, double letters pad, and yy writes the last two digits.
    EXPECT_EQ(formatShortDate({2009, 4, 1}, "M/d/yyyy"), "4/1/2009");
    EXPECT_EQ(formatShortDate({2009, 4, 1}, "dd.MM.yyyy"), "01.04.2009");
    EXPECT_EQ(formatShortDate({2009, 4, 1}, "yy-MM-dd"), "09-04-01");
    EXPECT_EQ(parseShortDate("4/1/2009", "M/d/yyyy"), (Date{2009, 4, 1}));
    EXPECT_EQ(parseShortDate("01.04.2009", "dd.MM.yyyy"), (Date{2009, 4, 1}));
    EXPECT_EQ(parseShortDate("4/1/09", "M/d/yy"), (Date{2009, 4, 1}));
    // For two-digit years, 09 reads as 2009 and 45 as 1945.
    EXPECT_EQ(parseShortDate("4/1/45", "M/d/yy"), (Date{1945, 4, 1}));
    // A nonexistent day, a wrong separator, trailing text and an empty text all fail.
    EXPECT_FALSE(parseShortDate("2/30/2009", "M/d/yyyy").has_value());
    EXPECT_FALSE(parseShortDate("4-1-2009", "M/d/yyyy").has_value());
    EXPECT_FALSE(parseShortDate("4/1/2009x", "M/d/yyyy").has_value());
    EXPECT_FALSE(parseShortDate("", "M/d/yyyy").has_value());
}

struct PatternCase {
    const char* name;
    const char* systemFormat;
    const char* pattern;
};

class ShortDatePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ShortDatePatternTest, TurnsTheSystemFormatIntoThePattern)
{
    EXPECT_EQ(shortDatePattern(GetParam().systemFormat), GetParam().pattern);
}

// The quoted 'de' loses its d and the quoted 'y' loses everything, which leaves two spaces. MMM
// becomes MM, ddd is dropped while its following space is kept, and a format without a year falls
// back to ISO.
INSTANTIATE_TEST_SUITE_P(
    Formats, ShortDatePatternTest,
    ::testing::Values(PatternCase{"us_two_digit_year", "M/d/yy", "M/d/yy"},
                      PatternCase{"german_padded", "dd.MM.yyyy", "dd.MM.yyyy"},
                      PatternCase{"iso", "yyyy-MM-dd", "yyyy-MM-dd"},
                      PatternCase{"quoted_text_kept_without_letters", "d 'de' M 'y' yyyy",
                                  "d e M  yyyy"},
                      PatternCase{"doubled_quote_is_a_quote", "d''M''yy", "d'M'yy"},
                      PatternCase{"month_name_becomes_number", "d MMM yyyy", "d MM yyyy"},
                      PatternCase{"day_name_left_out", "ddd d/M/yyyy", " d/M/yyyy"},
                      PatternCase{"no_year_falls_back_to_iso", "d/M", "yyyy-MM-dd"},
                      PatternCase{"empty_falls_back_to_iso", "", "yyyy-MM-dd"}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

} // namespace
} // namespace nuvra::tools::calendar
