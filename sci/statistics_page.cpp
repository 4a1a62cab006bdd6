/*
 * Keeps the statistics page's list of number texts, computes its summaries and carries the list
 * across window loads through the science state's keeping list. The constructor copies the
 * non-empty kept items in, and unload copies them back once. insert, removeSelected and clear edit
 * the list. summarise writes the result label and lets setResultText pick the label's font step
 * from its length. send adds or subtracts the label's number to or from the display value.
 */
#include "sci/statistics_page.h"

#include "core/number_text.h"
#include "core/session.h"
#include "sci/key_action.h"
#include "sci/science_state.h"

#include <array>
#include <cmath>
#include <utility>

namespace nuvra::sci {
namespace {

double itemValue(const std::string& item)
{
    // An item that is not one whole number counts as 0.
    return core::ReadWholeNumber(item).value_or(0.0);
}

std::string valueText(double value)
{
    // A sum beyond the double range is no number the list can show.
    return std::isfinite(value) ? core::NumberToText(value) : std::string("error");
}

} // namespace

std::optional<StatisticsSummary> statisticsSummaryFromName(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, StatisticsSummary>, 8> kNames{{
        {"sumx", StatisticsSummary::SumX},
        {"sigmax2", StatisticsSummary::SigmaX2},
        {"mean", StatisticsSummary::Mean},
        {"meanx2", StatisticsSummary::MeanX2},
        {"sump", StatisticsSummary::SumPositive},
        {"sumn", StatisticsSummary::SumNegative},
        {"high", StatisticsSummary::High},
        {"low", StatisticsSummary::Low},
    }};
    // Only the lower-case names match, and one "cmd" is removed first: "cmdmean" and "mean" give
    // Mean, while "cmdMean" gives none.
    if (name.starts_with("cmd"))
        name.remove_prefix(3);
    for (const auto& [summaryName, summary] : kNames) {
        if (name == summaryName)
            return summary;
    }
    return std::nullopt;
}

std::string summaryText(const std::vector<std::string>& items, StatisticsSummary summary)
{
    // An empty list gives "No Input" for every summary, a label that send then refuses.
    if (items.empty())
        return std::string(kNoInput);
    double sum = 0.0;
    switch (summary) {
    case StatisticsSummary::SumX:
    case StatisticsSummary::Mean:
        for (const std::string& item : items)
            sum += itemValue(item);
        // Items "2", "4" and "9" give a sum of 15 and a mean of 5.
        if (summary == StatisticsSummary::Mean)
            sum /= static_cast<double>(items.size());
        return valueText(sum);
    case StatisticsSummary::SigmaX2:
    case StatisticsSummary::MeanX2:
        // Items 1, 2 and 3 give 14, and their mean of squares is 14 / 3.
        for (const std::string& item : items)
            sum += std::pow(itemValue(item), 2.0);
        if (summary == StatisticsSummary::MeanX2)
            sum /= static_cast<double>(items.size());
        return valueText(sum);
    case StatisticsSummary::SumPositive:
    case StatisticsSummary::SumNegative:
        for (const std::string& item : items) {
            const double x = itemValue(item);
            // Zeros go into neither sum, so an all-negative list has a positive sum of 0.
            if (summary == StatisticsSummary::SumPositive ? x > 0.0 : x < 0.0)
                sum += x;
        }
        return valueText(sum);
    case StatisticsSummary::High:
    case StatisticsSummary::Low: {
        // Only a strictly larger (smaller) item replaces the candidate: the first one wins.
        double candidate = itemValue(items.front());
        for (std::size_t i = 1; i < items.size(); ++i) {
            const double x = itemValue(items[i]);
            if (summary == StatisticsSummary::High ? x > candidate : x < candidate)
                candidate = x;
        }
        return valueText(candidate);
    }
    }
    // Reached only for a value outside the eight enumerators.
    return std::string(kNoInput);
}

void clearKeepingList(ScienceState& state)
{
    state.statisticsKeepingList.clear();
}

std::optional<core::FontStep> resultFontStepForLength(std::size_t length)
{
    // 11 characters give 20 points at 105, 12 give 15 at 140, and 27 give none, so the label keeps
    // its step.
    if (length <= 11)
        return core::FontStep{20, 105};
    if (length <= 17)
        return core::FontStep{15, 140};
    if (length <= 26)
        return core::FontStep{10, 210};
    return std::nullopt;
}

StatisticsPage::StatisticsPage(core::Session& session, ScienceState& state)
    : m_session(session), m_state(state)
{
    // Empty kept items are dropped on load.
    for (const std::string& item : m_state.statisticsKeepingList) {
        if (!item.empty())
            m_items.push_back(item);
    }
}

StatisticsPage::~StatisticsPage()
{
    unload();
}

void StatisticsPage::unload()
{
    // The flag makes a second call, such as the destructor's after the window unloaded, return at
    // once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The keeping list is replaced, not appended to.
    m_state.statisticsKeepingList.clear();
    for (const std::string& item : m_items) {
        if (!item.empty())
            m_state.statisticsKeepingList.push_back(item);
    }
}

void StatisticsPage::insert()
{
    const std::string& entry = m_session.display.entry();
    // An empty entry inserts "0" without reading the display.
    if (entry.empty()) {
        m_items.push_back("0");
    } else {
        const std::optional<double> value = readDisplayValue(m_session.display);
        // Refused with a beep only: no FinishKeyAction.
        if (!value) {
            m_session.feedback.beep();
            return;
        }
        // Every value, also 0.123456789 and the negative ones, is kept as its own number text.
        m_items.push_back(core::NumberToText(*value));
    }
    FinishKeyAction(m_session);
}

void StatisticsPage::removeSelected()
{
    // A selection past the end is ignored; after a removal the selection is cleared, so a second
    // press removes nothing.
    if (m_selection && *m_selection < m_items.size()) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(*m_selection));
        m_selection.reset();
    }
    FinishKeyAction(m_session);
}

