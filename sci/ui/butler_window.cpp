/*
 * Shows one line of help fed by the butler channel and, below it, the operand strip. The strip's
 * state lives in the science state's operandStrip, and the window keeps none of its own. Keys on
 * the entry field and on the continue button are caught in eventFilter, and edited text is passed
 * on as a paste; each of these reaches the strip model. Then render or afterStripChange reads the
 * strip's view back and sets visibility, texts, height and focus from it. A cover painted with the
 * window title lies over everything for kCoverMs after construction, and hiding the window tells
 * the strip through hideWindow.
 */
#include "sci/ui/butler_window.h"

#include "art/kit/butler_channel.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "art/skin.h"
#include "core/session.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/ui/toolbox_context.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace nuvra::sci::ui {

using kit::ControlKind;
using kit::qs;
using platform::twipsToPixels;
using Pic = art::Picture;

namespace {

// Without a strip the window is only its title bar and the help line.
constexpr int kHeightWithoutStripTwips = 790;
constexpr std::string_view kHelpDescription = "What the pointer is over";
constexpr std::string_view kBarText =
    "Butler displays the function of each element you hover over.";

// A rect at the origin with a mode panel's own size, so each click label placed with it as a child
// of its panel covers the whole panel.
constexpr platform::TwipsRect kModePanel{0, 0, 3150, 540};

// The window: the title bar, the help panel abt with its label o, and below it the strip: the
// four mode panels (one shown), the entry field, the three indicators and the continue button.
// clang-format off
constexpr auto kControls = std::to_array<kit::ControlSpec>({
    {.name = "main", .kind = ControlKind::Panel, .rect = {0, 230, 5100, 1180}, .hover = kBarText},
    {.name = "wm_bar", .kind = ControlKind::Panel, .rect = {0, 0, 4700, 230}, .hover = kBarText},
    {.name = "abt", .kind = ControlKind::Panel, .rect = {150, 290, 4800, 450}},
    {.name = "raisex", .kind = ControlKind::Panel, .rect = {150, 790, 3150, 540}},
    {.name = "rootx", .kind = ControlKind::Panel, .rect = {150, 790, 3150, 540}},
    {.name = "per", .kind = ControlKind::Panel, .rect = {150, 790, 3150, 540}},
    {.name = "TAXFR", .kind = ControlKind::Panel, .rect = {150, 790, 3150, 540}},
    {.name = "txt", .kind = ControlKind::Field, .rect = {3360, 880, 780, 360}, .spoken = "n",
     .role = kit::TextRole::Entry},
    {.name = "await", .kind = ControlKind::Picture, .rect = {4200, 895, 330, 330},
     .spoken = "Waiting for n", .picture = Pic::Waiting},
    {.name = "err_notif", .kind = ControlKind::Picture, .rect = {4200, 895, 330, 330},
     .spoken = "Not a number", .picture = Pic::Invalid},
    {.name = "done", .kind = ControlKind::Picture, .rect = {4200, 895, 330, 330},
     .spoken = "Result delivered", .picture = Pic::Done},
    {.name = "cont", .kind = ControlKind::Button, .rect = {4590, 865, 390, 390}, .caption = "OK",
     .picture = Pic::TextButton},
    // The instruction texts and prompts of the four mode panels.
    {.name = "raisexText", .kind = ControlKind::Label, .rect = {150, 790, 2700, 540},
     .role = kit::TextRole::Hint, .wrap = true, .clickThrough = true},
    {.name = "rootxText", .kind = ControlKind::Label, .rect = {150, 790, 2700, 540},
     .role = kit::TextRole::Hint, .wrap = true, .clickThrough = true},
    {.name = "perText", .kind = ControlKind::Label, .rect = {150, 790, 2700, 540},
     .role = kit::TextRole::Hint, .wrap = true, .clickThrough = true},
    {.name = "TAXFRText", .kind = ControlKind::Label, .rect = {150, 790, 2700, 540},
     .role = kit::TextRole::Hint, .wrap = true, .clickThrough = true},
    {.name = "prompt", .kind = ControlKind::Label, .rect = {2880, 880, 450, 360},
     .role = kit::TextRole::Strong, .align = Qt::AlignRight | Qt::AlignVCenter},
    {.name = "o", .kind = ControlKind::Label, .rect = {150, 290, 4800, 450},
     .role = kit::TextRole::Body, .align = Qt::AlignLeft | Qt::AlignVCenter, .wrap = true},
    {.name = "cvr", .kind = ControlKind::Panel, .rect = {0, 0, 5100, 1410}, .clickThrough = true},
    // Empty labels over the mode panels: a press on the panel's picture puts the caret into the
    // entry field.
    {.name = "lblrx", .kind = ControlKind::Label, .rect = kModePanel, .parent = "raisex"},
    {.name = "lblrtx", .kind = ControlKind::Label, .rect = kModePanel, .parent = "rootx"},
    {.name = "lblper", .kind = ControlKind::Label, .rect = kModePanel, .parent = "per"},
    {.name = "lbltax", .kind = ControlKind::Label, .rect = kModePanel, .parent = "TAXFR"},
});
// clang-format on

struct ModePanel {
    // The value of the strip view's panel that selects this row.
    OperandMode mode;
    // Control name of the panel shown for the mode; its lbl child labels take the presses that
    // focus the entry.
    std::string_view panel;
    // Control name of the label that holds the mode's instruction text.
    std::string_view text;
};

// Links each operand mode to its controls; the constructor fills the instruction labels from it,
// and render shows only the row whose mode equals the view's panel.
constexpr std::array<ModePanel, 4> kModePanels{{
    {OperandMode::Power, "raisex", "raisexText"},
    {OperandMode::Root, "rootx", "rootxText"},
    {OperandMode::Percent, "per", "perText"},
    {OperandMode::TaxRate, "TAXFR", "TAXFRText"},
}};

} // namespace

