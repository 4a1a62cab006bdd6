/*
 * Builds the calculator from its session, panel, menu, settings and windows. It sends every
 * command, whether from keys, menus, the tray, system-wide hotkeys, timers or toolboxes, through
 * MenuCommands and then through afterCommand, so the frame and every loaded toolbox render again.
 * The constructor wires the toolbox registry, the toolbox context and three single-shot timers.
 * start reads the splash settings, builds the frame and then shows the splash, goes to the tray or
 * shows the frame at once, while the window icon and the hotkeys wait for the first turn of the
 * event loop. SaveAndExit writes every setting before it tears the windows down and quits, and a
 * settings write that fails shows up as a tray balloon or as a popup beside the frame.
 */
#include "app/calculator_app.h"

#include "app/toolbox_windows.h"
#include "art/kit/control_table.h"
#include "art/skin.h"
#include "core/ui/form1.h"
#include "frame/ui/stack_panel_widget.h"
#include "frame/ui/wm.h"
#include "platform/linux/config_paths.h"
#include "platform/linux/x11_global_hotkeys.h"
#include "platform/twips.h"
#include "shell/startup_sequence.h"
#include "shell/ui/menu_renderer.h"
#include "shell/ui/notify_icon.h"
#include "shell/ui/popup_window.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/toolbox_registry.h"
#include "shell/ui/tooltip_window.h"
#include "shell/ui/update_check_window.h"
#include "tools/variables/ui/variables_window.h"
#include "updater/update_places.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QScreen>

#include <cmath>

namespace nuvra::app {

using kit::qs;
using platform::pixelsToTwips;

namespace {

// The deployment's web site, for the donation page.
constexpr const char* kSiteAddress = "https://nuvra.example.org";
// One minute. The reminder is single-shot, so MenuCommands::reminderElapsed runs once for each
// startReminderTimer call, and starting it again while it runs begins the full minute afresh.
constexpr int kReminderMs = 60000;
// Short delay before the keypad takes focus; when it elapses the frame's visibility is checked
// again, so a frame still behind the splash or sent to the tray is left alone.
constexpr int kStartupFocusMs = 100;
// Four seconds after start the update schedule is consulted, so the first frame is on the screen
// before that check runs; the six-month updater test waits on this timer.
constexpr int kUpdateScheduleMs = 4000;

// Converts the primary screen's size in pixels to twips, the unit that the stored frame position
// and the toolbox placement use.
QSize screenTwips()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {pixelsToTwips(screen.width()), pixelsToTwips(screen.height())};
}

} // namespace

// The sound flag is read at every click, so turning the option on or off takes effect at the next
// key without any other step.
void DesktopFeedback::playClick()
{
    if (m_menu.flags().sound)
        m_sounds.play("Button");
}

// Ignores the sound option: the beep sounds whatever the menu flags say.
void DesktopFeedback::beep()
{
    QApplication::beep();
}

