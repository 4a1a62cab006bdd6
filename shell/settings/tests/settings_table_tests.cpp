/*
 * Checks the settings table: each row's application, section and key spelling, and the typed read
 * and write calls that SettingsStore makes through a row. The first suite compares constants only.
 * The second writes and reads through a store over a fake backend, then looks at the raw backend
 * texts to confirm which key each call reached.
 */
#include "platform/fake_settings_backend.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/settings_table.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace nuvra::shell {
namespace {

// The names of the stored files; other programs and hand-edited files rely on these spellings.
struct KeyCase {
    const char* name;
    // The row's location, compared part by part with the expected spelling.
    SettingKey at;
    std::string_view application;
    std::string_view section;
    std::string_view key;
};

// No backend is needed here, since only the constant rows are inspected.
class SettingsTableKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SettingsTableKey, IsSpelledAsStored)
{
    EXPECT_EQ(GetParam().at.application, GetParam().application);
    EXPECT_EQ(GetParam().at.section, GetParam().section);
    EXPECT_EQ(GetParam().at.key, GetParam().key);
}

// The rows cover every section seen here and the second application, including keys with spaces
// and an underscore.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsTableKey,
    ::testing::Values(
        KeyCase{"mode_state", settings::kModeState.at, "Nuvra", "Settings", "Mode State"},
        KeyCase{"gear_dialog", settings::kGearDialog.at, "Nuvra", "Settings", "Gear_Dialog"},
        KeyCase{"check_for_updates", settings::kCheckForUpdates.at, "Nuvra", "Settings",
                "Check for Updates on Startup"},
        KeyCase{"min_notif", settings::kMinNotif.at, "Nuvra", "Settings", "MinNotif"},
        KeyCase{"left", settings::kLeft.at, "Nuvra", "Position", "Left"},
        KeyCase{"y_scale", settings::kYScale.at, "Nuvra", "Graph", "YScale"},
        KeyCase{"last_checked", settings::kLastChecked.at, "Nuvra", "Version", "Last Checked"},
        KeyCase{"wordify_usage", settings::kWordifyUsage.at, "Numbers", "values", "usage"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same member order as the store tests: the backend first, then the store bound to it.
class SettingsTableAccess : public ::testing::Test {
protected:
    platform::FakeSettingsBackend m_backend;
    SettingsStore m_store{m_backend};
};

TEST_F(SettingsTableAccess, AbsentSettingsReadAsTheirDefaults)
{
    // Text settings return their default text, number settings a double, and graph settings a
    // whole number.
    EXPECT_EQ(m_store.read(settings::kVariables), "$");
    EXPECT_EQ(m_store.read(settings::kLastChecked), "first");
    EXPECT_EQ(m_store.read(settings::kMenuSingleAction), 1.0);
    EXPECT_EQ(m_store.read(settings::kSonus.withDefault(99)), 99.0);
    EXPECT_EQ(m_store.read(settings::kXMin), -10);
}

TEST_F(SettingsTableAccess, WritesGoToTheRowsKey)
{
    // writeFlag stores true as "1" and false as "0", as the backend reads below show.
    m_store.writeFlag(settings::kSonus, true);
    m_store.writeFlag(settings::kMinNotif, false);
    m_store.write(settings::kWordifyUsage, "7");
    m_store.write(settings::kSplash, "0");

    EXPECT_EQ(m_backend.read("Nuvra", "Settings", "Sonus"), "1");
    EXPECT_EQ(m_backend.read("Nuvra", "Settings", "MinNotif"), "0");
    EXPECT_EQ(m_backend.read("Numbers", "values", "usage"), "7");
    EXPECT_EQ(m_backend.read("Nuvra", "Settings", "Splash"), "0");
    // The text "7" written through write is read back by the typed reader as the number 7.
    EXPECT_EQ(m_store.read(settings::kWordifyUsage), 7.0);
}

// A single typed read checks only its own range and cuts toward zero: XScale "0" is out of range
// and gives the default 1, and "999.9" gives 999. The min-below-max pairing of readGraphRange is
// not applied, so XMax -1000 is returned although it lies below the default XMin.
TEST_F(SettingsTableAccess, WholeSettingsKeepToTheirRange)
{
    m_store.WriteSetting("Nuvra", "Graph", "XScale", "0");
    m_store.WriteSetting("Nuvra", "Graph", "YScale", "999.9");
    m_store.WriteSetting("Nuvra", "Graph", "XMax", "-1000");

    EXPECT_EQ(m_store.read(settings::kXScale), 1);
    EXPECT_EQ(m_store.read(settings::kYScale), 999);
    EXPECT_EQ(m_store.read(settings::kXMax), -1000);
}

} // namespace
} // namespace nuvra::shell
