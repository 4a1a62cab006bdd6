#include "shell/update_check.h"

#include "platform/desktop_shell.h"
#include "platform/web_client.h"
#include "updater/release_check.h"
#include "updater/version_settings.h"

namespace nuvra::shell {

using updater::UpdateFailure;
using updater::UpdateState;

UpdateCheck::UpdateCheck(updater::VersionSettings& settings, platform::WebClient& web,
                         platform::DesktopShell& desktop, updater::UpdateHost& host,
                         Places places, std::function<void()> endCalculator,
                         std::function<updater::CalendarTime()> clock)
    : m_settings(settings), m_web(web), m_desktop(desktop), m_host(host),
      m_places(std::move(places)), m_endCalculator(std::move(endCalculator)),
      m_clock(std::move(clock))
{
}

void UpdateCheck::load()
{
    m_settings.write(updater::kDownlinkKey, updater::kNoDownload);
    m_screen.shown = true;
    enter(UpdateState::Opening);
}

void UpdateCheck::pressCheck()
{
    if (!m_screen.checkButton)
        return;
    enter(UpdateState::Checking);
    m_host.startTimer(updater::UpdateTimer::Recheck);
}

void UpdateCheck::pressRecheck()
{
    // The window never offers Check again; a press is a check afresh.
    if (!m_screen.recheckButton)
        return;
    m_feed.version.clear();
    m_feed.build.clear();
    m_screen.message.clear();
    enter(UpdateState::Checking);
    m_host.startTimer(updater::UpdateTimer::Recheck);
}

void UpdateCheck::timerElapsed(updater::UpdateTimer timer)
{
    if (timer != updater::UpdateTimer::Recheck || m_screen.state != UpdateState::Checking)
        return;
    m_web.fetchPage(m_places.feedAddress,
                    [this](core::Result<std::string, platform::WebFailure> page) {
                        if (page)
                            feedRead(*page);
                        else
                            fail(UpdateFailure::NoConnection, page.error().detail);
                    });
}

void UpdateCheck::feedRead(const std::string& page)
{
    const updater::CheckResult result = updater::CheckRelease(page, m_settings, m_clock(), m_feed);
    switch (result.outcome) {
    case updater::CheckOutcome::NoCheck:
        fail(UpdateFailure::NoRelease, {});
        return;
    case updater::CheckOutcome::UpToDate:
        enter(UpdateState::UpToDate);
        return;
    case updater::CheckOutcome::UpdateAvailable:
        m_feed = result.feed;
        m_screen.message = result.message;
        enter(UpdateState::Available);
        return;
    }
}

void UpdateCheck::pressDownload()
{
    if (!m_screen.downloadButton)
        return;
    // Ending the calculator hands the download over; with no address, or none stored, or no
    // updater to take it, the calculator stays and says so.
    if (m_feed.link.empty()) {
        fail(UpdateFailure::NoInstaller, {});
        return;
    }
    if (!m_settings.write(updater::kDownlinkKey, m_feed.link)) {
        fail(UpdateFailure::SettingsNotStored, {});
        return;
    }
    if (!m_desktop.startProgram(m_places.updaterProgram, {})) {
        m_settings.write(updater::kDownlinkKey, updater::kNoDownload);
        fail(UpdateFailure::UpdaterNotStarted, {});
        return;
    }
    m_endCalculator();
}

void UpdateCheck::pressClose()
{
    if (m_screen.closeButton)
        m_host.closeWindow();
}

void UpdateCheck::pressCross()
{
    if (m_screen.crossEnabled)
        m_host.closeWindow();
}

void UpdateCheck::openChangelog()
{
    if (m_screen.changelog)
        m_desktop.openAddress(m_places.changelogAddress);
}

void UpdateCheck::fail(UpdateFailure failure, std::string detail)
{
    m_screen.failure = failure;
    m_screen.failureDetail = std::move(detail);
    enter(UpdateState::Error);
}

void UpdateCheck::enter(UpdateState state)
{
    updater::showState(m_screen, state, false);
    m_host.screenChanged();
}

} // namespace nuvra::shell
