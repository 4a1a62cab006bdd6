/*
 * Common base for toolbox windows. It builds the transparent, sized skin window with its close
 * button. It also gives subclasses helpers to build control tables, bind buttons to actions, focus
 * fields and keep an angular-system button's label current. A bound button runs its action and
 * then finishCommand, which either emits commandDone for the registry or renders the window
 * itself. The close button stays above controls built later and keeps its place at the right edge
 * on resize.
 */
#include "shell/ui/toolbox_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/skin_button.h"
#include "core/session.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_helpers.h"
#include "shell/menu_model.h"
#include "shell/ui/toolbox_context.h"

#include <QLineEdit>
#include <QMetaMethod>

#include <array>

namespace nuvra::shell::ui {

namespace {

// The close button, its left edge counted from the window's right edge.
platform::TwipsRect closeButtonPlace(int windowWidthTwips)
{
    // A window 3600 twips wide puts the 240 × 210 button at left 3300 and top 15, leaving 60 twips
    // to the right edge.
    return {windowWidthTwips - 300, 15, 240, 210};
}

} // namespace

ToolboxWindow::ToolboxWindow(const ToolboxSpec& spec, ToolboxContext& context, ToolboxHelp help)
    : SkinWindow(spec.window, kit::qs(spec.caption), kit::WindowLayer::Toolbox), m_spec(spec),
      m_context(context)
{
    // The window starts fully opaque; setCovered later switches between 0 and 255.
    platform::MakeTransparent(*this, true, false, 255);
    setSizeTwips(spec.widthTwips, spec.heightTwips);
    const std::array<kit::ControlSpec, 1> closeButton{{
        {.name = "but",
         .kind = kit::ControlKind::Button,
         .rect = closeButtonPlace(spec.widthTwips),
         .spoken = "Close",
         .hover = help.close,
         .picture = art::Picture::Close},
    }};
    // The close button is built through the same helper that subclasses use for their own
    // controls.
    m_close = buildControls(closeButton).button("but");
    setCloseControl(*m_close);
    // With no window help, the window gets neither a description nor hover help.
    if (!help.window.empty()) {
        setAccessibleDescription(kit::qs(help.window));
        kit::addHoverHelp(*this, kit::qs(help.window), butler());
    }
}

ToolboxWindow::~ToolboxWindow() = default;

kit::ButlerChannel& ToolboxWindow::butler() const
{
    return m_context.butler;
}

platform::TwipsPoint ToolboxWindow::firstPlace(platform::TwipsPoint frame,
                                               int screenWidthTwips) const
{
    return firstPlaceFor(m_spec, frame, screenWidthTwips);
}

kit::Controls ToolboxWindow::buildControls(std::span<const kit::ControlSpec> table)
{
    kit::Controls controls = kit::buildControls(*this, table, butler());
    // The close button stays over whatever the window builds.
    if (m_close)
        m_close->raise();
    return controls;
}

void ToolboxWindow::bind(std::string_view control, std::function<void()> action, After after)
{
    auto* button = findChild<QAbstractButton*>(kit::qs(control));
    // A missing name asserts in debug builds and is otherwise ignored.
    Q_ASSERT_X(button, "ToolboxWindow::bind", "no button of that name");
    if (!button)
        return;
    // The action is moved into the lambda and after is copied, so every click runs the action and
    // then finishCommand with the same choice.
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action), after] {
        action();
        finishCommand(after);
    });
}

void ToolboxWindow::finishCommand(After after)
{
    switch (after) {
    case After::Command:
        // The program renders every window once; a window standing alone renders itself.
        if (isSignalConnected(QMetaMethod::fromSignal(&ToolboxWindow::commandDone)))
            emit commandDone();
        else
            render();
        break;
    case After::Render:
        render();
        break;
    case After::Nothing:
        break;
    }
}

void ToolboxWindow::focusField(QLineEdit& field, bool keepSelection)
{
    activateWindow();
    field.setFocus(Qt::OtherFocusReason);
    // end(false) moves the cursor to the end without selecting, which drops any selection.
    if (!keepSelection)
        field.end(false);
}

void ToolboxWindow::showAngularSystem(std::string_view control, std::string_view helpBefore)
{
    m_angularSystem = findChild<QAbstractButton*>(kit::qs(control));
    Q_ASSERT_X(m_angularSystem, "ToolboxWindow::showAngularSystem", "no button of that name");
    m_angularHelp = kit::qs(helpBefore);
}

void ToolboxWindow::render()
{
    // Only a window that called showAngularSystem has a label to update.
    if (!m_angularSystem)
        return;
    const QString shown = kit::qs(angularSystemLabel(m_context.session.angularSystem));
    // The update is skipped only when the text matches and an accessible name is already set, so
    // the first render sets the name even if the text already matched.
    if (m_angularSystem->text() == shown && !m_angularSystem->accessibleName().isEmpty())
        return;
    m_angularSystem->setText(shown);
    m_angularSystem->setAccessibleName(shown);
    if (!m_angularHelp.isEmpty())
        kit::setHoverHelp(*m_angularSystem, m_angularHelp + shown, butler());
}

void ToolboxWindow::setCovered(QWidget& cover, bool covered)
{
    // Stops mouse events that the cover does not handle from passing on to the window beneath it.
    cover.setAttribute(Qt::WA_NoMousePropagation);
    cover.setVisible(covered);
    if (covered)
        cover.raise();
    // A covered window goes to opacity 0, and an uncovered one goes back to 255.
    platform::MakeTransparent(*this, true, false, covered ? 0 : 255);
}

void ToolboxWindow::resizeEvent(QResizeEvent* event)
{
    // This keeps the close button at the same offset from the right edge whenever the width
    // changes.
    m_close->place(closeButtonPlace(platform::pixelsToTwips(width())));
    SkinWindow::resizeEvent(event);
}

} // namespace nuvra::shell::ui
