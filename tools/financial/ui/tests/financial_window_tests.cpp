/*
 * Drives the Financial Toolbox window through Qt Test, with a fresh window for each test and every
 * widget found by object name. The Fin fixture builds the window over a recording toolbox context,
 * runs menu items and then renders, types through the key filter or inserts past it, and clicks.
 * Each test then checks field texts, which pages, results and panels are visible to the window,
 * and the model's mode, fields and panel. Other tests check the emitted signals, the recorded menu
 * and popups, the Butler channel's text and what accessibility reports. Data-driven tests keep
 * their rows in the matching _data slot.
 */
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/financial/ui/financial_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace nuvra;
using tools::financial::FinanceMode;
using tools::financial::FinancePanel;

// The Financial window over a fresh session and menu; shown by the test that needs it shown.
class FinancialWindowTests : public QObject {
    Q_OBJECT

private:
    // Owns the window alongside the base context, whose context, menuItems, popups and channel the
    // tests read back. The window is a member and the context a base, so the window is destroyed
    // before the context it was constructed with.
    struct Fin : shell::ui::testing::RecordingToolboxContext {
        std::unique_ptr<tools::financial::ui::FinancialWindow> window;

        // The window starts unshown; only tests that rely on it being on screen, for hover, popups
        // or mapToGlobal, call show().
        Fin() { window = std::make_unique<tools::financial::ui::FinancialWindow>(context); }
        void show()
        {
            shell::ui::testing::showActive(*window);
        }
        // The helpers below dereference the lookup directly, so every name passed must exist in
        // the window.
        QWidget* child(const QString& name) const { return window->findChild<QWidget*>(name); }
        QLineEdit* field(const QString& name) const { return window->findChild<QLineEdit*>(name); }
        QString text(const QString& name) const { return field(name)->text(); }
        // isVisibleTo asks whether the child would be visible once the window itself is shown, so
        // pages and panels can be checked in tests that never call show().
        bool shown(const QString& name) const { return child(name)->isVisibleTo(window.get()); }
        void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
        // The menu's mode command, then the render that follows every command.
        void choose(const QString& item)
        {
            context.runMenuItem(item.toStdString());
            window->render();
        }
        void type(const QString& name, const QString& keys)
        {
            // Clearing first makes the typed keys the whole value; keyClicks goes through the
            // field's key filter, unlike setText or insert, which other tests use to get past it.
            field(name)->clear();
            QTest::keyClicks(field(name), keys);
        }
    };

private slots:
    void opensInLoanModeWithNoPanel()
    {
        Fin fin;
        // The context holds exactly the Loan item once the window is built.
        QCOMPARE(fin.menuItems, std::vector<std::string>{"mnufinF2"});
        QCOMPARE(fin.window->model().mode(), FinanceMode::Loan);
        // The shared result fields inter and ttl still read 0 below, though their results widget m
        // is hidden.
        QVERIFY(fin.shown("Loan"));
        QVERIFY(fin.shown("mL"));
        QVERIFY(!fin.shown("m"));
        for (const char* panel : {"dlg_i", "dlg_e", "L_cvr"})
            QVERIFY2(!fin.shown(panel), panel);
        QCOMPARE(fin.window->findChild<QAbstractButton*>("modeB")->text(), QString("Loan"));
        for (const char* name : {"txtloan", "txtloanrate", "txt3_Y", "txt3_M", "txt3_D", "monL",
                                 "ttlL", "intL", "txtPrincipal", "txt2time_D", "inter", "ttl"})
            QCOMPARE(fin.text(name), QString("0"));
        QCOMPARE(fin.window->objectName(), QString("fin"));
        QCOMPARE(fin.window->windowTitle(), QString("Financial Toolbox"));
    }

