/*
 * Drives the Mortgage window through a test fixture that owns a Financial toolbox, hands the
 * window a provider callback for that toolbox, and shows the window active. Tests then check the
 * amortisation table the window builds, its cover, its calendar, its export and copy, and what
 * assistive tools read. Tests change the toolbox's loan fields and then click the reload button or
 * wait for a queued refresh, then read the table's model cell by cell. Every expected amount
 * depends on the US-English default locale set once before any test runs, so dates read
 * month/day/year and money has a dollar sign and comma grouping.
 */
#include "art/kit/calendar_control.h"
#include "shell/ui/tests/recording_toolbox_context.h"
#include "shell/ui/tests/show_window.h"
#include "tools/calendar/calendar_geometry.h"
#include "tools/calendar/calendar_model.h"
#include "tools/financial/financial_toolbox.h"
#include "tools/mortgage/ui/mortgage_window.h"
#include "tools/mortgage/ui/schedule_table_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace nuvra;
using tools::calendar::Date;
using tools::financial::FinanceMode;

// The Mortgage window over a fresh program context and a Financial toolbox's model that the
// test opens, closes and fills; amounts in the US form.
class MortgageWindowTests : public QObject {
    Q_OBJECT

private:
    // Inherits the recording program context, whose context member the window is built over;
    // window is declared last, so it is destroyed before the toolbox its provider points at.
    struct Mortgage : shell::ui::testing::RecordingToolboxContext {
        tools::financial::FinancialToolbox finance;
        bool financeOpen = true;
        std::unique_ptr<tools::mortgage::ui::MortgageWindow> window;

        // Sets the loan before building the window, so the first table already shows it; the
        // defaults (10000 at 12 over 0 years and 12 months) give the fourteen-row table most tests
        // check.
        explicit Mortgage(Date today, const char* principal = "10000", const char* rate = "12",
                          const char* years = "0", const char* months = "12")
        {
            setLoan(principal, rate, years, months);
            window = std::make_unique<tools::mortgage::ui::MortgageWindow>(
                context,
                [this]() -> const tools::financial::FinancialToolbox* {
                    return financeOpen ? &finance : nullptr;
                },
                today);
            shell::ui::testing::showActive(*window);
        }
        // Writes the five Loan text fields as given, without parsing, so rows can feed letters or
        // huge or negative values; days defaults to 0.
        void setLoan(const char* principal, const char* rate, const char* years,
                     const char* months, const char* days = "0")
        {
            auto& loan = finance.fields(FinanceMode::Loan);
            loan.principal = principal;
            loan.rate = rate;
            loan.years = years;
            loan.months = months;
            loan.days = days;
        }
        QTableView& table() const { return window->table(); }
        int rows() const { return table().model()->rowCount(); }
        // Reads the model's display text, so it sees formatted values such as $888.49 rather than
        // the numbers behind them.
        QString cell(int row, int column) const
        {
            return table().model()->index(row, column).data().toString();
        }
        QString field(const char* name) const
        {
            return window->findChild<QLineEdit*>(name)->text();
        }
        QWidget* child(const char* name) const { return window->findChild<QWidget*>(name); }
        void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    };

private slots:
    // Fixes the default locale to English (United States) before any test, which is what makes
    // dates read 01/15/2009 and amounts read $9,211.51.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void opensWithTheLoanOfTheFinancialToolbox()
    {
        Mortgage m(Date{2009, 1, 15});
        QCOMPARE(m.window->windowTitle(), QString("Mortgage"));
        QCOMPARE(m.field("txtPrincipal"), QString("10000"));
        QCOMPARE(m.field("txtMonths"), QString("12"));
        QCOMPARE(m.field("txtRate"), QString("12"));
        QVERIFY(!m.window->coverShown());
        QCOMPARE(m.rows(), 14); // twelve payments, one year's totals, the totals
        QCOMPARE(m.table().model()->headerData(0, Qt::Horizontal).toString(), QString("Date"));
        QCOMPARE(m.table().model()->headerData(5, Qt::Horizontal).toString(),
                 QString("Balance"));
        QCOMPARE(m.cell(0, 0), QString("01/15/2009"));
        QCOMPARE(m.cell(0, 2), QString("$888.49"));
        // At 12 a year the monthly rate is 1%, so the first interest is 10000 × 0.01 = $100.00 and
        // the balance falls by 888.49 − 100.00 to $9,211.51.
        QCOMPARE(m.cell(0, 3), QString("$100.00"));
        QCOMPARE(m.cell(0, 5), QString("$9,211.51"));
        QCOMPARE(m.cell(11, 0), QString("12/15/2009"));
        // The last payment is $888.47, not $888.49 like the others, and it leaves the balance at
        // exactly $0.00.
        QCOMPARE(m.cell(11, 2), QString("$888.47"));
        QCOMPARE(m.cell(11, 5), QString("$0.00"));
        QCOMPARE(m.cell(12, 0), QString("Year Totals"));
        QCOMPARE(m.cell(12, 2), QString("$10,661.86"));
        QCOMPARE(m.cell(13, 1), QString("Totals"));
        QCOMPARE(m.cell(13, 2), QString("$10,661.86"));
        // Total interest is total paid less principal: 10661.86 − 10000 = 661.86; the totals row
        // leaves the Applied column empty.
        QCOMPARE(m.cell(13, 3), QString("$661.86"));
        QCOMPARE(m.cell(13, 4), QString());
    }