void StatisticsPage::clear()
{
    m_items.clear();
    m_selection.reset();
    // "0" has one character, so the label goes back to 20 points at 105.
    setResultText("0");
    FinishKeyAction(m_session);
}

void StatisticsPage::summarise(StatisticsSummary summary)
{
    setResultText(summaryText(m_items, summary));
    FinishKeyAction(m_session);
}

void StatisticsPage::sendPlus()
{
    send(1.0);
}

void StatisticsPage::sendMinus()
{
    send(-1.0);
}

void StatisticsPage::send(double sign)
{
    // The label must hold one whole number; "No Input" and "error" give none, and nothing changes.
    const std::optional<double> result = core::ReadWholeNumber(m_resultText);
    if (!result)
        return;
    // An empty display counts as 0.
    const std::optional<double> display = m_session.display.entry().empty()
                                              ? std::optional<double>(0.0)
                                              : readDisplayValue(m_session.display);
    if (!display)
        return;
    // Display 10 and label 4 give 14 for plus and 6 for minus.
    const double value = *display + sign * *result;
    if (!std::isfinite(value))
        return;
    writeDisplayValue(m_session.display, core::NumberToText(value));
    FinishKeyAction(m_session);
}

void StatisticsPage::select(std::optional<std::size_t> index)
{
    // An index past the end clears the selection instead of keeping the old one.
    if (index && *index >= m_items.size())
        index.reset();
    m_selection = index;
}

std::string StatisticsPage::countText() const
{
    return "Count = " + std::to_string(m_items.size());
}

void StatisticsPage::setResultText(std::string text)
{
    m_resultText = std::move(text);
    // The font changes only when the length has a step.
    if (auto step = resultFontStepForLength(m_resultText.size()))
        m_resultFont = *step;
}

} // namespace nuvra::sci