// Members are built in the order the header declares them, so m_feedback gets an m_menu and
// m_sounds that already exist, m_session gets m_feedback, m_panel gets m_session and m_keys gets
// both; reordering those fields would hand a member a reference to an object not yet built.
// m_commands and m_toolboxes are made in the body because they need this and each other.
CalculatorApp::CalculatorApp(const QString& programFolder)
    : m_programFolder(programFolder), m_sounds(programFolder), m_feedback(m_menu, m_sounds),
      m_session(m_feedback), m_panel(m_session), m_keys(m_session, m_panel),
      m_settingsBackend(platform::settingsDirectory()), m_settings(m_settingsBackend),
      m_startupList(platform::autostartDirectory())
{
    // The registry calls this each time it places a toolbox. Before buildFrame m_frame is null, so
    // only the screen width is filled in and place.frame keeps its default.
    m_toolboxes = std::make_unique<shell::ui::ToolboxRegistry>([this] {
        shell::ui::FramePlace place;
        if (m_frame)
            place.frame = {m_frame->leftTwips(), m_frame->topTwips()};
        place.screenWidthTwips = screenTwips().width();
        return place;
    });
    // Needs *m_toolboxes, so the registry has to be made first; this object is handed over as the
    // FrameHost that minimises, restores, shows popups and runs the reminder.
    m_commands =
        std::make_unique<shell::MenuCommands>(m_menu, m_session, m_science, m_panel, *m_toolboxes,
                                              *this, m_clipboard, m_settings, kSiteAddress);
    // A toolbox closed by its own button or by Escape lets MenuCommands clear its menu mark; the
    // view is then rendered like after any command, as the tests check on mnufrac and mnugra.
    m_toolboxes->onClosed = [this](shell::Toolbox toolbox) {
        m_commands->toolboxClosed(toolbox);
        afterCommand();
    };
    m_toolboxes->onCommandDone = [this] { afterCommand(); };
    // Gathers what toolbox windows reach: the session, the menu, the Butler channel, the
    // clipboard, and callbacks to pop a menu, choose a menu item, focus the keypad, copy an image
    // and show a popup. The menu-popup callback checks m_menuRenderer because that renderer exists
    // only after buildFrame.
    m_toolboxContext = std::make_unique<shell::ui::ToolboxContext>(shell::ui::ToolboxContext{
        m_session, m_menu, m_butler, m_clipboard,
        [this](shell::MenuPopup popup, QPoint at) {
            if (m_menuRenderer)
                m_menuRenderer->popup(popup, at);
        },
        [this](std::string_view item) { menuItemChosen(item); }, [this] { focusKeypad(); },
        [this](const QImage& image) { static_cast<void>(m_clipboard.setImage(image)); },
        [this](shell::PopupKind kind) { showPopup(kind); }});
    // Runs after the registry, the commands and the context all exist, so whatever the
    // registration reaches through this object is already in place.
    registerToolboxWindows(*this);
    // Told once the event loop runs, so that the warning stands over the frame, not under it.
    m_settings.setFailureListener([this](const platform::SettingsFailure& failure) {
        // A failure can happen while the app is still being built or started, before the frame
        // shows. The zero-delay timer moves the warning into the event loop, and the failure is
        // captured by value so it outlives the listener call.
        QTimer::singleShot(0, this, [this, failure] { tellSettingsFailure(failure); });
    });
    m_reminder.setSingleShot(true);
    m_reminder.setInterval(kReminderMs);
    // When the minute is up the commands react and the view renders again, as after a key.
    connect(&m_reminder, &QTimer::timeout, this, [this] {
        m_commands->reminderElapsed();
        afterCommand();
    });
    m_startupFocus.setSingleShot(true);
    m_startupFocus.setInterval(kStartupFocusMs);
    // Focuses only when the frame is visible by then, so a tray start or a splash still showing
    // keeps the keypad from taking focus.
    connect(&m_startupFocus, &QTimer::timeout, this, [this] {
        if (m_frame && m_frame->isVisible())
            focusKeypad();
    });
    m_updateSchedule.setSingleShot(true);
    m_updateSchedule.setInterval(kUpdateScheduleMs);
    connect(&m_updateSchedule, &QTimer::timeout, this, &CalculatorApp::CheckForUpdatesSchedule);
}

// The system-wide keys are let go before the object that holds them is destroyed. The popup and
// the settings warning are top-level windows held only through QPointer, so they are closed here.
// Deleting the update window is harmless when it has already removed itself, because its QPointer
// is then null.
CalculatorApp::~CalculatorApp()
{
    if (m_hotkeys)
        m_hotkeys->RemoveHotKeys();
    if (m_popup)
        m_popup->close();
    if (m_settingsWarning)
        m_settingsWarning->close();
    delete m_updateWindow;
}

