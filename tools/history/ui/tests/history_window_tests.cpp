/*
 * Drives the History window through a RecordingToolboxContext, whose session, sounds, popups,
 * keypad-focus count and tooltip channel the tests read back. The History helper builds the window
 * only when a test calls open(), so lines can be written to the session's history first. result()
 * appends an expression and its result and then renders, as the calculating side's command would.
 * Clicks and keys go to the named controls through QTest. The clipboard is the real system one, so
 * each test that reads it first sets its own content.
 */
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/history/ui/history_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;

// The History window over a fresh session, whose history the calculating parts write; the
// window is made when a test opens it, so that lines can come before it.
class HistoryWindowTests : public QObject {
    Q_OBJECT

private:
    // The helper is the recording context itself, so session, sounds, notifications, keypadFocused
    // and channel are read straight off it.
    struct History : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::history::ui::HistoryWindow> window;

        // With shown false the window stays hidden, with its cover still on, for a test that shows
        // it later.
        void open(bool shown = true)
        {
            window = std::make_unique<tools::history::ui::HistoryWindow>(context);
            if (shown)
                shell::ui::testing::showActive(*window);
        }
        // A writer's line and its result, then the render that follows every command.
        void result(const std::string& expression, const std::string& text)
        {
            // Both lists grow by one before the render, so the model sees one more expression and
            // appends one row.
            session.history.appendExpression(expression);
            session.history.appendResult(text);
            window->render();
        }
        // Controls are found by the names given in the window's control table.
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        QListView* view() const { return window->findChild<QListView*>("o"); }
        int rows() const { return view()->model()->rowCount(); }
        // Reads the display text of column 0, which is the expression line.
        QString line(int row) const { return view()->model()->index(row, 0).data().toString(); }
        // setCurrentIndex also selects the row unless the view's selection mode is NoSelection,
        // and the selection is what selectedLine() reads.
        void select(int row) { view()->setCurrentIndex(view()->model()->index(row, 0)); }
        void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
        // isHidden follows setVisible even when the window itself is not on screen.
        bool hintShown() const { return !child("lbl0")->isHidden(); }
        QString entry() const { return QString::fromStdString(session.display.entry()); }
    };

    // Shared with everything else on the machine, so clipboard assertions only hold after a test
    // has written it.
    static QClipboard& systemClipboard() { return *QGuiApplication::clipboard(); }

