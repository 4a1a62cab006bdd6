/*
 * Builds the Format toolbox window from a fixed control table and keeps it in step with the
 * session's format model. The constructor creates the controls, gives the body an empty hover
 * help, and binds each decimals check box and the grouping toggle to a model command that then
 * returns focus to the keypad. render() sets each check box from the model and shows the chosen
 * mode's picture and spoken name in the dc indicator. kModeButtons ties each mode to its control
 * name, so the table, the bindings and render all work from one list.
 */
#include "tools/format/ui/format_window.h"

#include "art/kit/skin_button.h"
#include "core/session.h"
#include "shell/ui/toolbox_context.h"

#include <array>
#include <string_view>

namespace nuvra::tools::format::ui {

using core::DecimalsMode;
using kit::ControlKind;
using kit::qs;
using Pic = art::Picture;

namespace {

// The tooltips stand right of the middle of their buttons, in twips.
constexpr platform::TwipsPoint kModeShift{250, 0};
constexpr platform::TwipsPoint kGroupingShift{130, 0};

// Help given to the base window for its close button.
constexpr std::string_view kCloseHelp = "Close the window.";

// A mode button and what the indicator shows while its mode is chosen.
struct ModeButton {
    DecimalsMode mode;
    // Object name of the mode's check box in kControls, used both to bind it and to find it in
    // render.
    std::string_view name;
    std::string_view spoken;
    Pic indicator;
};

// Listed left to right as the check boxes stand in kControls, which takes its names and spoken
// text from here by index.
constexpr std::array<ModeButton, 4> kModeButtons{{
    {DecimalsMode::None, "id0", "No decimals", Pic::DecimalsNone},
    {DecimalsMode::Two, "id2", "2 decimals", Pic::DecimalsTwo},
    {DecimalsMode::Four, "id4", "4 decimals", Pic::DecimalsFour},
    {DecimalsMode::All, "idf", "All decimals", Pic::DecimalsAll},
}};

// clang-format off
constexpr auto kControls = std::to_array<kit::ControlSpec>({
    // The body: no help of its own, it only puts another control's tooltip away.
    {.name = "mn", .kind = ControlKind::Panel, .rect = {0, 230, 2910, 970}},
    {.name = "handle", .kind = ControlKind::Panel, .rect = {0, 0, 2580, 230},
     .hover = "Window handle."},
    {.name = kModeButtons[0].name, .kind = ControlKind::CheckBox, .rect = {90, 330, 660, 330},
     .caption = "Int", .spoken = kModeButtons[0].spoken,
     .hover = "Round-off to the closest integer.", .tooltip = "Don't use decimals",
     .tooltipShift = kModeShift, .picture = Pic::PageTab},
    {.name = kModeButtons[1].name, .kind = ControlKind::CheckBox, .rect = {780, 330, 660, 330},
     .caption = ".00", .spoken = kModeButtons[1].spoken,
     .hover = "Round-off to the 2nd Decimal digit.", .tooltip = "Use upto 2 decimals",
     .tooltipShift = kModeShift, .picture = Pic::PageTab},
    {.name = kModeButtons[2].name, .kind = ControlKind::CheckBox, .rect = {1470, 330, 660, 330},
     .caption = ".0000", .spoken = kModeButtons[2].spoken,
     .hover = "Round-off to the 4th Decimal digit.", .tooltip = "Use upto 4 decimals",
     .tooltipShift = kModeShift, .picture = Pic::PageTab},
    {.name = kModeButtons[3].name, .kind = ControlKind::CheckBox, .rect = {2160, 330, 660, 330},
     .caption = "All", .spoken = kModeButtons[3].spoken, .hover = "Allow all Decimal digits.",
     .tooltip = "Use all decimals", .tooltipShift = kModeShift, .picture = Pic::PageTab},
    {.name = "dc", .kind = ControlKind::Picture, .rect = {90, 780, 1800, 330},
     .spoken = kModeButtons[3].spoken, .picture = Pic::DecimalsAll},
    {.name = "dg", .kind = ControlKind::CheckBox, .rect = {1980, 780, 840, 330},
     .spoken = "Digit grouping", .hover = "Toggle for enabling/disabling digit grouping.",
     .tooltip = "Toggle Digit Grouping", .tooltipShift = kGroupingShift, .picture = Pic::Grouping},
});
// clang-format on

} // namespace

FormatWindow::FormatWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Format), context, {.close = kCloseHelp}),
      m_model(context.session), m_controls(buildControls(kControls))
{
    kit::addHoverHelp(*m_controls.widget("mn"), QString(), butler());
    // Each command plays its click in the model; the keypad takes the keyboard back and every
    // window renders, since all decimals shows the main display's entry again.
    for (const ModeButton& button : kModeButtons) {
        // Each lambda captures its own button's mode by value, so every check box sets only its
        // own mode.
        bind(
            button.name,
            [this, mode = button.mode] {
                m_model.chooseDecimals(mode);
                this->context().focusKeypad();
            },
            shell::ui::After::Command);
    }
    bind(
        "dg",
        [this] {
            m_model.toggleGrouping();
            this->context().focusKeypad();
        },
        shell::ui::After::Command);
    // Rendering once here checks the box of the model's current mode and corrects the indicator,
    // which the table starts at All decimals.
    render();
}

FormatWindow::~FormatWindow() = default;

void FormatWindow::render()
{
    ToolboxWindow::render();
    // A button is checked only when its mode is the chosen one, so at most one box is checked;
    // that same button also sets the indicator's picture and accessible name.
    const DecimalsMode chosen = m_model.decimalsMode();
    for (const ModeButton& button : kModeButtons) {
        m_controls.button(button.name)->setChecked(button.mode == chosen);
        if (button.mode != chosen)
            continue;
        QWidget* indicator = m_controls.widget("dc");
        kit::setPicture(*indicator, button.indicator);
        indicator->setAccessibleName(qs(button.spoken));
    }
    // The grouping box follows the model's flag rather than its own click state.
    m_controls.button("dg")->setChecked(m_model.digitGrouping());
}

} // namespace nuvra::tools::format::ui
