/*
 * Runs the updater program. load chooses download mode when "Downlink" holds an address, and a
 * hidden check otherwise. A check ends in Available, an error or the end of the program; a
 * download is saved into the download folder while progress reaches the host, then a Launch timer
 * opens the installer and closes the window. close starts the calculator again only in download
 * mode.
 */
#include "updater/updater_flow.h"

#include "platform/desktop_shell.h"
#include "platform/web_client.h"
#include "updater/release_check.h"
#include "updater/update_places.h"
#include "updater/version_settings.h"

#include <system_error>

namespace nuvra::updater {

UpdaterFlow::UpdaterFlow(UpdateServices services, UpdaterPlaces places)
    : UpdateFlowBase(std::move(services), places.feedAddress, places.changelogAddress, true),
      m_places(std::move(places))
{
}

void UpdaterFlow::load()
{
    // A missing key reads as "0", so a start without a stored address runs a check.
    const std::string downlink = m_services.settings.read(kDownlinkKey, kNoDownload);
    m_downloadMode = downlink != kNoDownload;
    if (m_downloadMode) {
        m_feed.link = downlink;
        startDownload();
        return;
    }
    // A silent check: the window stays hidden unless the feed names a newer release.
    m_screen.shown = false;
    check(true);
}

void UpdaterFlow::check(bool silent)
{
    readFeed(
        [this, silent](const CheckResult& result) {
            // Up to date always ends the program; any other outcome ends it silently at load, but
            // shows NoRelease when the user asked.
            if (result.outcome == CheckOutcome::UpdateAvailable)
                showAvailable(result);
            else if (result.outcome == CheckOutcome::UpToDate || silent)
                close();
            else
                fail(UpdateFailure::NoRelease, {});
        },
        [this, silent](const platform::WebFailure& failure) {
            if (silent)
                close();
            else
                fail(UpdateFailure::NoConnection, failure.detail);
        });
}

void UpdaterFlow::pressDownload()
{
    if (m_screen.state == UpdateState::Available && m_screen.downloadButton)
        startDownload();
}

void UpdaterFlow::startDownload()
{
    m_screen.shown = true;
    // Downloading is entered before the link is tested, so an empty link goes straight on to the
    // NoInstaller error with the window shown.
    enter(UpdateState::Downloading);
    if (m_feed.link.empty()) {
        fail(UpdateFailure::NoInstaller, {});
        return;
    }
    // The error_code overload keeps a failed folder creation from throwing.
    std::error_code error;
    std::filesystem::create_directories(m_places.downloadFolder, error);
    // InstallerFileName allows only letters and digits in the extension, so the file stays inside
    // the download folder.
    m_installer = m_places.downloadFolder / InstallerFileName(m_feed.link);
    m_services.web.download(
        m_feed.link, m_installer,
        [this](std::int64_t received, std::int64_t total) {
            // Each report redraws the window; total stays -1 while the length is unknown.
            m_screen.received = received;
            m_screen.total = total;
            m_services.host.screenChanged();
        },
        [this](core::Result<void, platform::WebFailure> done) {
            if (!done) {
                // "Downlink" keeps the address, so the next start tries again.
                fail(UpdateFailure::DownloadFailed, done.error().detail);
                return;
            }
            // Handed over: the next start is a check again.
            m_services.settings.write(kDownlinkKey, kNoDownload);
            m_screen.shown = false;
            // The flag lets only a Launch timer started after a completed download open the
            // installer.
            m_launchDue = true;
            m_services.host.screenChanged();
            m_services.host.startTimer(UpdateTimer::Launch);
        });
}

void UpdaterFlow::timerElapsed(UpdateTimer timer)
{
    if (checkDue(timer)) {
        // A Recheck timer during Checking follows a check the user asked for, so failures are
        // shown.
        check(false);
        return;
    }
    if (timer != UpdateTimer::Launch || !m_launchDue)
        return;
    // Cleared first, so the installer opens at most once.
    m_launchDue = false;
    m_services.desktop.openFile(m_installer);
    m_services.host.closeWindow();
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
        m_services.desktop.startProgram(m_places.calculator.string(), {});
    m_services.host.closeWindow();
}

} // namespace nuvra::updater
