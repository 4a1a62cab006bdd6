/*
 * Shows an UpdateFlow's screen as a skinned Qt window and turns the user's input back into flow
 * calls. The controls are built once from a fixed table laid out in twips. setFlow wires the
 * buttons to flow actions, and the flow calls back through screenChanged, startTimer and
 * closeWindow. Each render reads the flow's UpdateScreen and sets visibility, placement, texts,
 * label sizes and focus from it, so the window keeps no update state beyond its two timers, a
 * placement flag and focus. paintEvent draws the emblem, progress bar and grip from the same
 * screen, and until a flow is set, rendering, painting, closing and timer events do nothing.
 */
#include "updater/ui/update_window.h"

#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "art/skin.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_helpers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <array>

namespace nuvra::updater::ui {

using kit::ControlKind;
using kit::ControlSpec;
using platform::twipsRect;

namespace {

// Buttons rest on one row; Download, Check and Check again share the right place.
constexpr platform::TwipsRect kCloseRest{130, 1900, 1200, 420};
// Download, Check and Check again all sit here; the screen's flags decide which are visible.
constexpr platform::TwipsRect kRightButton{3470, 1900, 1200, 420};
// Left edge 3240 clears the narrowed headline, which ends at 1110+2070=3180, and the right edge,
// 3240+1200=4440, stops short of the cross at 4470.
constexpr platform::TwipsRect kCloseCorner{3240, 240, 1200, 420};
// The headline beside the emblem: narrower while Close stands in the corner.
constexpr platform::TwipsRect kHeadline{1110, 300, 3250, 720};
constexpr platform::TwipsRect kHeadlineBesideClose{1110, 300, 2070, 720};
// The detail below it; it may take the place of the message, which an error does not show.
constexpr platform::TwipsRect kDetail{240, 1080, 4350, 460};
// Taller detail for screens without the message: 1080+780 reaches down over the message's band,
// which starts at 1440.
constexpr platform::TwipsRect kLongDetail{240, 1080, 4350, 780};
constexpr platform::TwipsRect kEmblem{240, 300, 720, 720};
constexpr platform::TwipsRect kProgressBar{240, 1560, 4350, 150};
// Full width along the bottom; paintEvent draws it there only when the bottom strip is shown.
constexpr platform::TwipsRect kGrip{0, 2355, 4830, 120};

// clang-format off
constexpr std::array kControls{
    ControlSpec{.name = "Closeb", .kind = ControlKind::Button, .rect = kCloseRest,
                .caption = "Close", .picture = art::Picture::TextButton},
    ControlSpec{.name = "Down", .kind = ControlKind::Button, .rect = kRightButton,
                .caption = "Download", .picture = art::Picture::TextButton},
    ControlSpec{.name = "Check", .kind = ControlKind::Button, .rect = kRightButton,
                .caption = "Check", .picture = art::Picture::TextButton},
    ControlSpec{.name = "Recheck", .kind = ControlKind::Button, .rect = kRightButton,
                .caption = "Check again", .picture = art::Picture::TextButton},
    ControlSpec{.name = "Changelog", .kind = ControlKind::Button, .rect = {1330, 1960, 2040, 300},
                .caption = "What's new", .picture = art::Picture::StripItem},
    ControlSpec{.name = "CurrVer", .kind = ControlKind::Label, .rect = {0, 1440, 4830, 400},
                .role = kit::TextRole::Accent, .align = Qt::AlignCenter, .wrap = true},
    ControlSpec{.name = "but", .kind = ControlKind::Button, .rect = {4470, 90, 330, 330},
                .spoken = "Close", .picture = art::Picture::Close},
    // The grip drags the window like the rest of its body.
    ControlSpec{.name = "bot", .kind = ControlKind::Panel, .rect = kGrip, .clickThrough = true},
    ControlSpec{.name = "stateLabel", .kind = ControlKind::Label, .rect = kHeadline,
                .role = kit::TextRole::Heading, .align = Qt::AlignLeft | Qt::AlignVCenter,
                .wrap = true},
    ControlSpec{.name = "detailLabel", .kind = ControlKind::Label, .rect = kDetail,
                .role = kit::TextRole::Detail, .align = Qt::AlignLeft | Qt::AlignTop, .wrap = true},
};
// clang-format on

art::UpdatePicture pictureOf(UpdateState state)
{
    // Maps each flow state to its emblem; the return after the switch covers values outside the
    // enum.
    switch (state) {
    case UpdateState::Opening:
        return art::UpdatePicture::Front;
    case UpdateState::Checking:
        return art::UpdatePicture::Checking;
    case UpdateState::Available:
        return art::UpdatePicture::Available;
    case UpdateState::UpToDate:
        return art::UpdatePicture::UpToDate;
    case UpdateState::Error:
        return art::UpdatePicture::Error;
    case UpdateState::Downloading:
        return art::UpdatePicture::Downloading;
    }
    return art::UpdatePicture::Front;
}

QString failureHeadline(UpdateFailure failure)
{
    // None shares the connection headline, so an Error screen without a failure still gets one,
    // and the two start-up failures share a headline too.
    switch (failure) {
    case UpdateFailure::None:
    case UpdateFailure::NoConnection:
        return QStringLiteral("The update server could not be reached");
    case UpdateFailure::NoRelease:
        return QStringLiteral("The update server sent no release");
    case UpdateFailure::NoInstaller:
        return QStringLiteral("The update server named no installer");
    case UpdateFailure::DownloadFailed:
        return QStringLiteral("The download failed");
    case UpdateFailure::SettingsNotStored:
    case UpdateFailure::UpdaterNotStarted:
        return QStringLiteral("The download could not be started");
    }
    return {};
}

QString failureDetail(const UpdateScreen& screen)
{
    const QString said = QString::fromStdString(screen.failureDetail);
    // A detail from the flow gets ". " appended, so "Connection refused" leads into the advice; an
    // empty detail adds nothing.
    const QString reason = said.isEmpty() ? QString() : said + QStringLiteral(". ");
    switch (screen.failure) {
    case UpdateFailure::None:
    case UpdateFailure::NoConnection:
        return reason + QStringLiteral("Check the connection and try again later.");
    case UpdateFailure::NoRelease:
        return reason + QStringLiteral("Its page holds no version; try again later.");
    case UpdateFailure::NoInstaller:
        return reason + QStringLiteral("Nothing was downloaded.");
    case UpdateFailure::DownloadFailed:
        return reason + QStringLiteral("Nothing was installed; the updater tries again when it "
                                       "next starts.");
    case UpdateFailure::SettingsNotStored:
        return reason + QStringLiteral("Nuvra could not store the installer's address for the "
                                       "updater.");
    case UpdateFailure::UpdaterNotStarted:
        return reason + QStringLiteral("The updater program could not be started.");
    }
    return reason;
}

} // namespace

UpdateWindow::UpdateWindow()
    : SkinWindow("upd8", QStringLiteral("Updater"), kit::WindowLayer::Toolbox)
{
    // Lets paintEvent leave parts of the window see-through; the size is set in twips from the
    // window's own constants.
    setAttribute(Qt::WA_TranslucentBackground);
    setSizeTwips(kWidthTwips, kHeightTwips);

    m_controls = kit::buildControls(*this, kControls, m_help);
    m_headline = m_controls.as<QLabel>("stateLabel");
    m_detail = m_controls.as<QLabel>("detailLabel");
    auto* message = m_controls.as<QLabel>("CurrVer");
    // Plain text keeps flow-supplied text, such as a server's message, from being read as
    // rich-text markup.
    for (QLabel* label : {m_headline, m_detail, message})
        label->setTextFormat(Qt::PlainText);
    // The cross, Escape and the window manager's close go the flow's way: while a download
    // runs there is no closing.
    setCloseControl(*m_controls.button("but"));
    connect(this, &SkinWindow::closeRequested, this, [this] {
        if (m_flow)
            m_flow->pressCross();
    });

    // The window is used from the keyboard too: Tab between the buttons, Space presses.
    for (const char* name : {"Down", "Check", "Recheck", "Closeb", "Changelog", "but"})
        m_controls.widget(name)->setFocusPolicy(Qt::StrongFocus);

    // Both timers are single-shot with the same interval, and their timeouts reach the flow only
    // once one is set.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(kTimerMs);
    m_launch.setSingleShot(true);
    m_launch.setInterval(kTimerMs);
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (m_flow)
            m_flow->timerElapsed(UpdateTimer::Recheck);
    });
    connect(&m_launch, &QTimer::timeout, this, [this] {
        if (m_flow)
            m_flow->timerElapsed(UpdateTimer::Launch);
    });
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::setFlow(UpdateFlow& flow)
{
    m_flow = &flow;
    // Each button's clicked signal calls the given member on m_flow when clicked; connections add
    // up, so a second setFlow would run each action twice per click.
    const auto press = [this](const char* name, void (UpdateFlow::*action)()) {
        connect(m_controls.button(name), &QAbstractButton::clicked, this,
                [this, action] { (m_flow->*action)(); });
    };
    press("Down", &UpdateFlow::pressDownload);
    press("Check", &UpdateFlow::pressCheck);
    press("Recheck", &UpdateFlow::pressRecheck);
    press("Closeb", &UpdateFlow::pressClose);
    press("Changelog", &UpdateFlow::openChangelog);
    // Renders at once so the window matches the flow's current screen.
    render();
}

