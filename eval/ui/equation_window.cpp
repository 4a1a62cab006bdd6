/*
 * Builds the Equation toolbox window from a constant control table, lays those controls out again
 * from equationLayout at every resize, and hands keys, evaluation, copying, docking and formula
 * recall to the EquationToolbox in m_model, whose state lives in the run's EquationToolboxState.
 * Geometry is kept in twips and turned into pixels only where Qt needs it; the tests' numbers use
 * 15 twips per pixel, so the 6000 by 900 design is 400 by 60. The window, its four lines and its
 * side panel are painted here, the last two through eventFilter. The first showEvent loads the
 * remembered place from the model; hideEvent and the destructor hand the current geometry back
 * through unload.
 */
#include "eval/ui/equation_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "core/session.h"
#include "eval/expression_evaluator.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_helpers.h"
#include "shell/ui/toolbox_context.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <array>
#include <cstdint>

namespace nuvra::eval::ui {

using kit::ControlKind;
using kit::qs;
using platform::pixelsToTwips;
using platform::twipsRect;
using platform::twipsToPixels;
using shell::EquationColours;
using shell::EquationScheme;
using Pic = art::Picture;

namespace {

// Shared by the field, the four lines, the side panel and the handle, and passed to ToolboxWindow
// as the window's own help, so hovering any blank part shows this text.
constexpr std::string_view kInputHelp = "Enter an Equation to generate the result.";
constexpr std::string_view kAngularHelp = "Current angular system is ";
constexpr std::string_view kCloseHelp = "Close the Formula Toolbox.";

// The rounded corners of the floating shape; docked, the window is square.
constexpr qreal kCornerRadius = 8.0;

// Reused by resizeEvent, which keeps left, top and height and replaces only the width; at 15 twips
// per pixel this is 10, 12 and 36 pixels.
constexpr platform::TwipsRect kInputRect{150, 180, 3730, 540};
// Also the anchor for the angular menu, which angularMenuPlace offsets by the side panel's current
// left edge.
constexpr platform::TwipsRect kIndicatorRect{75, 300, 540, 300};

// The window at its design width; what follows the width is laid out again on every resize.
// The four lines let the pointer through to the window, whose help they share.
// clang-format off
constexpr std::array<kit::ControlSpec, 7> kWindowControls{{
    {.name = "top1", .kind = ControlKind::Panel, .rect = {0, 0, 6000, 15}, .hover = kInputHelp,
     .clickThrough = true},
    {.name = "top2", .kind = ControlKind::Panel, .rect = {0, 15, 6000, 15}, .hover = kInputHelp,
     .clickThrough = true},
    {.name = "bottom2", .kind = ControlKind::Panel, .rect = {0, 870, 6000, 15}, .hover = kInputHelp,
     .clickThrough = true},
    {.name = "bottom1", .kind = ControlKind::Panel, .rect = {0, 885, 6000, 15}, .hover = kInputHelp,
     .clickThrough = true},
    {.name = "txtInput", .kind = ControlKind::Field, .rect = kInputRect, .caption = "0",
     .spoken = "Formula", .hover = kInputHelp, .role = kit::TextRole::Formula},
    {.name = "side", .kind = ControlKind::Panel,
     .rect = {6000 - kEquationSideWidth, 0, kEquationSideWidth, 900}, .hover = kInputHelp},
    {.name = "righthandle", .kind = ControlKind::Panel,
     .rect = {6000 - kEquationHandleWidth, 0, kEquationHandleWidth, 900}, .spoken = "Resize",
     .hover = kInputHelp},
}};
// clang-format on

// The side panel's controls, in twips of the panel. The indicator's help names the system it
// shows; the buttons' tooltips wait while the window is docked.
// clang-format off
constexpr std::array<kit::ControlSpec, 3> kSideControls{{
    // A button, pressed for the angular menu, whose pill and text the side panel paints in the
    // scheme's colours.
    {.name = "lblAngSys", .kind = ControlKind::Button, .rect = kIndicatorRect, .parent = "side",
     .caption = "DEG"},
    {.name = "cmdEnter", .kind = ControlKind::Button, .rect = {675, 240, 480, 420},
     .parent = "side", .caption = "=", .spoken = "Evaluate",
     .hover = "Generate result according to the Equation.", .tooltip = "Generate result",
     .picture = Pic::EqualsKey},
    {.name = "cmdCopy", .kind = ControlKind::Button, .rect = {1215, 240, 600, 420},
     .parent = "side", .caption = "Copy", .hover = "Copy the Equation to Clipboard",
     .tooltip = "Copy to Clipboard", .picture = Pic::FunctionKey},
}};
// clang-format on

constexpr auto kControls = kit::joinTables(kWindowControls, kSideControls);

// Links a line panel's object name to a member of EquationColours, so paintLine reads that line's
// colour from whichever scheme is current without any per-scheme table.
struct LineColour {
    std::string_view line;
    std::uint32_t EquationColours::*colour;
};

// top1 and bottom1 both take outerLines; only the inner lines have colours of their own.
constexpr std::array<LineColour, 4> kLineColours{{
    {"top1", &EquationColours::outerLines},
    {"top2", &EquationColours::top2},
    {"bottom2", &EquationColours::bottom2},
    {"bottom1", &EquationColours::outerLines},
}};

// The line a widget is, or nullptr.
const LineColour* lineColour(const QWidget& widget)
{
    // A linear match on objectName over four rows; any widget not in the table, the window itself
    // included, gives nullptr.
    for (const LineColour& row : kLineColours) {
        if (widget.objectName() == qs(row.line))
            return &row;
    }
    return nullptr;
}

// The scheme's colours are 0x00BBGGRR; the one system colour among them is the window text.
QColor schemeColour(std::uint32_t bgr)
{
    // The sentinel is checked before decoding, so that value follows the desktop palette rather
    // than turning into a fixed RGB colour.
    if (bgr == shell::kSystemWindowTextColour)
        return QGuiApplication::palette().color(QPalette::WindowText);
    // Red is the low byte and blue the third; for example 0x00FF8247 gives red 0x47, green 0x82
    // and blue 0xFF.
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

// The formula's ink: light on the dark scheme, dark on the light one.
QColor inputInk(EquationScheme scheme)
{
    return scheme == EquationScheme::Dark ? art::palette::text() : art::palette::onAccent();
}

// Return and the keypad's Enter both become Enter; every key not listed becomes Other, which the
// model may still act on together with the modifier flags.
EquationKey equationKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
        return EquationKey::Control;
    case Qt::Key_Up:
        return EquationKey::Up;
    case Qt::Key_Down:
        return EquationKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EquationKey::Enter;
    default:
        return EquationKey::Other;
    }
}

} // namespace

