/*
 * Checks the evaluator's public functions with table-driven suites, each row carrying its own
 * formula and the exact result text. Rows of the main suites build a fresh session with a chosen
 * angular system and answer entry, evaluate the formula and compare texts; side-effect tests then
 * inspect the display and the new-number flag. Plot evaluation gets a lone DisplayValue instead of
 * a session. Further suites test rounding, fractions, operand scanning and plain-number parsing,
 * then the work and nesting bounds, where NestedBeyondBound is checked against real plot
 * evaluation of the same formula.
 */
#include "core/feedback.h"
#include "core/session.h"
#include "eval/expression_evaluator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace nuvra::eval {
namespace {

using core::AngularSystem;

// One evaluation row. The name becomes the test's suffix, so it must be a valid test name and
// unique within its instantiation; the defaults let most rows give only three fields.
struct EvalCase {
    const char* name;
    const char* formula;
    const char* expected;
    // Degrees by default, so rows such as "sin(30)" expect "0.5" without naming an angular system.
    AngularSystem angle = AngularSystem::Degrees;
    // The main display's entry text that "ans" reads; "" is tried by the Answer suite and counts
    // as 0.
    const char* answer = "0";
};

// Builds a new feedback and session for every row, so a flag or display text set by one row cannot
// reach the next. The feedback is declared first and so is destroyed after the session built from
// it.
std::string evaluate(const EvalCase& row)
{
    core::CountingFeedback feedback;
    core::Session session(feedback);
    session.angularSystem = row.angle;
    session.display.setEntry(row.answer);
    return EvaluateExpression(row.formula, session);
}

// The parameter is the whole EvalCase, so each row of every suite below runs the one test that
// follows.
class EvaluateExpressionTest : public testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateExpressionTest, GivesTheResultText)
{
    // The formula is streamed into the failure message so a failing row shows its input as well as
    // both texts.
    EXPECT_EQ(evaluate(GetParam()), GetParam().expected) << GetParam().formula;
}

// Gives each instantiated case the row's name in place of a running index.
std::string rowName(const testing::TestParamInfo<EvalCase>& info)
{
    return info.param.name;
}

// Worked example for the last row: 2(3+4)^2 is 2*49 = 98, sin(30) in degrees is 0.5, 15% is 0.15,
// and 98 - 0.5 + 0.15 = 97.65. "2^3^2" tells the groupings apart: 2^9 = 512, where (2^3)^2 would
// be 64.
INSTANTIATE_TEST_SUITE_P(Precedence, EvaluateExpressionTest,
                         testing::Values(EvalCase{"product_before_sum", "2 + 3 * 4", "14"},
                                         EvalCase{"power_right_associative", "2^3^2", "512"},
                                         EvalCase{"sign_outside_power", "-2^2", "-4"},
                                         EvalCase{"bracketed_negative_base", "(-2)^2", "4"},
                                         EvalCase{"negative_exponent", "2^-1", "0.5"},
                                         EvalCase{"subtraction_left_to_right", "10-4-3", "3"},
                                         EvalCase{"division_left_to_right", "100/10/5", "2"},
                                         EvalCase{"leading_plus_sign", "+5+3", "8"},
                                         EvalCase{"double_minus_folds", "5--3", "8"},
                                         EvalCase{"grouping_commas", "1,234+1", "1235"},
                                         EvalCase{"example_formula", "2(3+4)^2 - sin(30) + 15%",
                                                  "97.65"}),
                         rowName);

// A multiplication is implied wherever a digit, a bracket, a function name or pi meets another
// without an operator. The pi rows expect the 15 significant digits in which results are written.
INSTANTIATE_TEST_SUITE_P(ImplicitMultiplication, EvaluateExpressionTest,
                         testing::Values(EvalCase{"digit_before_bracket", "2(3)", "6"},
                                         EvalCase{"bracket_before_bracket", "(2)(3)", "6"},
                                         EvalCase{"bracket_before_digit", "(2)3", "6"},
                                         EvalCase{"leading_minus_bracket", "-(2+3)", "-5"},
                                         EvalCase{"minus_bracket_after_times", "2 * -(3+4)", "-14"},
                                         EvalCase{"nested_minus_bracket", "2 * -(3 * (4+5) - 1)",
                                                  "-52"},
                                         EvalCase{"digit_before_function", "2sin(30)", "1"},
                                         EvalCase{"digit_before_pi", "2pi", "6.28318530717958"},
                                         EvalCase{"pi_before_digit", "pi2", "6.28318530717958"}),
                         rowName);

