/*
 * Builds the Variables window from a fixed table of controls and puts it in front of the list
 * model m_list, which holds the items and the selection and carries out every toolbar command.
 * Each button runs one model command through bindCommand, then hands the keyboard back to the
 * keypad. The base class then follows the After value that the binding gives. render copies the
 * model's items and selection into the QListWidget with its signals blocked. Changes the user
 * makes to the view's selection flow the other way, through select. An event filter on the toolbar
 * buttons and the two bars moves a single highlight picture over the button under the pointer.
 */
#include "tools/variables/ui/variables_window.h"

#include "art/kit/skin_button.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/ui/toolbox_context.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QListWidget>

#include <array>

namespace nuvra::tools::variables::ui {

using kit::ControlKind;
using shell::ui::After;
using Pic = art::Picture;

namespace {

// The buttons' tooltips stand a little higher and to the right, in twips.
constexpr platform::TwipsPoint kTooltipShift{100, -30};

// Hover text shared by both bars, the hint picture and the window itself.
constexpr std::string_view kToolText = "A Tool for storing numbers.";
// The "+" is the picture of the Add button; a listener hears that button's name instead.
constexpr std::string_view kHintText = "Click the + button towards the top to add the current "
                                       "value in the main window to the list.";
// The spoken hint says "Add" where the shown one has "+".
constexpr std::string_view kHintSpoken = "Click the Add button towards the top to add the "
                                         "current value in the main window to the list.";

// The toolbar: seven square buttons in a row under the title bar.
constexpr int kButtonTop = 300;
constexpr int kButtonSide = 330;
// Buttons sit 435 twips apart, so a 330-twip button leaves a 105-twip gap. For i = 6 the left edge
// is 150 + 6 × 435 = 2760 and the right edge is 3090.
constexpr platform::TwipsRect toolbarButton(int i)
{
    return {150 + i * 435, kButtonTop, kButtonSide, kButtonSide};
}
// The highlight rings the button under the pointer by this much on every side.
constexpr int kRingTwips = 45;
// The list and the hint picture share this rectangle, so the hint lies exactly over the list. The
// sunken pane around them is 30 twips larger on each side (120, 770, 3060, 2420).
constexpr platform::TwipsRect kListRect{150, 800, 3000, 2360};

// clang-format off
constexpr auto kControls = std::to_array<kit::ControlSpec>({
    {.name = "wm_bar", .kind = ControlKind::Panel, .rect = {0, 0, 2990, 230}, .hover = kToolText},
    {.name = "bar", .kind = ControlKind::Panel, .rect = {0, 230, 3300, 500}, .hover = kToolText},
    {.name = "hvr_b", .kind = ControlKind::Picture,
     .rect = {0, kButtonTop - kRingTwips, kButtonSide + 2 * kRingTwips,
              kButtonSide + 2 * kRingTwips},
     .picture = Pic::Highlight, .clickThrough = true},
    {.name = "cmdinsert", .kind = ControlKind::Button, .rect = toolbarButton(0), .spoken = "Add",
     .hover = "Adds the current value on the calculator to the list.",
     .tooltip = "Add Value in the Main Window",
     .tooltipShift = kTooltipShift, .picture = Pic::ListAdd},
    {.name = "cmdpaste", .kind = ControlKind::Button, .rect = toolbarButton(1), .spoken = "Paste",
     .hover = "Pastes/Inserts a numerical value from the clipboard.",
     .tooltip = "Add Value from Clipboard",
     .tooltipShift = kTooltipShift, .picture = Pic::ListPaste},
    {.name = "cmdgo", .kind = ControlKind::Button, .rect = toolbarButton(2), .spoken = "Export",
     .hover = "Inserts the selected value into the calculator.",
     .tooltip = "Export to Main Window", .tooltipShift = kTooltipShift, .picture = Pic::ListSend},
    {.name = "cmdCopy", .kind = ControlKind::Button, .rect = toolbarButton(3), .spoken = "Copy",
     .hover = "Copies the selected value into the clipboard.", .tooltip = "Copy selected Value",
     .tooltipShift = kTooltipShift, .picture = Pic::Copy},
    {.name = "cmdcut", .kind = ControlKind::Button, .rect = toolbarButton(4), .spoken = "Cut",
     .hover = "Cuts the selected value into the clipboard.", .tooltip = "Cut selected Value",
     .tooltipShift = kTooltipShift, .picture = Pic::ListCut},
    {.name = "cmdrem", .kind = ControlKind::Button, .rect = toolbarButton(5), .spoken = "Remove",
     .hover = "Removes the selected item from the list.", .tooltip = kRemoveTooltip,
     .tooltipShift = kTooltipShift, .picture = Pic::ListRemove},
    {.name = "cmdC", .kind = ControlKind::Button, .rect = toolbarButton(6), .spoken = "Clear",
     .hover = "Clears/Resets the list.", .tooltip = "Clear the list",
     .tooltipShift = kTooltipShift, .picture = Pic::ListClear},
    {.name = "listPane", .kind = ControlKind::Panel, .rect = {120, 770, 3060, 2420},
     .fill = kit::Fill::SunkenPane},
    {.name = "lst", .kind = ControlKind::List, .rect = kListRect, .spoken = "Variables"},
    {.name = "lbl0", .kind = ControlKind::Picture, .rect = kListRect, .caption = kHintText,
     .spoken = kHintSpoken, .hover = kToolText, .picture = Pic::ListHint},
    // Over everything while the program exits; it takes the clicks and does nothing.
    {.name = "cvr", .kind = ControlKind::Panel, .rect = {0, 0, 3300, 3314}},
});
// clang-format on

constexpr std::array<std::string_view, 7> kToolbar{"cmdinsert", "cmdpaste", "cmdgo", "cmdCopy",
                                                   "cmdcut",    "cmdrem",   "cmdC"};

} // namespace

// m_list takes the non-empty texts of the hidden list here, so the render at the end of the
// constructor already shows what was kept while the window was closed.
VariablesWindow::VariablesWindow(shell::ui::ToolboxContext& context, HiddenList& hidden)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Variables), context,
                    {.close = "Close this window.", .window = kToolText}),
      m_list(context.session, context.clipboard, hidden), m_controls(buildControls(kControls))
{
    m_view = m_controls.as<QListWidget>("lst");
    // Enter on an item sends it to the calculator, Delete removes it, as their buttons.
    kit::pressOnKeys(*m_view, {Qt::Key_Return, Qt::Key_Enter}, *m_controls.button("cmdgo"));
    // Each key press clicks the button itself, so the key runs the same bound command, with the
    // click sound and the keypad focus included.
    kit::pressOnKeys(*m_view, {Qt::Key_Delete}, *m_controls.button("cmdrem"));
    // The item the user selected; the focus alone makes an item current without selecting it.
    connect(m_view, &QListWidget::itemSelectionChanged, this, [this] {
        // Only the first selected row is passed on; an empty selection leaves the model's
        // selection as it was.
        const QModelIndexList rows = m_view->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            m_list.select(static_cast<std::size_t>(rows.front().row()));
    });

    // One highlight picture serves all seven buttons. It starts hidden and only highlight() moves
    // and shows it.
    m_highlight = m_controls.widget("hvr_b");
    m_highlight->hide();
    for (std::string_view name : kToolbar)
        m_controls.button(name)->installEventFilter(this);
    // The bars are watched so that moving onto them clears the highlight and the close button's
    // hot state.
    for (const char* bar : {"wm_bar", "bar"})
        m_controls.widget(bar)->installEventFilter(this);

    // The exit cover starts off; only showExitCover turns it on.
    setCovered(*m_controls.widget("cvr"), false);

    bindCommand("cmdinsert", &variables::VariablesWindow::insertValue);
    bindCommand("cmdpaste", &variables::VariablesWindow::pasteValue);
    // Export passes After::Command instead of the default After::Render.
    bindCommand("cmdgo", &variables::VariablesWindow::exportSelected, After::Command);
    // Copy is bound directly rather than through bindCommand, because the model's copySelected
    // returns whether the copy notification should show.
    bind(
        "cmdCopy", [this] { copySelected(); }, After::Render);
    bindCommand("cmdcut", &variables::VariablesWindow::cutSelected);
    bindCommand("cmdrem", &variables::VariablesWindow::removeSelected);
    bindCommand("cmdC", &variables::VariablesWindow::clearList);
    render();
}

