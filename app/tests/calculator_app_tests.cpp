/*
 * Drives the assembled CalculatorApp through keys, pointer moves and clicks, and checks what lands
 * in the menu marks, the frame, the toolbox windows, the accessibility texts and the INI store.
 * Each test builds a Run, which points NUVRA_CONFIG_DIR at a fresh temporary folder before the app
 * is made, so stored settings never pass between tests; most tests preset Splash to 0 so that
 * start shows the frame at once. DeclaredWindow checks a toolbox made from a control table alone,
 * and checkHoverHelp moves the pointer over controls and waits for the Butler label to show each
 * help text.
 */
#include "app/calculator_app.h"
#include "art/kit/butler_channel.h"
#include "art/kit/control_table.h"
#include "art/kit/skin_button.h"
#include "art/palette.h"
#include "art/skin.h"
#include "core/ui/form1.h"
#include "frame/ui/wm.h"
#include "graph/ui/graph_window.h"
#include "platform/linux/ini_settings_backend.h"
#include "platform/linux/xdg_autostart.h"
#include "shell/toolbox_table.h"
#include "shell/ui/menu_renderer.h"
#include "shell/ui/popup_window.h"
#include "shell/ui/toolbox_context.h"
#include "shell/ui/toolbox_registry.h"
#include "shell/ui/toolbox_window.h"
#include "shell/ui/update_check_window.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/tests/local_http_server.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace nuvra;

// A toolbox as the readme's recipe declares one: the Fraction row of the toolbox table, a window
// whose controls are one table and whose button says what it does, and a registration.
class DeclaredWindow : public shell::ui::ToolboxWindow {
public:
    // clang-format off
    static constexpr auto kControls = std::to_array<kit::ControlSpec>({
        {.name = "cmdGo", .kind = kit::ControlKind::Button, .rect = {150, 400, 1200, 360},
         .caption = "Go", .hover = "Goes.", .tooltip = "Go now", .picture = art::Picture::TextButton},
        {.name = "txtIn", .kind = kit::ControlKind::Field, .rect = {150, 850, 1800, 330},
         .spoken = "Input", .hover = "Type here.", .role = kit::TextRole::Field},
        {.name = "lblOut", .kind = kit::ControlKind::Label, .rect = {2100, 850, 1600, 330},
         .caption = "0", .hover = "The result.", .role = kit::TextRole::Result},
    });
    // clang-format on

    explicit DeclaredWindow(shell::ui::ToolboxContext& context)
        : ToolboxWindow(shell::toolboxSpec(shell::Toolbox::Fraction), context,
                        {.close = "Close it.", .window = "A declared window."}),
          m_controls(buildControls(kControls))
    {
        // A click on cmdGo counts up pressed, which the declared-toolbox test reads to show that
        // the binding reached the button.
        bind("cmdGo", [this] { ++pressed; });
    }

    int pressed = 0;

private:
    // Holds what buildControls makes from kControls; as a member it lives exactly as long as the
    // window.
    kit::Controls m_controls;
};

// The assembled program on the offscreen platform, each test with a settings folder of its own.
class CalculatorAppTests : public QObject {
    Q_OBJECT

private:
    // One isolated run of the program: its own config and program folders, both removed when the
    // Run goes.
    struct Run {
        QTemporaryDir config;
        QTemporaryDir programFolder;
        std::unique_ptr<app::CalculatorApp> calculator;

        // `settingsBelow`: the settings folder below the test's folder, made by `prepare`.
        explicit Run(const QString& settingsBelow = {},
                     void (*prepare)(const QString& folder) = nullptr)
        {
            // prepare runs before the environment variable is set and the app is built, so it can
            // plant a file or a FIFO that the settings backend meets at its first read.
            if (prepare)
                prepare(config.path());
            // settingsBelow points the settings folder at a path below the temporary folder, such
            // as one blocked by a file; when empty, the folder itself is used.
            qputenv("NUVRA_CONFIG_DIR", (config.path() + settingsBelow).toUtf8());
            calculator = std::make_unique<app::CalculatorApp>(programFolder.path());
        }
        // Unset so that the next test does not inherit this folder.
        ~Run() { qunsetenv("NUVRA_CONFIG_DIR"); }
        // A fresh backend on each call reads the file as the app left it, apart from the app's own
        // store object.
        platform::IniSettingsBackend store() const
        {
            return platform::IniSettingsBackend(config.path().toStdString());
        }
        void preset(const char* section, const char* key, const char* value)
        {
            // QVERIFY returns only from this helper, so a failed preset is recorded while the
            // calling test carries on.
            QVERIFY(store().write("Nuvra", section, key, value).has_value());
        }
        std::optional<std::string> stored(const char* section, const char* key) const
        {
            return store().read("Nuvra", section, key);
        }
        QWidget* surface() const { return calculator->frame().findChild<QWidget*>("main_bg"); }
        void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
        {
            // A press of each modifier asked for comes before the click; the click carries the
            // modifier flags but sends no press of the modifier key itself.
            if (modifiers & Qt::ControlModifier)
                QTest::keyPress(surface(), Qt::Key_Control);
            if (modifiers & Qt::ShiftModifier)
                QTest::keyPress(surface(), Qt::Key_Shift);
            QTest::keyClick(surface(), key, modifiers);
        }
        void type(const QString& text)
        {
            QWidget* surface = calculator->frame().findChild<QWidget*>("main_bg");
            // Each character goes as a Latin-1 key click; a character outside Latin-1 would become
            // 0.
            for (const QChar c : text)
                QTest::keyClick(surface, c.toLatin1());
        }
    };

    // One hover expectation: the control's object name, the help text the Butler label must show,
    // and where to point.
    struct HoverRow {
        const char* control;
        const char* text;
        // A negative x means the control's centre; a given point is in the control's own
        // coordinates.
        QPoint point = {-1, -1}; // the centre unless given
    };

    // Moves the pointer over each control of a toolbox window and reads the Butler label.
    static void checkHoverHelp(Run& run, QWidget& window, const std::vector<HoverRow>& rows)
    {
        // The Butler toolbox must already be loaded; each caller opens it with F1 first, and its
        // label named o shows the help.
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        auto* help = butler->findChild<QLabel*>("o");
        // The pointer that an earlier test left over a control of this place would enter it
        // again whenever a window (the tooltip) shows or hides.
        QCursor::setPos(window.screen()->geometry().bottomRight());
        for (const HoverRow& row : rows) {
            // A row may name the window itself, as frac and gra do, so that its own background is
            // hovered.
            QWidget* target = window.objectName() == row.control
                                  ? &window
                                  : window.findChild<QWidget*>(row.control);
            QVERIFY2(target && target->isVisible(), row.control);
            // Straight to the control's window, whatever other window covers that place.
            const QPoint at = row.point.x() < 0 ? target->rect().center() : row.point;
            QTest::mouseMove(window.windowHandle(), target->mapTo(&window, at));
            // QTRY_COMPARE keeps the event loop running until the label has been updated or the
            // time is up.
            QTRY_COMPARE(help->text(), QString(row.text));
        }
    }

    // Reads the display through its accessible name, which holds the text shown.
    static QString shown(Run& run)
    {
        QWidget* display = run.calculator->frame().findChild<QWidget*>("lblnumber");
        return QAccessible::queryAccessibleInterface(display)->text(QAccessible::Name);
    }

