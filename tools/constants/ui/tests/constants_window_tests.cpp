/*
 * Tests drive the Constants window through a recording toolbox context that notes click sounds,
 * keypad focus requests, tooltips and the main display's entry. Each test builds a fresh Cot,
 * which constructs the window over that context, wires commandDone to render as the program does,
 * and shows it active. Keys are found by object name "a(n)" or by the name a listener hears, then
 * clicked with QTest or pressed through accessibility. Results are read from the session display,
 * the view's page and mode, geometry given in twips and turned into pixels, and accessible state.
 * Within a test the page and mode carry from click to click, so the order of clicks matters.
 */
#include "art/kit/butler_channel.h"
#include "platform/desktop/twips_geometry.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/constants/ui/constants_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;
using platform::twipsToPixels;
using tools::constants::ConstantsMode;

// The Constants window over a fresh session, shown at a place of its own.
class ConstantsWindowTests : public QObject {
    Q_OBJECT

private:
    // Derives from the recording context, so a test reads session, sounds, keypadFocused and
    // channel straight off the fixture, and the window is built over the context it inherits.
    struct Cot : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::constants::ui::ConstantsWindow> window;

        Cot()
        {
            // The base context is fully constructed before this body runs, so the window can take
            // a reference to it here.
            window = std::make_unique<tools::constants::ui::ConstantsWindow>(context);
            // The program renders every window after a command.
            QObject::connect(window.get(), &shell::ui::ToolboxWindow::commandDone, window.get(),
                             &tools::constants::ui::ConstantsWindow::render);
            // Mouse moves, hover and clicks reach the keys only once the window is shown.
            shell::ui::testing::showActive(*window);
        }
        // findChild returns the first descendant with this object name, or null; shown and click
        // dereference the result, so they need a name that exists.
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        QAbstractButton* button(const QString& name) const
        {
            return window->findChild<QAbstractButton*>(name);
        }
        // key(4) looks up the button named "a(4)"; the numbers run 0 to 41.
        QAbstractButton* key(int number) const { return button(QString("a(%1)").arg(number)); }
        // Visibility is taken relative to the window, so a key hidden by its page reads false
        // whatever the window itself is doing.
        bool shown(const QString& name) const { return child(name)->isVisibleTo(window.get()); }
        // QTest clicks at the widget's centre when no position is given.
        void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
        // The key a listener hears by this name, on whichever page it lies.
        QAbstractButton* keyNamed(const QString& name)
        {
            // Scans every button, hidden ones included, so keys of either page are found; the "a("
            // prefix keeps the tabs and the view button out of the match.
            for (QAbstractButton* key : window->findChildren<QAbstractButton*>()) {
                if (key->objectName().startsWith("a(") && key->accessibleName() == name) {
                    // q2 selects page 2 (a second click still leaves page 2), so a key of the
                    // hidden page is made visible before it is returned and clicked.
                    if (!key->isVisibleTo(window.get()))
                        click("q2");
                    return key;
                }
            }
            // Null when no key carries that accessible name; callers check with QVERIFY before
            // clicking.
            return nullptr;
        }
        // Both ends are inclusive: visibleKeys(0, 20) looks at all 21 keys of the first page.
        int visibleKeys(int from, int to) const
        {
            int visible = 0;
            for (int number = from; number <= to; ++number)
                visible += key(number)->isVisibleTo(window.get()) ? 1 : 0;
            return visible;
        }
    };

    // Pixels light enough to be the symbol's ink on the dark key.
    static int inkPixels(const QImage& image)
    {
        // Lightness runs 0 to 255; the transparent fill reads as 0, so only pixels the key painted
        // lightly count.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y).lightness() > 160 ? 1 : 0;
        }
        return ink;
    }

