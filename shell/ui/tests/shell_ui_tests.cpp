/*
 * Qt Test cases for the shell windows: tooltip placement, toolbox side and first place, menus
 * built from the model, and toolbox close buttons run through the registry. They also cover the
 * tray icon, the popups, the splash, and window transparency and size limits. Each slot builds its
 * own objects. The Registry fixture adds one toolbox factory over a recording context and counts
 * the windows built and the close notifications. Each data-driven slot has a _data slot of rows
 * that it fetches, and the timing tests wait on signals for up to five seconds.
 */
#include "shell/menu_model.h"
#include "shell/ui/menu_renderer.h"
#include "shell/ui/notify_icon.h"
#include "shell/ui/popup_window.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/toolbox_registry.h"
#include "shell/ui/toolbox_window.h"
#include "shell/ui/tooltip_window.h"
#include "art/kit/butler_channel.h"
#include "platform/desktop/window_helpers.h"
#include "shell/toolbox_table.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra::shell::ui;

class ShellUiTests : public QObject {
    Q_OBJECT

private:
    // A registry over plain windows of the table, with the frame at 3000/1200 on a screen
    // 19200 twips wide, and the menu's marks as the onClosed calls.
    struct Registry : testing::RecordingToolboxContext {
        // The frame-place callback is fixed, so every first placement sees a frame at 3000/1200 on
        // a screen 19200 wide.
        ToolboxRegistry registry{[] { return FramePlace{{3000, 1200}, 19200}; }};
        std::vector<nuvra::shell::Toolbox> closed;
        int created = 0;

        explicit Registry(nuvra::shell::Toolbox toolbox)
        {
            // The factory counts each build, so created shows whether a later show reused the
            // window or built a new one.
            registry.add(toolbox, [this, toolbox] {
                ++created;
                return new ToolboxWindow(nuvra::shell::toolboxSpec(toolbox), context);
            });
            registry.onClosed = [this](nuvra::shell::Toolbox t) { closed.push_back(t); };
        }
    };

private slots:
    void tooltipIsCentredAboveItsControl()
    {
        // A control 1000 twips wide at left 500 on a form at left 2000 is centred at 3000.
        constexpr TooltipPlace place = tooltipPlace(2000, 4000, 500, 300, 1000, 2775, 690, 0, 0);
        // The tooltip's middle is its left plus 2775 / 2 = 1387 in integer division.
        QCOMPARE(place.left + 2775 / 2, 3000);
        // The top sits the tooltip height 690 above the control top 4000 + 300 = 4300, giving
        // 3610.
        QCOMPARE(place.top, 4000 + 300 - 690);
        // The last two arguments shift the result: -100 moves it up 100 and 30 moves it right 30.
        constexpr TooltipPlace raised = tooltipPlace(2000, 4000, 500, 300, 1000, 2775, 690, -100, 30);
        QCOMPARE(raised.top, place.top - 100);
        QCOMPARE(raised.left, place.left + 30);
    }

    void toolboxSide_data()
    {
        QTest::addColumn<int>("frameLeft");
        QTest::addColumn<bool>("right");
        // Half of 19200 is 9600, so 7680 is 40% and 11520 is 60%; the tie at 9600 opens to the
        // right.
        QTest::newRow("forty_percent_opens_right") << 7680 << true;
        QTest::newRow("sixty_percent_opens_left") << 11520 << false;
        QTest::newRow("exactly_half_opens_right") << 9600 << true;
    }
    void toolboxSide()
    {
        QFETCH(int, frameLeft);
        QFETCH(bool, right);
        QCOMPARE(ChooseToolboxSide(19200, frameLeft) == ToolboxSide::Right, right);
    }