// The butlerChecked callback is kept and asked at every apply and every visibility request, so the
// menu's current check is read each time rather than stored.
ButlerWindow::ButlerWindow(shell::ui::ToolboxContext& context, ScienceState& science,
                           std::function<bool()> butlerChecked)
    : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Butler), context,
                    {.close = "Close the Butler bar."}),
      m_science(science), m_butlerChecked(std::move(butlerChecked)),
      m_controls(buildControls(kControls))
{
    m_help = m_controls.as<QLabel>("o");
    // A listener hears the help itself; the description says what the line is.
    m_help->setAccessibleDescription(qs(kHelpDescription));
    // A window made after the channel has already shown text starts with that last text; only when
    // no text has been shown yet does it start with the welcome.
    m_help->setText(butler().lastText().isEmpty() ? qs(kWelcomeText) : butler().lastText());
    // From here on, every text the channel shows replaces the help line directly.
    connect(&butler(), &kit::ButlerChannel::textShown, m_help, &QLabel::setText);

    for (const ModePanel& mode : kModePanels) {
        auto* text = m_controls.as<QLabel>(mode.text);
        text->setText(qs(operandModeTexts(mode.mode).instruction));
        text->setAccessibleDescription(qs(operandModeTexts(mode.mode).instruction));
        // Every QLabel under the panel gets the filter; eventFilter turns a press on one whose
        // name starts with lbl into focus on the entry field.
        for (QLabel* click : m_controls.widget(mode.panel)->findChildren<QLabel*>())
            click->installEventFilter(this);
    }

    m_entry = m_controls.as<QLineEdit>("txt");
    // eventFilter swallows every key press on the field except Tab and Backtab, so QLineEdit never
    // edits itself from keys; the strip owns the text and render writes it back.
    m_entry->installEventFilter(this);
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->setAcceptDrops(false);
    // Text that comes other than by keys (a middle-click paste, an input method) is a paste.
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The whole edited text goes to the strip, and render then sets the field from the strip's
        // entryText, so the field shows whatever the strip kept; setText does not emit textEdited,
        // so that write does not come back here.
        m_science.operandStrip.pasteText(text.toStdString());
        render();
    });

    kit::SkinButton* cont = m_controls.button("cont");
    cont->setFocusPolicy(Qt::StrongFocus);
    // The filter sends Enter on the focused button to pressEnterOnContinue instead of clicking it.
    cont->installEventFilter(this);
    // Bound with After::Nothing because ApplyOperand finishes the command itself.
    bind(
        "cont", [this] { ApplyOperand(ApplyTrigger::ContinueButton); }, shell::ui::After::Nothing);

    // The cover shows at creation, then gives way to the window as the caller wanted it.
    m_cover = m_controls.widget("cvr");
    m_cover->installEventFilter(this);
    // Raised above every other control while it shows; its painting is done in eventFilter.
    m_cover->raise();
    // The cover is the timer's context object, so the hide is dropped if the cover is destroyed
    // first.
    QTimer::singleShot(kCoverMs, m_cover, &QWidget::hide);
    // Raised after the cover so the close button stays above it and usable during the cover time.
    closeButton().raise();
    render();
}

