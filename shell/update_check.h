#pragma once

#include "updater/update_flow.h"

#include <functional>
#include <string>

namespace nuvra::shell {

// The calculator's own update window. It checks when the user asks and never downloads: on
// Download it hands the installer's address to the updater through "Downlink", starts the
// updater and ends the calculator.
class UpdateCheck final : public updater::UpdateFlowBase {
public:
    struct Places {
        std::string feedAddress;
        std::string changelogAddress;
        std::string updaterProgram;
    };

    // endCalculator ends the calculator at once, without the exit sequence.
    UpdateCheck(updater::UpdateServices services, Places places,
                std::function<void()> endCalculator);

    // The window opens in its first state; a download still waiting for the updater is
    // cancelled.
    void load();

    void pressDownload() override;
    void pressClose() override;
    void pressCross() override;
    void timerElapsed(updater::UpdateTimer timer) override;

private:
    std::string m_updaterProgram;
    std::function<void()> m_endCalculator;
};

} // namespace nuvra::shell
