/*
 * Builds the Graph toolbox window from constexpr control tables laid out in twips, which are
 * joined into one table and handed to buildControls, then binds each button to a plotting, pad,
 * settings or equation-bar action. Typed text and pad keys both reach m_pad: keys go through
 * PadAppend and typing goes through the field's textChanged signal, and the field is rewritten
 * from the pad's text after each insertion or backspace. A plot grows on a 10 ms timer that calls
 * the plotter's tick and repaints CanvasView, which keeps an image of the rest of the picture
 * while the last drawing grows. The pad and settings overlays cover the canvas one at a time, and
 * the plane chosen in settings is stored in the shared GraphToolboxState as well as in the
 * plotter.
 */
#include "graph/ui/graph_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "core/session.h"
#include "eval/expression_evaluator.h"
#include "graph/ui/canvas_painter.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/ui/toolbox_context.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <string>

namespace nuvra::graph::ui {

using kit::ControlKind;
using kit::qs;
using platform::twipsToPixels;
using Pic = art::Picture;

namespace {

// Help texts for the hover bar and the window frame; kCanvasClickHelp is shown only when the
// canvas panel is pressed, through eventFilter.
constexpr std::string_view kWindowHelp = "The Graph toolbox to plot graphs.";
constexpr std::string_view kCloseHelp = "Close the Graph Toolbox.";
constexpr std::string_view kInputHelp = "Graphical Equation. Click to edit.";
constexpr std::string_view kCanvasHelp = "The Cartesian Plane.";
constexpr std::string_view kCanvasClickHelp =
    "The Cartesian Plane. The equation will be plotted here.";
constexpr std::string_view kPadHelp = "Add functions to the Equation.";
constexpr std::string_view kResetHelp = "Reset the Graph.";

// The window is this wide with the equation bar closed, and the wider with it open.
constexpr int kClosedWidth = 4605;
// The canvas ends at 15 + 4575 = 4590 twips, so the closed width leaves 15 twips on the right;
// eq_box ends at 4740 + 2400 = 7140, so the open width leaves 75.
constexpr int kOpenWidth = 7215;
// The equation field widens when the legend's last slot is taken.
constexpr int kInputWidth = 3150;
// The field starts at 600 twips, so it ends at 3750 normally and at 4115 when renderLegend widens
// it.
constexpr int kWideInputWidth = 3515;

// The canvas's side in twips, at 15 twips per logical pixel of its 305.
constexpr int kCanvasTwips = 4575;
// pbGraph, pad_M and GraSet_M all share this rectangle, so each overlay covers the canvas exactly.
constexpr platform::TwipsRect kCanvasRect{15, 690, kCanvasTwips, kCanvasTwips};
// renderLegend copies this rectangle and changes only its width, so position and height stay as
// given here.
constexpr platform::TwipsRect kInputRect{600, 300, kInputWidth, 330};

// clang-format off
constexpr auto kWindowControls = std::to_array<kit::ControlSpec>({
    {.name = "lbl", .kind = ControlKind::Label, .rect = {150, 300, 420, 330}, .caption = "y =",
     .hover = kInputHelp, .role = kit::TextRole::Title},
    {.name = "txtInput", .kind = ControlKind::Field, .rect = kInputRect, .caption = "x",
     .spoken = "Equation", .hover = kInputHelp, .tooltip = "Graphical Equation",
     .role = kit::TextRole::Field},
    {.name = "pbGraph", .kind = ControlKind::Panel, .rect = kCanvasRect,
     .spoken = "Cartesian plane", .hover = kCanvasHelp},
    {.name = "imgReload", .kind = ControlKind::Button, .rect = {150, 5340, 900, 330},
     .caption = "Replot", .hover = "Replot the Graph.", .tooltip = "Replot the Graph",
     .picture = Pic::TextButton},
    {.name = "imgSettings", .kind = ControlKind::Button, .rect = {1110, 5340, 1050, 330},
     .caption = "Settings", .hover = "View/Change Graph settings.",
     .tooltip = "Change Graph Settings", .picture = Pic::TextButton},
    {.name = "AngSysM", .kind = ControlKind::Picture, .rect = {2250, 5340, 660, 330},
     .caption = "RAD", .spoken = "Radians",
     .hover = "Angluar System used in the Graphing Toolbox is Radian.",
     .tooltip = "In Graphs, Radian is Used", .picture = Pic::Indicator},
    // Checked while the equation bar is open; its arrow then points back.
    {.name = "pull", .kind = ControlKind::CheckBox, .rect = {4095, 5340, 420, 330},
     .spoken = "Equation bar", .hover = "Show the equation bar.", .picture = Pic::PanelToggle},
    {.name = "top_connector", .kind = ControlKind::Panel, .rect = {4590, 690, 150, 330},
     .fill = kit::Fill::Panel},
    {.name = "bottom_connector", .kind = ControlKind::Panel, .rect = {4590, 4935, 150, 330},
     .fill = kit::Fill::Panel},
    {.name = "eq_box", .kind = ControlKind::Panel, .rect = {4740, 690, 2400, kCanvasTwips},
     .fill = kit::Fill::Panel},
    // The overlays over the canvas, built last so that they lie on top.
    {.name = "pad_M", .kind = ControlKind::Panel, .rect = kCanvasRect, .hover = kPadHelp,
     .fill = kit::Fill::Body},
    {.name = "GraSet_M", .kind = ControlKind::Panel, .rect = kCanvasRect, .fill = kit::Fill::Body},
});
// clang-format on

// The equation bar, in twips of eq_box. Eight legend rows under the buttons, with the cover
// over them while none is in use.
constexpr int legendRow(int slot)
{
    // Slot 0 starts at 2100 and slot 7 at 2100 + 7 * 270 = 3990, ending at 4260, just above
    // eq_reset at 4290; the swatches sit 60 twips down, which centres their 150 twips in the
    // 270-twip row.
    return 2100 + slot * 270;
}

// clang-format off
constexpr auto kBarControls = std::to_array<kit::ControlSpec>({
    {.name = "box_close", .kind = ControlKind::Button, .rect = {2040, 60, 270, 270},
     .parent = "eq_box", .spoken = "Close equation bar", .hover = "Close the equation bar.",
     .picture = Pic::Close},
    {.name = "cmdGraph", .kind = ControlKind::Button, .rect = {120, 390, 2160, 360},
     .parent = "eq_box", .caption = "Plot", .hover = "Plot the Fresh Graph for the given equation.",
     .tooltip = "Plot the Graph (New)", .picture = Pic::OperatorKey},
    {.name = "cmd_PlotOnTop", .kind = ControlKind::Button, .rect = {120, 810, 2160, 360},
     .parent = "eq_box", .caption = "Plot on same plane",
     .hover = "Plot the Graph for the given equation in the current plain.",
     .tooltip = "Plot (Same Plane)", .picture = Pic::FunctionKey},
    {.name = "cmdBK", .kind = ControlKind::Button, .rect = {120, 1230, 1050, 360},
     .parent = "eq_box", .caption = "⌫", .spoken = "Backspace", .hover = "Backspace.",
     .tooltip = "Backscpace", .picture = Pic::FunctionKey},
    {.name = "cmdCopy", .kind = ControlKind::Button, .rect = {1230, 1230, 1050, 360},
     .parent = "eq_box", .caption = "Copy", .hover = "Copy the graph (image) to Clipboard.",
     .tooltip = "Copy to Clipboard", .picture = Pic::FunctionKey},
    {.name = "cmdReset", .kind = ControlKind::Button, .rect = {120, 1650, 2160, 360},
     .parent = "eq_box", .caption = "Reset", .hover = kResetHelp, .tooltip = "Reset Graph",
     .picture = Pic::CancelKey},
    {.name = "eq_clr1", .kind = ControlKind::Panel, .rect = {150, legendRow(0) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr2", .kind = ControlKind::Panel, .rect = {150, legendRow(1) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr3", .kind = ControlKind::Panel, .rect = {150, legendRow(2) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr4", .kind = ControlKind::Panel, .rect = {150, legendRow(3) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr5", .kind = ControlKind::Panel, .rect = {150, legendRow(4) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr6", .kind = ControlKind::Panel, .rect = {150, legendRow(5) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr7", .kind = ControlKind::Panel, .rect = {150, legendRow(6) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_clr8", .kind = ControlKind::Panel, .rect = {150, legendRow(7) + 60, 180, 150},
     .parent = "eq_box"},
    {.name = "eq_l1", .kind = ControlKind::Label, .rect = {420, legendRow(0), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l2", .kind = ControlKind::Label, .rect = {420, legendRow(1), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l3", .kind = ControlKind::Label, .rect = {420, legendRow(2), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l4", .kind = ControlKind::Label, .rect = {420, legendRow(3), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l5", .kind = ControlKind::Label, .rect = {420, legendRow(4), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l6", .kind = ControlKind::Label, .rect = {420, legendRow(5), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l7", .kind = ControlKind::Label, .rect = {420, legendRow(6), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "eq_l8", .kind = ControlKind::Label, .rect = {420, legendRow(7), 1860, 270},
     .parent = "eq_box", .role = kit::TextRole::Body},
    {.name = "cvr", .kind = ControlKind::Picture, .rect = {120, legendRow(0), 2160, 8 * 270},
     .parent = "eq_box", .caption = "Plotted equations show here", .picture = Pic::ListHint},
    {.name = "eq_reset", .kind = ControlKind::Button, .rect = {120, 4290, 2160, 240},
     .parent = "eq_box", .caption = "Reset graph", .hover = kResetHelp, .tooltip = "Reset Graph",
     .picture = Pic::TextButton},
});
// clang-format on

constexpr std::array<std::string_view, kColourCount> kSwatches{
    "eq_clr1", "eq_clr2", "eq_clr3", "eq_clr4", "eq_clr5", "eq_clr6", "eq_clr7", "eq_clr8"};
// Indexed in step with kSwatches and the plotter's legend slots in renderLegend, so the order of
// the eight names must match the slot order.
constexpr std::array<std::string_view, kColourCount> kLegendLabels{
    "eq_l1", "eq_l2", "eq_l3", "eq_l4", "eq_l5", "eq_l6", "eq_l7", "eq_l8"};

// The pad: six columns of keys, centred over the canvas above the pad's bottom strip.
constexpr std::size_t kPadKeyCount = std::size(kPadKeys);
// Keys fill the grid row by row, six to a row; for example, 40 keys give 7 rows, with the last row
// holding 4 keys.
constexpr int kPadColumns = 6;
constexpr int kPadKeyWidth = 690;
constexpr int kPadKeyHeight = 480;
constexpr int kPadGap = 60;
constexpr int kPadStripHeight = 540;
// 6 * 690 + 5 * 60 = 4440 twips, which leaves (4575 - 4440) / 2 = 67 twips on each side when the
// block is centred.
constexpr int kPadWidth = kPadColumns * kPadKeyWidth + (kPadColumns - 1) * kPadGap;
// Ceiling division: with 40 keys, (40 + 5) / 6 = 7 rows, which gives a height of 7 * 480 + 6 * 60
// = 3720 twips.
constexpr int kPadRows = static_cast<int>((kPadKeyCount + kPadColumns - 1) / kPadColumns);
constexpr int kPadHeight = kPadRows * kPadKeyHeight + (kPadRows - 1) * kPadGap;

// Picks the key face from the text the key inserts.
constexpr Pic padKeyPicture(std::string_view text)
{
    // Only a one-character digit or '.' gets the digit face.
    if (text.size() == 1 && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.'))
        return Pic::DigitKey;
    // The four arithmetic operators get the operator face; any other text, including longer text,
    // gets the function face.
    if (text == "+" || text == "-" || text == "*" || text == "/")
        return Pic::OperatorKey;
    return Pic::FunctionKey;
}

// clang-format off
constexpr std::array<kit::ControlSpec, kPadKeyCount> padKeyTable()
{
    // Value-initialised first so that the whole array is defined in a constant expression before
    // each entry is assigned.
    std::array<kit::ControlSpec, kPadKeyCount> table{};
    for (std::size_t i = 0; i < kPadKeyCount; ++i) {
        // Key i sits at column i % 6 and row i / 6; for example, i = 7 gives column 1 and row 1,
        // placed at (750, 540) twips inside Pad.
        const int column = static_cast<int>(i) % kPadColumns;
        const int row = static_cast<int>(i) / kPadColumns;
        table[i] = {.name = kPadKeys[i].name, .kind = ControlKind::Button,
                    .rect = {column * (kPadKeyWidth + kPadGap), row * (kPadKeyHeight + kPadGap),
                             kPadKeyWidth, kPadKeyHeight},
                    .parent = "Pad", .caption = kPadKeys[i].caption, .hover = kPadHelp,
                    .picture = padKeyPicture(kPadKeys[i].text)};
    }
    return table;
}
// clang-format on

constexpr auto kPadKeyTable = padKeyTable();

// The key block and the bottom strip, in twips of pad_M.
// clang-format off
constexpr auto kPadParts = std::to_array<kit::ControlSpec>({
    {.name = "Pad", .kind = ControlKind::Panel,
     .rect = {(kCanvasTwips - kPadWidth) / 2, (kCanvasTwips - kPadStripHeight - kPadHeight) / 2,
              kPadWidth, kPadHeight},
     .parent = "pad_M", .hover = kPadHelp},
    {.name = "pad_bot", .kind = ControlKind::Panel,
     .rect = {0, kCanvasTwips - kPadStripHeight, kCanvasTwips, kPadStripHeight}, .parent = "pad_M",
     .hover = kPadHelp},
});
// clang-format on

// clang-format off
constexpr auto kPadStrip = std::to_array<kit::ControlSpec>({
    {.name = "imgPadBksp", .kind = ControlKind::Button, .rect = {150, 90, 1300, 360},
     .parent = "pad_bot", .caption = "⌫", .spoken = "Backspace", .hover = "Backspace.",
     .picture = Pic::FunctionKey},
    {.name = "imgPadPlot", .kind = ControlKind::Button, .rect = {1637, 90, 1300, 360},
     .parent = "pad_bot", .caption = "Plot", .hover = "Plot the Graph for the given equation.",
     .picture = Pic::OperatorKey},
    {.name = "imgPadSettings", .kind = ControlKind::Button, .rect = {3125, 90, 1300, 360},
     .parent = "pad_bot", .caption = "Plane",
     .hover = "Hide the function, and show the Cartesian Plane.", .picture = Pic::FunctionKey},
});
// clang-format on

// The settings panel's block, centred over the canvas: a label and a field a setting.
constexpr int settingRow(int row)
{
    // Row 0 starts at 200 and row 5 at 2300, ending at 2630, which is clear of the button row at
    // 2850.
    return 200 + row * 420;
}
constexpr platform::TwipsRect settingLabel(int row)
{
    return {200, settingRow(row), 1800, 330};
}
constexpr platform::TwipsRect settingField(int row)
{
    return {2100, settingRow(row), 1750, 330};
}

// (4575 - 4050) / 2 = 262.5, truncated to 262, centres the block across the canvas.
constexpr platform::TwipsRect kSettingsBlock{262, 600, 4050, 3300};

// clang-format off
constexpr auto kSettingsControls = std::to_array<kit::ControlSpec>({
    {.name = "GraSet", .kind = ControlKind::Panel, .rect = kSettingsBlock, .parent = "GraSet_M",
     .fill = kit::Fill::Panel},
    {.name = "lblXMinimum", .kind = ControlKind::Label, .rect = settingLabel(0), .parent = "GraSet",
     .caption = "X-minimum:", .role = kit::TextRole::Body},
    {.name = "lblXMaximum", .kind = ControlKind::Label, .rect = settingLabel(1), .parent = "GraSet",
     .caption = "X-maximum:", .role = kit::TextRole::Body},
    {.name = "lblYMinimum", .kind = ControlKind::Label, .rect = settingLabel(2), .parent = "GraSet",
     .caption = "Y-minimum:", .role = kit::TextRole::Body},
    {.name = "lblYMaximum", .kind = ControlKind::Label, .rect = settingLabel(3), .parent = "GraSet",
     .caption = "Y-maximum:", .role = kit::TextRole::Body},
    {.name = "lblXScale", .kind = ControlKind::Label, .rect = settingLabel(4), .parent = "GraSet",
     .caption = "X-Scale:", .role = kit::TextRole::Body},
    {.name = "lblYScale", .kind = ControlKind::Label, .rect = settingLabel(5), .parent = "GraSet",
     .caption = "Y-Scale:", .role = kit::TextRole::Body},
    {.name = "txtXMinimum", .kind = ControlKind::Field, .rect = settingField(0), .parent = "GraSet",
     .spoken = "X-minimum"},
    {.name = "txtXMaximum", .kind = ControlKind::Field, .rect = settingField(1), .parent = "GraSet",
     .spoken = "X-maximum", .role = kit::TextRole::Field},
    {.name = "txtYMinimum", .kind = ControlKind::Field, .rect = settingField(2), .parent = "GraSet",
     .spoken = "Y-minimum"},
    {.name = "txtYMaximum", .kind = ControlKind::Field, .rect = settingField(3), .parent = "GraSet",
     .spoken = "Y-maximum", .role = kit::TextRole::Field},
    {.name = "txtXScale", .kind = ControlKind::Field, .rect = settingField(4), .parent = "GraSet",
     .spoken = "X-Scale"},
    {.name = "txtYScale", .kind = ControlKind::Field, .rect = settingField(5), .parent = "GraSet",
     .spoken = "Y-Scale", .role = kit::TextRole::Field},
    {.name = "cmdOK", .kind = ControlKind::Button, .rect = {200, 2850, 900, 330},
     .parent = "GraSet", .caption = "OK", .picture = Pic::OperatorKey},
    {.name = "cmdCancel", .kind = ControlKind::Button, .rect = {1200, 2850, 900, 330},
     .parent = "GraSet", .caption = "Cancel", .picture = Pic::FunctionKey},
    {.name = "cmdGoDefaults", .kind = ControlKind::Button, .rect = {2200, 2850, 1650, 330},
     .parent = "GraSet", .caption = "Revert to Defaults", .picture = Pic::FunctionKey},
});
// clang-format on
constexpr auto kControls = kit::joinTables(kWindowControls, kBarControls, kPadParts, kPadKeyTable,
                                           kPadStrip, kSettingsControls);

// This order must match PlaneFieldTexts indices, the PlaneField values used as indices in
// ApplySettings, and the label rows 1 to 6 of kSettingsControls that the constructor pairs as
// buddies.
constexpr std::array<std::string_view, kPlaneFieldCount> kFieldNames{
    "txtXMinimum", "txtXMaximum", "txtYMinimum", "txtYMaximum", "txtXScale", "txtYScale"};

// The canvas view: paints the plotter's picture, and leaves the pointer to the panel beneath.
// While a curve grows it keeps what lies under that curve as an image, so a tick repaints one
// curve over a copy instead of the whole picture.
class CanvasView : public QWidget {
public:
    // The view is a child of the canvas panel and takes the panel's rectangle once, when it is
    // built.
    CanvasView(const Plotter& plotter, QWidget& parent) : QWidget(&parent), m_plotter(plotter)
    {
        setObjectName(QStringLiteral("canvasView"));
        // Presses pass through to pbGraph, whose event filter shows the canvas help and whose
        // ClickFocus policy takes the keyboard.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Declares that each paint covers the whole widget, so Qt does not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(parent.rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The index of the drawing that is growing, if any.
        const std::optional<std::size_t> running = m_plotter.runningDrawing();
        // The kept image is used only while the running drawing is the last one. With no plot
        // running, or after Redraw has added a plane on top (for example, running 2 in a picture
        // of 4), the image is dropped and the whole picture is repainted.
        if (!running || *running + 1 != m_plotter.picture().size()) {
            m_under = QImage();
            paintCanvas(painter, m_plotter);
            return;
        }
        // The kept image is built in device pixels so that it blits without scaling.
        const qreal ratio = devicePixelRatioF();
        // The image is rebuilt when there is none yet, when the plotter reports a changed picture,
        // or when the window has moved to a screen with another pixel ratio.
        if (m_under.isNull() || m_underChanges != m_plotter.pictureChanges() ||
            m_under.devicePixelRatio() != ratio) {
            // For example, the 305-pixel canvas at a ratio of 2 gives a 610 by 610 image.
            m_under =
                QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            m_under.setDevicePixelRatio(ratio);
            QPainter under(&m_under);
            // The running drawing is the last, so everything else in the picture lies under it and
            // goes into the image.
            paintCanvas(under, m_plotter, *running);
            // Until the counter moves again, later ticks reuse this image.
            m_underChanges = m_plotter.pictureChanges();
        }
        // Each growing frame costs one image blit plus the painting of a single drawing.
        painter.drawImage(QPointF(0, 0), m_under);
        paintDrawing(painter, m_plotter, *running);
    }

private:
    const Plotter& m_plotter;
    QImage m_under;
    // The plotter's pictureChanges value at the time m_under was painted.
    std::uint64_t m_underChanges = 0;
};

} // namespace

// The plotter starts on the state's plane, or on a default Plane if none has been set.
GraphWindow::GraphWindow(shell::ui::ToolboxContext& context, GraphToolboxState& state)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Graph), context,
                    {.close = kCloseHelp, .window = kWindowHelp}),
      m_state(state), m_plotter(state.plane.value_or(Plane{})), m_controls(buildControls(kControls))
{
    m_input = m_controls.as<QLineEdit>("txtInput");
    // Longer pasted text is cut at the evaluator's formula limit.
    m_input->setMaxLength(static_cast<int>(eval::kMaxFormulaLength));
    QWidget* canvasPanel = m_controls.widget("pbGraph");
    // ClickFocus lets the canvas take the keyboard from the equation field, both when clicked and
    // from imgPadSettings.
    canvasPanel->setFocusPolicy(Qt::ClickFocus);
    // Owned by the panel as its Qt parent; the pointer is kept only to call update.
    m_canvas = new CanvasView(m_plotter, *canvasPanel);

    // The string_view captured here points into the static kPadKeys table, so it stays valid for
    // the life of each lambda.
    for (const PadKey& key : kPadKeys) {
        const std::string_view text = key.text;
        bind(
            key.name, [this, text] { PadAppend(text); }, shell::ui::After::Nothing);
    }
    for (std::size_t i = 0; i < kPlaneFieldCount; ++i) {
        m_fields[i] = m_controls.as<QLineEdit>(kFieldNames[i]);
        // This filter makes eventFilter normalise all six fields when any one of them loses focus.
        m_fields[i]->installEventFilter(this);
        // After the block's own row the labels come first, in the fields' order; a field is
        // heard by its label.
        m_controls.as<QLabel>(kSettingsControls[i + 1].name)->setBuddy(m_fields[i]);
    }
    // The fields start out showing the plane the plotter holds.
    setFieldTexts(PlaneFieldsOf(m_plotter.plane()));

    bind(
        "cmdOK", [this] { ApplySettings(); }, shell::ui::After::Nothing);
    bind(
        "cmdCancel",
        [this] {
            // Cancel throws away the edits by reloading the fields from the plotter's plane.
            setFieldTexts(PlaneFieldsOf(m_plotter.plane()));
            setSettingsShown(false);
        },
        shell::ui::After::Nothing);
    bind(
        "cmdGoDefaults",
        [this] {
            // The defaults are written into the fields and then applied like OK, which also stores
            // the plane and replots the equation.
            setFieldTexts(PlaneFieldsOf(Plane{}));
            ApplySettings();
        },
        shell::ui::After::Nothing);
    // Replot, Plot and the pad's Plot all start a fresh plot of the current text.
    for (const char* plot : {"imgReload", "cmdGraph", "imgPadPlot"})
        bind(
            plot, [this] { PlotNew(); }, shell::ui::After::Nothing);
    for (const char* backspace : {"cmdBK", "imgPadBksp"})
        bind(
            backspace, [this] { PadBackspace(); }, shell::ui::After::Nothing);
    for (const char* reset : {"cmdReset", "eq_reset"})
        bind(
            reset, [this] { ResetGraph(); }, shell::ui::After::Nothing);
    bind(
        "imgSettings", [this] { showSettings(); }, shell::ui::After::Nothing);
    // Toggles from m_barOpen rather than from the check box's own state.
    bind(
        "pull", [this] { setEquationBarOpen(!m_barOpen); }, shell::ui::After::Nothing);
    bind(
        "box_close", [this] { setEquationBarOpen(false); }, shell::ui::After::Nothing);
    bind(
        "cmd_PlotOnTop", [this] { PlotSamePlane(); }, shell::ui::After::Nothing);
    bind(
        "cmdCopy", [this] { CopyGraph(); }, shell::ui::After::Nothing);
    bind(
        "imgPadSettings",
        [this] {
            // Both overlays close and the canvas takes focus, so the plane shows. The pad comes
            // back only when the field is pressed, typed in or refocused.
            setPadShown(false);
            setSettingsShown(false);
            m_controls.widget("pbGraph")->setFocus();
        },
        shell::ui::After::Nothing);

    m_input->installEventFilter(this);
    canvasPanel->installEventFilter(this);
    // Fires for typing and for setText alike, so the pad learns of every change to the field.
    connect(m_input, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_pad.textChanged(text.toStdString()); });

    // Plotting runs in 10 ms steps on the event loop, so typing and other events are handled
    // between columns.
    m_ticks.setInterval(10);
    connect(&m_ticks, &QTimer::timeout, this, &GraphWindow::tick);

    // The starting state is a closed bar (4605 twips wide), no overlay, the bare plane, and the
    // legend's cover showing.
    setEquationBarOpen(false);
    setPadShown(false);
    setSettingsShown(false);
    m_plotter.DrawPlane();
    renderLegend();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::PlotNew()
{
    setPadShown(false);
    setSettingsShown(false);
    // The timer is stopped before the picture is replaced, so no tick runs in between. It restarts
    // only when the plotter accepts the new equation; the legend and canvas refresh either way.
    m_ticks.stop();
    if (m_plotter.PlotNew(m_pad.text()))
        startTicks();
    renderLegend();
    m_canvas->update();
}

void GraphWindow::PlotSamePlane()
{
    setPadShown(false);
    setSettingsShown(false);
    // Unlike PlotNew, this does not check the plotter's result, and the canvas repaint comes from
    // the first tick that startTicks runs.
    m_plotter.PlotSamePlane(m_pad.text());
    startTicks();
    renderLegend();
}

void GraphWindow::ResetGraph()
{
    // The timer stops first so that no tick reaches the reset plotter.
    m_ticks.stop();
    m_plotter.ResetGraph();
    // The chunks go with the text they measured.
    m_pad.clear();
    m_input->clear();
    renderLegend();
    m_canvas->update();
}

void GraphWindow::Redraw()
{
    // Adds the plane over the picture; a running plot carries on in its own curve, and CanvasView
    // falls back to full repaints because that curve is no longer last.
    m_plotter.DrawPlane();
    m_canvas->update();
}

void GraphWindow::CopyGraph()
{
    // Rendered at the window's pixel ratio, so on a ratio-2 screen the image has twice the
    // canvas's logical size.
    context().copyImage(canvasImage(m_plotter, devicePixelRatioF()));
    context().showPopup(shell::PopupKind::Copy);
}

void GraphWindow::PadAppend(std::string_view text)
{
    // When the pad refuses the text, the field is left unchanged and the session beeps; the
    // keyboard goes back to the field either way.
    if (m_pad.append(text))
        m_input->setText(QString::fromStdString(m_pad.text()));
    else
        context().session.feedback.beep();
    FocusGraphInput();
}

void GraphWindow::PadBackspace()
{
    // The pad decides how much to remove (one inserted chunk, such as a whole "Sin("), and the
    // field is then rewritten from its text.
    m_pad.backspace();
    m_input->setText(QString::fromStdString(m_pad.text()));
    FocusGraphInput();
}

void GraphWindow::FocusGraphInput()
{
    focusField(*m_input);
}

void GraphWindow::ShowPad()
{
    // Settings are hidden first, so only one overlay is shown at a time.
    setSettingsShown(false);
    setPadShown(true);
}

void GraphWindow::showSettings()
{
    setPadShown(false);
    setSettingsShown(true);
}

void GraphWindow::setPadShown(bool shown)
{
    m_controls.widget("pad_M")->setVisible(shown);
    // The pull tab is hidden while the pad is up and shown again when it goes.
    m_controls.widget("pull")->setVisible(!shown);
}

void GraphWindow::setSettingsShown(bool shown)
{
    m_controls.widget("GraSet_M")->setVisible(shown);
}

void GraphWindow::setEquationBarOpen(bool open)
{
    m_barOpen = open;
    for (std::string_view part : {"eq_box", "top_connector", "bottom_connector"})
        m_controls.widget(part)->setVisible(open);
    // At 15 twips per pixel, the window is 307 pixels wide with the bar closed and 481 with it
    // open.
    setFixedWidth(twipsToPixels(open ? kOpenWidth : kClosedWidth));
    // Keeps the tab's check mark in step when the bar is closed from box_close or opened in code.
    m_controls.button("pull")->setChecked(open);
}

PlaneFieldTexts GraphWindow::fieldTexts() const
{
    PlaneFieldTexts texts;
    // Read in kFieldNames order, which is also the order of PlaneFieldTexts.
    for (std::size_t i = 0; i < kPlaneFieldCount; ++i)
        texts[i] = m_fields[i]->text().toStdString();
    return texts;
}

void GraphWindow::setFieldTexts(const PlaneFieldTexts& texts)
{
    for (std::size_t i = 0; i < kPlaneFieldCount; ++i) {
        const QString text = QString::fromStdString(texts[i]);
        // Only fields whose text actually changes are rewritten, so untouched fields keep their
        // caret and selection.
        if (m_fields[i]->text() != text)
            m_fields[i]->setText(text);
    }
}

void GraphWindow::NormaliseSettings()
{
    PlaneFieldTexts texts = fieldTexts();
    // Corrects the texts in place; for example, an X-maximum of -12 under an X-minimum of -10
    // becomes -9, while text that is not a number is left as it is.
    graph::NormaliseSettings(texts);
    setFieldTexts(texts);
}

void GraphWindow::ApplySettings()
{
    PlaneFieldTexts texts = fieldTexts();
    // The result is either the new Plane or the PlaneField of a field that could not be read.
    const std::variant<Plane, PlaneField> applied = graph::ApplySettings(texts);
    // Written back before the check, so corrections such as 100.9 becoming 100 show even when
    // applying fails.
    setFieldTexts(texts);
    if (const auto* field = std::get_if<PlaneField>(&applied)) {
        // The PlaneField value is used directly as an index, which relies on m_fields being in
        // kFieldNames order.
        QLineEdit* wrong = m_fields[static_cast<std::size_t>(*field)];
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    const Plane plane = std::get<Plane>(applied);
    // Stored in the shared state as well, so the plane outlives this window.
    m_state.plane = plane;
    m_plotter.setPlane(plane);
    setSettingsShown(false);
    // Closes the panel and replots the current equation on the new plane.
    PlotNew();
}

void GraphWindow::startTicks()
{
    m_ticks.start();
    // The first step runs at once instead of after the 10 ms interval.
    tick();
}

void GraphWindow::tick()
{
    core::DisplayValue& display = context().session.display;
    const std::string before = display.entry();
    // The timer stops when tick reports that no more columns remain; the canvas still repaints to
    // show the final step.
    if (!m_plotter.tick(display))
        m_ticks.stop();
    m_canvas->update();
    // A tangent at a right angle shows "infinity" on the main display.
    if (display.entry() != before)
        finishCommand(shell::ui::After::Command);
}

void GraphWindow::renderLegend()
{
    const auto& legend = m_plotter.legend();
    for (std::size_t i = 0; i < kColourCount; ++i) {
        const LegendSlot& slot = legend[i];
        QWidget* swatch = m_controls.widget(kSwatches[i]);
        auto* label = m_controls.as<QLabel>(kLegendLabels[i]);
        // A colour index of 0 marks an unused slot, whose swatch and label are hidden; the label's
        // text is still overwritten, so an old equation does not linger.
        const bool used = slot.colourIndex != 0;
        swatch->setVisible(used);
        label->setVisible(used);
        if (used)
            kit::fillWith(*swatch, toQColor(CurveColour(slot.colourIndex)));
        label->setText(QString::fromStdString(slot.label));
    }
    // The hint cover is shown only while no slot is in use.
    m_controls.widget("cvr")->setVisible(m_plotter.legendEmpty());
    platform::TwipsRect input = kInputRect;
    input.width = m_plotter.legendFull() ? kWideInputWidth : kInputWidth;
    m_input->setGeometry(platform::twipsRect(input));
}

bool GraphWindow::inputKeyDown(const QKeyEvent& key)
{
    // Any key in the field brings up the pad and closes settings, including keys passed on to the
    // field.
    ShowPad();
    switch (key.key()) {
    case Qt::Key_Backspace:
        PadBackspace();
        // Swallowed so that the field does not delete a character itself; the pad removes a whole
        // chunk instead.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return on an empty field does nothing, but it is still swallowed.
        if (!m_input->text().isEmpty())
            PlotNew();
        return true;
    default:
        // Unhandled keys return false, so the field receives them as usual.
        return false;
    }
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Returns directly, so key presses on the equation field never reach the base filter.
            return inputKeyDown(static_cast<QKeyEvent&>(*event));
        case QEvent::FocusIn:
            // Not for the focus that comes back with the window: the plane stays in view
            // until the user turns to the equation.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                ShowPad();
            break;
        case QEvent::MouseButtonPress:
            ShowPad();
            break;
        default:
            break;
        }
    } else if (watched == m_controls.widget("pbGraph")) {
        // Only presses on the canvas panel show its help; CanvasView lets them through to the
        // panel.
        if (event->type() == QEvent::MouseButtonPress)
            butler().ShowButlerText(qs(kCanvasClickHelp));
    } else if (event->type() == QEvent::FocusOut) {
        for (QLineEdit* field : m_fields) {
            if (watched == field) {
                NormaliseSettings();
                break;
            }
        }
    }
    // Everything except key presses on the equation field also passes to the base filter.
    return ToolboxWindow::eventFilter(watched, event);
}

} // namespace nuvra::graph::ui
