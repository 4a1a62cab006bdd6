/*
 * Tests MenuCommands, which turns menu items, keys and hotkeys into changes of menu marks, toolbox
 * windows, the frame, the clipboard and the session. Fakes stand in for toolboxes, the frame, the
 * clipboard and the settings backend, and record loads, visibility, balloons, popups, focus calls
 * and writes for the tests to check. The suites cover toolbox toggling and its two exceptions,
 * History and Butler, which are only hidden. They also cover the shared Scientific/Statistic
 * window, hide-to-tray and restore with its reminder, copy and paste, the option marks that write
 * nothing, and the key routing through KeyMap.
 */
#include "core/feedback.h"
#include "frame/key_map.h"
#include "frame/rpn_panel.h"
#include "platform/fake_clipboard.h"
#include "platform/fake_settings_backend.h"
#include "shell/menu_commands.h"
#include "shell/settings/settings_store.h"
#include "shell/tests/fake_window_host.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuvra::shell {
namespace {

// Members are built in declaration order, and each later one takes references to earlier ones:
// feedback before session, session before panel, backend before store, and all of them before
// commands.
class MenuCommandsTest : public testing::Test {
protected:
    core::CountingFeedback feedback;
    core::Session session{feedback};
    frame::RpnPanel panel{session};
    MenuModel menu;
    FakeToolboxHost toolboxes;
    FakeFrameHost frame;
    sci::ScienceState science;
    platform::FakeClipboard clipboard;
    platform::FakeSettingsBackend backend;
    SettingsStore store{backend};
    // Built last because it keeps references to everything above. The final text is a base to
    // which page names are appended, as the donate test shows.
    MenuCommands commands{menu,  session,   science, panel, toolboxes,
                          frame, clipboard, store,   "https://nuvra.example/"};

    // These helpers dereference the item without checking, so they are only used with names that
    // exist in the menu.
    bool enabled(std::string_view name) const { return menu.item(name)->enabled; }
    bool visible(std::string_view name) const { return menu.item(name)->visible; }
    std::string caption(std::string_view name) const { return menu.item(name)->caption; }
};

// One row: the menu item and the toolbox it opens. Statistic maps to Scientific because both are
// pages of one window.
struct ToggleCase {
    const char* name;
    const char* item;
    Toolbox toolbox;
};

class ToolboxToggleTest : public MenuCommandsTest,
                          public testing::WithParamInterface<ToggleCase> {};

// Generic toolboxes are unloaded on the second trigger, not just hidden.
TEST_P(ToolboxToggleTest, OpensThenClosesAndUnloads)
{
    const auto& row = GetParam();

    // trigger returns true when it handled the item.
    ASSERT_TRUE(commands.trigger(row.item));
    EXPECT_TRUE(menu.isChecked(row.item));
    EXPECT_TRUE(toolboxes.isVisible(row.toolbox));

    ASSERT_TRUE(commands.trigger(row.item));
    EXPECT_FALSE(menu.isChecked(row.item));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(row.toolbox));
}

