#pragma once

#include "tools/calendar/civil_date.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvra::tools::calendar {

// The user's short date format as a pattern: "d" / "dd" the day, "M" / "MM" the month (the
// double letter pads to two digits), "yy" / "yyyy" the year; every other character is a literal
// ("M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd").
std::string formatShortDate(const Date& date, std::string_view pattern);

// Reads a text written in the pattern; one or two digits are accepted for day and month, a
// two-digit year lies in 1930 .. 2029. Nothing when the text does not fit or names no real day.
std::optional<Date> parseShortDate(std::string_view text, std::string_view pattern);

// The pattern above for a short date format as the system writes it (runs of d, M and y, text in
// single quotes, '' for a quote): day names are left out, month names become numbers and quoted
// d, M and y letters are dropped, since the pattern has no quoting. A format that lacks the day,
// the month or the year gives "yyyy-MM-dd", so that every date can be read back.
std::string shortDatePattern(std::string_view systemFormat);

} // namespace nuvra::tools::calendar
