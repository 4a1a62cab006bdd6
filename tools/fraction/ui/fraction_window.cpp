#include "tools/fraction/ui/fraction_window.h"

#include "core/session.h"
#include "platform/clipboard.h"
#include "shell/ui/toolbox_context.h"

#include <QLabel>
#include <QPromise>
#include <QThreadPool>

#include <array>
#include <memory>
#include <utility>

namespace nuvra::tools::fraction::ui {

using kit::ControlKind;

namespace {

// clang-format off
constexpr std::array<kit::ControlSpec, 5> kControls{{
    {.name = "lbl_numerator", .kind = ControlKind::Label, .rect = {90, 345, 3030, 450},
     .hover = "Numerator of the fraction.", .role = kit::TextRole::Strong,
     .align = Qt::AlignCenter},
    // The fraction's bar; the pointer goes through to the window beneath.
    {.name = "fractionLine", .kind = ControlKind::Panel, .rect = {600, 825, 2040, 30},
     .clickThrough = true, .fill = kit::Fill::Rule},
    {.name = "lbl_denominator", .kind = ControlKind::Label, .rect = {90, 885, 3030, 450},
     .hover = "Denominator of the fraction.", .role = kit::TextRole::Strong,
     .align = Qt::AlignCenter},
    {.name = "ImgRefresh", .kind = ControlKind::Button, .rect = {3210, 360, 450, 450},
     .spoken = "Refresh", .hover = "Refresh the fraction.", .tooltip = "Refresh",
     .picture = art::Picture::Refresh},
    {.name = "ImgCopy", .kind = ControlKind::Button, .rect = {3210, 900, 450, 450},
     .spoken = "Copy", .hover = "Copy the fraction to Clipboard.", .tooltip = "Copy to Clipboard",
     .picture = art::Picture::Copy},
}};
// clang-format on

} // namespace

FractionWindow::FractionWindow(shell::ui::ToolboxContext& context)
    : ToolboxWindow(
          shell::toolboxSpec(shell::Toolbox::Fraction), context,
          {.close = "Close the Fraction Toolbox.", .window = "Convert decimals into fractions."}),
      m_controls(buildControls(kControls)), m_numerator(m_controls.as<QLabel>("lbl_numerator")),
      m_denominator(m_controls.as<QLabel>("lbl_denominator")),
      m_line(m_controls.widget("fractionLine"))
{
    m_line->hide();
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &FractionWindow::searchFinished);
    bind(
        "ImgRefresh", [this] { refresh(); }, shell::ui::After::Nothing);
    bind(
        "ImgCopy", [this] { copyFraction(); }, shell::ui::After::Nothing);
    render();
}

// A search still running finishes on its worker into a promise that nobody watches any more.
FractionWindow::~FractionWindow() = default;

void FractionWindow::render()
{
    ToolboxWindow::render();
    const std::string& shown = context().session.display.shown();
    if (m_wanted != shown)
        request(shown);
}

void FractionWindow::refresh()
{
    request(context().session.display.shown());
}

void FractionWindow::request(const std::string& shown)
{
    m_wanted = shown;
    // One search at a time: a newer text starts when the running one ends.
    if (!m_searching)
        startSearch();
}

void FractionWindow::startSearch()
{
    m_searching = m_wanted;
    auto promise = std::make_shared<QPromise<FractionTexts>>();
    m_watcher.setFuture(promise->future());
    promise->start();
    // The search is a function of its own copy of the text, so the worker shares nothing.
    QThreadPool::globalInstance()->start([promise, text = *m_searching] {
        promise->addResult(ShowFraction(text));
        promise->finish();
    });
}

void FractionWindow::searchFinished()
{
    const std::optional<std::string> searched = std::exchange(m_searching, std::nullopt);
    if (searched != m_wanted) {
        startSearch();
        return;
    }
    if (m_watcher.future().resultCount() == 0)
        return;
    const FractionTexts texts = m_watcher.result();
    m_numerator->setText(QString::fromStdString(texts.numerator));
    m_denominator->setText(QString::fromStdString(texts.denominator));
    m_line->setVisible(!texts.denominator.empty());
    emit fractionShown();
}

void FractionWindow::copyFraction()
{
    const std::string text = fractionClipboardText(
        {m_numerator->text().toStdString(), m_denominator->text().toStdString()});
    // An unreachable clipboard leaves the copy undone; there is nothing else to tell.
    static_cast<void>(context().clipboard.clear());
    static_cast<void>(context().clipboard.setText(text));
    context().showPopup(shell::PopupKind::Copy);
}

} // namespace nuvra::tools::fraction::ui
