/*
 * Checks the wordify functions against fixed display texts: the words for numbers, centred
 * messages for texts that are not numbers, the digit-word helper, what the clipboard accepts, and
 * the usage counter kept in the settings store. The expected strings pin the spacing exactly.
 * Integer words end with a blank, a decimal or exponent part ends without one, and an exponent
 * straight after an integer leaves two blanks.
 */
#include "platform/fake_settings_backend.h"
#include "shell/settings/settings_store.h"
#include "tools/wordify/wordify.h"

#include <gtest/gtest.h>
#include <string>

namespace nuvra::tools::wordify {
namespace {

// One case: the gtest name, the shown display text and the exact words expected.
struct WordsCase {
    const char* name;
    const char* shown;
    const char* words;
};

class WordifyDisplayTest : public testing::TestWithParam<WordsCase> {};

// Every number case is expected to be left-aligned; only the messages in WordifyMessageTest are
// centred.
TEST_P(WordifyDisplayTest, WordsTheShownText)
{
    const WordifyText result = WordifyDisplay(GetParam().shown);
    EXPECT_EQ(result.text, GetParam().words);
    EXPECT_EQ(result.alignment, WordifyAlignment::Left);
}

// Trailing decimal zeros are spoken ("1.50") unless every decimal is zero ("12.000" reads as
// "Twelve "). Exponent digits are spoken one by one, "-0" drops the minus, and grouping commas are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Numbers, WordifyDisplayTest,
    testing::Values(
        WordsCase{"zero", "0", "Zero "}, WordsCase{"ten", "10", "Ten "},
        WordsCase{"nineteen", "19", "Nineteen "}, WordsCase{"hundred", "100", "One Hundred "},
        WordsCase{"hyphenated_tens", "42", "Forty-Two "}, WordsCase{"round_tens", "90", "Ninety "},
        WordsCase{"thousands", "1234", "One Thousand Two Hundred Thirty-Four "},
        WordsCase{"empty_groups_add_nothing", "1000000", "One Million "},
        WordsCase{"million_one", "1000001", "One Million One "},
        WordsCase{"twenty_thousand", "20000", "Twenty Thousand "},
        WordsCase{"decimal_part", "0.25", "Zero Point Two Five"},
        WordsCase{"decimal_after_integer", "1234.5",
                  "One Thousand Two Hundred Thirty-Four Point Five"},
        WordsCase{"decimal_trailing_zero_spoken", "1.50", "One Point Five Zero"},
        WordsCase{"zero_decimals_silent", "12.000", "Twelve "},
        WordsCase{"trailing_point", "12.", "Twelve "},
        WordsCase{"leading_point", ".5", "Zero Point Five"},
        WordsCase{"positive_exponent", "1.5E+20", "One Point Five Times Ten To The Power Two Zero"},
        WordsCase{"negative_exponent", "3E-07", "Three  Times Ten To The Power Minus Zero Seven"},
        WordsCase{"negative_value", "-5", "Minus Five "},
        WordsCase{"negative_fraction", "-0.5", "Minus Zero Point Five"},
        WordsCase{"negative_exponent_form", "-1.5E-05",
                  "Minus One Point Five Times Ten To The Power Minus Zero Five"},
        WordsCase{"minus_zero_is_zero", "-0", "Zero "},
        WordsCase{"grouping_commas_skipped", "1,234,567.5",
                  "One Million Two Hundred Thirty-Four Thousand Five Hundred Sixty-Seven Point "
                  "Five"},
        WordsCase{"typed_seventeen_digits", "12345678901234567",
                  "Twelve Quadrillion Three Hundred Forty-Five Trillion Six Hundred Seventy-Eight "
                  "Billion Nine Hundred One Million Two Hundred Thirty-Four Thousand Five Hundred "
                  "Sixty-Seven "},
        WordsCase{"exponent_without_sign", "2E5", "Two  Times Ten To The Power Five"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

TEST(WordifyScaleTest, TwentySecondGroupIsVigintillion)
{
    // 1 followed by 63 zeros has 64 digits, which split into 21 full groups of three plus a
    // leading "1" as the 22nd group, named Vigintillion.
    const std::string display = std::string("1") + std::string(63, '0');
    EXPECT_EQ(WordifyDisplay(display).text, "One Vigintillion ");
    // 61 digits make 21 groups, one scale lower.
    EXPECT_EQ(WordifyDisplay(std::string("1") + std::string(60, '0')).text, "One Novemdecillion ");
    // 66 digits, the most that are worded, put "100" in the leading group.
    EXPECT_EQ(WordifyDisplay(std::string("1") + std::string(65, '0')).text,
              "One Hundred Vigintillion ");
    // 67 digits give the limit message instead of words.
    EXPECT_EQ(WordifyDisplay(std::string("1") + std::string(66, '0')).text,
              "Nuvra can only Wordify numbers upto 66 digits.");
}

struct MessageCase {
    const char* name;
    const char* shown;
    const char* message;
};

class WordifyMessageTest : public testing::TestWithParam<MessageCase> {};

// Each message case expects centred alignment.
TEST_P(WordifyMessageTest, ShowsACentredMessage)
{
    const WordifyText result = WordifyDisplay(GetParam().shown);
    EXPECT_EQ(result.text, GetParam().message);
    EXPECT_EQ(result.alignment, WordifyAlignment::Centre);
}

// Texts that merely look numeric, such as ".", "1E+" or "1.2.3", fall to "Not a number", as
// letters do.
INSTANTIATE_TEST_SUITE_P(
    Words, WordifyMessageTest,
    testing::Values(MessageCase{"empty_display", "", "Calculating..."},
                    MessageCase{"infinity", "infinity", "Infinity"},
                    MessageCase{"negative_infinity", "-infinity", "Minus Infinity"},
                    MessageCase{"error_word", "error", "Error"},
                    MessageCase{"undefined_word", "undefined", "Undefined"},
                    MessageCase{"overflow_word", "OVERFLOW", "Overflow"},
                    MessageCase{"letters", "abc", "Not a number"},
                    MessageCase{"lone_point", ".", "Not a number"},
                    MessageCase{"exponent_without_digits", "1E+", "Not a number"},
                    MessageCase{"two_points", "1.2.3", "Not a number"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST(AppendDigitWordsTest, DecimalAndExponentKinds)
{
    std::string text = "One ";
    // Decimal appends "Point" and the spoken digits after the text's own trailing blank, and a
    // leading zero is spoken.
    AppendDigitWords(text, "07", DigitWordsKind::Decimal);
    EXPECT_EQ(text, "One Point Zero Seven");
    std::string exponent;
    // Exponent appends each digit with a blank before it and no "Point".
    AppendDigitWords(exponent, "15", DigitWordsKind::Exponent);
    EXPECT_EQ(exponent, " One Five");
}

TEST(WordifyClipboardTest, CopiesWordsButNotTheMessages)
{
    // Words and the Infinity message are copied as given; the calculating notice and the
    // digit-limit message give no value.
    EXPECT_EQ(wordifyClipboardText("Ten "), "Ten ");
    EXPECT_EQ(wordifyClipboardText("Infinity"), "Infinity");
    EXPECT_FALSE(wordifyClipboardText("Calculating...").has_value());
    EXPECT_FALSE(
        wordifyClipboardText("Nuvra can only Wordify numbers upto 66 digits.").has_value());
}

TEST(WordifyUsageTest, CountsEveryOpening)
{
    platform::FakeSettingsBackend backend;
    shell::SettingsStore store(backend);
    // Each call counts one more opening and returns the new count, starting from 1 on an empty
    // store.
    EXPECT_EQ(countWordifyUsage(store), 1);
    EXPECT_EQ(countWordifyUsage(store), 2);
    // The count is kept as text under Numbers, values, usage.
    EXPECT_EQ(store.ReadSetting("Numbers", "values", "usage", "0"), "2");
    store.WriteSetting("Numbers", "values", "usage", "garbage");
    // A stored value that is not a number starts the count again at 1.
    EXPECT_EQ(countWordifyUsage(store), 1);
}

} // namespace
} // namespace nuvra::tools::wordify
