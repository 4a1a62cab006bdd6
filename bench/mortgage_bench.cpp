#include "shell/ui/tests/recording_toolbox_context.h"
#include "tools/financial/financial_toolbox.h"
#include "tools/mortgage/ui/mortgage_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace nuvra;

// Counts the paints of the table's rows.
class PaintWatch : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The Mortgage window on screen with the longest loan the Financial toolbox can hand it:
// 250 000 at 6 % over 32 767 months.
struct LongestLoan : shell::ui::testing::RecordingToolboxContext {
    tools::financial::FinancialToolbox finance;
    std::unique_ptr<tools::mortgage::ui::MortgageWindow> window;
    PaintWatch watch;

    LongestLoan()
    {
        finance.fields(tools::financial::FinanceMode::Loan) = {
            .principal = "250000", .rate = "6", .years = "0", .months = "32767", .days = "0"};
        window = std::make_unique<tools::mortgage::ui::MortgageWindow>(
            context, [this] { return &finance; }, tools::calendar::Date{2026, 1, 1});
        window->show();
        QApplication::processEvents();
        window->table().viewport()->installEventFilter(&watch);
    }
    // Lets the window paint what changed, as the event loop would.
    void paint()
    {
        const int before = watch.paints;
        window->table().viewport()->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(watch.paints - before);
    }
};

// Re-Plot of the longest schedule until its first rows are painted.
void BuildAndShowLongestTable(benchmark::State& state)
{
    LongestLoan loan;
    for (auto _ : state) {
        loan.window->BuildSchedule();
        loan.paint();
    }
    state.SetLabel(std::to_string(loan.window->table().model()->rowCount()) + " rows");
}
BENCHMARK(BuildAndShowLongestTable)->Unit(benchmark::kMillisecond);

// From the first rows of the longest table to its last rows painted, and back.
void ScrollLongestTableToItsEnd(benchmark::State& state)
{
    LongestLoan loan;
    QTableView& table = loan.window->table();
    for (auto _ : state) {
        table.scrollToBottom();
        loan.paint();
        state.PauseTiming();
        table.scrollToTop();
        loan.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(ScrollLongestTableToItsEnd)->Unit(benchmark::kMillisecond);

} // namespace
