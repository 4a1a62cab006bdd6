/*
 * Builds the stack panel of RPN mode: a top strip, a highlight bar, three command buttons made
 * from the kCommands table, a list of stack rows and a "STACK EMPTY" overlay laid over the list.
 * Hovering a button lights its command in the RpnPanel, and refresh then marks that button lit and
 * moves the highlight bar under it. A click runs the command on the RpnEngine reached through
 * KeyMap, refreshes and emits commandDone. refresh rebuilds the rows from the session's stack on
 * every change. A pointer move over the panel itself puts the panel back to rest.
 */
#include "frame/ui/stack_panel_widget.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "art/skin.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

namespace nuvra::frame::ui {

using platform::twipsRect;
using platform::twipsToPixels;

namespace {

// Panel coordinates: the panel starts at the frame's 2910 twips; the highlight rests at 3000.
constexpr int kPanelLeftTwips = 2910;
// Moves the frame position into panel coordinates: 3000 − 2910 = 90 twips. This is where the
// highlight sits whenever no command is lit.
constexpr int kHighlightRestLeftTwips = 3000 - kPanelLeftTwips;

// One text serves as the description and hover help of both the panel and its list.
constexpr std::string_view kPanelText = "View the values in the stack.";

using kit::ControlKind;
using Pic = art::Picture;

// The roll, swap and drop commands over the stack; the one under the pointer is lit.
// clang-format off
constexpr std::array<kit::ControlSpec, 3> kCommands{{
    {.name = "rpnh1", .kind = ControlKind::Button, .rect = {330, 90, 420, 330}, .spoken = "Roll",
     .hover = "Roll values from within the stack (Shift+Q).", .picture = Pic::StackRoll},
    {.name = "rpnh2", .kind = ControlKind::Button, .rect = {840, 90, 420, 330}, .spoken = "Swap",
     .hover = "Swap the X (Display) value with the Y value. (Shift+A)", .picture = Pic::StackSwap},
    {.name = "rpnh3", .kind = ControlKind::Button, .rect = {1350, 90, 420, 330}, .spoken = "Drop",
     .hover = "Drop the X (Display) value and shift the stack down. (Shift+Z)",
     .picture = Pic::StackDrop},
}};
// clang-format on
constexpr std::array<StackCommand, 3> kCommandOf{StackCommand::Roll, StackCommand::Swap,
                                                 StackCommand::Drop};

} // namespace

// Every child is created before the final refresh, because refresh dereferences m_list, m_empty,
// m_highlight and each button in m_commands.
StackPanelWidget::StackPanelWidget(core::Session& session, RpnPanel& panel, KeyMap& keys,
                                   kit::ButlerChannel& butler, QWidget* parent)
    : QWidget(parent), m_session(session), m_panel(panel), m_keys(keys), m_butler(butler)
{
    setObjectName("RPN_Panel");
    setAccessibleName("Stack");
    setAccessibleDescription(kit::qs(kPanelText));
    kit::addHoverHelp(*this, kit::qs(kPanelText), m_butler);

    // The strip ignores the mouse, so presses and moves over its 1860 × 510 twips reach the
    // panel's own handlers.
    auto* strip = new QWidget(this);
    strip->setObjectName("RPN_box");
    strip->setGeometry(twipsRect(0, 0, 1860, 510));
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_highlight = new QWidget(this);
    m_highlight->setObjectName("RPN_box_hlght");
    m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    kit::fillWith(*m_highlight, art::palette::accent());
    // Starts at the same rest place and size that refresh uses when nothing is lit.
    m_highlight->setGeometry(twipsRect(kHighlightRestLeftTwips, 450, 150, 30));

    const kit::Controls commands = kit::buildControls(*this, kCommands, m_butler);
    // kCommands and kCommandOf are paired by index. Reordering one without the other would bind a
    // button to another command's action.
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        kit::SkinButton* button = commands.button(kCommands[i].name);
        const StackCommand command = kCommandOf[i];
        // Hovering lights the command before refreshing, so refresh finds it through litCommand
        // and moves the highlight under this button.
        connect(button, &kit::SkinButton::hovered, this, [this, command] {
            m_panel.light(command);
            refresh();
        });
        connect(button, &kit::SkinButton::clicked, this, [this, command] { runCommand(command); });
        m_commands[i] = button;
    }