// The screen width is ignored: the window's left edge goes 3080 twips right of the frame's left
// edge with the tops aligned, so a frame at (1000, 600) places it at (4080, 600).
platform::TwipsPoint ButlerWindow::firstPlace(platform::TwipsPoint frame, int) const
{
    // Always beside the frame on the right, whatever the side of the other toolboxes.
    return {frame.left + 3080, frame.top};
}

bool ButlerWindow::coverShown() const
{
    // True from construction until the cover timer fires.
    return !m_cover->isHidden();
}

void ButlerWindow::render()
{
    // Everything below is derived from this view; nothing is kept between calls.
    const StripView& view = m_science.operandStrip.view();
    for (const ModePanel& mode : kModePanels) {
        const bool shown = view.panel == mode.mode;
        m_controls.widget(mode.panel)->setVisible(shown);
        m_controls.widget(mode.text)->setVisible(shown);
        if (shown) {
            // Only the shown mode sets the prompt and the entry's spoken name and description;
            // with no panel they stay as the last shown mode left them.
            const OperandModeTexts texts = operandModeTexts(mode.mode);
            m_controls.as<QLabel>("prompt")->setText(qs(texts.prompt));
            // The tax-rate mode is spoken as Tax %, and every other mode as n.
            m_entry->setAccessibleName(mode.mode == OperandMode::TaxRate ? "Tax %" : "n");
            m_entry->setAccessibleDescription(qs(texts.instruction));
        }
    }
    // The prompt needs both a chosen mode and a shown entry.
    m_controls.widget("prompt")->setVisible(view.panel.has_value() && view.entryShown);
    const QString entry = QString::fromStdString(m_science.operandStrip.entryText());
    // Writing only when the text differs keeps the caret and selection from being reset on every
    // render.
    if (m_entry->text() != entry)
        m_entry->setText(entry);
    if (view.entrySelected)
        m_entry->selectAll();
    m_entry->setVisible(view.entryShown);
    m_controls.widget("await")->setVisible(view.awaitShown);
    m_controls.widget("done")->setVisible(view.doneShown);
    // The error and done pictures share one place, so done wins when both are set.
    m_controls.widget("err_notif")->setVisible(view.errorShown && !view.doneShown);
    m_controls.widget("cont")->setVisible(view.continueShown);
    m_controls.widget("abt")->setVisible(view.helpPanelShown);
    m_help->setVisible(view.helpPanelShown);
    // The strip counts as open with a panel, a result or an error; a closed strip leaves the
    // 790-twip window of title bar and help line.
    const bool stripOpen = view.panel.has_value() || view.doneShown || view.errorShown;
    setFixedHeight(twipsToPixels(stripOpen ? spec().heightTwips : kHeightWithoutStripTwips));
    // Repaints so paintEvent can add or drop the strip's band.
    update();
}

void ButlerWindow::afterStripChange()
{
    // Renders first so the entry's visibility is current when focus is chosen below.
    render();
    const StripView& view = m_science.operandStrip.view();
    // The window is asked to show when the strip wants it or the Butler menu command is checked,
    // and to hide only when neither holds.
    emit visibilityRequested(view.windowShown || m_butlerChecked());
    switch (view.focus) {
    case StripFocus::Entry:
        // Entry focus is skipped while the entry is hidden.
        if (view.entryShown)
            FocusOperandEntry();
        break;
    case StripFocus::ContinueButton:
        // The window is activated first so the keyboard focus given to the button lands in this
        // window.
        activateWindow();
        m_controls.widget("cont")->setFocus(Qt::OtherFocusReason);
        break;
    case StripFocus::Elsewhere:
        break;
    }
}

