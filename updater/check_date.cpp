/*
 * Reads and writes the "Last Checked" calendar stamp and measures months between two stamps.
 * readDateText checks the fixed layout character by character with readDigits, then range-checks
 * each field. dateTimeText always writes the full date and time, so a value read from a date alone
 * is written back with zero hour, minute and second.
 */
#include "updater/check_date.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace nuvra::updater {
namespace {

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    // The bounds check comes first so callers may ask for fields past a short text; on a bad digit
    // value is left partly built and must be ignored.
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

} // namespace

std::optional<CalendarTime> readDateText(std::string_view text)
{
    CalendarTime time;
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (!readDigits(text, 0, 4, time.year) || text[4] != '-' ||
        !readDigits(text, 5, 2, time.month) || text[7] != '-' || !readDigits(text, 8, 2, time.day))
        return std::nullopt;
    // The month range is tested before daysInMonth is called and || stops there, so kDays is never
    // indexed outside its twelve entries.
    if (time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > daysInMonth(time.year, time.month))
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != 'T' || !readDigits(text, 11, 2, time.hour) || text[13] != ':' ||
            !readDigits(text, 14, 2, time.minute) || text[16] != ':' ||
            !readDigits(text, 17, 2, time.second))
            return std::nullopt;
        // Seconds stop at 59, so a leap second is rejected.
        if (time.hour > 23 || time.minute > 59 || time.second > 59)
            return std::nullopt;
    }
    return time;
}

std::string dateTimeText(const CalendarTime& time)
{
    std::array<char, 80> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second);
    return buffer.data();
}

int calendarMonthsBetween(const CalendarTime& earlier, const CalendarTime& later)
{
    // Days are ignored: the last day of a month to the first of the next counts 1, and December to
    // the following January gives 12 - 11 = 1.
    return (later.year - earlier.year) * 12 + (later.month - earlier.month);
}

CalendarTime currentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared one; tm_year counts from 1900 and
    // tm_mon from zero, hence the offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace nuvra::updater
