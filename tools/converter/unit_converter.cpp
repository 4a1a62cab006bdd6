/*
 * Holds one ConverterPage per category, with its input text, both units and its output text, and
 * recomputes a page whenever its input text or one of its units changes. convert reads the input
 * and enforces the category's limits by rewriting the input text through replaceInput, which
 * reruns convert at most once more. It then converts through a base value and formats the output
 * with the locale's decimal point. Each setter returns how many beeps the caller should play, and
 * the unit setters return nullopt for a unit the category does not have. The constructor seeds
 * every page from kInitialPages, in their order.
 */
#include "tools/converter/unit_converter.h"

#include "core/number_text.h"
#include "tools/converter/converter_format.h"

#include <cmath>
#include <utility>

namespace nuvra::tools::converter {
namespace {

// A replaced input text runs the conversion once more; a second replacement inside that run
// is applied without running again, so a reset can never chain without end.
constexpr int kMaxDepth = 2;

// The floor applies to both Pressure and OutgassingRates, the two categories for which
// hasLowerBound is true.
constexpr double kSmallestPressure = 1E-60;

// upper is the largest input value a category accepts; beeps tells whether clamping to it adds one
// beep.
struct Limit {
    double upper;
    bool beeps;
};

Limit limitOf(Category category)
{
    switch (category) {
    case Category::Length:
    case Category::Area:
        return {10000000, false};
    case Category::Volume:
    case Category::Mass:
        return {10000000, true};
    case Category::Temperature:
    case Category::Torque:
    case Category::MagneticFS:
        return {10000, false};
    case Category::Pressure:
        return {1000000, false};
    case Category::OutgassingRates:
        return {1000, false};
    }
    // Reached only for a value outside the listed categories.
    return {10000000, false};
}

// In convert, these two categories also treat a zero input as "do not convert".
bool hasLowerBound(Category category)
{
    return category == Category::Pressure || category == Category::OutgassingRates;
}

// The categories and units whose own rules already take a negative input somewhere finite.
bool hasLowRule(Category category, std::string_view inputUnit)
{
    return hasLowerBound(category) || category == Category::Temperature ||
           (category == Category::Torque && inputUnit == "Poundfeet") ||
           (category == Category::MagneticFS && inputUnit == "Oersted");
}

// A non-finite value fails at once, and a unit with no base conversion passes; otherwise the base
// value must be finite, and the output must be finite when there is one.
bool convertsFinitely(Category category, const ConverterPage& page, double value)
{
    if (!std::isfinite(value))
        return false;
    const auto base = ConvertToBase(category, page.inputUnit, value);
    if (!base)
        return true;
    const auto output = ConvertFromBase(category, page.outputUnit, *base);
    return std::isfinite(*base) && (!output || std::isfinite(*output));
}

struct InitialPage {
    Category category;
    std::string_view inputUnit;
    std::string_view outputUnit;
    double value;
    std::string_view pattern; // empty: the text "1"
};

// In the order the window sets them at load.
constexpr InitialPage kInitialPages[] = {
    {Category::Pressure, "Atmosphere", "mBar", 1, ""},
    {Category::OutgassingRates, "Pa m/s", "mBar-l/s-cm^2", 0.000015, kScientific},
    {Category::Length, "Inch", "mm", 1, "##0.0#"},
    {Category::Area, "inch^2", "dm^2", 1, "##0.0#"},
    {Category::Volume, "inch^3", "UK gal.", 1, "##0.0#"},
    {Category::Torque, "OunceInches", "Ncm", 1, "##0.0#"},
    {Category::Mass, "lb", "Kg", 1, "##0.0#"},
    {Category::Temperature, "Fahrenheit", "Celsius", 32, "##0.0#"},
    {Category::MagneticFS, "Gauss", "Tesla", 1, "##0.0##"},
};

} // namespace

// Units are set before the text, because setInputText converts immediately, and the beeps returned
// at load are dropped.
UnitConverter::UnitConverter(ConverterLocale locale) : m_locale(std::move(locale))
{
    for (const InitialPage& initial : kInitialPages) {
        ConverterPage& page = m_pages[index(initial.category)];
        page.inputUnit = std::string(initial.inputUnit);
        page.outputUnit = std::string(initial.outputUnit);
        const std::string text =
            initial.pattern.empty()
                ? std::string("1")
                : FormatOutput(initial.value, initial.pattern, m_locale.point());
        (void)setInputText(initial.category, text);
    }
}

int UnitConverter::setInputText(Category category, std::string text)
{
    // The text is stored as given; convert may then overwrite it with a limit.
    m_pages[index(category)].inputText = std::move(text);
    return convert(category, 0);
}

std::optional<int> UnitConverter::setInputUnit(Category category, std::string_view unit)
{
    // An unknown unit leaves the page as it was and runs no conversion.
    if (!unitIndex(category, unit))
        return std::nullopt;
    m_pages[index(category)].inputUnit = std::string(unit);
    return convert(category, 0);
}

std::optional<int> UnitConverter::setOutputUnit(Category category, std::string_view unit)
{
    if (!unitIndex(category, unit))
        return std::nullopt;
    m_pages[index(category)].outputUnit = std::string(unit);
    return convert(category, 0);
}

std::string UnitConverter::numberText(double value) const
{
    std::string text = core::NumberToText(value);
    // Only the first '.' is swapped, so -459.67 under a comma separator becomes "-459,67".
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, m_locale.point());
    return text;
}

