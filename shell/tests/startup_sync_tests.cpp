/*
 * Checks how each startup option maps to an executable, a display name and a settings key, and how
 * the startup list is changed when the program exits. RunAtStartup is tested on its own: it adds
 * an entry, and if the add fails it removes any entry already stored under that name.
 * SyncStartupOption is driven through a table of cases against a fake settings backend and a fake
 * startup list. The table shows that the list changes only when the checked flag differs from the
 * stored setting, and that the flag is saved afterwards, or "0" when the add failed. A last test
 * repeats this with the INI backend and XDG autostart files in a temporary folder.
 */
#include "platform/fake_settings_backend.h"
#include "platform/fake_startup_list.h"
#include "platform/linux/ini_settings_backend.h"
#include "platform/linux/xdg_autostart.h"
#include "platform/temporary_directory.h"
#include "platform/test_files.h"
#include "shell/settings/settings_store.h"
#include "shell/startup_sync.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace nuvra::shell {
namespace {

using platform::fileText;

// startupCommand joins this folder with each executable name, and every expected entry in these
// tests is built from it.
const std::filesystem::path kProgramFolder = "/opt/nuvra/bin";

TEST(StartupCommand, CalculatorStartsWithTheLogonArgument)
{
    // Calculator case: "/opt/nuvra/bin" joined with "Nuvra" gives the path, and the single
    // argument is "4".
    EXPECT_EQ(startupCommand(StartupOption::LaunchAtStartup, kProgramFolder),
              (platform::StartupCommand{"/opt/nuvra/bin/Nuvra", {"4"}}));
    EXPECT_EQ(startupName(StartupOption::LaunchAtStartup), "Nuvra");
    EXPECT_EQ(startupSettingKey(StartupOption::LaunchAtStartup), "Launch at Startup");
}

TEST(StartupCommand, UpdaterStartsWithoutArguments)
{
    EXPECT_EQ(startupCommand(StartupOption::CheckForUpdates, kProgramFolder),
              (platform::StartupCommand{"/opt/nuvra/bin/Nuvra_Updater", {}}));
    EXPECT_EQ(startupName(StartupOption::CheckForUpdates), "Nuvra Updater");
    EXPECT_EQ(startupSettingKey(StartupOption::CheckForUpdates), "Check for Updates on Startup");
}

TEST(RunAtStartup, StoresTheEntry)
{
    platform::FakeStartupList list;

    EXPECT_TRUE(RunAtStartup(list, "Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}}));

    EXPECT_EQ(list.entry("Nuvra"), (platform::StartupCommand{"/opt/nuvra/bin/Nuvra", {"4"}}));
    EXPECT_EQ(list.removeCount(), 0);
}

TEST(RunAtStartup, RemovesTheEntryWhenStoringFails)
{
    platform::FakeStartupList list;
    // An older entry under the same name shows that a failed add removes what was there instead of
    // leaving it in place.
    ASSERT_TRUE(list.add("Nuvra", {"/old/Nuvra", {"4"}}));
    // From here on, every add fails with CannotWrite.
    list.setAddFailure(platform::StartupError::CannotWrite);

    EXPECT_FALSE(RunAtStartup(list, "Nuvra", {"/opt/nuvra/bin/Nuvra", {"4"}}));

    EXPECT_EQ(list.entry("Nuvra"), std::nullopt);
}

// One exit case: the setting before the sync, the flag the user left, the list before the sync,
// and the expected list counters and saved value afterwards.
struct SyncCase {
    const char* name;
    StartupOption option;
    // nullopt means the key was never written.
    std::optional<std::string> stored; // the option's key before the exit
    bool checked;
    bool entryBefore; // an (older) entry exists in the list
    bool addFails;
    bool entryAfter;
    // Counted from after the setup, so the setup's own add of the older entry is left out.
    int adds;
    // Counted from the list's creation; the setup never removes, so this is what the sync removed.
    int removes;
    const char* storedAfter;
};

// m_backend is declared before m_store so that it already exists when the store is built on it.
class SyncStartupOptionTest : public ::testing::TestWithParam<SyncCase> {
protected:
    platform::FakeSettingsBackend m_backend;
    SettingsStore m_store{m_backend};
    platform::FakeStartupList m_list;
};

TEST_P(SyncStartupOptionTest, ChangesTheListOnlyWhenTheFlagChanged)
{
    const auto& row = GetParam();
    const std::string key(startupSettingKey(row.option));
    const std::string_view name = startupName(row.option);
    if (row.stored) {
        m_store.WriteSetting("Nuvra", "Settings", key, *row.stored);
    }
    if (row.entryBefore) {
        // The older entry points at "/old/place", so an entry the sync re-adds can be told apart
        // from one it left alone.
        ASSERT_TRUE(m_list.add(name, {"/old/place", {}}));
    }
    if (row.addFails) {
        m_list.setAddFailure(platform::StartupError::CannotWrite);
    }
    // Recorded after the setup add, so the add count below covers only the sync.
    const int addsBefore = m_list.addCount();

    SyncStartupOption(m_store, m_list, row.option, row.checked, kProgramFolder);

    EXPECT_EQ(m_list.entry(name).has_value(), row.entryAfter);
    // Only an entry that the sync added must match the freshly computed command; an untouched
    // entry still holds "/old/place".
    if (row.entryAfter && row.adds > 0) {
        EXPECT_EQ(m_list.entry(name), startupCommand(row.option, kProgramFolder));
    }
    EXPECT_EQ(m_list.addCount() - addsBefore, row.adds);
    EXPECT_EQ(m_list.removeCount(), row.removes);
    EXPECT_EQ(m_backend.read("Nuvra", "Settings", key), row.storedAfter);
}

constexpr auto kLaunch = StartupOption::LaunchAtStartup;
constexpr auto kUpdates = StartupOption::CheckForUpdates;

// Read together, the rows show how a stored value is parsed: for the updater, an absent or
// unreadable value counts as never stored, so either flag changes the list; for launch, an absent
// value or "yes" counts as off, "1.0" counts as on, and "2" differs from off.
INSTANTIATE_TEST_SUITE_P(
    ExitSequence, SyncStartupOptionTest,
    ::testing::Values(
        // name, option, stored, checked, entryBefore, addFails, entryAfter, adds, removes, after
        SyncCase{"updater_off_on_first_exit_removes_entry", kUpdates, std::nullopt, false, true,
                 false, false, 0, 1, "0"},
        SyncCase{"updater_on_on_first_exit_adds_entry", kUpdates, std::nullopt, true, false, false,
                 true, 1, 0, "1"},
        SyncCase{"updater_unchanged_off_leaves_list", kUpdates, "0", false, true, false, true, 0, 0,
                 "0"},
        SyncCase{"updater_garbage_counts_as_never_stored", kUpdates, "garbage", false, true, false,
                 false, 0, 1, "0"},
        SyncCase{"launch_turned_on_adds_entry", kLaunch, "0", true, false, false, true, 1, 0, "1"},
        SyncCase{"launch_turned_off_removes_entry", kLaunch, "1", false, true, false, false, 0, 1,
                 "0"},
        SyncCase{"launch_unchanged_on_leaves_list", kLaunch, "1", true, false, false, false, 0, 0,
                 "1"},
        SyncCase{"launch_unchanged_off_leaves_list", kLaunch, "0", false, true, false, true, 0, 0,
                 "0"},
        SyncCase{"launch_absent_counts_as_off", kLaunch, std::nullopt, false, true, false, true, 0,
                 0, "0"},
        SyncCase{"launch_absent_then_on_adds_entry", kLaunch, std::nullopt, true, false, false,
                 true, 1, 0, "1"},
        SyncCase{"launch_garbage_counts_as_off", kLaunch, "yes", true, false, false, true, 1, 0,
                 "1"},
        SyncCase{"launch_stored_as_decimal_one_is_on", kLaunch, "1.0", true, false, false, false, 0,
                 0, "1"},
        SyncCase{"launch_other_number_differs_from_off", kLaunch, "2", false, true, false, false, 0,
                 1, "0"},
        SyncCase{"failed_add_removes_the_old_entry_and_saves_off", kLaunch, "0", true, true, true,
                 false, 1, 1, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing stored and every add refused, turning the updater on leaves the list empty and
// saves "0", so the next exit sees no entry and tries again.
TEST(SyncStartupOptionStore, AnEntryTheListRefusesIsSavedAsOff)
{
    platform::FakeSettingsBackend backend;
    SettingsStore store{backend};
    platform::FakeStartupList list;
    list.setAddFailure(platform::StartupError::CannotWrite);

    SyncStartupOption(store, list, StartupOption::CheckForUpdates, true, kProgramFolder);

    EXPECT_EQ(list.size(), 0U);
    EXPECT_EQ(backend.read("Nuvra", "Settings", "Check for Updates on Startup"), "0");
}

TEST(SyncStartupOptionOnDisk, WritesAndRemovesFreedesktopEntries)
{
    platform::TemporaryDirectory folder;
    // An empty path means the folder was not created, so the test stops before writing anywhere
    // else.
    ASSERT_FALSE(folder.path().empty());
    platform::IniSettingsBackend backend(folder.path());
    SettingsStore store{backend};
    platform::XdgAutostart list(folder.path() / "autostart");
    const auto calculatorEntry = folder.path() / "autostart" / "nuvra.desktop";
    const auto updaterEntry = folder.path() / "autostart" / "nuvra-updater.desktop";
    // An older updater entry under a different path; because the updater setting was never stored,
    // turning it off still removes this file.
    ASSERT_TRUE(list.add("Nuvra Updater", {"/somewhere/else/Nuvra_Updater", {}}));

    SyncStartupOption(store, list, StartupOption::LaunchAtStartup, true, kProgramFolder);
    SyncStartupOption(store, list, StartupOption::CheckForUpdates, false, kProgramFolder);

    const std::string text = fileText(calculatorEntry);
    // The surrounding newlines make this match a whole Exec line, with the path and the argument
    // joined by a space.
    EXPECT_NE(text.find("\nExec=/opt/nuvra/bin/Nuvra 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Nuvra\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(updaterEntry));
    EXPECT_EQ(backend.read("Nuvra", "Settings", "Launch at Startup"), "1");
    EXPECT_EQ(backend.read("Nuvra", "Settings", "Check for Updates on Startup"), "0");

    // The setting is now "1", so turning launch off differs from it and deletes the file.
    SyncStartupOption(store, list, StartupOption::LaunchAtStartup, false, kProgramFolder);

    EXPECT_FALSE(std::filesystem::exists(calculatorEntry));
    EXPECT_EQ(backend.read("Nuvra", "Settings", "Launch at Startup"), "0");
}

} // namespace
} // namespace nuvra::shell
