/*
 * Sets the controls of each update state on a shared screen and carries the steps both programs'
 * flows have in common. Every change of state goes through enter, which rebuilds the screen's
 * flags with showState and then tells the host to redraw. A check waits one Recheck timer in
 * Checking; a subclass then reads the feed with readFeed and passes its result on to showAvailable
 * or fail.
 */
#include "updater/update_flow.h"

#include "platform/desktop_shell.h"
#include "platform/web_client.h"
#include "updater/release_check.h"

namespace nuvra::updater {

void showState(UpdateScreen& screen, UpdateState state, bool canRecheck)
{
    screen.state = state;
    // The failure and its detail survive only in Error, so fail must store them before entering
    // that state, as it does.
    if (state != UpdateState::Error) {
        screen.failure = UpdateFailure::None;
        screen.failureDetail.clear();
    }
    // Every flag is reset first, so each case turns on only what its state shows; going from
    // Available to Checking drops Download, the change log and the message.
    screen.closeButton = false;
    screen.downloadButton = false;
    screen.checkButton = false;
    screen.recheckButton = false;
    screen.changelog = false;
    screen.messageShown = false;
    screen.bottomStrip = true;
    screen.closePlace = ClosePlace::Rest;
    screen.crossEnabled = true;
    switch (state) {
    case UpdateState::Opening:
        screen.closeButton = true;
        screen.checkButton = true;
        break;
    case UpdateState::Checking:
        screen.crossEnabled = false;
        break;
    case UpdateState::Available:
        screen.downloadButton = true;
        screen.changelog = true;
        screen.messageShown = true;
        break;
    case UpdateState::UpToDate:
        screen.closeButton = true;
        screen.closePlace = ClosePlace::CheckPlace;
        break;
    case UpdateState::Error:
        screen.closeButton = true;
        screen.closePlace = ClosePlace::Corner;
        screen.recheckButton = canRecheck;
        screen.bottomStrip = false;
        break;
    case UpdateState::Downloading:
        screen.crossEnabled = false;
        // Progress restarts at 0 bytes of an unknown length (-1) until the first report arrives.
        screen.received = 0;
        screen.total = -1;
        break;
    }
}

UpdateFlowBase::UpdateFlowBase(UpdateServices services, std::string feedAddress,
                               std::string changelogAddress, bool canRecheck)
    : m_services(std::move(services)), m_feedAddress(std::move(feedAddress)),
      m_changelogAddress(std::move(changelogAddress)), m_canRecheck(canRecheck)
{
}

void UpdateFlowBase::pressCheck()
{
    // A press on a button the state does not show does nothing.
    if (!m_screen.checkButton)
        return;
    enter(UpdateState::Checking);
    m_services.host.startTimer(UpdateTimer::Recheck);
}

void UpdateFlowBase::pressRecheck()
{
    if (!m_screen.recheckButton)
        return;
    // A fresh reading; the installer's address is kept unless the feed names another.
    m_feed.version.clear();
    m_feed.build.clear();
    // Cleared so that an earlier release's message cannot reappear with the next result.
    m_screen.message.clear();
    enter(UpdateState::Checking);
    m_services.host.startTimer(UpdateTimer::Recheck);
}

void UpdateFlowBase::openChangelog()
{
    // The change log opens only while the state shows it, which is Available alone.
    if (m_screen.changelog)
        m_services.desktop.openAddress(m_changelogAddress);
}

void UpdateFlowBase::readFeed(std::function<void(const CheckResult&)> checked,
                              std::function<void(const platform::WebFailure&)> unreachable)
{
    // The callback captures this, so the flow must outlive the fetch.
    m_services.web.fetchPage(
        m_feedAddress, [this, checked = std::move(checked), unreachable = std::move(unreachable)](
                           core::Result<std::string, platform::WebFailure> page) {
            if (page)
                checked(CheckRelease(*page, m_services.settings, m_services.clock(), m_feed));
            else
                unreachable(page.error());
        });
}

void UpdateFlowBase::showAvailable(const CheckResult& result)
{
    // The feed values of the result replace those read before, so downloadLink then gives the
    // installer address this check found.
    m_feed = result.feed;
    m_screen.message = result.message;
    m_screen.shown = true;
    enter(UpdateState::Available);
}

void UpdateFlowBase::fail(UpdateFailure failure, std::string detail)
{
    // An error is always put on screen, even when the window was hidden.
    m_screen.shown = true;
    m_screen.failure = failure;
    m_screen.failureDetail = std::move(detail);
    enter(UpdateState::Error);
}

void UpdateFlowBase::enter(UpdateState state)
{
    showState(m_screen, state, m_canRecheck);
    m_services.host.screenChanged();
}

bool UpdateFlowBase::checkDue(UpdateTimer timer) const
{
    // A Recheck timer that elapses after the state has left Checking is ignored.
    return timer == UpdateTimer::Recheck && m_screen.state == UpdateState::Checking;
}

} // namespace nuvra::updater
