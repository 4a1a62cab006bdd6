#pragma once

#include "updater/check_date.h"
#include "updater/feed.h"
#include "updater/update_flow.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuvra::platform {
class DesktopShell;
class WebClient;
struct WebFailure;
} // namespace nuvra::platform

namespace nuvra::updater {

class VersionSettings;

struct UpdaterPlaces {
    std::string feedAddress;
    std::string changelogAddress;
    std::filesystem::path downloadFolder; // the installer is saved here
    std::filesystem::path calculator;     // started again when the user closes after a download
};

// The updater program. In check mode ("Downlink" is "0") it reads the feed without showing
// anything and ends, unless a newer release is out; in download mode ("Downlink" holds an
// address) it shows its window at once and downloads the installer. A complete installer is
// opened one second after the window has gone, and the program ends.
class UpdaterFlow final : public UpdateFlow {
public:
    UpdaterFlow(VersionSettings& settings, platform::WebClient& web,
                platform::DesktopShell& desktop, UpdateHost& host, UpdaterPlaces places,
                std::function<CalendarTime()> clock = currentLocalTime);

    void load();
    bool downloadMode() const { return m_downloadMode; }
    const std::string& downloadLink() const { return m_feed.link; }
    // Where the installer is saved; empty before a download.
    const std::filesystem::path& installerFile() const { return m_installer; }

    const UpdateScreen& screen() const override { return m_screen; }
    void pressDownload() override;
    void pressCheck() override;
    void pressRecheck() override;
    void pressClose() override;
    void pressCross() override;
    void openChangelog() override;
    void timerElapsed(UpdateTimer timer) override;

private:
    void readFeed(bool atLoad);
    void feedRead(const std::string& page, bool atLoad);
    void startDownload();
    void downloadFailed(const platform::WebFailure& failure);
    void fail(UpdateFailure failure, std::string detail);
    void enter(UpdateState state);
    void close();

    VersionSettings& m_settings;
    platform::WebClient& m_web;
    platform::DesktopShell& m_desktop;
    UpdateHost& m_host;
    UpdaterPlaces m_places;
    std::function<CalendarTime()> m_clock;
    UpdateScreen m_screen;
    FeedValues m_feed;
    std::filesystem::path m_installer;
    bool m_downloadMode = false;
    bool m_launchDue = false;
};

} // namespace nuvra::updater
