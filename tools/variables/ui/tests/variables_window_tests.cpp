/*
 * Drives the Variables window through a fixture that inherits a recording program context, opens
 * the window over a hidden list the fixture owns, and shows it active. Tests click buttons by
 * object name and set the session's display or the system clipboard. They then read the list
 * widget's texts, the hint label, the display entry, and the sounds, keypad focus requests and
 * notifications the context records. Closing the fixture calls aboutToUnload before destroying the
 * window, and a later open builds a new window over the same hidden list, which is how tests check
 * that the list is kept.
 */
#include "art/kit/skin_button.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/variables/ui/variables_window.h"
#include "tools/variables/variables_list.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;
using tools::variables::HiddenList;

// The Variables window over a fresh session, shown at a place of its own, with the hidden list
// that the program keeps for the whole run.
class VariablesWindowTests : public QObject {
    Q_OBJECT

private:
    // hidden is declared before window, so it outlives the window that is built over it and writes
    // back to it.
    struct Variables : shell::ui::testing::RecordingToolboxContext {
        HiddenList hidden;
        std::unique_ptr<tools::variables::ui::VariablesWindow> window;

        // Takes the starting list by value, moves it in, then opens at once.
        explicit Variables(HiddenList kept = {}) : hidden(std::move(kept)) { open(); }
        void open()
        {
            window = std::make_unique<tools::variables::ui::VariablesWindow>(context, hidden);
            shell::ui::testing::showActive(*window);
        }
        // The window goes as the program unloads it: the list goes back to the hidden list.
        void close()
        {
            // aboutToUnload must be called while window is still set; after reset the pointer is
            // null.
            window->aboutToUnload();
            window.reset();
        }
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        // The list widget is found by the object name lst; items() reads its row texts in order.
        QListWidget* list() const { return window->findChild<QListWidget*>("lst"); }
        void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
        QStringList items() const
        {
            QStringList texts;
            for (int row = 0; row < list()->count(); ++row)
                texts << list()->item(row)->text();
            return texts;
        }
        // Uses isHidden rather than isVisible, so the answer depends only on whether the label
        // itself was hidden, not on whether its parents are shown.
        bool hintShown() const { return !child("lbl0")->isHidden(); }
        void select(int row) { list()->setCurrentRow(row); }
        QString entry() const { return QString::fromStdString(session.display.entry()); }
    };