INSTANTIATE_TEST_SUITE_P(GenericToolboxes, ToolboxToggleTest,
                         testing::Values(ToggleCase{"equation", "mnufrmfx", Toolbox::Equation},
                                         ToggleCase{"constants", "mnucot", Toolbox::Constants},
                                         ToggleCase{"variables", "mnuvar", Toolbox::Variables},
                                         ToggleCase{"financial", "mnufin", Toolbox::Financial},
                                         ToggleCase{"mortgage", "mnumort", Toolbox::Mortgage},
                                         ToggleCase{"fraction", "mnufrac", Toolbox::Fraction},
                                         ToggleCase{"unit_converter", "mnuconv",
                                                    Toolbox::UnitConverter},
                                         ToggleCase{"format", "mnudec", Toolbox::Format},
                                         ToggleCase{"graph", "mnugra", Toolbox::Graph},
                                         ToggleCase{"wordify", "mnuwrd", Toolbox::Wordify},
                                         ToggleCase{"scientific", "mnusci", Toolbox::Scientific},
                                         ToggleCase{"statistic", "mnustat", Toolbox::Scientific}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same row type, for toggling while the calculator sits in the tray.
class HiddenToggleTest : public MenuCommandsTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(HiddenToggleTest, WhileHiddenTheToolboxLoadsInvisiblyAndRestoreShowsIt)
{
    const auto& row = GetParam();
    // Hidden first, so the toolbox loads without being shown.
    commands.HideToTray();

    commands.trigger(row.item);

    EXPECT_TRUE(menu.isChecked(row.item));
    EXPECT_TRUE(toolboxes.isToolboxLoaded(row.toolbox));
    EXPECT_FALSE(toolboxes.isVisible(row.toolbox));

    // Restore shows every checked toolbox, including one loaded while hidden.
    commands.RestoreFromHide();
    EXPECT_TRUE(toolboxes.isVisible(row.toolbox));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HiddenToggleTest,
                         testing::Values(ToggleCase{"equation", "mnufrmfx", Toolbox::Equation},
                                         ToggleCase{"mortgage", "mnumort", Toolbox::Mortgage},
                                         ToggleCase{"constants", "mnucot", Toolbox::Constants},
                                         ToggleCase{"unit_converter", "mnuconv",
                                                    Toolbox::UnitConverter},
                                         ToggleCase{"scientific", "mnusci", Toolbox::Scientific},
                                         ToggleCase{"statistic", "mnustat", Toolbox::Scientific},
                                         ToggleCase{"history", "mnuhis", Toolbox::History},
                                         ToggleCase{"butler", "mnuex", Toolbox::Butler}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the scientific page open, Statistic switches the page inside the same window and moves the
// check, without loading the window again.
TEST_F(MenuCommandsTest, StatisticWhileScientificSwitchesThePageAndMovesTheCheck)
{
    commands.trigger("mnusci");
    ASSERT_TRUE(menu.isChecked("mnusci"));
    EXPECT_FALSE(menu.isChecked("mnustd"));

    commands.trigger("mnustat");

    EXPECT_TRUE(menu.isChecked("mnustat"));
    EXPECT_FALSE(menu.isChecked("mnusci"));
    EXPECT_FALSE(menu.isChecked("mnustd"));
    // One window with two pages: it was loaded once and is still open.
    EXPECT_EQ(toolboxes.window(Toolbox::Scientific).loads, 1);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Scientific));
}

TEST_F(MenuCommandsTest, CtrlSClosesAnOpenScientificToolboxAndReopensItOnItsPage)
{
    commands.trigger("mnustat");
    // Scientific is triggered while the statistic page is showing, so it switches the page instead
    // of closing the window.
    commands.trigger("mnusci"); // switches to the scientific page
    ASSERT_TRUE(menu.isChecked("mnusci"));

    // Triggering the page that is already shown closes the window and clears both page marks.
    commands.trigger("mnusci");
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Scientific));
    EXPECT_FALSE(menu.isChecked("mnusci"));
    EXPECT_FALSE(menu.isChecked("mnustat"));

    // Opening it again brings it back on the scientific page.
    commands.trigger("mnusci");
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Scientific));
    EXPECT_TRUE(menu.isChecked("mnusci"));
}

// Choosing the Standard view unloads the scientific window and explains this with one balloon.
TEST_F(MenuCommandsTest, StandardViewClosesTheScientificWindowWithABalloon)
{
    commands.trigger("mnusci");

    commands.trigger("mnustd");

    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Scientific));
    EXPECT_TRUE(menu.isChecked("mnustd"));
    EXPECT_FALSE(menu.isChecked("mnusci"));
    ASSERT_EQ(frame.balloons.size(), 1u);
    EXPECT_EQ(frame.balloons[0].first, "Nuvra");
    EXPECT_EQ(frame.balloons[0].second, "Scientific and Statistic toolbars have been disabled.");
}

// Key commands choose a page and never toggle it. The Standard mode chosen by key closes the
// window without the balloon that the menu item shows.
TEST_F(MenuCommandsTest, AltDigitsChooseTheViewWithoutToggling)
{
    core::KeyOutcome outcome;
    outcome.command = core::WindowCommand::StatisticsPage;
    EXPECT_TRUE(commands.runKey(outcome));
    EXPECT_TRUE(menu.isChecked("mnustat"));
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Scientific));

    outcome.command = core::WindowCommand::ScientificPage;
    EXPECT_TRUE(commands.runKey(outcome));
    // Choosing the open page a second time leaves the window open.
    EXPECT_TRUE(commands.runKey(outcome)); // again: still open, not closed
    EXPECT_TRUE(menu.isChecked("mnusci"));
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Scientific));

    outcome.command = core::WindowCommand::StandardMode;
    EXPECT_TRUE(commands.runKey(outcome));
    EXPECT_TRUE(menu.isChecked("mnustd"));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Scientific));
    EXPECT_TRUE(frame.balloons.empty());
}

