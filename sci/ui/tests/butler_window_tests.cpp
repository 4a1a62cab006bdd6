/*
 * Tests the Butler window's operand strip, its cover, its help label and its accessible controls,
 * each over a fresh session inside a recording toolbox context. Every test builds a Butler
 * fixture, which sets the display entry and shows the window, then usually calls OpenOperandStrip
 * with a mode, types into the "txt" entry and presses Return. The checks read the session's
 * display, history and engine flags and which named children ("await", "done", "err_notif",
 * "cont") are visible. A QSignalSpy records each visibilityRequested emission, so a test can tell
 * whether the window asked to stay shown once the strip closed; that answer depends on the
 * butlerChecked flag, which the window reads through its callback.
 */
#include "art/kit/butler_channel.h"
#include "core/feedback.h"
#include "core/session.h"
#include "sci/ui/butler_window.h"
#include "shell/ui/tests/recording_toolbox_context.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra;
using sci::OperandMode;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// OperandMode values in data rows.
Q_DECLARE_METATYPE(sci::OperandMode)

// The Butler window over a fresh session, shown as the menu shows it.
class ButlerWindowTests : public QObject {
    Q_OBJECT

private:
    // Members are initialised in declaration order, so science and butlerChecked exist before the
    // window is built from them. The spy is connected before the constructor body calls show, so
    // it records every request from show onward.
    struct Butler : shell::ui::testing::RecordingToolboxContext {
        sci::ScienceState science;
        bool butlerChecked = false;
        // The lambda captures this and reads butlerChecked on each call, so a test can change the
        // flag after the window is built.
        sci::ui::ButlerWindow window{context, science, [this] { return butlerChecked; }};
        QSignalSpy visibility{&window, &shell::ui::ToolboxWindow::visibilityRequested};

        explicit Butler(const char* x = "0")
        {
            session.display.setEntry(x);
            window.show();
        }
        QWidget* child(const char* name) { return window.findChild<QWidget*>(name); }
        QLineEdit* entry() { return window.findChild<QLineEdit*>("txt"); }
        // isHidden reads the child's own hidden flag, so the check does not depend on whether the
        // window itself is on screen.
        bool shown(const char* name) { return !child(name)->isHidden(); }
        // Typing the text and then pressing Return is how the strip is submitted.
        void enter(const QString& typed)
        {
            QTest::keyClicks(entry(), typed);
            QTest::keyClick(entry(), Qt::Key_Return);
        }
        std::vector<std::string> history() const { return session.history.expressions(); }
        // Reads the bool argument of the most recent emission; it needs at least one recorded
        // emission.
        bool lastVisibility() const { return visibility.last().at(0).toBool(); }
    };

private slots:
    void stripComputesWithTheDisplayValue_data()
    {
        QTest::addColumn<OperandMode>("mode");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expression");
        // Each row gives the display value x, the typed operand n, the expected display entry and
        // history expression. For example, power takes 2 to the 10th for 1024, root takes the 3rd
        // root of 27 for 3, and percent takes 15% of 200 for 30.
        QTest::newRow("power") << OperandMode::Power << "2" << "10" << "1024" << "2 ^ 10";
        QTest::newRow("root_without_blank") << OperandMode::Root << "27" << "3" << "3" << "3 root27";
        QTest::newRow("percent") << OperandMode::Percent << "200" << "15" << "30" << "15% (200 )";
    }
    void stripComputesWithTheDisplayValue()
    {
        QFETCH(OperandMode, mode);
        QFETCH(QString, x);
        QFETCH(QString, n);
        QFETCH(QString, entry);
        QFETCH(QString, expression);
        Butler butler(x.toLatin1().constData());
        // Both flags are cleared before the strip opens, so the checks below can show that the
        // strip's result leaves them as they were.
        butler.session.engine.operandTaken = false;
        butler.session.engine.clearOnDigit = false;
        butler.window.OpenOperandStrip(mode);
        QVERIFY(butler.shown("await"));
        // Focus moves only once events are processed, so the check retries until the entry has it.
        QTRY_VERIFY(butler.entry()->hasFocus());

        butler.enter(n);

        QCOMPARE(QString::fromStdString(butler.session.display.entry()), entry);
        QCOMPARE(butler.history(), std::vector<std::string>{expression.toStdString()});
        QCOMPARE(butler.session.history.results(), std::vector<std::string>{entry.toStdString()});
        QVERIFY(butler.shown("done"));
        QVERIFY(!butler.shown("txt"));
        QVERIFY(!butler.shown("abt"));
        // The result is not marked finished: the engine's flags stay as they were.
        QVERIFY(!butler.session.engine.operandTaken);
        QVERIFY(!butler.session.engine.clearOnDigit);
        // Enter on the continue button closes the strip; the window hides, the command is off.
        QTRY_VERIFY(butler.child("cont")->hasFocus());
        QTest::keyClick(butler.child("cont"), Qt::Key_Return);
        QVERIFY(!butler.shown("done"));
        QVERIFY(!butler.lastVisibility());
    }

