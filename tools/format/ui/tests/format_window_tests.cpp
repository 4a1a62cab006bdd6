/*
 * Drives the Format toolbox with real clicks and hover moves and checks the outcome in three
 * places: the session's display settings, the accessibility state of the mode buttons and grouping
 * toggle, and the recording context's counts of click sounds, keypad focus and help traffic. The
 * Dec fixture holds one window at a time over one context, so reopening swaps the window while the
 * settings stay, which is how the reopen cases see earlier choices. Each command is wired to
 * render as in the program, so checks made right after a click see the redrawn controls.
 */
#include "core/display_settings.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/format/ui/format_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;
using core::DecimalsMode;

// The Format toolbox over a fresh session; the settings it changes are the session's and
// outlive a window, as they do in the program.
class FormatWindowTests : public QObject {
    Q_OBJECT

private:
    // The session, sound and keypad counters and help channel used below come from the recording
    // context this inherits, so they outlive every window open() creates.
    struct Dec : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::format::ui::FormatWindow> window;

        Dec() { open(); }
        // Unloads the window and loads a new one, as closing and reopening the toolbox does.
        void open()
        {
            // The old window is destroyed first so two windows never share the context; the new
            // one then reads whatever settings the old one left.
            window.reset();
            window = std::make_unique<tools::format::ui::FormatWindow>(context);
            // The program renders every window after a command.
            QObject::connect(window.get(), &shell::ui::ToolboxWindow::commandDone, window.get(),
                             &tools::format::ui::FormatWindow::render);
            // Shown and active so that mouse clicks and hover moves reach the controls.
            shell::ui::testing::showActive(*window);
        }
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        QAbstractButton* button(const QString& name) const
        {
            return window->findChild<QAbstractButton*>(name);
        }
        void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
        const core::DisplaySettings& settings() const { return session.display.settings(); }
        // Lists the checked mode buttons in fixed order, space-separated, as accessibility reports
        // them; comparing with a single name such as "idf" thus also proves the other three are
        // unchecked, since two checked modes would give e.g. "id0 idf".
        QString checkedModes() const
        {
            QStringList checked;
            for (const QString name : {"id0", "id2", "id4", "idf"}) {
                if (QAccessible::queryAccessibleInterface(button(name))->state().checked)
                    checked << name;
            }
            return checked.join(' ');
        }
        // Reads the toggle's checked state through accessibility, so it checks what a screen
        // reader reports rather than the settings.
        bool groupingHeardOn() const
        {
            return QAccessible::queryAccessibleInterface(button("dg"))->state().checked;
        }
        QString indicator() const
        {
            return QAccessible::queryAccessibleInterface(child("dc"))->text(QAccessible::Name);
        }
    };

