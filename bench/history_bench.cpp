#include "shell/ui/tests/recording_toolbox_context.h"
#include "tools/history/ui/history_window.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace nuvra;

constexpr int kLines = 50000;

// A session whose history holds 50 000 lines and their results, as a long run leaves it.
struct LongHistory : shell::ui::testing::RecordingToolboxContext {
    LongHistory()
    {
        for (int i = 0; i < kLines; ++i) {
            session.history.appendExpression(std::to_string(i) + " +1");
            session.history.appendResult(std::to_string(i + 1));
        }
    }
    std::unique_ptr<tools::history::ui::HistoryWindow> openWindow()
    {
        auto window = std::make_unique<tools::history::ui::HistoryWindow>(context);
        window->show();
        QApplication::processEvents();
        return window;
    }
};

// One more result with the window open over 50 000 lines: the append and the render that
// follows every command, until the view has painted.
void AppendOneLineAndRender(benchmark::State& state)
{
    LongHistory history;
    auto window = history.openWindow();
    auto* view = window->findChild<QListView*>("o");
    view->scrollToBottom();
    int next = kLines;
    for (auto _ : state) {
        history.session.history.appendExpression(std::to_string(next) + " +1");
        history.session.history.appendResult(std::to_string(++next));
        window->render();
        QApplication::processEvents();
    }
    state.SetLabel(std::to_string(view->model()->rowCount()) + " lines");
}
BENCHMARK(AppendOneLineAndRender)->Unit(benchmark::kMicrosecond);

// The window made and shown over a history of 50 000 lines.
void CreateAndShowOverLongHistory(benchmark::State& state)
{
    LongHistory history;
    for (auto _ : state) {
        auto window = history.openWindow();
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(CreateAndShowOverLongHistory)->Unit(benchmark::kMillisecond);

} // namespace
