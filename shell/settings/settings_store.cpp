/*
 * Reads settings through a backend, turning absent or unusable values into the table's defaults,
 * and writes them while recording failures. The typed reads take a setting from the table: text
 * and whole settings go through ReadSetting, while numbers read the backend directly. Every write
 * ends in the four-string write, which refuses all writes once a lock timeout has been seen. The
 * first failure reaches the failure listener exactly once, when it happens or as soon as a
 * listener is set.
 */
#include "shell/settings/settings_store.h"

#include "core/number_text.h"

#include <cmath>
#include <optional>

namespace nuvra::shell {

std::string SettingsStore::ReadSetting(std::string_view application, std::string_view section,
                                       std::string_view key, std::string_view defaultValue) const
{
    auto value = m_backend.read(application, section, key);
    // Only an absent value gives the default; a stored empty text comes back empty.
    return value ? std::move(*value) : std::string(defaultValue);
}

void SettingsStore::WriteSetting(std::string_view application, std::string_view section,
                                 std::string_view key, std::string_view value)
{
    static_cast<void>(write(application, section, key, value));
}

core::Result<void, platform::SettingsFailure> SettingsStore::write(std::string_view application,
                                                                   std::string_view section,
                                                                   std::string_view key,
                                                                   std::string_view value)
{
    // After a lock timeout the stored failure is returned without touching the backend, and it is
    // not noted again.
    if (m_lockFailure) {
        return core::unexpected(*m_lockFailure);
    }
    auto written = m_backend.write(application, section, key, value);
    if (!written) {
        noteFailure(written.error());
    }
    return written;
}

void SettingsStore::setFailureListener(FailureListener listener)
{
    m_failureListener = std::move(listener);
    // A failure that came before any listener is reported now. m_failureTold keeps a later
    // replacement listener from hearing it again.
    if (m_firstFailure && !m_failureTold && m_failureListener) {
        m_failureTold = true;
        m_failureListener(*m_firstFailure);
    }
}

void SettingsStore::noteFailure(const platform::SettingsFailure& failure)
{
    // A lock timeout makes the store read-only even when it is not the first failure, but only the
    // first failure is reported.
    if (failure.kind == platform::SettingsError::LockTimedOut) {
        m_lockFailure = failure;
    }
    if (m_firstFailure) {
        return;
    }
    m_firstFailure = failure;
    if (m_failureListener) {
        m_failureTold = true;
        m_failureListener(failure);
    }
}

std::string SettingsStore::read(const TextSetting& setting) const
{
    return ReadSetting(setting.at.application, setting.at.section, setting.at.key,
                       setting.defaultValue);
}

double SettingsStore::read(const NumberSetting& setting) const
{
    const auto text = m_backend.read(setting.at.application, setting.at.section, setting.at.key);
    if (!text) {
        return setting.defaultValue;
    }
    // Non-numeric text gives the default, just as absent text does.
    return core::ReadWholeNumber(*text).value_or(setting.defaultValue);
}

int SettingsStore::read(const WholeSetting& setting) const
{
    // An absent key reads as empty text, which gives no number and so the default.
    const std::string text =
        ReadSetting(setting.at.application, setting.at.section, setting.at.key, {});
    // A bracketed number would be a negative amount in some notations; it is refused outright.
    if (text.find_first_of("()") != std::string::npos) {
        return setting.defaultValue;
    }
    const auto value = core::ReadWholeNumber(text);
    // The range is checked before the fraction is cut. With kXScale (1 to 1000), "0.5" is below 1
    // and gives the default 1 instead of 0, while "999.7" gives 999.
    if (!value || *value < setting.lowest || *value > setting.highest) {
        return setting.defaultValue;
    }
    return static_cast<int>(std::trunc(*value));
}

void SettingsStore::write(const TextSetting& setting, std::string_view text)
{
    WriteSetting(setting.at.application, setting.at.section, setting.at.key, text);
}

void SettingsStore::write(const NumberSetting& setting, std::string_view text)
{
    WriteSetting(setting.at.application, setting.at.section, setting.at.key, text);
}

void SettingsStore::writeFlag(const NumberSetting& setting, bool on)
{
    write(setting, on ? "1" : "0");
}

GraphRange SettingsStore::readGraphRange() const
{
    GraphRange range;
    range.xMin = read(settings::kXMin);
    range.xMax = read(settings::kXMax);
    range.yMin = read(settings::kYMin);
    range.yMax = read(settings::kYMax);
    range.xScale = read(settings::kXScale);
    range.yScale = read(settings::kYScale);
    // Each axis is checked on its own, and the scales are not compared with anything. For example,
    // XMin 5 and XMax 5 become -10 and 10 while Y stays as read.
    if (range.xMin >= range.xMax) {
        range.xMin = settings::kXMin.defaultValue;
        range.xMax = settings::kXMax.defaultValue;
    }
    if (range.yMin >= range.yMax) {
        range.yMin = settings::kYMin.defaultValue;
        range.yMax = settings::kYMax.defaultValue;
    }
    return range;
}

} // namespace nuvra::shell