void UpdateWindow::screenChanged()
{
    render();
}

void UpdateWindow::startTimer(UpdateTimer timer)
{
    (timer == UpdateTimer::Recheck ? m_recheck : m_launch).start();
}

void UpdateWindow::closeWindow()
{
    // Marks the window as closing for good first, so any later render returns early, and stops
    // Recheck so no late check reaches the flow.
    closeForGood();
    m_recheck.stop();
    hide();
    emit closed();
}

QString UpdateWindow::headline() const
{
    return m_headline->text();
}

QString UpdateWindow::detail() const
{
    return m_detail->text();
}

void UpdateWindow::render()
{
    if (!m_flow || closingForGood())
        return;
    const UpdateScreen& screen = m_flow->screen();
    // Taken before controls are hidden, to decide at the end whether focus must move.
    QWidget* hadFocus = focusWidget();

    auto* close = m_controls.button("Closeb");
    close->setVisible(screen.closeButton);
    // Close has three fixed places; which one the screen names decides where it is shown.
    switch (screen.closePlace) {
    case ClosePlace::Rest:
        close->place(kCloseRest);
        break;
    case ClosePlace::CheckPlace:
        close->place(kRightButton);
        break;
    case ClosePlace::Corner:
        close->place(kCloseCorner);
        break;
    }
    m_controls.widget("Down")->setVisible(screen.downloadButton);
    m_controls.widget("Check")->setVisible(screen.checkButton);
    m_controls.widget("Recheck")->setVisible(screen.recheckButton);
    m_controls.widget("Changelog")->setVisible(screen.changelog);
    m_controls.widget("bot")->setVisible(screen.bottomStrip);
    // A cross that cannot close is not shown at all (while checking or downloading).
    m_controls.widget("but")->setEnabled(screen.crossEnabled);
    m_controls.widget("but")->setVisible(screen.crossEnabled);
    auto* message = m_controls.as<QLabel>("CurrVer");
    message->setText(QString::fromStdString(screen.message));
    message->setVisible(screen.messageShown);

    QString headline;
    QString detail;
    // Each state picks a headline and, where it has one, a detail; Checking and Available leave
    // the detail empty, which hides it below.
    switch (screen.state) {
    case UpdateState::Opening:
        headline = QStringLiteral("Updates for Nuvra");
        detail = QStringLiteral("Check looks on the update server for a newer release.");
        break;
    case UpdateState::Checking:
        headline = QStringLiteral("Checking for updates\u2026");
        break;
    case UpdateState::Available:
        headline = QStringLiteral("A newer Nuvra is out");
        break;
    case UpdateState::UpToDate:
        headline = QStringLiteral("Nuvra is up to date");
        detail = QStringLiteral("This is the newest release.");
        break;
    case UpdateState::Error:
        headline = failureHeadline(screen.failure);
        detail = failureDetail(screen);
        break;
    case UpdateState::Downloading: {
        headline = QStringLiteral("Downloading\u2026");
        const QLocale locale;
        // With no bytes yet the detail says it is waiting; with a known total, 50 of 200 bytes
        // adds 50*100/200 = 25 as the percentage, rounded down by integer division.
        detail = screen.received == 0 ? QStringLiteral("Waiting for the update server\u2026")
                                      : locale.formattedDataSize(screen.received);
        if (screen.total > 0)
            detail = QStringLiteral("%1 of %2 (%3 %)")
                         .arg(detail, locale.formattedDataSize(screen.total))
                         .arg(screen.received * 100 / screen.total);
        break;
    }
    }
    // Texts are set only when they change, so repeated renders of the same screen leave the labels
    // alone.
    if (m_headline->text() != headline)
        m_headline->setText(headline);
    if (m_detail->text() != detail)
        m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
    // The headline narrows only when Close is both shown and in the corner, keeping the two apart.
    const bool cornerClose = screen.closeButton && screen.closePlace == ClosePlace::Corner;
    m_headline->setGeometry(twipsRect(cornerClose ? kHeadlineBesideClose : kHeadline));
    m_detail->setGeometry(twipsRect(screen.messageShown ? kDetail : kLongDetail));
    update();

    // Every control is already updated before this check, so a hidden window is current when a
    // later screen shows it.
    if (!screen.shown) {
        hide();
        return;
    }
    // Centred only the first time it is shown; later shows keep the place the user dragged it to.
    if (!m_placed) {
        m_placed = true;
        centre();
    }
    const bool appearing = !isVisible();
    if (appearing) {
        show();
        raise();
        activateWindow();
    }
    // The keyboard goes to what the state offers first, unless it rests on a control still
    // there.
    if (appearing || !hadFocus || !hadFocus->isVisible() || !hadFocus->isEnabled()) {
        if (QWidget* primary = primaryButton())
            primary->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
}

QWidget* UpdateWindow::primaryButton() const
{
    // The first one visible to the window wins, in this order; the cross and What's new never take
    // first focus.
    for (const char* name : {"Down", "Check", "Recheck", "Closeb"}) {
        QWidget* button = m_controls.widget(name);
        if (button->isVisibleTo(this))
            return button;
    }
    return nullptr;
}

void UpdateWindow::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Puts the window's centre on the centre of the available area, which leaves out taskbars and
    // docks.
    move(area.center() - rect().center());
}