    // Tests paste through the real application clipboard, so each one sets or clears it before
    // use.
    static QClipboard& systemClipboard() { return *QGuiApplication::clipboard(); }

private slots:
    void addsTheCalculatorsValue_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("added");
        QTest::newRow("decimal") << "12.5"
                                 << "12.5";
        QTest::newRow("empty_entry_adds_zero") << ""
                                               << "0";
        // A 1 followed by 69 zeros, seventy digits in all, is added as the number text 1E+69.
        QTest::newRow("seventy_digits_as_number_text") << "1" + QString(69, u'0') << "1E+69";
    }
    void addsTheCalculatorsValue()
    {
        QFETCH(QString, entry);
        QFETCH(QString, added);
        Variables variables;
        QVERIFY(variables.hintShown());
        variables.session.display.setEntry(entry.toStdString(), core::EntryEdit::Typed);
        variables.click("cmdinsert");
        QCOMPARE(variables.items(), QStringList{added});
        QVERIFY(!variables.hintShown());
        // One click of Add gives one sound and one request to focus the keypad.
        QCOMPARE(variables.sounds.clicks(), 1);
        QCOMPARE(variables.keypadFocused, 1);
    }

    void anErrorOnTheDisplayAddsZero()
    {
        Variables variables;
        // The display shows the word error instead of a number, so Add adds 0.
        variables.session.display.ShowError("e");
        QCOMPARE(variables.session.display.shown(), std::string("error"));
        variables.click("cmdinsert");
        QCOMPARE(variables.items(), QStringList{"0"});
    }

    void pastesOnlyANumber_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("items");
        // As in the non-UI tests, two leading zeros are dropped.
        QTest::newRow("two_leading_zeros_dropped") << "0012" << QStringList{"12"};
        QTest::newRow("decimal_kept") << "3.5" << QStringList{"3.5"};
        QTest::newRow("words_refused") << "twelve" << QStringList{};
        QTest::newRow("empty_refused") << "" << QStringList{};
    }
    void pastesOnlyANumber()
    {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, items);
        Variables variables;
        systemClipboard().setText(clipboard);
        variables.click("cmdpaste");
        QCOMPARE(variables.items(), items);
        // The hint shows exactly when nothing was pasted, and the keypad is focused even when the
        // paste is refused.
        QCOMPARE(variables.hintShown(), items.isEmpty());
        QCOMPARE(variables.keypadFocused, 1);
    }

    void pastingAPictureAddsNothing()
    {
        Variables variables;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Neither an image nor an empty clipboard yields text that reads as a number, so both
        // pastes add nothing and the hint stays.
        systemClipboard().setImage(picture);
        variables.click("cmdpaste");
        systemClipboard().clear();
        variables.click("cmdpaste");
        QVERIFY(variables.items().isEmpty());
        QVERIFY(variables.hintShown());
    }

    void exportsTheSelectionWithoutTouchingTheFlags()
    {
        Variables variables(HiddenList{"7.25", "0.5"});
        // The flags are set to values that the export must leave unchanged.
        variables.session.engine.operandTaken = false;
        variables.session.engine.clearOnDigit = true;
        // Nothing is selected yet, so the entry stays 0.
        variables.click("cmdgo");
        QCOMPARE(variables.entry(), QString("0"));

        variables.select(1);
        variables.click("cmdgo");
        // The display drops the leading zero of what it is given.
        QCOMPARE(variables.entry(), QString(".5"));
        QVERIFY(!variables.session.engine.operandTaken);
        QVERIFY(variables.session.engine.clearOnDigit);
        // Two clicks of Export give two focus requests.
        QCOMPARE(variables.keypadFocused, 2);

        // Enter on an item sends it too.
        variables.select(0);
        // Return on the list exports the current item, just as Export does.
        QTest::keyClick(variables.list(), Qt::Key_Return);
        QCOMPARE(variables.entry(), QString("7.25"));
    }

    void copyNotifiesOnlyWhatWasCopied()
    {
        Variables variables(HiddenList{"7.25", "abc"});
        systemClipboard().setText("before");
        // The first copy has no selection and the second a non-numeric one; neither touches the
        // clipboard or notifies.
        variables.click("cmdCopy");
        variables.select(1);
        variables.click("cmdCopy");
        QCOMPARE(systemClipboard().text(), QString("before"));
        QVERIFY(variables.notifications.empty());

        variables.select(0);
        variables.click("cmdCopy");
        QCOMPARE(systemClipboard().text(), QString("7.25"));
        // Only the successful copy notifies, once, with the Copy kind; copying keeps both items.
        QCOMPARE(variables.notifications, std::vector{shell::PopupKind::Copy});
        QCOMPARE(variables.items(), (QStringList{"7.25", "abc"}));
        // Three clicks of Copy give three sounds and three focus requests, whether or not anything
        // was copied.
        QCOMPARE(variables.sounds.clicks(), 3);
        QCOMPARE(variables.keypadFocused, 3);
    }

    void cutMovesTheNumberToTheClipboard()
    {
        Variables variables(HiddenList{"7.25", "abc"});
        systemClipboard().setText("before");
        variables.select(1);
        // The selected abc isn't a number, so the cut does nothing.
        variables.click("cmdcut");
        QCOMPARE(variables.items(), (QStringList{"7.25", "abc"}));
        QCOMPARE(systemClipboard().text(), QString("before"));

        variables.select(0);
        variables.click("cmdcut");
        QCOMPARE(variables.items(), QStringList{"abc"});
        QCOMPARE(systemClipboard().text(), QString("7.25"));
        // After the cut, nothing is selected.
        QVERIFY(variables.list()->selectedItems().isEmpty());
    }

    void removeAndClear()
    {
        Variables variables(HiddenList{"1", "2", "3"});
        // With nothing selected, Remove does nothing.
        variables.click("cmdrem");
        QCOMPARE(variables.items().size(), 3);
        variables.select(1);
        variables.click("cmdrem");
        QCOMPARE(variables.items(), (QStringList{"1", "3"}));
        // Delete on the list removes the selected item.
        variables.select(0);
        // Delete on the list removes the selected item, as Remove does.
        QTest::keyClick(variables.list(), Qt::Key_Delete);
        QCOMPARE(variables.items(), QStringList{"3"});
        QVERIFY(!variables.hintShown());
        variables.click("cmdC");
        QVERIFY(variables.items().isEmpty());
        QVERIFY(variables.hintShown());
        // Two clicks of Remove, the Delete key and Clear give four sounds, so the key press counts
        // too.
        QCOMPARE(variables.sounds.clicks(), 4);
    }

    void closingAndOpeningKeepsTheList()
    {
        // The empty text in the starting list isn't shown.
        Variables variables(HiddenList{"", "4"});
        QCOMPARE(variables.items(), QStringList{"4"});
        variables.session.display.setEntry("9");
        variables.click("cmdinsert");
        variables.close();
        // Closing writes the shown items back, so the empty text is gone and 9 follows 4.
        QCOMPARE(variables.hidden, (HiddenList{"4", "9"}));
        variables.open();
        QCOMPARE(variables.items(), (QStringList{"4", "9"}));
    }

    void theListSurvivesARestart_data()
    {
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("stored");
        // The stored forms are the ones VariablesText writes; an empty list is stored as $.
        QTest::newRow("three_texts") << QStringList{"a", "b", "c"} << "a;b;c;";
        QTest::newRow("empty_list") << QStringList{} << "$";
    }
    void theListSurvivesARestart()
    {
        QFETCH(QStringList, kept);
        QFETCH(QString, stored);
        HiddenList hidden;
        for (const QString& text : kept)
            hidden.push_back(text.toStdString());
        std::string text;
        {
            Variables before(hidden);
            before.close();
            // The text is taken after close, once the window has written its items back to the
            // hidden list.
            text = tools::variables::VariablesText(before.hidden);
        }
        QCOMPARE(QString::fromStdString(text), stored);
        // Reads the stored text into a new fixture, which must show the same items and show the
        // hint only when the list is empty.
        Variables after(tools::variables::ReadVariablesText(text));
        QCOMPARE(after.items(), kept);
        QCOMPARE(after.hintShown(), kept.isEmpty());
    }

    void theExitCoverHidesTheWindow()
    {
        Variables variables;
        QVERIFY(variables.child("cvr")->isHidden());
        // The exit cover becomes visible and the window's opacity drops to 0.
        variables.window->showExitCover();
        QVERIFY(variables.child("cvr")->isVisible());
        QCOMPARE(variables.window->windowOpacity(), 0.0);
    }

    void controlsAreNamedAndDescribed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Each row gives a control's object name and the accessible name and description it must
        // carry; for lbl0 the name is the hint sentence.
        QTest::newRow("cmdinsert") << "cmdinsert"
                                   << "Add"
                                   << "Adds the current value on the calculator to the list.";
        QTest::newRow("cmdpaste") << "cmdpaste"
                                  << "Paste"
                                  << "Pastes/Inserts a numerical value from the clipboard.";
        QTest::newRow("cmdgo") << "cmdgo"
                               << "Export"
                               << "Inserts the selected value into the calculator.";
        QTest::newRow("cmdCopy") << "cmdCopy"
                                 << "Copy"
                                 << "Copies the selected value into the clipboard.";
        QTest::newRow("cmdcut") << "cmdcut"
                                << "Cut"
                                << "Cuts the selected value into the clipboard.";
        QTest::newRow("cmdrem") << "cmdrem"
                                << "Remove"
                                << "Removes the selected item from the list.";
        QTest::newRow("cmdC") << "cmdC"
                              << "Clear"
                              << "Clears/Resets the list.";
        QTest::newRow("but") << "but"
                             << "Close"
                             << "Close this window.";
        QTest::newRow("lbl0") << "lbl0"
                              << "Click the Add button towards the top to add the current value "
                                 "in the main window to the list."
                              << "A Tool for storing numbers.";
    }
    void controlsAreNamedAndDescribed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Variables variables;
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(variables.child(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        // Only buttons must offer an action interface.
        if (qobject_cast<QAbstractButton*>(variables.child(control)))
            QVERIFY(accessible->actionInterface());
    }

    void hoveringAButtonLightsItAndTellsWhatItDoes()
    {
        Variables variables;
        // Records the channel's tooltip requests; the second argument of each is the tooltip text.
        QSignalSpy tooltips(&variables.channel, &kit::ButlerChannel::tooltipRequested);
        QTest::mouseMove(variables.child("cmdrem"), QPoint(5, 5));
        // Hover arrives through queued events, so the test waits for the first request.
        QTRY_VERIFY(!tooltips.isEmpty());
        QCOMPARE(tooltips.last().at(1).toString(), QString("Remove selected Value"));
        QCOMPARE(variables.channel.lastText(), QString("Removes the selected item from the list."));
        // The highlight hvr_b shows and covers the whole Remove button.
        QVERIFY(variables.child("hvr_b")->isVisible());
        QVERIFY(
            variables.child("hvr_b")->geometry().contains(variables.child("cmdrem")->geometry()));

        // Moving onto bar puts the channel back to the window's general text and hides the
        // highlight.
        QTest::mouseMove(variables.child("bar"), QPoint(5, 5));
        QTRY_COMPARE(variables.channel.lastText(), QString("A Tool for storing numbers."));
        QVERIFY(!variables.child("hvr_b")->isVisible());
    }

    void theItemsAreReadable()
    {
        Variables variables(HiddenList{"1.5", "-2"});
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(variables.list());
        QVERIFY(list);
        QStringList heard;
        // Each list item is a child of the list's accessible interface, and its name is the item's
        // text.
        for (int i = 0; i < list->childCount(); ++i)
            heard << list->child(i)->text(QAccessible::Name);
        QVERIFY(heard.contains("1.5"));
        QVERIFY(heard.contains("-2"));
    }
};

// Generates main, which creates the application and runs each test slot in turn.
QTEST_MAIN(VariablesWindowTests)
#include "variables_window_tests.moc"
