/*
 * Qt Test suite that drives a real ConverterWindow over a recording toolbox context. Each slot
 * builds a fresh Converter fixture, finds controls by their object names, and acts through keys,
 * the clipboard, combo text or accessibility interfaces. It then checks field texts, page
 * visibility, the beeps recorded by the context and the tooltip requests it relays. Expected
 * numbers are written with '.' and pass through local(), so they hold under any monetary decimal
 * separator. commaLocale checks anything only when that separator is a comma.
 */
#include "art/kit/skin_button.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/converter/ui/converter_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;

// The Unit Converter over a fresh session, shown and active so that it takes the keyboard.
class ConverterWindowTests : public QObject {
    Q_OBJECT

private:
    // Inheriting the recording context puts its context, sounds and channel members in scope;
    // window is a member of this derived struct, so it is destroyed before the context it was
    // built on.
    struct Converter : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::converter::ui::ConverterWindow> window;

        Converter()
        {
            window = std::make_unique<tools::converter::ui::ConverterWindow>(context);
            // The window must be active so that key clicks and the Tab walk reach its focused
            // child.
            shell::ui::testing::showActive(*window);
        }
        // Looks up a child by the object name given in the control table, and returns null when
        // there is no child of that type.
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        QLineEdit* field(const QString& name) const { return window->findChild<QLineEdit*>(name); }
        QComboBox* list(const QString& name) const { return window->findChild<QComboBox*>(name); }
        // The expected text with the point the window prints: the user's separator.
        QString local(QString expected) const
        {
            // Item 22 is the monetary decimal separator the model was built with; an empty answer
            // falls back to '.'.
            const QString separator = window->GetInfo(22);
            // Every point is replaced, so "1.50E-05" under a comma separator becomes "1,50E-05".
            return expected.replace('.', separator.isEmpty() ? QString(".") : separator);
        }
        // Changing the list's text emits currentIndexChanged, which runs ShowCategoryPage.
        void showCategory(const QString& category) { list("ctxt")->setCurrentText(category); }
        // Selects the whole text and types over it, key by key through the field's filter.
        void typeOver(const QString& name, const QString& keys)
        {
            QLineEdit* input = field(name);
            input->setFocus();
            // With the whole text selected, the first key replaces it; each later key then passes
            // the filter and triggers a conversion on its own.
            input->selectAll();
            QTest::keyClicks(input, keys);
        }
        // What the field's context menu does with the clipboard.
        void pasteOver(const QString& name, const QString& pasted)
        {
            // Pasting goes around the key filter, but textChanged still carries the pasted text to
            // the model.
            QGuiApplication::clipboard()->setText(pasted);
            field(name)->selectAll();
            field(name)->paste();
        }
    };