// History is only hidden when unchecked, so its window stays loaded and reopening does not load it
// again.
TEST_F(MenuCommandsTest, HistoryIsOnlyHiddenSoItsListsSurvive)
{
    commands.trigger("mnuhis");
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::History));

    commands.trigger("mnuhis");
    EXPECT_FALSE(menu.isChecked("mnuhis"));
    EXPECT_TRUE(toolboxes.isToolboxLoaded(Toolbox::History));
    EXPECT_FALSE(toolboxes.isVisible(Toolbox::History));

    commands.trigger("mnuhis");
    EXPECT_EQ(toolboxes.window(Toolbox::History).loads, 1);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::History));
}

TEST_F(MenuCommandsTest, ButlerIsOnlyHidden)
{
    commands.trigger("mnuex");
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Butler));

    commands.trigger("mnuex");
    EXPECT_FALSE(menu.isChecked("mnuex"));
    EXPECT_TRUE(toolboxes.isToolboxLoaded(Toolbox::Butler));
    EXPECT_FALSE(toolboxes.isVisible(Toolbox::Butler));

    commands.trigger("mnuex");
    EXPECT_EQ(toolboxes.window(Toolbox::Butler).loads, 1);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Butler));
}

// One row: the angle menu item and the system it selects.
struct AngleCase {
    const char* name;
    const char* item;
    core::AngularSystem system;
};

class SetAngularSystemTest : public MenuCommandsTest,
                             public testing::WithParamInterface<AngleCase> {};

TEST_P(SetAngularSystemTest, ChecksOneItemAndSetsTheSystem)
{
    const auto& row = GetParam();
    // Gradians is chosen first, so every other row switches away from a different system, and the
    // gradians row re-selects its own item.
    commands.trigger("mnuangleG");

    commands.trigger(row.item);

    EXPECT_EQ(session.angularSystem, row.system);
    // Exactly one of the four items is checked: the row's own.
    for (const char* item : {"mnuangleD", "mnuangleR", "mnuangleG", "mnuangleT"})
        EXPECT_EQ(menu.isChecked(item), std::string(item) == row.item) << item;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SetAngularSystemTest,
    testing::Values(AngleCase{"degrees", "mnuangleD", core::AngularSystem::Degrees},
                    AngleCase{"radians", "mnuangleR", core::AngularSystem::Radians},
                    AngleCase{"gradians", "mnuangleG", core::AngularSystem::Gradians},
                    AngleCase{"turns", "mnuangleT", core::AngularSystem::Turns}),
    [](const auto& info) { return std::string(info.param.name); });

struct LogCase {
    const char* name;
    const char* item;
    LogKeyMode mode;
};

class LogKeyTest : public MenuCommandsTest, public testing::WithParamInterface<LogCase> {};

TEST_P(LogKeyTest, SetsTheModeAndTheCheck)
{
    const auto& row = GetParam();
    // The statistic page is opened before the log item is triggered.
    commands.trigger("mnustat");

    commands.trigger(row.item);

    EXPECT_EQ(science.logKeyMode, row.mode);
    // Exactly one of the four log items is checked afterwards.
    for (const char* item : {"logln", "loglog10", "logantie", "loganti10"})
        EXPECT_EQ(menu.isChecked(item), std::string(item) == row.item) << item;
}

INSTANTIATE_TEST_SUITE_P(Modes, LogKeyTest,
                         testing::Values(LogCase{"natural_log", "logln", LogKeyMode::NaturalLog},
                                         LogCase{"log10", "loglog10", LogKeyMode::Log10},
                                         LogCase{"anti_log10", "loganti10", LogKeyMode::AntiLog10},
                                         LogCase{"anti_log_e", "logantie", LogKeyMode::AntiLogE}),
                         [](const auto& info) { return std::string(info.param.name); });

// The finance mode and equation scheme items only move their group's check. They load no window,
// and they work the same after those windows are open.
TEST_F(MenuCommandsTest, FinanceModeAndEquationSchemeLoadNoWindow)
{
    commands.trigger("mnufinF0");
    commands.trigger("frmFXUIL");
    EXPECT_TRUE(menu.isChecked("mnufinF0"));
    EXPECT_FALSE(menu.isChecked("mnufinF2"));
    EXPECT_TRUE(menu.isChecked("frmFXUIL"));
    EXPECT_FALSE(menu.isChecked("frmFXUID"));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Financial));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Equation));

    commands.trigger("mnufin");
    commands.trigger("mnufrmfx");
    commands.trigger("mnufinF1");
    commands.trigger("frmFXUID");
    EXPECT_TRUE(menu.isChecked("frmFXUID"));
    EXPECT_TRUE(menu.isChecked("mnufinF1"));
    EXPECT_FALSE(menu.isChecked("mnufinF0"));
}