private slots:
    void showsEachResultAsALine()
    {
        History history;
        history.open();
        // The hint shows before any line exists and goes with the first row.
        QVERIFY(history.hintShown());
        QCOMPARE(history.rows(), 0);
        history.result("5 +3", "8");
        QCOMPARE(history.rows(), 1);
        QCOMPARE(history.line(0), QString("5 +3"));
        QVERIFY(!history.hintShown());
    }

    // Insert keeps the stored text exactly, leading blank and sign included.
    void insertPutsTheResultAsWritten_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::newRow("plain") << "8"
                               << "8";
        QTest::newRow("leading_blank_kept") << " 8"
                                            << " 8";
        QTest::newRow("negative") << "-2.5"
                                  << "-2.5";
    }
    void insertPutsTheResultAsWritten()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        History history;
        history.open();
        history.result("5 +3", stored.toStdString());
        // Both engine flags are set before Insert and checked after it, so the command must leave
        // them exactly as set.
        history.session.engine.operandTaken = false;
        history.session.engine.clearOnDigit = true;
        history.select(0);
        history.click("cmdIns");
        QCOMPARE(history.entry(), entry);
        QVERIFY(!history.session.engine.operandTaken);
        QVERIFY(history.session.engine.clearOnDigit);
        // One click sound and one keypad focus per successful command.
        QCOMPARE(history.sounds.clicks(), 1);
        QCOMPARE(history.keypadFocused, 1);
    }

    // Copy drops exactly one leading blank: " 8" becomes "8" and "  8" becomes " 8".
    void copyDropsOneLeadingBlank_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("copied");
        QTest::newRow("leading_blank_dropped") << " 8"
                                               << "8";
        QTest::newRow("plain") << "8"
                               << "8";
        QTest::newRow("only_one_blank_dropped") << "  8"
                                                << " 8";
    }
    void copyDropsOneLeadingBlank()
    {
        QFETCH(QString, stored);
        QFETCH(QString, copied);
        History history;
        history.open();
        // A picture on the clipboard is replaced by the text.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The clipboard starts with an image, so the copied text must replace it.
        systemClipboard().setImage(picture);
        history.result(" 5 +3", stored.toStdString());
        history.select(0);
        history.click("cmdCopy");
        QCOMPARE(systemClipboard().text(), copied);
        // Exactly one Copy popup is raised.
        QCOMPARE(history.notifications, std::vector{shell::PopupKind::Copy});
        QCOMPARE(history.sounds.clicks(), 1);
        QCOMPARE(history.keypadFocused, 1);
    }

    void withoutASelectionOrAResultNothingHappens()
    {
        History history;
        history.open();
        history.result("5 +3", "8");
        history.session.display.setEntry("4");
        systemClipboard().setText("before");
        // No line is selected yet, so these two clicks must do nothing.
        history.click("cmdIns");
        history.click("cmdCopy");
        // The log key's line without a result of its own.
        history.session.history.appendExpression("log");
        history.window->render();
        // Row 1 is the log line, which has no result, so both commands must again do nothing.
        history.select(1);
        history.click("cmdIns");
        history.click("cmdCopy");
        QCOMPARE(history.entry(), QString("4"));
        QCOMPARE(systemClipboard().text(), QString("before"));
        QVERIFY(history.notifications.empty());
        // Across all four clicks there must be no sound, no focus change and no popup.
        QCOMPARE(history.sounds.clicks(), 0);
        QCOMPARE(history.keypadFocused, 0);
    }

    void clearEmptiesBothListsAndShowsTheHintAtOnce()
    {
        History history;
        history.open();
        history.result("5 +3", "8");
        history.result("8 x2", "16");
        history.click("cmdC");
        QVERIFY(history.session.history.expressions().empty());
        QVERIFY(history.session.history.results().empty());
        // No explicit render follows the click, yet the rows are already zero and the hint already
        // shows.
        QCOMPARE(history.rows(), 0);
        QVERIFY(history.hintShown());
        QCOMPARE(history.sounds.clicks(), 1);
        QCOMPARE(history.keypadFocused, 1);

        // After a clear, the next line starts again at row 0.
        history.result("1 +1", "2");
        QCOMPARE(history.rows(), 1);
        QCOMPARE(history.line(0), QString("1 +1"));
        QVERIFY(!history.hintShown());
    }

    void theResetEmptiesTheHistory()
    {
        History history;
        history.open();
        history.result("5 +3", "8");
        // resetEverything renders on its own, so the rows and the hint are right without an extra
        // render.
        history.window->resetEverything();
        QVERIFY(history.session.history.expressions().empty());
        QVERIFY(history.session.history.results().empty());
        QCOMPARE(history.rows(), 0);
        QVERIFY(history.hintShown());
    }

    void linesMadeBeforeTheWindowAreAllShown()
    {
        History history;
        for (const char* line : {"1 +1", "2 +2", "3 +3"}) {
            history.session.history.appendExpression(line);
            history.session.history.appendResult("x");
        }
        // Opened hidden: the cover is set to visible within the window but is not yet on screen.
        history.open(false);
        QVERIFY(history.child("cvr")->isVisibleTo(history.window.get()));
        shell::ui::testing::showActive(*history.window);
        QVERIFY(!history.child("cvr")->isVisible());
        // All three lines written before the window was made are rows once it shows.
        QCOMPARE(history.rows(), 3);
        QCOMPARE(history.line(2), QString("3 +3"));
        QVERIFY(!history.hintShown());
        // The exit cover comes back over the shown window.
        history.window->showExitCover();
        QVERIFY(history.child("cvr")->isVisible());
    }

    void aLineReplacedInOneCommandIsShown()
    {
        History history;
        history.open();
        // Row 0 is selected before the lines change under it.
        history.result("1 +1", "2");
        history.select(0);
        // A failed computation takes its line away, and the next one writes its own.
        history.session.history.appendExpression("1 /0");
        // Between the two renders a line is both added and taken away, so the count goes from 1 to
        // 2, and a removal has still happened.
        history.session.history.removeLastExpression();
        history.session.history.appendExpression("2 +2");
        history.session.history.appendResult("4");
        history.window->render();
        // Here "2 +2" is replaced by "3 +3" and the count stays 2, so only the recorded removal
        // tells the model to read the rows again.
        history.session.history.removeLastExpression();
        history.session.history.appendExpression("3 +3");
        history.window->render();
        QCOMPARE(history.rows(), 2);
        QCOMPARE(history.line(1), QString("3 +3"));
        // The user's selection stays on its line.
        QCOMPARE(history.window->selectedLine(), std::optional<std::size_t>(0));
    }

    void fiftyThousandLinesAreAppended()
    {
        History history;
        history.open();
        for (int i = 0; i < 50000; ++i) {
            history.session.history.appendExpression(std::to_string(i) + " +1");
            history.session.history.appendResult(std::to_string(i + 1));
        }
        // All 50000 lines come in through one render.
        history.window->render();
        QCOMPARE(history.rows(), 50000);
        QCOMPARE(history.line(49999), QString("49999 +1"));
        // The spies are attached after the large fill, so they count only the next render.
        QSignalSpy inserted(history.view()->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(history.view()->model(), &QAbstractItemModel::modelReset);
        history.result("7 x6", "42");
        QCOMPARE(history.rows(), 50001);
        // A single appended line gives one rowsInserted and no modelReset, even with 50000 rows
        // already in the view.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        // Enter on the line inserts it, as the button.
        history.select(50000);
        // Return on the view presses the Insert button, so row 50000's result "42" becomes the
        // entry.
        QTest::keyClick(history.view(), Qt::Key_Return);
        QCOMPARE(history.entry(), QString("42"));
    }

    void badResultsNeverBreakTheWindow()
    {
        History history;
        history.open();
        // The display is in an error state before the lines come in.
        history.session.display.ShowError("e");
        history.result("1 /0", "error");
        const std::string seventyDigits = "1" + std::string(69, '0');
        history.result(seventyDigits, seventyDigits);
        // An empty expression with an empty result is still a row.
        history.result("", "");
        QCOMPARE(history.rows(), 3);
        history.select(1);
        history.click("cmdCopy");
        QCOMPARE(systemClipboard().text(), QString::fromStdString(seventyDigits));
        history.select(2);
        history.click("cmdCopy");
        // Copying the empty result leaves the clipboard with empty text.
        QCOMPARE(systemClipboard().text(), QString());
        history.click("cmdIns");
        // Three sounds: both copies and the insert of the empty line succeed.
        QCOMPARE(history.sounds.clicks(), 3);
    }

    // The accessible name comes from each control's spoken text or caption and the description
    // from its hover text. "but" is the close button that ToolboxWindow adds, and the list has no
    // hover text.
    void controlsAreNamedAndDescribed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("cmdC") << "cmdC"
                              << "Clear"
                              << "Clears / Resets the list.";
        QTest::newRow("cmdIns") << "cmdIns"
                                << "Insert"
                                << "Inserts the selected value into the calculator.";
        QTest::newRow("cmdCopy") << "cmdCopy"
                                 << "Copy"
                                 << "Copies the selected value into the clipboard.";
        QTest::newRow("but") << "but"
                             << "Close"
                             << "Close the History window.";
        QTest::newRow("lbl0")
            << "lbl0"
            << "Each time a new Result / Answer is generated it will be added to this list."
            << "The History window stores all the genrated results.";
        QTest::newRow("o") << "o"
                           << "History"
                           << "";
    }
    void controlsAreNamedAndDescribed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        History history;
        history.open();
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(history.child(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        // Buttons must also expose an action interface so they can be pressed through
        // accessibility.
        if (qobject_cast<QAbstractButton*>(history.child(control)))
            QVERIFY(accessible->actionInterface());
    }

    void theLinesAreReadable()
    {
        History history;
        history.open();
        history.result("5 +3", "8");
        history.result("8 x2", "16");
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(history.view());
        QVERIFY(list);
        QStringList heard;
        // Each row of the list is an accessible child named by its expression line.
        for (int i = 0; i < list->childCount(); ++i)
            heard << list->child(i)->text(QAccessible::Name);
        QVERIFY(heard.contains("5 +3"));
        QVERIFY(heard.contains("8 x2"));
    }

    void hoveringTheBarTellsWhatTheWindowIs()
    {
        History history;
        history.open();
        QSignalSpy tooltips(&history.channel, &kit::ButlerChannel::tooltipRequested);
        QTest::mouseMove(history.child("cmdIns"), QPoint(5, 5));
        // The tooltip request arrives asynchronously, hence the retrying check; its second
        // argument is the tooltip text.
        QTRY_VERIFY(!tooltips.isEmpty());
        QCOMPARE(tooltips.last().at(1).toString(), QString("Use Selected Value"));
        QTest::mouseMove(history.child("wm_bar"), QPoint(5, 5));
        QTRY_COMPARE(history.channel.lastText(),
                     QString("The History window stores all the genrated results."));
    }
};

// QTEST_MAIN supplies the application object that the widgets and the clipboard need.
QTEST_MAIN(HistoryWindowTests)
#include "history_window_tests.moc"
