/*
 * Builds the Mortgage window from a control spec table, then puts a ScheduleTableModel behind the
 * table, copy and export actions on it and a hidden calendar beside it. Every build reads the Loan
 * fields from the Financial toolbox through m_loans and shows them in three read-only fields. It
 * then builds the schedule lines from those values and the calendar's date and hands them to the
 * model. When no toolbox is open or no lines can be built, a cover picture with the same rectangle
 * is raised over the table. The status label reports copy and export results and is cleared by
 * each successful build.
 */
#include "tools/mortgage/ui/mortgage_window.h"

#include "art/kit/calendar_control.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "platform/clipboard.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/linux/file_io.h"
#include "platform/twips.h"
#include "shell/ui/toolbox_context.h"
#include "tools/financial/financial_toolbox.h"
#include "tools/mortgage/ui/schedule_table_model.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTableView>

#include <algorithm>
#include <system_error>

namespace nuvra::tools::mortgage::ui {

using kit::ControlKind;
using kit::TextRole;
using Pic = art::Picture;

namespace {

constexpr std::string_view kCoverHelp = "Table couldn't be plotted.";
constexpr std::string_view kExportHelp = "Export the table to a CSV file.";

// The window's two widths: the table alone, and the table with the calendar beside it; the
// right edge follows.
constexpr int kNarrowWidth = 6195;
// Each edge position plus kEdgeWidth equals its window width: 6080 + 115 = 6195 and 9035 + 115 =
// 9150, so the right edge panel sits flush with the window's right side.
constexpr int kWideWidth = 9150;
constexpr int kNarrowEdge = 6080;
constexpr int kWideEdge = 9035;
constexpr int kEdgeWidth = 115;
constexpr int kHeight = 4500;

// The table and the cover share this rectangle, so the raised cover hides the table exactly.
constexpr platform::TwipsRect kGridRect{120, 1215, 5840, 2745};
// The calendar's place beside the table: about 189 by 200 pixels.
constexpr platform::TwipsRect kCalendarRect{6180, 345, 2835, 3000};

// The loan details: three captions over three fields.
constexpr int loanColumn(int i)
{
    // Gives the lefts 120, 2025 and 3930. With 1785-twip fields this leaves 120 twips between
    // them, and the last field ends at 5715, inside the 5840-wide panel.
    return 120 + i * 1905;
}

// clang-format off
constexpr auto kControls = std::to_array<kit::ControlSpec>({
    {.name = "fraLoan", .kind = ControlKind::Panel, .rect = {120, 330, 5840, 795},
     .fill = kit::Fill::Pane},
    {.name = "lblLoan", .kind = ControlKind::Label, .rect = {120, 30, 3000, 225},
     .parent = "fraLoan", .caption = "Loan Details", .role = TextRole::Caption},
    {.name = "lblPrincipal", .kind = ControlKind::Label, .rect = {loanColumn(0), 255, 1785, 210},
     .parent = "fraLoan", .caption = "Principal Amount:", .role = TextRole::Hint},
    {.name = "lblMonths", .kind = ControlKind::Label, .rect = {loanColumn(1), 255, 1785, 210},
     .parent = "fraLoan", .caption = "Duration in Months:", .role = TextRole::Hint},
    {.name = "lblRate", .kind = ControlKind::Label, .rect = {loanColumn(2), 255, 1785, 210},
     .parent = "fraLoan", .caption = "Interest Rate:", .role = TextRole::Hint},
    {.name = "txtPrincipal", .kind = ControlKind::Field, .rect = {loanColumn(0), 480, 1785, 255},
     .parent = "fraLoan", .spoken = "Principal", .role = TextRole::Entry},
    {.name = "txtMonths", .kind = ControlKind::Field, .rect = {loanColumn(1), 480, 1785, 255},
     .parent = "fraLoan", .spoken = "Months", .role = TextRole::Entry},
    {.name = "txtRate", .kind = ControlKind::Field, .rect = {loanColumn(2), 480, 1785, 255},
     .parent = "fraLoan", .spoken = "Rate", .role = TextRole::Entry},
    {.name = "gridOne", .kind = ControlKind::Table, .rect = kGridRect,
     .spoken = "Amortisation schedule"},
    {.name = "cover", .kind = ControlKind::Picture, .rect = kGridRect, .caption = kCoverHelp,
     .hover = kCoverHelp, .picture = Pic::ListHint, .fill = kit::Fill::Body},
    {.name = "cmdReload", .kind = ControlKind::Button, .rect = {120, 4080, 1140, 300},
     .caption = "Re-Plot", .hover = "Re-Plot the Table with current values.",
     .picture = Pic::TextButton},
    {.name = "cmdExport", .kind = ControlKind::Button, .rect = {1350, 4080, 1440, 300},
     .caption = "Export CSV…", .hover = kExportHelp, .picture = Pic::TextButton},
    {.name = "lblStatus", .kind = ControlKind::Label, .rect = {2880, 4080, 2580, 300},
     .role = TextRole::Note, .align = Qt::AlignVCenter | Qt::AlignLeft},
    // Checked while the calendar shows; its arrow then points back.
    {.name = "calToggle", .kind = ControlKind::CheckBox, .rect = {5535, 4080, 420, 300},
     .spoken = "Calendar", .hover = "Toggle Calendar.", .tooltip = "Toggle Calendar",
     .picture = Pic::PanelToggle},
    {.name = "right", .kind = ControlKind::Panel, .rect = {kNarrowEdge, 230, kEdgeWidth, 4270}},
});
// clang-format on

// Column widths in twips, so that a date, "Year Totals" and amounts up to the millions show
// whole; the Number column is the narrow one, and Balance takes what is left.
constexpr std::array<int, kScheduleColumns> kColumnTwips{1110, 810, 930, 870, 900, 1020};

// Formats through the default QLocale from the amount as a double; this is the formatter the
// window's model uses for every amount cell.
std::string currencyText(Currency amount)
{
    return QLocale().toCurrencyString(amount.toDouble()).toStdString();
}

} // namespace

// m_controls is built in the initializer, so the named widgets exist when the body looks them up.
MortgageWindow::MortgageWindow(shell::ui::ToolboxContext& context, LoanSource loans,
                               calendar::Date today)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Mortgage), context,
                    {.close = "Close the window."}),
      m_loans(std::move(loans)), m_controls(buildControls(kControls))
{
    m_principal = m_controls.as<QLineEdit>("txtPrincipal");
    m_months = m_controls.as<QLineEdit>("txtMonths");
    m_rate = m_controls.as<QLineEdit>("txtRate");
    // Refilled from the Financial toolbox before every build: they show what the table was
    // built from, and typing into them could change nothing.
    for (QLineEdit* field : {m_principal, m_months, m_rate})
        field->setReadOnly(true);
    m_status = m_controls.as<QLabel>("lblStatus");

    m_table = m_controls.as<QTableView>("gridOne");
    m_schedule = new ScheduleTableModel(currencyText, this);
    QFont totals = m_table->font();
    totals.setBold(true);
    m_schedule->setTotalsFont(totals);
    m_table->setModel(m_schedule);
    // The widths are kept in twips and converted to pixels for the view.
    for (int column = 0; column < kScheduleColumns; ++column)
        m_table->setColumnWidth(
            column, platform::twipsToPixels(kColumnTwips[static_cast<std::size_t>(column)]));
    m_table->horizontalHeader()->setStretchLastSection(true);

    // The Copy shortcut is limited to the table and its children, so Ctrl+C copies rows only while
    // focus is in the table.
    m_copy = new QAction(tr("Copy"), m_table);
    m_copy->setObjectName("actCopyRows");
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_copy, &QAction::triggered, this, [this] { copySelectedRows(); });
    m_table->addAction(m_copy);
    m_export = new QAction(tr("Export to CSV…"), m_table);
    m_export->setObjectName("actExportCsv");
    connect(m_export, &QAction::triggered, this, &MortgageWindow::chooseExportFile);
    // The menu disables Copy while there is no selection and enables it again after the menu
    // closes, so the shortcut stays live. copySelectedRows itself returns false when nothing is
    // selected.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        kit::applyMenuStyle(menu);
        m_copy->setEnabled(m_table->selectionModel()->hasSelection());
        menu.addAction(m_copy);
        menu.addAction(m_export);
        menu.exec(m_table->viewport()->mapToGlobal(at));
        m_copy->setEnabled(true);
    });

    m_calendar = new kit::CalendarControl(this);
    m_calendar->setObjectName("calCalendar");
    m_calendar->setAccessibleName(tr("First payment"));
    // Flat lines, no border, a tinted box on the active day, the week from Sunday; set before
    // the place, since the border changes the size.
    m_calendar->setLineStyle(3);
    m_calendar->setBorderStyle(0);
    m_calendar->setFocusStyle(2);
    m_calendar->setFirstDayOfWeek(1);
    m_calendar->setGeometry(platform::twipsRect(kCalendarRect));
    // The date is set before DateChange is connected, so setting it here cannot start a build of
    // its own.
    m_calendar->setDate(today);
    m_calendar->hide();
    connect(m_calendar, &kit::CalendarControl::DateChange, this, &MortgageWindow::BuildSchedule);

    bind(
        "cmdReload", [this] { BuildSchedule(); }, shell::ui::After::Nothing);
    bind(
        "cmdExport", [this] { chooseExportFile(); }, shell::ui::After::Nothing);
    bind(
        "calToggle", [this] { toggleCalendar(); }, shell::ui::After::Nothing);

    // The first build below shows the cover again if it fails.
    setCoverShown(false);
    BuildSchedule();
}