// Every toolbox that follows the frame through hide and restore. Revo is not in the list: it shows
// only while the calculator is hidden.
constexpr std::array kAllFollowers{
    Toolbox::Equation,   Toolbox::Constants, Toolbox::Variables,     Toolbox::Financial,
    Toolbox::Mortgage,   Toolbox::Fraction,  Toolbox::UnitConverter, Toolbox::Format,
    Toolbox::Graph,      Toolbox::History,   Toolbox::Wordify,       Toolbox::Butler,
    Toolbox::Scientific,
};

TEST_F(MenuCommandsTest, HideThenRestoreLeavesEveryCheckedToolboxVisibleAndRevoHidden)
{
    // Opens every toolbox. mnustat opens the shared Scientific window, and mnulq is triggered as
    // well.
    for (const char* item :
         {"mnufrmfx", "mnucot", "mnuvar", "mnufin", "mnumort", "mnufrac", "mnuconv", "mnudec",
          "mnugra", "mnuhis", "mnuwrd", "mnuex", "mnustat", "mnulq"})
        commands.trigger(item);
    // Tray notifications are on, so hiding shows a balloon.
    menu.setChecked("mnutrayn", true);
    ASSERT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Revo));

    // mnumin hides when the calculator is shown and restores when it is hidden; its caption tracks
    // which one comes next.
    commands.trigger("mnumin");

    EXPECT_TRUE(frame.minimized);
    for (Toolbox toolbox : kAllFollowers) {
        EXPECT_TRUE(toolboxes.isToolboxLoaded(toolbox)) << static_cast<int>(toolbox);
        EXPECT_FALSE(toolboxes.isVisible(toolbox)) << static_cast<int>(toolbox);
    }
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Revo));
    EXPECT_EQ(caption("mnumin"), "&Restore");
    EXPECT_TRUE(visible("mnudiv2"));
    // While hidden, these edit and view items are disabled, but the Edit menu itself stays
    // enabled.
    for (const char* item : {"mnucopy", "mnuview", "mnumodechange", "mnupaste", "mnureset"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(enabled("mnuedit"));
    // Hiding starts the reminder timer, which reminderElapsed answers in the tests below.
    EXPECT_TRUE(frame.reminderRunning);
    EXPECT_GE(frame.tooltipHides, 1);
    ASSERT_EQ(frame.balloons.size(), 1u);
    EXPECT_EQ(frame.balloons[0].second, "Hey, I am down here!, Double click on me to pull me "
                                        "back up. Right click to bring up options.");

    // Restore gives the frame focus exactly once.
    const int focusBefore = frame.focusCount;
    commands.trigger("mnumin");

    EXPECT_FALSE(frame.minimized);
    for (Toolbox toolbox : kAllFollowers)
        EXPECT_TRUE(toolboxes.isVisible(toolbox)) << static_cast<int>(toolbox);
    EXPECT_FALSE(toolboxes.isVisible(Toolbox::Revo));
    EXPECT_EQ(caption("mnumin"), "&Hide");
    EXPECT_FALSE(visible("mnudiv2"));
    for (const char* item : {"mnucopy", "mnuview", "mnumodechange", "mnupaste", "mnureset"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_FALSE(frame.reminderRunning);
    EXPECT_EQ(frame.focusCount, focusBefore + 1);
}

// Only checked toolboxes come back on restore; unchecked ones are never loaded by hide or restore.
TEST_F(MenuCommandsTest, UncheckedToolboxesStayClosedThroughHideAndRestore)
{
    commands.trigger("mnugra");
    commands.HideToTray();
    commands.RestoreFromHide();
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Graph));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Wordify));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Scientific));
    EXPECT_FALSE(toolboxes.isToolboxLoaded(Toolbox::Revo));
}

// Without tray notifications there is no balloon on hide or on the reminder, and the timer is not
// running afterwards.
TEST_F(MenuCommandsTest, BalloonsFollowTrayNotifications)
{
    menu.setChecked("mnutrayn", false);
    commands.HideToTray();
    commands.reminderElapsed();
    EXPECT_TRUE(frame.balloons.empty());
    EXPECT_FALSE(frame.reminderRunning);

    commands.RestoreFromHide();
    menu.setChecked("mnutrayn", true);
    commands.HideToTray();
    commands.reminderElapsed();
    // Balloon 0 is the hide balloon and balloon 1 the reminder. The timer stops after one
    // reminder.
    ASSERT_EQ(frame.balloons.size(), 2u);
    EXPECT_EQ(frame.balloons[1].second, "Hey, Just in case you forgot, i am still down here! "
                                        "Double click me to pull me back up.");
    EXPECT_FALSE(frame.reminderRunning);
}

