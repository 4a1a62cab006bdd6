#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvra::updater {

// "Last Checked" before the first check.
inline constexpr std::string_view kLastCheckedNever = "first";

// A local calendar date and time.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CalendarTime&) const = default;
};

// "Last Checked" is written as ISO 8601 "2026-12-11T05:30:00"; the date alone ("2026-12-11")
// is read as well. Anything else, or an impossible date, is no date.
std::optional<CalendarTime> readDateText(std::string_view text);
std::string dateTimeText(const CalendarTime& time);
// Calendar months from earlier to later by the year and month fields alone.
int calendarMonthsBetween(const CalendarTime& earlier, const CalendarTime& later);
// The local date and time now.
CalendarTime currentLocalTime();

} // namespace nuvra::updater
