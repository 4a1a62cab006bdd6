/*
 * Keeps the expression lines and their result lines for one history, removes lines from the end or
 * clears them, and gives a line's result text either as stored or without its leading blank.
 */
#include "core/history_lists.h"

namespace nuvra::core {

void HistoryLists::removeLastExpression()
{
    if (m_expressions.empty())
        return;
    m_expressions.pop_back();
    // The counter moves only when a line was really removed.
    ++m_removals;
}

void HistoryLists::clear()
{
    m_expressions.clear();
    m_results.clear();
    ++m_removals;
}

std::optional<std::string> HistoryLists::insertText(std::size_t line) const
{
    // A line gives text only when both lists reach it.
    if (line >= m_expressions.size() || line >= m_results.size())
        return std::nullopt;
    return m_results[line];
}

std::optional<std::string> HistoryLists::copyText(std::size_t line) const
{
    auto text = insertText(line);
    if (text && !text->empty() && text->front() == ' ')
        text->erase(0, 1);
    return text;
}

} // namespace nuvra::core
