/*
 * Checks the Fraction toolbox against its background search. Each Fraction fixture builds the
 * window, shows it and waits up to kSearchMs for the first fractionShown, so a test starts with no
 * search pending. Tests set the session's shown text and call render, as the program does after a
 * command, then wait on fractionShown before reading the labels, the line's visibility, accessible
 * names or the clipboard. searching() shows whether a result for the current or an older text is
 * still due, which lets the stale-result and closing cases see the worker at work.
 */
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/fraction/ui/fraction_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

using namespace nuvra;

namespace {

// A debug or sanitizer build takes seconds for the million rounds of a value without fraction.
constexpr int kSearchMs = 60000;

// A number of 70 typed digits.
const std::string kSeventyDigits(70, '7');

} // namespace

// The Fraction window over a fresh session and menu, shown at a place of its own once the
// fraction of the load has arrived.
class FractionWindowTests : public QObject {
    Q_OBJECT

private:
    // Owns the window over the recording context's session, clipboard and popup list, which it
    // inherits.
    struct Fraction : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::fraction::ui::FractionWindow> window;

        Fraction()
        {
            window = std::make_unique<tools::fraction::ui::FractionWindow>(context);
            QSignalSpy shown(window.get(), &tools::fraction::ui::FractionWindow::fractionShown);
            shell::ui::testing::showActive(*window);
            // The load's result may already have arrived while the window was being shown; the ||
            // then skips waiting, and a timeout is not treated as a failure here.
            static_cast<void>(shown.count() > 0 || shown.wait(kSearchMs));
        }
        QLabel* label(const QString& name) const { return window->findChild<QLabel*>(name); }
        QString numerator() const { return label("lbl_numerator")->text(); }
        QString denominator() const { return label("lbl_denominator")->text(); }
        bool lineShown() const { return window->findChild<QWidget*>("fractionLine")->isVisible(); }
        void click(const QString& name)
        {
            QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
        }
        // Shows the text on the main display, renders, and waits for its fraction.
        bool show(const std::string& shown)
        {
            QSignalSpy arrived(window.get(), &tools::fraction::ui::FractionWindow::fractionShown);
            session.display.setShown(shown);
            window->render();
            // False on timeout; also false when the text equals the one already wanted, since
            // render then starts no search and nothing arrives.
            return arrived.wait(kSearchMs);
        }
    };

