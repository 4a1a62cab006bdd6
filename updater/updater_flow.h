#pragma once

#include "updater/update_flow.h"

#include <filesystem>
#include <string>

namespace nuvra::updater {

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
class UpdaterFlow final : public UpdateFlowBase {
public:
    UpdaterFlow(UpdateServices services, UpdaterPlaces places);

    void load();
    bool downloadMode() const { return m_downloadMode; }
    // Where the installer is saved; empty before a download.
    const std::filesystem::path& installerFile() const { return m_installer; }

    void pressDownload() override;
    void pressClose() override;
    void pressCross() override;
    void timerElapsed(UpdateTimer timer) override;

private:
    // The silent check at load ends the program on anything but a newer release; a check the
    // user asked for shows what went wrong.
    void check(bool silent);
    void startDownload();
    void close();

    UpdaterPlaces m_places;
    std::filesystem::path m_installer;
    bool m_downloadMode = false;
    bool m_launchDue = false;
};

} // namespace nuvra::updater