// Returns false only for EndAtOnce, before any window exists; otherwise the frame is built, the
// deferred services and both timers start, and the mode decides how the frame first appears.
bool CalculatorApp::start(const std::vector<std::string>& arguments)
{
    const shell::StartMode mode = shell::loadSplashSettings(m_settings, m_menu, arguments);
    if (mode == shell::StartMode::EndAtOnce)
        return false;
    buildFrame();
    // What the first frame does not need waits until it is on the screen: the window icon, the
    // hidden text fields and the system-wide keys.
    QTimer::singleShot(0, this, &CalculatorApp::startDesktopServices);
    // Both timers start even for a tray start; the focus timer's own visibility check covers that
    // case.
    m_startupFocus.start();
    m_updateSchedule.start();
    switch (mode) {
    // The splash stands where the frame will appear and emits frameDue when the frame should show;
    // until then the frame exists but stays hidden.
    case shell::StartMode::Splash: {
        m_splash = std::make_unique<shell::ui::SplashWindow>();
        m_splash->move(m_frame->pos());
        connect(m_splash.get(), &shell::ui::SplashWindow::frameDue, this,
                &CalculatorApp::showFrame);
        m_splash->start();
        break;
    }
    // The frame is not shown here; MenuCommands decides how it is hidden, and the logon test then
    // expects isFrameMinimized to be true.
    case shell::StartMode::HiddenInTray:
        m_commands->startInTray();
        break;
    case shell::StartMode::NoSplash:
    // EndAtOnce has already returned above; it is listed so that the switch names every mode.
    case shell::StartMode::EndAtOnce:
        showFrame();
        break;
    }
    return true;
}

// Creates the frame and the menu renderer, loads the stored settings into the menu, session and
// panel, and connects the frame's signals. The Variables text is parsed here, so the list exists
// for the whole run even if its window never opens.
void CalculatorApp::buildFrame()
{
    m_frame = std::make_unique<frame::ui::Wm>(m_session, m_panel, m_keys, m_butler);
    m_menuRenderer = std::make_unique<shell::ui::MenuRenderer>(
        m_menu, [this](std::string_view name) { menuItemChosen(name); });

    // The main window's load: version, options into the menu's marks, the Variables list.
    m_variables = tools::variables::ReadVariablesText(
        shell::loadMainWindowSettings(m_settings, m_menu, m_session));

    // The frame's load: position, stack panel mode, tray icon.
    const QSize screen = screenTwips();
    // Gets the screen size in twips, so that a missing or unreadable stored position can still
    // give a place; the garbage test expects the frame centred across the screen.
    const platform::TwipsPoint position =
        shell::readFramePosition(m_settings, screen.width(), screen.height());
    m_frame->moveToTwips(position.left, position.top);
    // The panel mode is restored before syncModeChecks, so the algebraic and RPN marks of the menu
    // match the restored panel; Mode State 1 and 2 both give RPN, with the panel open or closed.
    m_panel.applyModeState(m_settings.read(shell::settings::kModeState));
    m_commands->syncModeChecks();

    core::ui::Form1& form = m_frame->form1();
    // Every key that Form1 turns into a window command goes through keyCommand, which ends with a
    // render.
    connect(&form, &core::ui::Form1::windowCommand, this, &CalculatorApp::keyCommand);
    connect(&form, &core::ui::Form1::exitConfirmed, this, &CalculatorApp::SaveAndExit);
    // Quits without SaveAndExit, so nothing is written.
    connect(&form, &core::ui::Form1::endAtOnce, qApp, &QApplication::quit);
    connect(&form, &core::ui::Form1::copied, this, [this] { showPopup(shell::PopupKind::Copy); });
    connect(&form, &core::ui::Form1::keypadSurfacePressed, this,
            [this] { m_commands->ReshowToolboxes(); });
    // Toolbox controls ask for tooltips through the Butler channel; the shift arrives as a point,
    // and its y and then its x are passed to ShowTooltip in that order.
    connect(&m_butler, &kit::ButlerChannel::tooltipRequested, this,
            [this](QWidget* control, const QString& text, QPoint shift) {
                tooltip().ShowTooltip(*control, text, shift.y(), shift.x());
            });
    connect(&m_butler, &kit::ButlerChannel::tooltipHidden, this, &CalculatorApp::hideTooltip);
    // Hides any tooltip first so it does not stay over the panel.
    connect(&form, &core::ui::Form1::settingsPanelRequested, this, [this] {
        hideTooltip();
        showSettingsPanel();
    });
    connect(m_frame.get(), &frame::ui::Wm::minimiseRequested, this, [this] {
        m_commands->HideToTray();
        afterCommand();
    });
    connect(m_frame.get(), &frame::ui::Wm::toolboxesReshowRequested, this,
            [this] { m_commands->ReshowToolboxes(); });
    connect(m_frame.get(), &frame::ui::Wm::menuRequested, this,
            [this](const QPoint& at) { m_menuRenderer->popup(shell::MenuPopup::System, at); });
    connect(m_frame.get(), &frame::ui::Wm::controlPanelRequested, this,
            [this] { openControlPanel(); });
    // The gear-dialog choice is written as soon as it is made, and showFrame reads it back at the
    // next start.
    connect(m_frame.get(), &frame::ui::Wm::gearChoiceMade, this, [this](const QString& value) {
        m_settings.write(shell::settings::kGearDialog, value.toStdString());
    });
    // Panel state and a first render come before anything is shown, so the frame already has its
    // final width, 194 or 318 pixels in the mode tests.
    m_frame->applyPanelState();
    form.render();
}

