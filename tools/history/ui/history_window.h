#pragma once

#include "shell/ui/toolbox_window.h"

#include <optional>

class QListView;

namespace nuvra::tools::history::ui {

class HistoryLinesModel;

// The History window "his": the expression lines of every result of the run, from the
// session's history, and the commands that put a line's result back into the calculator or on
// the clipboard. The program hides it instead of closing it; the lists are the session's, so
// lines made while the window was away are all there when it shows.
class HistoryWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit HistoryWindow(shell::ui::ToolboxContext& context);

    // Appends the new lines to the view (or reads them again after lines were taken away) and
    // shows the hint while there are none.
    void render() override;
    // The reset empties the history.
    void resetEverything() override;
    // The exit sequence shows the cover over the window: it shows nothing until it goes.
    void showExitCover();

    // The line selected in the view.
    std::optional<std::size_t> selectedLine() const;

    void insertResult();
    void copyResult();
    void clearHistory();

protected:
    void showEvent(QShowEvent* event) override;

private:
    kit::Controls m_controls;
    QListView* m_view = nullptr;
    HistoryLinesModel* m_lines = nullptr;
};

} // namespace nuvra::tools::history::ui