private slots:
    void theDisplayIsShownAsAFraction_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("denominator");
        // clang-format off
        QTest::newRow("three_quarters") << ".75" << "3" << "4";
        // A fifteen-digit display of a third is still found as 1/3.
        QTest::newRow("display_of_one_third") << "0.333333333333333" << "1" << "3";
        QTest::newRow("negative_half") << "-0.5" << "-1" << "2";
        QTest::newRow("whole_number_alone") << "7" << "7" << "";
        QTest::newRow("zero") << "0" << "0" << "";
        // No fraction is found within the search's bound, so the text itself becomes the numerator
        // and the denominator stays empty.
        QTest::newRow("no_fraction_within_the_bound") << "3.14159265358979" << "3.14159265358979"
            << "";
        // Error words and an empty display all read as 0.
        QTest::newRow("error_word_reads_as_zero") << "Error" << "0" << "";
        QTest::newRow("undefined_reads_as_zero") << "undefined" << "0" << "";
        QTest::newRow("syntax_error_reads_as_zero") << "Syntax error" << "0" << "";
        QTest::newRow("empty_display") << "" << "0" << "";
        // Seventy 7s come back in exponent form as "7.77777777777778E+69" with no denominator.
        QTest::newRow("seventy_digits_show_themselves") << QString::fromStdString(kSeventyDigits)
            << "7.77777777777778E+69" << "";
        // clang-format on
    }
    void theDisplayIsShownAsAFraction()
    {
        QFETCH(QString, shown);
        QFETCH(QString, numerator);
        QFETCH(QString, denominator);
        Fraction fraction;
        // The load shows the display as it stands.
        QCOMPARE(fraction.numerator(), QString("0"));
        QCOMPARE(fraction.denominator(), QString());
        // Moving to "0.5" first makes every row a change, so the next show always starts a search,
        // and starts with the line visible so its hiding is checked.
        QVERIFY(fraction.show("0.5"));
        QVERIFY(fraction.lineShown());
        QVERIFY(fraction.show(shown.toStdString()));
        QCOMPARE(fraction.numerator(), numerator);
        QCOMPARE(fraction.denominator(), denominator);
        // The bar is visible only when there is a denominator.
        QCOMPARE(fraction.lineShown(), !denominator.isEmpty());
        // Listeners hear what the labels show.
        QAccessibleInterface* heard =
            QAccessible::queryAccessibleInterface(fraction.label("lbl_numerator"));
        QCOMPARE(heard->text(QAccessible::Name), numerator);
    }

    // The search runs beside the window: render returns at once, and the labels keep the last
    // fraction until the new one arrives.
    void theLabelsKeepTheLastFractionWhileSearching()
    {
        Fraction fraction;
        QVERIFY(fraction.show(".75"));
        QSignalSpy arrived(fraction.window.get(),
                           &tools::fraction::ui::FractionWindow::fractionShown);
        fraction.session.display.setShown("3.14159265358979");
        fraction.window->render();
        // render returned at once, with the search still running on the worker.
        QVERIFY(fraction.window->searching());
        // The labels still hold 3/4 from ".75" until the new result arrives.
        QCOMPARE(fraction.numerator(), QString("3"));
        QCOMPARE(fraction.denominator(), QString("4"));
        // Rendering the same text again starts nothing new.
        fraction.window->render();
        QVERIFY(arrived.wait(kSearchMs));
        QVERIFY(!fraction.window->searching());
        // Only one result arrives, so the second render really started no search.
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(fraction.numerator(), QString("3.14159265358979"));
    }

    // Texts that follow each other quickly end with the fraction of the last one; results for
    // the texts before it are never shown.
    void aStaleResultIsDropped()
    {
        Fraction fraction;
        QSignalSpy arrived(fraction.window.get(),
                           &tools::fraction::ui::FractionWindow::fractionShown);
        // The first text starts a search; the next two only replace the wanted text while it runs.
        for (const std::string shown : {"3.14159265358979", "0.75", "2.5"}) {
            fraction.session.display.setShown(shown);
            fraction.window->render();
        }
        QVERIFY(arrived.wait(kSearchMs));
        // When the first search ends its text differs from "2.5", so a search for "2.5" starts and
        // its 5/2 is the only fraction shown; "0.75" is never searched.
        QCOMPARE(fraction.numerator(), QString("5"));
        QCOMPARE(fraction.denominator(), QString("2"));
        QVERIFY(!fraction.window->searching());
        QCOMPARE(arrived.count(), 1);
    }

    void closingWhileSearchingLeavesTheWorkerAlone()
    {
        Fraction fraction;
        fraction.session.display.setShown("2.71828182845905");
        fraction.window->render();
        QVERIFY(fraction.window->searching());
        // Destroying the window while searching must not wait for or disturb the worker, which
        // holds its own promise.
        fraction.window.reset();
        QVERIFY(!fraction.window);
    }

    // Refresh looks again at the display, also when no render told the window of a change.
    void refreshLooksAgain()
    {
        Fraction fraction;
        QVERIFY(fraction.show(".75"));
        QSignalSpy arrived(fraction.window.get(),
                           &tools::fraction::ui::FractionWindow::fractionShown);
        // Refresh with an unchanged text still starts a search, so fractionShown comes again.
        fraction.click("ImgRefresh");
        QVERIFY(arrived.wait(kSearchMs));
        QCOMPARE(fraction.numerator(), QString("3"));
        // Changed without render; only the refresh below reads it.
        fraction.session.display.setShown("0.5");
        QAccessibleInterface* refresh = QAccessible::queryAccessibleInterface(
            fraction.window->findChild<QWidget*>("ImgRefresh"));
        // The accessible press action must act as a click does.
        refresh->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(arrived.wait(kSearchMs));
        QCOMPARE(fraction.numerator(), QString("1"));
        QCOMPARE(fraction.denominator(), QString("2"));
        QCOMPARE(fraction.window->searching(), false);
    }

    // Copy replaces whatever the clipboard held with the fraction, and tells so every time.
    void copyPutsTheFractionOnTheClipboard_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("clipboard");
        // clang-format off
        QTest::newRow("fraction_over_text") << ".75" << "before" << "3/4";
        QTest::newRow("negative_over_an_image") << "-0.5" << "image" << "-1/2";
        QTest::newRow("whole_number_over_nothing") << "7" << "" << "7";
        QTest::newRow("zero") << "0" << "before" << "0";
        QTest::newRow("error_word_copies_zero") << "error" << "image" << "0";
        QTest::newRow("no_fraction") << "3.14159265358979" << "" << "3.14159265358979";
        // clang-format on
    }
    void copyPutsTheFractionOnTheClipboard()
    {
        QFETCH(QString, shown);
        QFETCH(QString, held);
        QFETCH(QString, clipboard);
        Fraction fraction;
        QVERIFY(fraction.show("0.5"));
        QVERIFY(fraction.show(shown.toStdString()));
        QClipboard* system = QGuiApplication::clipboard();
        if (held == "image") {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::blue);
            system->setImage(image);
        } else if (held.isEmpty()) {
            system->clear();
        } else {
            system->setText(held);
        }
        // The copy reads the labels, so the fraction of the shown text must have arrived above.
        fraction.click("ImgCopy");
        QCOMPARE(system->text(), clipboard);
        // Exactly one Copy popup per copy.
        QCOMPARE(fraction.notifications.size(), std::size_t{1});
        QCOMPARE(fraction.notifications.front(), shell::PopupKind::Copy);
    }

    void everyControlIsNamedAndDescribed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // clang-format off
        QTest::newRow("numerator") << "lbl_numerator" << "1" << "Numerator of the fraction.";
        QTest::newRow("denominator") << "lbl_denominator" << "2" << "Denominator of the fraction.";
        QTest::newRow("refresh") << "ImgRefresh" << "Refresh" << "Refresh the fraction.";
        QTest::newRow("copy") << "ImgCopy" << "Copy" << "Copy the fraction to Clipboard.";
        QTest::newRow("close") << "but" << "Close" << "Close the Fraction Toolbox.";
        // clang-format on
    }
    void everyControlIsNamedAndDescribed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Fraction fraction;
        QVERIFY(fraction.show("0.5"));
        QAccessibleInterface* heard =
            QAccessible::queryAccessibleInterface(fraction.window->findChild<QWidget*>(control));
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), name);
        QCOMPARE(heard->text(QAccessible::Description), description);
        // The window itself carries the description given when it was built.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(fraction.window.get());
        QCOMPARE(window->text(QAccessible::Description),
                 QString("Convert decimals into fractions."));
    }
};

// Creates the application the widgets and clipboard need and runs every private slot, each data
// row as its own case.
QTEST_MAIN(FractionWindowTests)
#include "fraction_window_tests.moc"