// Made on first use; the reference stays valid until the app is destroyed.
shell::ui::TooltipWindow& CalculatorApp::tooltip()
{
    if (!m_tooltip)
        m_tooltip = std::make_unique<shell::ui::TooltipWindow>();
    return *m_tooltip;
}

shell::ui::NotifyIcon& CalculatorApp::tray()
{
    // Made when first needed: the icon shows only while the calculator is in the tray.
    if (m_tray)
        return *m_tray;
    // The tooltip takes the frame's title, so tray() must not be called before buildFrame;
    // showTrayBalloon and minimizeFrame can both be the first caller.
    m_tray = std::make_unique<shell::ui::NotifyIcon>();
    m_tray->setIcon(art::applicationIcon());
    m_tray->setToolTip(m_frame->windowTitle());
    connect(m_tray.get(), &shell::ui::NotifyIcon::Activate, this, [this] {
        m_commands->RestoreFromHide();
        afterCommand();
    });
    connect(m_tray.get(), &shell::ui::NotifyIcon::ContextMenu, this, [this] {
        // Brings the frame forward before the system menu pops up at the pointer.
        m_tray->SetForeground(m_frame.get());
        m_menuRenderer->popup(shell::MenuPopup::System, QCursor::pos());
    });
    return *m_tray;
}

// Runs once, from the zero-delay timer of start; the hotkey object also serves as the has-run
// flag, so a second call returns at once.
void CalculatorApp::startDesktopServices()
{
    if (m_hotkeys)
        return;
    m_frame->setWindowIcon(art::applicationIcon());
    m_frame->form1().completeSetup();
    // The sound is prepared only if the option is on at this moment; playClick checks the flag
    // again at every click, and a missing sound file leaves typing working, as one test checks.
    if (m_menu.flags().sound)
        m_sounds.prepare();
    // Alt+R (identifier 1) and Ctrl+Shift+R (identifier 2), system-wide. A key that another
    // program holds is not registered, and nothing is said.
    m_hotkeys = std::make_unique<platform::X11GlobalHotkeys>();
    // The handler is set before the keys are added, so it exists whenever a registered key fires.
    m_hotkeys->setActivationHandler([this](int identifier) { hotKeyPressed(identifier); });
    static_cast<void>(m_hotkeys->AddHotKey(platform::HotkeyModifier::Alt, 'R'));
    static_cast<void>(m_hotkeys->AddHotKey(
        platform::HotkeyModifier::Control | platform::HotkeyModifier::Shift, 'R'));
}

