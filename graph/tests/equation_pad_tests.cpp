/*
 * Checks that EquationPad records each edit as a chunk, so that one backspace takes away exactly
 * what one change added. Each parameterised case replays a list of steps on a fresh pad: typed
 * text changes, pad key appends, backspaces and clears. It then compares the final text and the
 * chunk lengths. A separate test checks how append behaves at eval::kMaxFormulaLength.
 */
#include "eval/expression_evaluator.h"
#include "graph/equation_pad.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace nuvra::graph {
namespace {

// One edit to replay. The text is used only by TextChanged and Append, and stays empty for the
// other two kinds.
struct PadStep {
    enum class Kind { TextChanged, Append, Backspace, Clear } kind;
    std::string_view text;
};

PadStep typed(std::string_view newText)
{
    return {PadStep::Kind::TextChanged, newText};
}

PadStep key(std::string_view text)
{
    return {PadStep::Kind::Append, text};
}

constexpr PadStep kBackspace{PadStep::Kind::Backspace, {}};
constexpr PadStep kClear{PadStep::Kind::Clear, {}};

struct PadCase {
    const char* name;
    std::vector<PadStep> steps;
    // text and chunks are the expected end state. chunks lists the length of each recorded change,
    // oldest first, so a fresh pad holding "x" has {1}.
    const char* text;
    std::vector<int> chunks;
};

class EquationPadTest : public testing::TestWithParam<PadCase> {};

TEST_P(EquationPadTest, BackspaceTakesAwayWhatOneChangeAdded)
{
    EquationPad pad;
    // Every case starts from a fresh pad, which already holds "x", so cases that need an empty
    // start begin with kClear.
    for (const PadStep& step : GetParam().steps) {
        switch (step.kind) {
        case PadStep::Kind::TextChanged:
            pad.textChanged(step.text);
            break;
        case PadStep::Kind::Append:
            pad.append(step.text);
            break;
        case PadStep::Kind::Backspace:
            pad.backspace();
            break;
        case PadStep::Kind::Clear:
            pad.clear();
            break;
        }
    }
    EXPECT_EQ(pad.text(), GetParam().text);
    EXPECT_EQ(pad.chunks(), GetParam().chunks);
}

// A pad key that would make the equation longer than a field takes adds nothing.
TEST(EquationPadLength, AKeyBeyondTheLongestFormulaAddsNothing)
{
    EquationPad pad;
    // This leaves three characters of room. "Sin(" needs four and is refused whole, leaving text
    // and chunks unchanged, while "x^2" fills the field exactly.
    pad.textChanged(std::string(eval::kMaxFormulaLength - 3, '1'));
    const std::vector<int> chunks = pad.chunks();
    EXPECT_FALSE(pad.append("Sin("));
    EXPECT_EQ(pad.text().size(), eval::kMaxFormulaLength - 3);
    EXPECT_EQ(pad.chunks(), chunks);
    EXPECT_TRUE(pad.append("x^2"));
    EXPECT_EQ(pad.text().size(), eval::kMaxFormulaLength);
}

// textChanged records only growth, as a chunk of the length gained: "x" to "x+12" adds 3, while
// "x" to "y" or "Sin(" to "Si" adds nothing. A backspace never takes more than the text holds, so
// "Si" under a chunk of 4 empties and drops that chunk. On empty text, a backspace leaves the
// chunks alone.
INSTANTIATE_TEST_SUITE_P(
    Edits, EquationPadTest,
    testing::Values(
        PadCase{"opens_with_x", {}, "x", {1}},
        PadCase{"backspace_removes_the_opening_x", {kBackspace}, "", {}},
        PadCase{"clear_forgets_the_chunks", {key("+1"), kClear}, "", {}},
        PadCase{"pad_keys_append_whole",
                {kClear, key("Sin("), key("x"), key(")")},
                "Sin(x)",
                {4, 1, 1}},
        PadCase{"first_backspace_takes_the_bracket",
                {kClear, key("Sin("), key("x"), key(")"), kBackspace},
                "Sin(x",
                {4, 1}},
        PadCase{"second_backspace_takes_the_x",
                {kClear, key("Sin("), key("x"), key(")"), kBackspace, kBackspace},
                "Sin(",
                {4}},
        PadCase{"third_backspace_takes_the_whole_function",
                {kClear, key("Sin("), key("x"), key(")"), kBackspace, kBackspace, kBackspace},
                "",
                {}},
        PadCase{"typed_characters_go_one_at_a_time",
                {kClear, typed("2"), typed("2x"), kBackspace},
                "2",
                {1}},
        PadCase{"paste_is_one_chunk", {typed("x+12")}, "x+12", {1, 3}},
        PadCase{"paste_goes_in_one_backspace", {typed("x+12"), kBackspace}, "x", {1}},
        PadCase{"same_length_records_nothing", {typed("y")}, "y", {1}},
        PadCase{"shorter_text_records_nothing", {kClear, key("Sin("), typed("Si")}, "Si", {4}},
        PadCase{
            "backspace_stops_at_the_start", {kClear, key("Sin("), typed("Si"), kBackspace}, "", {}},
        PadCase{"backspace_on_empty_text_keeps_the_chunks", {typed(""), kBackspace}, "", {1}},
        PadCase{"backspace_on_nothing_does_nothing", {kClear, kBackspace}, "", {}}),
    [](const testing::TestParamInfo<PadCase>& info) { return info.param.name; });

} // namespace
} // namespace nuvra::graph