// A percent is its operand over 100 and never a share of another operand: 200+10% is 200 + 0.1.
// Unlike "-2^2", "-5!" keeps its sign in the factorial's operand and fails. 0.5! giving half the
// root of pi shows factorials of fractions, and 171! lies beyond the double range.
INSTANTIATE_TEST_SUITE_P(ModPercentFactorial, EvaluateExpressionTest,
                         testing::Values(EvalCase{"mod", "10mod3", "1"},
                                         EvalCase{"mod_sign_of_left_operand", "-7 mod 3", "-1"},
                                         EvalCase{"percent_operand", "50% * 200", "100"},
                                         EvalCase{"percent_of_addend", "200+10%", "200.1"},
                                         EvalCase{"factorial", "5!", "120"},
                                         EvalCase{"factorial_then_percent", "5!%", "1.2"},
                                         EvalCase{"factorial_operand", "3!*2", "12"},
                                         EvalCase{"half_factorial_is_half_root_pi", "0.5!",
                                                  "0.886226925452758"},
                                         EvalCase{"negative_factorial_fails", "-5!", "Error"},
                                         EvalCase{"factorial_overflow_fails", "171!", "Error"},
                                         EvalCase{"zero_factorial", "0!", "1"}),
                         rowName);

// Inverse functions answer in the session's angular system, so acs(-1) is 180 in degrees; a
// quarter turn is 90 degrees. sqr is the square root, and int drops the fraction toward zero, so
// -2.5 gives -2 rather than -3.
INSTANTIATE_TEST_SUITE_P(
    Functions, EvaluateExpressionTest,
    testing::Values(EvalCase{"sine_in_degrees", "sin(30)", "0.5"},
                    EvalCase{"tangent_at_right_angle_is_zero", "tan(90)", "0"},
                    EvalCase{"sine_of_pi_in_radians", "sin(pi)", "3.23108914886517E-15",
                             AngularSystem::Radians},
                    EvalCase{"cosine_in_gradians", "cos(100)", "0", AngularSystem::Gradians},
                    EvalCase{"sine_in_turns", "sin(0.25)", "1", AngularSystem::Turns},
                    EvalCase{"arcsine_in_degrees", "asn(0.5)", "30"},
                    EvalCase{"arcsine_out_of_domain", "asn(2)", "Error"},
                    EvalCase{"arccosine_of_minus_one", "acs(-1)", "180"},
                    EvalCase{"arctangent_of_one", "atn(1)", "45"},
                    EvalCase{"cosecant_of_zero_fails", "csc(0)", "Error"},
                    EvalCase{"secant_of_sixty", "sec(60)", "2"},
                    EvalCase{"cotangent_of_45", "cot(45)", "1"},
                    EvalCase{"square_roots", "sqr(16)+sqr(9)", "7"},
                    EvalCase{"nested_square_roots", "sqr(sqr(16))", "2"},
                    EvalCase{"root_of_negative_fails", "sqr(-4)", "Error"},
                    EvalCase{"int_truncates", "int(-2.5)", "-2"},
                    EvalCase{"absolute_value", "abs(-3)", "3"},
                    EvalCase{"ten_based_log", "log(1000)", "3"},
                    EvalCase{"natural_log_of_zero_fails", "ln(0)", "Error"},
                    EvalCase{"exp_of_zero", "exp(0)", "1"},
                    EvalCase{"exp_overflow_fails", "exp(1000)", "Error"},
                    EvalCase{"function_of_expression", "sqr(3*3+16)", "5"},
                    EvalCase{"function_value_in_power", "sin(30)^2", "0.25"}),
    rowName);

// 2^70 + 1 loses the 1 to double precision and comes back in exponent form with "E+21"; case and
// blanks are ignored, and a doubled minus folds away on a plain number.
INSTANTIATE_TEST_SUITE_P(NumberTexts, EvaluateExpressionTest,
                         testing::Values(EvalCase{"exponent_form_read_back", "2^70+1",
                                                  "1.18059162071741E+21"},
                                         EvalCase{"typed_exponent", "2e-3+1", "1.002"},
                                         EvalCase{"upper_case_and_blanks", "  SQR( 16 ) ", "4"},
                                         EvalCase{"beyond_double_range_fails", "1e308*10", "Error"},
                                         EvalCase{"plain_number_normalised", "--5.0", "5"}),
                         rowName);