private slots:
    // Each row names a key by what a listener hears and gives the exact entry text; the rows cover
    // a page-2 key, the last key, the first key and three negative constants.
    void aKeyPutsItsConstantIntoTheEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::newRow("speed_of_light_on_page_2") << "Speed of light in vacuum"
                                                  << "2.997924E+08";
        QTest::newRow("golden_ratio_last_key") << "Golden ratio"
                                               << "1.618034";
        QTest::newRow("negative_electron_moment") << "Electron magn. moment"
                                                  << "-9.284763E-24";
        QTest::newRow("negative_neutron_moment") << "Neutron magn. moment"
                                                 << "-9.662364E-27";
        QTest::newRow("negative_muon_moment") << "Muon magnetic moment"
                                              << "-4.490448E-26";
        QTest::newRow("first_key") << "Mass of the Proton"
                                   << "1.672622E-27";
    }
    void aKeyPutsItsConstantIntoTheEntry()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        Cot cot;
        // The spy is attached before the click so the one commandDone the key emits is counted.
        QSignalSpy commands(cot.window.get(), &shell::ui::ToolboxWindow::commandDone);
        // keyNamed may click the page-2 tab first; page tabs make no click sound, so the sound
        // count below comes from the key alone.
        QAbstractButton* key = cot.keyNamed(name);
        QVERIFY(key);
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(cot.session.display.entry()), entry);
        // One click sound, the keyboard back to the keypad, every window rendered once.
        QCOMPARE(cot.sounds.clicks(), 1);
        QCOMPARE(cot.keypadFocused, 1);
        QCOMPARE(commands.count(), 1);
    }

    // A fresh window starts in two-page mode on page 1 with only its tab checked.
    void pageButtonsShowTheOtherPageOnly()
    {
        Cot cot;
        QCOMPARE(cot.visibleKeys(0, 20), 21);
        QCOMPARE(cot.visibleKeys(21, 41), 0);
        QVERIFY(cot.button("q1")->isChecked());
        QVERIFY(!cot.button("q2")->isChecked());

        // Clicking the tab of the page already shown keeps that page and leaves its tab checked:
        // tabs select, they do not toggle.
        cot.click("q1");
        QCOMPARE(cot.window->view().page(), 1);
        QVERIFY(cot.button("q1")->isChecked());
        QCOMPARE(cot.visibleKeys(0, 20), 21);

        // The second click on q2 leaves page 2 in place, as q1 did for page 1.
        cot.click("q2");
        cot.click("q2");
        QCOMPARE(cot.window->view().page(), 2);
        QCOMPARE(cot.visibleKeys(0, 20), 0);
        QCOMPARE(cot.visibleKeys(21, 41), 21);
        QVERIFY(!cot.button("q1")->isChecked());
        QVERIFY(cot.button("q2")->isChecked());
        // Page 2 lies on the grid of page 1.
        QCOMPARE(cot.key(21)->geometry(), cot.key(0)->geometry());
        // The page is heard as the checked state of its tab.
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(cot.button("q2"));
        QVERIFY(tab->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(cot.button("q1"))->state().checked);

        cot.click("q1");
        QCOMPARE(cot.visibleKeys(0, 20), 21);
        QCOMPARE(cot.visibleKeys(21, 41), 0);
        // None of the five tab clicks made a click sound.
        QCOMPARE(cot.sounds.clicks(), 0);
    }

    void viewToggleShowsEveryKeyOnOneTallPage()
    {
        Cot cot;
        // The two-page window is 4060 twips tall.
        QCOMPARE(cot.window->height(), twipsToPixels(4060));
        // Leaving from page 2 shows that the single page takes in every key whatever page was
        // current.
        cot.click("q2");
        cot.click("S");
        QCOMPARE(cot.window->view().mode(), ConstantsMode::SinglePage);
        QCOMPARE(cot.visibleKeys(0, 41), 42);
        QCOMPARE(cot.window->height(), twipsToPixels(7690));
        // The bottom strip sits 100 twips above the lower edge in both modes: 7690 - 100 = 7590
        // here, and 4060 - 100 = 3960 after the switch back.
        QCOMPARE(cot.child("mn_b")->y(), twipsToPixels(7590));
        // On the tall page the second half of the keys moves 3640 twips down instead of sharing
        // page 1's grid.
        QCOMPARE(cot.key(21)->y(), cot.key(0)->y() + twipsToPixels(3640));
        // With both pages shown at once, both tabs read as checked.
        QVERIFY(cot.button("q1")->isChecked());
        QVERIFY(cot.button("q2")->isChecked());
        QVERIFY(cot.button("S")->isChecked());
        // The description tells what a click on S will do next, so it names the two-page view
        // while the single page is shown.
        QCOMPARE(cot.button("S")->accessibleDescription(),
                 QString("View all the Constants in two seperate pages."));
        // The close button keeps its corner of the taller window.
        QCOMPARE(cot.child("but")->geometry().right(),
                 twipsToPixels(3600 - 300) + twipsToPixels(240) - 1);
        // Neither page button does anything on the single page.
        cot.click("q1");
        QCOMPARE(cot.visibleKeys(0, 41), 42);

        // Returning to two pages lands on page 1, although page 2 was current before S was
        // clicked.
        cot.click("S");
        QCOMPARE(cot.window->view().mode(), ConstantsMode::TwoPages);
        QCOMPARE(cot.window->view().page(), 1);
        QCOMPARE(cot.visibleKeys(0, 20), 21);
        QCOMPARE(cot.visibleKeys(21, 41), 0);
        QCOMPARE(cot.window->height(), twipsToPixels(4060));
        QCOMPARE(cot.child("mn_b")->y(), twipsToPixels(3960));
        // Back in two pages, page 2's keys return onto page 1's grid.
        QCOMPARE(cot.key(21)->y(), cot.key(0)->y());
        QVERIFY(!cot.button("S")->isChecked());
        QCOMPARE(cot.button("S")->accessibleDescription(),
                 QString("View all the Constants in a single page."));
    }

    void keysAreHeardByTheConstantsName_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("proton_mass") << 0 << "Mass of the Proton";
        QTest::newRow("dirac_constant_h_bar") << 8 << "Dirac's constant";
        QTest::newRow("molar_volume") << 25 << "Molar volume of an ideal gas";
        QTest::newRow("golden_ratio") << 41 << "Golden ratio";
    }
    void keysAreHeardByTheConstantsName()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        Cot cot;
        // The single page makes every key visible, so keys of both pages are queried in the same
        // state.
        cot.click("S");
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(cot.key(number));
        QCOMPARE(key->text(QAccessible::Name), name);
        // A key's accessible description is the same text as its name.
        QCOMPARE(key->text(QAccessible::Description), name);
        QVERIFY(key->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Pressed by a listener, it enters the constant as a click does.
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // QTRY polls because the press given through accessibility may land after doAction
        // returns.
        QTRY_COMPARE(cot.sounds.clicks(), 1);
        QCOMPARE(cot.keypadFocused, 1);
    }

    void everyKeyHasANameAndAPressAction()
    {
        Cot cot;
        cot.click("S");
        QSet<QString> names;
        for (int number = 0; number < 42; ++number) {
            QAccessibleInterface* key = QAccessible::queryAccessibleInterface(cot.key(number));
            const QString name = key->text(QAccessible::Name);
            // Any empty name, or one holding '_', fails and prints the offending name.
            QVERIFY2(!name.isEmpty() && !name.contains('_'), qPrintable(name));
            QVERIFY(key->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
            names.insert(name);
        }
        // The set drops duplicates, so 42 entries means no two keys share a name.
        QCOMPARE(names.size(), 42);
        QAccessibleInterface* close = QAccessible::queryAccessibleInterface(cot.child("but"));
        QCOMPARE(close->text(QAccessible::Name), QString("Close"));
        QCOMPARE(close->text(QAccessible::Description), QString("Close the window."));
    }

    void theKeyUnderThePointerIsMarkedAndNamed()
    {
        Cot cot;
        // The spy records each tooltip the window asks the channel to show.
        QSignalSpy tooltips(&cot.channel, &kit::ButlerChannel::tooltipRequested);
        QVERIFY(!cot.shown("cmd"));
        // Point (5, 5) lies inside key 4, which puts the pointer over it.
        QTest::mouseMove(cot.key(4), QPoint(5, 5));
        // Polled, since the marker is shown once the hover event has been processed.
        QTRY_VERIFY(cot.shown("cmd"));
        // Under the key: 350 twips below its top, 10 twips out on the left.
        QCOMPARE(cot.child("cmd")->pos(),
                 cot.key(4)->pos() + QPoint(-twipsToPixels(10), twipsToPixels(350)));
        QVERIFY(!tooltips.isEmpty());
        // The signal's second argument carries the text: key 4 is named "Bohr radius".
        QCOMPARE(tooltips.last().at(1).toString(), QString("Bohr radius"));

        // Moving onto the body, one of the areas the window's event filter watches, parks the
        // marker and puts the window's general text on the channel.
        QTest::mouseMove(cot.child("mn"), QPoint(2, 2));
        QTRY_VERIFY(!cot.shown("cmd"));
        QCOMPARE(cot.channel.lastText(),
                 QString("This window presents you with commonly used constants."));
    }

    void symbolKeysDrawTheirSymbol_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("standard_density") << 1.0;
        QTest::newRow("double_density") << 2.0;
    }
    // Key 13 is drawn into an image at device pixel ratio 1 and 2, so both standard and
    // high-density drawing must paint the symbol.
    void symbolKeysDrawTheirSymbol()
    {
        QFETCH(qreal, ratio);
        Cot cot;
        QWidget* key = cot.key(13); // λ_c,p
        // The image has size × ratio physical pixels, and setting the ratio lets the key paint in
        // its logical coordinates over the whole image.
        QImage image(key->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        key->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The face is dark: light pixels are the symbol's, a few dozen at the least.
        const int ink = inkPixels(image);
        // The floor grows with the pixel area: more than 20 light pixels at ratio 1, more than 80
        // at ratio 2.
        QVERIFY2(ink > 20 * ratio * ratio, qPrintable(QString::number(ink)));
        // Fewer than half the pixels may be light, so a face painted all light cannot pass.
        QVERIFY(ink < image.width() * image.height() / 2);
    }

    void badDisplaysTakeAConstant_data()
    {
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("error_word_shown") << true;
        QTest::newRow("empty_entry") << false;
    }
    // The display is either showing an error word or holds an empty entry; a key must still
    // replace it with its constant.
    void badDisplaysTakeAConstant()
    {
        QFETCH(bool, errorShown);
        Cot cot;
        if (errorShown)
            cot.session.display.ShowError("e");
        else
            cot.session.display.setEntry("", core::EntryEdit::Typed);
        QTest::mouseClick(cot.keyNamed("Mass of the Neutron"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(cot.session.display.entry()), QString("1.674927E-27"));
        // After S, clicking q2 changes nothing: all 42 keys stay shown on the single page.
        cot.click("S");
        cot.click("q2");
        QCOMPARE(cot.visibleKeys(0, 41), 42);
    }

    void closeButtonAsksToClose()
    {
        Cot cot;
        // The window only asks to close; the spy counts that request instead of the window closing
        // itself.
        QSignalSpy close(cot.window.get(), &kit::SkinWindow::closeRequested);
        cot.click("but");
        QCOMPARE(close.count(), 1);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(ConstantsWindowTests)
#include "constants_window_tests.moc"