// The command is a member of the model class and is called on m_list, so each button maps to one
// model method that takes no argument.
void VariablesWindow::bindCommand(std::string_view button,
                                  void (variables::VariablesWindow::*command)(), After after)
{
    bind(
        button,
        [this, command] {
            (m_list.*command)();
            // Runs after every command, whether or not the command changed anything.
            context().focusKeypad();
        },
        after);
}

void VariablesWindow::copySelected()
{
    // The popup shows only when a numeric selection reached the clipboard; the keypad gets the
    // focus either way.
    if (m_list.copySelected())
        context().showPopup(shell::PopupKind::Copy);
    context().focusKeypad();
}

void VariablesWindow::render()
{
    ToolboxWindow::render();
    // Every command of the program renders the window; the list is filled again only when its
    // items changed.
    const std::vector<std::string>& items = m_list.items();
    // Comparing by value with m_listed, the copy taken at the last fill, skips rebuilding the
    // widget on renders that changed no item.
    if (items != m_listed) {
        // Blocking the signals keeps clear() and addItem from firing itemSelectionChanged, which
        // would call back into the model's select.
        const QSignalBlocker blocker(m_view);
        m_view->clear();
        for (const std::string& item : items)
            m_view->addItem(QString::fromStdString(item));
        m_listed = items;
    }
    const std::optional<std::size_t> selected = m_list.selection();
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    const int row = selected ? static_cast<int>(*selected) : -1;
    // The view is touched only when it disagrees with the model. With no view selection it changes
    // only if the model has a selection; otherwise it changes if the first selected row differs.
    // For example, model row 2 while the view shows row 0 sets the current row to 2, and no model
    // selection while the view shows a row clears it.
    if (rows.isEmpty() ? row >= 0 : rows.front().row() != row) {
        // Blocked again so that setting the row does not send that row back to select.
        const QSignalBlocker blocker(m_view);
        if (row >= 0)
            m_view->setCurrentRow(row);
        else
            m_view->clearSelection();
    }
    // The hint shows while the model's list is empty.
    m_controls.widget("lbl0")->setVisible(m_list.hintVisible());
}