// A missing close bracket is supplied at the end, but a close with no open before it is a syntax
// error; an empty pair is an evaluation error instead.
INSTANTIATE_TEST_SUITE_P(Brackets, EvaluateExpressionTest,
                         testing::Values(EvalCase{"missing_close_added", "(2+3", "5"},
                                         EvalCase{"extra_close", "2+3)", "Syntax error"},
                                         EvalCase{"close_before_open", ")(", "Syntax error"},
                                         EvalCase{"crossed_groups", "2)+(3", "Syntax error"},
                                         EvalCase{"empty_group_fails", "()", "Error"},
                                         EvalCase{"nested_groups", "((2+3)*(4-1))^2", "225"}),
                         rowName);

// Every failure here gives "Error" rather than "Syntax error"; "2x" shows that a letter is not
// taken as a variable outside the plotter.
INSTANTIATE_TEST_SUITE_P(
    Failures, EvaluateExpressionTest,
    testing::Values(EvalCase{"division_by_zero", "1/0", "Error"},
                    EvalCase{"mod_by_zero", "5mod0", "Error"},
                    EvalCase{"empty_formula", "", "Error"},
                    EvalCase{"unknown_word", "abc", "Error"}, EvalCase{"letter_x", "2x", "Error"},
                    EvalCase{"missing_operand", "5*", "Error"},
                    EvalCase{"negative_base_fractional_exponent", "(-8)^0.5", "Error"}),
    rowName);

// Suffixes apply from left to right: 1/3 rounds to 0.33, then becomes 33/100. The digit count is
// itself rounded, half to even, so 2.5 gives 2 decimals and 0.67; the last bracket of roundto may
// be left out, and an unknown suffix is dropped without failing.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, EvaluateExpressionTest,
    testing::Values(EvalCase{"third_as_fraction", "1/3>frac", "1/3"},
                    EvalCase{"rounded_to_two", "2/3>roundto(2)", "0.67"},
                    EvalCase{"half_rounds_away_from_zero", "-2.5>roundto(0)", "-3"},
                    EvalCase{"rounded_then_fraction", "1/3>roundto(2)>frac", "33/100"},
                    EvalCase{"negative_digits", "1234>roundto(-2)", "1200"},
                    EvalCase{"digits_rounded_to_even", "2/3>roundto(2.5)", "0.67"},
                    EvalCase{"roundto_without_close", "2/3>roundto(1", "0.7"},
                    EvalCase{"bad_digits", "2/3>roundto(x)", "Error"},
                    EvalCase{"other_suffix_ignored", "2+2>hello", "4"}),
    rowName);

// The entry text is read as a formula value: "3/4" is 0.75, so ans*4 gives 3, and an empty entry
// reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Answer, EvaluateExpressionTest,
    testing::Values(EvalCase{"answer_times_two", "ans * 2", "24", AngularSystem::Degrees, "12"},
                    EvalCase{"empty_answer_is_zero", "ans+1", "1", AngularSystem::Degrees, ""},
                    EvalCase{"digit_before_answer", "2ans", "24", AngularSystem::Degrees, "12"},
                    EvalCase{"fraction_answer", "ans*4", "3", AngularSystem::Degrees, "3/4"}),
    rowName);

// The display starts at "7" so the test can see tan(90) overwrite both its entry and what it
// shows.
TEST(EvaluateExpressionSideEffects, RightAngleTangentShowsInfinity)
{
    core::CountingFeedback feedback;
    core::Session session(feedback);
    session.display.setEntry("7");
    EXPECT_EQ(EvaluateExpression("tan(90)", session), "0");
    EXPECT_EQ(session.display.shown(), "infinity");
    EXPECT_EQ(session.display.entry(), "0");
}

// The flag is cleared first, so a true value afterwards can only come from the successful
// evaluation.
TEST(EvaluateExpressionSideEffects, SuccessMarksTheNextDigitAsNewNumber)
{
    core::CountingFeedback feedback;
    core::Session session(feedback);
    session.engine.clearOnDigit = false;
    EXPECT_EQ(EvaluateExpression("1+1", session), "2");
    EXPECT_TRUE(session.engine.clearOnDigit);
}

// The formula's first part, sqr(4), evaluates; the flag must still stay false because the whole
// formula fails.
TEST(EvaluateExpressionSideEffects, FailureLeavesTheFlagAlone)
{
    core::CountingFeedback feedback;
    core::Session session(feedback);
    session.engine.clearOnDigit = false;
    EXPECT_EQ(EvaluateExpression("sqr(4)+abc", session), "Error");
    EXPECT_FALSE(session.engine.clearOnDigit);
}

