/*
 * A Qt Test suite for kit::CalendarControl. Each test builds a Calendar fixture, which shows the
 * control in a host window, gives it focus and logs its DateChange and DayClick signals in raised.
 * The test then drives the control with mouse clicks, key presses, menu choices, text and
 * accessibility actions. It checks the date, the signals, the menus, the size, the accessible tree
 * or the rendered pixels. Click points come from cal::computeGeometry fed with the control's own
 * layout settings, so they land in the rectangles the control lays out.
 */
#include "art/kit/calendar_control.h"
#include "tools/calendar/calendar_geometry.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace nuvra;
namespace cal = nuvra::tools::calendar;

// Lets cal::Date travel through QVariant, which the data columns and QFETCH need.
Q_DECLARE_METATYPE(cal::Date)

namespace {

// What assistive technology was told: the event, and the name of the part it is about.
struct Told {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
// Filled by recordTold only while aKeyMoveFocusesTheNewDay has it installed as the update handler;
// that test clears it first.
QList<Told> s_told;

void recordTold(QAccessibleEvent* event)
{
    QString name;
    // A child index of 0 or more means the event is about one part of the control, and that part's
    // name is kept. Other events are logged with an empty name.
    if (event->child() >= 0) {
        if (QAccessibleInterface* part = event->accessibleInterface())
            name = part->text(QAccessible::Name);
    }
    s_told.append({event->type(), event->object(), name});
}

} // namespace

// The calendar as the mortgage window sets it up: flat lines, no border, the tinted focus box,
// Sunday first, 189 by 200 pixels, focused in an active window.
class CalendarControlTests : public QObject {
    Q_OBJECT

private:
    // The host is a member and the control is parented to it, so the control is destroyed with the
    // fixture at the end of each test.
    struct Calendar {
        QWidget host;
        kit::CalendarControl* control;
        QStringList raised; // the events in the order they came

        explicit Calendar(cal::Date date)
        {
            host.resize(230, 240);
            control = new kit::CalendarControl(&host);
            control->setObjectName("calCalendar");
            control->setAccessibleName("First payment");
            control->setLineStyle(3);
            control->setBorderStyle(0);
            control->setFocusStyle(2);
            control->setFirstDayOfWeek(1);
            QFont font("DejaVu Sans");
            font.setPointSizeF(8.25);
            control->setFont(font);
            QFont active = font;
            active.setPointSizeF(11.25);
            active.setBold(true);
            control->setActiveDayFont(active);
            QFont monthName = font;
            monthName.setBold(true);
            control->setMonthNameFont(monthName);
            control->setGeometry(12, 12, 189, 200);
            control->setDate(date);
            // host is the connection context, which ties the connections to the fixture's
            // lifetime.
            QObject::connect(control, &kit::CalendarControl::DateChange, &host,
                             [this] { raised << "DateChange"; });
            QObject::connect(control, &kit::CalendarControl::DayClick, &host,
                             [this] { raised << "DayClick"; });
            host.show();
            host.activateWindow();
            // The wait's result is discarded. Focus is set after activation so the tests' key
            // presses reach the control.
            static_cast<void>(QTest::qWaitForWindowActive(&host));
            control->setFocus();
        }

