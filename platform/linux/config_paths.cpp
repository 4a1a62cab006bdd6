/*
 * Works out the program's settings, autostart and cache folders and its update server from
 * environment variables, read through a lookup function that the caller passes in. Each folder
 * function tries its variables in a fixed order: the project's own override, then the XDG
 * variable, then HOME. An unset or empty value counts as absent, and the XDG values must also be
 * absolute. When no variable gives a folder, the result is an empty path.
 */
#include "platform/linux/config_paths.h"

#include <cstdlib>
#include <optional>

namespace nuvra::platform {

namespace {

std::optional<std::filesystem::path> lookupFolder(const EnvironmentLookup& environment,
                                                  const char* name, bool mustBeAbsolute)
{
    // An empty std::function counts as an environment with nothing set, so no lookup is called at
    // all.
    const char* value = environment ? environment(name) : nullptr;
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path folder(value);
    // Only the XDG variables ask for this check; HOME and NUVRA_CONFIG_DIR are taken as they
    // stand, relative or not.
    if (mustBeAbsolute && !folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

// The user's configuration folder, without the project's own override.
std::filesystem::path userConfigFolder(const EnvironmentLookup& environment)
{
    if (auto xdg = lookupFolder(environment, "XDG_CONFIG_HOME", true)) {
        return *xdg;
    }
    if (auto home = lookupFolder(environment, "HOME", false)) {
        return *home / ".config";
    }
    return {};
}

} // namespace

const char* systemEnvironment(const char* name)
{
    return std::getenv(name);
}

std::filesystem::path settingsDirectory(const EnvironmentLookup& environment)
{
    if (auto own = lookupFolder(environment, "NUVRA_CONFIG_DIR", false)) {
        return *own;
    }
    const auto config = userConfigFolder(environment);
    // With HOME=/home/a and no XDG_CONFIG_HOME this gives /home/a/.config/nuvra; an empty folder
    // stays empty rather than becoming the relative path "nuvra".
    return config.empty() ? config : config / "nuvra";
}

std::filesystem::path autostartDirectory(const EnvironmentLookup& environment)
{
    if (auto own = lookupFolder(environment, "NUVRA_CONFIG_DIR", false)) {
        return *own / "autostart";
    }
    const auto config = userConfigFolder(environment);
    // Autostart sits directly under the config folder, beside the nuvra folder rather than inside
    // it.
    return config.empty() ? config : config / "autostart";
}

std::filesystem::path cacheDirectory(const EnvironmentLookup& environment)
{
    if (auto xdg = lookupFolder(environment, "XDG_CACHE_HOME", true)) {
        return *xdg / "nuvra";
    }
    if (auto home = lookupFolder(environment, "HOME", false)) {
        return *home / ".cache" / "nuvra";
    }
    return {};
}

std::string updateServer(std::string_view builtIn, const EnvironmentLookup& environment)
{
    const char* value = environment ? environment("NUVRA_UPDATE_SERVER") : nullptr;
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(builtIn);
}

} // namespace nuvra::platform
