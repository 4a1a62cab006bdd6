/*
 * Drives the Wordify window through Qt Test, using a recording toolbox context, a fake settings
 * backend and the real clipboard. The Wordify fixture builds and shows a fresh window for each
 * test. Its show helper sets the session's shown text and renders, which is how every test feeds
 * the window a number. The tests check the words and their alignment, that an unchanged display
 * leaves the text box alone, and that each construction counts one use. They also check what Copy
 * puts on the clipboard, the accessible names and descriptions, and when the scroll bar's handle
 * is drawn.
 */
#include "art/palette.h"
#include "platform/fake_settings_backend.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/settings_table.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/wordify/ui/wordify_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>
#include <string>

using namespace nuvra;

namespace {

// The same help text is expected as the description of the words box and of the whole window.
constexpr auto kWindowHelp = "Wordify represents the current number (In the main Window) in words.";

// A number of 70 typed digits: past the 66 digits that the scale names reach.
const std::string kSeventyDigits(70, '7');

// Whether the column of pixels holds any pixel of the colour.
bool columnHolds(const QImage& image, int x, const QColor& colour)
{
    // Exact colour equality over every row of one column; a single matching pixel is enough.
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == colour)
            return true;
    }
    return false;
}

} // namespace

// The Wordify window over a fresh session, menu and settings store, shown at a place of its own.
class WordifyWindowTests : public QObject {
    Q_OBJECT

private:
    // Derived from the recording context, so the session, the context passed to the window and the
    // recorded notifications come from the base.
    struct Wordify : shell::ui::testing::RecordingToolboxContext {
        platform::FakeSettingsBackend backend;
        shell::SettingsStore settings{backend};
        // Built in the constructor body, after the settings store it reads from is initialised.
        std::unique_ptr<tools::wordify::ui::WordifyWindow> window;