    void firstPlacementByKind_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("frameLeft");
        QTest::addColumn<QPoint>("place");
        // Frame at top 1200 on a screen 19200 twips wide.
        QTest::newRow("beside_on_the_right") << "mnucot" << 3000 << QPoint(6080, 1200);
        QTest::newRow("beside_on_the_left") << "mnucot" << 12000 << QPoint(12000 - 170 - 3600, 1200);
        QTest::newRow("format_above_the_frame") << "mnudec" << 12000 << QPoint(12000, 500);
    }
    void firstPlacementByKind()
    {
        QFETCH(QString, item);
        QFETCH(int, frameLeft);
        QFETCH(QPoint, place);
        const auto* spec = nuvra::shell::toolboxSpecForItem(item.toStdString());
        QVERIFY(spec);
        const nuvra::platform::TwipsPoint first = firstPlaceFor(*spec, {frameLeft, 1200}, 19200);
        QCOMPARE(QPoint(first.left, first.top), place);
    }

    void menuIsDrawnFromTheModel()
    {
        nuvra::shell::MenuModel model;
        std::vector<std::string> chosen;
        MenuRenderer renderer(model, [&chosen](std::string_view name) { chosen.emplace_back(name); });
        // The caller owns each built menu, hence the unique_ptr; every build reads the model
        // afresh.
        std::unique_ptr<QMenu> menu(renderer.build(nuvra::shell::MenuPopup::System));
        auto action = [&menu](const char* name) { return menu->findChild<QAction*>(name); };
        QVERIFY(action("mnusci"));
        QCOMPARE(action("mnusci")->text(), QString("S&cientific\tCtrl+S"));
        // Hidden entries still exist as invisible actions, which is why findChild finds them and
        // the dereference is valid.
        QVERIFY(!action("mnustd")->isVisible());
        QVERIFY(action("mnumodechange_alg")->isChecked());
        QVERIFY(!action("mnumodechange_RPN")->isChecked());
        QVERIFY(action("mnusplash")->isChecked());
        QVERIFY(!action("mnudiv2")->isVisible());
        QCOMPARE(action("mnumin")->text(), QString("&Hide"));
        QCOMPARE(action("mnusysexit")->text(), QString("E&xit\tCtrl+E"));
        // Triggering only reports the name to the callback and sets no mark, so the test sets the
        // mark in the model before rebuilding.
        action("mnucot")->trigger();
        QCOMPARE(chosen, std::vector<std::string>{"mnucot"});
        model.setChecked("mnucot", true);
        model.setEnabled("mnucopy", false);
        // The second build reflects the model changes made after the first.
        std::unique_ptr<QMenu> again(renderer.build(nuvra::shell::MenuPopup::System));
        QVERIFY(again->findChild<QAction*>("mnucot")->isChecked());
        QVERIFY(!again->findChild<QAction*>("mnucopy")->isEnabled());
    }

    void closeButtonUnloadsOrHides_data()
    {
        QTest::addColumn<int>("toolbox");
        QTest::addColumn<bool>("staysLoaded");
        QTest::newRow("format_unloads") << int(nuvra::shell::Toolbox::Format) << false;
        QTest::newRow("constants_unloads") << int(nuvra::shell::Toolbox::Constants) << false;
        QTest::newRow("history_hides") << int(nuvra::shell::Toolbox::History) << true;
        QTest::newRow("butler_hides") << int(nuvra::shell::Toolbox::Butler) << true;
    }
    void closeButtonUnloadsOrHides()
    {
        QFETCH(int, toolbox);
        QFETCH(bool, staysLoaded);
        const auto which = static_cast<nuvra::shell::Toolbox>(toolbox);
        Registry fixture(which);
        ToolboxRegistry& registry = fixture.registry;

        // Loading with visible false builds the window but leaves it hidden.
        registry.showToolbox(which, false);
        QVERIFY(registry.isToolboxLoaded(which));
        QVERIFY(!registry.window(which)->isVisible());
        registry.setToolboxVisible(which, true);
        QPointer<ToolboxWindow> window = registry.window(which);
        QVERIFY(window->isVisible());
        // This position is in pixels, while the remembered place is in twips: 40 px at 15 twips
        // per pixel is 600.
        window->move(40, 30); // dragged by the user

        // The close button is found by its object name "but"; the click reaches the registry's
        // closeButtonReleased.
        QTest::mouseClick(window->findChild<QWidget*>("but"), Qt::LeftButton);

        QCOMPARE(fixture.closed, std::vector<nuvra::shell::Toolbox>{which});
        QCOMPARE(registry.isToolboxLoaded(which), staysLoaded);
        QVERIFY(!registry.isVisible(which));
        if (staysLoaded) {
            QVERIFY(window && !window->isVisible());
        } else {
            // Unloading uses deleteLater, so the QPointer only becomes null once the event loop
            // runs, and QTRY_VERIFY spins the loop until then.
            QTRY_VERIFY(!window); // deleted once the click is over
        }
        QCOMPARE(registry.rememberedPlace(which)->left, 40 * 15);

        // Showing again places the window where it was left, whether it is the kept window or a
        // fresh one; a fresh one means a second factory call.
        registry.showToolbox(which, true);
        QCOMPARE(registry.window(which)->pos(), QPoint(40, 30));
        QCOMPARE(fixture.created, staysLoaded ? 1 : 2);
    }

    void aToolboxWithoutItsWindowIsOnlyAState()
    {
        // Only Format has a factory here, so Graph becomes loaded and visible with no window at
        // all.
        Registry fixture(nuvra::shell::Toolbox::Format);
        fixture.registry.showToolbox(nuvra::shell::Toolbox::Graph, true);
        QVERIFY(fixture.registry.isToolboxLoaded(nuvra::shell::Toolbox::Graph));
        QVERIFY(fixture.registry.isVisible(nuvra::shell::Toolbox::Graph));
        QVERIFY(fixture.registry.window(nuvra::shell::Toolbox::Graph) == nullptr);
    }

    void trayTextsAreCut()
    {
        NotifyIcon icon;
        icon.setToolTip(QString(200, 'x'));
        // The tooltip is cut to 127 characters. A balloon is dropped while the icon is not shown,
        // and once it is shown the title is cut to 63 and the text to 255.
        QCOMPARE(icon.ToolTip().size(), 127);
        icon.BalloonShow(QString(80, 't'), QString(300, 'b'), NotifyIcon::BalloonIcon::Information);
        QVERIFY(icon.lastBalloonTitle().isEmpty());
        icon.Show();
        QVERIFY(icon.Shown());
        icon.BalloonShow(QString(80, 't'), QString(300, 'b'), NotifyIcon::BalloonIcon::Information);
        QCOMPARE(icon.lastBalloonTitle().size(), 63);
        QCOMPARE(icon.lastBalloonText().size(), 255);
    }

    void restoreUndoesMinimizeToTrayOnly()
    {
        NotifyIcon icon;
        QWidget form;
        // Restore before any minimize leaves the icon hidden.
        icon.Restore(true);
        QVERIFY(!icon.Shown());
        form.show();
        icon.MinimizeToTray(&form);
        QVERIFY(icon.Shown());
        QVERIFY(!form.isVisible());
        icon.Restore(true);
        QVERIFY(!icon.Shown());
        QVERIFY(form.isVisible());
    }

    void popupShowsItsKindAndClosesItself()
    {
        // The popup deletes itself when it closes, so the test creates it with new and never
        // deletes it.
        auto* popup = new PopupWindow("shortcut", "History Toolbox", "H");
        QSignalSpy closed(popup, &PopupWindow::closed);
        popup->show();
        QVERIFY(popup->findChild<QLabel*>("Label")->isVisibleTo(popup));
        QCOMPARE(popup->findChild<QLabel*>("alpha")->text(), QString("H"));
        // The fade-in and the steps take about a second before the fade-out; five seconds leaves
        // room for both.
        QVERIFY(closed.wait(5000));
        auto* copy = new PopupWindow("copy", {}, {});
        // isVisibleTo checks the label's own hidden flag relative to the popup, which works
        // although copy is never shown.
        QVERIFY(!copy->findChild<QLabel*>("Label")->isVisibleTo(copy));
        copy->close();
    }

    // The popups never take the focus; a screen reader speaks them because they are
    // notifications, as they show.
    void popupIsANotificationOfWhatItShows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("toolboxName");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("shortcut_says_the_toolbox") << "shortcut" << "Scientific" << "Scientific";
        QTest::newRow("copy_notice") << "copy" << "" << "Copied";
        QTest::newRow("restore_key") << "shiftr" << "" << "Ctrl + Shift + R: Bring back Nuvra";
    }
    void popupIsANotificationOfWhatItShows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, toolboxName);
        QFETCH(QString, spoken);
        // A QPointer is used because the popup deletes itself when it closes.
        QPointer<PopupWindow> popup = new PopupWindow(kind, toolboxName, "S");
        popup->show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(popup.data());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        // For copy and shiftr the toolbox name is empty, and the spoken name comes from the
        // picture's words joined by ": ".
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
        QVERIFY(accessible->state().invisible == false);
        popup->close();
    }

    void splashShowsTheFrameThenCloses()
    {
        SplashWindow splash;
        QSignalSpy due(&splash, &SplashWindow::frameDue);
        QSignalSpy finished(&splash, &SplashWindow::finished);
        splash.start();
        // finished comes only from faded, after the window has closed. By then frameDue has come
        // once, either from step 5 or from faded.
        QVERIFY(finished.wait(5000));
        QCOMPARE(due.count(), 1);
        QVERIFY(!splash.isVisible());
    }

    void transparencyAndSizeRestriction()
    {
        QWidget window;
        // Opacity is given on the 0–255 scale and read back as windowOpacity × 255, rounded.
        nuvra::platform::MakeTransparent(window, true, false, 220);
        QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(qRound(window.windowOpacity() * 255), 220);
        // With the third argument true, the 100 is overridden and the opacity reads 255.
        nuvra::platform::MakeTransparent(window, true, true, 100);
        QCOMPARE(qRound(window.windowOpacity() * 255), 255);
        // While the restriction holds, a resize to 120 wide is held at 200; after StopSizeRestrict
        // the same resize applies.
        nuvra::platform::StartSizeRestrict(window);
        window.resize(120, 80);
        QCOMPARE(window.width(), 200);
        nuvra::platform::StopSizeRestrict(window);
        window.resize(120, 80);
        QCOMPARE(window.width(), 120);
    }

    void tooltipShowsTheText()
    {
        QWidget form;
        form.move(300, 200);
        QWidget control(&form);
        control.setGeometry(20, 40, 60, 20);
        form.show();
        TooltipWindow tooltip;
        tooltip.ShowTooltip(control, "Use upto 2 decimals", 0, 250);
        QVERIFY(tooltip.isVisible());
        QCOMPARE(tooltip.text(), QString("Use upto 2 decimals"));
        tooltip.HideTooltip();
        QVERIFY(!tooltip.isVisible());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(ShellUiTests)
#include "shell_ui_tests.moc"