// The model and the control table are built in the member initialisers, so every widget below
// already exists when it is looked up by name.
EquationWindow::EquationWindow(shell::ui::ToolboxContext& context, EquationToolboxState& state)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Equation), context,
                    {.close = kCloseHelp, .window = kInputHelp}),
      m_model(state, context.session), m_controls(buildControls(kControls))
{
    // Stretched sideways by its right edge; its height stays the design's.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Clears the limits the base class may have set, so only the fixed height and
    // StartSizeRestrict limit the window; StopSizeRestrict in the destructor is its pair.
    setMinimumSize(0, 0);
    setFixedHeight(twipsToPixels(spec().heightTwips));
    platform::StartSizeRestrict(*this);
    installEventFilter(this);

    // Until m_side is set, resizeEvent returns before laying anything out, so resizes caused by
    // the calls above never touch null pointers.
    m_side = m_controls.widget("side");
    m_handle = m_controls.widget("righthandle");
    m_handle->setCursor(Qt::SizeHorCursor);
    m_input = m_controls.as<QLineEdit>("txtInput");
    m_input->setMaxLength(static_cast<int>(kMaxFormulaLength));
    m_angularSystem = m_controls.button("lblAngSys");
    // The menu's place is computed at click time from the current width, so it follows the side
    // panel after a stretch; at (300, 200) it opens at 4065, 630 twips, which is (571, 242) on
    // screen.
    connect(m_angularSystem, &QAbstractButton::clicked, this, [this] {
        const platform::TwipsPoint place =
            angularMenuPlace(kIndicatorRect, equationLayout(pixelsToTwips(width())).sideLeft);
        this->context().popupMenu(shell::MenuPopup::AngularSystem,
                                  mapToGlobal(platform::twipsPoint(place)));
    });
    // Each line is filtered so its paint reaches paintLine, and it is raised above the other
    // controls; the close button is raised afterwards so it stays on top of the lines.
    for (const LineColour& line : kLineColours) {
        QWidget* widget = m_controls.widget(line.line);
        widget->installEventFilter(this);
        widget->raise();
    }
    closeButton().raise();

    // The field is filtered for its keys, the side panel for its paint and clicks, and the handle
    // for resizing and the colour menu.
    for (QWidget* watched : {static_cast<QWidget*>(m_input), m_side, m_handle})
        watched->installEventFilter(this);
    // After::Nothing is used because Evaluate calls finishCommand itself, and only when the model
    // reports that it evaluated something.
    bind(
        "cmdEnter", [this] { Evaluate(); }, shell::ui::After::Nothing);
    bind(
        "cmdCopy", [this] { CopyEquation(); }, shell::ui::After::Nothing);
    // Typing leaves the walk through the formulas: the next Up starts from the newest again.
    connect(m_input, &QLineEdit::textEdited, this, [this] { m_model.recall().endWalk(); });

    // Sets up the indicator with kAngularHelp as its help prefix; the tests expect "Current
    // angular system is DEG".
    showAngularSystem("lblAngSys", kAngularHelp);
    // Needed because render re-applies the scheme only when it differs from m_scheme, and m_scheme
    // starts as Dark, so without this call the field would never get the dark colours.
    applyScheme();
    render();
}

