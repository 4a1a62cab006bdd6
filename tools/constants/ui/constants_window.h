#pragma once

#include "art/kit/control_table.h"
#include "shell/ui/toolbox_window.h"
#include "tools/constants/constants_table.h"

#include <array>

namespace nuvra::kit {
class SkinButton;
}
namespace nuvra::shell::ui {
struct ToolboxContext;
}

namespace nuvra::tools::constants::ui {

// The Constants window "cot": 42 symbol keys a(0) .. a(41) on two pages of 21 or all on one tall
// page. A key puts its constant into the main display's entry; the table of constants and the
// page logic are the model's, the window shows them and marks the key under the pointer.
class ConstantsWindow : public shell::ui::ToolboxWindow {
    Q_OBJECT
public:
    explicit ConstantsWindow(shell::ui::ToolboxContext& context);
    ~ConstantsWindow() override;

    const ConstantsView& view() const { return m_view; }
    void render() override;

protected:
    // The pointer over the body, the bottom strip or the title bar puts the marker away.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markKey(int number);
    void parkMarker();

    ConstantsView m_view;
    kit::Controls m_controls;
    std::array<kit::SkinButton*, kConstantCount> m_keys{};
    kit::SkinButton* m_firstPage = nullptr;
    kit::SkinButton* m_secondPage = nullptr;
    kit::SkinButton* m_layout = nullptr;
    QWidget* m_marker = nullptr;
    QWidget* m_bottomStrip = nullptr;
};

} // namespace nuvra::tools::constants::ui
