/*
 * Builds the frame window: the constructor creates Form1, the title buttons from kTitleButtons and
 * the stack panel, then wires their signals so that most actions hand keyboard focus back to
 * Form1's keypad. applyPanelState is where the frame's fixed size, the stack panel's visibility
 * and the RPN toggle's visibility and check state are set from RpnPanel and GearSlide. It runs at
 * the end of construction, after each Form1 render, after the toggle and at each gear timer step.
 * The gear dialog is built on first offer, and a 1 ms timer then steps GearSlide and moves the
 * dialog until a step reports the slide is done. Presses on the frame drag it from the title bar,
 * and presses and releases ask for the toolboxes to show again.
 */
#include "frame/ui/wm.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/kit/skin_window.h"
#include "art/palette.h"
#include "art/skin.h"
#include "core/ui/form1.h"
#include "frame/ui/stack_panel_widget.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_helpers.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace nuvra::frame::ui {

using platform::pixelsToTwips;
using platform::twipsRect;
using platform::twipsToPixels;

namespace {

// Height of the title bar: paintEvent draws the bar this tall, and mousePressEvent drags only
// above it. The buttons' rects run from 15 to 225 twips, inside it.
constexpr int kTitleBarTwips = 230;

using kit::ControlKind;
using Pic = art::Picture;

// The title bar's buttons; the stack panel's toggle shows only in RPN mode.
// clang-format off
constexpr std::array<kit::ControlSpec, 4> kTitleButtons{{
    {.name = "wm_menu", .kind = ControlKind::Button, .rect = {90, 15, 240, 210}, .spoken = "Menu",
     .hover = "Toggle various controls through the Menu.", .picture = Pic::MenuButton},
    {.name = "RPN_Toggle", .kind = ControlKind::CheckBox, .rect = {2040, 15, 240, 210},
     .spoken = "Stack panel", .hover = "Toggle b/w Algebraic and RPN modes. (Shift+M)",
     .picture = Pic::PanelToggle},
    {.name = "wb_min", .kind = ControlKind::Button, .rect = {2310, 15, 240, 210},
     .spoken = "Minimize", .hover = "Minimize Nuvra to the tray.", .picture = Pic::Minimise},
    {.name = "wb_btn", .kind = ControlKind::Button, .rect = {2580, 15, 240, 210}, .spoken = "Close",
     .hover = "Exit / Close the application (Nuvra)", .picture = Pic::Close},
}};
// clang-format on

} // namespace

Wm::Wm(core::Session& session, RpnPanel& panel, KeyMap& keys, kit::ButlerChannel& butler)
    : SkinWindow("wm", QStringLiteral("Nuvra"), kit::WindowLayer::Frame), m_session(session),
      m_panel(panel), m_keys(keys), m_butler(butler)
{
    // Escape is the calculator's own key here.
    setClosesOnEscape(false);
    // Fully opaque except where the skin leaves the rounded corners see-through.
    platform::MakeTransparent(*this, true, false, 255);
    // Delivers mouse moves without a held button, so mouseMoveEvent can clear the title buttons'
    // hot pictures once the pointer is over the frame itself.
    setMouseTracking(true);

    // Form1 gets this frame as its Qt parent, so it is deleted with the frame.
    m_form1 = new core::ui::Form1(session, keys, butler, this);

    // Buttons are looked up below by the names in kTitleButtons, so the names used here must match
    // that table.
    const kit::Controls buttons = kit::buildControls(*this, kTitleButtons, m_butler);
    kit::SkinButton* menuButton = buttons.button("wm_menu");
    connect(menuButton, &kit::SkinButton::clicked, this, [this] { emit controlPanelRequested(); });
    // A release of any other mouse button asks for the menu at 150 by 295 twips from the frame's
    // corner: below the 230-twip title bar and under the menu button, which spans 90 to 330 twips.
    connect(menuButton, &kit::SkinButton::otherButtonReleased, this, [this] {
        emit menuRequested(mapToGlobal(QPoint(twipsToPixels(150), twipsToPixels(295))));
    });
    m_minimiseButton = buttons.button("wb_min");
    m_closeButton = buttons.button("wb_btn");
    // Over one of the two, the other goes back to its normal picture.
    connect(m_minimiseButton, &kit::SkinButton::hovered, this,
            [this] { m_closeButton->setHot(false); });
    connect(m_minimiseButton, &kit::SkinButton::clicked, this,
            [this] { emit minimiseRequested(); });
    connect(m_closeButton, &kit::SkinButton::hovered, this,
            [this] { m_minimiseButton->setHot(false); });
    // The close button and the window manager's close (Alt+F4) ask before the program ends.
    setCloseControl(*m_closeButton);
    // A close request does not close the frame. It opens Form1's exit strip, and exitCancelled
    // shows the frame again.
    connect(this, &SkinWindow::closeRequested, this, [this] {
        m_form1->openExitStrip();
        m_form1->FocusKeypad();
    });
    m_panelToggle = buttons.button("RPN_Toggle");
    // Toggled by the mouse or by assistive technology; the panel state follows the box.
    connect(m_panelToggle, &kit::SkinButton::toggled, this, [this](bool open) {
        // applyPanelState sets this box's check state. If that emits toggled again, the states
        // already match and this returns, so the panel is not flipped back.
        if (open == m_panel.panelOpen())
            return;
        m_panel.togglePanel();
        applyPanelState();
        m_form1->FocusKeypad();
    });

    m_stackPanel = new StackPanelWidget(session, panel, keys, butler, this);
    // The stack panel starts where the closed frame ends and fills the added width less 90 twips,
    // level with Form1's top and of Form1's height.
    m_stackPanel->setGeometry(twipsRect(kFrameWidthClosedTwips, core::ui::Form1::kTopTwips,
                                        kFrameWidthOpenTwips - kFrameWidthClosedTwips - 90,
                                        core::ui::Form1::kHeightTwips));
    connect(m_stackPanel, &StackPanelWidget::commandDone, this, [this] {
        m_form1->render();
        m_form1->FocusKeypad();
    });
    connect(m_stackPanel, &StackPanelWidget::backgroundReleased, this, [this] {
        emit toolboxesReshowRequested();
        m_form1->FocusKeypad();
    });
    // A render can leave RpnPanel in a new state, so the frame width, the toggle and the stack
    // panel are brought in line after each one.
    connect(m_form1, &core::ui::Form1::rendered, this, [this] {
        applyPanelState();
        m_stackPanel->refresh();
    });
    connect(m_form1, &core::ui::Form1::alwaysOnTopToggled, this, [this](bool onTop) {
        // The frame changes its stacking about 100 ms later, once.
        QTimer::singleShot(100, this, [this, onTop] { setAlwaysOnTop(onTop); });
    });
    connect(m_form1, &core::ui::Form1::exitCancelled, this, [this] { show(); });

    m_gearTimer.setTimerType(Qt::PreciseTimer);
    // One step per millisecond. Each timeout runs gearStep, which moves the dialog and resizes the
    // frame.
    m_gearTimer.setInterval(1);
    connect(&m_gearTimer, &QTimer::timeout, this, &Wm::gearStep);
    // This must come last: applyPanelState dereferences m_stackPanel and m_panelToggle, which are
    // only set above.
    applyPanelState();
}