    // Rows give the menu item, the page and results widget that must be the only visible ones, the
    // window height in pixels and the mode button's caption.
    void modeMarkChoosesPageResultsAndHeight_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("results");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("caption");
        // The window ends with its page: 3600 twips for the simple page, 3990 for the others.
        QTest::newRow("simple_interest") << "mnufinF0"
                                         << "SI"
                                         << "m" << 240 << "Simple Interest";
        // At 15 twips to a pixel, 3600 twips is 240 pixels and 3990 twips is 266, the heights
        // these rows expect.
        QTest::newRow("compound_interest") << "mnufinF1"
                                           << "CI"
                                           << "m" << 266 << "Compound Interest";
        QTest::newRow("loan") << "mnufinF2"
                              << "Loan"
                              << "mL" << 266 << "Loan";
    }
    void modeMarkChoosesPageResultsAndHeight()
    {
        QFETCH(QString, item);
        QFETCH(QString, page);
        QFETCH(QString, results);
        QFETCH(int, height);
        QFETCH(QString, caption);
        Fin fin;
        // From another mode, so that every row changes something.
        fin.choose(item == "mnufinF0" ? "mnufinF1" : "mnufinF0");
        fin.choose(item);
        // Exactly one page and one results widget may be visible; the Simple and Compound pages
        // both use m.
        for (const char* each : {"SI", "CI", "Loan"})
            QCOMPARE(fin.shown(each), page == each);
        for (const char* each : {"m", "mL"})
            QCOMPARE(fin.shown(each), results == each);
        QCOMPARE(fin.window->height(), height);
        // The width stays the same in every mode.
        QCOMPARE(fin.window->width(), 300);
        QCOMPARE(fin.window->findChild<QAbstractButton*>("modeB")->text(), caption);
    }

    // Each row pairs the fields to type with their values, in order; frequency is the Nyrs index
    // and is used only for compound rows, and the result fields are compared in order with the
    // expected texts.
    void computeWritesResults_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QStringList>("resultFields");
        QTest::addColumn<QStringList>("results");
        const QStringList loan{"txtloan", "txtloanrate", "txt3_Y", "txt3_M", "txt3_D"};
        const QStringList loanResults{"monL", "ttlL", "intL"};
        const QStringList simple{"txtPrincipal", "txtRate", "txttime_Y", "txttime_M", "txttime_D"};
        const QStringList compound{"txt2principal", "txt2rate", "txt2time_Y", "txt2time_M",
                                   "txt2time_D"};
        const QStringList shared{"inter", "ttl"};
        // Twelve monthly payments of 856.07 make the 10272.84 total, and the 272.84 above the
        // principal is the interest.
        QTest::newRow("loan_10000_at_5_percent_for_a_year")
            << "mnufinF2" << loan << QStringList{"10000", "5", "1", "0", "0"} << 0 << loanResults
            << QStringList{"856.07", "10272.84", "272.84"};
        // 12 × 8791.59 = 105499.08, which shows as 105499.1 in seven significant digits; the
        // interest shows as 5499.1, the total less the 100000 principal.
        QTest::newRow("loan_total_in_seven_digits")
            << "mnufinF2" << loan << QStringList{"100000", "10", "1", "0", "0"} << 0 << loanResults
            << QStringList{"8791.59", "105499.1", "5499.1"};
        // One day is taken as 0.03 months, so the total is 0.03 monthly payments: 0.03 × 334048.1
        // ≈ 10021.44, leaving 21.44 of interest.
        QTest::newRow("loan_of_one_day_is_three_hundredths_of_a_month")
            << "mnufinF2" << loan << QStringList{"10000", "5", "0", "0", "1"} << 0 << loanResults
            << QStringList{"334048.1", "10021.44", "21.44"};
        // 1000 × 12% × 6/12 = 60 of interest.
        QTest::newRow("simple_half_year")
            << "mnufinF0" << simple << QStringList{"1000", "12", "0", "6", "0"} << 0 << shared
            << QStringList{"60", "1060"};
        QTest::newRow("simple_two_years")
            << "mnufinF0" << simple << QStringList{"1000", "10", "2", "0", "0"} << 0 << shared
            << QStringList{"200", "1200"};
        // 1000 × 1.1² = 1210, so 210 of interest.
        QTest::newRow("compound_annually")
            << "mnufinF1" << compound << QStringList{"1000", "10", "2", "0", "0"} << 0 << shared
            << QStringList{"210", "1210"};
        // Index 1 compounds twice a year: 1000 × 1.05² = 1102.5.
        QTest::newRow("compound_half_yearly")
            << "mnufinF1" << compound << QStringList{"1000", "10", "1", "0", "0"} << 1 << shared
            << QStringList{"102.5", "1102.5"};
        // Index 2 compounds quarterly: 1000 × 1.02⁴ = 1082.432…, shown as 1082.43.
        QTest::newRow("compound_quarterly")
            << "mnufinF1" << compound << QStringList{"1000", "8", "1", "0", "0"} << 2 << shared
            << QStringList{"82.43", "1082.43"};
        // Three months make no whole annual period, so the amount stays at the principal and the
        // interest is 0.
        QTest::newRow("compound_quarter_year_annually_has_no_period")
            << "mnufinF1" << compound << QStringList{"1000", "10", "0", "3", "0"} << 0 << shared
            << QStringList{"0", "1000"};
    }
    void computeWritesResults()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, inputs);
        QFETCH(int, frequency);
        QFETCH(QStringList, resultFields);
        QFETCH(QStringList, results);
        Fin fin;
        fin.choose(item);
        for (qsizetype i = 0; i < fields.size(); ++i)
            fin.type(fields[i], inputs[i]);
        // Only the compound page has a frequency list, so it is set only there.
        if (item == "mnufinF1")
            fin.window->findChild<QComboBox*>("Nyrs")->setCurrentIndex(frequency);
        const QString compute = item == "mnufinF0"   ? "cmdSI"
                                : item == "mnufinF1" ? "cmdCI"
                                                     : "cmdLoan";
        fin.click(compute);
        for (qsizetype i = 0; i < resultFields.size(); ++i)
            QCOMPARE(fin.text(resultFields[i]), results[i]);
        // A successful computation leaves no panel and no cover up.
        for (const char* panel : {"dlg_i", "dlg_e", "L_cvr"})
            QVERIFY2(!fin.shown(panel), panel);
    }

    // Each row pairs a good input set, whose result must show first, with a bad set on the same
    // fields that the compute button rejects.
    void failureShowsErrorPanelOverPreviousResults_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("compute");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("good");
        QTest::addColumn<QStringList>("bad");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("cover");
        // A day alone rounds to a term of 0 years.
        QTest::newRow("simple_one_day")
            << "mnufinF0"
            << "cmdSI" << QStringList{"txtPrincipal", "txtRate", "txttime_Y", "txttime_D"}
            << QStringList{"1000", "10", "2", "0"} << QStringList{"1000", "10", "0", "1"} << "inter"
            << "200" << false;
        QTest::newRow("compound_one_day")
            << "mnufinF1"
            << "cmdCI" << QStringList{"txt2principal", "txt2rate", "txt2time_Y", "txt2time_D"}
            << QStringList{"1000", "10", "2", "0"} << QStringList{"1000", "10", "0", "1"} << "inter"
            << "210" << false;
        // A zero rate fails the loan; only the Loan row expects the L_cvr cover over the results.
        QTest::newRow("loan_zero_rate")
            << "mnufinF2"
            << "cmdLoan" << QStringList{"txtloan", "txtloanrate", "txt3_Y", "txt3_D"}
            << QStringList{"10000", "5", "1", "0"} << QStringList{"10000", "0", "1", "0"} << "monL"
            << "856.07" << true;
    }
    void failureShowsErrorPanelOverPreviousResults()
    {
        QFETCH(QString, item);
        QFETCH(QString, compute);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, good);
        QFETCH(QStringList, bad);
        QFETCH(QString, result);
        QFETCH(QString, kept);
        QFETCH(bool, cover);
        Fin fin;
        fin.choose(item);
        for (qsizetype i = 0; i < fields.size(); ++i)
            fin.type(fields[i], good[i]);
        fin.click(compute);
        // Confirms the good inputs worked before the bad ones are typed, so kept is a real earlier
        // result.
        QCOMPARE(fin.text(result), kept);
        for (qsizetype i = 0; i < fields.size(); ++i)
            fin.type(fields[i], bad[i]);
        fin.click(compute);
        QVERIFY(fin.shown("dlg_e"));
        QVERIFY(!fin.shown("dlg_i"));
        QCOMPARE(fin.shown("L_cvr"), cover);
        // The failed computation leaves the earlier result in place rather than clearing it.
        QCOMPARE(fin.text(result), kept);
        // The model records the error panel too, not only the widgets.
        QCOMPARE(fin.window->model().panel(), FinancePanel::Error);
    }

    // Each row sets the field's text, clicks one spinner picture and expects the field's new text.
    void spinnerStepsAndWraps_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Months run from 0 to 12 and wrap in both directions.
        QTest::newRow("loan_months_up_from_12_wraps") << "mnufinF2"
                                                      << "Image33"
                                                      << "txt3_M"
                                                      << "12"
                                                      << "0";
        QTest::newRow("loan_months_down_from_0_wraps") << "mnufinF2"
                                                       << "Image34"
                                                       << "txt3_M"
                                                       << "0"
                                                       << "12";
        // Days run from 0 to 365 and wrap the same way.
        QTest::newRow("loan_days_up_from_365_wraps") << "mnufinF2"
                                                     << "Image35"
                                                     << "txt3_D"
                                                     << "365"
                                                     << "0";
        QTest::newRow("loan_days_down_from_0_wraps") << "mnufinF2"
                                                     << "Image36"
                                                     << "txt3_D"
                                                     << "0"
                                                     << "365";
        // Years stop at 0 going down and have no upper bound going up.
        QTest::newRow("loan_years_down_stops_at_0") << "mnufinF2"
                                                    << "Image32"
                                                    << "txt3_Y"
                                                    << "0"
                                                    << "0";
        QTest::newRow("loan_years_up_has_no_limit") << "mnufinF2"
                                                    << "Image31"
                                                    << "txt3_Y"
                                                    << "99"
                                                    << "100";
        QTest::newRow("simple_months_up") << "mnufinF0"
                                          << "Image3"
                                          << "txttime_M"
                                          << "5"
                                          << "6";
        // An empty field counts as 0, so one step up gives 1.
        QTest::newRow("simple_empty_years_up_counts_from_0") << "mnufinF0"
                                                             << "Image1"
                                                             << "txttime_Y"
                                                             << ""
                                                             << "1";
        QTest::newRow("simple_days_down") << "mnufinF0"
                                          << "Image6"
                                          << "txttime_D"
                                          << "30"
                                          << "29";
        QTest::newRow("compound_years_down") << "mnufinF1"
                                             << "Image22"
                                             << "txt2time_Y"
                                             << "3"
                                             << "2";
        QTest::newRow("compound_days_up_from_365_wraps") << "mnufinF1"
                                                         << "Image25"
                                                         << "txt2time_D"
                                                         << "365"
                                                         << "0";
    }
    void spinnerStepsAndWraps()
    {
        QFETCH(QString, item);
        QFETCH(QString, spinner);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Fin fin;
        fin.show();
        fin.choose(item);
        // setText skips the key filter, so any starting text, even an empty one, can be placed.
        fin.field(field)->setText(before);
        fin.click(spinner);
        QCOMPARE(fin.text(field), after);
    }

    // Each row gives a page's clear button, the fields to fill, the information panel's expected
    // top in pixels and whether the Loan cover shows.
    void clearShowsInformationPanelOverResults_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("cover");
        // Centred on the results, 10 twips lower: 670 twips over the shared results, 865 over
        // the Loan results.
        QTest::newRow("simple") << "mnufinF0"
                                << "cmdC1" << QStringList{"txtPrincipal", "txtRate", "txttime_Y"}
                                << 45 << false;
        QTest::newRow("compound") << "mnufinF1"
                                  << "cmdC2"
                                  << QStringList{"txt2principal", "txt2rate", "txt2time_M"} << 45
                                  << false;
        // 865 twips at 15 to a pixel is about 57.7, giving 58; the shared results' 670 twips gives
        // about 44.7, so 45.
        QTest::newRow("loan") << "mnufinF2"
                              << "cmdC3" << QStringList{"txtloan", "txtloanrate", "txt3_D"} << 58
                              << true;
    }
    void clearShowsInformationPanelOverResults()
    {
        QFETCH(QString, item);
        QFETCH(QString, clear);
        QFETCH(QStringList, fields);
        QFETCH(int, top);
        QFETCH(bool, cover);
        Fin fin;
        fin.choose(item);
        // Typing 42 first makes the clear observable.
        for (const QString& name : fields)
            fin.type(name, "42");
        fin.click(clear);
        // Cleared fields read 0, not empty.
        for (const QString& name : fields)
            QCOMPARE(fin.text(name), QString("0"));
        QVERIFY(fin.shown("dlg_i"));
        QVERIFY(!fin.shown("dlg_e"));
        QCOMPARE(fin.child("dlg_i")->y(), top);
        QCOMPARE(fin.child("dlg_i")->x(), 0);
        QCOMPARE(fin.shown("L_cvr"), cover);
    }

    // The panel goes with the results of the mode shown, and a computed result puts it away.
    void panelFollowsTheModeUntilAResult()
    {
        Fin fin;
        // No mode is chosen first, because the window opens in Loan mode.
        fin.click("cmdC3");
        QCOMPARE(fin.child("dlg_i")->y(), 58);
        QVERIFY(fin.shown("L_cvr"));
        // Switching mode moves the open panel onto the shared results and drops the Loan cover.
        fin.choose("mnufinF0");
        QVERIFY(fin.shown("dlg_i"));
        QCOMPARE(fin.child("dlg_i")->y(), 45);
        QVERIFY(!fin.shown("L_cvr"));
        fin.choose("mnufinF2");
        QVERIFY(fin.shown("L_cvr"));
        fin.type("txtloan", "10000");
        fin.type("txtloanrate", "5");
        fin.type("txt3_Y", "1");
        // The same inputs that give 856.07 in computeWritesResults; the result puts away the panel
        // and the cover.
        fin.click("cmdLoan");
        for (const char* panel : {"dlg_i", "dlg_e", "L_cvr"})
            QVERIFY2(!fin.shown(panel), panel);
        QCOMPARE(fin.text("monL"), QString("856.07"));
    }

    void fieldsTakeDigitsAndBackspaceOnly_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("page");
        QTest::newRow("simple_principal") << "mnufinF0"
                                          << "txtPrincipal"
                                          << "SI";
        QTest::newRow("compound_rate") << "mnufinF1"
                                       << "txt2rate"
                                       << "CI";
        QTest::newRow("loan_days") << "mnufinF2"
                                   << "txt3_D"
                                   << "Loan";
    }
    void fieldsTakeDigitsAndBackspaceOnly()
    {
        QFETCH(QString, item);
        QFETCH(QString, field);
        QFETCH(QString, page);
        Fin fin;
        fin.show();
        fin.choose(item);
        // The letter is dropped, so 12a3 becomes 123.
        fin.type(field, "12a3");
        QCOMPARE(fin.text(field), QString("123"));
        // Minus, point, exponent, space and comma are all refused; only the 5 gets in.
        QTest::keyClicks(fin.field(field), "-.5e ,");
        QCOMPARE(fin.text(field), QString("1235"));
        // Backspace passes the filter and removes the last digit.
        QTest::keyClick(fin.field(field), Qt::Key_Backspace);
        QCOMPARE(fin.text(field), QString("123"));
        // The model holds the filtered text as typed, in the fields of the page's mode.
        const FinanceMode mode = page == "SI"   ? FinanceMode::SimpleInterest
                                 : page == "CI" ? FinanceMode::CompoundInterest
                                                : FinanceMode::Loan;
        const auto& fields = fin.window->model().fields(mode);
        // Each row's field maps to the model member for that input.
        const std::string& held = field == "txtPrincipal" ? fields.principal
                                  : field == "txt2rate"   ? fields.rate
                                                          : fields.days;
        QCOMPARE(held, std::string("123"));
    }

    // Pasted text goes around the key filter; a computation reads its leading number.
    void pastedTextIsReadByItsLeadingNumber()
    {
        Fin fin;
        fin.show();
        fin.choose("mnufinF0");
        // insert, like a paste, is not filtered, so the letters stay in the field.
        fin.field("txtPrincipal")->clear();
        fin.field("txtPrincipal")->insert("7abc");
        QCOMPARE(fin.text("txtPrincipal"), QString("7abc"));
        QGuiApplication::clipboard()->setText("10%");
        fin.field("txtRate")->selectAll();
        // paste replaces the selected text with the clipboard's 10%.
        fin.field("txtRate")->paste();
        QCOMPARE(fin.text("txtRate"), QString("10%"));
        fin.type("txttime_Y", "1");
        fin.click("cmdSI");
        // Only the leading numbers count: 7 at 10% for 1 year gives 0.7 of interest and 7.7 in
        // all.
        QCOMPARE(fin.text("inter"), QString("0.7"));
        QCOMPARE(fin.text("ttl"), QString("7.7"));
    }

    // Each row inserts, past the key filter, values whose results cannot be shown; the row names
    // tell which precision each one exceeds.
    void hugePastedNumbersShowTheErrorPanel_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("compute");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("loan_principal_beyond_single_precision")
            << "mnufinF2"
            << "cmdLoan" << QStringList{"txtloan", "txtloanrate", "txt3_Y"}
            << QStringList{"1e300", "5", "1"};
        QTest::newRow("simple_interest_beyond_double_precision")
            << "mnufinF0"
            << "cmdSI" << QStringList{"txtPrincipal", "txtRate", "txttime_Y"}
            << QStringList{"1e300", "999999999999999", "1"};
        QTest::newRow("simple_principal_beyond_double_precision")
            << "mnufinF0"
            << "cmdSI" << QStringList{"txtPrincipal", "txtRate", "txttime_Y"}
            << QStringList{"1e999", "5", "1"};
        QTest::newRow("compound_amount_beyond_double_precision")
            << "mnufinF1"
            << "cmdCI" << QStringList{"txt2principal", "txt2rate", "txt2time_Y"}
            << QStringList{"1e300", "100", "1000"};
    }
    void hugePastedNumbersShowTheErrorPanel()
    {
        QFETCH(QString, item);
        QFETCH(QString, compute);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, inputs);
        Fin fin;
        fin.choose(item);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            fin.field(fields[i])->clear();
            fin.field(fields[i])->insert(inputs[i]);
            // Confirms nothing was filtered out on the way in.
            QCOMPARE(fin.text(fields[i]), inputs[i]);
        }
        fin.click(compute);
        QVERIFY(fin.shown("dlg_e"));
        // All five result fields, from both result sets, keep their initial 0.
        for (const char* result : {"inter", "ttl", "intL", "ttlL", "monL"}) {
            QCOMPARE(fin.text(result), QString("0"));
        }
    }

    void loanComputedOnlyAfterALoanResult()
    {
        Fin fin;
        QSignalSpy computed(fin.window.get(), &tools::financial::ui::FinancialWindow::loanComputed);
        // A click with the opening zero fields emits nothing.
        fin.click("cmdLoan");
        QCOMPARE(computed.count(), 0);
        fin.choose("mnufinF0");
        fin.type("txtPrincipal", "1000");
        fin.type("txtRate", "10");
        fin.type("txttime_Y", "1");
        fin.click("cmdSI");
        QCOMPARE(fin.text("inter"), QString("100"));
        // A simple-interest result does not count as a loan result.
        QCOMPARE(computed.count(), 0);
        fin.choose("mnufinF2");
        fin.type("txtloan", "10000");
        fin.type("txtloanrate", "5");
        fin.type("txt3_Y", "1");
        fin.click("cmdLoan");
        // One successful loan computation emits exactly once, and the model keeps the typed
        // principal.
        QCOMPARE(computed.count(), 1);
        QCOMPARE(fin.window->model().fields(FinanceMode::Loan).principal, std::string("10000"));
    }

    void plotMortgageAsksForTheSchedule()
    {
        Fin fin;
        QSignalSpy plot(fin.window.get(),
                        &tools::financial::ui::FinancialWindow::plotMortgageRequested);
        // The click only asks for the schedule, once per click.
        fin.click("cmdMort");
        QCOMPARE(plot.count(), 1);
    }

    // The program's reset forgets the fields, the results and the panel; the mode stays.
    void resetForgetsWhatTheUserDid()
    {
        Fin fin;
        fin.choose("mnufinF1");
        fin.type("txt2principal", "1000");
        fin.type("txt2rate", "10");
        fin.type("txt2time_Y", "2");
        fin.click("cmdCI");
        // A zero rate makes the second computation fail, so the error panel is up before the
        // reset.
        fin.type("txt2rate", "0");
        fin.click("cmdCI");
        QVERIFY(fin.shown("dlg_e"));
        fin.window->resetEverything();
        for (const char* name : {"txt2principal", "txt2rate", "txt2time_Y", "inter", "ttl"})
            QCOMPARE(fin.text(name), QString("0"));
        QVERIFY(!fin.shown("dlg_e"));
        // The CI page stays, because the mode is kept.
        QVERIFY(fin.shown("CI"));
    }

    void modeButtonOpensTheFinancialMenuUnderIt()
    {
        Fin fin;
        fin.show();
        fin.click("modeB");
        // Exactly one popup is recorded, and it is the Financial menu.
        QCOMPARE(fin.popups.size(), std::size_t(1));
        QCOMPARE(fin.popups[0].which, shell::MenuPopup::Financial);
        // 130 and 510 twips from the window's top-left corner.
        QCOMPARE(fin.popups[0].at, fin.window->mapToGlobal(QPoint(9, 34)));
    }

    void tooltipsAtFirstShowAndOverLabels()
    {
        Fin fin;
        // The spy is made before show so that the first-show tooltip is caught.
        QSignalSpy tips(&fin.channel, &kit::ButlerChannel::tooltipRequested);
        fin.show();
        // The first show asks for one tooltip, over the mode button.
        QCOMPARE(tips.count(), 1);
        QCOMPARE(tips[0][0].value<QWidget*>(), fin.child("modeB"));
        QCOMPARE(tips[0][1].toString(), QString("Switch b/w Modes"));
        fin.window->hide();
        fin.window->show();
        // Showing the window again does not repeat the request.
        QCOMPARE(tips.count(), 1);

        // The tooltip follows the pointer over a label picture.
        QTest::mouseMove(fin.child("Image7"), QPoint(5, 5));
        QVERIFY(tips.count() > 1);
        QCOMPARE(tips.last()[0].value<QWidget*>(), fin.child("Image7"));
        QCOMPARE(tips.last()[1].toString(), QString("Loan Principle"));
        // The Butler text is the label's help and ends with a full stop, which the tooltip does
        // not.
        QCOMPARE(fin.channel.lastText(), QString("Loan Principle."));
        QTest::mouseMove(fin.child("imgMl"), QPoint(5, 5));
        QCOMPARE(tips.last()[1].toString(), QString("Montly Payment"));
        QCOMPARE(fin.channel.lastText(), QString("Monthly Payment."));
    }

    // Every button is pressable, named and described by the help the Butler bar shows over it.
    void everyControlIsPressableAndDescribed()
    {
        Fin fin;
        fin.show();
        // Buttons already checked on an earlier page are skipped, so controls shared across pages,
        // such as modeB, count once.
        QStringList checked;
        for (const char* item : {"mnufinF0", "mnufinF1", "mnufinF2"}) {
            fin.choose(item);
            for (auto* button : fin.window->findChildren<QAbstractButton*>()) {
                // Only buttons visible on the current page are examined.
                if (!button->isVisible() || checked.contains(button->objectName()))
                    continue;
                const QString name = button->objectName();
                QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
                QVERIFY2(!control->text(QAccessible::Name).isEmpty(), qPrintable(name));
                QVERIFY2(control->actionInterface() &&
                             control->actionInterface()->actionNames().contains(
                                 QAccessibleActionInterface::pressAction()),
                         qPrintable(name));
                // Blanking the Butler text first proves that this hover is what wrote the help.
                fin.channel.ShowButlerText("");
                QTest::mouseMove(button, QPoint(3, 3));
                QVERIFY2(!fin.channel.lastText().isEmpty(), qPrintable(name));
                // The accessible description is the same text the Butler bar shows.
                QCOMPARE(control->text(QAccessible::Description), fin.channel.lastText());
                checked << name;
            }
        }
        // Six spinners, compute and clear on each page, Plot Mortgage, the mode button and the
        // close button.
        QCOMPARE(checked.size(), 3 * 8 + 3);

        // Joins a control's name and description as "name | description" so that one comparison
        // checks both.
        const auto describe = [&](const char* name) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(fin.child(name));
            return control->text(QAccessible::Name) + " | " +
                   control->text(QAccessible::Description);
        };
        QCOMPARE(describe("Image31"), QString("Years up | Loan Term."));
        QCOMPARE(describe("Image4"), QString("Months down | Interest Term."));
        QCOMPARE(describe("modeB"), QString("Loan | Switch between various financial functions."));
        QCOMPARE(describe("but"), QString("Close | Close the window."));
        QCOMPARE(describe("txtloan"), QString("Principal | Loan Principle."));
        QCOMPARE(describe("txt2rate"), QString("Rate | Interest Rate."));
        QCOMPARE(describe("txttime_D"), QString("Days | Interest Term."));
        QCOMPARE(describe("monL"), QString("Monthly payment | Monthly Payment."));
        QCOMPARE(describe("ttlL"),
                 QString("Total payment | Total Interest (including Principle)."));
        QCOMPARE(describe("ttl"), QString("Total | Total Amount (including Principle)."));
        // A list is heard by its value and the label that names it.
        QAccessibleInterface* frequency = QAccessible::queryAccessibleInterface(fin.child("Nyrs"));
        QCOMPARE(frequency->text(QAccessible::Value), QString("Anually"));
        QCOMPARE(frequency->text(QAccessible::Description), QString("Interest Frequency."));
        // The list has exactly one label relation, to the Frequency label.
        const auto labels = frequency->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QString("Frequency"));

        QAccessibleInterface* yearsUp = QAccessible::queryAccessibleInterface(fin.child("Image31"));
        // Pressing through accessibility acts like a click on the years-up spinner; QTRY_COMPARE
        // retries until the text matches or its timeout passes.
        yearsUp->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(fin.text("txt3_Y"), QString("1"));
    }
};

// QTEST_MAIN provides main and runs each private slot, feeding each test from its _data slot.
QTEST_MAIN(FinancialWindowTests)
#include "financial_window_tests.moc"
