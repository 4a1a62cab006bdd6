/*
 * Drives UpdateCheck through its screen states using a fake settings backend, a fake web client, a
 * fake desktop shell and a recording host, with the clock fixed to kNow. A check starts with
 * pressCheck, which shows Checking and sets a timer. The fetch of the feed is observed after the
 * Recheck timer elapses, and the fake client then answers with a page or a failure. A successful
 * read stores Last Checked, and Download stores the installer address as Downlink, starts the
 * updater and calls the end callback. Each failure path leaves the calculator running and shows a
 * failure code.
 */
#include "platform/fake_desktop_shell.h"
#include "platform/fake_settings_backend.h"
#include "platform/fake_web_client.h"
#include "shell/settings/settings_store.h"
#include "shell/update_check.h"
#include "updater/tests/recording_update_host.h"

#include <gtest/gtest.h>

namespace nuvra::shell {
namespace {

using platform::WebError;
using updater::ClosePlace;
using updater::UpdateFailure;
using updater::UpdateState;
using updater::UpdateTimer;

// Each check is expected to fetch this address last.
constexpr const char* kWindowFeed = "https://u.example.org/app0.htm";
// A page the checker reads as a newer release; the download test expects its installer address to
// end up in Downlink.
constexpr const char* kNewRelease = "<html>!1.5.0%^20260101~@https://u.example.org/n.deb;</html>";
// The clock always returns this time, so the Last Checked value is fixed.
constexpr updater::CalendarTime kNow{2026, 12, 13, 9, 15, 0};


class UpdateCheckTest : public testing::Test {
protected:
    // Every test starts with this installed version and build, which the fetched page is compared
    // against.
    UpdateCheckTest()
    {
        store.WriteSetting("Nuvra", "Version", "Version", "1.4.1");
        store.WriteSetting("Nuvra", "Version", "Build", "20150511");
    }

    // "<absent>" is the default, so a key that was never written can be told apart from an empty
    // value.
    std::string stored(std::string_view key) const
    {
        return store.ReadSetting("Nuvra", "Version", key, "<absent>");
    }
    // Check, a second, and the page (or a failure) arrives.
    void checkWith(const std::string& page)
    {
        // A failed ASSERT here returns only from this helper, and the calling test then goes on.
        check.pressCheck();
        ASSERT_EQ(check.screen().state, UpdateState::Checking);
        ASSERT_FALSE(host.timers.empty());
        check.timerElapsed(UpdateTimer::Recheck);
        ASSERT_EQ(web.addresses().back(), kWindowFeed);
        web.answerPage(page);
    }

