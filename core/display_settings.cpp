/*
 * Builds the display's number patterns from its settings and prints doubles by them. decimalPlaces
 * turns the decimals mode into a place count, and SetFormatPatterns writes that count into the
 * shown and entry patterns as '#' marks. FormatWithPattern reads grouping and places back from a
 * pattern and rounds the value's 15 significant digits half away from zero to those places. It
 * hands the integer part to GroupThousands when the pattern has a comma.
 */
#include "core/display_settings.h"

#include "core/number_text.h"

#include <cmath>

namespace nuvra::core {

int decimalPlaces(DecimalsMode mode)
{
    switch (mode) {
    case DecimalsMode::None:
        return 0;
    case DecimalsMode::Two:
        return 2;
    case DecimalsMode::Four:
        return 4;
    case DecimalsMode::All:
        break;
    }
    // -1 stands for All: no fixed number of places.
    return -1;
}

void SetFormatPatterns(DisplaySettings& settings)
{
    const int places = decimalPlaces(settings.decimalsMode);
    // Under All the existing patterns are left as they are.
    if (places < 0)
        return;
    const std::string decimals(static_cast<std::size_t>(places), '#');
    // FormatWithPattern uses only the comma and the count of '#' after the point. Example: Two
    // with grouping gives "##,##.##" shown and "####.##" entry.
    settings.shownPattern = (settings.digitGrouping ? "##,##." : "####.") + decimals;
    settings.entryPattern = "####." + decimals;
}

std::string GroupThousands(std::string_view numberText)
{
    std::size_t start = 0;
    if (!numberText.empty() && (numberText[0] == '-' || numberText[0] == '+'))
        start = 1;
    std::size_t integerEnd = start;
    // The integer run is the ASCII digits after an optional sign. Whatever follows, such as a
    // point and fraction, is appended unchanged, and a text with no leading digits comes back as
    // it was.
    while (integerEnd < numberText.size() && numberText[integerEnd] >= '0' &&
           numberText[integerEnd] <= '9')
        ++integerEnd;
    const std::size_t integerDigits = integerEnd - start;
    std::string out;
    out.reserve(numberText.size() + integerDigits / 3);
    out.append(numberText.substr(0, start));
    // The first group holds one to three digits, every later one three.
    std::size_t group = integerDigits % 3 == 0 ? 3 : integerDigits % 3;
    for (std::size_t i = 0; i < integerDigits; i += group, group = 3) {
        if (i > 0)
            out += ',';
        out.append(numberText.substr(start + i, group));
    }
    out.append(numberText.substr(integerEnd));
    return out;
}

std::string FormatWithPattern(double value, std::string_view pattern)
{
    // Infinity and NaN bypass the pattern.
    if (!std::isfinite(value))
        return NumberToText(value);
    const bool grouping = pattern.find(',') != std::string_view::npos;
    const std::size_t point = pattern.find('.');
    int places = 0;
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < pattern.size(); ++i)
            places += pattern[i] == '#' ? 1 : 0;
    }

    const bool negative = std::signbit(value);
    // 15 significant digits and the exponent of the first one: value = d.ddd x 10^exponent.
    std::string digits;
    int exponent = 0;
    if (value != 0.0) {
        const FifteenDigits rounded = roundToFifteenDigits(std::fabs(value));
        digits.assign(rounded.digits.begin(), rounded.digits.end());
        exponent = rounded.exponent;
    }

    // Keep the digits down to the last decimal place and round half away from zero.
    const long keep = static_cast<long>(exponent) + 1 + places;
    // Below zero the first digit lies under the rounding digit, so the value rounds to zero:
    // 0.0004 with two places gives keep -1.
    if (keep < 0) {
        digits.clear();
    } else if (static_cast<std::size_t>(keep) < digits.size()) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            long i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<std::size_t>(i)] == '9') {
                    digits[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<std::size_t>(i)];
                    break;
                }
            }
            // The carry ran off the front. Example 9.996 with two places: "999" becomes "000",
            // then "1000" with exponent 1, printed as "10.". With keep 0, 0.006 and two places
            // give "1" with exponent -2, so 0.01.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Trailing zeros are dropped only below the units place, so 1200 keeps its integer zeros.
    while (!digits.empty() && digits.back() == '0' &&
           static_cast<long>(digits.size()) > exponent + 1)
        digits.pop_back();
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    std::string integerPart;
    std::string fraction;
    // A negative exponent leaves the integer part empty, so 0.5 prints as ".5"; integer places
    // past the kept digits are padded with '0'.
    for (long place = exponent; place >= 0; --place) {
        const long index = exponent - place;
        integerPart += index < static_cast<long>(digits.size())
                           ? digits[static_cast<std::size_t>(index)]
                           : '0';
    }
    for (long place = -1; place >= -places; --place) {
        const long index = exponent - place;
        if (index >= static_cast<long>(digits.size()))
            break;
        // A negative index is a zero between the point and the first significant digit, as in
        // 0.05.
        fraction += index >= 0 ? digits[static_cast<std::size_t>(index)] : '0';
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Zero keeps no digits at all: with a point in the pattern it prints as ".", without one as an
    // empty text.
    if (zero) {
        integerPart.clear();
        fraction.clear();
    }

    std::string out;
    // The sign bit of -0.0 is ignored for a zero result, so no lone "-" appears.
    if (negative && !zero)
        out += '-';
    out += grouping ? GroupThousands(integerPart) : integerPart;
    if (point != std::string_view::npos) {
        out += '.';
        out += fraction;
    }
    return out;
}

} // namespace nuvra::core