void UpdateWindow::paintEvent(QPaintEvent*)
{
    if (!m_flow)
        return;
    const UpdateScreen& screen = m_flow->screen();
    QPainter painter(this);
    // -1 is passed when the total is unknown; otherwise the fraction received, so 50 of 200 gives
    // 0.25.
    const qreal progress =
        screen.total > 0 ? static_cast<qreal>(screen.received) / screen.total : -1.0;
    // Unannounced lengths move the stripes by one turn per megabyte received.
    const qreal phase = static_cast<qreal>(screen.received % (1 << 20)) / (1 << 20);
    // An empty rectangle is passed for the grip unless the bottom strip is shown.
    art::paintUpdateWindow(painter, rect(), pictureOf(screen.state), twipsRect(kEmblem),
                           twipsRect(kProgressBar), progress, phase,
                           screen.bottomStrip ? QRectF(twipsRect(kGrip)) : QRectF());
}

void UpdateWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press anywhere on the body, including the click-through grip, drags the window.
    if (event->button() == Qt::LeftButton)
        platform::DragWindow(*this);
}

void UpdateWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the focused button if it can be pressed, otherwise the primary button, and
        // is consumed either way.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
            button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
        if (auto* primary = qobject_cast<QAbstractButton*>(primaryButton()))
            primary->click();
        return;
    default:
        // Other keys, Escape among them, are handled by SkinWindow.
        SkinWindow::keyPressEvent(event);
    }
}

} // namespace nuvra::updater::ui