    void taxRateOpensSelectedAndLeavesTheHistory()
    {
        Butler butler("12");
        butler.window.OpenOperandStrip(OperandMode::TaxRate);
        // The strip opens on the current rate, 5, with it selected, so typing "7" replaces it
        // rather than appending.
        QCOMPARE(butler.entry()->text(), QString("5"));
        QCOMPARE(butler.entry()->selectedText(), QString("5"));
        QCOMPARE(butler.window.findChild<QLabel*>("prompt")->text(), QString("% :"));
        butler.enter("7");
        // A rate entry only sets the rate: no expression reaches the history, and the display
        // keeps "12".
        QCOMPARE(butler.science.taxRate, 7.0f);
        QVERIFY(butler.history().empty());
        QCOMPARE(butler.session.display.entry(), std::string("12"));
    }

    void entryTakesDigitsOnly()
    {
        Butler butler("2");
        butler.window.OpenOperandStrip(OperandMode::Power);
        // The minus sign, the point and the letter are dropped, leaving "15".
        QTest::keyClicks(butler.entry(), "-1.5a");
        QCOMPARE(butler.entry()->text(), QString("15"));
        QTest::keyClick(butler.entry(), Qt::Key_Backspace);
        QCOMPARE(butler.entry()->text(), QString("1"));
    }

    void emptyEntryIsInvalidAndContinueCloses()
    {
        Butler butler("2");
        butler.window.OpenOperandStrip(OperandMode::Power);
        QVERIFY(butler.lastVisibility()); // shown although the command is off
        // Submitting nothing shows the invalid notice in place of the waiting label, and the
        // display is untouched.
        butler.enter("");
        QVERIFY(butler.shown("err_notif"));
        QVERIFY(!butler.shown("await"));
        QCOMPARE(butler.session.display.entry(), std::string("2"));
        QTest::mouseClick(butler.child("cont"), Qt::LeftButton);
        QVERIFY(!butler.shown("err_notif"));
        QVERIFY(!butler.shown("cont"));
        QVERIFY(!butler.lastVisibility());
    }

    void theWindowStaysWhileTheCommandIsOn()
    {
        Butler butler("2");
        butler.butlerChecked = true;
        butler.window.OpenOperandStrip(OperandMode::Power);
        butler.enter("3");
        QTest::mouseClick(butler.child("cont"), Qt::LeftButton);
        QVERIFY(butler.lastVisibility());
    }

    // A root with n = 0 is refused silently: the typed "0" stays, the strip keeps waiting, and no
    // error or history entry appears.
    void rootWithZeroChangesNothing()
    {
        Butler butler("27");
        butler.window.OpenOperandStrip(OperandMode::Root);
        butler.enter("0");
        QCOMPARE(butler.entry()->text(), QString("0"));
        QVERIFY(butler.shown("await"));
        QVERIFY(!butler.shown("err_notif"));
        QVERIFY(butler.history().empty());
        QCOMPARE(butler.session.display.entry(), std::string("27"));
    }

    void coverGoesAfterItsTimeAndTheWindowStays()
    {
        Butler butler;
        QVERIFY(butler.window.coverShown());
        // Waits up to 3000 ms for the cover to go by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!butler.window.coverShown(), 3000);
        QVERIFY(butler.window.isVisible());
    }

    void helpLabelFollowsTheChannel()
    {
        Butler butler;
        auto* help = butler.window.findChild<QLabel*>("o");
        QCOMPARE(help->text(), QString(sci::ui::ButlerWindow::kWelcomeText.data()));
        // Text sent through the channel replaces the welcome text on the help label.
        butler.channel.ShowButlerText("Add the values.");
        QCOMPARE(help->text(), QString("Add the values."));
        // Every control with help of its own puts it there when the pointer comes.
        QTest::mouseMove(butler.child("wm_bar"), QPoint(5, 5));
        QTRY_COMPARE(help->text(),
                     QString("Butler displays the function of each element you hover over."));
    }

    void accessibleControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<bool>("pressable");
        // Each row gives a child's object name, its accessible role and name, and whether it
        // offers the press action.
        QTest::newRow("close") << "but" << int(QAccessible::Button) << "Close" << true;
        QTest::newRow("continue") << "cont" << int(QAccessible::Button) << "OK" << true;
        QTest::newRow("entry") << "txt" << int(QAccessible::EditableText) << "n" << false;
        QTest::newRow("help") << "o" << int(QAccessible::StaticText)
                              << QString(sci::ui::ButlerWindow::kWelcomeText.data()) << false;
        QTest::newRow("waiting") << "await" << int(QAccessible::StaticText) << "Waiting for n"
                                 << false;
        QTest::newRow("invalid") << "err_notif" << int(QAccessible::StaticText) << "Not a number"
                                 << false;
    }
    void accessibleControls()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, accessibleName);
        QFETCH(bool, pressable);
        Butler butler("2");
        butler.window.OpenOperandStrip(OperandMode::Power);
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(butler.child(name.toLatin1().constData()));
        QVERIFY(control);
        QCOMPARE(int(control->role()), role);
        QCOMPARE(control->text(QAccessible::Name), accessibleName);
        QAccessibleActionInterface* actions = control->actionInterface();
        // A control with no action interface counts as not pressable.
        QCOMPARE(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 pressable);
        // Each row also checks the window's own accessible name.
        QCOMPARE(QAccessible::queryAccessibleInterface(&butler.window)->text(QAccessible::Name),
                 QString("Butler (Help)"));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every private slot; the moc
// include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(ButlerWindowTests)
#include "butler_window_tests.moc"
