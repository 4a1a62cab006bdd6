/*
 * Drives UpdaterFlow through whole update sessions with fake settings, web, desktop and window
 * collaborators, then checks what the flow showed, stored, downloaded, opened and started. Each
 * test begins with an installed version and build in the fake backend and calls load(). It then
 * answers or fails the web request the flow left pending, so the flow reacts inside that fake
 * call. RecordingUpdateHost counts screen changes and closes and keeps each timer the flow asked
 * for; elapse() fires the latest timer in place of the window's one-second wait. A fixed clock
 * makes the stored check time exact.
 */
#include "platform/fake_desktop_shell.h"
#include "platform/fake_settings_backend.h"
#include "platform/fake_web_client.h"
#include "platform/temporary_directory.h"
#include "updater/tests/recording_update_host.h"
#include "updater/updater_flow.h"
#include "updater/version_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace nuvra::updater {
namespace {

using platform::WebError;

// The feed page a normal check reads; tests compare the web client's requested addresses with it.
constexpr const char* kFeedAddress = "https://u.example.org/nuvra/app0.htm";
// Names version 1.5.0, newer than the fixture's stored 1.4.1, and an installer address; the flow
// turns it into the Available screen and that download link.
constexpr const char* kNewRelease =
    "<!DOCTYPE html><html>!1.5.0%^20260101~@https://u.example.org/nuvra_1.5.0_amd64.deb;</html>";
// Names the same version and build the fixture stores, which the flow treats as up to date.
constexpr const char* kSameRelease = "<html>!1.4.1%^20150511~@https://u.example.org/a.deb;</html>";
// Returned by the flow's clock on every call, so the stored Last Checked text can be compared
// exactly.
constexpr CalendarTime kNow{2026, 12, 13, 9, 15, 0};


class UpdaterFlowTest : public testing::Test {
protected:
    // Seeds the installed version and build that the flow compares with the feed's.
    UpdaterFlowTest()
    {
        EXPECT_TRUE(backend.write("Nuvra", "Version", "Version", "1.4.1"));
        EXPECT_TRUE(backend.write("Nuvra", "Version", "Build", "20150511"));
    }

