/*
 * Converts dates to and from a small pattern language of d, M and y runs, in which every other
 * character is a literal. It also derives such a pattern from a system short-date format. Both
 * directions walk the pattern run by run with runLength. Formatting pads each field to the width
 * its run asks for. Parsing matches literals exactly, reads a bounded number of digits per field,
 * and then checks that the whole text was used and that the date is real.
 */
#include "tools/calendar/short_date_format.h"

#include <cstdio>

namespace nuvra::tools::calendar {
namespace {

// The length of the run of one letter at position i.
std::size_t runLength(std::string_view pattern, std::size_t i)
{
    // Called only with i inside the pattern, so the result is at least 1 and every loop that adds
    // it advances.
    std::size_t j = i;
    while (j < pattern.size() && pattern[j] == pattern[i])
        ++j;
    return j - i;
}

std::string padded(int value, std::size_t width)
{
    char buffer[16];
    // %0*d pads with leading zeros to the given width but never cuts a longer value: padded(2009,
    // 2) stays "2009".
    std::snprintf(buffer, sizeof buffer, "%0*d", static_cast<int>(width), value);
    return buffer;
}

} // namespace

std::string formatShortDate(const Date& date, std::string_view pattern)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = runLength(pattern, i);
        if (c == 'd' || c == 'M') {
            const int value = c == 'd' ? date.day : date.month;
            // Runs of two or more pad to two digits, so "ddd" writes the same as "dd".
            out += padded(value, run >= 2 ? 2 : 1);
        } else if (c == 'y') {
            // yy writes the last two digits (2009 gives "09"); any longer run writes at least
            // four.
            out += run <= 2 ? padded(date.year % 100, 2) : padded(date.year, 4);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::optional<Date> parseShortDate(std::string_view text, std::string_view pattern)
{
    // Fields the pattern lacks stay 0, so whether such a text is accepted rests on isValidDate.
    Date date{0, 0, 0};
    std::size_t t = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const std::size_t run = runLength(pattern, i);
        i += run;
        if (c != 'd' && c != 'M' && c != 'y') {
            // Each literal character must match the text in place: "4-1-2009" fails against
            // M/d/yyyy at the first '-'.
            for (std::size_t k = 0; k < run; ++k, ++t) {
                if (t >= text.size() || text[t] != c)
                    return std::nullopt;
            }
            continue;
        }
        const std::size_t most = c == 'y' ? (run <= 2 ? 2 : 4) : 2;
        int value = 0;
        std::size_t digits = 0;
        // Digits are taken greedily up to the field's limit, so a field stops at the next
        // non-digit. In "4/1/2009" the month reads just "4".
        while (t < text.size() && digits < most && text[t] >= '0' && text[t] <= '9') {
            value = value * 10 + (text[t] - '0');
            ++t;
            ++digits;
        }
        // A year must have exactly two or four digits, as its run asks; day and month take one or
        // two.
        if (digits == 0 || (c == 'y' && digits != most))
            return std::nullopt;
        if (c == 'd')
            date.day = value;
        else if (c == 'M')
            date.month = value;
        else
            date.year = run <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
    }
    // Leftover text, such as a trailing "x", makes the whole parse fail.
    if (t != text.size() || !isValidDate(date))
        return std::nullopt;
    return date;
}

std::string shortDatePattern(std::string_view systemFormat)
{
    std::string pattern;
    bool day = false;
    bool month = false;
    bool year = false;
    for (std::size_t i = 0; i < systemFormat.size();) {
        const char c = systemFormat[i];
        if (c == '\'') {
            // Two quotes in a row write one literal quote.
            if (i + 1 < systemFormat.size() && systemFormat[i + 1] == '\'') {
                pattern += '\'';
                i += 2;
                continue;
            }
            std::size_t end = i + 1;
            while (end < systemFormat.size() && systemFormat[end] != '\'')
                ++end;
            // Quoted text is copied without its d, M and y letters, which the pattern would read
            // as fields: 'de' becomes "e".
            for (std::size_t k = i + 1; k < end; ++k) {
                if (systemFormat[k] != 'd' && systemFormat[k] != 'M' && systemFormat[k] != 'y')
                    pattern += systemFormat[k];
            }
            // Skips the closing quote. An unclosed quote runs to the end, and the loop stops
            // there.
            i = end + 1;
            continue;
        }
        const std::size_t run = runLength(systemFormat, i);
        i += run;
        if (c == 'd') {
            // Runs of three or more d are day names. They are left out and do not count as a day
            // field.
            if (run <= 2) {
                pattern.append(run, 'd');
                day = true;
            }
        } else if (c == 'M') {
            // Month names, MMM and longer, become two-digit numbers.
            pattern.append(run == 1 ? 1 : 2, 'M');
            month = true;
        } else if (c == 'y') {
            // A run of three, "yyy", also becomes yyyy.
            pattern.append(run <= 2 ? 2 : 4, 'y');
            year = true;
        } else {
            pattern.append(run, c);
        }
    }
    if (!day || !month || !year)
        return "yyyy-MM-dd";
    return pattern;
}

} // namespace nuvra::tools::calendar
