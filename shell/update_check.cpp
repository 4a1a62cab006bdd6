/*
 * Runs the calculator's update check on top of the shared update flow. load clears any download
 * left waiting for the updater and opens the window. Each due timer tick reads the feed and moves
 * to an up-to-date, available or failed state. The buttons act only while the screen state marks
 * them present. Download stores the installer link under the downlink key, starts the updater
 * program and then ends the calculator; if the updater cannot start, the stored link is undone.
 */
#include "shell/update_check.h"

#include "platform/desktop_shell.h"
#include "platform/web_client.h"
#include "updater/release_check.h"
#include "updater/version_settings.h"

namespace nuvra::shell {

using updater::UpdateFailure;
using updater::UpdateState;

UpdateCheck::UpdateCheck(updater::UpdateServices services, Places places,
                         std::function<void()> endCalculator)
    : UpdateFlowBase(std::move(services), std::move(places.feedAddress),
                     std::move(places.changelogAddress), false),
      m_updaterProgram(std::move(places.updaterProgram)),
      m_endCalculator(std::move(endCalculator))
{
}

void UpdateCheck::load()
{
    // Writing kNoDownload first means an updater started later finds no address left over from an
    // earlier Download.
    m_services.settings.write(updater::kDownlinkKey, updater::kNoDownload);
    m_screen.shown = true;
    enter(UpdateState::Opening);
}

void UpdateCheck::timerElapsed(updater::UpdateTimer timer)
{
    // checkDue decides whether this tick reads the feed; other ticks return without touching the
    // state.
    if (!checkDue(timer))
        return;
    readFeed(
        [this](const updater::CheckResult& result) {
            // NoCheck is reported as a missing release. Only the error callback reports a
            // connection failure, and it passes the failure's detail text along.
            switch (result.outcome) {
            case updater::CheckOutcome::NoCheck:
                fail(UpdateFailure::NoRelease, {});
                return;
            case updater::CheckOutcome::UpToDate:
                enter(UpdateState::UpToDate);
                return;
            case updater::CheckOutcome::UpdateAvailable:
                showAvailable(result);
                return;
            }
        },
        [this](const platform::WebFailure& failure) {
            fail(UpdateFailure::NoConnection, failure.detail);
        });
}

void UpdateCheck::pressDownload()
{
    // A press is ignored while the screen shows no Download button.
    if (!m_screen.downloadButton)
        return;
    // Ending the calculator hands the download over; with no address, or none stored, or no
    // updater to take it, the calculator stays and says so.
    if (m_feed.link.empty()) {
        fail(UpdateFailure::NoInstaller, {});
        return;
    }
    if (!m_services.settings.write(updater::kDownlinkKey, m_feed.link)) {
        fail(UpdateFailure::SettingsNotStored, {});
        return;
    }
    if (!m_services.desktop.startProgram(m_updaterProgram, {})) {
        // Puts kNoDownload back, so the link stored just above does not stay waiting after the
        // updater failed to start.
        m_services.settings.write(updater::kDownlinkKey, updater::kNoDownload);
        fail(UpdateFailure::UpdaterNotStarted, {});
        return;
    }
    m_endCalculator();
}

void UpdateCheck::pressClose()
{
    // Both close paths ask the host to close the window, each only while its own button or cross
    // is enabled on the screen.
    if (m_screen.closeButton)
        m_services.host.closeWindow();
}

void UpdateCheck::pressCross()
{
    if (m_screen.crossEnabled)
        m_services.host.closeWindow();
}

} // namespace nuvra::shell
