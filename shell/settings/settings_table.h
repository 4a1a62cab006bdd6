#pragma once

#include "updater/check_date.h"
#include "updater/version_settings.h"

#include <string_view>

namespace nuvra::shell {

inline constexpr std::string_view kApplication = "Nuvra";
inline constexpr std::string_view kNumbersApplication = "Numbers";

inline constexpr std::string_view kSettingsSection = "Settings";
inline constexpr std::string_view kPositionSection = "Position";
// Shared with the updater, which owns the section's key names.
inline constexpr std::string_view kVersionSection = "Version";
inline constexpr std::string_view kGraphSection = "Graph";
inline constexpr std::string_view kNumbersValuesSection = "values";

// Where a value is kept: the store file of `application`, its section and key.
struct SettingKey {
    std::string_view application;
    std::string_view section;
    std::string_view key;
};

// A text, read as it is stored.
struct TextSetting {
    SettingKey at;
    std::string_view defaultValue;
};

// A number; an absent or non-numeric text reads as the default. The flags are numbers too: 1 is
// on, 0 off, and what any other number means is the reader's choice.
struct NumberSetting {
    SettingKey at;
    double defaultValue;

    // The same setting for a reader that needs another default.
    constexpr NumberSetting withDefault(double value) const { return {at, value}; }
};

// A whole number from lowest to highest; a text outside the range, in brackets or no number at
// all reads as the default, and fractions are cut off.
struct WholeSetting {
    SettingKey at;
    int defaultValue;
    int lowest;
    int highest;
};

// Every setting of the calculator. The keys are spelled as the stored files have them, and
// other programs and hand-edited files rely on them: never rename one.
namespace settings {

// clang-format off
inline constexpr TextSetting   kModeState          {{kApplication, kSettingsSection, "Mode State"}, "0"};
// "1" offers the gear dialog at start; the dialog stores the user's choice.
inline constexpr TextSetting   kGearDialog         {{kApplication, kSettingsSection, "Gear_Dialog"}, "1"};
// The Variables list, each text followed by ";"; "$" when it is empty.
inline constexpr TextSetting   kVariables          {{kApplication, kSettingsSection, "Variables"}, "$"};
// Only "0" and "1" mean anything.
inline constexpr TextSetting   kSplash             {{kApplication, kSettingsSection, "Splash"}, "1"};
// 0 Degrees, 1 Radians, 2 Gradians, 3 Turns, as a 16-bit whole number.
inline constexpr NumberSetting kAngularSystem      {{kApplication, kSettingsSection, "Angular System"}, 0};
inline constexpr NumberSetting kSonus              {{kApplication, kSettingsSection, "Sonus"}, 0};
inline constexpr NumberSetting kLaunchAtStartup    {{kApplication, kSettingsSection, "Launch at Startup"}, 0};
inline constexpr NumberSetting kCheckForUpdates    {{kApplication, kSettingsSection, "Check for Updates on Startup"}, 0};
inline constexpr NumberSetting kMenuSingleAction   {{kApplication, kSettingsSection, "Menu Single Action"}, 1};
inline constexpr NumberSetting kPopupNotifications {{kApplication, kSettingsSection, "Popup Notifications"}, 1};
inline constexpr NumberSetting kMinNotif           {{kApplication, kSettingsSection, "MinNotif"}, 1};

// The frame's place in twips; the reader's default is the place centred on the screen.
inline constexpr NumberSetting kLeft               {{kApplication, kPositionSection, "Left"}, 0};
inline constexpr NumberSetting kTop                {{kApplication, kPositionSection, "Top"}, 0};

// The plane of the Graph toolbox, in graph units.
inline constexpr WholeSetting  kXMin               {{kApplication, kGraphSection, "XMin"}, -10, -1000, 1000};
inline constexpr WholeSetting  kXMax               {{kApplication, kGraphSection, "XMax"}, 10, -1000, 1000};
inline constexpr WholeSetting  kYMin               {{kApplication, kGraphSection, "YMin"}, -10, -1000, 1000};
inline constexpr WholeSetting  kYMax               {{kApplication, kGraphSection, "YMax"}, 10, -1000, 1000};
inline constexpr WholeSetting  kXScale             {{kApplication, kGraphSection, "XScale"}, 1, 1, 1000};
inline constexpr WholeSetting  kYScale             {{kApplication, kGraphSection, "YScale"}, 1, 1, 1000};

// What is installed and when it was last compared with the feed; the updater reads them too.
inline constexpr TextSetting   kVersion            {{kApplication, kVersionSection, updater::kVersionKey}, ""};
inline constexpr TextSetting   kBuild              {{kApplication, kVersionSection, updater::kBuildKey}, ""};
inline constexpr TextSetting   kLastChecked        {{kApplication, kVersionSection, updater::kLastCheckedKey}, updater::kLastCheckedNever};

// How often the Wordify toolbox was opened, kept in the store of the Numbers program.
inline constexpr NumberSetting kWordifyUsage       {{kNumbersApplication, kNumbersValuesSection, "usage"}, 0};
// clang-format on

} // namespace settings

} // namespace nuvra::shell
