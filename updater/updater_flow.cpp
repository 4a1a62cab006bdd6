#include "updater/updater_flow.h"

#include "platform/desktop_shell.h"
#include "platform/web_client.h"
#include "updater/release_check.h"
#include "updater/update_places.h"
#include "updater/version_settings.h"

#include <system_error>

namespace nuvra::updater {

UpdaterFlow::UpdaterFlow(VersionSettings& settings, platform::WebClient& web,
                         platform::DesktopShell& desktop, UpdateHost& host, UpdaterPlaces places,
                         std::function<CalendarTime()> clock)
    : m_settings(settings), m_web(web), m_desktop(desktop), m_host(host),
      m_places(std::move(places)), m_clock(std::move(clock))
{
}

void UpdaterFlow::load()
{
    const std::string downlink = m_settings.read(kDownlinkKey, kNoDownload);
    m_downloadMode = downlink != kNoDownload;
    if (m_downloadMode) {
        m_feed.link = downlink;
        startDownload();
        return;
    }
    // A silent check: the window stays hidden unless the feed names a newer release.
    m_screen.shown = false;
    readFeed(true);
}

void UpdaterFlow::readFeed(bool atLoad)
{
    m_web.fetchPage(m_places.feedAddress,
                    [this, atLoad](core::Result<std::string, platform::WebFailure> page) {
                        if (page)
                            feedRead(*page, atLoad);
                        else if (atLoad)
                            close();
                        else
                            fail(UpdateFailure::NoConnection, page.error().detail);
                    });
}

void UpdaterFlow::feedRead(const std::string& page, bool atLoad)
{
    const CheckResult result = CheckRelease(page, m_settings, m_clock(), m_feed);
    switch (result.outcome) {
    case CheckOutcome::NoCheck:
        if (atLoad)
            close();
        else
            fail(UpdateFailure::NoRelease, {});
        return;
    case CheckOutcome::UpToDate:
        close();
        return;
    case CheckOutcome::UpdateAvailable:
        m_feed = result.feed;
        m_screen.message = result.message;
        m_screen.shown = true;
        enter(UpdateState::Available);
        return;
    }
}

void UpdaterFlow::pressDownload()
{
    if (m_screen.state == UpdateState::Available && m_screen.downloadButton)
        startDownload();
}

void UpdaterFlow::startDownload()
{
    m_screen.shown = true;
    enter(UpdateState::Downloading);
    if (m_feed.link.empty()) {
        fail(UpdateFailure::NoInstaller, {});
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(m_places.downloadFolder, error);
    m_installer = m_places.downloadFolder / InstallerFileName(m_feed.link);
    m_web.download(
        m_feed.link, m_installer,
        [this](std::int64_t received, std::int64_t total) {
            m_screen.received = received;
            m_screen.total = total;
            m_host.screenChanged();
        },
        [this](core::Result<void, platform::WebFailure> done) {
            if (!done) {
                downloadFailed(done.error());
                return;
            }
            // Handed over: the next start is a check again.
            m_settings.write(kDownlinkKey, kNoDownload);
            m_screen.shown = false;
            m_launchDue = true;
            m_host.screenChanged();
            m_host.startTimer(UpdateTimer::Launch);
        });
}

void UpdaterFlow::downloadFailed(const platform::WebFailure& failure)
{
    // "Downlink" keeps the address, so the next start tries again.
    fail(UpdateFailure::DownloadFailed, failure.detail);
}

void UpdaterFlow::pressCheck()
{
    if (!m_screen.checkButton)
        return;
    enter(UpdateState::Checking);
    m_host.startTimer(UpdateTimer::Recheck);
}

void UpdaterFlow::pressRecheck()
{
    if (!m_screen.recheckButton)
        return;
    // A fresh reading; the installer's address is kept unless the feed names another.
    m_feed.version.clear();
    m_feed.build.clear();
    m_screen.message.clear();
    enter(UpdateState::Checking);
    m_host.startTimer(UpdateTimer::Recheck);
}

void UpdaterFlow::timerElapsed(UpdateTimer timer)
{
    if (timer == UpdateTimer::Recheck) {
        if (m_screen.state == UpdateState::Checking)
            readFeed(false);
        return;
    }
    if (!m_launchDue)
        return;
    m_launchDue = false;
    m_desktop.openFile(m_installer);
    m_host.closeWindow();
}

void UpdaterFlow::pressClose()
{
    if (m_screen.closeButton)
        close();
}

void UpdaterFlow::pressCross()
{
    if (m_screen.crossEnabled)
        close();
}

void UpdaterFlow::close()
{
    // The calculator ended to hand the download over; it comes back when the user gives up.
    // Started for a check, the updater leaves the calculator as it is.
    if (m_downloadMode)
        m_desktop.startProgram(m_places.calculator.string(), {});
    m_host.closeWindow();
}

void UpdaterFlow::openChangelog()
{
    if (m_screen.changelog)
        m_desktop.openAddress(m_places.changelogAddress);
}

void UpdaterFlow::fail(UpdateFailure failure, std::string detail)
{
    m_screen.shown = true;
    m_screen.failure = failure;
    m_screen.failureDetail = std::move(detail);
    enter(UpdateState::Error);
}

void UpdaterFlow::enter(UpdateState state)
{
    showState(m_screen, state, true);
    m_host.screenChanged();
}

} // namespace nuvra::updater
