#pragma once

#include "art/kit/control_table.h"
#include "art/kit/skin_window.h"
#include "platform/twips.h"
#include "shell/toolbox_table.h"

#include <functional>
#include <span>
#include <string_view>

class QAbstractButton;
class QLineEdit;

namespace nuvra::kit {
class ButlerChannel;
class SkinButton;
} // namespace nuvra::kit

namespace nuvra::shell::ui {

struct ToolboxContext;

enum class ToolboxSide { Right, Left };

// Toolboxes open on the right while the frame's left edge is not past the middle of the screen.
constexpr ToolboxSide ChooseToolboxSide(int screenWidthTwips, int frameLeftTwips)
{
    return screenWidthTwips / 2 >= frameLeftTwips ? ToolboxSide::Right : ToolboxSide::Left;
}

// A toolbox's first opening: its top at the frame's top, its left 3080 twips right of the
// frame's left, or 170 twips left of the frame on the left side.
constexpr platform::TwipsPoint firstToolboxPlace(ToolboxSide side, int frameLeft, int frameTop,
                                                 int toolboxWidth)
{
    return {side == ToolboxSide::Right ? frameLeft + 3080 : frameLeft - 170 - toolboxWidth,
            frameTop};
}

// The first place of a window of the table in a run, by its placement kind; Own windows are
// asked themselves.
constexpr platform::TwipsPoint firstPlaceFor(const ToolboxSpec& spec, platform::TwipsPoint frame,
                                             int screenWidthTwips)
{
    switch (spec.place) {
    case PlaceKind::AboveFrame:
        return {frame.left, frame.top - 700};
    case PlaceKind::BesideFrame:
    case PlaceKind::Own:
        break;
    }
    return firstToolboxPlace(ChooseToolboxSide(screenWidthTwips, frame.left), frame.left, frame.top,
                             spec.widthTwips);
}

// The help of a toolbox's own parts: its close button and its body, for the Butler bar and as
// accessible descriptions. Empty parts have none.
struct ToolboxHelp {
    std::string_view close{};
    std::string_view window{};
};

// What a control's command changed, and so what follows it.
enum class After {
    Command, // the session changed: the program renders every window again (this one too)
    Render,  // only this window's state changed: it renders again
    Nothing, // the handler shows what it changed itself
};

// The base of every toolbox window: a skinned window titled and sized by its row of the toolbox
// table, with the close button "but". A window declares its controls in one table, builds them
// with buildControls, says what they do with bind, and after every command reads the session and
// the models again in render().
class ToolboxWindow : public kit::SkinWindow {
    Q_OBJECT
public:
    ToolboxWindow(const ToolboxSpec& spec, ToolboxContext& context, ToolboxHelp help = {});
    ~ToolboxWindow() override;

    const ToolboxSpec& spec() const { return m_spec; }
    // Where an Own window opens first in a run; the others follow the table's kind.
    virtual platform::TwipsPoint firstPlace(platform::TwipsPoint frame, int screenWidthTwips) const;
    // Reads the session and the models again. A window that renders more calls this first.
    virtual void render();
    // The window is about to be unloaded (hidden now, deleted later): it hands back what
    // outlives it, so that a window loaded again at once finds it.
    virtual void aboutToUnload() {}
    // The program's reset: the window forgets what the user did in it.
    virtual void resetEverything() {}
    kit::SkinButton& closeButton() const { return *m_close; }

signals:
    // The window changed the session (the main display, the history): the others render again.
    void commandDone();
    // The window shows or hides itself (the Butler bar while a strip is open).
    void visibilityRequested(bool visible);

protected:
    ToolboxContext& context() const { return m_context; }
    kit::ButlerChannel& butler() const;
    kit::Controls buildControls(std::span<const kit::ControlSpec> table);
    // What a click on a control of the table does, and what follows it.
    void bind(std::string_view control, std::function<void()> action, After after = After::Render);
    // After a command: the program renders every window, or this one alone when the window
    // stands by itself.
    void finishCommand(After after);
    // The keyboard into a field of the window, the caret at its end (or the selection kept),
    // even where no window manager hands the focus over.
    void focusField(QLineEdit& field, bool keepSelection = false);
    // A control of the table that shows the session's angular system ("DEG"), heard by that
    // name; with helpBefore its help is those words followed by the system.
    void showAngularSystem(std::string_view control, std::string_view helpBefore = {});
    // A cover over the whole window in its see-through colour: while it shows, the window
    // shows nothing and its clicks go nowhere (a window that goes with the exit, or waits
    // hidden).
    void setCovered(QWidget& cover, bool covered);
    // The close button keeps to the right edge of a window that changes its width.
    void resizeEvent(QResizeEvent* event) override;

private:
    const ToolboxSpec& m_spec;
    ToolboxContext& m_context;
    kit::SkinButton* m_close = nullptr;
    QAbstractButton* m_angularSystem = nullptr;
    QString m_angularHelp;
};

} // namespace nuvra::shell::ui