    void startInNovemberRunsIntoTheNextYear()
    {
        Mortgage m(Date{2009, 11, 30}, "1000", "6", "0", "3");
        // Three payments from November give 2009's two, its Year Totals, 2010's one, its Year
        // Totals and the grand Totals: 3 + 2 + 1 = 6 rows.
        QCOMPARE(m.rows(), 6);
        // The grand totals row has an empty date; its label sits in the Number column instead.
        const QStringList dates{"11/30/2009", "12/30/2009", "Year Totals", "01/30/2010",
                                "Year Totals", ""};
        for (int row = 0; row < m.rows(); ++row)
            QCOMPARE(m.cell(row, 0), dates[row]);
        QCOMPARE(m.cell(5, 1), QString("Totals"));
        // Row 3 is the third and last payment, in January 2010.
        QCOMPARE(m.cell(3, 2), QString("$336.68"));
    }

    void coverWhenNothingCanBePlotted_data()
    {
        QTest::addColumn<bool>("financeOpen");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("months");
        // Each row is either a loan the window cannot plot or a closed toolbox; every row starts
        // from the same valid first table, so the cover is checked over it.
        QTest::newRow("financial_toolbox_closed") << false << "10000" << "12" << "0" << "12";
        QTest::newRow("zero_principal") << true << "0" << "12" << "0" << "12";
        QTest::newRow("zero_rate") << true << "10000" << "0" << "0" << "12";
        QTest::newRow("zero_months") << true << "10000" << "12" << "0" << "0";
        QTest::newRow("letters") << true << "abc" << "x" << "y" << "z";
        QTest::newRow("principal_beyond_the_currency") << true << "1e300" << "12" << "0" << "12";
        QTest::newRow("months_beyond_the_longest_loan") << true << "10000" << "12" << "99999"
                                                        << "0";
        QTest::newRow("negative_months") << true << "10000" << "12" << "-5" << "0";
    }
    void coverWhenNothingCanBePlotted()
    {
        QFETCH(bool, financeOpen);
        QFETCH(QString, principal);
        QFETCH(QString, rate);
        QFETCH(QString, years);
        QFETCH(QString, months);
        Mortgage m(Date{2009, 1, 15});
        // Kept to show that a failed reload leaves the earlier table's values in place.
        const QString before = m.cell(11, 2);
        m.financeOpen = financeOpen;
        // setLoan takes const char*, so the row's strings become Latin-1 byte arrays held in
        // locals whose buffers outlive the call.
        const QByteArray p = principal.toLatin1(), r = rate.toLatin1(), y = years.toLatin1(),
                         mo = months.toLatin1();
        m.setLoan(p.constData(), r.constData(), y.constData(), mo.constData());
        // Reload reads the toolbox again through the provider, which may now return null.
        m.click("cmdReload");
        QVERIFY(m.window->coverShown());
        QVERIFY(m.child("cover")->isVisible());
        QCOMPARE(m.child("cover")->accessibleDescription(), QString("Table couldn't be plotted."));
        // The previous table stays under the cover.
        QCOMPARE(m.rows(), 14);
        QCOMPARE(m.cell(11, 2), before);
        // Input out of range, such as 1e300, must not show in the fields as infinity or
        // not-a-number text in any letter case.
        for (const char* name : {"txtPrincipal", "txtMonths", "txtRate"}) {
            QVERIFY(!m.field(name).contains("inf", Qt::CaseInsensitive));
            QVERIFY(!m.field(name).contains("nan", Qt::CaseInsensitive));
        }
        // A loan that can be plotted takes the cover away again.
        m.financeOpen = true;
        // One year and no months is a plottable twelve-month loan, so this reload must take the
        // cover away.
        m.setLoan("10000", "12", "1", "0");
        m.click("cmdReload");
        QVERIFY(!m.window->coverShown());
    }