// A plot row has no angular system or answer field: plot evaluation always uses radians and has no
// "ans".
struct GraphCase {
    const char* name;
    const char* formula;
    const char* expected;
};

class EvaluateGraphExpressionTest : public testing::TestWithParam<GraphCase> {};

TEST_P(EvaluateGraphExpressionTest, GivesTheResultText)
{
    // A fresh display per row, since a tangent at a right angle may write to it.
    core::DisplayValue display;
    EXPECT_EQ(EvaluateGraphExpression(GetParam().formula, display), GetParam().expected);
}

// cos(1) written with 15 significant digits ends in a zero, which is dropped, leaving the 14
// digits expected; "ans" and suffixes fail outright here rather than being ignored.
INSTANTIATE_TEST_SUITE_P(
    Graph, EvaluateGraphExpressionTest,
    testing::Values(GraphCase{"sine_in_radians", "sin((1))", "0.841470984807897"},
                    GraphCase{"cosine_unrounded", "cos(1)", "0.54030230586814"},
                    GraphCase{"arctangent_in_radians", "atn(1)", "0.785398163397448"},
                    GraphCase{"reciprocal", "1/(0.5)", "2"},
                    GraphCase{"no_answer_constant", "ans+1", "Error"},
                    GraphCase{"no_suffixes", "1/3>frac", "Error"},
                    GraphCase{"negative_root_fails", "sqr((-1))", "Error"},
                    GraphCase{"exp_of_bracketed_value", "exp((0))", "1"}),
    [](const testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.name); });

TEST(EvaluateGraphExpressionSideEffects, TangentInRadiansLeavesTheDisplay)
{
    // Rounded to 10 decimals; pi/2 written with 15 digits is no exact right angle.
    core::DisplayValue display;
    display.setEntry("5");
    EXPECT_EQ(EvaluateGraphExpression("tan((1))", display), "1.5574077247");
    // A huge finite number, not "infinity", shows no right angle was seen, which is why the
    // display still shows "5" below.
    EXPECT_EQ(EvaluateGraphExpression("tan(pi/2)", display), "-286411383293069");
    EXPECT_EQ(display.shown(), "5");
}

struct RoundCase {
    const char* name;
    double value;
    int digits;
    double expected;
};

class RoundToDigitsTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDigitsTest, RoundsHalfAwayFromZero)
{
    // Compared within a few units in the last place, since 0.67 and 1300 need not be exact after
    // scaling by powers of ten.
    EXPECT_DOUBLE_EQ(RoundToDigits(GetParam().value, GetParam().digits), GetParam().expected);
}

// With -2 digits rounding goes to hundreds: 1250 is 12.5 hundreds, which goes away from zero to
// 13, so 1300.
INSTANTIATE_TEST_SUITE_P(Rounding, RoundToDigitsTest,
                         testing::Values(RoundCase{"two_decimals", 2.0 / 3.0, 2, 0.67},
                                         RoundCase{"half_up", 2.5, 0, 3.0},
                                         RoundCase{"half_down_negative", -2.5, 0, -3.0},
                                         RoundCase{"below_half", 1.49, 0, 1.0},
                                         RoundCase{"negative_digits", 1250.0, -2, 1300.0},
                                         RoundCase{"zero", 0.0, 3, 0.0}),
                         [](const testing::TestParamInfo<RoundCase>& info) {
                             return std::string(info.param.name);
                         });

struct FractionCase {
    const char* name;
    double value;
    const char* expected;
};

class FractionTextTest : public testing::TestWithParam<FractionCase> {};

TEST_P(FractionTextTest, FindsTheFraction)
{
    EXPECT_EQ(FractionText(GetParam().value), GetParam().expected);
}

// The last value, the root of two cut to 14 significant digits, matches no fraction of the walk
// and comes back as its own number text.
INSTANTIATE_TEST_SUITE_P(
    Fractions, FractionTextTest,
    testing::Values(FractionCase{"three_quarters", 0.75, "3/4"},
                    FractionCase{"five_halves", 2.5, "5/2"},
                    FractionCase{"a_third", 1.0 / 3.0, "1/3"},
                    FractionCase{"minus_a_half", -0.5, "-1/2"},
                    FractionCase{"whole_number", 3.0, "3"}, FractionCase{"zero", 0.0, "0/2"},
                    FractionCase{"seventh", 1.0 / 7.0, "1/7"},
                    FractionCase{"no_fraction_matches", 1.4142135623731, "1.4142135623731"}),
    [](const testing::TestParamInfo<FractionCase>& info) { return std::string(info.param.name); });