        Wordify()
        {
            window = std::make_unique<tools::wordify::ui::WordifyWindow>(context, settings);
            shell::ui::testing::showActive(*window);
        }
        // Controls are found by object name; the words box is "Text".
        QTextEdit* text() const { return window->findChild<QTextEdit*>("Text"); }
        QString words() const { return text()->toPlainText(); }
        bool centred() const
        {
            // Only the first block's alignment is read, which is where a message or the words
            // begin.
            return text()->document()->firstBlock().blockFormat().alignment() == Qt::AlignHCenter;
        }
        void show(const std::string& shown)
        {
            session.display.setShown(shown);
            // Setting the shown text alone changes nothing on screen; the words follow at the
            // render.
            window->render();
        }
        void copy()
        {
            // A real mouse click, so the button's binding runs as it would for a user.
            QTest::mouseClick(window->findChild<QAbstractButton*>("cmdCopy"), Qt::LeftButton);
        }
    };

private slots:
    // The words follow the shown text at the next render, with the model's alignment.
    void wordsFollowTheDisplay_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("centred");
        // clang-format off
        QTest::newRow("integer_words_end_with_a_blank") << "1234"
            << "One Thousand Two Hundred Thirty-Four " << false;
        QTest::newRow("spoken_decimal_part") << "0.25" << "Zero Point Two Five" << false;
        QTest::newRow("spoken_exponent") << "1.5E+20"
            << "One Point Five Times Ten To The Power Two Zero" << false;
        QTest::newRow("negative_exponent_after_two_blanks") << "3E-07"
            << "Three  Times Ten To The Power Minus Zero Seven" << false;
        QTest::newRow("infinity_centred") << "infinity" << "Infinity" << true;
        QTest::newRow("empty_display_centred") << "" << "Calculating..." << true;
        QTest::newRow("error_word_centred") << "error" << "Error" << true;
        QTest::newRow("undefined_centred") << "undefined" << "Undefined" << true;
        // A display word the model does not know is treated like any other non-number text.
        QTest::newRow("syntax_error_is_no_number") << "Syntax error" << "Not a number" << true;
        // The digit-limit message keeps the words' left alignment, unlike the other messages.
        QTest::newRow("seventy_digits") << QString::fromStdString(kSeventyDigits)
            << "Nuvra can only Wordify numbers upto 66 digits." << false;
        // clang-format on
    }
    void wordsFollowTheDisplay()
    {
        QFETCH(QString, shown);
        QFETCH(QString, words);
        QFETCH(bool, centred);
        Wordify wordify;
        // The load words the display as it stands.
        QCOMPARE(wordify.words(), QString("Zero "));
        wordify.show(shown.toStdString());
        QCOMPARE(wordify.words(), words);
        QCOMPARE(wordify.centred(), centred);
        // A listener reads the words as the box's value and through its text.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(wordify.text());
        QVERIFY(box);
        QCOMPARE(box->text(QAccessible::Value), words);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), words);
    }

    // Nothing is drawn again while the display shows the same number.
    void anUnchangedDisplayLeavesTheWordsAlone()
    {
        Wordify wordify;
        wordify.show("42");
        // The spy starts after the first render, so only later redraws count.
        QSignalSpy changed(wordify.text(), &QTextEdit::textChanged);
        wordify.window->render();
        wordify.show("42");
        // Neither a bare render nor showing the same "42" again touches the text.
        QCOMPARE(changed.count(), 0);
        wordify.show("43");
        QVERIFY(changed.count() > 0);
        QCOMPARE(wordify.words(), QString("Forty-Three "));
    }

    void everyLoadCountsOnce()
    {
        platform::FakeSettingsBackend backend;
        shell::SettingsStore settings{backend};
        shell::ui::testing::RecordingToolboxContext program;
        // A fresh store reads the usage as 0.
        QCOMPARE(settings.read(shell::settings::kWordifyUsage), 0.0);
        {
            tools::wordify::ui::WordifyWindow window(program.context, settings);
            window.render();
            QCOMPARE(settings.read(shell::settings::kWordifyUsage), 1.0);
        }
        // This window is only constructed, never rendered, yet the backend holds "2", so
        // constructing the window is enough to count a use.
        tools::wordify::ui::WordifyWindow again(program.context, settings);
        // Read straight from the backend, the count is stored as the text "2" under Numbers,
        // values, usage.
        QCOMPARE(backend.read("Numbers", "values", "usage"), std::optional<std::string>("2"));
    }

    // Copy puts the words on the clipboard, whatever it held, except the two notices; the
    // copy notification shows every time.
    void copyPutsTheWordsOnTheClipboard_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("clipboard");
        // clang-format off
        QTest::newRow("words_over_text") << "20000" << "before" << "Twenty Thousand ";
        QTest::newRow("words_over_an_image") << "10" << "image" << "Ten ";
        QTest::newRow("words_over_nothing") << "0.5" << "" << "Zero Point Five";
        QTest::newRow("error_word_is_copied") << "error" << "before" << "Error";
        QTest::newRow("calculating_copies_nothing") << "" << "before" << "before";
        QTest::newRow("calculating_over_nothing") << "" << "" << "";
        QTest::newRow("too_many_digits_copies_nothing") << QString::fromStdString(kSeventyDigits)
            << "before" << "before";
        // clang-format on
    }
    void copyPutsTheWordsOnTheClipboard()
    {
        QFETCH(QString, shown);
        QFETCH(QString, held);
        QFETCH(QString, clipboard);
        Wordify wordify;
        QClipboard* system = QGuiApplication::clipboard();
        // "image" and the empty string are markers for the clipboard's starting content, not texts
        // to hold.
        if (held == "image") {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            system->setImage(image);
        } else if (held.isEmpty()) {
            system->clear();
        } else {
            system->setText(held);
        }
        wordify.show(shown.toStdString());
        wordify.copy();
        // Where nothing is copied, the clipboard keeps what it held, an empty clipboard included.
        QCOMPARE(system->text(), clipboard);
        // Exactly one Copy notification per click, even when nothing was copied.
        QCOMPARE(wordify.notifications.size(), std::size_t{1});
        QCOMPARE(wordify.notifications.front(), shell::PopupKind::Copy);
    }

    void everyControlIsNamedAndDescribed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // clang-format off
        QTest::newRow("words") << "Text" << "Words" << kWindowHelp;
        QTest::newRow("copy") << "cmdCopy" << "Copy" << "Copy to Clipboard.";
        // "but" is the window's close button.
        QTest::newRow("close") << "but" << "Close" << "Close this window.";
        // clang-format on
    }
    void everyControlIsNamedAndDescribed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Wordify wordify;
        QWidget* widget = wordify.window->findChild<QWidget*>(control);
        QVERIFY(widget);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), name);
        QCOMPARE(heard->text(QAccessible::Description), description);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(wordify.window.get());
        // The window itself carries the same help as its description.
        QCOMPARE(window->text(QAccessible::Description), QString(kWindowHelp));
    }

    // Words longer than the box scroll; the scroll bar keeps its room but shows only while the
    // pointer is over the box.
    void theScrollBarShowsWhileThePointerIsOverTheWords()
    {
        Wordify wordify;
        // 66 eights, the longest number still worded, give words long enough to need the scroll
        // bar.
        wordify.show(std::string(66, '8'));
        QTextEdit& box = *wordify.text();
        // The bar stays visible, keeping its room, even before the pointer comes in.
        QVERIFY(box.verticalScrollBar()->isVisible());
        QScrollBar& bar = *box.verticalScrollBar();
        // The column through the bar's centre, in the box's coordinates, since the grab is of the
        // box.
        const int x = bar.mapTo(&box, bar.rect().center()).x();
        // The handle is found by the palette's iconCell colour.
        const QColor handle = art::palette::iconCell();
        QVERIFY(!columnHolds(box.grab().toImage(), x, handle));
        // Sent directly to the box, so no real pointer movement is needed.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box.mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&box, &enter);
        QVERIFY(columnHolds(box.grab().toImage(), x, handle));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&box, &leave);
        QVERIFY(!columnHolds(box.grab().toImage(), x, handle));
    }
};

QTEST_MAIN(WordifyWindowTests)
#include "wordify_window_tests.moc"