// Identifier 1 is Alt+R and hides or restores; identifier 2 is Ctrl+Shift+R and only restores. Any
// identifier, known or not, is followed by a render.
void CalculatorApp::hotKeyPressed(int identifier)
{
    if (identifier == 1)
        m_commands->hotkeyHideOrRestore();
    else if (identifier == 2)
        m_commands->hotkeyRestore();
    afterCommand();
}

// Returns while m_inTray is set, so a frameDue from the splash cannot show a frame that was sent
// to the tray in the meantime.
void CalculatorApp::showFrame()
{
    if (m_inTray)
        return;
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
    focusKeypad();
    // Hands the stored gear choice to the frame; the garbage test expects an unreadable value to
    // leave the gear slide hidden.
    m_frame->offerGearDialog(m_settings.read(shell::settings::kGearDialog));
}

void CalculatorApp::keyCommand(const core::KeyOutcome& outcome)
{
    // MenuCommands gets the first say. Only when it does not handle the outcome and the command is
    // MoveFrame does the app move the frame itself. movedFrame works in twips, with the frame's
    // left and top, its pixel size converted, and the screen size, and it returns an optional; an
    // empty one leaves the frame where it is.
    if (!m_commands->runKey(outcome) && outcome.command == core::WindowCommand::MoveFrame) {
        const QRect screen = m_frame->screen()->geometry();
        const auto moved = frame::movedFrame(
            {m_frame->leftTwips(), m_frame->topTwips(), pixelsToTwips(m_frame->width()),
             pixelsToTwips(m_frame->height())},
            pixelsToTwips(screen.width()), pixelsToTwips(screen.height()), outcome.direction);
        if (moved)
            m_frame->moveToTwips(moved->left, moved->top);
    }
    afterCommand();
}

void CalculatorApp::menuItemChosen(std::string_view itemName)
{
    m_commands->trigger(itemName);
    afterCommand();
}

// Returns while there is no frame, since every step here needs it. The panel state is applied
// before the render, and followSession comes last so the toolboxes see the session as it now
// stands.
void CalculatorApp::afterCommand()
{
    if (!m_frame)
        return;
    m_frame->applyPanelState();
    m_frame->form1().render();
    followSession();
}

void CalculatorApp::followSession()
{
    // The first line of the history loads its window, hidden, so that it is placed beside the
    // frame where the frame stood then.
    if (!m_session.history.expressions().empty() &&
        !m_toolboxes->isToolboxLoaded(shell::Toolbox::History))
        m_toolboxes->showToolbox(shell::Toolbox::History, false);
    // Every loaded toolbox renders, hidden ones too, so the hidden History window already holds
    // every line when Ctrl+H shows it.
    m_toolboxes->renderAll();
}

std::string CalculatorApp::saveVariables()
{
    // The open window covers itself while its list is taken for the store.
    using tools::variables::ui::VariablesWindow;
    auto* window = qobject_cast<VariablesWindow*>(m_toolboxes->window(shell::Toolbox::Variables));
    if (window)
        window->showExitCover();
    // When the window is closed a null list is passed along with m_variables; the restart test
    // expects the same stored text either way.
    return tools::variables::ExitVariablesText(m_variables, window ? &window->list() : nullptr);
}

// Builds a calendar time from the local clock and lets the schedule decide. The updater program in
// the program folder is started only when the schedule says a check is due; the test expects that
// for a last check seven months ago and not for one a month ago.
void CalculatorApp::CheckForUpdatesSchedule()
{
    const QDateTime now = QDateTime::currentDateTime();
    const shell::CalendarTime time{now.date().year(), now.date().month(),  now.date().day(),
                                   now.time().hour(), now.time().minute(), now.time().second()};
    // The updater is started from the program folder when it is there; silently otherwise.
    if (shell::runUpdateSchedule(m_settings, time))
        m_desktop.startProgram((m_programFolder + "/Nuvra_Updater").toStdString(), {});
}