// Restoring before the reminder fires stops its timer.
TEST_F(MenuCommandsTest, RestoringWithinTheMinuteStopsTheReminder)
{
    commands.HideToTray();
    ASSERT_TRUE(frame.reminderRunning);
    commands.RestoreFromHide();
    EXPECT_FALSE(frame.reminderRunning);
}

// startInTray enters the same hidden state as hiding, but without starting the reminder.
TEST_F(MenuCommandsTest, ALogonStartSitsInTheTrayWithoutTheReminder)
{
    menu.setChecked("mnulq", true);
    commands.startInTray();
    EXPECT_TRUE(frame.minimized);
    EXPECT_EQ(caption("mnumin"), "&Restore");
    EXPECT_TRUE(visible("mnudiv2"));
    EXPECT_FALSE(enabled("mnucopy"));
    EXPECT_FALSE(frame.reminderRunning);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Revo));
}

// The hotkey alternates between hide and restore, showing the Altr popup each time, and the last
// popup kind is kept in the menu flags.
TEST_F(MenuCommandsTest, AltRHidesAndBringsBackEachTimeWithThePopup)
{
    commands.hotkeyHideOrRestore();
    EXPECT_TRUE(frame.minimized);
    commands.hotkeyHideOrRestore();
    EXPECT_FALSE(frame.minimized);
    EXPECT_EQ(frame.popups, (std::vector<PopupKind>{PopupKind::Altr, PopupKind::Altr}));
    EXPECT_EQ(menu.flags().popupKind, PopupKind::Altr);
}

// On a shown calculator, hotkeyRestore only shows its popup and focuses the frame. On a hidden one
// it restores, with the checked toolboxes.
TEST_F(MenuCommandsTest, CtrlShiftROnAShownCalculatorOnlyShowsThePopup)
{
    commands.trigger("mnugra");
    commands.hotkeyRestore();
    EXPECT_FALSE(frame.minimized);
    EXPECT_EQ(frame.popups, (std::vector<PopupKind>{PopupKind::Shiftr}));
    EXPECT_EQ(frame.focusCount, 1);

    commands.HideToTray();
    commands.hotkeyRestore();
    EXPECT_FALSE(frame.minimized);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Graph));
}

// Shows the checked toolboxes that were made invisible, except the unit converter, then focuses
// the frame once.
TEST_F(MenuCommandsTest, ReshowToolboxesLeavesTheUnitConverterOut)
{
    for (const char* item : {"mnufrac", "mnuconv", "mnuhis", "mnuex", "mnusci"})
        commands.trigger(item);
    for (Toolbox toolbox : {Toolbox::Fraction, Toolbox::UnitConverter, Toolbox::History,
                            Toolbox::Butler, Toolbox::Scientific})
        toolboxes.setToolboxVisible(toolbox, false);

    commands.ReshowToolboxes();

    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Fraction));
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::History));
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Butler));
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Scientific));
    EXPECT_FALSE(toolboxes.isVisible(Toolbox::UnitConverter));
    EXPECT_EQ(frame.focusCount, 1);
}

// While in the tray, reshowing is skipped and the toolboxes stay invisible.
TEST_F(MenuCommandsTest, ReshowToolboxesShowsNothingWhileInTheTray)
{
    commands.trigger("mnufrac");
    commands.HideToTray();
    commands.ReshowToolboxes();
    EXPECT_FALSE(toolboxes.isVisible(Toolbox::Fraction));
}

// The clipboard is cleared once before the shown text is put on it, and the Copy popup is shown
// and remembered.
TEST_F(MenuCommandsTest, CopyPutsTheShownTextOnTheClipboard)
{
    session.display.setEntry("12.5");
    clipboard.content = "old";

    commands.trigger("mnucopy");

    EXPECT_EQ(clipboard.clears, 1);
    EXPECT_EQ(clipboard.content, "12.5");
    EXPECT_EQ(frame.popups, (std::vector<PopupKind>{PopupKind::Copy}));
    EXPECT_EQ(menu.flags().popupKind, PopupKind::Copy);
    EXPECT_EQ(frame.focusCount, 1);
}

// One row: clipboard text, whether paste accepts it, the entry afterwards, and the beeps expected.
struct PasteCase {
    const char* name;
    const char* clipboard;
    bool accepted;
    const char* entry;
    int beeps;
};

