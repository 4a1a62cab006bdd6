#pragma once

#include "art/kit/control_table.h"
#include "shell/ui/toolbox_window.h"
#include "tools/fraction/fraction_finder.h"

#include <QFutureWatcher>

#include <optional>
#include <string>

class QLabel;

namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::fraction::ui {

// The Fraction toolbox "frac": the number on the main display as numerator over denominator,
// a refresh button and a copy button. The search may take a million rounds, so it runs on a
// worker whenever the shown text changes (or on Refresh); the labels keep the last result
// until the one for the current text arrives, and a result for an older text is dropped.
class FractionWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit FractionWindow(shell::ui::ToolboxContext& context);
    ~FractionWindow() override;

    void render() override;
    // Looks for the fraction of the shown text once more.
    void refresh();
    // Whether a search is running for the shown text or one before it.
    bool searching() const { return m_searching.has_value(); }

signals:
    // The labels show the fraction of the current shown text.
    void fractionShown();

private:
    void request(const std::string& shown);
    void startSearch();
    void searchFinished();
    void copyFraction();

    kit::Controls m_controls;
    QLabel* m_numerator = nullptr;
    QLabel* m_denominator = nullptr;
    QWidget* m_line = nullptr;
    // The text whose fraction the labels are to show, and the one being searched for.
    std::optional<std::string> m_wanted;
    std::optional<std::string> m_searching;
    QFutureWatcher<FractionTexts> m_watcher;
};

} // namespace nuvra::tools::fraction::ui