// Settings are written first, while the frame and the Variables window still exist, because the
// frame position and the list are read during the save; variablesText is a callback, so the list
// is taken at the moment it is stored. The hotkeys, toolboxes, popup, tooltip, tray and frame are
// then torn down and the loop is told to quit.
void CalculatorApp::SaveAndExit()
{
    shell::ExitSettings exit;
    exit.framePosition = framePosition();
    exit.programFolder = m_programFolder.toStdString();
    exit.variablesText = [this] { return saveVariables(); };
    shell::saveExitSettings(m_settings, m_startupList, m_menu, m_session, m_panel, exit);
    if (m_hotkeys)
        m_hotkeys->RemoveHotKeys();
    m_toolboxes->unloadAll();
    if (m_popup)
        m_popup->close();
    if (m_tooltip)
        m_tooltip->hide();
    if (m_tray)
        m_tray->Hide();
    m_frame->hide();
    QApplication::quit();
}

// The frame counts as minimised while in the tray, whatever the window itself reports.
bool CalculatorApp::isFrameMinimized() const
{
    return m_inTray || (m_frame && m_frame->isMinimized());
}

void CalculatorApp::minimizeFrame()
{
    // The flag is set even before the frame exists, so a later showFrame does not bring it up.
    m_inTray = true;
    if (!m_frame)
        return;
    // Without a notification area the frame is minimised the ordinary way, so that it can
    // always be found again.
    if (shell::ui::NotifyIcon::available())
        tray().MinimizeToTray(m_frame.get());
    else
        m_frame->showMinimized();
}

// showNormal undoes an ordinary minimise; show, raise and activate then bring the frame to the
// front after either kind of hiding.
void CalculatorApp::restoreFrame()
{
    m_inTray = false;
    if (!m_frame)
        return;
    if (m_tray && m_tray->Shown())
        m_tray->Restore(true);
    m_frame->showNormal();
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
}

// Needs the frame; SaveAndExit calls it only after start has built one.
platform::TwipsPoint CalculatorApp::framePosition() const
{
    return {m_frame->leftTwips(), m_frame->topTwips()};
}

void CalculatorApp::focusKeypad()
{
    if (m_frame)
        m_frame->form1().FocusKeypad();
}

void CalculatorApp::hideTooltip()
{
    if (m_tooltip)
        m_tooltip->HideTooltip();
}

void CalculatorApp::showExitStrip()
{
    // Needs the frame, like the other host calls that reach Form1.
    m_frame->form1().openExitStrip();
}

void CalculatorApp::showUpdateWindow()
{
    // Every opening starts afresh.
    delete m_updateWindow;
    // The update test points this at a local server through NUVRA_UPDATE_SERVER and then sees
    // /app0.htm requested.
    const updater::UpdateAddresses addresses =
        updater::updateAddresses(platform::updateServer(updater::builtInUpdateServer()));
    // The window gets the feed and changelog addresses and the path of the updater in the program
    // folder.
    m_updateWindow = new shell::ui::UpdateCheckWindow(
        m_settings, m_desktop,
        {addresses.windowFeed, addresses.changelog,
         (m_programFolder + QStringLiteral("/Nuvra_Updater")).toStdString()},
        // The updater takes over: the calculator ends at once, saving nothing.
        [this] { emit endingForUpdate(); });
    // deleteLater on close nulls m_updateWindow through the QPointer, so updateWindow() returns
    // null once the window has gone.
    connect(m_updateWindow, &shell::ui::UpdateCheckWindow::closed, m_updateWindow,
            &QObject::deleteLater);
}

shell::ui::UpdateCheckWindow* CalculatorApp::updateWindow() const
{
    return m_updateWindow;
}

// The settings panel, the about window, the control panel and the reset come with their own
// windows; until then these requests change nothing.
void CalculatorApp::showSettingsPanel() {}
void CalculatorApp::showAbout() {}
void CalculatorApp::openControlPanel() {}
void CalculatorApp::resetEverything()
{
    // Only the toolboxes are reset here.
    m_toolboxes->resetEverything();
}

