/*
 * Presents the window's schedule lines as a flat six-column table. Cell texts are made on demand
 * through cellText and the stored formatter. setLines replaces every line in one model reset, and
 * rows and allRows produce ScheduleRow texts from the same lines and formatter for copying and
 * export.
 */
#include "tools/mortgage/ui/schedule_table_model.h"

namespace nuvra::tools::mortgage::ui {

ScheduleTableModel::ScheduleTableModel(CurrencyFormatter format, QObject* parent)
    : QAbstractTableModel(parent), m_format(std::move(format))
{
}

void ScheduleTableModel::setLines(std::vector<ScheduleLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

// Skips numbers outside the current lines and keeps the order given, so the caller sorts first
// when table order matters.
std::vector<ScheduleRow> ScheduleTableModel::rows(const std::vector<int>& rowNumbers) const
{
    std::vector<ScheduleRow> rows;
    rows.reserve(rowNumbers.size());
    for (const int row : rowNumbers) {
        if (row >= 0 && row < rowCount())
            rows.push_back(rowOf(m_lines[static_cast<std::size_t>(row)], m_format));
    }
    return rows;
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a child level, which this flat table does not have.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kScheduleColumns;
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const
{
    // A column past the six reaches cellText, which gives empty text for it.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ScheduleLine& line = m_lines[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(cellText(line, index.column(), m_format));
    case Qt::TextAlignmentRole:
        // Amounts line up by their last digit; dates and numbers stand in the middle.
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignCenter);
    case Qt::FontRole:
        // Only year totals and totals lines get the bold font; every other line keeps the view's
        // default.
        if (line.kind == RowKind::YearTotals || line.kind == RowKind::Totals)
            return m_totalsFont;
        return {};
    default:
        return {};
    }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= kScheduleColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromUtf8(
            kScheduleHeader[static_cast<std::size_t>(section)].data(),
            static_cast<qsizetype>(kScheduleHeader[static_cast<std::size_t>(section)].size()));
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

} // namespace nuvra::tools::mortgage::ui