int UnitConverter::replaceInput(Category category, std::string text, int depth)
{
    m_pages[index(category)].inputText = std::move(text);
    // At depth 0 this reruns convert at depth 1; at depth 1, 1 + 1 < 2 fails, so the text is only
    // stored and 0 is returned.
    return depth + 1 < kMaxDepth ? convert(category, depth + 1) : 0;
}

int UnitConverter::convert(Category category, int depth)
{
    ConverterPage& page = m_pages[index(category)];
    int beeps = 0;
    double value = ReadNumber(page.inputText);

    // Returns before base or output is touched, so the previous output stays in place.
    if (hasLowerBound(category) && value == 0.0)
        return beeps;

    const Limit limit = limitOf(category);
    // The local value is clamped too, so the rest of this run works with the limit whatever the
    // nested run did.
    if (value > limit.upper) {
        value = limit.upper;
        // Outgassing Rates writes its limit in scientific form, while every other category uses
        // the plain number text.
        const std::string limitText = category == Category::OutgassingRates
                                          ? FormatOutput(limit.upper, kScientific, m_locale.point())
                                          : numberText(limit.upper);
        beeps += replaceInput(category, limitText, depth);
        if (limit.beeps)
            ++beeps;
    }
    // A negative input below the double's range, or one whose conversion leaves it, is held at
    // the mirror of the upper limit, so that no infinity reaches the fields.
    if (value < 0 && !hasLowRule(category, page.inputUnit) &&
        !convertsFinitely(category, page, value)) {
        value = -limit.upper;
        beeps += replaceInput(category, numberText(value), depth);
        if (limit.beeps)
            ++beeps;
    }
    // Negative values also fall under the floor; for example, -3 becomes 1E-60, written in
    // scientific form.
    if (hasLowerBound(category) && value < kSmallestPressure) {
        value = kSmallestPressure;
        beeps += replaceInput(category, FormatOutput(value, kScientific, m_locale.point()), depth);
    }

    // Outgassing Rates keeps its base value in the run only.
    double localBase = 0.0;
    // Every other category keeps its base in m_base, so when ConvertToBase gives nothing the last
    // stored base is converted again.
    double& base = category == Category::OutgassingRates ? localBase : m_base[index(category)];
    if (const auto converted = ConvertToBase(category, page.inputUnit, value))
        base = *converted;

    if (category == Category::Temperature && base < 0) {
        // Below absolute zero: the input becomes absolute zero in its own unit.
        const double zero = page.inputUnit == "Fahrenheit" ? -459.67
                            : page.inputUnit == "Celsius"  ? -273.15
                                                           : 0.0;
        beeps += replaceInput(category, numberText(zero), depth);
    } else if (value < 0 && ((category == Category::Torque && page.inputUnit == "Poundfeet") ||
                             (category == Category::MagneticFS && page.inputUnit == "Oersted"))) {
        // A negative Poundfeet or Oersted input is reset to "0".
        beeps += replaceInput(category, "0", depth);
    }

    const auto output = ConvertFromBase(category, page.outputUnit, base);
    // Without an output conversion, the previous output text stays in place.
    if (!output)
        return beeps;
    if (category == Category::Temperature) {
        // Temperature uses its own pattern choice, falling back to the wide pattern when there is
        // none; every other category keeps its chosen pattern in m_display.
        const auto pattern = ChooseTemperatureFormat(*output);
        page.outputText =
            FormatOutput(*output, pattern.value_or(kWideTemperaturePattern), m_locale.point());
    } else {
        m_display = std::string(ChooseDisplayFormat(*output));
        page.outputText = FormatOutput(*output, m_display, m_locale.point());
    }
    return beeps;
}

} // namespace nuvra::tools::converter