    void refreshRunsAfterTheQueuedEvents()
    {
        Mortgage m(Date{2009, 1, 15});
        m.setLoan("20000", "12", "0", "24");
        // refreshSoon queues the refresh instead of running it: straight after the call the field
        // still shows 10000, and QTRY_COMPARE spins the event loop until the new loan shows.
        m.window->refreshSoon();
        QCOMPARE(m.field("txtPrincipal"), QString("10000"));
        QTRY_COMPARE(m.field("txtPrincipal"), QString("20000"));
        QCOMPARE(m.field("txtMonths"), QString("24"));
        // 24 payments from January cover two calendar years, so there are two Year Totals rows and
        // one Totals row, 27 rows in all.
        QCOMPARE(m.rows(), 24 + 2 + 1);
    }

    void calendarToggleWidensTheWindow()
    {
        Mortgage m(Date{2009, 1, 15});
        QVERIFY(!m.window->calendarShown());
        // Widths are compared after multiplying by 15: 6195 / 15 = 413 pixels with the calendar
        // hidden and 9150 / 15 = 610 with it shown.
        QCOMPARE(m.window->width() * 15, 6195);
        m.click("calToggle");
        QVERIFY(m.window->calendarShown());
        QCOMPARE(m.window->width() * 15, 9150);
        // The right-hand panel follows the width: it sits at 9030 / 15 = 602 pixels when open and
        // 6075 / 15 = 405 when closed, 8 pixels in from the right edge both times.
        QCOMPARE(m.child("right")->x() * 15, 9030);
        QVERIFY(qobject_cast<QAbstractButton*>(m.child("calToggle"))->isChecked());
        m.click("calToggle");
        QVERIFY(!m.window->calendarShown());
        QCOMPARE(m.window->width() * 15, 6195);
        QCOMPARE(m.child("right")->x() * 15, 6075);
    }