    // Members are declared in dependency order: the backend before the store, the store before the
    // settings, and all of them before check, which holds references to them.
    platform::FakeSettingsBackend backend;
    SettingsStore store{backend};
    StoreVersionSettings settings{store};
    platform::FakeWebClient web;
    platform::FakeDesktopShell desktop;
    updater::RecordingUpdateHost host;
    int calculatorEnds = 0;
    // The end callback only counts calls, so tests can check whether the calculator would have
    // ended.
    UpdateCheck check{{settings, web, desktop, host, [] { return kNow; }},
                      {kWindowFeed, "https://u.example.org/nuvra/changelog.htm",
                       "/opt/nuvra/Nuvra_Updater"},
                      [this] { ++calculatorEnds; }};
};

TEST_F(UpdateCheckTest, OpensWithCloseAndCheckAndCancelsAPendingDownload)
{
    store.WriteSetting("Nuvra", "Version", "Downlink", "https://u.example.org/old.deb");
    // Loading with a pending Downlink resets it to "0", which cancels the download left over from
    // an earlier run.
    check.load();
    const updater::UpdateScreen& screen = check.screen();
    EXPECT_TRUE(screen.shown);
    EXPECT_EQ(screen.state, UpdateState::Opening);
    EXPECT_TRUE(screen.closeButton && screen.checkButton);
    EXPECT_FALSE(screen.downloadButton || screen.recheckButton);
    EXPECT_EQ(screen.closePlace, ClosePlace::Rest);
    EXPECT_EQ(stored("Downlink"), "0");
    // Nothing is read until the user asks.
    EXPECT_TRUE(web.addresses().empty());
}

TEST_F(UpdateCheckTest, UpToDateLeavesOnlyCloseInThePlaceOfCheck)
{
    check.load();
    // A page that carries the installed version and build gives UpToDate, and Last Checked is
    // written from kNow.
    checkWith("<html>!1.4.1%^20150511~</html>");
    const updater::UpdateScreen& screen = check.screen();
    EXPECT_EQ(screen.state, UpdateState::UpToDate);
    EXPECT_TRUE(screen.closeButton);
    EXPECT_EQ(screen.closePlace, ClosePlace::CheckPlace);
    EXPECT_FALSE(screen.downloadButton || screen.checkButton || screen.recheckButton);
    EXPECT_EQ(stored("Last Checked"), "2026-12-13T09:15:00");
    // Close shuts the window through the host but does not end the calculator.
    check.pressClose();
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(calculatorEnds, 0);
}

TEST_F(UpdateCheckTest, FailuresShowOnlyClose)
{
    check.load();
    check.pressCheck();
    check.timerElapsed(UpdateTimer::Recheck);
    web.fail(WebError::NoConnection, "Host not found");
    const updater::UpdateScreen& screen = check.screen();
    EXPECT_EQ(screen.state, UpdateState::Error);
    EXPECT_EQ(screen.failure, UpdateFailure::NoConnection);
    EXPECT_EQ(screen.failureDetail, "Host not found");
    EXPECT_TRUE(screen.closeButton && screen.crossEnabled);
    EXPECT_EQ(screen.closePlace, ClosePlace::Corner);
    EXPECT_FALSE(screen.recheckButton || screen.checkButton || screen.messageShown ||
                 screen.bottomStrip);
    // A failed fetch does not store Last Checked.
    EXPECT_EQ(stored("Last Checked"), "<absent>");
}

TEST_F(UpdateCheckTest, DownloadHandsTheAddressToTheUpdaterAndEndsTheCalculator)
{
    check.load();
    checkWith(kNewRelease);
    EXPECT_EQ(check.screen().state, UpdateState::Available);
    EXPECT_EQ(check.screen().message, "Update from 1.4.1 to 1.5.0");
    EXPECT_FALSE(check.screen().closeButton);

    check.openChangelog();
    EXPECT_EQ(desktop.addresses.back(), "https://u.example.org/nuvra/changelog.htm");

    // The address goes to Downlink before the updater starts with no arguments, and the calculator
    // then ends once.
    check.pressDownload();
    EXPECT_EQ(stored("Downlink"), "https://u.example.org/n.deb");
    const std::vector<platform::FakeDesktopShell::Start> updater{{"/opt/nuvra/Nuvra_Updater", {}}};
    EXPECT_EQ(desktop.starts, updater);
    EXPECT_EQ(calculatorEnds, 1);
}

// Ending the calculator hands nothing over when the address cannot be stored or the updater
// does not start: the calculator stays, says so, and no download waits for a later start.
TEST_F(UpdateCheckTest, AHandOverThatCannotHappenKeepsTheCalculator)
{
    check.load();
    checkWith(kNewRelease);
    desktop.programsStart = false;
    check.pressDownload();
    EXPECT_EQ(check.screen().failure, UpdateFailure::UpdaterNotStarted);
    EXPECT_EQ(stored("Downlink"), "0");
    EXPECT_EQ(calculatorEnds, 0);

    // This second check shares the fixture's desktop, on which programs still fail to start, but
    // it is built without a clock.
    UpdateCheck second{{settings, web, desktop, host}, {kWindowFeed, "", "/u"},
                       [this] { ++calculatorEnds; }};
    second.load();
    second.pressCheck();
    second.timerElapsed(UpdateTimer::Recheck);
    web.answerPage(kNewRelease);
    // The write failure is set only after the page arrives, so just the download's write of
    // Downlink fails.
    backend.setWriteFailure(platform::SettingsError::CannotWrite);
    second.pressDownload();
    EXPECT_EQ(second.screen().failure, UpdateFailure::SettingsNotStored);
    EXPECT_EQ(calculatorEnds, 0);

    backend.setWriteFailure(std::nullopt);
    UpdateCheck third{{settings, web, desktop, host}, {kWindowFeed, "", "/u"},
                      [this] { ++calculatorEnds; }};
    third.load();
    third.pressCheck();
    third.timerElapsed(UpdateTimer::Recheck);
    // A release page with no installer address, which the assertion below expects to give
    // NoInstaller.
    web.answerPage("!1.5.0%^20260101~");
    third.pressDownload();
    EXPECT_EQ(third.screen().failure, UpdateFailure::NoInstaller);
    EXPECT_EQ(calculatorEnds, 0);
}

TEST_F(UpdateCheckTest, APageWithoutAReleaseIsAnError)
{
    check.load();
    checkWith("<html>Gateway timeout</html>");
    EXPECT_EQ(check.screen().failure, UpdateFailure::NoRelease);
    EXPECT_EQ(stored("Last Checked"), "<absent>");
}

} // namespace
} // namespace nuvra::shell