// Raising is needed because the cover and the table overlap; without it the table could draw over
// the cover.
void MortgageWindow::setCoverShown(bool shown)
{
    QWidget* cover = m_controls.widget("cover");
    cover->setVisible(shown);
    if (shown)
        cover->raise();
}

// Uses isHidden rather than isVisible, so the answer reflects the cover's own state even while the
// window itself is not shown.
bool MortgageWindow::coverShown() const
{
    return !m_controls.widget("cover")->isHidden();
}

void MortgageWindow::BuildSchedule()
{
    // An empty LoanSource is treated like a closed Financial toolbox.
    const financial::FinancialToolbox* finance = m_loans ? m_loans() : nullptr;
    if (!finance) {
        setCoverShown(true);
        return;
    }
    const financial::FinanceFields& loan = finance->fields(financial::FinanceMode::Loan);
    const LoanDetails details =
        CopyLoanValues(loan.principal, loan.rate, loan.years, loan.months, loan.days);
    m_principal->setText(QString::fromStdString(details.principal));
    m_months->setText(QString::fromStdString(details.months));
    m_rate->setText(QString::fromStdString(details.rate));

    auto lines = BuildScheduleLines(details, m_calendar->date());
    if (!lines) {
        // The previous rows stay under the cover.
        setCoverShown(true);
        return;
    }
    setCoverShown(false);
    // setLines resets the model, so the view drops its old rows and any selection in them.
    m_schedule->setLines(std::move(*lines));
    m_status->clear();
}