        // Rebuilt from the control's current settings on every call, so it follows later changes
        // such as hiding the header or adding week numbers.
        cal::CalendarGeometry geometry() const
        {
            cal::CalendarLayout layout;
            layout.showMonth = control->ShowMonth();
            layout.showWeekDays = control->ShowWeekDays();
            layout.monthChangeButtons = control->MonthChangeButtons();
            layout.showWeekNumber = control->ShowWeekNumber();
            layout.lineStyle = control->LineStyle();
            layout.borderStyle = control->BorderStyle();
            return cal::computeGeometry(control->width(), control->height(), layout);
        }
        static QPoint centre(const cal::Rect& rect)
        {
            // The integer midpoint of a cell rectangle.
            return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        }
        QPoint cellCentre(int row, int column) const
        {
            // Rows and columns count from 1. Row 1 column 1 is cell 7, and row 3 column 4 is cell
            // 24.
            return centre(geometry().cell((row - 1) * 7 + column + 6));
        }
        void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
        {
            // Clicks with no modifiers, at a point in the control's coordinates.
            QTest::mouseClick(control, button, {}, at);
        }
        // Where the header shows the year: the right end of the centred "month year" text, as
        // wide as the year in the day font made bold.
        QPoint yearArea(const QString& month, int year) const
        {
            QFont bold = control->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const int text = metrics.horizontalAdvance(month + ' ' + QString::number(year));
            const int yearWidth = metrics.horizontalAdvance(QString::number(year));
            // The header text is assumed centred, so its right end is at half the width plus
            // text/2. The year's middle lies half the year's width before that end, and y 9 falls
            // in the header band.
            return {control->width() / 2 + text / 2 - yearWidth / 2, 9};
        }
        QPoint monthArea(const QString& month, int year) const
        {
            QFont bold = control->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const int text = metrics.horizontalAdvance(month + ' ' + QString::number(year));
            // The middle of the month name: the text's left end plus half the month's width.
            return {control->width() / 2 - text / 2 + metrics.horizontalAdvance(month) / 2, 9};
        }
        // Looks up the control's menu by object name and returns null if none matches.
        QMenu* menu(const char* name) const { return control->findChild<QMenu*>(name); }
        QAccessibleInterface* accessible() const
        {
            return QAccessible::queryAccessibleInterface(control);
        }
    };

    static QStringList texts(const QMenu* menu)
    {
        QStringList captions;
        for (const QAction* item : menu->actions())
            captions << item->text();
        return captions;
    }

