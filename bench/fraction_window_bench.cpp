#include "shell/ui/tests/recording_toolbox_context.h"
#include "tools/fraction/ui/fraction_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace nuvra;
using tools::fraction::ui::FractionWindow;

// Two display values that no fraction matches within the bound: each costs the full million
// rounds of the search.
constexpr std::array<const char*, 2> kNeverMatching{"3.14159265358979", "2.71828182845905"};

// The Fraction window on screen over a fresh session, its load's fraction shown.
struct FractionOnScreen : shell::ui::testing::RecordingToolboxContext {
    std::unique_ptr<FractionWindow> window;

    FractionOnScreen()
    {
        window = std::make_unique<FractionWindow>(context);
        window->show();
        waitForFraction();
    }
    // Runs the event loop until the labels show the fraction of the current text.
    void waitForFraction()
    {
        if (!window->searching())
            return;
        QEventLoop loop;
        QObject::connect(window.get(), &FractionWindow::fractionShown, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void change(const std::string& shown)
    {
        session.display.setShown(shown);
        window->render();
    }
};

// How long the window's event loop is held when the display changes to a value without a
// fraction: the render that hands the search to its worker.
void RenderOnChangeToNeverMatching(benchmark::State& state)
{
    FractionOnScreen fraction;
    std::size_t next = 0;
    for (auto _ : state) {
        fraction.change(kNeverMatching[next++ % kNeverMatching.size()]);
        state.PauseTiming();
        fraction.waitForFraction();
        state.ResumeTiming();
    }
}
BENCHMARK(RenderOnChangeToNeverMatching)->Unit(benchmark::kMicrosecond);

// From the change of the display until the labels show its result.
void ChangeUntilShown(benchmark::State& state, std::array<const char*, 2> values)
{
    FractionOnScreen fraction;
    std::size_t next = 0;
    for (auto _ : state) {
        fraction.change(values[next++ % values.size()]);
        fraction.waitForFraction();
    }
    benchmark::DoNotOptimize(fraction.window->findChild<QLabel*>("lbl_numerator")->text());
}
BENCHMARK_CAPTURE(ChangeUntilShown, never_matching, kNeverMatching)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeUntilShown, three_quarters_and_a_third,
                  std::array<const char*, 2>{"0.75", "0.333333333333333"})
    ->Unit(benchmark::kMillisecond);

} // namespace
