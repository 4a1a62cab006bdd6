/*
 * Shows the number on the main display spelled out in words in a text box, with a button that
 * copies those words. The constructor builds both controls from the kControls table, counts one
 * use in the settings, wires the button and renders at once. Each later render reads the display's
 * shown text afresh, so the box follows the session.
 */
#include "tools/wordify/ui/wordify_window.h"

#include "core/session.h"
#include "platform/clipboard.h"
#include "shell/ui/toolbox_context.h"
#include "tools/wordify/wordify.h"

#include <QTextEdit>

#include <array>

namespace nuvra::tools::wordify::ui {

using kit::ControlKind;

namespace {

// Serves both as the text box's hover help and as the window's own help text.
constexpr std::string_view kWindowHelp =
    "Wordify represents the current number (In the main Window) in words.";

// clang-format off
constexpr std::array<kit::ControlSpec, 2> kControls{{
    {.name = "Text", .kind = ControlKind::TextBox, .rect = {150, 330, 3510, 1320},
     .spoken = "Words", .hover = kWindowHelp, .role = kit::TextRole::Value},
    {.name = "cmdCopy", .kind = ControlKind::Button, .rect = {3780, 330, 570, 510},
     .spoken = "Copy", .hover = "Copy to Clipboard.", .tooltip = "Copy to Clipboard",
     .picture = art::Picture::Copy},
}};
// clang-format on

Qt::Alignment alignment(WordifyAlignment alignment)
{
    // Only Centre centres; every other alignment value falls back to left.
    return alignment == WordifyAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

// m_text is looked up in m_controls, so m_controls must stay declared before m_text for this
// initializer order to work.
WordifyWindow::WordifyWindow(shell::ui::ToolboxContext& context, shell::SettingsStore& settings)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Wordify), context,
                    {.close = "Close this window.", .window = kWindowHelp}),
      m_controls(buildControls(kControls)), m_text(m_controls.as<QTextEdit>("Text"))
{
    countWordifyUsage(settings);
    bind(
        "cmdCopy", [this] { copyWords(); }, shell::ui::After::Nothing);
    render();
}

WordifyWindow::~WordifyWindow() = default;

void WordifyWindow::render()
{
    ToolboxWindow::render();
    const WordifyText words = WordifyDisplay(context().session.display.shown());
    kit::setBoxText(*m_text, QString::fromStdString(words.text), alignment(words.alignment));
}

void WordifyWindow::copyWords()
{
    // The status texts for too many digits and for calculating yield nothing, so they never reach
    // the clipboard; the Copy popup below is shown either way.
    if (const auto words = wordifyClipboardText(m_text->toPlainText().toStdString())) {
        // An unreachable clipboard leaves the copy undone; there is nothing else to tell.
        static_cast<void>(context().clipboard.clear());
        static_cast<void>(context().clipboard.setText(*words));
    }
    context().showPopup(shell::PopupKind::Copy);
}

} // namespace nuvra::tools::wordify::ui
