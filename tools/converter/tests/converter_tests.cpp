/*
 * Tests the unit converter and its helpers with GoogleTest. A parameterised suite sets a
 * category's input and output units, types a text and compares the input text the page keeps after
 * limiting, the formatted output and the number of beeps returned. Plain tests cover the initial
 * pages, a comma decimal separator, pressure's kept base value, refused units and conversion again
 * on a unit change. Further suites call the unit tables, FormatOutput, the display and temperature
 * format choosers, the key filter and ReadNumber directly. Every test builds its own
 * UnitConverter, so each starts from the initial conversions.
 */
#include "tools/converter/converter_format.h"
#include "tools/converter/unit_converter.h"
#include "tools/converter/unit_tables.h"

#include <gtest/gtest.h>
#include <string>

namespace nuvra::tools::converter {
namespace {

// One row: unit names spelled as in the unit tables, the typed text, the input text the page keeps
// after the limits, the printed output and the beeps setInputText returns.
struct ConversionCase {
    const char* name;
    Category category;
    const char* from;
    const char* to;
    const char* input;
    const char* expectedInput;
    const char* expectedOutput;
    int beeps;
};

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

// Units are set before the text because setInputText converts with the page's current units.
TEST_P(ConversionTest, ConvertsWithTheLimitsAndResets)
{
    const ConversionCase& c = GetParam();
    UnitConverter converter;
    // A refused unit would make the comparisons below meaningless, so the test stops here.
    ASSERT_TRUE(converter.setInputUnit(c.category, c.from));
    ASSERT_TRUE(converter.setOutputUnit(c.category, c.to));
    const int beeps = converter.setInputText(c.category, c.input);
    EXPECT_EQ(converter.page(c.category).inputText, c.expectedInput);
    EXPECT_EQ(converter.page(c.category).outputText, c.expectedOutput);
    EXPECT_EQ(beeps, c.beeps);
}

// Limits clamp the kept input: Length m to mm with 20000000 keeps 10000000 and prints 1.00E+10;
// Volume and Mass beep on the same clamp, Length and Area stay silent. Temperature is held at
// absolute zero (-459.67 Fahrenheit, 0 Kelvin); negative Poundfeet and Oersted reset to 0 while Nm
// and Gauss convert; negative pressure becomes 1.00E-60, and a pressure or outgassing input of 0
// leaves the earlier output. Unreadable text reads as 0, and 1e400 overflows to infinity before it
// is clamped.
INSTANTIATE_TEST_SUITE_P(
    Categories, ConversionTest,
    testing::Values(
        ConversionCase{"inch_to_mm", Category::Length, "Inch", "mm", "1", "1", "25.4", 0},
        ConversionCase{"freezing_point", Category::Temperature, "Fahrenheit", "Celsius", "32", "32",
                       "0.0", 0},
        ConversionCase{"zero_output_scientific", Category::Length, "m", "mm", "0", "0", "0.00E+00",
                       0},
        ConversionCase{"negative_output_scientific", Category::Length, "m", "mm", "-5", "-5",
                       "-5.00E+03", 0},
        ConversionCase{"whole_output_keeps_point", Category::Length, "cm", "m", "200", "200", "2.",
                       0},
        ConversionCase{"length_limit_silent", Category::Length, "m", "mm", "20000000", "10000000",
                       "1.00E+10", 0},
        ConversionCase{"area_limit_silent", Category::Area, "m^2", "m^2", "10000001", "10000000",
                       "1.00E+07", 0},
        ConversionCase{"volume_limit_beeps", Category::Volume, "Litre", "Litre", "20000000",
                       "10000000", "1.00E+07", 1},
        ConversionCase{"mass_limit_beeps", Category::Mass, "Kg", "g", "20000000", "10000000",
                       "1.00E+10", 1},
        ConversionCase{"below_absolute_zero_fahrenheit", Category::Temperature, "Fahrenheit",
                       "Celsius", "-500", "-459.67", "-273.15", 0},
        ConversionCase{"below_absolute_zero_kelvin", Category::Temperature, "Kelvin", "Celsius",
                       "-1", "0", "-273.15", 0},
        ConversionCase{"temperature_limit", Category::Temperature, "Kelvin", "Kelvin", "20000",
                       "10000", "10000.0", 0},
        ConversionCase{"temperature_bands_overlap", Category::Temperature, "Kelvin", "Kelvin",
                       "999.123", "999.123", "999.12", 0},
        ConversionCase{"temperature_lower_band", Category::Temperature, "Kelvin", "Kelvin",
                       "998.1234", "998.1234", "998.123", 0},
        ConversionCase{"fahrenheit_beyond_the_bands", Category::Temperature, "Celsius",
                       "Fahrenheit", "10000", "10000", "18032.0", 0},
        ConversionCase{"torque_negative_nm_converts", Category::Torque, "Nm", "Ncm", "-5", "-5",
                       "-5.00E+02", 0},
        ConversionCase{"torque_negative_poundfeet_resets", Category::Torque, "Poundfeet", "Ncm",
                       "-5", "0", "0.00E+00", 0},
        ConversionCase{"torque_limit", Category::Torque, "Ncm", "Ncm", "10001", "10000", "10000.",
                       0},
        ConversionCase{"magnetic_negative_oersted_resets", Category::MagneticFS, "Oersted", "Gauss",
                       "-3", "0", "0.00E+00", 0},
        ConversionCase{"magnetic_negative_gauss_converts", Category::MagneticFS, "Gauss", "Gauss",
                       "-3", "-3", "-3.00E+00", 0},
        ConversionCase{"pressure_zero_ignored", Category::Pressure, "Atmosphere", "mBar", "0", "0",
                       "1013.25", 0},
        ConversionCase{"pressure_negative_smallest", Category::Pressure, "Atmosphere", "mBar", "-3",
                       "1.00E-60", "1.01E-57", 0},
        ConversionCase{"pressure_limit", Category::Pressure, "Pascal", "Pascal", "2000000",
                       "1000000", "1000000", 0},
        ConversionCase{"torr_output_constant", Category::Pressure, "Pascal", "Torr", "1000", "1000",
                       "7.5006", 0},
        ConversionCase{"outgassing_limit", Category::OutgassingRates, "Pa m/s", "Pa m/s", "5000",
                       "1.00E+03", "1000.", 0},
        ConversionCase{"outgassing_zero_ignored", Category::OutgassingRates, "Pa m/s",
                       "mBar-l/s-cm^2", "0", "0", "1.50E-08", 0},
        ConversionCase{"mil_two_steps", Category::Length, "Mil", "micron", "1", "1", "25.4", 0},
        ConversionCase{"letters_read_as_zero", Category::Length, "m", "mm", "abc", "abc",
                       "0.00E+00", 0},
        ConversionCase{"trailing_garbage_ignored", Category::Length, "m", "cm", "2.5xyz", "2.5xyz",
                       "250.", 0},
        ConversionCase{"huge_input_limited", Category::Length, "m", "mm", "1e400", "10000000",
                       "1.00E+10", 0},
        ConversionCase{"huge_negative_held_at_minus_limit", Category::Length, "m", "mm", "-1e400",
                       "-10000000", "-1.00E+10", 0},
        ConversionCase{"huge_negative_volume_beeps", Category::Volume, "Litre", "Litre", "-1e400",
                       "-10000000", "-1.00E+07", 1},
        ConversionCase{"negative_overflowing_conversion", Category::Area, "Km^2", "cm^2", "-1e300",
                       "-10000000", "-1.00E+17", 0},
        ConversionCase{"large_negative_converting_finitely", Category::Length, "m", "mm", "-1e300",
                       "-1e300", "-1.00E+303", 0},
        ConversionCase{"huge_negative_poundfeet_resets", Category::Torque, "Poundfeet", "Ncm",
                       "-1e400", "0", "0.00E+00", 0},
        ConversionCase{"huge_negative_torque_nm", Category::Torque, "Nm", "Nm", "-1e400", "-10000",
                       "-1.00E+04", 0},
        ConversionCase{"huge_pressure_limited", Category::Pressure, "Pascal", "Pascal", "1e400",
                       "1000000", "1000000", 0},
        ConversionCase{"huge_negative_pressure_smallest", Category::Pressure, "Pascal", "Pascal",
                       "-1e400", "1.00E-60", "1.00E-60", 0},
        ConversionCase{"huge_outgassing_limited", Category::OutgassingRates, "Pa m/s", "Pa m/s",
                       "1e400", "1.00E+03", "1000.", 0},
        ConversionCase{"huge_temperature_limited", Category::Temperature, "Kelvin", "Kelvin",
                       "1e400", "10000", "10000.0", 0},
        ConversionCase{"huge_negative_temperature", Category::Temperature, "Celsius", "Kelvin",
                       "-1e400", "-273.15", "0.0", 0}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Each category's page starts converted from its initial input.
TEST(UnitConverterTest, StartsEveryPageWithItsInitialConversion)
{
    const UnitConverter converter;
    const auto& length = converter.page(Category::Length);
    EXPECT_EQ(length.inputUnit, "Inch");
    EXPECT_EQ(length.outputUnit, "mm");
    // The input text is printed with the default point separator, hence "1.0" and not "1".
    EXPECT_EQ(length.inputText, "1.0");
    EXPECT_EQ(length.outputText, "25.4");
    EXPECT_EQ(converter.page(Category::Area).outputText, "0.064516");
    EXPECT_EQ(converter.page(Category::Volume).outputText, "0.003605");
    EXPECT_EQ(converter.page(Category::Mass).outputText, "0.453592");
    EXPECT_EQ(converter.page(Category::Temperature).inputText, "32.0");
    EXPECT_EQ(converter.page(Category::Temperature).outputText, "0.0");
    EXPECT_EQ(converter.page(Category::MagneticFS).outputText, "1.00E-04");
    EXPECT_EQ(converter.page(Category::Torque).outputText, "0.706155");
    EXPECT_EQ(converter.page(Category::Pressure).inputText, "1");
    EXPECT_EQ(converter.page(Category::Pressure).outputText, "1013.25");
    EXPECT_EQ(converter.page(Category::OutgassingRates).inputText, "1.50E-05");
    EXPECT_EQ(converter.page(Category::OutgassingRates).outputText, "1.50E-08");
    // Magnetic FS is set last at load, so its pattern is the one kept.
    EXPECT_EQ(converter.displayPattern(), "scientific");
}

TEST(UnitConverterTest, PrintsWithTheUserDecimalSeparator)
{
    // A comma separator makes the converter allow commas and print every text with one, the
    // initial inputs included.
    UnitConverter converter(ConverterLocale{","});
    EXPECT_TRUE(converter.commaAllowed());
    EXPECT_EQ(converter.page(Category::Length).inputText, "1,0");
    EXPECT_EQ(converter.page(Category::OutgassingRates).inputText, "1,50E-05");
    // "1,5" reads as 1.5 inches: 1.5 × 25.4 = 38.1 mm, printed as "38,1".
    EXPECT_EQ(converter.setInputText(Category::Length, "1,5"), 0);
    EXPECT_EQ(converter.page(Category::Length).outputText, "38,1");
    (void)converter.setInputText(Category::Temperature, "-500");
    // The clamp to absolute zero is written back with the comma too.
    EXPECT_EQ(converter.page(Category::Temperature).inputText, "-459,67");
    EXPECT_EQ(converter.page(Category::Temperature).outputText, "-273,15");
}

TEST(UnitConverterTest, PressureZeroKeepsTheBaseValue)
{
    UnitConverter converter;
    (void)converter.setInputText(Category::Pressure, "2");
    // 2 atmospheres are kept as a base value of 2 × 101325 = 202650.
    EXPECT_DOUBLE_EQ(converter.baseValue(Category::Pressure), 202650.0);
    (void)converter.setInputText(Category::Pressure, "0");
    // A pressure input of 0 is ignored: the base value stays 202650, so the mBar output is still
    // 202650 / 100 = 2026.5.
    EXPECT_DOUBLE_EQ(converter.baseValue(Category::Pressure), 202650.0);
    EXPECT_EQ(converter.page(Category::Pressure).outputText, "2026.5");
}

TEST(UnitConverterTest, RefusesUnknownUnits)
{
    UnitConverter converter;
    EXPECT_FALSE(converter.setInputUnit(Category::Length, "parsec"));
    EXPECT_FALSE(converter.setOutputUnit(Category::Mass, "mm"));
    // Refused units leave the page's units as they were.
    EXPECT_EQ(converter.page(Category::Length).inputUnit, "Inch");
    EXPECT_EQ(converter.page(Category::Mass).outputUnit, "Kg");
}

TEST(UnitConverterTest, ChangingAUnitRunsTheConversionAgain)
{
    UnitConverter converter;
    (void)converter.setInputText(Category::Mass, "20000000");
    // The input was limited by the first conversion, so the second one does not beep.
    EXPECT_EQ(converter.setOutputUnit(Category::Mass, "g"), 0);
    // Pounds stay the input unit: 10000000 × 453.592 g ≈ 4.536E+09, printed with two decimals as
    // 4.54E+09.
    EXPECT_EQ(converter.page(Category::Mass).outputText, "4.54E+09"); // 10000000 lb in g
    ASSERT_TRUE(converter.setOutputUnit(Category::Length, "cm"));
    // Length still holds the initial 1.0 Inch, now 2.54 cm.
    EXPECT_EQ(converter.page(Category::Length).outputText, "2.54");
    ASSERT_TRUE(converter.setInputUnit(Category::Length, "Foot"));
    // The same 1.0 is read as a Foot: 12 × 2.54 = 30.48 cm.
    EXPECT_EQ(converter.page(Category::Length).outputText, "30.48");
}

TEST(UnitTablesTest, NamesTheCategoriesAndUnitsExactly)
{
    EXPECT_EQ(categoryByName("Outgassing Rates"), Category::OutgassingRates);
    EXPECT_EQ(categoryByName("Magnetic FS"), Category::MagneticFS);
    // Category names are matched exactly, so a lower-case "length" is refused.
    EXPECT_FALSE(categoryByName("length").has_value());
    EXPECT_EQ(unitNames(Category::Length).size(), 12u);
    EXPECT_EQ(unitNames(Category::Area).size(), 11u);
    EXPECT_EQ(unitNames(Category::Volume).size(), 10u);
    EXPECT_EQ(unitNames(Category::Mass).size(), 7u);
    EXPECT_EQ(unitNames(Category::Torque).size(), 8u);
    EXPECT_EQ(unitIndex(Category::Mass, "m Tonne"), 3);
    EXPECT_EQ(unitIndex(Category::Volume, "cc = ml"), 1);
    // An unknown unit gives an empty result instead of a number.
    EXPECT_FALSE(ConvertToBase(Category::Length, "furlong", 1).has_value());
}

TEST(UnitTablesTest, TorqueOutputUsesItsOwnConstants)
{
    // 1 Poundfeet to the base and back is not exactly 1: the two constants differ.
    const double base = *ConvertToBase(Category::Torque, "Poundfeet", 1);
    EXPECT_DOUBLE_EQ(base, 135.58179483314);
    // Going back multiplies by 0.007375621492, which is not exactly 1 / 135.58179483314, so the
    // round trip comes out near 1 but not exactly 1.
    EXPECT_DOUBLE_EQ(*ConvertFromBase(Category::Torque, "Poundfeet", base),
                     135.58179483314 * 0.007375621492);
}

struct PatternCase {
    const char* name;
    double value;
    const char* pattern;
    const char* separator;
    const char* expected;
};

class FormatOutputTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatOutputTest, PrintsThePattern)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(FormatOutput(c.value, c.pattern, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatOutputTest,
    testing::Values(
        PatternCase{"zero_position_pads_one", 1, "##0.0#", ".", "1.0"},
        PatternCase{"zero_position_keeps_decimals", 0.25, "##0.0#", ".", "0.25"},
        PatternCase{"rounds_half_away", 0.125, "##0.0#", ".", "0.13"},
        PatternCase{"negative_fraction", -0.25, "##0.0#", ".", "-0.25"},
        PatternCase{"whole_value_trailing_point", 5, "0.######", ".", "5."},
        PatternCase{"no_point_pattern", 1234567.4, "########", ".", "1234567"},
        PatternCase{"scientific_small", 0.000015, "scientific", ".", "1.50E-05"},
        PatternCase{"scientific_zero", 0, "scientific", ".", "0.00E+00"},
        PatternCase{"scientific_rounds_up_a_decade", 9.995, "scientific", ".", "1.00E+01"},
        PatternCase{"scientific_three_exponent_digits", 1e-300, "scientific", ".", "1.00E-300"},
        PatternCase{"scientific_negative", -2.5, "scientific", ".", "-2.50E+00"},
        PatternCase{"comma_separator", 1.5, "##0.0#", ",", "1,5"},
        PatternCase{"comma_in_scientific", 1000, "scientific", ",", "1,00E+03"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

struct FormatChoiceCase {
    const char* name;
    double value;
    const char* pattern;
};

class ChooseDisplayFormatTest : public testing::TestWithParam<FormatChoiceCase> {};

TEST_P(ChooseDisplayFormatTest, ChoosesByTheFirstMatchingBand)
{
    EXPECT_EQ(ChooseDisplayFormat(GetParam().value), GetParam().pattern);
}

// Values below 0.001, zero and negatives included, take scientific; each decade from 0.001 up to
// 9999999 moves one digit from the decimal places to the whole part, and 10000000 or more turns
// scientific again.
INSTANTIATE_TEST_SUITE_P(
    Bands, ChooseDisplayFormatTest,
    testing::Values(FormatChoiceCase{"negative", -1, "scientific"},
                    FormatChoiceCase{"zero", 0, "scientific"},
                    FormatChoiceCase{"tiny_edge", 0.000999, "scientific"},
                    FormatChoiceCase{"above_tiny", 0.001, "0.######"},
                    FormatChoiceCase{"units_edge", 9.999999, "0.######"},
                    FormatChoiceCase{"tens", 10, "#0.#####"},
                    FormatChoiceCase{"tens_edge", 99.99999, "#0.#####"},
                    FormatChoiceCase{"hundreds", 100, "##0.####"},
                    FormatChoiceCase{"thousands", 1000, "###0.###"},
                    FormatChoiceCase{"ten_thousands", 10000, "####0.##"},
                    FormatChoiceCase{"hundred_thousands", 100000, "#####0.#"},
                    FormatChoiceCase{"millions", 1000000, "########"},
                    FormatChoiceCase{"millions_edge", 9999999, "########"},
                    FormatChoiceCase{"above_millions", 10000000, "scientific"}),
    [](const testing::TestParamInfo<FormatChoiceCase>& info) { return info.param.name; });

TEST(ChooseTemperatureFormatTest, HasTwoBandsAndNothingBeyond)
{
    // -999.9 falls in the lower band, while 999.5 already takes the wider one; 10000 and -1000 lie
    // outside both, so no pattern comes back.
    EXPECT_EQ(ChooseTemperatureFormat(-999.9), "##0.0##");
    EXPECT_EQ(ChooseTemperatureFormat(999.5), "###0.0#");
    EXPECT_EQ(ChooseTemperatureFormat(9999.9), "###0.0#");
    EXPECT_FALSE(ChooseTemperatureFormat(10000).has_value());
    EXPECT_FALSE(ChooseTemperatureFormat(-1000).has_value());
}

struct KeyCase {
    const char* name;
    char key;
    const char* text;
    bool commaAllowed;
    bool accepted;
};

class FilterNumberKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FilterNumberKeyTest, AcceptsOrRefuses)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterNumberKey(c.key, c.text, c.commaAllowed), c.accepted);
}

// Rules traced by the rows: backspace passes, other control characters and letters do not; a minus
// goes only onto a text without one that is not empty or "0"; one point or comma in all, the comma
// only when allowed; one 'e' in either case, only after a digit and not in a text starting with a
// minus; no second leading zero after "0" or "-0".
INSTANTIATE_TEST_SUITE_P(Keys, FilterNumberKeyTest,
                         testing::Values(KeyCase{"digit", '7', "12", false, true},
                                         KeyCase{"backspace", '\b', "12", false, true},
                                         KeyCase{"letter", 'a', "12", false, false},
                                         KeyCase{"control_key", '\x03', "12", false, false},
                                         KeyCase{"minus_into_empty", '-', "", false, false},
                                         KeyCase{"minus_into_zero", '-', "0", false, false},
                                         KeyCase{"minus_over_nonzero", '-', "5", false, true},
                                         KeyCase{"second_minus", '-', "-5", false, false},
                                         KeyCase{"first_point", '.', "1", false, true},
                                         KeyCase{"second_point", '.', "1.5", false, false},
                                         KeyCase{"comma_allowed", ',', "1", true, true},
                                         KeyCase{"comma_not_allowed", ',', "1", false, false},
                                         KeyCase{"second_comma", ',', "1,5", true, false},
                                         KeyCase{"point_after_comma", '.', "1,5", true, false},
                                         KeyCase{"e_after_digit", 'e', "2", false, true},
                                         KeyCase{"second_e", 'e', "2e", false, false},
                                         KeyCase{"capital_after_e", 'E', "2e", false, false},
                                         KeyCase{"e_into_empty", 'e', "", false, false},
                                         KeyCase{"e_after_minus", 'e', "-2", false, false},
                                         KeyCase{"zero_after_zero", '0', "0", false, false},
                                         KeyCase{"zero_after_minus_zero", '0', "-0", false, false},
                                         KeyCase{"zero_after_digit", '0', "10", false, true}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest names each case from this field, so row names must be
                             // unique and use only letters, digits and underscores.
                             return info.param.name;
                         });

TEST(ReadNumberTest, ReadsCommasAsPoints)
{
    // Commas read as points; reading stops at the first character that cannot continue the number,
    // and text with no leading number reads as 0.
    EXPECT_DOUBLE_EQ(ReadNumber("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ReadNumber("12abc"), 12.0);
    EXPECT_DOUBLE_EQ(ReadNumber(""), 0.0);
    EXPECT_DOUBLE_EQ(ReadNumber("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ReadNumber("2e3"), 2000.0);
}

} // namespace
} // namespace nuvra::tools::converter
