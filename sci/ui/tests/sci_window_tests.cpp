/*
 * Tests the SciWindow toolbox through a recording context that stands in for the program: its menu
 * holds the checked page, and it counts sounds, keypad focus requests, menu items and popups. Each
 * Sci fixture checks a page item in the menu group, sets the display entry, then builds and shows
 * a fresh window whose operand-strip callback only records the requested modes. Tests press named
 * keys with the mouse, usually through key(), which first puts a value on the display. They then
 * read the session's display, history and engine flags, the fixture's counters and the help
 * channel's last text. reopen destroys the window and builds another over the same session and
 * science state, which shows what a reload keeps (the statistics list) and what it closes (the
 * memory and tax bar).
 */
#include "art/kit/skin_button.h"
#include "sci/ui/sci_window.h"
#include "shell/ui/tests/recording_toolbox_context.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <vector>

using namespace nuvra;

// Registers AngularSystem so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(core::AngularSystem)

// The toolbox over a fresh session, with a menu whose marks are the program's options and a
// context that records what the window asks of the program.
class SciWindowTests : public QObject {
    Q_OBJECT

private:
    // The window is held by unique_ptr so reopen can destroy and rebuild it while the context,
    // session and science state outlive it.
    struct Sci : shell::ui::testing::RecordingToolboxContext {
        sci::ScienceState science;
        std::vector<sci::OperandMode> strips;
        std::unique_ptr<sci::ui::SciWindow> window;

        // The page item is checked before open because the window shows the page whose menu item
        // is checked.
        explicit Sci(const char* x = "0", const char* page = "mnusci")
        {
            menu.checkInGroup(page);
            session.display.setEntry(x);
            open();
        }
        void open()
        {
            window = std::make_unique<sci::ui::SciWindow>(
                context, science, [this](sci::OperandMode mode) { strips.push_back(mode); });
            window->show();
        }
        void reopen()
        {
            // The window is told it is unloading before it is destroyed.
            window->aboutToUnload();
            window.reset();
            open();
        }
        QWidget* child(const char* name) const { return window->findChild<QWidget*>(name); }
        // Unlike isHidden, isVisible needs every ancestor shown, so a key on the page that is not
        // shown counts as not shown.
        bool shown(const char* name) const { return child(name)->isVisible(); }
        void click(const char* name, Qt::MouseButton button = Qt::LeftButton)
        {
            QWidget* control = child(name);
            // On failure QVERIFY2 returns only from this helper, but the test is still marked
            // failed.
            QVERIFY2(control && control->isVisible(), name);
            QTest::mouseClick(control, button);
        }
        // Puts x on the display as if it were the current value, then presses the key on it.
        void key(const char* name, const char* x)
        {
            session.display.setEntry(x);
            click(name);
        }
        // Reads the "text" property, so the helper works for labels and buttons alike.
        QString label(const char* name) const { return child(name)->property("text").toString(); }
        std::string entry() const { return session.display.entry(); }
    };

private slots:
    void keysWorkOnTheMainDisplay_data()
    {
        QTest::addColumn<core::AngularSystem>("system");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expression");
        // Examples: sin of 30 degrees is .5, shown without a leading zero; tan of 90 degrees shows
        // the error word "infinity"; 5.7 factorial takes 5 and gives 120; sin of a quarter turn is
        // 1; the cube root of 27 is 3.
        QTest::newRow("sin_30_degrees") << core::AngularSystem::Degrees << "cmdSin" << "30"
                                        << ".5" << " sin (30 )";
        QTest::newRow("tan_90_is_a_right_angle") << core::AngularSystem::Degrees << "cmdTan"
                                                 << "90" << "infinity" << " tan (90 )";
        QTest::newRow("factorial_of_5.7_is_5!") << core::AngularSystem::Degrees << "cmdFactorial"
                                                << "5.7" << "120" << " (5 ) !";
        QTest::newRow("sin_quarter_turn") << core::AngularSystem::Turns << "cmdSin" << "0.25"
                                          << "1" << " sin (0.25 )";
        QTest::newRow("cube_root") << core::AngularSystem::Degrees << "cmd3root" << "27" << "3"
                                   << " cubert (27 )";
    }
    void keysWorkOnTheMainDisplay()
    {
        QFETCH(core::AngularSystem, system);
        QFETCH(QString, key);
        QFETCH(QString, x);
        QFETCH(QString, display);
        QFETCH(QString, expression);
        Sci sci;
        sci.session.angularSystem = system;
        sci.key(qPrintable(key), qPrintable(x));
        // An error word is only shown; a number is the entry text.
        const std::string& written = sci.session.display.IsErrorShown()
                                         ? sci.session.display.shown()
                                         : sci.session.display.entry();
        QCOMPARE(QString::fromStdString(written), display);
        QCOMPARE(sci.session.history.expressions(),
                 std::vector<std::string>{expression.toStdString()});
        QVERIFY2(sci.session.engine.clearOnDigit, "the next digit starts a new number");
        // A successful key plays exactly one click and asks once for keypad focus.
        QCOMPARE(sci.sounds.clicks(), 1);
        QCOMPARE(sci.keypadFocused, 1);
    }