void Wm::buildGearDialog()
{
    // The dialog is a child of the frame and starts at GearSlide's hidden left. Its width is the
    // frame's open-slide width less the slide's open left and 60 twips, so the dialog fits inside
    // the widened frame.
    m_gearDialog = new QWidget(this);
    m_gearDialog->setObjectName("dlg");
    kit::applyCardStyle(*m_gearDialog);
    const int width = GearSlide::kFrameWidthWhileOpenTwips - GearSlide::kOpenLeftTwips - 60;
    m_gearDialog->setGeometry(twipsRect(GearSlide::kHiddenLeftTwips, 400, width, 2600));
    for (const char* name : {"dlg_ptr", "hndl_T", "hndl_B"}) {
        auto* part = new QWidget(m_gearDialog);
        part->setObjectName(name);
        kit::applyAccentMarkStyle(*part);
    }
    // These parts are found by the names set in the loop above, because no pointers to them are
    // kept.
    m_gearDialog->findChild<QWidget*>("dlg_ptr")->setGeometry(twipsRect(0, 300, 45, 600));
    // Both handles are 600 twips wide and centred, at width / 2 - 300.
    m_gearDialog->findChild<QWidget*>("hndl_T")->setGeometry(
        twipsRect(width / 2 - 300, 60, 600, 30));
    m_gearDialog->findChild<QWidget*>("hndl_B")->setGeometry(
        twipsRect(width / 2 - 300, 2510, 600, 30));

    m_gearFirstPage =
        new QLabel("Tip: hover over any key and the Butler bar (F1) tells you what it does. "
                   "Right-click the menu button for every toolbox.",
                   m_gearDialog);
    m_gearFirstPage->setObjectName("dlg_1");
    static_cast<QLabel*>(m_gearFirstPage)->setWordWrap(true);
    m_gearFirstPage->setGeometry(twipsRect(150, 200, width - 300, 1600));
    auto* next = new QPushButton("Next", m_gearDialog);
    next->setObjectName("dBut");
    next->setGeometry(twipsRect(width / 2 - 450, 2000, 900, 330));
    // GearSlide is told about the page change before the widgets are swapped. The Next button
    // hides itself along with the first page.
    connect(next, &QPushButton::clicked, this, [this, next] {
        m_gear.showSecondPage();
        m_gearFirstPage->hide();
        next->hide();
        m_gearSecondPage->show();
    });

    m_gearSecondPage = new QWidget(m_gearDialog);
    m_gearSecondPage->setObjectName("dlg_2");
    m_gearSecondPage->setGeometry(twipsRect(0, 0, width, 2600));
    auto* question = new QLabel("Show this tip when Nuvra starts?", m_gearSecondPage);
    question->setWordWrap(true);
    question->setGeometry(twipsRect(150, 300, width - 300, 900));
    auto* again = new QPushButton("Yes", m_gearSecondPage);
    again->setObjectName("dlg2_b1");
    // Each button is width / 2 - 225 wide. The left one ends at width / 2 - 75 and the right one
    // starts at width / 2 + 75, leaving a 150-twip gap and 150-twip margins.
    again->setGeometry(twipsRect(150, 1500, width / 2 - 225, 330));
    auto* never = new QPushButton("No", m_gearSecondPage);
    never->setObjectName("dlg2_b2");
    never->setGeometry(twipsRect(width / 2 + 75, 1500, width / 2 - 225, 330));
    // Both answers emit their choice, close the slide and restart the timer, so gearStep animates
    // the dialog back out.
    connect(again, &QPushButton::clicked, this, [this] {
        emit gearChoiceMade("1");
        m_gear.close();
        m_gearTimer.start();
    });
    connect(never, &QPushButton::clicked, this, [this] {
        emit gearChoiceMade("0");
        m_gear.close();
        m_gearTimer.start();
    });
    // Only the first page shows when the dialog opens. The dialog is kept below the frame's other
    // children.
    m_gearSecondPage->hide();
    m_gearDialog->hide();
    m_gearDialog->lower();
}

