/*
 * Reads the main window's and splash window's settings into menu marks, flags and the session at
 * load, chooses the start mode, places the frame, saves the settings at exit and decides when the
 * updater runs. Every read goes through SettingsStore, so an absent or non-numeric value yields
 * the setting's default. Number flags reach marks through readFlagInto, which only changes a mark
 * on an exact 1 or 0. The exit order of saveExitSettings is fixed, and its two start-up steps hand
 * off to SyncStartupOption.
 */
#include "shell/startup_sequence.h"

#include "core/number_text.h"
#include "frame/rpn_panel.h"
#include "shell/settings/settings_store.h"
#include "shell/startup_sync.h"

#include <cmath>

namespace nuvra::shell {
namespace {

// Subtracted from half the screen height and width in defaultFramePosition to give the centred
// default.
constexpr float kFrameTopOffsetTwips = 1657.0f;
constexpr float kFrameLeftOffsetTwips = 1455.0f;

// A stored flag into a mark: 1 checks, 0 clears, any other number keeps the mark as it is.
// Returns the mark afterwards.
bool readFlagInto(const SettingsStore& store, MenuModel& menu, const NumberSetting& flag,
                  std::string_view item)
{
    // An absent or unreadable text yields the setting's default, so a default other than 0 or 1
    // leaves the designed mark untouched.
    const double value = store.read(flag);
    if (value == 1.0)
        menu.setChecked(item, true);
    else if (value == 0.0)
        menu.setChecked(item, false);
    // Returns the mark, not the stored value, so callers get the state in effect even when the
    // stored number was ignored.
    return menu.isChecked(item);
}

// The stored angular system as a 16-bit whole number (halves to even); a text that is no number
// or does not fit counts as absent.
std::optional<int> readAngularSystem(const SettingsStore& store)
{
    const double value = store.read(settings::kAngularSystem);
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double whole = std::nearbyint(value);
    if (whole < -32768.0 || whole > 32767.0)
        return 0;
    return static_cast<int>(whole);
}

} // namespace

std::string loadMainWindowSettings(SettingsStore& store, MenuModel& menu, core::Session& session,
                                   std::string_view version)
{
    // Written on every load, before anything is read.
    store.write(settings::kVersion, version);
    store.write(settings::kBuild, kBuildStamp);

    std::string variables = store.read(settings::kVariables);

    // 0 to 3 check their item; any other value checks none and the calculator keeps Degrees,
    // the only system it can hold besides the four.
    const std::optional<int> angle = readAngularSystem(store);
    // The cast requires AngularSystem's first four values to be the four menu systems, in the
    // order 0 to 3.
    if (angle && *angle >= 0 && *angle <= 3) {
        const auto system = static_cast<core::AngularSystem>(*angle);
        menu.checkInGroup(angularSystemItemName(system));
        session.angularSystem = system;
    } else {
        // All four marks are cleared so that no item claims a system other than the one set below.
        for (std::string_view item : {"mnuangleD", "mnuangleR", "mnuangleG", "mnuangleT"})
            menu.setChecked(item, false);
        session.angularSystem = core::AngularSystem::Degrees;
    }

    // The flag takes the resulting mark, so it agrees with the menu even when the stored number
    // was ignored.
    menu.flags().sound = readFlagInto(store, menu, settings::kSonus, "mnuSonus");
    // Only the mark matters here; the returned value is not used.
    readFlagInto(store, menu, settings::kCheckForUpdates, "mnustar8");
    menu.flags().singleAction =
        readFlagInto(store, menu, settings::kMenuSingleAction, "mnu_menu_singleaction");
    // Unlike readFlagInto, any value other than exactly 1, including the default, clears this
    // mark.
    menu.setChecked("mnupop", store.read(settings::kPopupNotifications) == 1.0);
    return variables;
}

StartMode StartModeFor(const std::vector<std::string>& arguments, bool launchAtStartup,
                       std::string_view splashSetting)
{
    // A logon start needs exactly one argument equal to the logon word. Any extra argument makes
    // it a normal start.
    if (arguments.size() == 1 && arguments.front() == kStartedAtLogonArgument)
        return launchAtStartup ? StartMode::HiddenInTray : StartMode::EndAtOnce;
    // Only the exact text "0" skips the splash, so empty or unexpected text still shows it.
    return splashSetting == "0" ? StartMode::NoSplash : StartMode::Splash;
}

StartMode loadSplashSettings(const SettingsStore& store, MenuModel& menu,
                             const std::vector<std::string>& arguments)
{
    // The marks are read first because the launch flag decides between HiddenInTray and EndAtOnce.
    const bool launch = readFlagInto(store, menu, settings::kLaunchAtStartup, "mnustar");
    readFlagInto(store, menu, settings::kMinNotif, "mnutrayn");
    const bool logonStart = arguments.size() == 1 && arguments.front() == kStartedAtLogonArgument;
    // At a logon start Splash is not read at all. The empty text passed on is ignored by
    // StartModeFor's logon branch.
    const std::string splash = logonStart ? std::string() : store.read(settings::kSplash);
    const StartMode mode = StartModeFor(arguments, launch, splash);
    if (!logonStart) {
        // Only the two exact texts change the mark; anything else keeps the design state.
        if (splash == "0")
            menu.setChecked("mnusplash", false);
        else if (splash == "1")
            menu.setChecked("mnusplash", true);
    }
    return mode;
}

namespace {

// Single precision, as the defaults are computed, then whole twips.
int wholeTwips(double twips)
{
    // Narrowed to float and back, so a stored value is placed the same way as the float default;
    // lround then rounds halves away from zero (6225.5 gives 6226).
    return static_cast<int>(std::lround(static_cast<double>(static_cast<float>(twips))));
}

} // namespace

platform::TwipsPoint defaultFramePosition(int screenWidthTwips, int screenHeightTwips)
{
    // Example: a height of 11520 twips gives 5760 - 1657 = 4103.
    const float top = static_cast<float>(screenHeightTwips) / 2.0f - kFrameTopOffsetTwips;
    const float left = static_cast<float>(screenWidthTwips) / 2.0f - kFrameLeftOffsetTwips;
    // TwipsPoint takes left first, then top.
    return {wholeTwips(left), wholeTwips(top)};
}

platform::TwipsPoint readFramePosition(const SettingsStore& store, int screenWidthTwips,
                                       int screenHeightTwips)
{
    const platform::TwipsPoint centred = defaultFramePosition(screenWidthTwips, screenHeightTwips);
    // Each coordinate falls back to its own centred value, so a stored Left with an absent Top
    // keeps the stored Left.
    return {wholeTwips(store.read(settings::kLeft.withDefault(centred.left))),
            wholeTwips(store.read(settings::kTop.withDefault(centred.top)))};
}

void saveExitSettings(SettingsStore& store, platform::StartupList& startupList,
                      const MenuModel& menu, const core::Session& session,
                      const frame::RpnPanel& panel, const ExitSettings& exit)
{
    store.write(settings::kTop, core::NumberToText(exit.framePosition.top));
    store.write(settings::kLeft, core::NumberToText(exit.framePosition.left));
    store.writeFlag(settings::kPopupNotifications, menu.isChecked("mnupop"));
    // When the callback is empty, nothing is written and the stored Variables text is kept.
    if (exit.variablesText)
        store.write(settings::kVariables, exit.variablesText());
    // Stored as the enum's integer, the same 0 to 3 that loadMainWindowSettings reads back.
    store.write(settings::kAngularSystem, std::to_string(static_cast<int>(session.angularSystem)));
    store.writeFlag(settings::kSonus, menu.isChecked("mnuSonus"));
    store.write(settings::kModeState, panel.SaveModeState());
    // SyncStartupOption reads the stored flag before it writes the new one, so both start-up steps
    // must run before anything else writes these flags.
    SyncStartupOption(store, startupList, StartupOption::LaunchAtStartup, menu.isChecked("mnustar"),
                      exit.programFolder);
    SyncStartupOption(store, startupList, StartupOption::CheckForUpdates,
                      menu.isChecked("mnustar8"), exit.programFolder);
    store.writeFlag(settings::kMinNotif, menu.isChecked("mnutrayn"));
    store.writeFlag(settings::kMenuSingleAction, menu.isChecked("mnu_menu_singleaction"));
}

UpdateSchedule CheckForUpdatesSchedule(std::string_view lastChecked, const CalendarTime& now)
{
    // Never checked: start the updater and store now as the first check date.
    if (lastChecked == kLastCheckedNever)
        return {true, dateTimeText(now)};
    const std::optional<CalendarTime> last = readDateText(lastChecked);
    // An unreadable date gives the default schedule: no updater start and nothing stored.
    if (!last)
        return {};
    // No date is written here; the updater records its own check.
    return {calendarMonthsBetween(*last, now) >= 6, std::nullopt};
}

bool runUpdateSchedule(SettingsStore& store, const CalendarTime& now)
{
    const std::string last = store.read(settings::kLastChecked);
    const UpdateSchedule schedule = CheckForUpdatesSchedule(last, now);
    // Only the first-check case carries a text to store.
    if (schedule.writeLastChecked)
        store.write(settings::kLastChecked, *schedule.writeLastChecked);
    return schedule.startUpdater;
}

} // namespace nuvra::shell
