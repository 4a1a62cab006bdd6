#pragma once

#include "art/kit/control_table.h"
#include "shell/ui/toolbox_window.h"
#include "tools/format/format_toolbox.h"

namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::format::ui {

// The Format toolbox "dec": the four decimals modes, the indicator of the chosen one and the
// digit grouping toggle. The settings are the main display's and outlive the window; a new
// window reads them again.
class FormatWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit FormatWindow(shell::ui::ToolboxContext& context);
    ~FormatWindow() override;

    const FormatToolbox& model() const { return m_model; }
    void render() override;

private:
    FormatToolbox m_model;
    kit::Controls m_controls;
};

} // namespace nuvra::tools::format::ui
