#pragma once

#include "art/kit/control_table.h"
#include "shell/ui/toolbox_window.h"

class QTextEdit;

namespace nuvra::shell {
class SettingsStore;
}
namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::wordify::ui {

// Wordify "wrd": the number on the main display in English words, which follow every command
// (the program renders the window after each one), and a button that copies them. Each load
// counts once in the usage counter.
class WordifyWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    WordifyWindow(shell::ui::ToolboxContext& context, shell::SettingsStore& settings);
    ~WordifyWindow() override;

    void render() override;

private:
    void copyWords();

    kit::Controls m_controls;
    QTextEdit* m_text = nullptr;
};

} // namespace nuvra::tools::wordify::ui
