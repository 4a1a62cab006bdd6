/*
 * Checks the history lists: Insert keeps a result's leading blank and Copy drops it, lines with no
 * result give nothing, lines come off the end or are cleared, and the removal count moves only on
 * changes that take lines away.
 */
#include "core/history_lists.h"

#include <gtest/gtest.h>

namespace nuvra::core {
namespace {

TEST(HistoryLists, InsertKeepsTheLeadingBlankAndCopyDropsIt)
{
    HistoryLists history;
    history.appendExpression(" 5 +3");
    history.appendResult(" 8");
    EXPECT_EQ(history.insertText(0), " 8");
    EXPECT_EQ(history.copyText(0), "8");
}

TEST(HistoryLists, LinesWithoutAResultGiveNothing)
{
    HistoryLists history;
    EXPECT_EQ(history.insertText(0), std::nullopt);
    history.appendExpression("log");
    history.appendExpression("5 +3");
    history.appendResult("8");
    EXPECT_EQ(history.insertText(0), "8");
    EXPECT_EQ(history.insertText(1), std::nullopt);
    EXPECT_EQ(history.copyText(7), std::nullopt);
}

TEST(HistoryLists, RemoveLastExpressionAndClear)
{
    HistoryLists history;
    // Removing from an empty history must do nothing.
    history.removeLastExpression();
    history.appendExpression("1 +1");
    history.appendResult("2");
    history.appendExpression("2 x0");
    history.removeLastExpression();
    EXPECT_EQ(history.expressions(), std::vector<std::string>{"1 +1"});
    history.clear();
    EXPECT_TRUE(history.expressions().empty());
    EXPECT_TRUE(history.results().empty());
}

TEST(HistoryLists, RemovalsCountOnlyChangesThatTakeLinesAway)
{
    HistoryLists history;
    // A removal that finds no line leaves the count at zero.
    history.removeLastExpression();
    EXPECT_EQ(history.removals(), 0u);
    history.appendExpression("1 +1");
    history.appendResult("2");
    EXPECT_EQ(history.removals(), 0u);
    history.removeLastExpression();
    EXPECT_EQ(history.removals(), 1u);
    history.appendExpression("2 +2");
    // Clear adds one to the count, however many lines it drops.
    history.clear();
    EXPECT_EQ(history.removals(), 2u);
}

} // namespace
} // namespace nuvra::core
