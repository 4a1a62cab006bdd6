#pragma once

#include "updater/check_date.h"
#include "updater/feed.h"

#include <cstdint>
#include <functional>
#include <string>

namespace nuvra::platform {
class DesktopShell;
class WebClient;
struct WebFailure;
} // namespace nuvra::platform

namespace nuvra::updater {

class VersionSettings;
struct CheckResult;

// The states of the update windows of both programs.
enum class UpdateState {
    Opening,     // the calculator's window before the user asks for a check
    Checking,    // a second before the feed is read
    Available,   // a newer release: its message and Download
    UpToDate,    // the calculator's window only; the updater ends instead
    Error,       // what failed, and Close
    Downloading, // the updater fetches the installer
};

enum class UpdateFailure {
    None,
    NoConnection,      // the feed could not be fetched
    NoRelease,         // the page fetched names no release
    NoInstaller,       // the feed names no installer to download
    DownloadFailed,    // the installer could not be fetched or saved
    SettingsNotStored, // the calculator could not store the address for the updater
    UpdaterNotStarted, // the calculator could not start the updater
};

// Where the Close button stands: its resting place, the place of Check (up to date), or the
// top right corner (error).
enum class ClosePlace { Rest, CheckPlace, Corner };

// What an update window shows.
struct UpdateScreen {
    bool shown = false; // on screen; hidden while a silent check runs and after a download
    UpdateState state = UpdateState::Opening;
    UpdateFailure failure = UpdateFailure::None;
    // What the network or the file system said about the failure.
    std::string failureDetail;
    // The update message of an available release ("Update from 1.4.1 to 1.5.0").
    std::string message;
    bool closeButton = false;
    bool downloadButton = false;
    bool checkButton = false;
    bool recheckButton = false;
    bool changelog = false;
    bool messageShown = false;
    bool bottomStrip = true;
    ClosePlace closePlace = ClosePlace::Rest;
    bool crossEnabled = true; // the close cross in the corner
    // While downloading: bytes so far, and the announced length or -1.
    std::int64_t received = 0;
    std::int64_t total = -1;

    bool operator==(const UpdateScreen&) const = default;
};

enum class UpdateTimer {
    Recheck, // one second of Checking before the feed is read
    Launch,  // one second after the window has gone, the installer opens
};

// What a flow asks of its window.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    virtual void screenChanged() = 0;
    // One second from now the flow hears timerElapsed(timer).
    virtual void startTimer(UpdateTimer timer) = 0;
    // The window goes; in the updater that ends the program.
    virtual void closeWindow() = 0;
};

// What the controls of an update window do.
class UpdateFlow {
public:
    virtual ~UpdateFlow() = default;
    virtual const UpdateScreen& screen() const = 0;
    virtual void pressDownload() = 0;
    virtual void pressCheck() = 0;
    virtual void pressRecheck() = 0;
    virtual void pressClose() = 0; // the Close button
    virtual void pressCross() = 0; // the close cross
    virtual void openChangelog() = 0;
    virtual void timerElapsed(UpdateTimer timer) = 0;
};

// The controls each state shows, as both windows share them; `canRecheck` gives the error
// state Check again (the updater) or only Close (the calculator).
void showState(UpdateScreen& screen, UpdateState state, bool canRecheck);

// What the update windows of both programs work with.
struct UpdateServices {
    VersionSettings& settings;
    platform::WebClient& web;
    platform::DesktopShell& desktop;
    UpdateHost& host;
    std::function<CalendarTime()> clock = currentLocalTime;
};

// What the flows of both programs share: the screen, the feed's values read so far, a second
// of Checking before the feed is read again, the error state and the change log.
class UpdateFlowBase : public UpdateFlow {
public:
    const UpdateScreen& screen() const override { return m_screen; }
    const std::string& downloadLink() const { return m_feed.link; }
    void pressCheck() override;
    void pressRecheck() override;
    void openChangelog() override;

protected:
    UpdateFlowBase(UpdateServices services, std::string feedAddress, std::string changelogAddress,
                   bool canRecheck);

    // Reads the feed and checks it against the store ("Last Checked" is stored when the page
    // names a release); `unreachable` hears a page that could not be fetched.
    void readFeed(std::function<void(const CheckResult&)> checked,
                  std::function<void(const platform::WebFailure&)> unreachable);
    // The release the check found, with its message and the installer's address.
    void showAvailable(const CheckResult& result);
    void fail(UpdateFailure failure, std::string detail);
    void enter(UpdateState state);
    // The second of Checking is over.
    bool checkDue(UpdateTimer timer) const;

    UpdateServices m_services;
    UpdateScreen m_screen;
    FeedValues m_feed;

private:
    std::string m_feedAddress;
    std::string m_changelogAddress;
    bool m_canRecheck;
};

} // namespace nuvra::updater