    void aFailingKeyChangesNothing()
    {
        Sci sci;
        // "3/4" is not a number, so sin does nothing: the entry stays, no history is written and
        // no click sounds.
        sci.key("cmdSin", "3/4");
        QCOMPARE(sci.entry(), "3/4");
        QVERIFY(sci.session.history.expressions().empty());
        QCOMPARE(sci.sounds.clicks(), 0);
        // 171! is beyond the range of a double, so "OVERFLOW" is shown while the entry keeps
        // "171".
        sci.key("cmdFactorial", "171");
        QCOMPARE(QString::fromStdString(sci.session.display.shown()), "OVERFLOW");
        QCOMPARE(sci.entry(), "171");
    }

    void doubleZeroTypesTwoZeros()
    {
        Sci sci;
        // A Typed entry with clearOnDigit off is a number still being typed, so the double zero
        // appends: "12" becomes "1200".
        sci.session.display.setEntry("12", core::EntryEdit::Typed);
        sci.session.engine.clearOnDigit = false;
        sci.click("cmd00");
        QCOMPARE(sci.entry(), "1200");
    }

    void stripKeysOpenTheOperandStrip()
    {
        Sci sci("2");
        // The first four keys open the strip directly; cmdTax instead opens the tax bar, which
        // makes cmdTaxSet visible for the fifth click. Only four modes are recorded, and the
        // display keeps "2".
        sci.click("cmdrx");
        sci.click("cmdxroot");
        sci.click("cmdper");
        sci.click("cmdTax");
        sci.click("cmdTaxSet");
        QCOMPARE(sci.strips, (std::vector<sci::OperandMode>{
                                 sci::OperandMode::Power, sci::OperandMode::Root,
                                 sci::OperandMode::Percent, sci::OperandMode::TaxRate}));
        QCOMPARE(sci.entry(), "2");
    }