private slots:
    // The values come from the model's initial pages: 1 inch is 25.4 mm, 32 °F is 0 °C, and a
    // Pressure input of "1" atmosphere is 1013.25 mBar.
    void everyPageShowsItsResultAtLoad()
    {
        Converter converter;
        QCOMPARE(converter.list("ctxt")->currentText(), QString("Length"));
        QCOMPARE(converter.list("ctxt")->count(), 9);
        QCOMPARE(converter.list("cboIPLength")->currentText(), QString("Inch"));
        QCOMPARE(converter.list("cboOPLength")->currentText(), QString("mm"));
        QCOMPARE(converter.field("txtIPLength")->text(), converter.local("1.0"));
        QCOMPARE(converter.field("txtOPLength")->text(), converter.local("25.4"));
        QCOMPARE(converter.field("txtIPtemperature")->text(), converter.local("32.0"));
        QCOMPARE(converter.field("txtOPtemperature")->text(), converter.local("0.0"));
        QCOMPARE(converter.field("txtOutPressure")->text(), converter.local("1013.25"));
        QCOMPARE(converter.field("txtOGRin")->text(), converter.local("1.50E-05"));
        // The other outputs are only checked as non-empty.
        for (const char* output : {"txtOPArea", "txtOPVolume", "txtOPMass", "txtOPMagneticfield",
                                   "txtOPTorque", "txtOGRout"})
            QVERIFY2(!converter.field(output)->text().isEmpty(), output);
        // Of the nine pages, only the first is visible after load.
        QVERIFY(converter.child("frLength")->isVisible());
        QVERIFY(!converter.child("frTemp")->isVisible());
    }

    void categoryListShowsOnePage_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("page");
        // clang-format off
        QTest::newRow("temperature") << "Temperature" << "frTemp";
        QTest::newRow("magnetic") << "Magnetic FS" << "frMag";
        QTest::newRow("outgassing") << "Outgassing Rates" << "frOR";
        // clang-format on
    }
    void categoryListShowsOnePage()
    {
        QFETCH(QString, category);
        QFETCH(QString, page);
        Converter converter;
        QComboBox* list = converter.list("ctxt");
        list->setFocus();
        // The keyboard on the closed list goes through the categories too.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QString("Area"));
        QVERIFY(converter.child("frArea")->isVisible());
        converter.showCategory(category);
        const QStringList pages{"frLength", "frArea",   "frVolume",   "frMass", "frTemp",
                                "frMag",    "frTorque", "frPressure", "frOR"};
        // Exactly the chosen page is visible, and every other one is hidden.
        for (const QString& each : pages)
            QCOMPARE(converter.child(each)->isVisible(), each == page);
        // The pages lie at one place.
        QCOMPARE(converter.child(page)->geometry(), converter.child("frLength")->geometry());
    }

    void typedInputIsLimitedOrReset_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedInput");
        QTest::addColumn<QString>("expectedOutput");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("below_absolute_zero") << "Temperature"
            << "txtIPtemperature" << "txtOPtemperature"
            << "-500" << "-459.67" << "-273.15" << 0;
        // Length clamps to 10000000 without a beep: 10000000 inches are 254000000 mm, 2.54E+08.
        QTest::newRow("length_limit_silent") << "Length"
            << "txtIPLength" << "txtOPLength"
            << "20000000" << "10000000" << "2.54E+08" << 0;
        // 10000000 cubic inches are 163870.64 litres, 36047.51 UK gallons.
        QTest::newRow("volume_limit_beeps") << "Volume"
            << "txtIPVolume" << "txtOPVolume"
            << "20000000" << "10000000" << "36047.51" << 1;
        // Mass clamps with a beep: 10000000 lb are 4535923.7 kg, shown as 4535924.
        QTest::newRow("mass_limit_beeps") << "Mass"
            << "txtIPMass" << "txtOPMass"
            << "20000000" << "10000000" << "4535924" << 1;
        // A negative pressure falls under the 1E-60 floor, and 1.00E-60 atmospheres times 1013.25
        // give 1.01E-57 mBar.
        QTest::newRow("pressure_below_smallest") << "Pressure"
            << "txtInPressure" << "txtOutPressure"
            << "-3" << "1.00E-60" << "1.01E-57" << 0;
        // A Pressure input of zero stops the conversion early, so the load result of 1013.25
        // stays.
        QTest::newRow("pressure_zero_keeps_output") << "Pressure"
            << "txtInPressure" << "txtOutPressure"
            << "0" << "0" << "1013.25" << 0;
        // clang-format on
    }
    void typedInputIsLimitedOrReset()
    {
        QFETCH(QString, category);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, typed);
        QFETCH(QString, expectedInput);
        QFETCH(QString, expectedOutput);
        QFETCH(int, beeps);
        Converter converter;
        converter.showCategory(category);
        converter.typeOver(input, typed);
        QCOMPARE(converter.field(input)->text(), converter.local(expectedInput));
        QCOMPARE(converter.field(output)->text(), converter.local(expectedOutput));
        // Counts the beeps the window played through the recording context.
        QCOMPARE(converter.sounds.beeps(), beeps);
        // The caret stays at the end of what the model put in place.
        QCOMPARE(converter.field(input)->cursorPosition(),
                 int(converter.field(input)->text().size()));
    }

    void refusedKeysLeaveTheText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        // clang-format off
        QTest::newRow("letter") << "12" << "a";
        QTest::newRow("second_e") << "2e" << "e";
        QTest::newRow("e_into_empty") << "" << "e";
        QTest::newRow("minus_into_empty") << "" << "-";
        QTest::newRow("e_after_minus") << "-2" << "e";
        QTest::newRow("second_point") << "1.5" << ".";
        // clang-format on
    }
    void refusedKeysLeaveTheText()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        Converter converter;
        QLineEdit* input = converter.field("txtIPLength");
        input->setFocus();
        // setText goes through textChanged, so the model converts this starting text before any
        // key is typed.
        input->setText(before);
        // Moves the caret to the end without selecting, so the keys are appended rather than
        // replacing the text.
        input->end(false);
        QTest::keyClicks(input, keys);
        // Each listed key is refused, so the text is unchanged.
        QCOMPARE(input->text(), before);
    }

    void clipboardKeysAreRefusedButPastedTextConverts()
    {
        Converter converter;
        QLineEdit* input = converter.field("txtIPLength");
        input->setFocus();
        input->end(false);
        QGuiApplication::clipboard()->setText("7");
        // Ctrl+V typed into the field is refused, so the "7" on the clipboard never lands and the
        // text stays at its load value.
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->text(), converter.local("1.0"));
        // Pasted through the context menu, trailing garbage is ignored: 12 inches.
        converter.pasteOver("txtIPLength", "12abc");
        // The field keeps the pasted text as it was, while the model reads 12 from it: 12 × 25.4 =
        // 304.8 mm.
        QCOMPARE(input->text(), QString("12abc"));
        QCOMPARE(converter.field("txtOPLength")->text(), converter.local("304.8"));
    }

    void valuesBeyondTheDoubleRangeNeverShowInfinity_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expectedInput");
        QTest::addColumn<QString>("expectedOutput");
        // clang-format off
        QTest::newRow("length_huge") << "Length"
            << "txtIPLength" << "txtOPLength"
            << "1e400" << "10000000" << "2.54E+08";
        // The negative overflow is held at the mirror of the limit, -10000000 inches, which is
        // -2.54E+08 mm.
        QTest::newRow("length_huge_negative") << "Length"
            << "txtIPLength" << "txtOPLength"
            << "-1e400" << "-10000000" << "-2.54E+08";
        // Temperature uses its own absolute-zero rule instead of the mirrored limit.
        QTest::newRow("temperature_huge_negative") << "Temperature"
            << "txtIPtemperature" << "txtOPtemperature"
            << "-1e400" << "-459.67" << "-273.15";
        // Pressure's 1E-60 floor takes any negative value, however large.
        QTest::newRow("pressure_huge_negative") << "Pressure"
            << "txtInPressure" << "txtOutPressure"
            << "-1e400" << "1.00E-60" << "1.01E-57";
        // clang-format on
    }
    void valuesBeyondTheDoubleRangeNeverShowInfinity()
    {
        QFETCH(QString, category);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, pasted);
        QFETCH(QString, expectedInput);
        QFETCH(QString, expectedOutput);
        Converter converter;
        converter.showCategory(category);
        converter.pasteOver(input, pasted);
        QCOMPARE(converter.field(input)->text(), converter.local(expectedInput));
        QCOMPARE(converter.field(output)->text(), converter.local(expectedOutput));
    }

    void unitListsRunTheConversion()
    {
        Converter converter;
        // 1 inch is 2.54 cm; after the input unit becomes Foot, 1 foot is 30.48 cm.
        converter.list("cboOPLength")->setCurrentText("cm");
        QCOMPARE(converter.field("txtOPLength")->text(), converter.local("2.54"));
        converter.list("cboIPLength")->setCurrentText("Foot");
        QCOMPARE(converter.field("txtOPLength")->text(), converter.local("30.48"));
        QCOMPARE(converter.window->model().page(tools::converter::Category::Length).inputUnit,
                 std::string("Foot"));
        // Neither the lists nor the output take typed text.
        QVERIFY(!converter.list("cboIPLength")->isEditable());
        QVERIFY(converter.field("txtOPLength")->isReadOnly());
    }

    void keyboardWalksCategoryInputUnitsOutput()
    {
        Converter converter;
        QComboBox* category = converter.list("ctxt");
        category->setFocus();
        // The focus order follows the row order of each page in the control table; only the Length
        // page is visible, so the other pages' controls are not in the walk.
        const QStringList walk{"txtIPLength", "cboIPLength", "cboOPLength", "txtOPLength"};
        for (const QString& next : walk) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void controlsAreHeardByWhatTheyAre()
    {
        Converter converter;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(converter.list("ctxt"));
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::ComboBox);
        // A combo box is heard by the item it shows, and by the label that names it.
        QCOMPARE(list->text(QAccessible::Value), QString("Length"));
        // The list's accessible name is the spoken text of its row, and its label relation comes
        // from the buddy set on categoryLabel.
        QCOMPARE(converter.list("ctxt")->accessibleName(), QString("Category"));
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.at(0).first->text(QAccessible::Name), QString("Category"));
        QVERIFY(list->childCount() >= 1);
        QAccessibleInterface* items = list->child(0);
        QVERIFY(items);
        // The item view holds one entry per category, with Outgassing Rates last at index 8.
        QCOMPARE(items->childCount(), 9);
        QCOMPARE(items->child(8)->text(QAccessible::Name), QString("Outgassing Rates"));

        QAccessibleInterface* input =
            QAccessible::queryAccessibleInterface(converter.field("txtIPLength"));
        QCOMPARE(input->text(QAccessible::Name), QString("Input"));
        QAccessibleInterface* output =
            QAccessible::queryAccessibleInterface(converter.field("txtOPLength"));
        QCOMPARE(output->text(QAccessible::Name), QString("Output"));
        QVERIFY(output->state().readOnly);
        QAccessibleInterface* unit =
            QAccessible::queryAccessibleInterface(converter.list("cboIPLength"));
        QCOMPARE(unit->text(QAccessible::Value), QString("Inch"));
        // The input unit list is labelled by the From label it is buddied to.
        QCOMPARE(unit->relations(QAccessible::Label).value(0).first->text(QAccessible::Name),
                 QString("From"));

        QAccessibleInterface* window =
            QAccessible::queryAccessibleInterface(converter.window.get());
        // The window's description and the close button's description are kWindowHelp and
        // kCloseHelp.
        QCOMPARE(window->text(QAccessible::Description),
                 QString("The Unit Converter lets you convert values to various other units."));
        QAccessibleInterface* close =
            QAccessible::queryAccessibleInterface(&converter.window->closeButton());
        QCOMPARE(close->text(QAccessible::Name), QString("Close"));
        QCOMPARE(close->text(QAccessible::Description), QString("Close the window."));
    }

    void areaInputShowsItsLimitAsTooltip()
    {
        Converter converter;
        converter.showCategory("Area");
        QSignalSpy tooltips(&converter.channel, &kit::ButlerChannel::tooltipRequested);
        QLineEdit* input = converter.field("txtIPArea");
        const QPointF inside(5, 5);
        // A synthetic enter event carries the point in the field's, the window's and global
        // coordinates.
        QEnterEvent enter(inside, input->mapTo(converter.window.get(), inside),
                          input->mapToGlobal(inside));
        QApplication::sendEvent(input, &enter);
        QCOMPARE(tooltips.count(), 1);
        // The tooltip reaches the channel as the second argument of tooltipRequested.
        QCOMPARE(tooltips.at(0).at(1).toString(), QString("Input data 10000000 max."));
    }

    // Run under a locale whose monetary decimal separator is the comma.
    void commaLocale()
    {
        Converter converter;
        // The checks need a comma separator and are skipped under any other.
        if (converter.window->GetInfo(22) != ",")
            QSKIP("The locale's monetary decimal separator is not a comma.");
        QCOMPARE(converter.field("txtIPLength")->text(), QString("1,0"));
        converter.typeOver("txtIPLength", "1,5");
        QCOMPARE(converter.field("txtIPLength")->text(), QString("1,5"));
        // 1,5 inches are 38,1 mm.
        QCOMPARE(converter.field("txtOPLength")->text(), QString("38,1"));
        // A second separator of either kind is refused.
        QTest::keyClicks(converter.field("txtIPLength"), ",.");
        QCOMPARE(converter.field("txtIPLength")->text(), QString("1,5"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets, the clipboard and accessibility need.
QTEST_MAIN(ConverterWindowTests)
#include "converter_window_tests.moc"
