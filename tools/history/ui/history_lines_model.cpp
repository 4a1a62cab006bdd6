/*
 * Presents the expression list of a core::HistoryLists as a flat Qt list model that keeps its own
 * row count and the lists' removals value at the last sync. sync() is called after the lists
 * change: a different removals value resets the whole model, otherwise lines added at the end are
 * announced as inserted rows.
 */
#include "tools/history/ui/history_lines_model.h"

#include "core/history_lists.h"

#include <algorithm>
#include <limits>

namespace nuvra::tools::history::ui {

namespace {

// A list view counts its rows in int; lines beyond that are never shown.
int rowsOf(const core::HistoryLists& lists)
{
    const std::size_t lines = lists.expressions().size();
    // E.g. 3 lines give 3 rows; a count above INT_MAX gives INT_MAX.
    return static_cast<int>(std::min<std::size_t>(lines, std::numeric_limits<int>::max()));
}

} // namespace

HistoryLinesModel::HistoryLinesModel(const core::HistoryLists& lists, QObject* parent)
    : QAbstractListModel(parent), m_lists(lists), m_rows(rowsOf(lists)),
      m_removals(lists.removals())
{
}

int HistoryLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant HistoryLinesModel::data(const QModelIndex& index, int role) const
{
    const std::vector<std::string>& lines = m_lists.expressions();
    // Guards against both the synced count and the live list, whichever is shorter.
    if (!index.isValid() || index.row() >= m_rows ||
        static_cast<std::size_t>(index.row()) >= lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(lines[static_cast<std::size_t>(index.row())]);
    return {};
}

bool HistoryLinesModel::sync()
{
    const int rows = rowsOf(m_lists);
    if (m_lists.removals() != m_removals) {
        beginResetModel();
        m_rows = rows;
        m_removals = m_lists.removals();
        endResetModel();
        return true;
    }
    // Growth without removals is reported as rows m_rows..rows-1; a shorter or equal count changes
    // nothing.
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    return false;
}

} // namespace nuvra::tools::history::ui