class PasteTest : public MenuCommandsTest, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, PutsANumberIntoTheEntryOrBeeps)
{
    const auto& row = GetParam();
    // A starting entry, so a rejected paste can be seen leaving it unchanged.
    session.display.setEntry("42");
    clipboard.content = row.clipboard;

    EXPECT_EQ(commands.paste(), row.accepted);

    EXPECT_EQ(session.display.entry(), row.entry);
    EXPECT_EQ(feedback.beeps(), row.beeps);
}

// Accepted text is normalised: "007" becomes "7" and "0.5" becomes ".5". Rejected text beeps once
// and keeps the entry.
INSTANTIATE_TEST_SUITE_P(Texts, PasteTest,
                         testing::Values(PasteCase{"decimal", "12.5", true, "12.5", 0},
                                         PasteCase{"letters_beep", "abc", false, "42", 1},
                                         PasteCase{"leading_zeros_dropped", "007", true, "7", 0},
                                         PasteCase{"leading_zero_stripped", "0.5", true, ".5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unreachable clipboard makes paste return false with no beep and no change to the entry.
TEST_F(MenuCommandsTest, AnUnreadableClipboardEndsPasteSilently)
{
    session.display.setEntry("42");
    clipboard.content = "5";
    clipboard.unreachable = true;
    EXPECT_FALSE(commands.paste());
    EXPECT_EQ(session.display.entry(), "42");
    EXPECT_EQ(feedback.beeps(), 0);
}

// Exit first restores a hidden calculator with its toolboxes, then shows the exit strip once.
TEST_F(MenuCommandsTest, ExitRestoresTheCalculatorThenAsks)
{
    commands.trigger("mnuvar");
    commands.HideToTray();

    commands.trigger("mnusysexit");

    EXPECT_FALSE(frame.minimized);
    EXPECT_TRUE(toolboxes.isVisible(Toolbox::Variables));
    EXPECT_EQ(caption("mnumin"), "&Hide");
    EXPECT_EQ(frame.exitStripShows, 1);
}

// One row: an option item and its mark as designed, before any trigger.
struct OptionCase {
    const char* name;
    const char* item;
    bool designChecked;
};

class OptionTest : public MenuCommandsTest, public testing::WithParamInterface<OptionCase> {};

// Each trigger flips only the mark; the backend is never written.
TEST_P(OptionTest, FlipsTheMarkWithoutWritingTheStore)
{
    const auto& row = GetParam();
    ASSERT_EQ(menu.isChecked(row.item), row.designChecked);
    commands.trigger(row.item);
    EXPECT_EQ(menu.isChecked(row.item), !row.designChecked);
    commands.trigger(row.item);
    EXPECT_EQ(menu.isChecked(row.item), row.designChecked);
    EXPECT_EQ(backend.writeCount(), 0);
}

// Popup notifications start checked; the other four options start unchecked.
INSTANTIATE_TEST_SUITE_P(Options, OptionTest,
                         testing::Values(OptionCase{"popup_notifications", "mnupop", true},
                                         OptionCase{"tray_notifications", "mnutrayn", false},
                                         OptionCase{"launch_at_startup", "mnustar", false},
                                         OptionCase{"check_for_updates", "mnustar8", false},
                                         OptionCase{"digit_grouping", "mnudg", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sound and single action also set their flags in the menu model, and Sound gives the frame focus.
// Neither writes the store.
TEST_F(MenuCommandsTest, SoundAndSingleActionSetTheirFlags)
{
    commands.trigger("mnuSonus");
    EXPECT_TRUE(menu.isChecked("mnuSonus"));
    EXPECT_TRUE(menu.flags().sound);
    EXPECT_EQ(frame.focusCount, 1);
    commands.trigger("mnu_menu_singleaction");
    EXPECT_TRUE(menu.flags().singleAction);

    commands.trigger("mnuSonus");
    commands.trigger("mnu_menu_singleaction");
    EXPECT_FALSE(menu.flags().sound);
    EXPECT_FALSE(menu.flags().singleAction);
    EXPECT_EQ(backend.writeCount(), 0);
}

// Unlike the options above, Splash is written at once: "0" when unchecked, "1" when checked. The
// "?" default shows that a value was really stored.
TEST_F(MenuCommandsTest, SplashScreenIsSavedAtOnce)
{
    commands.trigger("mnusplash");
    EXPECT_FALSE(menu.isChecked("mnusplash"));
    EXPECT_EQ(store.ReadSetting("Nuvra", "Settings", "Splash", "?"), "0");
    commands.trigger("mnusplash");
    EXPECT_EQ(store.ReadSetting("Nuvra", "Settings", "Splash", "?"), "1");
}

TEST_F(MenuCommandsTest, DonateOpensTheDonationPage)
{
    commands.trigger("mnudonate");
    EXPECT_EQ(frame.urls, (std::vector<std::string>{"https://nuvra.example/donate.htm"}));
}

// Each mode item sets the engine's mode and moves the check between the two items.
TEST_F(MenuCommandsTest, ModeItemsSwitchTheCalculatorAndTheirMarks)
{
    commands.trigger("mnumodechange_RPN");
    EXPECT_TRUE(session.engine.rpnMode);
    EXPECT_TRUE(menu.isChecked("mnumodechange_RPN"));
    EXPECT_FALSE(menu.isChecked("mnumodechange_alg"));

    commands.trigger("mnumodechange_alg");
    EXPECT_FALSE(session.engine.rpnMode);
    EXPECT_TRUE(menu.isChecked("mnumodechange_alg"));
    EXPECT_FALSE(menu.isChecked("mnumodechange_RPN"));
}

// KeyMap itself switches the mode on Shift+M, so runKey returns false. It still brings the marks
// into line with the new mode.
TEST_F(MenuCommandsTest, ShiftMKeepsTheModeMarksInStep)
{
    frame::KeyMap keys{session, panel};
    keys.KeyDown(core::KeyCode::Shift);
    const core::KeyOutcome outcome = keys.KeyDown(core::KeyCode::M);
    ASSERT_TRUE(session.engine.rpnMode);

    EXPECT_FALSE(commands.runKey(outcome));
    EXPECT_TRUE(menu.isChecked("mnumodechange_RPN"));
    EXPECT_FALSE(menu.isChecked("mnumodechange_alg"));
}

// One row: the letter pressed with Control, the menu item it toggles, and the popup caption naming
// the shortcut.
struct LetterCase {
    const char* name;
    core::KeyCode key;
    const char* item;
    const char* popupName;
};

class CtrlLetterTest : public MenuCommandsTest, public testing::WithParamInterface<LetterCase> {};

TEST_P(CtrlLetterTest, TogglesTheToolboxAndShowsTheShortcutPopup)
{
    const auto& row = GetParam();
    frame::KeyMap keys{session, panel};
    keys.KeyDown(core::KeyCode::Control);

    EXPECT_TRUE(commands.runKey(keys.KeyDown(row.key)));

    EXPECT_TRUE(menu.isChecked(row.item));
    ASSERT_EQ(frame.shortcutPopups.size(), 1u);
    EXPECT_EQ(frame.shortcutPopups[0].first, row.popupName);
    // The popup is given the key as a character, so each letter's KeyCode must cast to that
    // letter.
    EXPECT_EQ(frame.shortcutPopups[0].second, static_cast<char>(row.key));

    // The same shortcut again toggles the toolbox back off.
    EXPECT_TRUE(commands.runKey(keys.KeyDown(row.key)));
    EXPECT_FALSE(menu.isChecked(row.item));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CtrlLetterTest,
    testing::Values(LetterCase{"variables", core::KeyCode::A, "mnuvar", "Variable Toolbox"},
                    LetterCase{"history", core::KeyCode::H, "mnuhis", "History Toolbox"},
                    LetterCase{"graph", core::KeyCode::G, "mnugra", "Graphing Toolbox"},
                    LetterCase{"equation", core::KeyCode::Q, "mnufrmfx", "Equation Toolbox"},
                    LetterCase{"scientific", core::KeyCode::S, "mnusci", "Scientific Toolbox"},
                    LetterCase{"statistic", core::KeyCode::T, "mnustat", "Statistic Toolbox"},
                    LetterCase{"constants", core::KeyCode::N, "mnucot", "Constant Toolbox"},
                    LetterCase{"fraction", core::KeyCode::F, "mnufrac", "Fractional Toolbox"},
                    LetterCase{"format", core::KeyCode::K, "mnudec", "Format Toolbox"},
                    LetterCase{"financial", core::KeyCode::J, "mnufin", "Financial Toolbox"},
                    LetterCase{"wordify", core::KeyCode::W, "mnuwrd", "Wordify"},
                    LetterCase{"mortgage", core::KeyCode::O, "mnumort", "Mortgage"},
                    LetterCase{"unit_converter", core::KeyCode::U, "mnuconv", "Unit Converter"}),
    [](const auto& info) { return std::string(info.param.name); });

// With popup notifications off, the shortcut still toggles the toolbox but shows no shortcut
// popup.
TEST_F(MenuCommandsTest, TheShortcutPopupObeysPopupNotifications)
{
    menu.setChecked("mnupop", false);
    frame::KeyMap keys{session, panel};
    keys.KeyDown(core::KeyCode::Control);
    EXPECT_TRUE(commands.runKey(keys.KeyDown(core::KeyCode::G)));
    EXPECT_TRUE(menu.isChecked("mnugra"));
    EXPECT_TRUE(frame.shortcutPopups.empty());
}

struct KeyCommandCase {
    const char* name;
    core::KeyCode key;
    bool ctrl;
    // A pointer to the fake frame's counter, so one test body can check a different window for
    // each row.
    int FakeFrameHost::*counter;
};

class KeyCommandTest : public MenuCommandsTest,
                       public testing::WithParamInterface<KeyCommandCase> {};

TEST_P(KeyCommandTest, ReachesItsWindow)
{
    const auto& row = GetParam();
    frame::KeyMap keys{session, panel};
    if (row.ctrl)
        keys.KeyDown(core::KeyCode::Control);

    EXPECT_TRUE(commands.runKey(keys.KeyDown(row.key)));
    EXPECT_EQ(frame.*row.counter, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCommandTest,
    testing::Values(
        KeyCommandCase{"about_f2", core::KeyCode::F2, false, &FakeFrameHost::aboutShows},
        KeyCommandCase{"reset_f5", core::KeyCode::F5, false, &FakeFrameHost::resets},
        KeyCommandCase{"update_f8", core::KeyCode::F8, false, &FakeFrameHost::updateWindowShows},
        KeyCommandCase{"exit_strip_ctrl_e", core::KeyCode::E, true, &FakeFrameHost::exitStripShows},
        KeyCommandCase{"control_panel_ctrl_m", core::KeyCode::M, true,
                       &FakeFrameHost::controlPanelOpens},
        KeyCommandCase{"sound_f6_focuses", core::KeyCode::F6, false, &FakeFrameHost::focusCount}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuCommandsTest, KeysForButlerSoundAndSettingsChangeTheirMarks)
{
    frame::KeyMap keys{session, panel};
    EXPECT_TRUE(commands.runKey(keys.KeyDown(core::KeyCode::F1)));
    EXPECT_TRUE(menu.isChecked("mnuex"));
    EXPECT_TRUE(commands.runKey(keys.KeyDown(core::KeyCode::F6)));
    EXPECT_TRUE(menu.flags().sound);
    // Control stays down from here on, so Z arrives as Ctrl+Z.
    keys.KeyDown(core::KeyCode::Control);
    EXPECT_TRUE(commands.runKey(keys.KeyDown(core::KeyCode::Z)));
    EXPECT_TRUE(frame.settingsPanelVisible);
}

// runKey returns false for navigation keys and unmapped keys, and trigger returns false for a
// separator, a parent menu or an unknown name, leaving them to the window.
TEST_F(MenuCommandsTest, KeysThatAreNoMenuCommandAreLeftToTheWindow)
{
    frame::KeyMap keys{session, panel};
    EXPECT_FALSE(commands.runKey(keys.KeyDown(core::KeyCode::Up, true)));
    EXPECT_FALSE(commands.runKey(keys.KeyDown(core::KeyCode::Other)));
    EXPECT_FALSE(commands.trigger("mnudiv1"));
    EXPECT_FALSE(commands.trigger("mnuview"));
    EXPECT_FALSE(commands.trigger("no such item"));
}

// toolboxClosed clears the closed window's marks. Closing the Scientific window clears both page
// marks and checks the Standard view.
TEST_F(MenuCommandsTest, AToolboxsOwnCloseClearsItsMark)
{
    commands.trigger("mnuwrd");
    commands.trigger("mnustat");
    commands.trigger("mnuex");

    commands.toolboxClosed(Toolbox::Wordify);
    commands.toolboxClosed(Toolbox::Scientific);
    commands.toolboxClosed(Toolbox::Butler);

    EXPECT_FALSE(menu.isChecked("mnuwrd"));
    EXPECT_FALSE(menu.isChecked("mnustat"));
    EXPECT_FALSE(menu.isChecked("mnusci"));
    EXPECT_TRUE(menu.isChecked("mnustd")) << "the scientific window's close is the Standard view";
    EXPECT_FALSE(menu.isChecked("mnuex"));
}

} // namespace
} // namespace nuvra::shell