EquationWindow::~EquationWindow()
{
    // A hidden window has already unloaded in hideEvent, and one that was never shown has no place
    // to save, so only a placed, visible window unloads here.
    if (m_placed && isVisible())
        m_model.unload(geometryTwips());
    platform::StopSizeRestrict(*this);
}

// The scheme is Light only while the Light menu item is checked; every other menu state counts as
// Dark.
void EquationWindow::render()
{
    const EquationScheme scheme =
        context().menu.isChecked(shell::equationSchemeItemName(EquationScheme::Light))
            ? EquationScheme::Light
            : EquationScheme::Dark;
    if (scheme != m_scheme) {
        m_scheme = scheme;
        applyScheme();
    }
    ToolboxWindow::render();
    // Docked across the screen's top, the tooltips would cover the field.
    kit::suspendTooltips(*this, docked());
    // top2 is hidden while docked and shown again when floating, which the docking tests check.
    m_controls.widget("top2")->setVisible(!docked());
    update();
    m_side->update();
}

// Sets the field's background to the scheme's background, its text to inputInk, and its third
// colour to top2 lightened to 140 percent.
void EquationWindow::applyScheme()
{
    const EquationColours colours = shell::equationColours(m_scheme);
    const QColor background = schemeColour(colours.background);
    kit::setFieldColours(*m_input, background, inputInk(m_scheme),
                         schemeColour(colours.top2).lighter(140));
    update();
    m_side->update();
}

void EquationWindow::Evaluate()
{
    // The model returns false for an empty formula, so that case sends no commandDone; formulas
    // that end in Error or Syntax error still count as a command.
    if (m_model.Evaluate(m_input->text().toStdString()))
        finishCommand(shell::ui::After::Command);
}

void EquationWindow::CopyEquation()
{
    EquationToolbox::CopyEquation(m_input->text().toStdString(), context().clipboard);
}

void EquationWindow::FocusEquationInput()
{
    focusField(*m_input);
}

void EquationWindow::DockEquation()
{
    // Screen width is in twips because the model works in twips; a nullopt means no change, for
    // example Ctrl+Up while already docked, and then nothing is re-rendered.
    const int screenWidth = pixelsToTwips(screen()->geometry().width());
    if (const auto geometry = m_model.DockEquation(geometryTwips(), screenWidth)) {
        applyGeometry(*geometry);
        render();
    }
}

void EquationWindow::UndockEquation()
{
    if (const auto geometry = m_model.UndockEquation()) {
        applyGeometry(*geometry);
        render();
    }
}

void EquationWindow::applyGeometry(const platform::TwipsRect& geometry)
{
    setGeometry(twipsRect(geometry));
}

platform::TwipsRect EquationWindow::geometryTwips() const
{
    return platform::rectTwips(geometry());
}

