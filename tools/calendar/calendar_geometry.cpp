/*
 * Lays out the calendar control in client pixels. computeGeometry derives every rectangle from the
 * border width, the optional 19-pixel month header, the optional weekday row and the optional
 * 24-pixel week-number column, then splits what is left into 7 columns and 6 rows. applyResizeRule
 * trims the size so those divisions come out even. headerAreas finds the clickable month name and
 * year in the header. releaseMouse tests a release against these areas in a fixed order and passes
 * the hit to the model.
 */
#include "tools/calendar/calendar_geometry.h"

namespace nuvra::tools::calendar {

// Styles outside 0 to 6 fall into the default and get no border, like style 0.
int borderWidth(int borderStyle)
{
    switch (borderStyle) {
    case 3:
    case 4:
    case 6:
        return 1;
    case 1:
    case 2:
    case 5:
        return 2;
    default:
        return 0;
    }
}

// Cells do not overlap, so the first hit is the only one. Points in the header, in the week-number
// column or in the unused strip past the last column or row give nothing.
std::optional<int> CalendarGeometry::cellAt(int x, int y) const
{
    for (int c = kFirstCell; c <= kLastCell; ++c) {
        if (cell(c).contains(x, y))
            return c;
    }
    return std::nullopt;
}

CalendarGeometry computeGeometry(int width, int height, const CalendarLayout& layout)
{
    CalendarGeometry g;
    const int b = borderWidth(layout.borderStyle);
    g.border = b;
    g.headerHeight = layout.showMonth ? 19 : 0;
    g.headerRows = g.headerHeight + (layout.showWeekDays ? 19 : 0);
    g.weekColumn = layout.showWeekNumber ? 24 : 0;
    const int n = g.weekColumn;
    const int h0 = g.headerRows;
    // Integer division leaves up to 6 spare pixels at the right and 5 at the bottom. With W = 200,
    // n = 24 and b = 2, (200 - 24 - 4) / 7 = 24, and 4 pixels stay unused.
    g.cellWidth = (width - n - 2 * b) / 7;
    g.cellHeight = (height - h0 - 2 * b) / 6;
    const int cw = g.cellWidth;
    const int ch = g.cellHeight;

    g.monthHeader = {b, b, width - b, b + 19};
    // The month buttons are 15 pixels square, inset 2 pixels into the left and right ends of the
    // header.
    g.previousButton = {b + 2, b + 2, b + 17, b + 17};
    g.nextButton = {width - b - 17, b + 2, width - b - 2, b + 17};
    for (int i = 0; i < 7; ++i) {
        // Weekday labels sit in the band from hm to h0 above their columns. Without the weekday
        // row that band is empty and these rectangles have no height.
        g.weekdays[static_cast<std::size_t>(i)] = {b + n + i * cw, b + g.headerHeight,
                                                   b + n + (i + 1) * cw, b + h0};
    }
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // Row r, column c goes to index (r - 1) * 7 + c - 1, so cells[0] is the top-left cell,
            // which cell() numbers kFirstCell.
            g.cells[static_cast<std::size_t>((r - 1) * 7 + c - 1)] = {
                b + n + (c - 1) * cw, b + h0 + (r - 1) * ch, b + n + c * cw, b + h0 + r * ch};
        }
    }
    // With flat lines the number column is one pixel wider and its last rectangle one pixel
    // shorter. At 189 x 200 the sixth is {0, 173, 25, 199} instead of ending at 200.
    const int numberWidth = layout.lineStyle == 3 ? 25 : 24;
    for (int r = 1; r <= 6; ++r) {
        Rect& rect = g.weekNumbers[static_cast<std::size_t>(r - 1)];
        rect = {b, b + h0 + (r - 1) * ch, b + numberWidth, b + h0 + r * ch};
        if (r == 6 && layout.lineStyle == 3)
            --rect.bottom;
    }
    g.weekNumberCorner = {b, b + g.headerHeight, b + numberWidth, b + h0};
    return g;
}

ResizeResult applyResizeRule(int width, int height, const CalendarLayout& layout,
                             int previousWidthRemainder, int previousHeightRemainder)
{
    const int b = borderWidth(layout.borderStyle);
    const int n = layout.showWeekNumber ? 24 : 0;
    const int h0 = (layout.showMonth ? 19 : 0) + (layout.showWeekDays ? 19 : 0);
    ResizeResult result;
    // Adding back the last remainders first keeps repeated calls stable: a height of 198 with
    // remainder 2 becomes 200 and is trimmed to 198 again.
    result.width = width + previousWidthRemainder;
    result.height = height + previousHeightRemainder;
    // A client area smaller than the fixed parts has no cells to even out.
    const int cellsWidth = result.width - n - 2 * b;
    const int cellsHeight = result.height - h0 - 2 * b;
    // Worked example for the default layout at 200 x 200: b = 2 and h0 = 38. The cell area is 196
    // wide (remainder 0) and 158 high (remainder 2), so the result is 200 x 198.
    result.widthRemainder = cellsWidth > 0 ? cellsWidth % 7 : 0;
    result.heightRemainder = cellsHeight > 0 ? cellsHeight % 6 : 0;
    result.width -= result.widthRemainder;
    result.height -= result.heightRemainder;
    return result;
}

HeaderAreas headerAreas(const CalendarGeometry& geometry, const HeaderTextWidths& widths)
{
    const int b = geometry.border;
    // m = (W - 2b) div 2, and the header runs from b to W - b.
    const int middle = (geometry.monthHeader.right - geometry.monthHeader.left) / 2;
    const int textLeft = middle - widths.text / 2;
    const int textRight = middle + widths.text / 2;
    return {{textLeft, b, textLeft + widths.monthName, b + 19},
            {textRight - widths.year, b, textRight, b + 19}};
}

ReleaseOutcome releaseMouse(CalendarModel& model, const CalendarGeometry& geometry,
                            const CalendarLayout& layout, int x, int y, MouseButton button,
                            const HeaderTextWidths& widths)
{
    ReleaseOutcome outcome;
    const int b = geometry.border;
    // The header areas are tested before the month buttons, so a point in both opens a menu. The
    // middle button skips the header areas entirely.
    if (layout.showMonth && button != MouseButton::Middle) {
        const HeaderAreas areas = headerAreas(geometry, widths);
        if (areas.monthName.contains(x, y)) {
            outcome.menu = CalendarMenu::Months;
            outcome.menuX = areas.monthName.left;
            // Menus open at b + 18, one pixel above the header's bottom edge at b + 19.
            outcome.menuY = b + 18;
            return outcome;
        }
        if (areas.year.contains(x, y)) {
            outcome.menu = CalendarMenu::Years;
            outcome.menuX = areas.year.left;
            outcome.menuY = b + 18;
            return outcome;
        }
    }
    // Right-button releases outside the header areas end here with no events.
    if (button != MouseButton::Left)
        return outcome;
    // The month buttons only exist while the header is shown, so both flags are needed.
    if (layout.monthChangeButtons && layout.showMonth) {
        if (geometry.previousButton.contains(x, y)) {
            outcome.events = model.stepMonth(MonthStep::Previous);
            return outcome;
        }
        if (geometry.nextButton.contains(x, y)) {
            outcome.events = model.stepMonth(MonthStep::Next);
            return outcome;
        }
    }
    // A point in no cell leaves events empty.
    if (const auto cell = geometry.cellAt(x, y))
        outcome.events = model.clickCell(*cell);
    return outcome;
}

} // namespace nuvra::tools::calendar