    void dayClickRedatesTheTable()
    {
        Mortgage m(Date{2009, 1, 15});
        m.click("calToggle");
        kit::CalendarControl& calendar = m.window->calendar();
        // Rebuilds January 2009 and the geometry for the control's current size to find where day
        // 20 is drawn; the layout here must match the control's, or the computed centre could land
        // on another day.
        tools::calendar::CalendarModel model(Date{2009, 1, 15}, 1);
        tools::calendar::CalendarLayout layout;
        layout.lineStyle = 3;
        layout.borderStyle = 0;
        const auto geometry =
            tools::calendar::computeGeometry(calendar.width(), calendar.height(), layout);
        const auto& cell = geometry.cell(model.cellOfDay(20));
        // Clicks the centre of day 20's cell; the table then starts on the 20th and keeps that day
        // in every later month.
        QTest::mouseClick(&calendar, Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        QCOMPARE(m.cell(0, 0), QString("01/20/2009"));
        QCOMPARE(m.cell(11, 0), QString("12/20/2009"));
    }

    void exportsEveryRowAsCsv()
    {
        Mortgage m(Date{2009, 1, 15});
        QTemporaryDir folder;
        const QString path = folder.filePath("loan.csv");
        const QString status = m.window->exportCsv(path);
        // The status names only the file, not the folder, and counts all fourteen table rows.
        QCOMPARE(status, QString("Exported 14 rows to loan.csv."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        QCOMPARE(lines.size(), 16); // the header, fourteen rows and the end of the last line
        QCOMPARE(lines[0], QString("Date,Number,Payment,Interest,Applied,Balance"));
        // Fields that hold a comma, such as $9,211.51, are quoted so the comma doesn't split the
        // field; $888.49 needs no quotes.
        QCOMPARE(lines[1], QString("01/15/2009,1,$888.49,$100.00,$788.49,\"$9,211.51\""));
        // The totals row keeps its empty Date, Applied and Balance cells as empty fields between
        // commas.
        QCOMPARE(lines[14], QString(",Totals,\"$10,661.86\",$661.86,,"));

        // A folder cannot take the file: the window says so and nothing else changes.
        const QString refused = m.window->exportCsv(folder.path());
        QVERIFY(refused.startsWith("Couldn't export"));
        QCOMPARE(m.child("lblStatus")->property("text").toString(), refused);
    }

    void copiesTheSelectedRows()
    {
        Mortgage m(Date{2009, 1, 15});
        // With nothing selected there is nothing to copy, and the call returns false.
        QVERIFY(!m.window->copySelectedRows());
        m.table().selectRow(1);
        // Row 0 is selected after row 1, yet the clipboard lists row 0 first, so the copy follows
        // table order, not selection order.
        m.table().selectionModel()->select(m.table().model()->index(0, 0),
                                           QItemSelectionModel::Select |
                                               QItemSelectionModel::Rows);
        m.table().setFocus();
        // Cleared first, so the comparison can't pass on text left over from earlier.
        QGuiApplication::clipboard()->clear();
        // Ctrl+C on the focused table does the copy; each row becomes its six cells joined by tabs
        // and ended by a newline.
        QTest::keyClick(&m.table(), Qt::Key_C, Qt::ControlModifier);
        // Row 2's interest is 1% of 9,211.51, rounded to 92.12, so 888.49 − 92.12 = $796.37 is
        // applied and the balance falls to $8,415.14.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("01/15/2009\t1\t$888.49\t$100.00\t$788.49\t$9,211.51\n"
                         "02/15/2009\t2\t$888.49\t$92.12\t$796.37\t$8,415.14\n"));
    }

    void longestLoanOpensAndScrollsToItsEnd()
    {
        Mortgage m(Date{2009, 1, 15}, "250000", "6", "0", "32767");
        QElapsedTimer shown;
        shown.start();
        m.click("cmdReload");
        // 32767 payments from January span 2730 whole years plus 7 months, which gives 2731 Year
        // Totals rows plus one Totals row.
        QCOMPARE(m.rows(), 32767 + 2731 + 1);
        m.table().scrollToBottom();
        // Lets the scroll take effect before the scroll bar is read.
        QCoreApplication::processEvents();
        QCOMPARE(m.table().verticalScrollBar()->value(), m.table().verticalScrollBar()->maximum());
        QCOMPARE(m.cell(m.rows() - 1, 1), QString("Totals"));
        // Counting back from the end: Totals, then the last Year Totals, then the final payment,
        // numbered 32767, which leaves the balance at $0.00.
        QCOMPARE(m.cell(m.rows() - 3, 1), QString("32767"));
        QCOMPARE(m.cell(m.rows() - 3, 5), QString("$0.00"));
        // The time is only logged; no limit is asserted.
        qInfo("longest schedule built and scrolled in %lld ms", shown.elapsed());
    }

    void listenersReadTheWindow()
    {
        Mortgage m(Date{2009, 1, 15});
        // Reads the table the way an assistive tool does, through Qt's accessibility interfaces
        // rather than the widget.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&m.table());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("Amortisation schedule"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 14);
        QCOMPARE(cells->columnCount(), 6);
        QCOMPARE(cells->columnDescription(2), QString("Payment"));
        QCOMPARE(cells->cellAt(11, 2)->text(QAccessible::Name), QString("$888.47"));

        // Each button, found by object name, must have a non-empty name, exactly this description,
        // and a press or toggle action.
        const std::pair<const char*, const char*> buttons[] = {
            {"cmdReload", "Re-Plot the Table with current values."},
            {"calToggle", "Toggle Calendar."},
            {"but", "Close the window."}};
        for (const auto& [name, description] : buttons) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(m.child(name));
            QVERIFY2(button, name);
            QVERIFY2(!button->text(QAccessible::Name).isEmpty(), name);
            QCOMPARE(button->text(QAccessible::Description), QString(description));
            // The calendar's toggle is a check box, which listeners toggle.
            const QStringList actions = button->actionInterface()->actionNames();
            QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction()) ||
                         actions.contains(QAccessibleActionInterface::toggleAction()),
                     name);
        }
        // Each field's spoken name differs from its object name, and its accessible value must
        // equal the text the field shows.
        for (const auto& [name, spoken] : {std::pair{"txtPrincipal", "Principal"},
                                           std::pair{"txtMonths", "Months"},
                                           std::pair{"txtRate", "Rate"}}) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(m.child(name));
            QCOMPARE(field->text(QAccessible::Name), QString(spoken));
            QCOMPARE(field->text(QAccessible::Value), m.field(name));
        }
    }
};

// Generates main, which creates the application object widgets need and runs each test slot in
// turn.
QTEST_MAIN(MortgageWindowTests)
#include "mortgage_window_tests.moc"