// Ctrl arrives either as its own key (EquationKey::Control) or as a modifier on another key; both
// reach the model. Returns false only for EquationCommand::None, so the field or base class
// handles that key instead.
bool EquationWindow::keyDown(const QKeyEvent& key)
{
    EquationKeyPress press;
    press.key = equationKey(key.key());
    press.control = key.modifiers().testFlag(Qt::ControlModifier);
    press.otherModifier =
        (key.modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::NoModifier;
    std::optional<std::string> recalled;
    switch (m_model.keyDown(press)) {
    case EquationCommand::None:
        return false;
    case EquationCommand::Evaluate:
        Evaluate();
        return true;
    case EquationCommand::DockEquation:
        DockEquation();
        return true;
    case EquationCommand::UndockEquation:
        UndockEquation();
        return true;
    case EquationCommand::RecallOlder:
        // The current text is passed to older so that walking back down can show it again, as "9"
        // reappears in the recall test.
        recalled = m_model.recall().older(m_input->text().toStdString());
        break;
    case EquationCommand::RecallNewer:
        recalled = m_model.recall().newer();
        break;
    }
    if (recalled) {
        m_input->setText(QString::fromStdString(*recalled));
        // Moves the caret to the end with no selection, so typing continues after the recalled
        // formula.
        m_input->end(false);
    }
    return true;
}

// Handles keys sent to the window itself; keys typed in the field reach keyDown through
// eventFilter.
void EquationWindow::keyPressEvent(QKeyEvent* event)
{
    if (!keyDown(*event))
        ToolboxWindow::keyPressEvent(event);
}

void EquationWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Every release goes to the model's keyUp, which the Ctrl-then-Up docking sequence relies on.
    m_model.keyUp();
    ToolboxWindow::keyReleaseEvent(event);
}

void EquationWindow::pressBackground(const QMouseEvent& event)
{
    // Only the primary button drags: the window system would keep the secondary button's
    // release, which opens the colour menu.
    if (event.button() == Qt::LeftButton && !docked())
        platform::DragWindow(*this);
}

void EquationWindow::releaseBackground(const QMouseEvent& event)
{
    // Only a right release opens the colour menu, at the global cursor point; any release then
    // returns focus to the field.
    if (event.button() == Qt::RightButton)
        context().popupMenu(shell::MenuPopup::EquationColour, event.globalPosition().toPoint());
    FocusEquationInput();
}

void EquationWindow::mousePressEvent(QMouseEvent* event)
{
    pressBackground(*event);
}

void EquationWindow::mouseReleaseEvent(QMouseEvent* event)
{
    releaseBackground(*event);
}

// Side panel and line paints are consumed here so the widgets' own painting never runs; anything
// not consumed goes to ToolboxWindow::eventFilter.
bool EquationWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return ToolboxWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        if (widget == m_side) {
            paintSide();
            return true;
        }
        if (const LineColour* line = lineColour(*widget)) {
            paintLine(*widget, schemeColour(shell::equationColours(m_scheme).*line->colour));
            return true;
        }
        break;
    case QEvent::KeyPress:
        // A true result stops the field from also seeing the key, which is why Enter leaves the
        // formula text unchanged.
        if (widget == m_input)
            return keyDown(static_cast<QKeyEvent&>(*event));
        break;
    case QEvent::KeyRelease:
        if (widget == m_input)
            m_model.keyUp();
        break;
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (widget == m_side) {
            pressBackground(mouse);
            return true;
        }
        // Both buttons on the handle are consumed, as are releases on it below, so a resize drag
        // or the colour menu never also counts as a background click.
        if (widget == m_handle) {
            if (mouse.button() == Qt::LeftButton)
                platform::ResizeFromRightEdge(*this);
            else if (mouse.button() == Qt::RightButton)
                context().popupMenu(shell::MenuPopup::EquationColour,
                                    mouse.globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (widget == m_side) {
            releaseBackground(mouse);
            return true;
        }
        if (widget == m_handle)
            return true;
        break;
    }
    default:
        break;
    }
    return ToolboxWindow::eventFilter(watched, event);
}