void ButlerWindow::OpenOperandStrip(OperandMode mode)
{
    // The strip is opened with the current tax rate alongside the mode; afterStripChange then
    // shows and focuses what the new view asks for.
    m_science.operandStrip.OpenOperandStrip(mode, m_science.taxRate);
    afterStripChange();
}

void ButlerWindow::ApplyOperand(ApplyTrigger trigger)
{
    // The strip applies its entry with the session, the trigger and the Butler check; the window
    // then follows the new view and ends the command.
    m_science.operandStrip.ApplyOperand(context().session, m_science.taxRate, trigger,
                                        m_butlerChecked());
    afterStripChange();
    finishCommand(shell::ui::After::Command);
}

void ButlerWindow::FocusOperandEntry()
{
    // Whether focusField selects the text follows the view's entrySelected flag.
    focusField(*m_entry, m_science.operandStrip.view().entrySelected);
}

void ButlerWindow::typeIntoEntry(QKeyEvent& event)
{
    OperandStrip& strip = m_science.operandStrip;
    if (event.matches(QKeySequence::Paste)) {
        // Paste reads the clipboard only when QApplication returns one, and hands its whole text
        // to the strip.
        if (const QClipboard* clipboard = QApplication::clipboard())
            strip.pasteText(clipboard->text().toStdString());
    } else if (event.key() == Qt::Key_Backspace) {
        // Backspace carries no text character of its own, so it is mapped to '\b' before the
        // general case below.
        strip.typeKey('\b');
    } else if (event.text().size() == 1) {
        // Only single-character keys are typed, and QChar::toLatin1 gives 0 for a character
        // outside Latin-1; keys with no text or longer text are dropped, though render still runs.
        strip.typeKey(event.text().at(0).toLatin1());
    }
    render();
}

bool ButlerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The cover is painted here instead of by its own widget: the window body first, then the
    // window title centred in 13-point bold accent; returning true skips the cover's default
    // painting.
    if (watched == m_cover && event->type() == QEvent::Paint) {
        QPainter painter(m_cover);
        paintBody(painter, m_cover->rect(), {}, {});
        QFont font = painter.font();
        font.setPointSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(art::palette::accent());
        painter.drawText(m_cover->rect(), Qt::AlignCenter, windowTitle());
        return true;
    }
    // Any press on an object whose name starts with lbl (the click labels over the mode panels) is
    // consumed and moves focus to the entry.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName().startsWith("lbl")) {
        FocusOperandEntry();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return ToolboxWindow::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Enter applies, every other key except Tab and Backtab is typed through the strip, and the
    // key is consumed so QLineEdit never handles it.
    if (watched == m_entry) {
        // Tab and Shift+Tab move on; every other key goes through the strip's filter.
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
            return false;
        if (enter)
            ApplyOperand(ApplyTrigger::EnterKey);
        else
            typeIntoEntry(key);
        return true;
    }
    // Enter on the continue button is not a click: it goes to pressEnterOnContinue, and the window
    // then follows the strip's new view.
    if (watched == m_controls.widget("cont") && enter) {
        m_science.operandStrip.pressEnterOnContinue(m_butlerChecked());
        afterStripChange();
        return true;
    }
    return ToolboxWindow::eventFilter(watched, event);
}

void ButlerWindow::hideEvent(QHideEvent* event)
{
    // Hidden, the strip keeps its state for the next showing.
    m_science.operandStrip.hideWindow();
    // The strip is told before the base class handles the hide.
    ToolboxWindow::hideEvent(event);
}

void ButlerWindow::paintEvent(QPaintEvent* event)
{
    // The base paints the body first, so the band is drawn over it.
    ToolboxWindow::paintEvent(event);
    // main_cont while a strip is open: the strip's band is lit.
    if (m_science.operandStrip.view().panel || m_science.operandStrip.view().doneShown) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor band = art::palette::accent();
        band.setAlpha(28);
        painter.setPen(Qt::NoPen);
        painter.setBrush(band);
        // The band's rect is given in twips and converted by twipsRect, with 5-pixel corner radii;
        // an error without a panel or a result gets no band.
        painter.drawRoundedRect(QRectF(platform::twipsRect(90, 770, 4920, 580)), 5, 5);
    }
}

} // namespace nuvra::sci::ui