    // Both Scientific pages live in this one window; null while it is not loaded.
    static QWidget* sciWindow(Run& run)
    {
        return run.calculator->toolboxes().window(shell::Toolbox::Scientific);
    }

private slots:
    // With nothing stored but Splash, the defaults are: sound off; popups, tray notices, the
    // single-action menu, degrees and algebraic mode on; the frame 194 pixels wide; and the
    // version key already written during start.
    void firstStartGivesTheDefaults()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        shell::MenuModel& menu = run.calculator->menu();
        QVERIFY(!menu.isChecked("mnuSonus"));
        QVERIFY(menu.isChecked("mnupop"));
        QVERIFY(menu.isChecked("mnutrayn"));
        QVERIFY(menu.isChecked("mnu_menu_singleaction"));
        QVERIFY(menu.isChecked("mnuangleD"));
        QVERIFY(menu.isChecked("mnumodechange_alg"));
        QVERIFY(!run.calculator->session().engine.rpnMode);
        QCOMPARE(run.calculator->frame().width(), 194);
        QCOMPARE(run.stored("Version", "Version"), std::optional<std::string>("1.4.1"));
    }

    void exitSequenceWritesEveryKey()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        shell::MenuCommands& commands = run.calculator->commands();
        // Four options are changed: mnuangleR gives Angular System 1, mnuSonus gives Sonus 1,
        // mnustar gives Launch at Startup 1 and an autostart entry, and mnumodechange_RPN gives
        // Mode State 1 with the stack panel open.
        commands.trigger("mnuangleR");
        commands.trigger("mnuSonus");
        commands.trigger("mnustar");
        commands.trigger("mnumodechange_RPN");
        // 3000 and 1500 twips must come back as the stored Left and Top unchanged.
        run.calculator->frame().moveToTwips(3000, 1500);
        run.calculator->SaveAndExit();

        const std::vector<std::pair<const char*, const char*>> expected{
            {"Popup Notifications", "1"}, {"Angular System", "1"}, {"Sonus", "1"},
            {"Mode State", "1"},          {"Launch at Startup", "1"},
            {"Check for Updates on Startup", "0"}, {"MinNotif", "1"},
            {"Menu Single Action", "1"}};
        for (const auto& [key, value] : expected)
            QCOMPARE(run.stored("Settings", key), std::optional<std::string>(value));
        QCOMPARE(run.stored("Position", "Left"), std::optional<std::string>("3000"));
        QCOMPARE(run.stored("Position", "Top"), std::optional<std::string>("1500"));
        // The entry is read from the autostart folder below the test's config folder, where the
        // app put it.
        platform::XdgAutostart autostart(run.config.path().toStdString() + "/autostart");
        const auto entry = autostart.entry("Nuvra");
        QVERIFY(entry.has_value());
        // The entry's one argument is 4, the argument the logon tests pass to start.
        QCOMPARE(entry->arguments, std::vector<std::string>{"4"});
        // Only the calculator gets an entry; none is made for the updater.
        QVERIFY(!autostart.entry("Nuvra Updater").has_value());
    }

    // Mode State 0 is algebraic at 194 pixels, 1 is RPN with the stack panel open at 318 pixels,
    // and 2 is RPN with the panel closed at 194.
    void modeStateRoundTrips_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("rpn");
        QTest::addColumn<int>("width");
        QTest::newRow("algebraic") << "0" << false << 194;
        QTest::newRow("rpn_panel_open") << "1" << true << 318;
        QTest::newRow("rpn_panel_closed") << "2" << true << 194;
    }
    void modeStateRoundTrips()
    {
        QFETCH(QString, stored);
        QFETCH(bool, rpn);
        QFETCH(int, width);
        Run run;
        run.preset("Settings", "Splash", "0");
        // Gear_Dialog 0 is preset as well, so that only the stored mode state varies between rows.
        run.preset("Settings", "Gear_Dialog", "0");
        run.preset("Settings", "Mode State", stored.toLatin1().constData());
        QVERIFY(run.calculator->start({}));
        QCOMPARE(run.calculator->session().engine.rpnMode, rpn);
        QCOMPARE(run.calculator->frame().width(), width);
        QCOMPARE(run.calculator->menu().isChecked("mnumodechange_RPN"), rpn);
        run.calculator->SaveAndExit();
        // The value must come back unchanged after SaveAndExit, so an open or closed panel
        // survives a restart.
        QCOMPARE(run.stored("Settings", "Mode State"), std::optional<std::string>(stored.toStdString()));
    }

    void garbageInEveryKeyGivesItsDefault()
    {
        Run run;
        // Every Settings key gets the same value that none of them can parse, and each one must
        // fall back to its default.
        for (const char* key : {"Sonus", "Popup Notifications", "Menu Single Action", "MinNotif",
                                "Launch at Startup", "Check for Updates on Startup",
                                "Angular System", "Mode State", "Gear_Dialog", "Variables"})
            run.preset("Settings", key, "\x7fgarbage(1)");
        run.preset("Settings", "Splash", "0");
        // Top is not a number and Left is far beyond any integer, so both positions fall back.
        run.preset("Position", "Top", "top?");
        run.preset("Position", "Left", "1e999");
        QVERIFY(run.calculator->start({}));
        shell::MenuModel& menu = run.calculator->menu();
        QVERIFY(!menu.isChecked("mnuSonus"));
        QVERIFY(menu.isChecked("mnupop"));
        QVERIFY(menu.isChecked("mnu_menu_singleaction"));
        QVERIFY(menu.isChecked("mnutrayn"));
        QVERIFY(!menu.isChecked("mnustar"));
        QVERIFY(menu.isChecked("mnuangleD"));
        QVERIFY(!run.calculator->session().engine.rpnMode);
        QVERIFY(!run.calculator->frame().gearSlide().visible());
        // Centred by the default offsets on the offscreen screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // 1455 twips is half of the 194-pixel frame at 15 twips per pixel (194 × 15 = 2910). For a
        // screen 1920 pixels wide the left edge is 14400 - 1455 = 12945 twips, or 863 pixels; both
        // sides are divided by 15 so that rounding the twips does not matter.
        QCOMPARE(run.calculator->frame().leftTwips() / 15, (screen.width() * 15 / 2 - 1455) / 15);
    }

    void logonStartWithTheOptionOffEndsAtOnce()
    {
        Run run;
        // Launch at Startup is off by default, so a start with argument 4 returns false before any
        // window is made.
        QVERIFY(!run.calculator->start({"4"}));
    }

    void logonStartWithTheOptionOnSitsInTheTray()
    {
        Run run;
        run.preset("Settings", "Launch at Startup", "1");
        QVERIFY(run.calculator->start({"4"}));
        // Without a notification area (as here) the frame is minimised the ordinary way.
        QVERIFY(run.calculator->isFrameMinimized());
        // The frame may report itself minimised or not be visible at all, depending on how the
        // platform treats showMinimized.
        QVERIFY(run.calculator->frame().isMinimized() || !run.calculator->frame().isVisible());
        // The menu's minimise item now offers Restore.
        QCOMPARE(QString::fromStdString(run.calculator->menu().item("mnumin")->caption),
                 QString("&Restore"));
    }

    void soundWithoutItsFileIsSilent()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        run.preset("Settings", "Sonus", "1");
        QVERIFY(run.calculator->start({}));
        QVERIFY(run.calculator->menu().flags().sound);
        // The temporary program folder holds no sound file, yet with sound on 12+3 must still give
        // 15.
        run.type("12+3=");
        QCOMPARE(QString::fromStdString(run.calculator->session().display.shown()), QString("15"));
    }

    // The recipe of the readme: a row, a table and a registration give a window its names,
    // roles, descriptions, hover help, tooltip, text roles, place beside the frame, closing by
    // its button and by Escape, and its menu mark.
    void toolboxDeclaredFromATableAlone()
    {
        // The Fraction factory is replaced, so Ctrl+F, the mnufrac mark, the frac name and the
        // Fraction title all come from the Fraction row of the toolbox table and none from the
        // window's own code.
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        shell::ui::ToolboxRegistry& toolboxes = run.calculator->toolboxes();
        // The declared window stands in for the Fraction toolbox.
        toolboxes.add(shell::Toolbox::Fraction, [&run] {
            return new DeclaredWindow(run.calculator->toolboxContext());
        });
        // F1 opens the Butler first, which checkHoverHelp needs further down.
        run.key(Qt::Key_F1);
        // Ctrl+F toggles the toolbox, so open is called only while it is closed.
        const auto open = [&run, &toolboxes] {
            run.key(Qt::Key_F, Qt::ControlModifier);
            return dynamic_cast<DeclaredWindow*>(toolboxes.window(shell::Toolbox::Fraction));
        };
        DeclaredWindow* window = open();
        QVERIFY(window && window->isVisible());
        QVERIFY(run.calculator->menu().isChecked("mnufrac"));
        QCOMPARE(window->objectName(), QString("frac"));
        QCOMPARE(window->windowTitle(), QString("Fraction"));

        struct Heard {
            const char* control;
            QAccessible::Role role;
            const char* name;
            const char* description;
        };
        // Roles follow the control kinds: Button, EditableText for a field, StaticText for a
        // label. A label is named by its caption and a field by its spoken text, and the hover
        // text is the description. but is the close button every toolbox window gets, described by
        // the close text handed to the base class.
        for (const Heard& heard : {Heard{"cmdGo", QAccessible::Button, "Go", "Goes."},
                                   Heard{"txtIn", QAccessible::EditableText, "Input", "Type here."},
                                   Heard{"lblOut", QAccessible::StaticText, "0", "The result."},
                                   Heard{"but", QAccessible::Button, "Close", "Close it."}}) {
            QWidget* control = window->findChild<QWidget*>(heard.control);
            QVERIFY2(control, heard.control);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            QCOMPARE(face->role(), heard.role);
            QCOMPARE(face->text(QAccessible::Name), QString(heard.name));
            QCOMPARE(face->text(QAccessible::Description), QString(heard.description));
        }
        // The window itself is named by its title and described by the window text from its
        // constructor.
        QAccessibleInterface* body = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(body->text(QAccessible::Name), QString("Fraction"));
        QCOMPARE(body->text(QAccessible::Description), QString("A declared window."));

        // The spy catches tooltip requests during the hover pass; the first, from cmdGo, carries
        // its text Go now as argument 1, after the control.
        QSignalSpy tooltips(&run.calculator->butler(), &kit::ButlerChannel::tooltipRequested);
        checkHoverHelp(run, *window,
                       {{"cmdGo", "Goes."},
                        {"txtIn", "Type here."},
                        {"lblOut", "The result."},
                        {"frac", "A declared window.", {4, 60}},
                        {"but", "Close it."}});
        QVERIFY(!tooltips.isEmpty());
        QCOMPARE(tooltips.first().at(1).toString(), QString("Go now"));

        // The text roles come from the palette.
        auto* field = window->findChild<QLineEdit*>("txtIn");
        // TextRole Field takes the palette's display background; TextRole Result takes the display
        // colour and a condensed font.
        QCOMPARE(field->palette().color(QPalette::Base), art::palette::displayBack());
        auto* result = window->findChild<QLabel*>("lblOut");
        QCOMPARE(result->palette().color(QPalette::WindowText), art::displayColour());
        QCOMPARE(result->font().stretch(), int(QFont::Condensed));

        // Beside the frame, on its right while the frame stands in the left half.
        const QPoint frame = run.calculator->frame().pos();
        const QRect screen = window->screen()->geometry();
        // The expected place uses the same twips functions: the side comes from the screen width
        // and the frame's left, then the first place from the frame's left and top and the
        // Fraction width.
        const platform::TwipsPoint place = shell::ui::firstToolboxPlace(
            shell::ui::ChooseToolboxSide(platform::pixelsToTwips(screen.width()),
                                         platform::pixelsToTwips(frame.x())),
            platform::pixelsToTwips(frame.x()), platform::pixelsToTwips(frame.y()),
            shell::toolboxSpec(shell::Toolbox::Fraction).widthTwips);
        QCOMPARE(window->pos(), platform::twipsPoint(place));

        QTest::mouseClick(window->findChild<QWidget*>("cmdGo"), Qt::LeftButton);
        // One click reaches the bound handler exactly once.
        QCOMPARE(window->pressed, 1);

        // Closing by the button unloads this window and clears its mark, whereas the Butler only
        // hides.
        QTest::mouseClick(window->findChild<QWidget*>("but"), Qt::LeftButton);
        QVERIFY(!toolboxes.isToolboxLoaded(shell::Toolbox::Fraction));
        QVERIFY(!run.calculator->menu().isChecked("mnufrac"));

        window = open();
        QVERIFY(window && window->isVisible());
        QVERIFY(run.calculator->menu().isChecked("mnufrac"));
        // Escape closes the window the same way as the button.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!toolboxes.isToolboxLoaded(shell::Toolbox::Fraction));
        QVERIFY(!run.calculator->menu().isChecked("mnufrac"));
    }

    void shortcutTogglesTheToolboxMark()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        QWidget* surface = run.calculator->frame().findChild<QWidget*>("main_bg");
        QTest::keyPress(surface, Qt::Key_Control);
        // Ctrl+N toggles the Constants toolbox: the mark and the loaded window on the first press,
        // the mark off on the second; Shift+M then switches to RPN.
        QTest::keyClick(surface, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(run.calculator->menu().isChecked("mnucot"));
        QVERIFY(run.calculator->toolboxes().isToolboxLoaded(shell::Toolbox::Constants));
        QTest::keyPress(surface, Qt::Key_Control);
        QTest::keyClick(surface, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!run.calculator->menu().isChecked("mnucot"));
        QTest::keyPress(surface, Qt::Key_Shift);
        QTest::keyClick(surface, Qt::Key_M, Qt::ShiftModifier);
        QVERIFY(run.calculator->menu().isChecked("mnumodechange_RPN"));
    }

    // Every row of the toolbox table against what the program shows: the menu item with its
    // caption and shortcut label, the shortcut key with its popup, and the registered window.
    void toolboxTableAgreesWithTheProgram()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        // A renderer of its own builds the System menu so its actions' texts can be read; the
        // chosen-item callback does nothing.
        shell::ui::MenuRenderer renderer(run.calculator->menu(), [](std::string_view) {});
        std::unique_ptr<QMenu> menu(renderer.build(shell::MenuPopup::System));
        QStringList actions;
        for (QAction* action : menu->findChildren<QAction*>())
            actions << action->text();

        // For each row of the table the menu item must exist with the row's shortcut label, and a
        // non-empty shortcut must appear in the built menu as caption, a tab and the shortcut.
        for (const shell::ToolboxSpec& spec : shell::kToolboxSpecs) {
            const QString item = QString::fromUtf8(spec.item.data(), spec.item.size());
            const shell::MenuItem* entry = run.calculator->menu().item(spec.item);
            QVERIFY2(entry, qPrintable(item));
            QCOMPARE(QString::fromStdString(std::string(entry->shortcut)),
                     QString::fromUtf8(spec.shortcut.data(), spec.shortcut.size()));
            if (!spec.shortcut.empty()) {
                const QString shown = QString::fromStdString(entry->caption) + '\t' +
                                      QString::fromUtf8(spec.shortcut.data(), spec.shortcut.size());
                QVERIFY2(actions.contains(shown), qPrintable(shown));
            }
            if (spec.letter != 0) {
                // Ctrl plus the row's letter must check the mark, load the toolbox and show the
                // popup named pop with the row's popup name; the same key then clears the mark
                // again.
                run.key(Qt::Key(spec.letter), Qt::ControlModifier);
                QVERIFY2(run.calculator->menu().isChecked(spec.item), qPrintable(item));
                QVERIFY(run.calculator->toolboxes().isToolboxLoaded(spec.toolbox));
                QWidget* popup = nullptr;
                // The popup is found among the top-level widgets, since the app keeps its pointer
                // private.
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (window->objectName() == "pop" && window->isVisible())
                        popup = window;
                }
                QVERIFY2(popup, qPrintable(item));
                QCOMPARE(popup->findChild<QLabel*>("Label")->text(),
                         QString::fromUtf8(spec.popupName.data(), spec.popupName.size()));
                run.key(Qt::Key(spec.letter), Qt::ControlModifier);
                QVERIFY2(!run.calculator->menu().isChecked(spec.item), qPrintable(item));
            }
            shell::ui::ToolboxRegistry& registry = run.calculator->toolboxes();
            if (registry.hasFactory(spec.toolbox)) {
                // Rows with a factory are shown hidden to check name, title and width; the width
                // in pixels is the twips width over 15.
                registry.showToolbox(spec.toolbox, false);
                const shell::ui::ToolboxWindow* window = registry.window(spec.toolbox);
                QCOMPARE(window->objectName(),
                         QString::fromUtf8(spec.window.data(), spec.window.size()));
                QCOMPARE(window->windowTitle(),
                         QString::fromUtf8(spec.caption.data(), spec.caption.size()));
                QCOMPARE(window->width(), spec.widthTwips / 15);
            }
        }
        // Every toolbox of the menu opens a window; Revo stands in for the calculator in the
        // tray and comes with the control panel.
        for (const shell::ToolboxSpec& spec : shell::kToolboxSpecs) {
            // Revo is the one row allowed to lack a factory.
            if (spec.toolbox != shell::Toolbox::Revo)
                QVERIFY2(run.calculator->toolboxes().hasFactory(spec.toolbox),
                         qPrintable(QString::fromUtf8(spec.item.data(), spec.item.size())));
        }
    }

    void f1ShowsTheButlerBesideTheFrameAndItsCloseHidesIt()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        run.preset("Position", "Left", "3000");
        run.preset("Position", "Top", "1500");
        // With the frame at 3000 and 1500 twips, the Butler opens at (3000 + 3080) / 15 = 405 and
        // 1500 / 15 = 100 pixels.
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_F1);
        QVERIFY(run.calculator->menu().isChecked("mnuex"));
        shell::ui::ToolboxWindow* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        QVERIFY(butler && butler->isVisible());
        QCOMPARE(butler->pos(), QPoint((3000 + 3080) / 15, 1500 / 15));

        // After a move and a close the Butler stays loaded but hidden, and F1 shows the same
        // window where the user left it.
        butler->move(300, 200);
        QTest::mouseClick(butler->findChild<QWidget*>("but"), Qt::LeftButton);
        QVERIFY(!run.calculator->menu().isChecked("mnuex"));
        QVERIFY(!butler->isVisible());
        QVERIFY(run.calculator->toolboxes().isToolboxLoaded(shell::Toolbox::Butler));

        run.key(Qt::Key_F1);
        QCOMPARE(run.calculator->toolboxes().window(shell::Toolbox::Butler), butler);
        QVERIFY(butler->isVisible());
        QCOMPARE(butler->pos(), QPoint(300, 200));
    }

    // The pointer over every control with a help text, in the main window, the frame and the
    // Butler bar itself: the bar's label shows that text.
    void hoverHelpReachesTheButlerLabel_data()
    {
        // Rows cover the ten digit keys, the operators, the display, the menu button, the keypad
        // surface, the frame's bar controls, and the Butler's own bar and body.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        for (int digit = 0; digit <= 9; ++digit)
            QTest::addRow("cmd%d", digit) << QString("cmd%1").arg(digit)
                                          << QString("The Number / Digit %1.").arg(digit);
        QTest::newRow("cmdADD") << "cmdADD" << "Add the values.";
        QTest::newRow("cmdSubtract") << "cmdSubtract" << "Subtract the values.";
        QTest::newRow("cmdMULTIPLY") << "cmdMULTIPLY" << "Multiply the values.";
        QTest::newRow("cmdDIVIDE") << "cmdDIVIDE" << "Divide the values.";
        QTest::newRow("cmdEQUALS") << "cmdEQUALS" << "Solve and display the value";
        QTest::newRow("cmdCancel") << "cmdCancel" << "Cancel the operation.";
        QTest::newRow("cmdBK") << "cmdBK" << "Backspace. Erase the last digit on the display.";
        QTest::newRow("lblnumber") << "lblnumber" << "The results / answers will be displayed here.";
        QTest::newRow("cmdmnu") << "cmdmnu" << "Displays the Settings Panel.";
        QTest::newRow("main_bg") << "main_bg"
                                 << "Welcome to Nuvra. Hover over buttons to know what they do. "
                                    "Hope you enjoy.";
        QTest::newRow("wb_btn") << "wb_btn" << "Exit / Close the application (Nuvra)";
        QTest::newRow("wb_min") << "wb_min" << "Minimize Nuvra to the tray.";
        QTest::newRow("wm_menu") << "wm_menu" << "Toggle various controls through the Menu.";
        QTest::newRow("butler_wm_bar") << "wm_bar"
                                       << "Butler displays the function of each element you hover over.";
        QTest::newRow("butler_main") << "main"
                                     << "Butler displays the function of each element you hover over.";
    }
    void hoverHelpReachesTheButlerLabel()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_F1);
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        QWidget* target = run.calculator->frame().findChild<QWidget*>(control);
        // Names not found in the frame are looked up in the Butler window, as for wm_bar and main.
        if (!target)
            target = butler->findChild<QWidget*>(control);
        QVERIFY(target);
        // The window is waited for until it is exposed, so the pointer move has a shown window to
        // enter.
        QVERIFY(QTest::qWaitForWindowExposed(target->window()));
        // On the keypad surface, a point between the keys.
        const QPoint point = control == "main_bg" ? QPoint(38, 127) : target->rect().center();
        QTest::mouseMove(target, point);
        QTRY_COMPARE(butler->findChild<QLabel*>("o")->text(), text);
    }

    // prepare puts a file named blocker in the config folder and the settings folder is set to
    // blocker/nuvra below it, so creating that folder fails with Not a directory.
    void settingsThatCannotBeSavedAreToldOnce()
    {
        // A file where the settings folder should be: no write of this run can succeed.
        Run run("/blocker/nuvra", [](const QString& folder) {
            QFile blocker(folder + "/blocker");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        });
        QVERIFY(run.calculator->start({}));
        // The notification options do not silence this warning.
        run.calculator->commands().trigger("mnupop");
        QVERIFY(!run.calculator->menu().isChecked("mnupop"));
        // QTRY because the warning arrives through the listener's zero-delay timer.
        QTRY_VERIFY(run.calculator->settingsWarning());
        shell::ui::PopupWindow* warning = run.calculator->settingsWarning();
        QVERIFY(QTest::qWaitForWindowExposed(warning));
        const QString expected = "Nuvra cannot save its settings: cannot create the settings "
                                 "folder " +
                                 run.config.path() +
                                 "/blocker/nuvra: Not a directory. Options changed now will not "
                                 "be kept.";
        // Both the popup's accessible name and its Label's carry the title, a colon and the text.
        QCOMPARE(warning->accessibleName(), expected);
        QAccessibleInterface* text =
            QAccessible::queryAccessibleInterface(warning->findChild<QLabel*>("Label"));
        QVERIFY(text);
        QCOMPARE(text->text(QAccessible::Name), expected);

        // A click closes the warning, and the app's QPointer then reads null.
        QTest::mouseClick(warning, Qt::LeftButton);
        QTRY_VERIFY(!run.calculator->settingsWarning());
        run.calculator->commands().trigger("mnusplash"); // writes at once, and fails again
        QCoreApplication::processEvents();
        // No second warning appears after the first was closed, so the failure is told once per
        // run.
        QVERIFY(!run.calculator->settingsWarning());
    }

    // A FIFO named Nuvra.ini sits where the settings file would be; the backend must refuse it as
    // not a regular file instead of blocking, so start ends with the defaults (degrees checked)
    // and the warning names the file.
    void fifoAsTheSettingsFileStartsWithTheDefaults()
    {
        // Reading a FIFO would wait for a writer that never comes.
        Run run("/fifo", [](const QString& folder) {
            QVERIFY(QDir(folder).mkdir("fifo"));
            QCOMPARE(::mkfifo(QFile::encodeName(folder + "/fifo/Nuvra.ini").constData(), 0600),
                     0);
        });
        QVERIFY(run.calculator->start({}));
        QVERIFY(run.calculator->menu().isChecked("mnuangleD"));
        QTRY_VERIFY(run.calculator->settingsWarning());
        QVERIFY(run.calculator->settingsWarning()->accessibleName().contains(
            "/fifo/Nuvra.ini is not a regular file"));
    }

    void rpnStackControlsHelpTooReachTheButlerLabel()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        // Shift+M switches to RPN, which opens the stack panel and its controls.
        run.key(Qt::Key_M, Qt::ShiftModifier);
        run.key(Qt::Key_F1);
        // The bar opens over the stack panel; the user moves it away.
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        // 400 pixels down moves the bar off the stack panel, so the pointer reaches the panel's
        // controls.
        butler->move(butler->x(), butler->y() + 400);
        auto* help = butler->findChild<QLabel*>("o");
        const std::pair<const char*, const char*> controls[] = {
            {"rpnh1", "Roll values from within the stack (Shift+Q)."},
            {"rpnh2", "Swap the X (Display) value with the Y value. (Shift+A)"},
            {"rpnh3", "Drop the X (Display) value and shift the stack down. (Shift+Z)"},
            {"RPN_Toggle", "Toggle b/w Algebraic and RPN modes. (Shift+M)"},
            {"RPN_Panel", "View the values in the stack."},
        };
        // Each control is hovered at its centre in turn, and its text is awaited before the next
        // one.
        for (const auto& [name, text] : controls) {
            QWidget* target = run.calculator->frame().findChild<QWidget*>(name);
            QVERIFY2(target && target->isVisible(), name);
            QTest::mouseMove(target, target->rect().center());
            QTRY_COMPARE(help->text(), QString(text));
        }
    }

    // Ctrl+S and Ctrl+T show the one window on its two pages; Alt+1 closes it, Alt+2 and
    // Alt+3 choose a page; its own close button leaves the Standard view.
    void scientificWindowFollowsItsKeysAndMarks()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        const shell::MenuModel& menu = run.calculator->menu();
        run.key(Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S and Ctrl+T use one Scientific window: the same pointer comes back, and only the
        // visible page and the marks change.
        QWidget* sci = sciWindow(run);
        QVERIFY(sci && sci->isVisible());
        QVERIFY(sci->findChild<QWidget*>("main_bg")->isVisible());
        run.key(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(sciWindow(run), sci);
        QVERIFY(menu.isChecked("mnustat") && !menu.isChecked("mnusci"));
        QVERIFY(sci->findChild<QWidget*>("stat_main")->isVisible());
        QVERIFY(!sci->findChild<QWidget*>("main_bg")->isVisible());
        // tbb1 switches back to the scientific page and its mark.
        QTest::mouseClick(sci->findChild<QWidget*>("tbb1"), Qt::LeftButton);
        QVERIFY(menu.isChecked("mnusci") && !menu.isChecked("mnustat"));
        // Alt+1 unloads the window and checks the Standard mark.
        run.key(Qt::Key_1, Qt::AltModifier);
        QVERIFY(!run.calculator->toolboxes().isToolboxLoaded(shell::Toolbox::Scientific));
        QVERIFY(menu.isChecked("mnustd"));
        // Alt+3 loads the window again, straight onto its statistics page; Alt+2 then turns to the
        // scientific page.
        run.key(Qt::Key_3, Qt::AltModifier);
        QTRY_VERIFY(sciWindow(run) && sciWindow(run)->isVisible());
        QVERIFY(sciWindow(run)->findChild<QWidget*>("stat_main")->isVisible());
        run.key(Qt::Key_2, Qt::AltModifier);
        QVERIFY(sciWindow(run)->findChild<QWidget*>("main_bg")->isVisible());
        // The close button unloads the window like Alt+1 and clears both page marks.
        QTest::mouseClick(sciWindow(run)->findChild<QWidget*>("but"), Qt::LeftButton);
        QVERIFY(!run.calculator->toolboxes().isToolboxLoaded(shell::Toolbox::Scientific));
        QVERIFY(menu.isChecked("mnustd"));
        QVERIFY(!menu.isChecked("mnusci") && !menu.isChecked("mnustat"));
    }

    // Keys of the toolbox work on the main display; x^y asks for its n on the Butler bar.
    void scientificKeysAndTheOperandStrip()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_S, Qt::ControlModifier);
        QWidget* sci = sciWindow(run);
        run.type("30");
        // The sine of 30 in degrees, the default angle, is 0.5, shown as .5.
        QTest::mouseClick(sci->findChild<QWidget*>("cmdSin"), Qt::LeftButton);
        // The display strips the leading zero of a result below 1.
        QCOMPARE(shown(run), ".5");
        run.type("2");
        QCOMPARE(shown(run), "2");
        // cmdrx asks for the exponent on the Butler bar, whose entry is txt; 10 and Return give
        // 2^10 = 1024.
        QTest::mouseClick(sci->findChild<QWidget*>("cmdrx"), Qt::LeftButton);
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        QVERIFY(butler && butler->isVisible());
        auto* entry = butler->findChild<QLineEdit*>("txt");
        QVERIFY(entry->isVisible());
        QTest::keyClicks(entry, "10");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(shown(run), "1024");
    }

    // The list outlives the window: closed and loaded again at once, and after a while.
    void statisticsSurviveTheirWindow()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_T, Qt::ControlModifier);
        // The values 3, 1 and 4 are inserted one by one and summed to 3 + 1 + 4 = 8.
        for (const char* x : {"3", "1", "4"}) {
            run.type(x);
            QTest::mouseClick(sciWindow(run)->findChild<QWidget*>("cmdinsert"), Qt::LeftButton);
        }
        QTest::mouseClick(sciWindow(run)->findChild<QWidget*>("cmdsumx"), Qt::LeftButton);
        QCOMPARE(sciWindow(run)->findChild<QLabel*>("lblNum")->text(), "8");
        // The window is closed and opened twice, the second time after qWait(0) has let pending
        // events run. Each time the list still holds three items ending in 4 and the count label
        // says so, while the result label is back to 0.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(sciWindow(run)->findChild<QWidget*>("but"), Qt::LeftButton);
            if (round == 1)
                QTest::qWait(0);
            run.key(Qt::Key_T, Qt::ControlModifier);
            auto* list = sciWindow(run)->findChild<QListWidget*>("lstnum");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->item(2)->text(), "4");
            QCOMPARE(sciWindow(run)->findChild<QLabel*>("lblcount")->text(), "Count = 3");
            QCOMPARE(sciWindow(run)->findChild<QLabel*>("lblNum")->text(), "0");
        }
    }

    void scientificHelpReachesTheButlerLabel()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_F1);
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        run.key(Qt::Key_S, Qt::ControlModifier);
        QWidget* sci = sciWindow(run);
        // The Butler is moved below the Scientific window so it does not cover the controls being
        // hovered.
        butler->move(sci->x(), sci->y() + sci->height() + 20);
        QVERIFY(QTest::qWaitForWindowExposed(sci));
        const char* const welcome =
            "Welcome to Nuvra. Hover over buttons to know what they do. Hope you enjoy.";
        checkHoverHelp(run, *sci, {
            {"wm_bar", "Nuvra Toolbox, housing Scientific and Statistical functions."},
            {"main_bg", "Scientific Toolbar, which holds scientific functions.", {3, 5}},
            {"main_bot", welcome},
            {"tbb1", "Toggle to Scientific Toolbox."},
            {"tbb2", "Toggle to Statistical Toolbox."},
            {"AngSysM", "Change angular system."},
            {"but", "Close the Toolbox."},
            {"cmdSin", "Finds the sin (T-Ratio) of the current value in the calculator."},
            {"cmdCos", "Finds the cos (T-Ratio) of the current value in the calculator"},
            {"cmdTan", "Finds the tan (T-Ratio) of the current value in the calculator."},
            {"cmdCot", "Finds the cot (T-Ratio) of the current value in the calculator."},
            {"cmdSec", "Finds the sec (T-Ratio) of the current value in the calculator."},
            {"cmdcosec", "Finds the cosec (T-Ratio) of the current value in the calculator."},
            {"cmdsqroot", "Finds the Square-root of the current value in the calculator."},
            {"cmd3root", "Finds the Cube-root of the current value in the calculator."},
            {"cmdxroot", "Finds the 'x'th root of the current value in the calculator."},
            {"cmdr2", "Finds the Square of the current value in the calculator."},
            {"cmdr3", "Finds the Cube of the current value in the calculator."},
            {"cmdrx", "Finds the current value in the calculator raised to 'x'."},
            {"cmdint", "Finds the Integer value of the current value in the calculator."},
            {"cmddeci", "Finds the Decimal Value of the current value in the calculator."},
            {"cmdAbs", "Finds the Absolute Value of the current value in the calculator."},
            {"cmdPie", "A constant containing the value of pi."},
            {"cmdExp", "Finds the 'exp()' Value of the current value in the calculator."},
            {"cmdLn", "Finds the ln Value of the current value in the calculator."},
            {"cmdreci",
             "Finds the Reciprocal (1/x) Value of the current value in the calculator."},
            {"cmdper", "Finds the value of a specified percent of the current value."},
            {"cmdFactorial", "Finds the Factorial of the current value in the calculator."},
            {"cmd00", "Adds the Digit/Number(s) '00'."},
            {"cmdM", "Opens a bar which contains the 'M' functions."},
            {"cmdTax", "Opens a bar which contains tools for calculating taxes."},
        });
        // cmdM opens the M bar, whose controls are hovered next; EX_FR is pointed at near its
        // corner.
        QTest::mouseClick(sci->findChild<QWidget*>("cmdM"), Qt::LeftButton);
        checkHoverHelp(run, *sci, {
            {"cmdMp", "Adds the Current value to 'M'."},
            {"cmdMm", "Subtracts the Current value from 'M'."},
            {"cmdMr", "Displays the current 'M' value."},
            {"cmdMc", "Resets the 'M' value to 0."},
            {"EX_FR", "Double - Click to close this bar.", {2, 2}},
        });
        // cmdTax opens the tax bar, whose three controls follow.
        QTest::mouseClick(sci->findChild<QWidget*>("cmdTax"), Qt::LeftButton);
        checkHoverHelp(run, *sci, {
            {"cmdtaxp", "Finds total value after adding Tax."},
            {"cmdtaxm", "Finds total value after subtracting Tax."},
            {"cmdTaxSet", "Lets you set the Tax Rate (%)."},
        });
        // tbb2 switches to the statistics page; the list and the result areas each share one help
        // text across several widgets.
        QTest::mouseClick(sci->findChild<QWidget*>("tbb2"), Qt::LeftButton);
        const char* const list = "Displays the stored Values.";
        const char* const result = "Displays the Results (of Statistical Functions).";
        checkHoverHelp(run, *sci, {
            {"stat_main", "Statistical Toolbar, which is filled with Statistical tools.", {2, 2}},
            {"stat_lbl", list},
            {"stat_table", list, {1, 1}},
            {"stattbh", list},
            {"lstnum", list},
            {"lblcount", "Displays the number of stored Values."},
            {"lblnum_bg", result, {1, 1}},
            {"lblNum", result},
            {"cmdC", "Resets the Statistical toolbox."},
            {"cmdinsert", "Adds / Inserts the current value."},
            {"cmdrem", "Removes the current selected value."},
            {"cmdsumx", "Adds all the values in the list."},
            {"cmdsigmax2", "Adds the squares of all the values in the list."},
            {"cmdmean", "Finds the Mean of all the values in the list."},
            {"cmdmeanx2", "Finds the Mean of the squares of all values in the list."},
            {"cmdsump", "Finds the sum of all positive (+ve) values."},
            {"cmdsumn", "Finds the sum of all negative (-ve) values."},
            {"cmdhigh", "Finds the largest value in the list."},
            {"cmdlow", "Finds the smallest value in the list."},
            {"cmdsendf1", "Adds the Result to the current value."},
            {"cmdsendf2", "Subtracts the Result from the current value."},
        });
    }

    // Ctrl+Q opens the formula field with the keyboard in it; Enter puts the result on the
    // main display and the formula into the history.
    void equationToolboxEvaluatesIntoTheDisplay()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_Q, Qt::ControlModifier);
        QWidget* equation = run.calculator->toolboxes().window(shell::Toolbox::Equation);
        QVERIFY(equation && equation->isVisible());
        auto* field = equation->findChild<QLineEdit*>("txtInput");
        // Ctrl+Q opens the formula window with focus in txtInput; clear empties whatever the field
        // starts with.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->clear();
        QTest::keyClicks(field, "2+2");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(shown(run), "4");
        // The history keeps the formula as typed, plus a trailing space.
        QCOMPARE(run.calculator->session().history.expressions(),
                 std::vector<std::string>{"2+2 "});
        field->setText("1/0");
        QTest::keyClick(field, Qt::Key_Return);
        // 1/0 shows Error and adds no line to the history.
        QCOMPARE(shown(run), "Error");
        QCOMPARE(run.calculator->session().history.expressions().size(), 1u);
    }

    void equationHelpReachesTheButlerLabel()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_F1);
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        run.key(Qt::Key_Q, Qt::ControlModifier);
        QWidget* equation = run.calculator->toolboxes().window(shell::Toolbox::Equation);
        // The Butler is moved below the formula window so it does not cover the fields being
        // hovered.
        butler->move(equation->x(), equation->y() + equation->height() + 20);
        QVERIFY(QTest::qWaitForWindowExposed(equation));
        const char* const field = "Enter an Equation to generate the result.";
        checkHoverHelp(run, *equation, {
            {"txtInput", field},
            {"cmdEnter", "Generate result according to the Equation."},
            {"frmfx", field, {4, 30}},
            {"cmdCopy", "Copy the Equation to Clipboard"},
            {"side", field, {20, 4}},
            {"lblAngSys", "Current angular system is DEG"},
            {"righthandle", field},
            {"but", "Close the Formula Toolbox."},
        });
    }

    // Ctrl+G opens the plotter on the stored plane (an empty range falls back to -10..10); the
    // plane set on its panel outlives the window for the rest of the run.
    void graphToolboxKeepsItsPlaneForTheRun()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        run.preset("Graph", "XMin", "5");
        run.preset("Graph", "XMax", "5");
        run.preset("Graph", "YMin", "-3");
        run.preset("Graph", "YMax", "7.9");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_G, Qt::ControlModifier);
        auto* graph = static_cast<graph::ui::GraphWindow*>(
            run.calculator->toolboxes().window(shell::Toolbox::Graph));
        QVERIFY(graph && graph->isVisible());
        QVERIFY(run.calculator->menu().isChecked("mnugra"));
        QCOMPARE(graph->windowTitle(), QString("Graph"));
        // XMin and XMax both 5 make an empty range, so x falls back to -10..10; YMin -3 is kept
        // and YMax 7.9 arrives as 7.
        QCOMPARE(graph->plotter().plane(), (graph::Plane{-10, 10, -3, 7, 1, 1}));

        // The settings panel changes XMin to 0; OK applies it and plots.
        QTest::mouseClick(graph->findChild<QWidget*>("imgSettings"), Qt::LeftButton);
        graph->findChild<QLineEdit*>("txtXMinimum")->setText("0");
        QTest::mouseClick(graph->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
        QVERIFY(graph->plotter().plotting());
        QTest::mouseClick(graph->findChild<QWidget*>("but"), Qt::LeftButton);
        QVERIFY(!run.calculator->menu().isChecked("mnugra"));

        // Opened again, the window shows the plane 0..10 set earlier, the field still reads 0, and
        // nothing is plotted.
        run.key(Qt::Key_G, Qt::ControlModifier);
        graph = static_cast<graph::ui::GraphWindow*>(
            run.calculator->toolboxes().window(shell::Toolbox::Graph));
        QVERIFY(graph && graph->isVisible());
        QCOMPARE(graph->plotter().plane(), (graph::Plane{0, 10, -3, 7, 1, 1}));
        QCOMPARE(graph->findChild<QLineEdit*>("txtXMinimum")->text(), QString("0"));
        QVERIFY(!graph->plotter().plotting());
        // Nothing of the plane is written back to the store.
        QCOMPARE(run.stored("Graph", "XMin"), std::optional<std::string>("5"));

        // The reset of the menu (F5) takes the curves, the equation and the legend.
        QTest::keyClick(graph->findChild<QWidget*>("txtInput"), Qt::Key_Return);
        QVERIFY(graph->plotter().plotting());
        run.key(Qt::Key_F5);
        QVERIFY(!graph->plotter().plotting());
        QVERIFY(graph->plotter().legendEmpty());
        QCOMPARE(graph->findChild<QLineEdit*>("txtInput")->text(), QString());
        QCOMPARE(graph->plotter().picture().size(), std::size_t(1));
    }

    void graphHelpReachesTheButlerLabel()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_F1);
        QWidget* butler = run.calculator->toolboxes().window(shell::Toolbox::Butler);
        run.key(Qt::Key_G, Qt::ControlModifier);
        auto* graph = static_cast<graph::ui::GraphWindow*>(
            run.calculator->toolboxes().window(shell::Toolbox::Graph));
        // The graph is put at the top-left and the Butler below it, so the two do not overlap
        // during the hover passes.
        graph->move(0, 0);
        butler->move(0, graph->height() + 20);
        QVERIFY(QTest::qWaitForWindowExposed(graph));
        const char* const reset = "Reset the Graph.";
        checkHoverHelp(run, *graph, {
            {"gra", "The Graph toolbox to plot graphs.", {4, 30}},
            {"txtInput", "Graphical Equation. Click to edit."},
            {"pbGraph", "The Cartesian Plane."},
            {"imgReload", "Replot the Graph."},
            {"imgSettings", "View/Change Graph settings."},
            {"AngSysM", "Angluar System used in the Graphing Toolbox is Radian."},
            {"pull", "Show the equation bar."},
            {"but", "Close the Graph Toolbox."},
        });
        // Opening the equation bar brings its controls into view for the second pass; ShowPad does
        // the same for the function pad.
        graph->setEquationBarOpen(true);
        checkHoverHelp(run, *graph, {
            {"cmdGraph", "Plot the Fresh Graph for the given equation."},
            {"cmd_PlotOnTop", "Plot the Graph for the given equation in the current plain."},
            {"cmdBK", "Backspace."},
            {"cmdCopy", "Copy the graph (image) to Clipboard."},
            {"cmdReset", reset},
            {"eq_reset", reset},
            {"box_close", "Close the equation bar."},
        });
        graph->ShowPad();
        checkHoverHelp(run, *graph, {
            {"cmdSin", "Add functions to the Equation."},
            {"pad_bot", "Add functions to the Equation.", {4, 4}},
            {"imgPadBksp", "Backspace."},
            {"imgPadPlot", "Plot the Graph for the given equation."},
            {"imgPadSettings", "Hide the function, and show the Cartesian Plane."},
        });
        // A click on the plane says more.
        QTest::mouseClick(graph->findChild<QWidget*>("imgPadSettings"), Qt::LeftButton);
        QTest::mousePress(graph->findChild<QWidget*>("pbGraph"), Qt::LeftButton);
        auto* help = butler->findChild<QLabel*>("o");
        QCOMPARE(help->text(), QString("The Cartesian Plane. The equation will be plotted here."));
    }

    // F8 opens a fresh update window each time, which cancels a download still waiting for
    // the updater; Check reads the feed from the server's /app0.htm, and Download hands the
    // installer's address to the updater and ends the calculator, or stays and says why.
    // The next result after 2 decimals and grouping shows rounded and grouped; after all
    // decimals results show every digit again.
    void formatToolboxShapesTheNextResult()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        run.key(Qt::Key_K, Qt::ControlModifier);
        QWidget* format = run.calculator->toolboxes().window(shell::Toolbox::Format);
        QVERIFY(format && format->isVisible());
        // id2 picks 2 decimals and dg grouping; 20000/3 = 6666.666… shows as 6,666.67.
        QTest::mouseClick(format->findChild<QWidget*>("id2"), Qt::LeftButton);
        QTest::mouseClick(format->findChild<QWidget*>("dg"), Qt::LeftButton);
        run.type("20000/3=");
        QCOMPARE(shown(run), "6,666.67");
        // The entry holds the rounded value, which all decimals shows as it stands.
        QTest::mouseClick(format->findChild<QWidget*>("idf"), Qt::LeftButton);
        QCOMPARE(shown(run), "6666.67");
        // 6666.67 / 3 = 2222.22333…, shown with every digit as 2222.22333333333.
        run.type("/3=");
        QCOMPARE(shown(run), "2222.22333333333");
    }

    // Wordify and Fraction follow every change of the display, a click on the keypad too.
    void wordsAndFractionFollowTheDisplay()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        shell::ui::ToolboxRegistry& toolboxes = run.calculator->toolboxes();
        // Ctrl+W and Ctrl+F open Wordify and Fraction side by side.
        run.key(Qt::Key_W, Qt::ControlModifier);
        run.key(Qt::Key_F, Qt::ControlModifier);
        QWidget* words = toolboxes.window(shell::Toolbox::Wordify)->findChild<QWidget*>("Text");
        const auto heard = [words] {
            return QAccessible::queryAccessibleInterface(words)->text(QAccessible::Value);
        };
        QWidget* fraction = toolboxes.window(shell::Toolbox::Fraction);
        auto* numerator = fraction->findChild<QLabel*>("lbl_numerator");
        auto* denominator = fraction->findChild<QLabel*>("lbl_denominator");

        // Clicking 7 gives the words Seven and a numerator of 7 with an empty denominator; 7/8 =
        // 0.875 then gives Zero Point Eight Seven Five and the fraction 7 over 8.
        QTest::mouseClick(run.calculator->frame().findChild<QWidget*>("cmd7"), Qt::LeftButton);
        QCOMPARE(heard(), "Seven ");
        QTRY_COMPARE(numerator->text(), "7");
        QCOMPARE(denominator->text(), "");
        run.type("/8=");
        QCOMPARE(heard(), "Zero Point Eight Seven Five");
        QTRY_COMPARE(denominator->text(), "8");
        QCOMPARE(numerator->text(), "7");
    }

    // The first result makes the History window, hidden; Ctrl+H shows every line since.
    void historyWindowHoldsTheResultsOfTheRun()
    {
        Run run;
        run.preset("Settings", "Splash", "0");
        QVERIFY(run.calculator->start({}));
        shell::ui::ToolboxRegistry& toolboxes = run.calculator->toolboxes();
        // History is not loaded before the first result; 5+3= loads it hidden, and *2= adds a
        // second line.
        QVERIFY(!toolboxes.isToolboxLoaded(shell::Toolbox::History));
        run.type("5+3=");
        QVERIFY(toolboxes.isToolboxLoaded(shell::Toolbox::History));
        QWidget* history = toolboxes.window(shell::Toolbox::History);
        QVERIFY(history && !history->isVisible());
        run.type("*2=");
        run.key(Qt::Key_H, Qt::ControlModifier);
        QVERIFY(history->isVisible());
        auto* lines = history->findChild<QAbstractItemView*>("o");
        QCOMPARE(lines->model()->rowCount(), 2);
        // The first line reads 5 +3, as the session's history holds it.
        QCOMPARE(lines->model()->index(0, 0).data().toString(), "5 +3");
        QVERIFY(!history->findChild<QWidget*>("lbl0")->isVisible());
        // The close button only hides it: the lines stay for the run.
        QTest::mouseClick(history->findChild<QWidget*>("but"), Qt::LeftButton);
        QVERIFY(!run.calculator->menu().isChecked("mnuhis"));
        run.key(Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(toolboxes.window(shell::Toolbox::History), history);
        QCOMPARE(lines->model()->rowCount(), 2);
    }

    // The list is stored at exit, whether its window is open or closed, and read at the next
    // start.
    void variablesSurviveARestart()
    {
        QTemporaryDir config;
        qputenv("NUVRA_CONFIG_DIR", config.path().toUtf8());
        QTemporaryDir programFolder;
        const auto read = [&config] {
            return platform::IniSettingsBackend(config.path().toStdString())
                .read("Nuvra", "Settings", "Variables");
        };
        QVERIFY(platform::IniSettingsBackend(config.path().toStdString())
                    .write("Nuvra", "Settings", "Splash", "0")
                    .has_value());
        // Two app lifetimes share one config folder. The first fills the list with 42 and 7 and
        // exits with the window open; the second finds both values read back, closes the window
        // and exits. Both exits must store 42;7;.
        for (const bool leaveOpen : {true, false}) {
            auto calculator = std::make_unique<app::CalculatorApp>(programFolder.path());
            QVERIFY(calculator->start({}));
            QWidget* surface = calculator->frame().findChild<QWidget*>("main_bg");
            QTest::keyPress(surface, Qt::Key_Control);
            QTest::keyClick(surface, Qt::Key_A, Qt::ControlModifier);
            QWidget* window = calculator->toolboxes().window(shell::Toolbox::Variables);
            QVERIFY(window && window->isVisible());
            auto* list = window->findChild<QListWidget*>("lst");
            if (leaveOpen) {
                QCOMPARE(list->count(), 0);
                for (const char* value : {"42", "7"}) {
                    // Escape on the keypad comes before each value, so cmdinsert takes exactly the
                    // value just typed.
                    QTest::keyClick(surface, Qt::Key_Escape);
                    QTest::keyClicks(surface, value);
                    QTest::mouseClick(window->findChild<QWidget*>("cmdinsert"), Qt::LeftButton);
                }
            } else {
                QCOMPARE(list->count(), 2);
                QCOMPARE(list->item(0)->text(), "42");
                QCOMPARE(list->item(1)->text(), "7");
                QTest::mouseClick(window->findChild<QWidget*>("but"), Qt::LeftButton);
            }
            calculator->SaveAndExit();
            QCOMPARE(read(), std::optional<std::string>("42;7;"));
        }
        // Unset by hand, since this test makes its apps without a Run.
        qunsetenv("NUVRA_CONFIG_DIR");
    }

    void updateWindowChecksAndHandsTheDownloadOver()
    {
        platform::LocalHttpServer server;
        const QByteArray installer = server.address("/nuvra_1.5.0_amd64.deb").toUtf8();
        // A local server answers /app0.htm with a feed that names an installer on that same
        // server.
        server.answer("/app0.htm", platform::LocalHttpServer::ok(
                                       "<!DOCTYPE html><html>!1.5.0%^20260101~@" + installer +
                                       ";</html>"));
        qputenv("NUVRA_UPDATE_SERVER", server.address().toUtf8());
        Run run;
        run.preset("Settings", "Splash", "0");
        // A stale Downlink is preset; opening the window sets it to 0, as checked just below.
        run.preset("Version", "Downlink", "https://u.example.org/old.deb");
        QVERIFY(run.calculator->start({}));
        QSignalSpy ending(run.calculator.get(), &app::CalculatorApp::endingForUpdate);

        run.key(Qt::Key_F8);
        QPointer<shell::ui::UpdateCheckWindow> first = run.calculator->updateWindow();
        QVERIFY(first && first->window().isVisible());
        QCOMPARE(first->window().windowTitle(), QString("Updater"));
        QCOMPARE(run.stored("Version", "Downlink"), std::optional<std::string>("0"));
        first->window().controls().button("Check")->click();
        QCOMPARE(first->check().screen().state, updater::UpdateState::Checking);

        // A second F8 deletes the first window while it is still checking, so the QPointer reads
        // null, and the new window starts at Opening.
        run.key(Qt::Key_F8);
        QVERIFY(!first);
        shell::ui::UpdateCheckWindow* window = run.calculator->updateWindow();
        QCOMPARE(window->check().screen().state, updater::UpdateState::Opening);
        window->window().controls().button("Check")->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->check().screen().state, updater::UpdateState::Available,
                                  5000);
        QCOMPARE(server.requested(), QList<QByteArray>{"/app0.htm"});
        QCOMPARE(window->window().controls().as<QLabel>("CurrVer")->text(),
                 QString("Update from 1.4.1 to 1.5.0"));

        // No updater in the program folder: the calculator stays and says so.
        window->window().controls().button("Down")->click();
        // With no updater in the program folder the download fails with UpdaterNotStarted,
        // Downlink stays 0 and endingForUpdate is not emitted.
        QCOMPARE(window->check().screen().failure, updater::UpdateFailure::UpdaterNotStarted);
        QCOMPARE(run.stored("Version", "Downlink"), std::optional<std::string>("0"));
        QCOMPARE(ending.count(), 0);
        window->window().controls().button("Closeb")->click();
        QTRY_VERIFY(!run.calculator->updateWindow());

        // A stand-in updater that notes its start.
        const QString updaterPath = run.programFolder.path() + "/Nuvra_Updater";
        QFile updater(updaterPath);
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        updater.close();
        updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);
        run.key(Qt::Key_F8);
        window = run.calculator->updateWindow();
        window->window().controls().button("Check")->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->check().screen().state, updater::UpdateState::Available,
                                  5000);
        window->window().controls().button("Down")->click();
        // Download emits endingForUpdate once, stores the installer's address as Downlink, and the
        // script runs.
        QCOMPARE(ending.count(), 1);
        QCOMPARE(run.stored("Version", "Downlink"), std::optional<std::string>(installer));
        QTRY_VERIFY(QFile::exists(run.programFolder.path() + "/started"));
        qunsetenv("NUVRA_UPDATE_SERVER");
    }

    // Four seconds after the start, the updater is started when the last check is six or more
    // calendar months old, and not when it is one month old.
    void theAutomaticCheckStartsTheUpdaterEverySixMonths()
    {
        // Writes the executable script that creates started beside itself into a run's program
        // folder.
        const auto standIn = [](Run& run) {
            QFile updater(run.programFolder.path() + "/Nuvra_Updater");
            QVERIFY(updater.open(QIODevice::WriteOnly));
            updater.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
            updater.close();
            updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);
        };
        const QDate today = QDate::currentDate();
        // Two runs side by side, one last checked seven months ago and one a month ago, each with
        // the script in place.
        Run due;
        due.preset("Settings", "Splash", "0");
        due.preset("Version", "Last Checked",
                   today.addMonths(-7).toString(Qt::ISODate).toUtf8().constData());
        standIn(due);
        Run recent;
        recent.preset("Settings", "Splash", "0");
        recent.preset("Version", "Last Checked",
                      today.addMonths(-1).toString(Qt::ISODate).toUtf8().constData());
        standIn(recent);
        QVERIFY(due.calculator->start({}));
        QVERIFY(recent.calculator->start({}));
        // Only the due run's script starts within 10 seconds; the half-second wait gives the
        // recent run time to show that it starts nothing.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(due.programFolder.path() + "/started"), 10000);
        QTest::qWait(500);
        QVERIFY(!QFile::exists(recent.programFolder.path() + "/started"));
        // The updater stores the date of its check itself.
        QCOMPARE(due.stored("Version", "Last Checked"),
                 std::optional<std::string>(today.addMonths(-7).toString(Qt::ISODate).toStdString()));
    }
};

// QTEST_MAIN gives the tests a main with a QApplication and runs every private slot as a test,
// each _data function feeding its test row by row.
QTEST_MAIN(CalculatorAppTests)
#include "calculator_app_tests.moc"