// For a 400-pixel width the side panel goes to 270, the field width to 249 and the handle to 396,
// with the lines as wide as the window; at 600 these are 470, 449 and 596. Only x positions and
// widths change, never y.
void EquationWindow::resizeEvent(QResizeEvent* event)
{
    ToolboxWindow::resizeEvent(event);
    if (!m_side)
        return;
    const EquationLayout layout = equationLayout(pixelsToTwips(width()));
    for (const LineColour& line : kLineColours) {
        QWidget* widget = m_controls.widget(line.line);
        widget->setGeometry(0, widget->y(), twipsToPixels(layout.lineWidth), widget->height());
    }
    m_input->setGeometry(
        twipsRect(kInputRect.left, kInputRect.top, layout.inputWidth, kInputRect.height));
    m_side->move(twipsToPixels(layout.sideLeft), m_side->y());
    m_handle->move(twipsToPixels(layout.handleLeft), m_handle->y());
}

void EquationWindow::showEvent(QShowEvent* event)
{
    ToolboxWindow::showEvent(event);
    // m_placed makes the load happen once per window object; later shows, for example after a tray
    // restore, keep the current geometry.
    if (m_placed)
        return;
    // The registry put the window at the first place of the run; later loads go back to where
    // the run's state says, as wide as it was and not docked.
    m_placed = true;
    // The registry's position and the design size go in, and the model returns the geometry to
    // use, which may be an earlier run's place and width.
    applyGeometry(m_model.load(platform::pointTwips(pos()), spec().widthTwips, spec().heightTwips));
    render();
    // A zero-delay timer moves the focus after the show has finished.
    QTimer::singleShot(0, this, &EquationWindow::FocusEquationInput);
}

void EquationWindow::hideEvent(QHideEvent* event)
{
    // Hidden to unload it or with the frame into the tray: either way the next load starts here.
    if (m_placed)
        m_model.unload(geometryTwips());
    ToolboxWindow::hideEvent(event);
}

void EquationWindow::paintEvent(QPaintEvent*)
{
    const EquationColours colours = shell::equationColours(m_scheme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(rect());
    // Docked, the body is a plain rectangle; floating, it is rounded, with the outline inset half
    // a pixel so its one-pixel stroke lands on whole pixels.
    if (docked()) {
        painter.fillRect(body, schemeColour(colours.background));
    } else {
        painter.fillPath(art::roundedPath(body, kCornerRadius), schemeColour(colours.background));
        painter.setPen(QPen(schemeColour(colours.outerLines), 1.0));
        painter.drawPath(art::roundedPath(body.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius));
    }
    // A hairline under the formula field.
    const QRectF field(m_input->geometry());
    // Drawn two pixels under the field's bottom edge, one pixel high and as wide as the field, so
    // it moves with resizeEvent's new field width.
    painter.fillRect(QRectF(field.left(), field.bottom() + 2.0, field.width(), 1.0),
                     schemeColour(colours.top2).lighter(125));
}

void EquationWindow::paintLine(QWidget& line, const QColor& colour)
{
    QPainter painter(&line);
    if (!docked()) {
        // Floating, the lines end where the rounded corners begin.
        painter.setRenderHint(QPainter::Antialiasing);
        // The window's rounded path is shifted by minus the line's position, which puts the window
        // outline in the line's own coordinates.
        painter.setClipPath(
            art::roundedPath(QRectF(rect()), kCornerRadius).translated(-line.pos()));
    }
    painter.fillRect(line.rect(), colour);
}

void EquationWindow::paintSide()
{
    const EquationColours colours = shell::equationColours(m_scheme);
    QPainter painter(m_side);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal height = m_side->height();
    // The edge between the field and the panel.
    painter.fillRect(QRectF(0, height * 0.25, 1.0, height * 0.5),
                     schemeColour(colours.top2).lighter(125));
    const QRectF indicator(m_angularSystem->geometry());
    // A corner radius of half the height gives the indicator fully round ends; the button's own
    // text is drawn on top in the scheme's ink.
    painter.fillPath(
        art::roundedPath(indicator, indicator.height() / 2),
        schemeColour(m_scheme == EquationScheme::Dark ? colours.top2 : colours.outerLines));
    QFont font = painter.font();
    font.setPointSizeF(7.5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_scheme == EquationScheme::Dark ? art::palette::accentLight()
                                                    : art::palette::text());
    painter.drawText(indicator, Qt::AlignCenter, m_angularSystem->text());
}

} // namespace nuvra::eval::ui