    m_list = new QListWidget(this);
    m_list->setObjectName("RPNList_2");
    m_list->setGeometry(twipsRect(60, 540, 1740, 2580));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setAccessibleDescription(kit::qs(kPanelText));
    kit::addHoverHelp(*m_list, kit::qs(kPanelText), m_butler);
    // A transparent base lets the painted panel background show through the rows.
    QPalette rows = m_list->palette();
    rows.setColor(QPalette::Base, Qt::transparent);
    m_list->setPalette(rows);
    kit::applyTextRole(*m_list, kit::TextRole::Value);
    m_list->setSpacing(1);
    // Tracking is set on the list and on its viewport, so pointer moves arrive without a button
    // held.
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);

    m_empty = new QWidget(this);
    m_empty->setObjectName("RPN_Empty");
    // The overlay takes the list's exact place, and refresh shows only one of the two.
    m_empty->setGeometry(m_list->geometry());
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyLabel = new QLabel("STACK EMPTY", m_empty);
    emptyLabel->setObjectName("RPN_Emp_lbl");
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setGeometry(0, 0, m_empty->width(), twipsToPixels(900));
    kit::applyTextRole(*emptyLabel, kit::TextRole::Empty);

    refresh();
}

// The engine comes from the key map rather than the session. None changes nothing, but it still
// refreshes and emits commandDone.
void StackPanelWidget::runCommand(StackCommand command)
{
    RpnEngine& rpn = m_keys.rpn();
    switch (command) {
    case StackCommand::Roll:
        rpn.RpnRoll();
        break;
    case StackCommand::Swap:
        rpn.RpnSwap();
        break;
    case StackCommand::Drop:
        rpn.RpnDrop();
        break;
    case StackCommand::None:
        break;
    }
    refresh();
    emit commandDone();
}

void StackPanelWidget::refresh()
{
    // Existing list items are reused: surplus items at the end are taken out and deleted, and rows
    // are rewritten only when their text differs. Missing rows are appended. Tabs become three
    // spaces, so a row "Y:\t8" reads "Y:   8".
    const StackPanelView view = RefreshStackPanel(m_session.stack);
    while (m_list->count() > static_cast<int>(view.rows.size()))
        delete m_list->takeItem(m_list->count() - 1);
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const QString row = QString::fromStdString(view.rows[i]).replace('\t', "   ");
        if (static_cast<int>(i) < m_list->count()) {
            if (m_list->item(static_cast<int>(i))->text() != row)
                m_list->item(static_cast<int>(i))->setText(row);
        } else {
            m_list->addItem(row);
        }
    }
    m_list->setVisible(!view.showEmptyLabel);
    m_empty->setVisible(view.showEmptyLabel);

    // When nothing is lit, or the lit command has no button, the highlight keeps its rest values
    // of 90 and 150. Otherwise it takes the lit button's x and width converted to twips; for Roll
    // this is about 330 and 420, within pixel rounding.
    const StackCommand lit = m_panel.litCommand();
    int highlightLeft = kHighlightRestLeftTwips;
    int highlightWidth = 150;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        kit::SkinButton* button = m_commands[i];
        button->setLit(kCommandOf[i] == lit);
        if (kCommandOf[i] == lit) {
            highlightLeft = platform::pixelsToTwips(button->x());
            highlightWidth = platform::pixelsToTwips(button->width());
        }
    }
    m_highlight->setGeometry(twipsRect(highlightLeft, 450, highlightWidth, 30));
}

void StackPanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints the panel background only below the 510-twip strip.
    art::paintStackPanel(painter, QRectF(rect()).adjusted(0, twipsToPixels(510), 0, 0));
}

void StackPanelWidget::mouseMoveEvent(QMouseEvent*)
{
    // The check means refresh runs only when a command was actually lit.
    if (m_panel.litCommand() != StackCommand::None) {
        m_panel.rest();
        refresh();
    }
}

void StackPanelWidget::mouseReleaseEvent(QMouseEvent*)
{
    emit backgroundReleased();
}

} // namespace nuvra::frame::ui
