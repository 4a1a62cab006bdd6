#pragma once

#include "updater/check_date.h"
#include "updater/feed.h"
#include "updater/update_flow.h"

#include <functional>
#include <string>

namespace nuvra::platform {
class DesktopShell;
class WebClient;
} // namespace nuvra::platform

namespace nuvra::updater {
class VersionSettings;
}

namespace nuvra::shell {

// The calculator's own update window. It checks when the user asks and never downloads: on
// Download it hands the installer's address to the updater through "Downlink", starts the
// updater and ends the calculator.
class UpdateCheck final : public updater::UpdateFlow {
public:
    struct Places {
        std::string feedAddress;
        std::string changelogAddress;
        std::string updaterProgram;
    };

    // endCalculator ends the calculator at once, without the exit sequence.
    UpdateCheck(updater::VersionSettings& settings, platform::WebClient& web,
                platform::DesktopShell& desktop, updater::UpdateHost& host, Places places,
                std::function<void()> endCalculator,
                std::function<updater::CalendarTime()> clock = updater::currentLocalTime);

    // The window opens in its first state; a download still waiting for the updater is
    // cancelled.
    void load();
    const std::string& downloadLink() const { return m_feed.link; }

    const updater::UpdateScreen& screen() const override { return m_screen; }
    void pressDownload() override;
    void pressCheck() override;
    void pressRecheck() override;
    void pressClose() override;
    void pressCross() override;
    void openChangelog() override;
    void timerElapsed(updater::UpdateTimer timer) override;

private:
    void feedRead(const std::string& page);
    void fail(updater::UpdateFailure failure, std::string detail);
    void enter(updater::UpdateState state);

    updater::VersionSettings& m_settings;
    platform::WebClient& m_web;
    platform::DesktopShell& m_desktop;
    updater::UpdateHost& m_host;
    Places m_places;
    std::function<void()> m_endCalculator;
    std::function<updater::CalendarTime()> m_clock;
    updater::UpdateScreen m_screen;
    updater::FeedValues m_feed;
};

} // namespace nuvra::shell
