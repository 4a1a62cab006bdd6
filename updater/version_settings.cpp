/*
 * Maps the version keys onto section "Version" of application "Nuvra" in a settings backend; read
 * falls back to the caller's default when the backend holds no value, and write reports whether
 * the backend stored it.
 */
#include "updater/version_settings.h"

#include "platform/settings_backend.h"

namespace nuvra::updater {
namespace {

constexpr std::string_view kApplication = "Nuvra";
constexpr std::string_view kSection = "Version";

} // namespace

std::string BackendVersionSettings::read(std::string_view key, std::string_view defaultValue) const
{
    return m_backend.read(kApplication, kSection, key).value_or(std::string(defaultValue));
}

bool BackendVersionSettings::write(std::string_view key, std::string_view value)
{
    return m_backend.write(kApplication, kSection, key, value).has_value();
}

} // namespace nuvra::updater
