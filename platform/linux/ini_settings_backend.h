#pragma once

#include "platform/settings_backend.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nuvra::platform {

// Keeps each application's settings in "<directory>/<application>.ini", one "[section]" line
// per section and one "key=value" line per key, read and written as ini_text.h says.
//
// Nothing is cached: every read opens the file. Writes take a lock file beside the settings file
// and replace the file in one step, so that two processes writing different keys at the same
// time keep each other's keys; a write fails when the lock stays with one holder for
// `lockWait` (a hung or stopped process), not while a queue of writers takes its turns.
class IniSettingsBackend final : public SettingsBackend {
public:
    static constexpr std::chrono::milliseconds kLockWait{2000};

    explicit IniSettingsBackend(std::filesystem::path directory,
                                std::chrono::milliseconds lockWait = kLockWait);

    std::optional<std::string> read(std::string_view application, std::string_view section,
                                    std::string_view key) const override;
    core::Result<void, SettingsFailure> write(std::string_view application,
                                              std::string_view section, std::string_view key,
                                              std::string_view value) override;

    const std::filesystem::path& directory() const { return m_directory; }

private:
    std::filesystem::path m_directory;
    std::chrono::milliseconds m_lockWait;
};

} // namespace nuvra::platform
