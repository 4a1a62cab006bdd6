/*
 * Maps each StartupOption to its start-up list name, its settings flag and the command to run, and
 * at exit brings the start-up list into line with the menu mark. SyncStartupOption reads the
 * stored flag, changes the list only when the mark differs from it, and then writes the flag. A
 * failed add is rolled back by RunAtStartup.
 */
#include "shell/startup_sync.h"

#include "shell/settings/settings_store.h"

#include <string>

namespace nuvra::shell {

std::string_view startupName(StartupOption option)
{
    switch (option) {
    case StartupOption::LaunchAtStartup:
        return kCalculatorStartupName;
    case StartupOption::CheckForUpdates:
        return kUpdaterStartupName;
    }
    // Reached only for a value outside the enum's two members; the calculator's name is used then.
    return kCalculatorStartupName;
}

const NumberSetting& startupSetting(StartupOption option)
{
    switch (option) {
    case StartupOption::LaunchAtStartup:
        return settings::kLaunchAtStartup;
    case StartupOption::CheckForUpdates:
        return settings::kCheckForUpdates;
    }
    return settings::kLaunchAtStartup;
}

std::string_view startupSettingKey(StartupOption option)
{
    return startupSetting(option).at.key;
}

platform::StartupCommand startupCommand(StartupOption option,
                                        const std::filesystem::path& programFolder)
{
    switch (option) {
    case StartupOption::LaunchAtStartup:
        // The calculator gets the logon argument, which StartModeFor recognises as a logon start.
        return {(programFolder / "Nuvra").string(), {std::string(kStartedAtLogonArgument)}};
    case StartupOption::CheckForUpdates:
        return {(programFolder / "Nuvra_Updater").string(), {}};
    }
    return {};
}

bool RunAtStartup(platform::StartupList& list, std::string_view name,
                  const platform::StartupCommand& command)
{
    if (!list.add(name, command)) {
        // A failed add is followed by a removal, so no earlier entry under this name stays behind.
        // The result of the removal is ignored.
        RemoveFromStartup(list, name);
        return false;
    }
    return true;
}

void RemoveFromStartup(platform::StartupList& list, std::string_view name)
{
    static_cast<void>(list.remove(name));
}

void SyncStartupOption(SettingsStore& store, platform::StartupList& list, StartupOption option,
                       bool checked, const std::filesystem::path& programFolder)
{
    const double flag = checked ? 1.0 : 0.0;
    // The updater's default of 99 equals neither 0 nor 1, so its first exit always adds or removes
    // the entry. Launch at Startup's default of 0 means an unchecked mark on the first exit leaves
    // the list alone.
    const double storedDefault = option == StartupOption::CheckForUpdates ? 99.0 : 0.0;
    const NumberSetting& setting = startupSetting(option);
    const double stored = store.read(setting.withDefault(storedDefault));
    bool on = checked;
    // Example: stored "1" and still checked does nothing to the list; stored "1" and now unchecked
    // removes the entry.
    if (stored != flag) {
        if (checked) {
            on = RunAtStartup(list, startupName(option), startupCommand(option, programFolder));
        } else {
            RemoveFromStartup(list, startupName(option));
        }
    }
    // An entry that could not be stored is saved as off, so the option does not claim a start
    // at logon that will not happen.
    store.writeFlag(setting, on);
}

} // namespace nuvra::shell