void VariablesWindow::aboutToUnload()
{
    // Writes the model's non-empty texts back to the hidden list so they outlast the window.
    m_list.close();
}

void VariablesWindow::showExitCover()
{
    setCovered(*m_controls.widget("cvr"), true);
}

void VariablesWindow::highlight(QWidget* button)
{
    if (!button) {
        m_highlight->hide();
        return;
    }
    // The ring is kept in twips like the layout and turned into pixels here. The picture reaches
    // kRingTwips past each side of the button, matching the 330 + 2 × 45 = 420 twips given for it
    // in the table.
    const int ring = platform::twipsToPixels(kRingTwips);
    m_highlight->setGeometry(button->geometry().adjusted(-ring, -ring, ring, ring));
    m_highlight->show();
}

bool VariablesWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool entered = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
    // Entering or moving over a bar drops any highlight and the close button's hot look; the event
    // still reaches the base class.
    if (watched == m_controls.widget("wm_bar") || watched == m_controls.widget("bar")) {
        if (entered) {
            highlight(nullptr);
            closeButton().setHot(false);
        }
        return ToolboxWindow::eventFilter(watched, event);
    }
    // Enter and Leave on any watched SkinButton move or hide the highlight; other events pass
    // through untouched.
    if (auto* button = qobject_cast<kit::SkinButton*>(watched)) {
        if (event->type() == QEvent::Enter)
            highlight(button);
        else if (event->type() == QEvent::Leave)
            highlight(nullptr);
    }
    return ToolboxWindow::eventFilter(watched, event);
}

} // namespace nuvra::tools::variables::ui
