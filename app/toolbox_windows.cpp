#include "app/toolbox_windows.h"

#include "app/calculator_app.h"
#include "eval/ui/equation_window.h"
#include "graph/ui/graph_window.h"
#include "sci/ui/butler_window.h"
#include "sci/ui/sci_window.h"
#include "shell/ui/toolbox_registry.h"
#include "tools/constants/ui/constants_window.h"
#include "tools/converter/ui/converter_window.h"
#include "tools/financial/ui/financial_window.h"
#include "tools/format/ui/format_window.h"
#include "tools/fraction/ui/fraction_window.h"
#include "tools/history/ui/history_window.h"
#include "tools/mortgage/ui/mortgage_window.h"
#include "tools/variables/ui/variables_window.h"
#include "tools/wordify/ui/wordify_window.h"

#include <memory>

namespace nuvra::app {

using shell::Toolbox;

namespace {

// The section "Graph" of the store, each value checked against its range.
graph::Plane storedPlane(const shell::SettingsStore& settings)
{
    const shell::GraphRange range = settings.readGraphRange();
    return {static_cast<double>(range.xMin),   static_cast<double>(range.xMax),
            static_cast<double>(range.yMin),   static_cast<double>(range.yMax),
            static_cast<double>(range.xScale), static_cast<double>(range.yScale)};
}

} // namespace

// One registration a window: the toolbox and how its window is made from the program's state.
// State that outlives a window (a place, formulas, a plane) is made here and lives as long as
// the registry.
void registerToolboxWindows(CalculatorApp& app)
{
    shell::ui::ToolboxRegistry& toolboxes = app.toolboxes();
    shell::ui::ToolboxContext& context = app.toolboxContext();
    sci::ScienceState& science = app.science();

    toolboxes.add(Toolbox::Butler, [&app, &context, &science] {
        return new sci::ui::ButlerWindow(context, science,
                                         [&app] { return app.menu().isChecked("mnuex"); });
    });
    // The scientific keys that ask for an operand open the Butler bar's strip, loading the bar
    // as it stands; the strip itself shows the bar.
    const auto openOperandStrip = [&toolboxes](sci::OperandMode mode) {
        toolboxes.showToolbox(Toolbox::Butler, toolboxes.isVisible(Toolbox::Butler));
        if (auto* bar = qobject_cast<sci::ui::ButlerWindow*>(toolboxes.window(Toolbox::Butler)))
            bar->OpenOperandStrip(mode);
    };
    toolboxes.add(Toolbox::Scientific, [&context, &science, openOperandStrip] {
        return new sci::ui::SciWindow(context, science, openOperandStrip);
    });
    toolboxes.add(Toolbox::Equation,
                  [&context, state = std::make_shared<eval::EquationToolboxState>()] {
                      return new eval::ui::EquationWindow(context, *state);
                  });
    toolboxes.add(Toolbox::Graph,
                  [&app, &context, state = std::make_shared<graph::GraphToolboxState>()] {
                      // The plane is read at the run's first opening; the settings panel changes it
                      // after.
                      if (!state->plane)
                          state->plane = storedPlane(app.settings());
                      return new graph::ui::GraphWindow(context, *state);
                  });
    toolboxes.add(Toolbox::UnitConverter,
                  [&context] { return new tools::converter::ui::ConverterWindow(context); });

    using tools::financial::ui::FinancialWindow;
    using tools::mortgage::ui::MortgageWindow;
    // The open Mortgage window builds its table again after the events in the queue.
    const auto refreshMortgage = [&toolboxes] {
        if (auto* mortgage = qobject_cast<MortgageWindow*>(toolboxes.window(Toolbox::Mortgage)))
            mortgage->refreshSoon();
    };
    toolboxes.add(Toolbox::Financial, [&app, &context, refreshMortgage] {
        auto* finance = new FinancialWindow(context);
        // A loan computed while the table is open is plotted at once.
        QObject::connect(finance, &FinancialWindow::loanComputed, finance, [&app, refreshMortgage] {
            if (app.menu().isChecked(shell::toolboxItemName(Toolbox::Mortgage)))
                refreshMortgage();
        });
        // Plot Mortgage opens the table (its menu item checks it; a new window plots the loan as
        // it opens) or plots the loan again in the open one.
        QObject::connect(finance, &FinancialWindow::plotMortgageRequested, finance,
                         [&app, &context, refreshMortgage] {
                             const std::string_view item =
                                 shell::toolboxItemName(Toolbox::Mortgage);
                             if (app.menu().isChecked(item))
                                 refreshMortgage();
                             else
                                 context.runMenuItem(item);
                         });
        return finance;
    });
    // The table reads the loan from the Financial toolbox while that window is open.
    toolboxes.add(Toolbox::Mortgage, [&app, &context, &toolboxes] {
        return new MortgageWindow(context, [&app, &toolboxes]() {
            const auto* finance =
                qobject_cast<FinancialWindow*>(toolboxes.window(Toolbox::Financial));
            const bool open = app.menu().isChecked(shell::toolboxItemName(Toolbox::Financial));
            return open && finance ? &finance->model() : nullptr;
        });
    });

    toolboxes.add(Toolbox::Wordify, [&app, &context] {
        return new tools::wordify::ui::WordifyWindow(context, app.settings());
    });
    toolboxes.add(Toolbox::Fraction,
                  [&context] { return new tools::fraction::ui::FractionWindow(context); });
    toolboxes.add(Toolbox::Constants,
                  [&context] { return new tools::constants::ui::ConstantsWindow(context); });
    toolboxes.add(Toolbox::Format,
                  [&context] { return new tools::format::ui::FormatWindow(context); });
    toolboxes.add(Toolbox::Variables, [&app, &context] {
        return new tools::variables::ui::VariablesWindow(context, app.variables());
    });
    toolboxes.add(Toolbox::History,
                  [&context] { return new tools::history::ui::HistoryWindow(context); });
}

} // namespace nuvra::app