struct ScanCase {
    const char* name;
    const char* text;
    std::size_t start;
    ScanDirection direction;
    const char* operand;
    bool percent;
    bool factorial;
    bool parenthesised;
};

class ScanOperandTest : public testing::TestWithParam<ScanCase> {};

// Runs ScanOperand from the operator at row.start and compares the characters it spans with the
// expected operand text, then each of the three flags.
TEST_P(ScanOperandTest, FindsTheOperandAndItsFlags)
{
    const ScanCase& row = GetParam();
    const std::string text = row.text;
    const Operand operand = ScanOperand(text, row.start, row.direction);
    // An empty operand has begin equal to end and so yields "", as the "empty_right" row expects.
    EXPECT_EQ(text.substr(operand.begin, operand.end - operand.begin), row.operand);
    EXPECT_EQ(operand.percent, row.percent);
    EXPECT_EQ(operand.factorial, row.factorial);
    EXPECT_EQ(operand.parenthesised, row.parenthesised);
}

// In "5-2*3", scanning left from "*" stops at the minus because it follows a digit and is
// therefore an operator, not a sign; a sign at the start of the text or after "^" stays with its
// number, and the sign within an exponent never ends the scan.
INSTANTIATE_TEST_SUITE_P(
    Operands, ScanOperandTest,
    testing::Values(
        ScanCase{"left_digits", "12+3", 2, ScanDirection::Leftwards, "12", false, false, false},
        ScanCase{"right_digits", "12+3", 2, ScanDirection::Rightwards, "3", false, false, false},
        ScanCase{"left_leading_sign", "-2^2", 2, ScanDirection::Leftwards, "-2", false, false,
                 false},
        ScanCase{"left_bracketed_negative", "(-2)^2", 4, ScanDirection::Leftwards, "(-2)", false,
                 false, true},
        ScanCase{"right_sign", "2^-1", 1, ScanDirection::Rightwards, "-1", false, false, false},
        ScanCase{"minus_after_digit_stops", "5-2*3", 3, ScanDirection::Leftwards, "2", false, false,
                 false},
        ScanCase{"left_exponent", "1E+21+1", 5, ScanDirection::Leftwards, "1E+21", false, false,
                 false},
        ScanCase{"right_exponent", "2*1E-05", 1, ScanDirection::Rightwards, "1E-05", false, false,
                 false},
        ScanCase{"percent_and_factorial", "5!%*2", 3, ScanDirection::Leftwards, "5!%", true, true,
                 false},
        ScanCase{"empty_right", "5*", 1, ScanDirection::Rightwards, "", false, false, false}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// "1e999" is well formed but beyond the double range, so it is no plain number either.
TEST(PlainNumber, AcceptsOneNumberOnly)
{
    EXPECT_TRUE(IsPlainNumber("-1.5E+20"));
    EXPECT_TRUE(IsPlainNumber("1,234,567"));
    EXPECT_FALSE(IsPlainNumber("(5)"));
    EXPECT_FALSE(IsPlainNumber("1+2"));
    EXPECT_FALSE(IsPlainNumber(""));
    EXPECT_FALSE(IsPlainNumber("1e999"));
}

// Bad input ends in a failure text: no crash, no runaway recursion or work.
struct BoundCase {
    const char* name;
    std::string formula;
    const char* expected;
};

class EvaluationBoundsTest : public testing::TestWithParam<BoundCase> {};

// Each row runs on a fresh session with the default angle and answer.
TEST_P(EvaluationBoundsTest, EndsInAFailureText)
{
    core::CountingFeedback feedback;
    core::Session session(feedback);
    EXPECT_EQ(EvaluateExpression(GetParam().formula, session), GetParam().expected);
}

// Appends the piece times times; zero times gives an empty text.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The two sums differ only in length: 50000 additions pass kWorkBudget while 999 stay inside it
// and give 1000. 100000 minus signs are an even count and fold to a plus, giving "1"; 100 levels
// of brackets are within kMaxNesting.
INSTANTIATE_TEST_SUITE_P(
    Bounds, EvaluationBoundsTest,
    testing::Values(BoundCase{"deep_brackets", repeated("(", 100000) + "1", "Error"},
                    BoundCase{"deep_functions", repeated("sqr(", 25000) + "16", "Error"},
                    BoundCase{"long_sum", repeated("1+", 50000) + "1", "Error"},
                    BoundCase{"many_functions", repeated("sin(1)+", 14285) + "1", "Error"},
                    BoundCase{"many_groups", repeated("(1)", 33333), "Error"},
                    BoundCase{"many_signs", repeated("-", 100000) + "1", "1"},
                    BoundCase{"nesting_within_bound", repeated("(", 100) + "1" + repeated(")", 100),
                              "1"},
                    BoundCase{"sum_within_budget", repeated("1+", 999) + "1", "1000"}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// The plotter skips sampling an equation that NestedBeyondBound names, so it must only name
// formulas that fail whatever number stands for x. At the edge: 129 plain levels around a
// number still evaluate, 130 do not; a function's bracket starts a new count.
TEST(NestedBeyondBound, NamesOnlyFormulasThatCannotEvaluate)
{
    // Adds one close bracket per level only; an opening piece with two brackets, such as "(sin(",
    // leaves the rest unclosed for the evaluator to supply.
    const auto nested = [](std::string_view open, int levels, std::string_view inner) {
        return repeated(open, static_cast<std::size_t>(levels)) + std::string(inner) +
               repeated(")", static_cast<std::size_t>(levels));
    };
    core::DisplayValue display;
    // Tries 129 and 130 levels; only 130 must be named, and the plot result must agree with the
    // naming both ways.
    for (const int levels : {kMaxNesting + 1, kMaxNesting + 2}) {
        const std::string formula = nested("(", levels, "2");
        const bool beyond = levels > kMaxNesting + 1;
        EXPECT_EQ(NestedBeyondBound(formula), beyond) << levels;
        EXPECT_EQ(EvaluateGraphExpression(formula, display), beyond ? "Error" : "2") << levels;
    }
    // 200 opening brackets in all, but each plain bracket is followed by a function's, so no plain
    // run exceeds one level.
    EXPECT_FALSE(NestedBeyondBound(nested("(sin(", 100, "2")));
    // Five function levels do not shelter the 200 plain levels inside them, so the formula is
    // named.
    EXPECT_TRUE(NestedBeyondBound(nested("sin(", 5, nested("(", 200, "2"))));
    // Depths of groups side by side do not add: each group is only 100 levels deep.
    EXPECT_FALSE(NestedBeyondBound(nested("(", 100, "2") + "+" + nested("(", 100, "2")));
    // Close brackets before any open never count as nesting; such text is a syntax error that the
    // plot may still sample.
    EXPECT_FALSE(NestedBeyondBound(")))((("));

    // Random mixtures of plain and function brackets, some operators, at depths around the
    // bound: every formula named beyond it fails.
    constexpr std::string_view kPlain[] = {"(", "(", "2*(", "1+(", "-("};
    constexpr std::string_view kFunctions[] = {"sin(", "cos(", "sqr("};
    std::uint32_t seed = 12345;
    // A fixed-seed linear congruential step, so the 200 formulas are the same on every run; the
    // shift drops the step's weak low bits.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    int named = 0;
    for (int round = 0; round < 200; ++round) {
        std::string formula;
        std::size_t opened = 0;
        // Depths from 125 to 274, straddling kMaxNesting, so that both named and unnamed formulas
        // occur.
        const int depth = 125 + static_cast<int>(next() % 150);
        // A function bracket stands in about one level of every 20 to 219, so plain runs of
        // various lengths arise.
        const std::uint32_t functionsIn = 20 + next() % 200; // one function in so many levels
        for (int level = 0; level < depth; ++level) {
            // Every piece holds exactly one "(", so counting one per level below matches the
            // brackets opened.
            formula += next() % functionsIn == 0 ? kFunctions[next() % std::size(kFunctions)]
                                                 : kPlain[next() % std::size(kPlain)];
            ++opened;
        }
        formula += "1.5";
        formula += std::string(opened, ')');
        // Formulas left unnamed are not checked: naming too few only costs the plot extra samples,
        // while naming one that evaluates would drop its curve.
        if (!NestedBeyondBound(formula))
            continue;
        ++named;
        const std::string result = EvaluateGraphExpression(formula, display);
        // Either failure text will do; what matters is that no number comes back for a formula the
        // plot would skip.
        EXPECT_TRUE(result == kError || result == kSyntaxError) << formula << " gave " << result;
    }
    // Makes sure at least one random formula reached the named case, so the loop above cannot pass
    // without checking anything.
    EXPECT_GT(named, 0);
}

} // namespace
} // namespace nuvra::eval