// The queued call runs once control returns to the event loop, after the events already waiting
// there.
void MortgageWindow::refreshSoon()
{
    QMetaObject::invokeMethod(this, &MortgageWindow::BuildSchedule, Qt::QueuedConnection);
}

bool MortgageWindow::calendarShown() const
{
    // Like coverShown, this reads the calendar's own hidden flag rather than whether the window is
    // on screen.
    return !m_calendar->isHidden();
}

// Showing the calendar moves the right edge from 6080 to 9035 and widens the window from 6195 to
// 9150 twips. Hiding it reverses both, and the toggle's checked state is set to match either way.
void MortgageWindow::toggleCalendar()
{
    const bool show = !calendarShown();
    m_calendar->setVisible(show);
    QWidget* edge = m_controls.widget("right");
    edge->setGeometry(platform::twipsRect({show ? kWideEdge : kNarrowEdge, 230, kEdgeWidth, 4270}));
    setSizeTwips(show ? kWideWidth : kNarrowWidth, kHeight);
    if (auto* toggle = m_controls.button("calToggle"))
        toggle->setChecked(show);
}

QString MortgageWindow::exportCsv(const QString& path)
{
    // allRows puts the header row first, so the file has one more row than the model.
    const std::string text = rowsText(m_schedule->allRows(), RowTextLayout::Csv);
    const QString name = QFileInfo(path).fileName();
    const auto written = platform::writeOutputFile(path.toStdString(), text);
    if (!written) {
        const int error = written.error().systemError;
        // A system error of 0 means the write failed without an OS error code, and the message
        // then says "not a file".
        const QString reason = error != 0
                                   ? QString::fromStdString(std::generic_category().message(error))
                                   : tr("not a file");
        showStatus(tr("Couldn't export %1: %2").arg(name, reason));
    } else {
        // The count is the model's row count, which takes in year totals and totals lines but not
        // the header.
        showStatus(tr("Exported %n rows to %1.", nullptr, m_schedule->rowCount()).arg(name));
    }
    // The status text is returned, so a caller can see the outcome without reading the label.
    return m_status->text();
}

bool MortgageWindow::copySelectedRows()
{
    std::vector<int> rows;
    // selectedRows lists only rows whose columns are all selected, so a selection of single cells
    // copies nothing.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return false;
    // Sorted so the copied text keeps table order, whatever order the selection was made in.
    std::sort(rows.begin(), rows.end());
    const std::string text = rowsText(m_schedule->rows(rows), RowTextLayout::Tabs);
    if (!context().clipboard.setText(text)) {
        showStatus(tr("Couldn't copy to the clipboard."));
        return false;
    }
    showStatus(tr("Copied %n rows.", nullptr, static_cast<int>(rows.size())));
    return true;
}

void MortgageWindow::chooseExportFile()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to CSV"),
                                                      QDir::home().filePath("mortgage.csv"),
                                                      tr("CSV files (*.csv);;All files (*)"));
    // A cancelled dialog returns an empty path, and nothing is written.
    if (!path.isEmpty())
        exportCsv(path);
}

void MortgageWindow::showStatus(const QString& text)
{
    m_status->setText(text);
}

} // namespace nuvra::tools::mortgage::ui
