#pragma once

#include "shell/ui/toolbox_window.h"
#include "tools/financial/financial_toolbox.h"

namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::financial::ui {

// The Financial toolbox "fin": a page of fields for each of simple interest, compound interest
// and a loan, the results above them, and the message panel laid over the results. The mode is
// the check mark of the Financial menu; the window opens in Loan mode and keeps nothing when it
// closes.
class FinancialWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit FinancialWindow(shell::ui::ToolboxContext& context);
    ~FinancialWindow() override;

    // The Mortgage window builds its schedule from the Loan page's fields.
    const FinancialToolbox& model() const { return m_model; }

    // Follows the menu's mode mark: the mode's page and results, the window's height and the
    // message panel over the results.
    void render() override;
    void resetEverything() override;

signals:
    void loanComputed();
    void plotMortgageRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void compute();
    void bindFields();
    void renderFields();
    void renderPanels();

    FinancialToolbox m_model;
    kit::Controls m_controls;
    bool m_shownOnce = false;
};

} // namespace nuvra::tools::financial::ui
