/*
 * Tests the main window through its real widgets. Each test builds a fresh Calculator that wires
 * feedback, session, RpnPanel, KeyMap, a butler channel and the Wm window, then shows the window,
 * completes setup and focuses the keypad. Tests drive it with key events sent to the "main_bg"
 * surface or mouse clicks on named children. They read the outcome through the accessible name of
 * "lblnumber", through session state, or through signal spies. Data-driven tests pair each _data
 * function with its test through QFETCH columns.
 */
#include "core/session.h"
#include "art/kit/butler_channel.h"
#include "core/ui/form1.h"
#include "frame/key_map.h"
#include "frame/rpn_panel.h"
#include "frame/ui/wm.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace nuvra;

// The frame with the main window, driven through its real widgets.
class WmTests : public QObject {
    Q_OBJECT

private:
    // Members are built in declaration order, and each one takes references to those above it.
    // Moving a member up would hand a reference to an object not yet constructed.
    struct Calculator {
        core::CountingFeedback sounds;
        core::Session session{sounds};
        frame::RpnPanel panel{session};
        frame::KeyMap keys{session, panel};
        kit::ButlerChannel butler;
        frame::ui::Wm wm{session, panel, keys, butler};

        Calculator()
        {
            wm.show();
            wm.form1().completeSetup(); // as the program does once the frame is up
            wm.form1().FocusKeypad();
        }
        // Looks up a descendant of the window by object name; the result is null when none exists.
        QWidget* child(const char* name) { return wm.findChild<QWidget*>(name); }
        QWidget* surface() { return child("main_bg"); }
        // The shown text as a screen reader hears it.
        QString shown()
        {
            // Reads what assistive technology receives rather than the label's own text property.
            return QAccessible::queryAccessibleInterface(child("lblnumber"))->text(QAccessible::Name);
        }
        void click(const QStringList& names)
        {
            // QVERIFY2 returns from this helper on a missing name, so the test fails and the
            // remaining names are not clicked.
            for (const QString& name : names) {
                QWidget* key = wm.findChild<QWidget*>(name);
                QVERIFY2(key, qPrintable(name));
                QTest::mouseClick(key, Qt::LeftButton);
            }
        }
        void type(const QString& text)
        {
            // Each character goes out as its Latin-1 key; '\r' reaches the key map as Enter.
            for (const QChar c : text)
                QTest::keyClick(surface(), c.toLatin1());
        }
        void shifted(Qt::Key key)
        {
            // The modifier's own key-down is sent before the chord, as the Ctrl chords below do
            // too. The key map tracks held modifiers from key presses, and no key-up is sent here.
            QTest::keyPress(surface(), Qt::Key_Shift);
            QTest::keyClick(surface(), key, Qt::ShiftModifier);
        }
    };

private slots:
    // A screen reader hears the shown text once whenever it changes, error words as shown, and
    // nothing while it stays; the surface keeps its name and reads as the shown text, selected.
    void keypadSurfaceAnnouncesTheShownText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("heard");
        // Each change of the shown text is announced. "2*1=" is heard as "2" again because the
        // text changes from 1 to 2, while "4==" leaves "4" standing and adds nothing.
        QTest::newRow("sum") << "2+3=" << QStringList{"2", "3", "5"};
        QTest::newRow("divide_by_zero") << "8/0=" << QStringList{"8", "0", "undefined"};
        QTest::newRow("same_result_again") << "2*1=" << QStringList{"2", "1", "2"};
        QTest::newRow("repeated_equals") << "4==" << QStringList{"4"};
    }
    void keypadSurfaceAnnouncesTheShownText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, heard);
        Calculator calculator;
        // The spy must exist before typing, or the announcements made while typing are lost.
        QSignalSpy announced(calculator.surface(), SIGNAL(announced(QString)));
        calculator.type(typed);
        QStringList said;
        for (const QList<QVariant>& text : announced)
            said << text.at(0).toString();
        QCOMPARE(said, heard);

        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(calculator.surface());
        QCOMPARE(surface->text(QAccessible::Name), QString("Keypad"));
        // The surface exposes the shown text with one selection covering all of it, from 0 to its
        // length.
        QAccessibleTextInterface* text = surface->textInterface();
        QVERIFY(text);
        const QString shown = calculator.shown();
        QCOMPARE(text->text(0, text->characterCount()), shown);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->selectionCount(), 1);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(shown.size()));
    }

    void keypadClicks_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        // Operators apply left to right as typed: (2 + 3) × 4 = 20, not 14.
        QTest::newRow("left_to_right") << QStringList{"cmd2", "cmdADD", "cmd3", "cmdMULTIPLY",
                                                       "cmd4", "cmdEQUALS"}
                                       << "20";
        QTest::newRow("divide_by_zero") << QStringList{"cmd8", "cmdDIVIDE", "cmd0", "cmdEQUALS"}
                                        << "undefined";
        // 1 and 2 give 12; backspace leaves 1, and the sign key makes it -1.
        QTest::newRow("sign_and_backspace") << QStringList{"cmd1", "cmd2", "cmdBK", "cmdSIGN"}
                                            << "-1";
        QTest::newRow("cancel") << QStringList{"cmd9", "cmdADD", "cmd9", "cmdCancel"} << "0";
        // 1.5 − 0.5 = 1, and the result is shown without trailing decimals.
        QTest::newRow("point") << QStringList{"cmd1", "cmdDOT", "cmd5", "cmdSubtract", "cmd0",
                                              "cmdDOT", "cmd5", "cmdEQUALS"}
                               << "1";
    }
    void keypadClicks()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        Calculator calculator;
        calculator.click(keys);
        QCOMPARE(calculator.shown(), shown);
    }

    void keyboardTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left_to_right") << "2+3*4=" << "20";
        QTest::newRow("enter_is_equals") << "7*6\r" << "42";
        QTest::newRow("undefined") << "8/0=" << "undefined";
        // After "undefined", a typed digit starts a new calculation: 3 + 2 = 5.
        QTest::newRow("new_calculation_after_undefined") << "8/0=3+2=" << "5";
        QTest::newRow("typed_c_cancels") << "12c" << "0";
    }
    void keyboardTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Calculator calculator;
        calculator.type(typed);
        QCOMPARE(calculator.shown(), shown);
    }

    // The error colour is on while "undefined" is shown and clears once a digit replaces it.
    void errorWordsAreOrange()
    {
        Calculator calculator;
        calculator.type("8/0=");
        QVERIFY(calculator.session.display.shownInErrorColour());
        calculator.type("3");
        QVERIFY(!calculator.session.display.shownInErrorColour());
    }

    void pressedKeyMovesDownUntilKeyUp()
    {
        // A key held down on the keyboard shifts its button one pixel down until key-up.
        Calculator calculator;
        QWidget* seven = calculator.child("cmd7");
        const int restTop = seven->y();
        QTest::keyPress(calculator.surface(), Qt::Key_7, Qt::NoModifier);
        QCOMPARE(seven->y(), restTop + 1);
        QTest::keyRelease(calculator.surface(), Qt::Key_7, Qt::NoModifier);
        QCOMPARE(seven->y(), restTop);
    }

    void cKeyCancelsOnce()
    {
        Calculator calculator;
        calculator.type("5+3=");
        // After a result, 'c' returns to 0 without a beep counted by CountingFeedback.
        QTest::keyClick(calculator.surface(), 'c');
        QCOMPARE(calculator.shown(), QString("0"));
        QCOMPARE(calculator.sounds.beeps(), 0);
    }

    void aCtrlWhoseKeyUpWentElsewhereMakesNoShortcut()
    {
        Calculator calculator;
        calculator.type("42");
        // Ctrl goes down here, but its key-up never arrives (a global grab took the chord).
        QTest::keyPress(calculator.surface(), Qt::Key_Control);
        QVERIFY(calculator.keys.ctrlHeld());
        // A plain 'c' while Ctrl is still marked held cancels instead of acting as a Ctrl chord,
        // and it clears the stale held flag.
        QTest::keyClick(calculator.surface(), 'c');
        QCOMPARE(calculator.shown(), QString("0"));
        QVERIFY(!calculator.keys.ctrlHeld());
    }

    void rpnModeShowsTheStack()
    {
        Calculator calculator;
        // The window widens from 194 to 318 pixels when RPN mode opens the stack panel.
        QCOMPARE(calculator.wm.width(), 194);
        calculator.shifted(Qt::Key_M);
        QVERIFY(calculator.session.engine.rpnMode);
        QCOMPARE(calculator.wm.width(), 318);
        QVERIFY(calculator.child("RPN_Empty")->isVisible());
        // 5 Enter 3 + leaves 8, and typing 2 starts a new X, pushing 8 to Y. The display shows 2
        // and the single row reads "Y:   8".
        calculator.type("5\r3+2");
        QCOMPARE(calculator.shown(), QString("2"));
        auto* rows = calculator.wm.findChild<QListWidget*>("RPNList_2");
        QVERIFY(rows->isVisible());
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->item(0)->text(), QString("Y:   8"));
        QVERIFY(!calculator.child("RPN_Empty")->isVisible());
        // The equals key says what it shows: ENTER in RPN mode.
        QCOMPARE(QAccessible::queryAccessibleInterface(calculator.child("cmdEQUALS"))
                     ->text(QAccessible::Name),
                 QString("ENTER"));
    }

    void stackCommandsByMouseAndKeyboard()
    {
        Calculator calculator;
        calculator.panel.EnterRpnMode();
        // With 1, 2, 3 and 4 entered, Roll brings 3 to the display and puts 4 in the third row as
        // "A:   4". Shift+Z then drops it, showing 2 and leaving two rows.
        calculator.type("1\r2\r3\r4");
        calculator.click({"rpnh1"});
        QCOMPARE(calculator.shown(), QString("3"));
        auto* rows = calculator.wm.findChild<QListWidget*>("RPNList_2");
        QCOMPARE(rows->item(2)->text(), QString("A:   4"));
        calculator.shifted(Qt::Key_Z);
        QCOMPARE(calculator.shown(), QString("2"));
        QCOMPARE(rows->count(), 2);
    }

    void panelToggleClosesThePanel()
    {
        Calculator calculator;
        calculator.panel.EnterRpnMode();
        // EnterRpnMode called directly does not resize the window, so the panel state is applied
        // by hand before the toggle is clicked.
        calculator.wm.applyPanelState();
        calculator.click({"RPN_Toggle"});
        QCOMPARE(calculator.wm.width(), 194);
        // Closing the panel by the toggle changes the saved mode state.
        QCOMPARE(QString::fromStdString(calculator.panel.SaveModeState()), QString("2"));
        calculator.shifted(Qt::Key_S);
        QCOMPARE(calculator.wm.width(), 318);
        // A screen reader toggles it too.
        QAccessible::queryAccessibleInterface(calculator.child("RPN_Toggle"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(calculator.wm.width(), 194);
    }

    void exitStripByKeyboard()
    {
        Calculator calculator;
        QSignalSpy confirmed(&calculator.wm.form1(), &core::ui::Form1::exitConfirmed);
        // Ctrl+E opens the exit strip, and Enter alone closes it without confirming. After the
        // close button reopens it, Right then Enter confirms exactly once.
        QTest::keyPress(calculator.surface(), Qt::Key_Control);
        QTest::keyClick(calculator.surface(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(calculator.child("killfr")->isVisible());
        QTest::keyClick(calculator.surface(), '\r');
        QVERIFY(!calculator.child("killfr")->isVisible());
        QCOMPARE(confirmed.count(), 0);
        calculator.click({"wb_btn"});
        QVERIFY(calculator.child("killfr")->isVisible());
        QTest::keyClick(calculator.surface(), Qt::Key_Right);
        QTest::keyClick(calculator.surface(), '\r');
        QCOMPARE(confirmed.count(), 1);
    }

    // Escape stays the calculator's key: it clears, and the frame does not ask to close.
    void escapeDoesNotCloseTheFrame()
    {
        Calculator calculator;
        calculator.type("12");
        QTest::keyClick(calculator.surface(), Qt::Key_Escape);
        QVERIFY(calculator.wm.isVisible());
        QVERIFY(!calculator.child("killfr")->isVisible());
    }

    void copyAndPasteThroughTheClipboard()
    {
        Calculator calculator;
        calculator.type("6*7=");
        QTest::keyPress(calculator.surface(), Qt::Key_Control);
        QTest::keyClick(calculator.surface(), Qt::Key_C, Qt::ControlModifier);
        // Copy puts the shown text on the clipboard. Paste drops the surrounding spaces and the
        // grouping comma, so " 1,234 " shows as 1234.
        QCOMPARE(QApplication::clipboard()->text(), QString("42"));
        QApplication::clipboard()->setText(" 1,234 ");
        QTest::keyPress(calculator.surface(), Qt::Key_Control);
        QTest::keyClick(calculator.surface(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(calculator.shown(), QString("1234"));
    }

    void copyPasteStripOpensOnRightClickAndClosesOnChange()
    {
        Calculator calculator;
        calculator.type("5");
        // A right click on the shown text opens the copy/paste strip, and typing a digit closes
        // it.
        QTest::mouseClick(calculator.child("lblnumber"), Qt::RightButton);
        QVERIFY(calculator.child("copypaste_box")->isVisible());
        calculator.type("1");
        QVERIFY(!calculator.child("copypaste_box")->isVisible());
    }

    void hoverTextsReachTheButler()
    {
        Calculator calculator;
        QSignalSpy texts(&calculator.butler, &kit::ButlerChannel::textShown);
        // An enter event is sent straight to each control instead of moving the pointer. Each one
        // yields one textShown signal and updates lastText.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(calculator.child("cmdADD"), &enter);
        QCOMPARE(calculator.butler.lastText(), QString("Add the values."));
        QApplication::sendEvent(calculator.child("cmd7"), &enter);
        QCOMPARE(calculator.butler.lastText(), QString("The Number / Digit 7."));
        QCOMPARE(texts.count(), 2);
    }

    void gearDialogSlidesOutAndRemembersTheAnswer()
    {
        Calculator calculator;
        // With "0" the dialog does not appear; with "1" it slides out. The window widens to 332
        // pixels with the dialog at x 194, just past the keypad. A choice is emitted once, and the
        // window shrinks back when the dialog hides.
        calculator.wm.offerGearDialog("0");
        QVERIFY(!calculator.child("dlg") || !calculator.child("dlg")->isVisible());
        QSignalSpy choices(&calculator.wm, &frame::ui::Wm::gearChoiceMade);
        calculator.wm.offerGearDialog("1");
        QVERIFY(calculator.child("dlg")->isVisible());
        // The slide is animated, so the test waits up to five seconds for it to stop before
        // measuring.
        QTRY_VERIFY_WITH_TIMEOUT(!calculator.wm.gearSlide().running(), 5000);
        QCOMPARE(calculator.wm.width(), 332);
        QCOMPARE(calculator.child("dlg")->x(), 194);
        calculator.click({"dBut"});
        QVERIFY(calculator.child("dlg_2")->isVisible());
        calculator.click({"dlg2_b2"});
        QCOMPARE(choices.count(), 1);
        QCOMPARE(choices.at(0).at(0).toString(), QString("0"));
        QTRY_VERIFY_WITH_TIMEOUT(!calculator.child("dlg")->isVisible(), 5000);
        QCOMPARE(calculator.wm.width(), 194);
    }

    // What a screen reader finds on every control of the main window and the frame: its role,
    // what it is called, its help as the description, and a press action where it acts.
    void accessibleControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const int button = QAccessible::Button;
        // One row is generated for each digit key, cmd0 to cmd9.
        for (int digit = 0; digit <= 9; ++digit) {
            QTest::addRow("cmd%d", digit) << QString("cmd%1").arg(digit) << button
                                          << QString::number(digit)
                                          << QString("The Number / Digit %1.").arg(digit);
        }
        const QString copyPaste = "Copy to clipboard or Paste from clipboard.";
        QTest::newRow("cmdADD") << "cmdADD" << button << "+" << "Add the values.";
        // The names of subtract, multiply and divide are the Unicode minus, multiplication and
        // division signs, not ASCII characters.
        QTest::newRow("cmdSubtract") << "cmdSubtract" << button << "\u2212" << "Subtract the values.";
        QTest::newRow("cmdMULTIPLY") << "cmdMULTIPLY" << button << "\u00d7" << "Multiply the values.";
        QTest::newRow("cmdDIVIDE") << "cmdDIVIDE" << button << "\u00f7" << "Divide the values.";
        QTest::newRow("cmdEQUALS") << "cmdEQUALS" << button << "=" << "Solve and display the value";
        QTest::newRow("cmdCancel") << "cmdCancel" << button << "C" << "Cancel the operation.";
        QTest::newRow("cmdBK") << "cmdBK" << button << "Backspace"
                               << "Backspace. Erase the last digit on the display.";
        QTest::newRow("cmdSIGN") << "cmdSIGN" << button << "Change sign" << "";
        QTest::newRow("cmdDOT") << "cmdDOT" << button << "." << "";
        QTest::newRow("cmdmnu") << "cmdmnu" << button << "Settings" << "Displays the Settings Panel.";
        QTest::newRow("aotmstr") << "aotmstr" << int(QAccessible::CheckBox) << "Always on top" << "";
        QTest::newRow("lblnumber") << "lblnumber" << int(QAccessible::StaticText) << "0"
                                   << "The results / answers will be displayed here.";
        QTest::newRow("copypaste_copy") << "copypaste_copy" << button << "Copy" << copyPaste;
        QTest::newRow("copypaste_paste") << "copypaste_paste" << button << "Paste" << copyPaste;
        QTest::newRow("copypaste_back") << "copypaste_back" << button << "Back" << copyPaste;
        QTest::newRow("killfr_n") << "killfr_n" << button << "No" << "";
        QTest::newRow("killfr_y") << "killfr_y" << button << "Yes" << "";
        QTest::newRow("wm_menu") << "wm_menu" << button << "Menu"
                                 << "Toggle various controls through the Menu.";
        QTest::newRow("wb_min") << "wb_min" << button << "Minimize" << "Minimize Nuvra to the tray.";
        QTest::newRow("wb_btn") << "wb_btn" << button << "Close"
                                << "Exit / Close the application (Nuvra)";
        QTest::newRow("RPN_Toggle") << "RPN_Toggle" << int(QAccessible::CheckBox) << "Stack panel"
                                    << "Toggle b/w Algebraic and RPN modes. (Shift+M)";
        QTest::newRow("rpnh1") << "rpnh1" << button << "Roll"
                               << "Roll values from within the stack (Shift+Q).";
        QTest::newRow("rpnh2") << "rpnh2" << button << "Swap"
                               << "Swap the X (Display) value with the Y value. (Shift+A)";
        QTest::newRow("rpnh3") << "rpnh3" << button << "Drop"
                               << "Drop the X (Display) value and shift the stack down. (Shift+Z)";
        QTest::newRow("RPNList_2") << "RPNList_2" << int(QAccessible::List) << ""
                                   << "View the values in the stack.";
    }
    void accessibleControls()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Calculator calculator;
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(calculator.child(control.toLatin1().constData()));
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        // An empty name in the data means the name is not checked, whereas an empty description
        // must match exactly.
        if (!name.isEmpty())
            QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        // Buttons are pressed, check boxes toggled; labels and lists do neither.
        QAccessibleActionInterface* actions = accessible->actionInterface();
        // A control without an action interface counts as having no actions.
        const QStringList names = actions ? actions->actionNames() : QStringList();
        // Only buttons offer press and only check boxes offer toggle; labels and lists offer
        // neither.
        QCOMPARE(names.contains(QAccessibleActionInterface::pressAction()),
                 role == QAccessible::Button);
        QCOMPARE(names.contains(QAccessibleActionInterface::toggleAction()),
                 role == QAccessible::CheckBox);
    }

    void keypadPressedThroughAssistiveTechnology()
    {
        Calculator calculator;
        for (const char* key : {"cmd7", "cmdADD", "cmd2", "cmdEQUALS"}) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(calculator.child(key));
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // QTRY_COMPARE polls until 7 + 2 shows as 9 or its default timeout passes.
        QTRY_COMPARE(calculator.shown(), QString("9"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&calculator.wm)->text(QAccessible::Name),
                 QString("Nuvra"));
    }

    void everyKeypadControlHasItsName()
    {
        Calculator calculator;
        for (const char* name :
             {"Form1", "main_bg", "lblnumber", "txtnumber", "txtUSR", "cmd0", "cmd1", "cmd2",
              "cmd3", "cmd4", "cmd5", "cmd6", "cmd7", "cmd8", "cmd9", "cmdDOT", "cmdADD",
              "cmdSubtract", "cmdMULTIPLY", "cmdDIVIDE", "cmdEQUALS", "cmdCancel", "cmdBK",
              "cmdSIGN", "cmdmnu", "aotmstr", "copypaste_box", "copypaste_copy",
              "copypaste_paste", "copypaste_back", "copypaste_under", "killfr", "killfr_y",
              "killfr_n", "killfr_u", "shr_1", "shr_2", "shr_3", "cmdExit", "wm_menu", "wb_min",
              "wb_btn", "RPN_Panel", "RPNList_2", "RPN_Empty", "RPN_Emp_lbl", "RPN_Toggle",
              "RPN_ToggleEx", "rpnh1", "rpnh2", "rpnh3", "RPN_box", "RPN_box_hlght"}) {
            // A name passes when a descendant carries it or when it is the window's own object
            // name.
            QVERIFY2(calculator.wm.findChild<QObject*>(name) || calculator.wm.objectName() == name,
                     name);
        }
    }
};

// The class is declared in this source file, so its moc output is included here for Q_OBJECT.
QTEST_MAIN(WmTests)
#include "wm_tests.moc"
