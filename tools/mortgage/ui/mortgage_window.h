#pragma once

#include "art/kit/calendar_control.h"
#include "shell/ui/toolbox_window.h"
#include "tools/calendar/civil_date.h"

#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;

namespace nuvra::tools::financial {
class FinancialToolbox;
}

namespace nuvra::tools::mortgage::ui {

class ScheduleTableModel;

// The Mortgage window "mort": the amortisation schedule of the loan on the Financial toolbox's
// Loan page, with the calendar that dates the first payment beside it. The table is rebuilt
// from scratch on every trigger (opening, Re-Plot, a date chosen in the calendar, a refresh
// asked by the Financial toolbox); when no schedule can be built the cover lies over the table
// and the previous rows stay under it. The table's rows can be copied and exported.
class MortgageWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    // The Financial toolbox's model while that window is open, nullptr otherwise.
    using LoanSource = std::function<const financial::FinancialToolbox*()>;

    MortgageWindow(shell::ui::ToolboxContext& context, LoanSource loans,
                   calendar::Date today = kit::CalendarControl::today());

    // Copies the loan from the Financial toolbox and writes the table, or shows the cover.
    void BuildSchedule();
    // A build after the events in the queue (the Financial toolbox asks for one).
    void refreshSoon();
    // Shows or hides the calendar beside the table; the window widens or narrows with it.
    void toggleCalendar();
    bool calendarShown() const;
    bool coverShown() const;

    // Writes every row, the header first, as comma-separated values; the text says how it went.
    QString exportCsv(const QString& path);
    // Puts the selected rows on the clipboard, tab-separated; false when none is selected.
    bool copySelectedRows();

    kit::CalendarControl& calendar() const { return *m_calendar; }
    QTableView& table() const { return *m_table; }
    ScheduleTableModel& schedule() const { return *m_schedule; }

private:
    void chooseExportFile();
    void showStatus(const QString& text);
    void setCoverShown(bool shown);

    LoanSource m_loans;
    kit::Controls m_controls;
    kit::CalendarControl* m_calendar = nullptr;
    QTableView* m_table = nullptr;
    ScheduleTableModel* m_schedule = nullptr;
    QLineEdit* m_principal = nullptr;
    QLineEdit* m_months = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_export = nullptr;
};

} // namespace nuvra::tools::mortgage::ui