    // M and Tax open, switch and close the bar; a double-click closes it; every load starts
    // with it closed.
    void barStatesFollowTheirKeys()
    {
        Sci sci;
        // Classifies the bar: closed while EX_FR is hidden, otherwise memory or tax by whether
        // cmdMc shows. It also checks that the visible plus keys agree with the bar model.
        const auto state = [&sci] {
            if (!sci.shown("EX_FR"))
                return QString("closed");
            if (sci.shown("cmdMp") != sci.window->bar().memoryKeysShown() ||
                sci.shown("cmdtaxp") != sci.window->bar().taxKeysShown())
                return QString("keys disagree with the bar");
            return QString(sci.shown("cmdMc") ? "memory" : "tax");
        };
        QCOMPARE(state(), "closed");
        sci.click("cmdM");
        QCOMPARE(state(), "memory");
        QVERIFY(!sci.shown("cmdTaxSet"));
        sci.click("cmdTax");
        QCOMPARE(state(), "tax");
        QVERIFY(!sci.shown("cmdMr"));
        sci.click("cmdTax");
        QCOMPARE(state(), "closed");
        // A right click on M opens the bar too.
        sci.click("cmdM", Qt::RightButton);
        QCOMPARE(state(), "memory");
        sci.click("cmdTax");
        // A double-click inside the bar frame closes it.
        QTest::mouseDClick(sci.child("EX_FR"), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(state(), "closed");
        sci.click("cmdTax");
        QCOMPARE(state(), "tax");
        // A reload starts with the bar closed, although it was open on tax before.
        sci.reopen();
        QCOMPARE(state(), "closed");
    }

    void memoryAndTaxKeys()
    {
        Sci sci;
        sci.click("cmdM");
        // M+ with 2 and then 3 leaves 5 in memory, which Mr writes to the display.
        sci.key("cmdMp", "2");
        sci.key("cmdMp", "3");
        sci.click("cmdMr");
        QCOMPARE(sci.entry(), "5");
        // Mc clears memory even after a large value was added, so Mr gives "0".
        sci.key("cmdMp", "123456789");
        sci.click("cmdMc");
        sci.click("cmdMr");
        QCOMPARE(sci.entry(), "0");

        sci.click("cmdTax");
        // At the 5% rate, tax plus on 200 gives 200 + 10 = 210, and tax minus gives 200 - 10 =
        // 190.
        sci.key("cmdtaxp", "200");
        QCOMPARE(sci.entry(), "210");
        sci.key("cmdtaxm", "200");
        QCOMPARE(sci.entry(), "190");
        const int clicks = sci.sounds.clicks();
        // A value that is not a number leaves the entry and the click count unchanged.
        sci.key("cmdtaxp", "3/4");
        QCOMPARE(sci.entry(), "3/4");
        QCOMPARE(sci.sounds.clicks(), clicks);

        sci.reopen();
        sci.click("cmdM");
        sci.click("cmdMr");
        QCOMPARE(sci.entry(), "0");
        QCOMPARE(sci.science.taxRate, 5.0f);
    }

    // The pointer over M or Tax shows their help and the ring and nothing else: a number being
    // typed goes on, no sound plays, the keyboard stays where it is.
    void hoveringTheBarKeysLeavesTheEntryAlone()
    {
        Sci sci;
        sci.session.display.setEntry("12", core::EntryEdit::Typed);
        sci.session.engine.clearOnDigit = false;
        sci.session.engine.operandTaken = false;
        // Each key is hovered at two points, and both must show the same ring, "cmd1", on the
        // scientific page.
        for (const char* name : {"cmdM", "cmdTax"}) {
            QTest::mouseMove(sci.child(name), QPoint(5, 5));
            QTest::mouseMove(sci.child(name), QPoint(9, 7));
            QVERIFY(sci.window->shownHighlight());
            QCOMPARE(sci.window->shownHighlight()->objectName(), "cmd1");
        }
        // Tax was hovered last, so its help is the channel's last text.
        QCOMPARE(sci.channel.lastText(), "Opens a bar which contains tools for calculating taxes.");
        QVERIFY(!sci.session.engine.clearOnDigit);
        QVERIFY(!sci.session.engine.operandTaken);
        QCOMPARE(sci.sounds.clicks(), 0);
        QCOMPARE(sci.keypadFocused, 0);
        QCOMPARE(sci.entry(), "12");
    }

    void highlightRingsTheKeyUnderThePointer()
    {
        Sci sci;
        QWidget* key = sci.child("cmdCos");
        QTest::mouseMove(key, QPoint(3, 3));
        QWidget* ring = sci.window->shownHighlight();
        QVERIFY(ring);
        // The key's rectangle is mapped into the window's coordinates to compare it with the
        // ring's geometry.
        const QRect keyInWindow(key->mapTo(sci.window.get(), QPoint(0, 0)), key->size());
        // 20 twips (a pixel and a third) round the key, rounded to whole pixels.
        QCOMPARE(ring->geometry().center(), keyInWindow.center());
        QVERIFY(ring->geometry().contains(keyInWindow));
        // Moving onto the page background hides the ring.
        QTest::mouseMove(sci.child("main_bg"), QPoint(2, 2));
        QVERIFY(!sci.window->shownHighlight());
        // With the bar open, keys still ring; over the bar frame the ring goes, and the help tells
        // how to close the bar.
        sci.click("cmdM");
        QTest::mouseMove(sci.child("cmdSin"), QPoint(3, 3));
        QVERIFY(sci.window->shownHighlight());
        QTest::mouseMove(sci.child("EX_FR"), QPoint(2, 2));
        QVERIFY(!sci.window->shownHighlight());
        QCOMPARE(sci.channel.lastText(), "Double - Click to close this bar.");
    }

    void statisticsListSurvivesTheWindow()
    {
        // Opening on "mnustat" shows the statistics page. "stattbh" is shown while the list is
        // empty and hides after the first insert.
        Sci sci("3", "mnustat");
        QVERIFY(sci.shown("stat_main"));
        QVERIFY(!sci.shown("main_bg"));
        QVERIFY(sci.shown("stattbh"));
        for (const char* x : {"3", "-1", "4"})
            sci.key("cmdinsert", x);
        QCOMPARE(sci.label("lblcount"), "Count = 3");
        QVERIFY(!sci.shown("stattbh"));
        // The sum is 3 + (-1) + 4 = 6; sending it with 10 on the display gives 16.
        sci.click("cmdsumx");
        QCOMPARE(sci.label("lblNum"), "6");
        sci.key("cmdsendf1", "10");
        QCOMPARE(sci.entry(), "16");

        auto* list = sci.window->findChild<QListWidget*>("lstnum");
        QCOMPARE(list->count(), 3);
        // Removing row 1 drops "-1", leaving "3" and "4"; inserting "-1.5" then makes three items
        // again.
        list->setCurrentRow(1);
        sci.click("cmdrem");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), "4");
        sci.key("cmdinsert", "-1.5");

