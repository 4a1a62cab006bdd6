#pragma once

#include <QAbstractListModel>

#include <cstdint>

namespace nuvra::core {
class HistoryLists;
}

namespace nuvra::tools::history::ui {

// The expression lines of the history as rows of a list view, read from the lists by index.
// The rows follow the lists only in sync(): new lines are appended as rows, and after lines
// were taken away the rows are read again from the start.
class HistoryLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    HistoryLinesModel(const core::HistoryLists& lists, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Brings the rows in step with the lists; true when rows were read again from the start
    // (the view's selection is gone then).
    bool sync();

private:
    const core::HistoryLists& m_lists;
    int m_rows = 0;
    std::uint64_t m_removals = 0;
};

} // namespace nuvra::tools::history::ui
