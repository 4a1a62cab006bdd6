#pragma once

#include <string>
#include <string_view>

namespace nuvra::platform {
class SettingsBackend;
}

namespace nuvra::updater {

// The keys of the settings section "Version", through which the calculator and the updater
// meet: what is installed, when it was last compared with the feed, and the installer that the
// calculator hands over to the updater.
inline constexpr std::string_view kVersionKey = "Version";
inline constexpr std::string_view kBuildKey = "Build";
inline constexpr std::string_view kLastCheckedKey = "Last Checked";
inline constexpr std::string_view kDownlinkKey = "Downlink";
// "Downlink" when no download is pending.
inline constexpr std::string_view kNoDownload = "0";

// The section "Version" of application "Nuvra" in the store of either program.
class VersionSettings {
public:
    virtual ~VersionSettings() = default;
    virtual std::string read(std::string_view key, std::string_view defaultValue) const = 0;
    // False when the value could not be stored.
    virtual bool write(std::string_view key, std::string_view value) = 0;
};

// The section straight in a settings backend, as the updater keeps it.
class BackendVersionSettings final : public VersionSettings {
public:
    explicit BackendVersionSettings(platform::SettingsBackend& backend) : m_backend(backend) {}
    std::string read(std::string_view key, std::string_view defaultValue) const override;
    bool write(std::string_view key, std::string_view value) override;

private:
    platform::SettingsBackend& m_backend;
};

} // namespace nuvra::updater
