#pragma once

#include "tools/mortgage/mortgage_schedule.h"

#include <QAbstractTableModel>
#include <QFont>

#include <vector>

namespace nuvra::tools::mortgage::ui {

// The schedule's lines as a table: the header names the six columns, and a cell's text is
// written only when a view asks for it, so the longest schedule (some 35 500 rows) is shown at
// once and scrolls without delay.
class ScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ScheduleTableModel(CurrencyFormatter format, QObject* parent);

    void setLines(std::vector<ScheduleLine> lines);
    // The face of the "Year Totals" and "Totals" rows (the view's own, made bold).
    void setTotalsFont(const QFont& font) { m_totalsFont = font; }
    const std::vector<ScheduleLine>& lines() const { return m_lines; }
    // The rows of these numbers as texts.
    std::vector<ScheduleRow> rows(const std::vector<int>& rowNumbers) const;
    // The header row, then every row.
    std::vector<ScheduleRow> allRows() const { return scheduleRows(m_lines, m_format); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CurrencyFormatter m_format;
    std::vector<ScheduleLine> m_lines;
    QFont m_totalsFont;
};

} // namespace nuvra::tools::mortgage::ui