    static void chooseItem(QMenu* menu, const QString& caption)
    {
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Waits for the menu to be on screen so the action geometry is valid, then clicks the
        // first matching caption; no match fails the test.
        for (QAction* item : menu->actions()) {
            if (item->text() == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return;
            }
        }
        QFAIL(qPrintable("no menu item " + caption));
    }

private slots:
    void initTestCase()
    {
        // Names and formats of one locale, whatever the machine's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void clickOnADayActivatesIt_data()
    {
        QTest::addColumn<cal::Date>("shown");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<cal::Date>("expected");
        // April 2009 begins on a Wednesday, so its first row starts with Sunday 29 March and row 6
        // ends on Saturday 9 May.
        QTest::newRow("april_2009_starts_on_29_march")
            << cal::Date{2009, 4, 15} << 1 << 1 << cal::Date{2009, 3, 29};
        QTest::newRow("1_april_in_row_1_column_4")
            << cal::Date{2009, 4, 15} << 1 << 4 << cal::Date{2009, 4, 1};
        QTest::newRow("grey_day_of_the_next_month")
            << cal::Date{2009, 4, 15} << 6 << 7 << cal::Date{2009, 5, 9};
        // March 2009 begins on a Sunday, and its grid opens with a full row of February. That puts
        // 1 March in row 2 and 30 March in row 6, column 2.
        QTest::newRow("1_march_2009_opens_row_2")
            << cal::Date{2009, 3, 15} << 2 << 1 << cal::Date{2009, 3, 1};
        QTest::newRow("30_march_after_february")
            << cal::Date{2009, 3, 1} << 6 << 2 << cal::Date{2009, 3, 30};
    }

    void clickOnADayActivatesIt()
    {
        QFETCH(cal::Date, shown);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(cal::Date, expected);
        Calendar calendar(shown);
        calendar.click(calendar.cellCentre(row, column));
        QCOMPARE(calendar.control->date(), expected);
        // A click on a day raises DateChange and then DayClick, in that order, even for a day of a
        // neighbouring month.
        QCOMPARE(calendar.raised, QStringList({"DateChange", "DayClick"}));
    }

    void otherButtonsOnADayDoNothing()
    {
        Calendar calendar({2009, 4, 15});
        // Neither the right nor the middle button changes the day or raises an event.
        calendar.click(calendar.cellCentre(1, 4), Qt::RightButton);
        calendar.click(calendar.cellCentre(1, 4), Qt::MiddleButton);
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 4, 15}));
        QVERIFY(calendar.raised.isEmpty());
    }

    void arrowKeysMoveTheActiveDay_data()
    {
        QTest::addColumn<cal::Date>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<cal::Date>("expected");
        QTest::addColumn<int>("changes");
        // Right from 31 January crosses into February. 5 April 2009 is a Sunday in column 1, so
        // Left goes to Saturday 4 April at the end of the row above.
        QTest::newRow("right_from_31_january")
            << cal::Date{2009, 1, 31} << int(Qt::Key_Right) << cal::Date{2009, 2, 1} << 1;
        QTest::newRow("left_from_column_1_to_the_row_above")
            << cal::Date{2009, 4, 5} << int(Qt::Key_Left) << cal::Date{2009, 4, 4} << 1;
        // Up from row 1 stays put with no event, and so does Down from row 6; 31 March 2009 is in
        // row 6 of March's grid.
        QTest::newRow("up_from_row_1_does_nothing")
            << cal::Date{2009, 4, 1} << int(Qt::Key_Up) << cal::Date{2009, 4, 1} << 0;
        QTest::newRow("down_in_row_6_does_nothing")
            << cal::Date{2009, 3, 31} << int(Qt::Key_Down) << cal::Date{2009, 3, 31} << 0;
        QTest::newRow("other_keys_do_nothing")
            << cal::Date{2009, 4, 15} << int(Qt::Key_A) << cal::Date{2009, 4, 15} << 0;
    }

    void arrowKeysMoveTheActiveDay()
    {
        QFETCH(cal::Date, shown);
        QFETCH(int, key);
        QFETCH(cal::Date, expected);
        QFETCH(int, changes);
        Calendar calendar(shown);
        QTest::keyClick(calendar.control, Qt::Key(key));
        QCOMPARE(calendar.control->date(), expected);
        // Only DateChange is counted; a key move never raises DayClick.
        QCOMPARE(calendar.raised.count("DateChange"), changes);
        QVERIFY(!calendar.raised.contains("DayClick"));
    }

    void monthButtonsStepTheYearAtItsEnds_data()
    {
        QTest::addColumn<cal::Date>("shown");
        QTest::addColumn<bool>("next");
        QTest::addColumn<cal::Date>("expected");
        QTest::addColumn<QString>("firstYear");
        QTest::addColumn<QString>("lastYear");
        // The year menu lists 11 years, five on either side of the shown one, so 2009 gives 2004
        // to 2014.
        QTest::newRow("next_in_december")
            << cal::Date{2008, 12, 15} << true << cal::Date{2009, 1, 15} << "2004"
            << "2014";
        // One month back from 31 March is clamped to February's last day, 28 February 2009.
        QTest::newRow("previous_on_31_march")
            << cal::Date{2009, 3, 31} << false << cal::Date{2009, 2, 28} << "2004"
            << "2014";
        QTest::newRow("previous_in_january")
            << cal::Date{2009, 1, 10} << false << cal::Date{2008, 12, 10} << "2003"
            << "2013";
    }

    void monthButtonsStepTheYearAtItsEnds()
    {
        QFETCH(cal::Date, shown);
        QFETCH(bool, next);
        QFETCH(cal::Date, expected);
        QFETCH(QString, firstYear);
        QFETCH(QString, lastYear);
        Calendar calendar(shown);
        const cal::CalendarGeometry g = calendar.geometry();
        calendar.click(Calendar::centre(next ? g.nextButton : g.previousButton));
        QCOMPARE(calendar.control->date(), expected);
        QCOMPARE(calendar.raised, QStringList({"DateChange"}));
        const QStringList years = texts(calendar.menu("mnuYears"));
        QCOMPARE(years.size(), 11);
        QCOMPARE(years.first(), firstYear);
        QCOMPARE(years.last(), lastYear);
    }

    void yearMenuKeepsTheDayInTheMonth()
    {
        // Moving 29 February 2008 to 2009 gives 28 February, since 2009 has no leap day.
        Calendar calendar({2008, 2, 29});
        QMenu* years = calendar.menu("mnuYears");
        QCOMPARE(texts(years), QStringList({"2003", "2004", "2005", "2006", "2007", "2008", "2009",
                                            "2010", "2011", "2012", "2013"}));
        // A right click on the year opens the year menu only.
        calendar.click(calendar.yearArea("February", 2008), Qt::RightButton);
        QVERIFY(years->isVisible());
        QVERIFY(!calendar.menu("mnuMonths")->isVisible());
        chooseItem(years, "2009");
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 2, 28}));
        QCOMPARE(calendar.raised, QStringList({"DateChange"}));
        // After the choice, the list is rebuilt around 2009.
        QCOMPARE(texts(years).first(), QString("2004"));
    }

    void monthMenuChecksTheShownMonth()
    {
        Calendar calendar({2009, 3, 31});
        QMenu* months = calendar.menu("mnuMonths");
        QCOMPARE(texts(months),
                 QStringList({"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"}));
        // A left click on the month name opens the month menu with the shown month checked, and
        // the check follows the choice.
        calendar.click(calendar.monthArea("March", 2009));
        QVERIFY(months->isVisible());
        QVERIFY(months->actions().at(2)->isChecked());
        QVERIFY(!months->actions().at(3)->isChecked());
        chooseItem(months, "April");
        // Moving 31 March to April gives 30 April, the last day April has.
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 4, 30}));
        QCOMPARE(calendar.raised, QStringList({"DateChange"}));
        QVERIFY(months->actions().at(3)->isChecked());
        QVERIFY(!months->actions().at(2)->isChecked());
    }

    void withoutTheHeaderTheTopOpensNoMenu()
    {
        Calendar calendar({2009, 4, 15});
        calendar.control->setShowMonth(false);
        // The cells keep their size: the control loses the header's 19 pixels.
        QCOMPARE(calendar.control->size(), QSize(189, 181));
        // With the header hidden, clicks at the top centre, at (8, 8) and a right click at the top
        // open no menu and change nothing.
        calendar.click({calendar.control->width() / 2, 3});
        calendar.click({8, 8});
        calendar.click({calendar.control->width() / 2, 3}, Qt::RightButton);
        QVERIFY(!calendar.menu("mnuMonths")->isVisible());
        QVERIFY(!calendar.menu("mnuYears")->isVisible());
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 4, 15}));
        QVERIFY(calendar.raised.isEmpty());
        // The four header buttons leave the accessible tree; the 42 day cells remain.
        QCOMPARE(calendar.accessible()->childCount(), 42);
    }

    void resizingEvensOutTheCells()
    {
        Calendar calendar({2009, 4, 15});
        // 193 - 189 = 4 and 205 - 38 = 167 = 6 * 27 + 5 pixels too many.
        calendar.control->resize(193, 205);
        // The size snaps back to whole cells at 189 by 200. Week numbers then add 24 pixels of
        // width.
        QCOMPARE(calendar.control->size(), QSize(189, 200));
        calendar.control->setShowWeekNumber(true);
        QCOMPARE(calendar.control->size(), QSize(213, 200));
    }

    void writingTheDateRaisesNoEvent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<cal::Date>("expected");
        // Text is read in the locale's short date format, month first with a two-digit year, and
        // padded numbers are accepted too.
        QTest::newRow("short_date") << "4/1/09" << cal::Date{2009, 4, 1};
        QTest::newRow("padded_day_and_month") << "04/01/09" << cal::Date{2009, 4, 1};
        // A day that does not exist, a word or an empty string leaves 15 April in place.
        QTest::newRow("no_such_day") << "2/30/09" << cal::Date{2009, 4, 15};
        QTest::newRow("not_a_date") << "tomorrow" << cal::Date{2009, 4, 15};
        QTest::newRow("empty") << "" << cal::Date{2009, 4, 15};
    }

    void writingTheDateRaisesNoEvent()
    {
        QFETCH(QString, text);
        QFETCH(cal::Date, expected);
        Calendar calendar({2009, 4, 15});
        // Reading back gives the shown date in the short format.
        QCOMPARE(calendar.control->ActiveDate(), QString("4/15/09"));
        calendar.control->setActiveDate(text);
        QCOMPARE(calendar.control->date(), expected);
        // Writing the date raises no event, whether or not the text is accepted.
        QVERIFY(calendar.raised.isEmpty());
    }

    void listenersMeetATableOfDays()
    {
        Calendar calendar({2009, 4, 15});
        QAccessibleInterface* table = calendar.accessible();
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("First payment"));
        // The table's value is the active date in the long format.
        QCOMPARE(table->text(QAccessible::Value), QString("Wednesday, April 15, 2009"));
        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->columnCount(), 7);
        // Column 0 is Sunday because the week starts on Sunday.
        QCOMPARE(grid->columnDescription(0), QString("Sunday"));
        QCOMPARE(grid->cellAt(0, 0)->text(QAccessible::Name), QString("Sunday, March 29, 2009"));
        QCOMPARE(grid->cellAt(0, 3)->text(QAccessible::Name), QString("Wednesday, April 1, 2009"));
        QCOMPARE(grid->cellAt(5, 6)->text(QAccessible::Name), QString("Saturday, May 9, 2009"));
        // Indices here start at 0, so cell (2, 3) is 15 April, which is both selected and focused.
        QVERIFY(grid->cellAt(2, 3)->state().selected);
        QVERIFY(grid->cellAt(2, 3)->state().focused);
        QVERIFY(!grid->cellAt(2, 4)->state().selected);
        QCOMPARE(table->focusChild(), grid->cellAt(2, 3));

        // There are 46 children: the four header buttons first, then the 42 day cells.
        // indexOfChild must return each child's own index.
        QCOMPARE(table->childCount(), 46);
        int cells = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            QCOMPARE(table->indexOfChild(child), i);
            if (child->role() == QAccessible::Cell)
                ++cells;
        }
        QCOMPARE(cells, 42);

        const QStringList header{"Previous month", "Next month", "April", "2009"};
        for (int i = 0; i < header.size(); ++i) {
            QCOMPARE(table->child(i)->role(), QAccessible::Button);
            QCOMPARE(table->child(i)->text(QAccessible::Name), header[i]);
            QVERIFY(table->child(i)->actionInterface());
        }
        // A header part lies where it is drawn: the next-month button at the right edge.
        const QRect next = table->child(1)->rect();
        QCOMPARE(next.size(), QSize(15, 15));
        // rect() is in screen coordinates, so it is mapped back into the control's before
        // comparing.
        QCOMPARE(calendar.control->mapFromGlobal(next.topLeft()), QPoint(172, 2));
    }

    void listenersPressTheParts()
    {
        Calendar calendar({2009, 4, 15});
        QAccessibleInterface* table = calendar.accessible();
        const auto press = [](QAccessibleInterface* part) {
            part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        // Next month from 15 April gives 15 May and renames the month button. The two previous
        // presses then give 15 March, three DateChange events in all.
        press(table->child(1));
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 5, 15}));
        QCOMPARE(table->child(2)->text(QAccessible::Name), QString("May"));
        press(table->child(0));
        press(table->child(0));
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 3, 15}));
        QCOMPARE(calendar.raised.size(), 3);
        calendar.raised.clear();

        press(table->tableInterface()->cellAt(0, 0)); // 22 February in March 2009
        QCOMPARE(calendar.control->date(), (cal::Date{2009, 2, 22}));
        // Pressing a cell acts like a left click: both events arrive, in order.
        QCOMPARE(calendar.raised, QStringList({"DateChange", "DayClick"}));

        // Pressing the year and month buttons opens their menus, which are hidden again so no
        // popup stays open after the test.
        press(table->child(3));
        QVERIFY(calendar.menu("mnuYears")->isVisible());
        calendar.menu("mnuYears")->hide();
        press(table->child(2));
        QVERIFY(calendar.menu("mnuMonths")->isVisible());
        calendar.menu("mnuMonths")->hide();
    }

    void aKeyMoveFocusesTheNewDay()
    {
        Calendar calendar({2009, 4, 15});
        s_told.clear();
        // Only the key press is recorded, and the previous handler is put back straight after it.
        const auto previous = QAccessible::installUpdateHandler(recordTold);
        QTest::keyClick(calendar.control, Qt::Key_Right);
        QAccessible::installUpdateHandler(previous);

        // What a screen reader reads on the focus event: the new day, focused and selected.
        QAccessibleInterface* table = calendar.accessible();
        QAccessibleInterface* day = table->focusChild();
        QVERIFY(day);
        QCOMPARE(day->text(QAccessible::Name), QString("Thursday, April 16, 2009"));
        QVERIFY(day->state().focused);
        QVERIFY(day->state().selected);
        // Only the new day is selected.
        QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{day});
        QVERIFY(!table->tableInterface()->cellAt(2, 3)->state().focused);
        QCOMPARE(table->text(QAccessible::Value), QString("Thursday, April 16, 2009"));

        // Qt hands events to an update handler only while assistive technology listens, which
        // the offscreen platform never does; where it does, the move is told on the new day.
        if (QAccessible::isActive()) {
            const auto told = [](QAccessible::Event type, const QString& name) {
                return std::any_of(s_told.begin(), s_told.end(), [&](const Told& event) {
                    return event.type == type && event.name == name;
                });
            };
            QVERIFY(told(QAccessible::Focus, "Thursday, April 16, 2009"));
            // The value change must be logged with an empty name, which recordTold gives events
            // that carry no child index.
            QVERIFY(told(QAccessible::ValueChanged, QString()));
        }
    }

    void paintsCrispAtEveryScale_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale_1") << 1;
        QTest::newRow("scale_2") << 2;
    }

    void paintsCrispAtEveryScale()
    {
        QFETCH(int, scale);
        Calendar calendar({2009, 4, 15});
        // The image holds scale device pixels per logical pixel. With the ratio set, render paints
        // in logical coordinates, and the magenta fill exposes any pixel left unpainted.
        QImage image(calendar.control->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta);
        calendar.control->render(&image);
        // The renders are also saved under /tmp to be looked at.
        QVERIFY(image.save(QString("/tmp/calendar_%1.png").arg(scale)));

        // The colour of the device pixels that cover logical pixel (x, y).
        const auto at = [&](int x, int y) {
            const QColor first = image.pixelColor(x * scale, y * scale);
            const QColor last = image.pixelColor(x * scale + scale - 1, y * scale + scale - 1);
            // A logical pixel counts only if its first and last device pixels agree. Otherwise the
            // transparent 0 is returned, which no expected opaque colour equals, so a pixel
            // smeared across the grid fails.
            return first == last ? first.rgb() : QRgb(0);
        };
        const cal::CalendarGeometry g = calendar.geometry();
        // Cell indices follow cellCentre's counting: cell 7 is row 1 column 1, cell 11 row 1
        // column 5, and cell 24 row 3 column 4.
        const cal::Rect& outDay = g.cell(7);         // 29 March
        const cal::Rect& day = g.cell(11);           // 2 April
        const cal::Rect& activeDay = g.cell(24);     // 15 April
        QCOMPARE(at(40, 2), qRgb(0x25, 0x29, 0x31)); // header
        QCOMPARE(at(outDay.left + 3, outDay.top + 3), qRgb(0x1d, 0x20, 0x26));
        QCOMPARE(at(day.left + 3, day.top + 3), qRgb(0x0d, 0x10, 0x14)); // day of the month
        // The cell's leftmost column is its flat line, three pixels in is its fill.
        QCOMPARE(at(day.left, day.top + 3), qRgb(0x34, 0x39, 0x43));     // its flat line
        // The focus box: one pixel clear of the lines, framed in the accent, filled with the
        // accent at weight 50 over the days' back.
        QCOMPARE(at(activeDay.left + 1, activeDay.top + 1), qRgb(0x0d, 0x10, 0x14));
        QCOMPARE(at(activeDay.left + 2, activeDay.top + 2), qRgb(79, 168, 240));
        QCOMPARE(at(activeDay.left + 3, activeDay.top + 3), qRgb(26, 46, 63));
        QCOMPARE(at(activeDay.right - 2, activeDay.bottom - 2), qRgb(79, 168, 240));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(CalendarControlTests)
#include "calendar_control_tests.moc"