void Wm::offerGearDialog(std::string_view storedChoice)
{
    // When the stored choice does not ask for the dialog, nothing is built or started.
    if (!gearDialogOffered(storedChoice))
        return;
    // Built only when it is offered.
    if (!m_gearDialog)
        buildGearDialog();
    m_gear.open();
    m_gearDialog->show();
    // show() can raise the widget, so it is lowered again beneath Form1 and the stack panel.
    m_gearDialog->lower();
    m_gearTimer.start();
}

void Wm::gearStep()
{
    // When step reports the slide is done, the timer stops, but this call still applies the final
    // position and visibility.
    if (!m_gear.step())
        m_gearTimer.stop();
    QRect geometry = m_gearDialog->geometry();
    geometry.moveLeft(twipsToPixels(m_gear.leftTwips()));
    m_gearDialog->setGeometry(geometry);
    m_gearDialog->setVisible(m_gear.visible());
    // The frame's width depends on whether the gear dialog is visible, so it is recomputed at each
    // step.
    applyPanelState();
}

void Wm::applyPanelState()
{
    // While the gear dialog shows, its wider width takes precedence over the panel's width.
    const int width = twipsToPixels(m_gear.visible() ? GearSlide::kFrameWidthWhileOpenTwips
                                                     : m_panel.frameWidthTwips());
    const int height = twipsToPixels(kHeightTwips);
    // The frame is resized only when its size actually differs, because this runs at every timer
    // step and every render.
    if (size() != QSize(width, height))
        setFixedSize(width, height);
    m_stackPanel->setVisible(m_panel.panelOpen());
    m_panelToggle->setVisible(m_panel.rpnMode());
    m_panelToggle->setChecked(m_panel.panelOpen());
    update();
}

void Wm::setAlwaysOnTop(bool onTop)
{
    // Once a native window exists, the flag is set on the QWindow. QWidget::setWindowFlag would
    // re-parent and hide a visible widget.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void Wm::moveToTwips(int left, int top)
{
    move(twipsToPixels(left), twipsToPixels(top));
}

int Wm::leftTwips() const
{
    return pixelsToTwips(x());
}

int Wm::topTwips() const
{
    return pixelsToTwips(y());
}

// Only the frame's own mouse moves call this. Child widgets receive their own events, so the
// pointer is already off them.
void Wm::restTitleButtons()
{
    m_minimiseButton->setHot(false);
    m_closeButton->setHot(false);
    // A command lit in the stack panel is rested and redrawn only when one is lit.
    if (m_panel.litCommand() != StackCommand::None) {
        m_panel.rest();
        m_stackPanel->refresh();
    }
}

void Wm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The title text starts at 390 twips, right of the menu button's end at 330.
    kit::SkinWindow::paintBody(painter, rect(), QStringLiteral("Nuvra"),
                               {.heightTwips = kTitleBarTwips, .textLeftTwips = 390});
}

void Wm::mousePressEvent(QMouseEvent* event)
{
    // The title bar and the skin move the frame.
    if (event->position().y() < twipsToPixels(kTitleBarTwips))
        platform::DragWindow(*this);
    // A press lower down does not drag, but it still asks for the toolboxes to show again.
    emit toolboxesReshowRequested();
}

void Wm::mouseReleaseEvent(QMouseEvent*)
{
    emit toolboxesReshowRequested();
}

void Wm::mouseMoveEvent(QMouseEvent*)
{
    restTitleButtons();
}

} // namespace nuvra::frame::ui