        // After the reload the list and count are kept, but the result label is back to "0".
        sci.reopen();
        list = sci.window->findChild<QListWidget*>("lstnum");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), "3");
        QCOMPARE(list->item(2)->text(), "-1.5");
        QCOMPARE(sci.label("lblcount"), "Count = 3");
        QCOMPARE(sci.label("lblNum"), "0");

        // C empties the list; the mean of nothing reads "No Input", and sending that leaves the
        // display's 10 as it was.
        sci.click("cmdC");
        QCOMPARE(list->count(), 0);
        sci.click("cmdmean");
        QCOMPARE(sci.label("lblNum"), "No Input");
        sci.key("cmdsendf2", "10");
        QCOMPARE(sci.entry(), "10");
    }

    // The result label steps its type down as its text grows: 20, 15 and 10 points.
    void resultLabelSizeSteps()
    {
        Sci sci("0", "mnustat");
        // Each call clears the list, inserts one value and sums it, so the result label holds that
        // value's text at the size the label picks for it.
        const auto pointsFor = [&sci](const char* x) {
            sci.click("cmdC");
            sci.key("cmdinsert", x);
            sci.click("cmdsumx");
            return qobject_cast<QLabel*>(sci.child("lblNum"))->font().pointSize();
        };
        QCOMPARE(pointsFor("12345678901"), 20);
        QCOMPARE(pointsFor("0.0000123456789"), 15);
        QCOMPARE(pointsFor("-1.23456789012345E-100"), 10);
    }

    void tabsGoTheMenusWay()
    {
        Sci sci;
        QVERIFY(sci.shown("main_bg"));
        // Pressing the tab of the page already shown asks the menu for nothing; tbb2 asks for
        // "mnustat", switches the page and checks its own tab.
        sci.click("tbb1");
        QVERIFY(sci.menuItems.empty());
        sci.click("tbb2");
        QCOMPARE(sci.menuItems, std::vector<std::string>{"mnustat"});
        QVERIFY(sci.shown("stat_main"));
        QVERIFY(!sci.shown("main_bg"));
        QVERIFY(sci.window->findChild<QAbstractButton*>("tbb2")->isChecked());
        sci.click("tbb1");
        QCOMPARE(sci.menuItems.back(), "mnusci");
        QVERIFY(sci.shown("main_bg"));
    }

    void indicatorAndLogKeyFollowTheirModes_data()
    {
        QTest::addColumn<core::AngularSystem>("system");
        QTest::addColumn<int>("logMode");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("logCaption");
        // Each row pairs an angular system with its indicator text, and a log-key mode value with
        // the caption the log key shows for it.
        QTest::newRow("degrees_ln") << core::AngularSystem::Degrees << 1 << "DEG" << "ln";
        QTest::newRow("radians_log") << core::AngularSystem::Radians << 2 << "RAD" << "log";
        QTest::newRow("gradians_antilog") << core::AngularSystem::Gradians << 3 << "GRAD" << "10ˣ";
        QTest::newRow("turns") << core::AngularSystem::Turns << 1 << "TURN" << "ln";
    }
    void indicatorAndLogKeyFollowTheirModes()
    {
        QFETCH(core::AngularSystem, system);
        QFETCH(int, logMode);
        QFETCH(QString, indicator);
        QFETCH(QString, logCaption);
        Sci sci;
        sci.session.angularSystem = system;
        sci.science.logKeyMode = static_cast<sci::LogKeyMode>(logMode);
        // render is called after the state is set, so the labels read below reflect it.
        sci.window->render();
        QCOMPARE(sci.label("AngSysM"), indicator);
        QCOMPARE(sci.child("AngSysM")->accessibleName(), indicator);
        QCOMPARE(sci.label("cmdLn"), logCaption);
    }

    void menusOpenBesideTheirControls()
    {
        Sci sci("7");
        QTest::mousePress(sci.child("AngSysM"), Qt::LeftButton);
        QTest::mouseRelease(sci.child("AngSysM"), Qt::LeftButton);
        // One popup is recorded with its kind and the global point where it opens.
        QCOMPARE(sci.popups.size(), 1u);
        QCOMPARE(sci.popups[0].which, shell::MenuPopup::AngularSystem);
        const QWidget* indicator = sci.child("AngSysM");
        const QPoint corner = indicator->mapToGlobal(QPoint(0, indicator->height()));
        QCOMPARE(sci.popups[0].at, corner + QPoint(-2, 3)); // 30 and 40 twips, rounded

        // A right click on the log key opens the Log menu and computes nothing: the entry keeps
        // "7" and no history is written.
        sci.click("cmdLn", Qt::RightButton);
        QCOMPARE(sci.popups.size(), 2u);
        QCOMPARE(sci.popups[1].which, shell::MenuPopup::Log);
        QCOMPARE(sci.entry(), "7");
        QVERIFY(sci.session.history.expressions().empty());
    }

    // Every control a user acts on is a pressable button or tab named by what it shows, and
    // every control with help is described by its help text.
    void controlsSpeakForThemselves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("description");
        // Each row gives a control's object name, the page it lives on, its accessible role and
        // name, and its description, which is its help text.
        const auto button = static_cast<int>(QAccessible::Button);
        QTest::newRow("cmdSin") << "cmdSin" << "mnusci" << button << "sin"
                                << "Finds the sin (T-Ratio) of the current value in the calculator.";
        QTest::newRow("cmdr2") << "cmdr2" << "mnusci" << button << "x²"
                               << "Finds the Square of the current value in the calculator.";
        QTest::newRow("cmdTax") << "cmdTax" << "mnusci" << button << "Tax"
                                << "Opens a bar which contains tools for calculating taxes.";
        QTest::newRow("AngSysM") << "AngSysM" << "mnusci" << button << "DEG"
                                 << "Change angular system.";
        QTest::newRow("but") << "but" << "mnusci" << button << "Close" << "Close the Toolbox.";
        QTest::newRow("tbb1") << "tbb1" << "mnusci" << static_cast<int>(QAccessible::PageTab)
                              << "Scientific" << "Toggle to Scientific Toolbox.";
        QTest::newRow("tbb2") << "tbb2" << "mnusci" << static_cast<int>(QAccessible::PageTab)
                              << "Statistics" << "Toggle to Statistical Toolbox.";
        QTest::newRow("cmdinsert") << "cmdinsert" << "mnustat" << button << "Insert"
                                   << "Adds / Inserts the current value.";
        QTest::newRow("cmdC") << "cmdC" << "mnustat" << button << "C"
                              << "Resets the Statistical toolbox.";
        QTest::newRow("lblcount") << "lblcount" << "mnustat" << static_cast<int>(QAccessible::StaticText)
                                  << "Count = 0" << "Displays the number of stored Values.";
        QTest::newRow("lblNum") << "lblNum" << "mnustat" << static_cast<int>(QAccessible::StaticText)
                                << "0" << "Displays the Results (of Statistical Functions).";
        QTest::newRow("lstnum") << "lstnum" << "mnustat" << static_cast<int>(QAccessible::List)
                                << "Values" << "Displays the stored Values.";
    }
    void controlsSpeakForThemselves()
    {
        QFETCH(QString, name);
        QFETCH(QString, page);
        QFETCH(int, role);
        QFETCH(QString, spoken);
        QFETCH(QString, description);
        // The row's page is checked before the window opens, so statistics controls are on the
        // page shown.
        Sci sci("0", qPrintable(page));
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(sci.child(qPrintable(name)));
        QVERIFY(control);
        QCOMPARE(static_cast<int>(control->role()), role);
        QCOMPARE(control->text(QAccessible::Name), spoken);
        QCOMPARE(control->text(QAccessible::Description), description);
        // Only buttons and tabs are required to offer the press action.
        if (role == QAccessible::Button || role == QAccessible::PageTab) {
            QVERIFY(control->actionInterface());
            QVERIFY(control->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
        // The window itself is named "Scientific".
        QCOMPARE(QAccessible::queryAccessibleInterface(sci.window.get())->text(QAccessible::Name),
                 "Scientific");
    }

    // Every button and tab on both pages and the bar: pressable, named, described as its help.
    void everyControlIsPressableAndDescribed()
    {
        Sci sci;
        // The bar is opened first so the four memory keys are visible and counted.
        sci.click("cmdM");
        QStringList checked;
        for (const char* page : {"mnusci", "mnustat"}) {
            // The page is switched through the menu item and a render, as the program does.
            sci.menu.checkInGroup(page);
            sci.window->render();
            for (auto* button : sci.window->findChildren<QAbstractButton*>()) {
                // Hidden buttons are skipped, so each pass counts only the keys of the page shown.
                if (!button->isVisible())
                    continue;
                QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
                const QString name = button->objectName();
                QVERIFY2(control->role() == QAccessible::Button ||
                             control->role() == QAccessible::PageTab,
                         qPrintable(name));
                QVERIFY2(!name.isEmpty(), "a button without a name");
                QVERIFY2(!control->text(QAccessible::Name).isEmpty(), qPrintable(name));
                QVERIFY2(control->actionInterface() &&
                             control->actionInterface()->actionNames().contains(
                                 QAccessibleActionInterface::pressAction()),
                         qPrintable(name));
                // What a listener hears described is what the Butler bar says on hover.
                QTest::mouseMove(button, QPoint(2, 2));
                QCOMPARE(control->text(QAccessible::Description), sci.channel.lastText());
                checked << name;
            }
        }
        // 4 memory keys, 24 on the scientific page, 13 on the statistics page, tabs, indicator
        // and close button twice.
        QCOMPARE(checked.size(), 4 + 24 + 13 + 2 * 4);
    }

    void pressingThroughAccessibility()
    {
        Sci sci("30");
        QAccessibleInterface* sin = QAccessible::queryAccessibleInterface(sci.child("cmdSin"));
        // Pressing sin through its accessible action on "30" must give .5, the same result as a
        // click; the check retries until the press has been handled.
        sin->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(sci.entry(), ".5");
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(sci.child("tbb2"));
        QVERIFY(!tab->state().checked);
        // The tab's accessible press switches to the statistics page, and the tab then reports
        // itself checked.
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(sci.shown("stat_main"));
        QVERIFY(tab->state().checked);
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(SciWindowTests)
#include "sci_window_tests.moc"