    // Reads from the same settings section and yields "<absent>" for a missing key, so a test can
    // assert that a key was never written.
    std::string stored(std::string_view key) const
    {
        return backend.read("Nuvra", "Version", key).value_or("<absent>");
    }
    // Reads the whole file in binary mode, to compare the installer on disk with the bytes the
    // fake download delivered.
    std::string saved(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Lets the pending timer run, as the window does a second later.
    void elapse(UpdateTimer timer)
    {
        // Stops the test if no timer was requested, then checks that the latest request is the
        // expected kind before firing it by hand.
        ASSERT_FALSE(host.timers.empty());
        EXPECT_EQ(host.timers.back(), timer);
        flow.timerElapsed(timer);
    }

    // Declaration order matters: settings wraps backend, and flow holds references to every member
    // above it, so those must be built first.
    platform::FakeSettingsBackend backend;
    BackendVersionSettings settings{backend};
    platform::FakeWebClient web;
    platform::FakeDesktopShell desktop;
    RecordingUpdateHost host;
    platform::TemporaryDirectory cache;
    // The second group gives the feed address, the changelog address, the folder the installer is
    // saved in and the program started when Close ends a download session.
    UpdaterFlow flow{{settings, web, desktop, host, [] { return kNow; }},
                     {kFeedAddress, "https://u.example.org/nuvra/changelog.htm",
                      cache.path() / "nuvra", "/opt/nuvra/Nuvra"}};
};

TEST_F(UpdaterFlowTest, UpToDateEndsWithoutAWindowAndStoresTheDate)
{
    flow.load();
    // No Downlink is stored, so load() reads the feed instead of downloading.
    EXPECT_FALSE(flow.downloadMode());
    EXPECT_EQ(web.addresses(), std::vector<std::string>{kFeedAddress});
    // A check stays hidden while it waits for the feed.
    EXPECT_FALSE(flow.screen().shown);
    web.answerPage(kSameRelease);
    // An up-to-date answer closes at once and records the clock's time as Last Checked.
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(flow.screen().shown);
    EXPECT_EQ(stored("Last Checked"), "2026-12-13T09:15:00");
}

// A refused connection and a page holding no release both end the session without a window.
TEST_F(UpdaterFlowTest, NoConnectionOrNoFeedEndsSilentlyAndStoresNothing)
{
    flow.load();
    web.fail(WebError::NoConnection, "Connection refused");
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(flow.screen().shown);

    // A second flow over the same fakes; the close count carries on from one, and its request is
    // the one the web fake answers next.
    UpdaterFlow second{{settings, web, desktop, host, [] { return kNow; }},
                       {kFeedAddress, "", cache.path(), ""}};
    second.load();
    web.answerPage("<html><body>Service unavailable</body></html>");
    EXPECT_EQ(host.closes, 2);
    EXPECT_FALSE(second.screen().shown);
    // Neither failure writes Last Checked, unlike an up-to-date check.
    EXPECT_EQ(stored("Last Checked"), "<absent>");
    EXPECT_TRUE(desktop.starts.empty());
}

TEST_F(UpdaterFlowTest, ANewReleaseShowsItsMessageAndDownloadsOnRequest)
{
    flow.load();
    web.answerPage(kNewRelease);
    const UpdateScreen& screen = flow.screen();
    EXPECT_TRUE(screen.shown);
    EXPECT_EQ(screen.state, UpdateState::Available);
    EXPECT_EQ(screen.message, "Update from 1.4.1 to 1.5.0");
    EXPECT_TRUE(screen.downloadButton && screen.changelog && screen.messageShown);
    EXPECT_FALSE(screen.closeButton || screen.checkButton || screen.recheckButton);
    // An available release keeps the window open until the user acts.
    EXPECT_EQ(host.closes, 0);

    flow.openChangelog();
    EXPECT_EQ(desktop.addresses,
              std::vector<std::string>{"https://u.example.org/nuvra/changelog.htm"});

    // While downloading, the cross, Close and the message are all hidden, so the session cannot be
    // ended mid-download.
    flow.pressDownload();
    EXPECT_EQ(screen.state, UpdateState::Downloading);
    EXPECT_FALSE(screen.crossEnabled || screen.closeButton || screen.messageShown);
    ASSERT_EQ(web.openCount(), 1u);
    EXPECT_EQ(web.oldestOpen().address, "https://u.example.org/nuvra_1.5.0_amd64.deb");
    // The installer is always saved as Nuvra_Setup.deb in the given folder, whatever the feed's
    // file is called.
    EXPECT_EQ(web.oldestOpen().target, cache.path() / "nuvra" / "Nuvra_Setup.deb");
    // Progress reports land on the screen as received and total bytes, 50 of 200 here.
    web.reportProgress(50, 200);
    EXPECT_EQ(screen.received, 50);
    EXPECT_EQ(screen.total, 200);
    web.answerDownload("package bytes");

    // The window goes, and a second later the installer opens and the updater ends.
    EXPECT_FALSE(screen.shown);
    // Nothing opens before the Launch timer fires.
    EXPECT_TRUE(desktop.files.empty());
    elapse(UpdateTimer::Launch);
    EXPECT_EQ(desktop.files, std::vector<std::filesystem::path>{flow.installerFile()});
    EXPECT_EQ(saved(flow.installerFile()), "package bytes");
    // One close after the launch; the session began as a check, so no program is started.
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(desktop.starts.empty());
}

TEST_F(UpdaterFlowTest, DownloadModeShowsTheWindowAtOnceAndHandsBackDownlink)
{
    // A stored Downlink puts the flow in download mode: it skips the feed and fetches that address
    // straight away.
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Downlink", "https://u.example.org/x/setup.deb"));
    flow.load();
    EXPECT_TRUE(flow.downloadMode());
    EXPECT_TRUE(flow.screen().shown);
    EXPECT_EQ(flow.screen().state, UpdateState::Downloading);
    EXPECT_EQ(web.addresses(), std::vector<std::string>{"https://u.example.org/x/setup.deb"});
    web.answerDownload("new installer");
    // A finished download resets Downlink to "0" and records no check time.
    EXPECT_EQ(stored("Downlink"), "0");
    EXPECT_EQ(stored("Last Checked"), "<absent>");
    elapse(UpdateTimer::Launch);
    ASSERT_EQ(desktop.files.size(), 1u);
    EXPECT_EQ(desktop.files[0].filename(), "Nuvra_Setup.deb");
    // The launch happens once only.
    flow.timerElapsed(UpdateTimer::Launch);
    EXPECT_EQ(desktop.files.size(), 1u);
}

// A download that fails opens nothing, keeps "Downlink" for the next start and offers Close,
// which brings the calculator back.
TEST_F(UpdaterFlowTest, AFailedDownloadKeepsDownlinkAndOffersClose)
{
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Downlink", "https://u.example.org/setup.deb"));
    flow.load();
    web.fail(WebError::Incomplete, "Only 5 of 10 bytes arrived");
    const UpdateScreen& screen = flow.screen();
    EXPECT_EQ(screen.state, UpdateState::Error);
    EXPECT_EQ(screen.failure, UpdateFailure::DownloadFailed);
    EXPECT_EQ(screen.failureDetail, "Only 5 of 10 bytes arrived");
    EXPECT_TRUE(screen.shown && screen.closeButton && screen.crossEnabled);
    // A download error moves Close to the corner and hides the bottom strip.
    EXPECT_EQ(screen.closePlace, ClosePlace::Corner);
    EXPECT_FALSE(screen.bottomStrip);
    EXPECT_EQ(stored("Downlink"), "https://u.example.org/setup.deb");
    // No Launch timer is requested after a failure.
    EXPECT_TRUE(host.timers.empty());
    EXPECT_TRUE(desktop.files.empty());

    // Close in a download session starts the given program path with no arguments.
    flow.pressClose();
    const std::vector<platform::FakeDesktopShell::Start> calculator{{"/opt/nuvra/Nuvra", {}}};
    EXPECT_EQ(desktop.starts, calculator);
    EXPECT_EQ(host.closes, 1);
}

TEST_F(UpdaterFlowTest, AFeedWithoutAnInstallerFailsTheDownload)
{
    flow.load();
    // A newer version with no installer address still offers Download; the failure only comes when
    // it is pressed.
    web.answerPage("!1.5.0%^20260101~");
    flow.pressDownload();
    EXPECT_EQ(flow.screen().state, UpdateState::Error);
    EXPECT_EQ(flow.screen().failure, UpdateFailure::NoInstaller);
    EXPECT_EQ(web.openCount(), 0u);
    // Started for a check, the updater did not end the calculator, so it starts none.
    flow.pressClose();
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(desktop.starts.empty());
}

TEST_F(UpdaterFlowTest, CheckAgainWaitsASecondAndReadsTheFeedAfresh)
{
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Downlink", "https://u.example.org/setup.deb"));
    flow.load();
    // A failed download offers Check again.
    web.fail(WebError::HttpStatus, "The server answered 404");
    ASSERT_TRUE(flow.screen().recheckButton);

    // Check again shows Checking at once but opens no request until the Recheck timer fires.
    flow.pressRecheck();
    EXPECT_EQ(flow.screen().state, UpdateState::Checking);
    EXPECT_FALSE(flow.screen().crossEnabled);
    EXPECT_EQ(web.openCount(), 0u);
    elapse(UpdateTimer::Recheck);
    // Each recheck outcome has its own failure: no connection here, then a page with no release.
    web.fail(WebError::NoConnection);
    EXPECT_EQ(flow.screen().state, UpdateState::Error);
    EXPECT_EQ(flow.screen().failure, UpdateFailure::NoConnection);

    flow.pressRecheck();
    elapse(UpdateTimer::Recheck);
    web.answerPage("<p>maintenance</p>");
    EXPECT_EQ(flow.screen().failure, UpdateFailure::NoRelease);

    flow.pressRecheck();
    elapse(UpdateTimer::Recheck);
    web.answerPage(kNewRelease);
    EXPECT_EQ(flow.screen().state, UpdateState::Available);
    // The feed names the installer now.
    EXPECT_EQ(flow.downloadLink(), "https://u.example.org/nuvra_1.5.0_amd64.deb");

    // Up to date after a recheck ends the updater.
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Version", "1.5.0"));
    ASSERT_TRUE(backend.write("Nuvra", "Version", "Build", "20260101"));
    // The download fails, offering Check again; the recheck then finds the feed no newer than the
    // stored 1.5.0 and closes.
    flow.pressDownload();
    web.fail(WebError::NoConnection);
    flow.pressRecheck();
    elapse(UpdateTimer::Recheck);
    web.answerPage(kNewRelease);
    EXPECT_EQ(host.closes, 1);
}

// Presses on controls the screen hides or disables are ignored: Close, Check and Check again leave
// Available alone, the cross does nothing while downloading, and a second Download opens no second
// request.
TEST_F(UpdaterFlowTest, HiddenOrDisabledControlsDoNothing)
{
    flow.load();
    web.answerPage(kNewRelease);
    flow.pressClose();
    flow.pressCheck();
    flow.pressRecheck();
    EXPECT_EQ(flow.screen().state, UpdateState::Available);
    EXPECT_EQ(host.closes, 0);
    flow.pressDownload();
    flow.pressCross();
    flow.pressDownload();
    EXPECT_EQ(flow.screen().state, UpdateState::Downloading);
    EXPECT_EQ(web.openCount(), 1u);
    EXPECT_EQ(host.closes, 0);
}

} // namespace
} // namespace nuvra::updater