private slots:
    // A fresh session starts in all decimals with grouping off, and the model's view agrees with
    // the buttons.
    void opensWithAllDecimalsAndNoGrouping()
    {
        Dec dec;
        QCOMPARE(dec.checkedModes(), QString("idf"));
        QVERIFY(!dec.groupingHeardOn());
        QCOMPARE(dec.indicator(), QString("All decimals"));
        QVERIFY(dec.window->model().allDecimalsChosen());
    }

    void modeAndGroupingGivePatterns_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("entry");
        // The shown pattern carries the grouping while the entry pattern never does: id2 with
        // grouping shows "##,##.##" but enters "####.##".
        QTest::newRow("two_decimals_grouped") << "id2" << true << "id2"
                                              << "2 decimals"
                                              << "##,##.##"
                                              << "####.##";
        QTest::newRow("no_decimals_plain") << "id0" << false << "id0"
                                           << "No decimals"
                                           << "####."
                                           << "####.";
        QTest::newRow("four_decimals_grouped") << "id4" << true << "id4"
                                               << "4 decimals"
                                               << "##,##.####"
                                               << "####.####";
    }
    void modeAndGroupingGivePatterns()
    {
        QFETCH(QString, mode);
        QFETCH(bool, grouping);
        QFETCH(QString, checked);
        QFETCH(QString, indicator);
        QFETCH(QString, shown);
        QFETCH(QString, entry);
        Dec dec;
        // The spy is made after Dec has opened, so only the clicks below are counted.
        QSignalSpy commands(dec.window.get(), &shell::ui::ToolboxWindow::commandDone);
        dec.click(mode);
        if (grouping)
            dec.click("dg");
        QCOMPARE(dec.checkedModes(), checked);
        QCOMPARE(dec.groupingHeardOn(), grouping);
        QCOMPARE(dec.indicator(), indicator);
        QCOMPARE(QString::fromStdString(dec.settings().shownPattern), shown);
        QCOMPARE(QString::fromStdString(dec.settings().entryPattern), entry);
        // Each command: one click sound, the keyboard back to the keypad, one render of all.
        const int commandCount = grouping ? 2 : 1;
        // Grouping adds a second command, so "two_decimals_grouped" expects 2 sounds, 2 keypad
        // focuses and 2 commandDone signals; "no_decimals_plain" expects 1 of each.
        QCOMPARE(dec.sounds.clicks(), commandCount);
        QCOMPARE(dec.keypadFocused, commandCount);
        QCOMPARE(commands.count(), commandCount);
    }

    void allDecimalsTurnsGroupingOffAndHoldsTheToggle()
    {
        Dec dec;
        dec.click("id2");
        dec.click("dg");
        QVERIFY(dec.settings().digitGrouping);
        // Choosing all decimals clears grouping even though it was just turned on.
        dec.click("idf");
        QCOMPARE(dec.settings().decimalsMode, DecimalsMode::All);
        QVERIFY(!dec.settings().digitGrouping);
        QVERIFY(!dec.groupingHeardOn());
        QCOMPARE(dec.indicator(), QString("All decimals"));
        // The patterns of the last mode stay; the display uses none with all decimals.
        QCOMPARE(QString::fromStdString(dec.settings().shownPattern), QString("##,##.##"));

        // With all decimals chosen the toggle is held: the click leaves grouping off.
        dec.click("dg");
        QVERIFY(!dec.settings().digitGrouping);
        QVERIFY(!dec.groupingHeardOn());
        // The toggle still ends as every command does.
        QCOMPARE(dec.sounds.clicks(), 4);
        QCOMPARE(dec.keypadFocused, 4);

        // Leaving all decimals releases the toggle, so the next click turns grouping on again.
        dec.click("id4");
        dec.click("dg");
        QVERIFY(dec.settings().digitGrouping);
        QVERIFY(dec.groupingHeardOn());
    }

    void reopenedWindowShowsWhatWasChosen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<bool>("toggleHeld");
        QTest::newRow("four_decimals_grouped") << "id4" << true << "4 decimals" << false;
        QTest::newRow("no_decimals_plain") << "id0" << false << "No decimals" << false;
        QTest::newRow("all_decimals") << "idf" << false << "All decimals" << true;
    }
    void reopenedWindowShowsWhatWasChosen()
    {
        QFETCH(QString, mode);
        QFETCH(bool, grouping);
        QFETCH(QString, indicator);
        QFETCH(bool, toggleHeld);
        Dec dec;
        dec.click(mode);
        if (grouping)
            dec.click("dg");
        // Replaces the window; the new one must rebuild its checked mode, toggle and indicator
        // from the session alone.
        dec.open();
        QCOMPARE(dec.checkedModes(), mode);
        QCOMPARE(dec.groupingHeardOn(), grouping);
        QCOMPARE(dec.indicator(), indicator);
        QCOMPARE(dec.window->model().allDecimalsChosen(), toggleHeld);
        // With all decimals chosen before, the new window's toggle is held too.
        dec.click("dg");
        // Traced per row: "four_decimals_grouped" goes true to false, "no_decimals_plain" false to
        // true, "all_decimals" stays false because the toggle is held.
        QCOMPARE(dec.settings().digitGrouping, toggleHeld ? false : !grouping);
    }

    void controlsAreDescribedByTheirHelp_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tooltip");
        // Where the tooltip stands, in twips right of the middle above the control.
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("grouping") << "dg"
                                  << "Digit grouping"
                                  << "Toggle for enabling/disabling digit grouping."
                                  << "Toggle Digit Grouping" << QPoint(130, 0);
        QTest::newRow("no_decimals") << "id0"
                                     << "No decimals"
                                     << "Round-off to the closest integer."
                                     << "Don't use decimals" << QPoint(250, 0);
        QTest::newRow("two_decimals") << "id2"
                                      << "2 decimals"
                                      << "Round-off to the 2nd Decimal digit."
                                      << "Use upto 2 decimals" << QPoint(250, 0);
        QTest::newRow("four_decimals") << "id4"
                                       << "4 decimals"
                                       << "Round-off to the 4th Decimal digit."
                                       << "Use upto 4 decimals" << QPoint(250, 0);
        QTest::newRow("all_decimals") << "idf"
                                      << "All decimals"
                                      << "Allow all Decimal digits."
                                      << "Use all decimals" << QPoint(250, 0);
        // The close button has no tooltip, so its empty text and null shift skip the tooltip
        // checks below.
        QTest::newRow("close") << "but"
                               << "Close"
                               << "Close the window."
                               << "" << QPoint();
    }
    void controlsAreDescribedByTheirHelp()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, tooltip);
        QFETCH(QPoint, shift);
        Dec dec;
        // Listens before hovering so the request raised by the move is caught.
        QSignalSpy tooltips(&dec.channel, &kit::ButlerChannel::tooltipRequested);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(dec.child(control));
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->text(QAccessible::Description), description);
        QVERIFY(!item->actionInterface()->actionNames().isEmpty());
        // A point just inside the control; QTRY_COMPARE then spins the event loop until the help
        // channel carries the description.
        QTest::mouseMove(dec.child(control), QPoint(3, 3));
        QTRY_COMPARE(dec.channel.lastText(), description);
        if (!tooltip.isEmpty()) {
            QVERIFY(!tooltips.isEmpty());
            // Argument 1 is the tooltip text and argument 2 its shift, compared with the row's
            // twips.
            QCOMPARE(tooltips.last().at(1).toString(), tooltip);
            QCOMPARE(tooltips.last().at(2).toPoint(), shift);
        }
    }

    void handleHelpsAndHidesTheTooltip()
    {
        Dec dec;
        QSignalSpy hidden(&dec.channel, &kit::ButlerChannel::tooltipHidden);
        // Hovering the handle both gives its help text and hides any tooltip.
        QTest::mouseMove(dec.child("handle"), QPoint(3, 3));
        QTRY_COMPARE(dec.channel.lastText(), QString("Window handle."));
        QVERIFY(!hidden.isEmpty());
        QTest::mouseMove(dec.child("id2"), QPoint(3, 3));
        // Counted after the move onto id2, whose tooltip is requested, so a rise below is a new
        // hide caused by leaving it for "mn".
        const int before = hidden.count();
        QTest::mouseMove(dec.child("mn"), QPoint(3, 3));
        QTRY_VERIFY(hidden.count() > before);
    }

    void indicatorsDrawTheirPictures()
    {
        Dec dec;
        // Each mode is chosen in turn so the indicator redraws with that mode's picture.
        for (const QString mode : {"id0", "id2", "id4", "idf"}) {
            dec.click(mode);
            const QImage image = dec.child("dc")->grab().toImage();
            int light = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    light += image.pixelColor(x, y).lightness() > 140 ? 1 : 0;
            }
            // At least 21 light pixels prove a picture was drawn; the message names the failing
            // mode.
            QVERIFY2(light > 20, qPrintable(mode));
        }
    }

    void badDisplaysSurviveEveryCommand_data()
    {
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("error_word_shown") << true;
        QTest::newRow("empty_entry") << false;
    }
    // The display first holds an error word or an empty entry, and every command must still work
    // on it.
    void badDisplaysSurviveEveryCommand()
    {
        QFETCH(bool, errorShown);
        Dec dec;
        if (errorShown)
            dec.session.display.ShowError("e");
        else
            dec.session.display.setEntry("", core::EntryEdit::Typed);
        // Traced: id2, dg turns grouping on, idf turns it off, dg is held, id0, then idf, ending
        // in all decimals with grouping off.
        for (const QString control : {"id2", "dg", "idf", "dg", "id0", "idf"})
            dec.click(control);
        QCOMPARE(dec.settings().decimalsMode, DecimalsMode::All);
        QVERIFY(!dec.settings().digitGrouping);
        // Six clicks, six sounds, the held toggle included.
        QCOMPARE(dec.sounds.clicks(), 6);
        // With an error shown, the commands leave the entry reading "0".
        if (errorShown)
            QCOMPARE(QString::fromStdString(dec.session.display.entry()), QString("0"));
    }

    void closeButtonAsksToClose()
    {
        Dec dec;
        // The close button only emits the request; one click must give exactly one.
        QSignalSpy close(dec.window.get(), &kit::SkinWindow::closeRequested);
        dec.click("but");
        QCOMPARE(close.count(), 1);
    }
};

// Creates the application the widgets need and runs every private slot, each data row as its own
// case.
QTEST_MAIN(FormatWindowTests)
#include "format_window_tests.moc"
