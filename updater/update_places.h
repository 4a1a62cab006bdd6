#pragma once

#include <string>
#include <string_view>

namespace nuvra::updater {

// The update server's pages under its base address ("https://host" or "https://host/path").
struct UpdateAddresses {
    std::string updaterFeed; // base + "/nuvra/app0.htm", read by the updater
    std::string windowFeed;  // base + "/app0.htm", read by the calculator's update window
    std::string changelog;   // base + "/nuvra/changelog.htm"

    bool operator==(const UpdateAddresses&) const = default;
};

// A trailing "/" of the base is dropped, so "https://host/" and "https://host" agree.
UpdateAddresses updateAddresses(std::string_view base);

// The base address this build was made for; the environment variable NUVRA_UPDATE_SERVER,
// read by the programs, overrides it.
std::string_view builtInUpdateServer();

// The name the downloaded installer is saved under: "Nuvra_Setup" and the last extension of the
// file named by the address ("…/nuvra_1.5.0_amd64.deb?mirror=2" → "Nuvra_Setup.deb"). Only
// letters and digits make an extension, so no address can name a file elsewhere.
std::string InstallerFileName(std::string_view address);

} // namespace nuvra::updater
