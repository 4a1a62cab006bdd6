#pragma once

#include "shell/ui/toolbox_window.h"
#include "tools/variables/variables_list.h"

#include <string>
#include <vector>

class QListWidget;

namespace nuvra::tools::variables::ui {

// The Variables window "var": the numbers the user keeps while calculating. The list itself is
// the model's; while the window is closed it waits in the hidden list that the program owns,
// so closing and opening the window again keeps it.
class VariablesWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    VariablesWindow(shell::ui::ToolboxContext& context, HiddenList& hidden);

    void render() override;
    // The list goes back to the hidden list before the window goes.
    void aboutToUnload() override;
    // The exit sequence shows the cover over the window: it shows nothing until it goes.
    void showExitCover();

    const variables::VariablesWindow& list() const { return m_list; }
    // The model the exit sequence saves from (SaveVariables) while the window is open.
    variables::VariablesWindow& list() { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A button of the toolbar: the model's command, then the keypad takes the keyboard again.
    void bindCommand(std::string_view button, void (variables::VariablesWindow::*command)(),
                     shell::ui::After after = shell::ui::After::Render);
    void copySelected();
    void highlight(QWidget* button);

    variables::VariablesWindow m_list;
    kit::Controls m_controls;
    QListWidget* m_view = nullptr;
    QWidget* m_highlight = nullptr;
    std::vector<std::string> m_listed;
};

} // namespace nuvra::tools::variables::ui
