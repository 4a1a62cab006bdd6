/*
 * Checks that the settings, autostart and cache folders and the update server address are derived
 * from an environment passed in as a lookup function, never from the real process environment.
 * Each PathCase carries a map of variables and the two paths expected from it; the fixture turns
 * the current case into a lookup, and both parameterised tests run once per case. Taken together,
 * the cases show the order of precedence: NUVRA_CONFIG_DIR, then an absolute XDG_CONFIG_HOME, then
 * HOME with .config. An empty variable counts as unset, and with nothing known both paths come out
 * empty.
 */
#include "platform/linux/config_paths.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace nuvra::platform {
namespace {

struct PathCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::filesystem::path settings;
    std::filesystem::path autostart;
};

class ConfigPaths : public ::testing::TestWithParam<PathCase> {
protected:
    EnvironmentLookup lookup() const
    {
        // The lambda reads GetParam() on each call, so the pointers it returns point into the
        // case's own map and stay valid while the test runs.
        return [this](const char* name) -> const char* {
            const auto& environment = GetParam().environment;
            const auto found = environment.find(name);
            // An absent name gives nullptr, as getenv would; a present but empty one gives an
            // empty string, which the cases below treat as unset.
            return found == environment.end() ? nullptr : found->second.c_str();
        };
    }
};

TEST_P(ConfigPaths, SettingsDirectoryFollowsTheEnvironment)
{
    EXPECT_EQ(settingsDirectory(lookup()), GetParam().settings);
}

TEST_P(ConfigPaths, AutostartDirectoryFollowsTheEnvironment)
{
    EXPECT_EQ(autostartDirectory(lookup()), GetParam().autostart);
}

// The last argument names each instance after its case, so a failure reports a name such as
// Environments/ConfigPaths.SettingsDirectoryFollowsTheEnvironment/own_folder_wins.
INSTANTIATE_TEST_SUITE_P(
    Environments, ConfigPaths,
    ::testing::Values(
        PathCase{"own_folder_wins",
                 {{"NUVRA_CONFIG_DIR", "/tmp/n"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
                 "/tmp/n",
                 "/tmp/n/autostart"},
        PathCase{"empty_own_folder_is_unset",
                 {{"NUVRA_CONFIG_DIR", ""}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
                 "/x/nuvra",
                 "/x/autostart"},
        PathCase{"xdg_config_home",
                 {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}},
                 "/x/nuvra",
                 "/x/autostart"},
        PathCase{"relative_xdg_config_home_is_ignored",
                 {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}},
                 "/h/.config/nuvra",
                 "/h/.config/autostart"},
        PathCase{"empty_xdg_config_home_is_unset",
                 {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
                 "/h/.config/nuvra",
                 "/h/.config/autostart"},
        PathCase{"home_only", {{"HOME", "/h"}}, "/h/.config/nuvra", "/h/.config/autostart"},
        PathCase{"nothing_known", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same lookup as the fixture's, for tests that are not parameterised; the map is moved into
// the lambda, so the returned pointers live as long as the lookup does.
EnvironmentLookup environmentOf(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> const char* {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second.c_str();
    };
}

TEST(CacheDirectory, FollowsTheCacheFolderOfTheDesktop)
{
    // The cache folder follows the same rule as the settings folder: a relative XDG_CACHE_HOME
    // falls back to HOME/.cache, and with neither variable the result is an empty path.
    EXPECT_EQ(cacheDirectory(environmentOf({{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}})), "/c/nuvra");
    EXPECT_EQ(cacheDirectory(environmentOf({{"XDG_CACHE_HOME", "rel"}, {"HOME", "/h"}})),
              "/h/.cache/nuvra");
    EXPECT_EQ(cacheDirectory(environmentOf({{"HOME", "/h"}})), "/h/.cache/nuvra");
    EXPECT_EQ(cacheDirectory(environmentOf({})), "");
}

TEST(UpdateServer, TheEnvironmentOverridesTheBuiltInAddress)
{
    // An unset or empty NUVRA_UPDATE_SERVER keeps the built-in address; any other value, here a
    // local address with a port, replaces it exactly as given.
    EXPECT_EQ(updateServer("https://built.in", environmentOf({})), "https://built.in");
    EXPECT_EQ(updateServer("https://built.in", environmentOf({{"NUVRA_UPDATE_SERVER", ""}})),
              "https://built.in");
    EXPECT_EQ(updateServer("https://built.in",
                           environmentOf({{"NUVRA_UPDATE_SERVER", "http://127.0.0.1:8000"}})),
              "http://127.0.0.1:8000");
}

} // namespace
} // namespace nuvra::platform