void CalculatorApp::showTrayBalloon(std::string_view title, std::string_view text)
{
    // Creates the tray icon if there is none yet, so a balloon can be the first thing to make it.
    tray().BalloonShow(qs(title), qs(text), shell::ui::NotifyIcon::BalloonIcon::Information);
}

shell::ui::PopupWindow* CalculatorApp::settingsWarning() const
{
    return m_settingsWarning;
}

void CalculatorApp::tellSettingsFailure(const platform::SettingsFailure& failure)
{
    // Whatever the notification options say: the options of this run are about to be lost.
    const QString title = QStringLiteral("Nuvra cannot save its settings");
    const QString text = qs(platform::describeSettingsFailure(failure)) +
                         QStringLiteral(". Options changed now will not be kept.");
    // A tray balloon is used when the icon is showing, since the frame is hidden then; otherwise
    // any earlier warning is replaced by a new popup.
    if (m_tray && m_tray->Shown()) {
        m_tray->BalloonShow(title, text, shell::ui::NotifyIcon::BalloonIcon::Warning);
        return;
    }
    if (m_settingsWarning)
        m_settingsWarning->close();
    m_settingsWarning = shell::ui::PopupWindow::message(title + QStringLiteral(": ") + text);
    if (m_frame) {
        // Beside the frame rather than under it: above it, or below when there is no room.
        const QRect frame = m_frame->frameGeometry();
        const QRect screen = m_frame->screen()->availableGeometry();
        // Example at 15 twips per pixel: the gap is 10 pixels. With the frame's top at 300 and a
        // warning 40 high, top = 300 - 10 - 40 = 250; if that is above the available area, the
        // warning goes 10 pixels below the frame's bottom, centred across the frame.
        const int gap = platform::twipsToPixels(150);
        int top = frame.top() - gap - m_settingsWarning->height();
        if (top < screen.top())
            top = frame.bottom() + gap;
        m_settingsWarning->move(frame.center().x() - m_settingsWarning->width() / 2, top);
    }
    m_settingsWarning->show();
    m_settingsWarning->raise();
}

void CalculatorApp::showPopup(shell::PopupKind kind)
{
    // Shortcut popups have their own method, which takes the toolbox name and letter, so this kind
    // shows nothing here.
    if (kind == shell::PopupKind::Shortcut)
        return;
    // Nothing shows unless mnupop is checked; the settings warning is the only popup that ignores
    // this option.
    if (!m_menu.isChecked("mnupop"))
        return;
    // Closing the old popup first keeps one at a time; its QPointer then reads null.
    if (m_popup)
        m_popup->close();
    m_popup = new shell::ui::PopupWindow(qs(shell::popupKindText(kind)), {}, {});
    // Once the popup closes, focus goes back to the keypad unless the frame is minimised or in the
    // tray.
    connect(m_popup, &shell::ui::PopupWindow::closed, this, [this] {
        if (!isFrameMinimized())
            focusKeypad();
    });
    m_popup->show();
}

void CalculatorApp::showShortcutPopup(std::string_view toolboxName, char letter)
{
    if (!m_menu.isChecked("mnupop"))
        return;
    if (m_popup)
        m_popup->close();
    // Same gating and refocus as showPopup; the table test reads the row's popup name from this
    // window's Label.
    m_popup = new shell::ui::PopupWindow("shortcut", qs(toolboxName), QString(QChar(letter)));
    connect(m_popup, &shell::ui::PopupWindow::closed, this, [this] {
        if (!isFrameMinimized())
            focusKeypad();
    });
    m_popup->show();
}

void CalculatorApp::startReminderTimer()
{
    m_reminder.start();
}

void CalculatorApp::stopReminderTimer()
{
    m_reminder.stop();
}

void CalculatorApp::openUrl(std::string_view url)
{
    m_desktop.openAddress(std::string(url));
}

} // namespace nuvra::app
