/*
 * Builds the History window from a fixed table of controls and shows the session's history
 * expressions in a list view through HistoryLinesModel. Clear, Insert and Copy act on the line
 * that selectedLine() reports, and they read that line's text from the session's history, not from
 * the view. Each command that succeeds ends with a click sound and the keypad focused. The view
 * only catches up with the lists in render(), which syncs the model and restores the selection
 * when the rows were read again from the start. A cover panel hides the contents from construction
 * until showEvent, and again from showExitCover.
 */
#include "tools/history/ui/history_window.h"

#include "art/kit/skin_button.h"
#include "core/session.h"
#include "platform/clipboard.h"
#include "shell/ui/toolbox_context.h"
#include "tools/history/ui/history_lines_model.h"

#include <QItemSelectionModel>
#include <QListView>

namespace nuvra::tools::history::ui {

using kit::ControlKind;
using shell::ui::After;
using Pic = art::Picture;

namespace {

// The buttons' tooltips stand higher (Clear's a little to the left), in twips.
constexpr platform::TwipsPoint kTooltipShift{0, -50};
constexpr platform::TwipsPoint kClearShift{-30, -50};

// Shared by the title bar's hover text, the hint picture's hover text and the window description
// passed to ToolboxWindow.
constexpr std::string_view kWindowText = "The History window stores all the genrated results.";
// The list and the hint picture share this rect, so the hint lies exactly over the empty list.
constexpr platform::TwipsRect kListRect{150, 560, 3300, 2600};

// clang-format off
constexpr auto kControls = std::to_array<kit::ControlSpec>({
    {.name = "wm_bar", .kind = ControlKind::Panel, .rect = {0, 0, 3290, 230}, .hover = kWindowText},
    {.name = "cmdC", .kind = ControlKind::Button, .rect = {1000, 170, 255, 255}, .spoken = "Clear",
     .hover = "Clears / Resets the list.", .tooltip = "Clears/Resets the List",
     .tooltipShift = kClearShift, .picture = Pic::ListClear},
    {.name = "cmdIns", .kind = ControlKind::Button, .rect = {1330, 170, 255, 255},
     .spoken = "Insert", .hover = "Inserts the selected value into the calculator.",
     .tooltip = "Use Selected Value", .tooltipShift = kTooltipShift, .picture = Pic::ListSend},
    {.name = "cmdCopy", .kind = ControlKind::Button, .rect = {1720, 170, 255, 255},
     .spoken = "Copy", .hover = "Copies the selected value into the clipboard.",
     .tooltip = "Copy Value to Clipboard", .tooltipShift = kTooltipShift, .picture = Pic::Copy},
    {.name = "listPane", .kind = ControlKind::Panel, .rect = {120, 530, 3360, 2660},
     .fill = kit::Fill::SunkenPane},
    {.name = "o", .kind = ControlKind::ListView, .rect = kListRect, .spoken = "History"},
    {.name = "lbl0", .kind = ControlKind::Picture, .rect = kListRect,
     .caption = "Each time a new Result / Answer is generated it will be added to this list.",
     .hover = kWindowText, .picture = Pic::ListHint},
    // Over everything while the window is away; it takes the clicks and does nothing.
    {.name = "cvr", .kind = ControlKind::Panel, .rect = {0, 0, 3600, 3314}},
});
// clang-format on

} // namespace

// m_controls is built in the initialiser list, so every lookup by name in the body finds its
// control.
HistoryWindow::HistoryWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::History), context,
                    {.close = "Close the History window.", .window = kWindowText}),
      m_controls(buildControls(kControls))
{
    // The model's rows are the history's expression indices, so a row number can be handed
    // straight to the history as a line index.
    m_view = m_controls.as<QListView>("o");
    m_lines = new HistoryLinesModel(context.session.history, this);
    m_view->setModel(m_lines);
    // Enter on a line puts its result into the calculator, as Insert.
    kit::pressOnKeys(*m_view, {Qt::Key_Return, Qt::Key_Enter}, *m_controls.button("cmdIns"));

    // Created hidden behind its cover; showing the window takes the cover away.
    setCovered(*m_controls.widget("cvr"), true);

    // Clear and Insert are bound with After::Command and Copy with After::Nothing; none of the
    // three methods calls render() itself.
    bind(
        "cmdC", [this] { clearHistory(); }, After::Command);
    bind(
        "cmdIns", [this] { insertResult(); }, After::Command);
    bind(
        "cmdCopy", [this] { copyResult(); }, After::Nothing);
    // The first render already appends every line the session holds, so lines written before the
    // window existed show at once.
    render();
}

// Only the first selected row counts; the row number is returned as the history line index.
std::optional<std::size_t> HistoryWindow::selectedLine() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(rows.front().row());
}

// Does nothing without a selection, or when the history gives no insert text for the line, as for
// a line that has no result of its own.
void HistoryWindow::insertResult()
{
    const std::optional<std::size_t> line = selectedLine();
    if (!line)
        return;
    core::Session& session = context().session;
    const std::optional<std::string> text = session.history.insertText(*line);
    if (!text)
        return;
    // The result goes in as it was written, and is not marked complete: the engine's flags
    // stay as they are.
    session.display.setEntry(*text);
    session.feedback.playClick();
    context().focusKeypad();
}

// Clearing before setting replaces any other clipboard content, such as a picture. The popup,
// sound and focus follow only when the text exists and both clipboard calls succeed.
void HistoryWindow::copyResult()
{
    const std::optional<std::size_t> line = selectedLine();
    if (!line)
        return;
    const std::optional<std::string> text = context().session.history.copyText(*line);
    if (!text || !context().clipboard.clear() || !context().clipboard.setText(*text))
        return;
    context().showPopup(shell::PopupKind::Copy);
    context().session.feedback.playClick();
    context().focusKeypad();
}

// Only the lists are emptied here; the rows follow in the next render, whose sync sees the removal
// and reads them again.
void HistoryWindow::clearHistory()
{
    context().session.history.clear();
    context().session.feedback.playClick();
    context().focusKeypad();
}

void HistoryWindow::render()
{
    ToolboxWindow::render();
    const std::optional<std::size_t> selected = selectedLine();
    if (m_lines->sync() && selected && *selected < context().session.history.expressions().size())
        m_view->setCurrentIndex(m_lines->index(static_cast<int>(*selected)));
    m_controls.widget("lbl0")->setVisible(context().session.history.expressions().empty());
}

// Unlike clearHistory, there is no sound and no focus change, and the view is rendered here at
// once.
void HistoryWindow::resetEverything()
{
    context().session.history.clear();
    render();
}

void HistoryWindow::showExitCover()
{
    setCovered(*m_controls.widget("cvr"), true);
}

// Every show takes the cover away, whether construction or showExitCover put it there.
void HistoryWindow::showEvent(QShowEvent* event)
{
    setCovered(*m_controls.widget("cvr"), false);
    ToolboxWindow::showEvent(event);
}

} // namespace nuvra::tools::history::ui
