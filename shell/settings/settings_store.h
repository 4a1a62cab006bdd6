#pragma once

#include "core/result.h"
#include "platform/settings_backend.h"
#include "shell/settings/settings_table.h"
#include "updater/version_settings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuvra::shell {

// The plane of the Graph toolbox, in graph units.
struct GraphRange {
    int xMin = -10;
    int xMax = 10;
    int yMin = -10;
    int yMax = 10;
    int xScale = 1;
    int yScale = 1;

    bool operator==(const GraphRange&) const = default;
};

// Every setting of both programs, as texts, and the settings of the table (settings_table.h) as
// their types. Nothing is cached and no operation shows a message:
// a read that finds nothing gives the default, and a failed write is dropped after the failure
// listener has heard of it.
//
// A write that timed out waiting for another process's lock makes the store read-only for the
// rest of its life: a stuck process must not cost a wait for every key of a start or an exit.
class SettingsStore {
public:
    using FailureListener = std::function<void(const platform::SettingsFailure&)>;

    explicit SettingsStore(platform::SettingsBackend& backend) : m_backend(backend) {}

    // Called once, with the first failed write (at once when it has already happened), so
    // that the user learns that the options of this run will not be kept.
    void setFailureListener(FailureListener listener);
    bool isReadOnly() const { return m_lockFailure.has_value(); }

    std::string ReadSetting(std::string_view application, std::string_view section,
                            std::string_view key, std::string_view defaultValue) const;
    void WriteSetting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value);
    // WriteSetting for the few callers that report a failure.
    [[nodiscard]] core::Result<void, platform::SettingsFailure> write(std::string_view application,
                                                                      std::string_view section,
                                                                      std::string_view key,
                                                                      std::string_view value);

    std::string read(const TextSetting& setting) const;
    double read(const NumberSetting& setting) const;
    int read(const WholeSetting& setting) const;
    void write(const TextSetting& setting, std::string_view text);
    void write(const NumberSetting& setting, std::string_view text);
    // A flag as "1" or "0".
    void writeFlag(const NumberSetting& setting, bool on);

    // Section "Graph", each key checked against its range; an axis whose minimum is not below
    // its maximum becomes -10 to 10.
    GraphRange readGraphRange() const;

private:
    void noteFailure(const platform::SettingsFailure& failure);

    platform::SettingsBackend& m_backend;
    FailureListener m_failureListener;
    std::optional<platform::SettingsFailure> m_firstFailure;
    std::optional<platform::SettingsFailure> m_lockFailure;
    bool m_failureTold = false;
};

// The section "Version" of the calculator's store, for the update check.
class StoreVersionSettings final : public updater::VersionSettings {
public:
    explicit StoreVersionSettings(SettingsStore& store) : m_store(store) {}
    std::string read(std::string_view key, std::string_view defaultValue) const override
    {
        return m_store.ReadSetting(kApplication, kVersionSection, key, defaultValue);
    }
    bool write(std::string_view key, std::string_view value) override
    {
        return m_store.write(kApplication, kVersionSection, key, value).has_value();
    }

private:
    SettingsStore& m_store;
};

} // namespace nuvra::shell
