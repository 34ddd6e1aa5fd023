/*
 * Operates the date and time pickers as a user would: it opens a pop-up from an edit, chooses a
 * day and a time, and confirms or clears. The tests then follow the value into the edit's text,
 * its SelectedDateTime signal and the bounds of a paired edit. Others render the calendars and
 * sample pixels to tell selected, current and out-of-range days apart. Most expected dates are
 * reckoned from the current day, because the default range of an edit starts at the present
 * moment. Clicks go through the platform window, as the macro above the QtTest include asks, so a
 * window has to be shown before it is clicked.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "platform/FontSubstitution.h"

#include "widgets/pickers/BackPaintWidget.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/QCustomCalendarTimeWidget.h"
#include "widgets/pickers/QCustomCalendarWidget.h"
#include "widgets/pickers/TimeEditPopEdit.h"
#include "widgets/pickers/TimePopWidget.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

namespace {
// Searches all descendants and gives null when nothing has that object name, so a renamed button
// surfaces at the click.
QPushButton *button(QWidget *in, const char *name)
{
    return in->findChild<QPushButton *>(QLatin1String(name));
}

// The tests call this after open(), when the pop-up with its calendar is there.
TimeEditPopEdit *field(QCalendarTimeEdit &edit, const char *name)
{
    return edit.calendar()->findChild<TimeEditPopEdit *>(QLatin1String(name));
}

// Opens the pop-up of an edit and waits until it shows.
bool open(QCalendarTimeEdit &edit)
{
    QTest::mouseClick(&edit, Qt::LeftButton);
    // The null check comes first because a click that opens nothing may leave no pop-up to wait
    // for.
    return edit.popWidget() && QTest::qWaitForWindowExposed(edit.popWidget());
}

// Picks a value in a time field's grid by clicking its button.
void pick(TimeEditPopEdit *timeField, int value)
{
    // Opens the grid directly, without a click on the field, so this also works where the time row
    // is hidden. A failed QVERIFY here leaves just this helper; the calling test goes on.
    timeField->popTimeWidget();
    QVERIFY(QTest::qWaitForWindowExposed(timeField->timeWidget()));
    QTest::mouseClick(timeField->timeWidget()->buttons().at(value), Qt::LeftButton);
}

// Index and value are the same in a grid: button 0 stands for 00, button 7 for 07.
QList<int> disabledValues(TimePopWidget *grid)
{
    QList<int> out;
    for (int i = 0; i < grid->buttons().size(); ++i)
        if (!grid->buttons().at(i)->isEnabled())
            out << i;
    return out;
}

// The cell of date on the shown page; a day number stands twice at most, and fromStart picks the
// first of the two (the previous month's tail) or the last (the next month's head).
QRect cellOf(QTableView *table, const QDate &date, bool fromStart)
{
    QList<QModelIndex> hits;
    QAbstractItemModel *model = table->model();
    // Row 0 holds the weekday names, so the days start at row 1.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // The model offers day numbers without a month, so the tail of the previous month and
            // the head of the next one match as well. On a page that shows a 3rd twice, the first
            // hit is the month's own and the last belongs to the next month.
            if (model->data(index).toString() == QString::number(date.day()))
                hits << index;
        }
    }
    // An empty rectangle stands for a day that was not found; reading pixels from it would be
    // meaningless.
    return hits.isEmpty() ? QRect() : table->visualRect(fromStart ? hits.first() : hits.last());
}

// The values below n, to compare with disabledValues(): upTo(14) is 0 to 13, the hours ruled out
// by a minimum at 14 o'clock.
QList<int> upTo(int n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << i;
    return out;
}
} // namespace

class DateTimeTest : public QObject
{
    Q_OBJECT
private slots:
    void freshEditShowsTheRangeStart();
    void timeButtonsOutsideTheRangeAreDisabled();
    void confirmedTextHasTheFormOfTheMode_data();
    void confirmedTextHasTheFormOfTheMode();
    void clearEmptiesWithoutASignal();
    void keysNeverReachTheEdit();
    void confirmTakesTheNearestMomentInRange_data();
    void confirmTakesTheNearestMomentInRange();
    void minimumAboveMaximumIsRefused();
    void popUpOpensAboveNearTheScreenBottom();
    void timeGridHasTenButtonsARow();
    void rangePairBoundsTheOtherSide();
    void dateOnlyPairBoundsTheOtherSideByWholeDays();
    void clearingASideLiftsItsBound();
    void calendarNavigatesAndConfirms();
    void calendarPaintsDaysOutsideTheRangeGrey();
    void calendarCellsShowTheirState_data();
    void barTurnsThePagesOfBothCalendars_data();
    void barTurnsThePagesOfBothCalendars();
    void calendarCellsShowTheirState();
    void onlyTodayAndTheChosenDayAreMarked_data();
    void onlyTodayAndTheChosenDayAreMarked();
    void popUpClosesOnAPressOutsideAndOnEscape();
    void popUpClosesOnItsTwoButtons();
    void pressesOnTheTimeGridKeepTheCalendar();
};

void DateTimeTest::freshEditShowsTheRangeStart()
{
    QCalendarTimeEdit edit;
    // The default range ends with the last second of the day 365 days ahead, not at the present
    // time of that day.
    QCOMPARE(edit.calendarMaxDate(),
             QDateTime(QDate::currentDate().addDays(365), QTime(23, 59, 59)));
    // The default minimum is the moment of construction, slightly earlier than the time read here,
    // hence the tolerance.
    QVERIFY(qAbs(edit.calendarMinDate().secsTo(QDateTime::currentDateTime())) < 5);
    const QDateTime min(QDate::currentDate().addDays(1), QTime(14, 20, 5));
    // Set before the pop-up opens, so the calendar and the three fields are expected to start from
    // this minimum and not from the present time.
    edit.setCalendarMinDate(min);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    QCOMPARE(edit.popWidget()->objectName(), QString("calendarFramWidget"));
    QCOMPARE(edit.calendar()->selectedDate(), min.date());
    QCOMPARE(field(edit, "hhTimeeditEdit")->text(), QString("14"));
    QCOMPARE(field(edit, "mmTimeeditEdit")->text(), QString("20"));
    // Fields pad to two digits: second 5 reads 05.
    QCOMPARE(field(edit, "ssTimeeditEdit")->text(), QString("05"));
    QCOMPARE(edit.calendar()->maximumDate(), QDate::currentDate().addDays(365));
    QCOMPARE(edit.calendar()->findChild<QLabel *>("CalendarDataLabel")->text(),
             QString("%1年%2月").arg(min.date().year()).arg(min.date().month()));
}

void DateTimeTest::timeButtonsOutsideTheRangeAreDisabled()
{
    QCalendarTimeEdit edit;
    const QDateTime min(QDate::currentDate().addDays(1), QTime(14, 20, 5));
    edit.setCalendarMinDate(min);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    TimeEditPopEdit *hh = field(edit, "hhTimeeditEdit");
    TimeEditPopEdit *mm = field(edit, "mmTimeeditEdit");
    TimeEditPopEdit *ss = field(edit, "ssTimeeditEdit");
    // The grids have to be opened once before their buttons can be inspected.
    hh->popTimeWidget();
    mm->popTimeWidget();
    ss->popTimeWidget();
    // The bounds cascade: hours below 14 are out; minutes below 20 are out because the hour stands
    // at 14; seconds below 5 are out because the time stands at 14:20.
    QCOMPARE(disabledValues(hh->timeWidget()), upTo(14));
    QCOMPARE(disabledValues(mm->timeWidget()), upTo(20));
    QCOMPARE(disabledValues(ss->timeWidget()), upTo(5));
    // A later minute re-evaluates the seconds: every second of 14:21 is in range.
    pick(mm, 21);
    QCOMPARE(mm->text(), QString("21"));
    QVERIFY(disabledValues(ss->timeWidget()).isEmpty());
    // Hours do not depend on the minute, so 0 to 13 stay disabled.
    QCOMPARE(disabledValues(hh->timeWidget()), upTo(14));
}

void DateTimeTest::confirmedTextHasTheFormOfTheMode_data()
{
    QTest::addColumn<bool>("timeShown");
    QTest::addColumn<QString>("text");
    const QDate day = QDate::currentDate().addDays(3);
    // The test picks 16:05:09 in this row too; the mode decides whether the time gets into the
    // text.
    QTest::newRow("date only") << false << day.toString("yyyy-MM-dd");
    QTest::newRow("with time") << true << day.toString("yyyy-MM-dd") + " 16:05:09";
}

void DateTimeTest::confirmedTextHasTheFormOfTheMode()
{
    QFETCH(bool, timeShown);
    QFETCH(QString, text);
    QCalendarTimeEdit edit;
    edit.setTimerWidgetVisible(timeShown);
    QSignalSpy spy(&edit, &QCalendarTimeEdit::SelectedDateTime);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    QCustomCalendarTimeWidget *calendar = edit.calendar();
    // isVisible() needs the whole chain of parents shown, so this can be checked only after the
    // pop-up is open.
    QCOMPARE(calendar->findChild<QWidget *>("CalendarTimeEidtWidget")->isVisible(), timeShown);
    calendar->setSelectedDate(QDate::currentDate().addDays(3));
    // setSelectedDate does not emit clicked, so the signal a mouse click would bring is emitted by
    // hand for the code listening to it.
    calendar->clicked(calendar->selectedDate());
    pick(field(edit, "hhTimeeditEdit"), 16);
    pick(field(edit, "mmTimeeditEdit"), 5);
    pick(field(edit, "ssTimeeditEdit"), 9);
    QTest::mouseClick(button(calendar, "CalendarEnsureBtn"), Qt::LeftButton);
    QCOMPARE(edit.text(), text);
    QCOMPARE(spy.count(), 1);
    // Listeners receive the same formatted text that the edit shows, not a QDateTime.
    QCOMPARE(spy.last().first().toString(), text);
    QTRY_VERIFY(!edit.popWidget()->isVisible());
}

void DateTimeTest::clearEmptiesWithoutASignal()
{
    QCalendarTimeEdit edit;
    edit.setText("2024-03-05");
    // Attached after setText, so the count below concerns the clear button alone.
    QSignalSpy spy(&edit, &QCalendarTimeEdit::SelectedDateTime);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    QTest::mouseClick(button(edit.calendar(), "CalendarClearBtn"), Qt::LeftButton);
    QVERIFY(edit.text().isEmpty());
    // Clearing changes the text without telling SelectedDateTime listeners; whoever needs to know
    // of an empty field has to learn it another way.
    QCOMPARE(spy.count(), 0);
    QVERIFY(!edit.popWidget()->isVisible());
}

void DateTimeTest::keysNeverReachTheEdit()
{
    QCalendarTimeEdit edit;
    edit.setText("2024-03-05");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    // Deleting keys and typing keys are both tried: the text may change through the pop-up or
    // setText, not from the keyboard.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_A, Qt::Key_1})
        QTest::keyClick(&edit, key);
    QCOMPARE(edit.text(), QString("2024-03-05"));
}

// Each row leads to a moment outside the range and expects the bound itself. In the first, 08 is
// picked two days after the minimum, where it is allowed; back on the minimum's day 08 lies before
// 14:20:05, so 14:20:05 is taken. The second does the same with hour 22 against a maximum of
// 09:30:00.
void DateTimeTest::confirmTakesTheNearestMomentInRange_data()
{
    QTest::addColumn<bool>("timeShown");
    QTest::addColumn<bool>("belowMinimum"); // else above the maximum
    QTest::addColumn<QDateTime>("bound");
    QTest::addColumn<int>("otherDay"); // where an hour is picked first; 0: none picked
    QTest::addColumn<int>("hour");
    const QDate today = QDate::currentDate();
    QTest::newRow("before the minimum")
        << true << true << QDateTime(today.addDays(1), QTime(14, 20, 5)) << 2 << 8;
    QTest::newRow("after the maximum")
        << true << false << QDateTime(today.addDays(5), QTime(9, 30, 0)) << -1 << 22;
    // As the history pages bound a start date by the end date's midnight.
    QTest::newRow("date only, after a midnight maximum")
        << false << false << QDateTime(today.addDays(5), QTime(0, 0)) << 0 << 0;
}

void DateTimeTest::confirmTakesTheNearestMomentInRange()
{
    QFETCH(bool, timeShown);
    QFETCH(bool, belowMinimum);
    QFETCH(QDateTime, bound);
    QFETCH(int, otherDay);
    QFETCH(int, hour);
    QCalendarTimeEdit edit;
    edit.setTimerWidgetVisible(timeShown);
    // One bound is set per row; the other keeps its default, which leaves room for the
    // neighbouring day used below.
    if (belowMinimum)
        edit.setCalendarMinDate(bound);
    else
        edit.setCalendarMaxDate(bound);
    QSignalSpy spy(&edit, &QCalendarTimeEdit::SelectedDateTime);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    QCustomCalendarTimeWidget *calendar = edit.calendar();
    // An hour allowed on another day is kept when the bound's day is clicked.
    if (otherDay != 0) {
        // Day offsets count from the bound: +2 lies after a minimum and -1 before a maximum, so
        // the hour picked there is enabled.
        calendar->setSelectedDate(bound.date().addDays(otherDay));
        calendar->clicked(calendar->selectedDate());
        pick(field(edit, "hhTimeeditEdit"), hour);
    }
    calendar->setSelectedDate(bound.date());
    calendar->clicked(bound.date());
    QTest::mouseClick(button(calendar, "CalendarEnsureBtn"), Qt::LeftButton);
    const QString text = bound.toString(timeShown ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                  : QStringLiteral("yyyy-MM-dd"));
    // Choosing days and hours emits nothing; the one signal comes from the confirm button.
    QCOMPARE(spy.count(), 1);
    // For the date-only row the maximum is midnight at the start of its day, so nearly any time on
    // that day would exceed it; the day must be accepted all the same.
    QCOMPARE(spy.last().first().toString(), text);
    QCOMPARE(edit.text(), text);
    QTRY_VERIFY(!edit.popWidget()->isVisible());
    // Opened again, the fields show the moment taken.
    QCOMPARE(field(edit, "hhTimeeditEdit")->text(), bound.toString("hh"));
    // Minute and second are checked too, because moving to the bound replaces the whole time and
    // not just the hour that was out of range.
    QCOMPARE(field(edit, "mmTimeeditEdit")->text(), bound.toString("mm"));
    QCOMPARE(field(edit, "ssTimeeditEdit")->text(), bound.toString("ss"));
}

// A bound that would turn the range upside down is dropped and the old one kept, so minimum <=
// maximum holds after these calls.
void DateTimeTest::minimumAboveMaximumIsRefused()
{
    QCalendarTimeEdit edit;
    const QDateTime max(QDate::currentDate().addDays(10), QTime(12, 0, 0));
    edit.setCalendarMaxDate(max);
    const QDateTime before = edit.calendarMinDate();
    edit.setCalendarMinDate(max.addSecs(1));
    QCOMPARE(edit.calendarMinDate(), before);
    // Equal bounds are allowed and leave a range of a single moment.
    edit.setCalendarMinDate(max);
    QCOMPARE(edit.calendarMinDate(), max);
    // The maximum follows the same rule: one second below the minimum is already refused.
    edit.setCalendarMaxDate(max.addSecs(-1));
    QCOMPARE(edit.calendarMaxDate(), max);
    // An invalid QDateTime doesn't clear the bound; it is ignored like a value out of order.
    edit.setCalendarMinDate(QDateTime());
    QCOMPARE(edit.calendarMinDate(), max);
}

void DateTimeTest::popUpOpensAboveNearTheScreenBottom()
{
    const QRect available = QGuiApplication::screens().first()->availableGeometry();
    QCalendarTimeEdit edit;
    edit.setWindowFlags(Qt::FramelessWindowHint);
    // The edit's lower edge ends about 10 pixels above the bottom of the usable screen, too little
    // for the calendar below it.
    edit.setGeometry(available.x() + 100, available.bottom() - 40, 200, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(open(edit));
    // The usual place of the pop-up: 8 pixels left of the edit, at its lower edge.
    const QPoint below = edit.mapToGlobal(QPoint(-8, edit.height()));
    const int calendarHeight = edit.calendar()->height();
    // Opened upwards, it starts above the edit's top edge by the calendar's height plus 18; taking
    // edit.height() off below.y() gives that top edge.
    QTRY_COMPARE(edit.popWidget()->pos(),
                 QPoint(below.x(), below.y() - edit.height() - calendarHeight - 18));

    // With room underneath, the pop-up takes the usual place unchanged.
    QCalendarTimeEdit high;
    high.setWindowFlags(Qt::FramelessWindowHint);
    high.setGeometry(available.x() + 100, available.y() + 20, 200, 30);
    high.show();
    QVERIFY(QTest::qWaitForWindowExposed(&high));
    QVERIFY(open(high));
    QTRY_COMPARE(high.popWidget()->pos(), high.mapToGlobal(QPoint(-8, high.height())));
}

void DateTimeTest::timeGridHasTenButtonsARow()
{
    // The second argument chooses the grid: 0 gives 24 buttons and 1 gives 60.
    TimePopWidget hours(nullptr, 0);
    TimePopWidget minutes(nullptr, 1);
    QCOMPARE(hours.size(), QSize(229, 88));
    // Ten buttons a row make 3 rows for 24 values and 6 rows for 60. The height grows from 88 to
    // 148, which is 20 pixels for each of the three further rows.
    QCOMPARE(minutes.size(), QSize(229, 148));
    QCOMPARE(hours.buttons().size(), 24);
    QCOMPARE(minutes.buttons().size(), 60);
    QCOMPARE(hours.buttons().at(7)->text(), QString("07"));
    hours.show();
    minutes.show();
    // Button positions come from the layout, which is settled once the grid is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&minutes));
    // Button 9 ends the first row and button 10 starts the second, below button 0; 50 to 59 share
    // the last row.
    QCOMPARE(minutes.buttons().at(9)->y(), minutes.buttons().at(0)->y());
    QVERIFY(minutes.buttons().at(10)->y() > minutes.buttons().at(0)->y());
    QCOMPARE(minutes.buttons().at(10)->x(), minutes.buttons().at(0)->x());
    QCOMPARE(minutes.buttons().at(59)->y(), minutes.buttons().at(50)->y());
}

// The two edits limit each other: the start text becomes the end's minimum, and the end text
// becomes the start's maximum. Both go through the "yyyy-MM-dd hh:mm:ss" form.
void DateTimeTest::rangePairBoundsTheOtherSide()
{
    TimeSelectWidget pair;
    QCalendarTimeEdit *start = pair.getLineEditStarttimePointer();
    QCalendarTimeEdit *end = pair.getLineEditEndtimePointer();
    QCOMPARE(start->objectName(), QString("lineEdit_startTime"));
    QCOMPARE(end->objectName(), QString("lineEdit_endTime"));
    QVERIFY(pair.findChild<QLabel *>("label_timeImage"));
    const QString later = QDate::currentDate().addDays(20).toString("yyyy-MM-dd") + " 08:00:00";
    pair.setStartTime(later);
    QCOMPARE(end->calendarMinDate(), QDateTime::fromString(later, "yyyy-MM-dd hh:mm:ss"));
    const QString endText = QDate::currentDate().addDays(40).toString("yyyy-MM-dd") + " 23:59:59";
    pair.setEndTime(endText);
    QCOMPARE(start->calendarMaxDate(), QDateTime::fromString(endText, "yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(pair.getStartTime(), later);
    QCOMPARE(pair.getEndTime(), endText);

    pair.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair));
    QVERIFY(open(*end));
    // The calendar knows whole days only; the time part of the minimum acts through the time
    // grids, checked below.
    QCOMPARE(end->calendar()->minimumDate(), QDate::currentDate().addDays(20));
    // The hours are limited just on the minimum's own day, so that day has to be the chosen one.
    end->calendar()->setSelectedDate(QDate::currentDate().addDays(20));
    end->calendar()->clicked(end->calendar()->selectedDate());
    TimeEditPopEdit *hh = field(*end, "hhTimeeditEdit");
    hh->popTimeWidget();
    // A minimum at 08:00:00 rules out hours 0 to 7.
    QCOMPARE(disabledValues(hh->timeWidget()), upTo(8));
}

// Without times, a start day counts from 00:00:00 and an end day up to 23:59:59. A start five days
// ahead and an end nine days ahead thus leave both of those days fully choosable.
void DateTimeTest::dateOnlyPairBoundsTheOtherSideByWholeDays()
{
    TimeSelectWidget pair;
    // The mode is set on the pair before any text, since the texts that follow carry no time.
    pair.setTimerWidgetVisible(false);
    QVERIFY(!pair.getLineEditStarttimePointer()->timerWidgetVisible());
    const QDate startDay = QDate::currentDate().addDays(5);
    const QDate endDay = QDate::currentDate().addDays(9);
    pair.setStartTime(startDay.toString("yyyy-MM-dd"));
    QCOMPARE(pair.getLineEditEndtimePointer()->calendarMinDate(), QDateTime(startDay, QTime(0, 0)));
    pair.setEndTime(endDay.toString("yyyy-MM-dd"));
    QCOMPARE(pair.getLineEditStarttimePointer()->calendarMaxDate(),
             QDateTime(endDay, QTime(23, 59, 59)));
}

void DateTimeTest::clearingASideLiftsItsBound()
{
    TimeSelectWidget pair;
    QCalendarTimeEdit *start = pair.getLineEditStarttimePointer();
    QCalendarTimeEdit *end = pair.getLineEditEndtimePointer();
    // Both default bounds are kept so that the tests below can show them coming back.
    const QDateTime endMinBefore = end->calendarMinDate();
    const QDateTime startMaxBefore = start->calendarMaxDate();
    pair.setStartTime(QDate::currentDate().addDays(20).toString("yyyy-MM-dd") + " 08:00:00");
    pair.setEndTime(QDate::currentDate().addDays(30).toString("yyyy-MM-dd") + " 08:00:00");
    // Makes sure the bound really moved; otherwise its return would prove nothing.
    QVERIFY(end->calendarMinDate() != endMinBefore);
    pair.setStartTime(QString());
    // The comparison is exact. The default minimum was a moment in the past, so a freshly taken
    // current time could differ from it.
    QCOMPARE(end->calendarMinDate(), endMinBefore);
    pair.setEndTime(QString());
    QCOMPARE(start->calendarMaxDate(), startMaxBefore);
}

void DateTimeTest::calendarNavigatesAndConfirms()
{
    QCustomCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 3, 15));
    // The page shown and the selected day are separate states; the buttons below turn the page,
    // starting from this one.
    calendar.setCurrentPage(2024, 3);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // A year step keeps the month: March 2024 becomes March 2023.
    QTest::mouseClick(button(&calendar, "CalendarLeftYearBtn"), Qt::LeftButton);
    QCOMPARE(calendar.yearShown(), 2023);
    QCOMPARE(calendar.monthShown(), 3);
    QCOMPARE(calendar.findChild<QLabel *>("CalendarDataLabel")->text(), QString("2023年3月"));
    QTest::mouseClick(button(&calendar, "CalendarRightMonthBtn"), Qt::LeftButton);
    QCOMPARE(calendar.findChild<QLabel *>("CalendarDataLabel")->text(), QString("2023年4月"));

    calendar.setSelectedDate(QDate(2024, 5, 6));
    // Both signals write into one list, which is what lets the test check their order.
    QList<QString> order;
    connect(&calendar, &QCustomCalendarWidget::signalSetCalendarTime, this, [&order](QDate d) {
        order << "set " + d.toString(Qt::ISODate);
    });
    connect(&calendar, &QCalendarWidget::activated, this, [&order](QDate d) {
        order << "activated " + d.toString(Qt::ISODate);
    });
    QTest::mouseClick(button(&calendar, "CalendarEnsureBtn"), Qt::LeftButton);
    // The calendar's own signal must come before activated, so a listener to activated can rely on
    // the date having been passed on already.
    QCOMPARE(order, QList<QString>({"set 2024-05-06", "activated 2024-05-06"}));
}

void DateTimeTest::calendarPaintsDaysOutsideTheRangeGrey()
{
    QCustomCalendarWidget calendar;
    calendar.setMinimumDate(QDate(2024, 5, 10));
    calendar.setSelectedDate(QDate(2024, 5, 20));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // The days are drawn by the table view inside QCalendarWidget, found here by its type.
    auto *table = calendar.findChild<QTableView *>();
    QVERIFY(table);
    // The Chinese calendar starts its weeks on Sunday: 2024-05-01 (a Wednesday) is in row 1
    // (after the header), column 3; Monday 20 May in row 4, column 1.
    const QImage image = table->viewport()->grab().toImage();
    // visualRect gives viewport coordinates, which fit the image because the viewport was what was
    // grabbed.
    const QRect early = table->visualRect(table->model()->index(1, 3));
    const QRect selected = table->visualRect(table->model()->index(4, 1));
    // Two pixels in from the left edge at half height, the sample shows the cell's background and
    // misses the centred number.
    QCOMPARE(QColor(image.pixel(early.left() + 2, early.center().y())), QColor(249, 249, 249));
    QCOMPARE(QColor(image.pixel(selected.left() + 2, selected.center().y())), QColor(0, 145, 255));
    // The blue of the selected day does not reach the top of its cell; the row below the edge
    // stays white.
    QCOMPARE(QColor(image.pixel(selected.left() + 2, selected.top() + 1)), QColor(Qt::white));
}

// Both calendars paint the selected day, today and days out of range alike, each in its own
// blue; the date-time calendar greys today too when it is out of range.
void DateTimeTest::calendarCellsShowTheirState_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QColor>("blue");
    QTest::addColumn<bool>("todayOutOfRangeIsGrey");
    QTest::newRow("date") << false << QColor(0, 145, 255) << false;
    QTest::newRow("date and time") << true << QColor(0x00, 0x66, 0xFF) << true;
}

void DateTimeTest::calendarCellsShowTheirState()
{
    QFETCH(bool, withTime);
    QFETCH(QColor, blue);
    QFETCH(bool, todayOutOfRangeIsGrey);
    std::unique_ptr<QCalendarWidget> calendar;
    if (withTime)
        calendar = std::make_unique<QCustomCalendarTimeWidget>();
    else
        calendar = std::make_unique<QCustomCalendarWidget>();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Must differ from today, or the two markings would fall on one cell: on the 15th the 16th is
    // used instead.
    const QDate selected(today.year(), today.month(), today.day() == 15 ? 16 : 15);
    // With the first of the month as minimum, the leading days of the previous month are out of
    // range while today is inside.
    calendar->setMinimumDate(first);
    calendar->setSelectedDate(selected);
    calendar->setCurrentPage(today.year(), today.month());
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    auto *table = calendar->findChild<QTableView *>();
    QVERIFY(table);
    // Samples two pixels in from the cell's left edge; a negative dy means half height, any other
    // value counts rows from the top.
    const auto pixel = [table](const QImage &image, const QRect &cell, int dy) {
        return QColor(image.pixel(cell.left() + 2, dy < 0 ? cell.center().y() : cell.top() + dy));
    };

    QImage image = table->viewport()->grab().toImage();
    // The 15th and 16th occur once on a page, so either end of the search gives the same cell.
    const QRect selectedCell = cellOf(table, selected, true);
    QCOMPARE(pixel(image, selectedCell, -1), blue);
    QCOMPARE(pixel(image, selectedCell, 1), QColor(Qt::white));
    // The previous month's last day always shows, before the range.
    QCOMPARE(pixel(image, cellOf(table, first.addDays(-1), true), -1), QColor(249, 249, 249));
    // Up to the 14th the month's own day is the first match; later days may also stand in the
    // previous month's tail, so the last match is taken.
    const QRect todayCell = cellOf(table, today, today.day() <= 14);
    // Blue at row 3 and white again at row 5: today gets a thin mark, where the selected day is
    // filled at half height.
    QCOMPARE(pixel(image, todayCell, 3), blue);
    QCOMPARE(pixel(image, todayCell, 5), QColor(Qt::white));

    // Moving the minimum to tomorrow puts today out of range, and selecting tomorrow takes the
    // selection off today.
    calendar->setMinimumDate(today.addDays(1));
    calendar->setSelectedDate(today.addDays(1));
    // On the last day of a month, selecting tomorrow may turn the page; turning it back keeps
    // todayCell valid.
    calendar->setCurrentPage(today.year(), today.month());
    image = table->viewport()->grab().toImage();
    // Here the calendars differ: the one with time greys today like other days out of range, the
    // other keeps its mark.
    if (todayOutOfRangeIsGrey) {
        QCOMPARE(pixel(image, todayCell, -1), QColor(249, 249, 249));
    } else {
        QCOMPARE(pixel(image, todayCell, 3), blue);
        QCOMPARE(pixel(image, todayCell, 5), QColor(Qt::white));
    }
}

// In the program's own font and locale set-up: every other day of the month reads in the
// calendar's grey, none stands out darker as if it were chosen.
void DateTimeTest::onlyTodayAndTheChosenDayAreMarked_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<int>("chosenOffset");
    QTest::newRow("date, today chosen") << false << 0;
    QTest::newRow("date, another day chosen") << false << 3;
    QTest::newRow("date and time, today chosen") << true << 0;
    QTest::newRow("date and time, another day chosen") << true << 3;
}

void DateTimeTest::onlyTodayAndTheChosenDayAreMarked()
{
    QFETCH(bool, withTime);
    QFETCH(int, chosenOffset);
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    // The application font is shared by the whole test process. The guard puts it back on any way
    // out, including the early return of a failed check.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    std::unique_ptr<QCalendarWidget> calendar;
    if (withTime)
        calendar = std::make_unique<QCustomCalendarTimeWidget>();
    else
        calendar = std::make_unique<QCustomCalendarWidget>();
    const QDate today = QDate::currentDate();
    // The chosen day stays in today's month.
    const QDate chosen = today.day() + chosenOffset <= today.daysInMonth()
        ? today.addDays(chosenOffset)
        : today.addDays(-chosenOffset);
    // A minimum a year back keeps the days of this month from being painted as before the range.
    calendar->setMinimumDate(today.addYears(-1));
    // A new calendar already has today selected, so the rows with offset 0 examine it without any
    // selection call.
    if (chosen != today)
        calendar->setSelectedDate(chosen);
    calendar->setCurrentPage(today.year(), today.month());
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    auto *table = calendar->findChild<QTableView *>();
    QVERIFY(table);
    const QImage image = table->viewport()->grab().toImage();
    // Cells are measured in logical pixels and the image in device pixels: at a ratio of 2, cell
    // pixel 10 is image pixel 20.
    const qreal ratio = image.devicePixelRatio();
    for (int day = 1; day <= today.daysInMonth(); ++day) {
        const QDate date(today.year(), today.month(), day);
        if (date == today || date == chosen)
            continue;
        const QRect cell = cellOf(table, date, day <= 14);
        QVERIFY(cell.isValid());
        // Starts at white; the loops lower it to the darkest grey found, which is the ink of the
        // number.
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                darkest = qMin(darkest, qGray(image.pixel(int(x * ratio), int(y * ratio))));
        }
        // The calendar's grey stays at 140 or lighter; a number drawn in a darker, emphasised
        // colour falls below that and fails.
        QVERIFY2(darkest >= 140,
                 qPrintable(QStringLiteral("%1 drawn with grey %2")
                                .arg(date.toString(Qt::ISODate))
                                .arg(darkest)));
    }
}

void DateTimeTest::barTurnsThePagesOfBothCalendars_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::newRow("date") << false;
    QTest::newRow("date and time") << true;
}

void DateTimeTest::barTurnsThePagesOfBothCalendars()
{
    QFETCH(bool, withTime);
    std::unique_ptr<QCalendarWidget> calendar;
    if (withTime)
        calendar = std::make_unique<QCustomCalendarTimeWidget>();
    else
        calendar = std::make_unique<QCustomCalendarWidget>();
    calendar->setSelectedDate(QDate(2024, 3, 15));
    calendar->setCurrentPage(2024, 3);
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    const struct
    {
        const char *button;
        int year;
        int month;
    } steps[] = {{"CalendarLeftYearBtn", 2023, 3},
                 {"CalendarLeftMonthBtn", 2023, 2},
                 {"CalendarRightMonthBtn", 2023, 3},
                 {"CalendarRightYearBtn", 2024, 3}};
    for (const auto &step : steps) {
        QTest::mouseClick(button(calendar.get(), step.button), Qt::LeftButton);
        QCOMPARE(calendar->yearShown(), step.year);
        QCOMPARE(calendar->monthShown(), step.month);
        // The label is checked along with the page, because it is a separate widget that has to be
        // updated at each turn.
        QCOMPARE(calendar->findChild<QLabel *>("CalendarDataLabel")->text(),
                 QStringLiteral("%1年%2月").arg(step.year).arg(step.month));
    }
}

namespace {
// A window with a date-time edit and a second field beside the place of its pop-up.
struct PickerWindow
{
    // Declared first because the two fields below take it as parent while they are initialised; it
    // also deletes them when it goes.
    QWidget window;
    QCalendarTimeEdit *edit = new QCalendarTimeEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    bool show()
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        const QRect available = QGuiApplication::screens().first()->availableGeometry();
        window.setGeometry(available.x() + 40, available.y() + 40, 800, 120);
        edit->setGeometry(10, 10, 200, 30);
        // Far enough to the right that the pop-up under the edit does not cover it, which makes it
        // a place to press outside.
        other->setGeometry(600, 10, 150, 30);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
} // namespace

void DateTimeTest::popUpClosesOnAPressOutsideAndOnEscape()
{
    PickerWindow picker;
    QVERIFY(picker.show());
    QVERIFY(open(*picker.edit));
    QWidget *popup = picker.edit->popWidget();
    // A precondition: if the pop-up covered this point, the click would land inside it and test
    // something else.
    QVERIFY(!popup->geometry().contains(picker.other->mapToGlobal(QPoint(5, 5))));
    QTest::mouseClick(picker.other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(!popup->isVisible());

    // The same pop-up object is expected on reopening; the pointer taken above stays in use.
    QVERIFY(open(*picker.edit));
    // Escape goes to the focused window, which is not the pop-up.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &picker.window,
                    Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());

    // A press on the edit keeps it open where it is.
    QVERIFY(open(*picker.edit));
    QTest::mouseClick(picker.edit, Qt::LeftButton);
    // Gives a close that was merely queued the chance to happen before the pop-up is checked.
    QApplication::processEvents();
    QVERIFY(popup->isVisible());
}

void DateTimeTest::popUpClosesOnItsTwoButtons()
{
    PickerWindow picker;
    QVERIFY(picker.show());
    // Puts the present moment well inside the range, so confirming straight away has a valid
    // moment to take.
    picker.edit->setCalendarMinDate(QDateTime::currentDateTime().addDays(-30));
    QVERIFY(open(*picker.edit));
    QWidget *popup = picker.edit->popWidget();
    // The button is looked up from the pop-up itself, which contains the calendar.
    QTest::mouseClick(button(popup, "CalendarEnsureBtn"), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!picker.edit->text().isEmpty());
    QVERIFY(open(*picker.edit));
    QTest::mouseClick(button(popup, "CalendarClearBtn"), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(picker.edit->text().isEmpty());
}

void DateTimeTest::pressesOnTheTimeGridKeepTheCalendar()
{
    PickerWindow picker;
    QVERIFY(picker.show());
    // A minimum at midnight disables no hour on its day, so button 07 can be clicked.
    picker.edit->setCalendarMinDate(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
    QVERIFY(open(*picker.edit));
    QWidget *popup = picker.edit->popWidget();
    TimeEditPopEdit *hours = field(*picker.edit, "hhTimeeditEdit");
    // Clicks the field instead of calling popTimeWidget, since the press itself must not be taken
    // for one outside the calendar.
    QTest::mouseClick(hours, Qt::LeftButton);
    QVERIFY(hours->timeWidget() && QTest::qWaitForWindowExposed(hours->timeWidget()));
    QTest::mouseClick(hours->timeWidget()->buttons().at(7), Qt::LeftButton);
    // Choosing a value closes the grid, while the calendar beneath it has to stay.
    QTRY_VERIFY(!hours->timeWidget()->isVisible());
    QCOMPARE(hours->text(), QString("07"));
    QApplication::processEvents();
    QVERIFY(popup->isVisible());

    // A press outside both closes both.
    QTest::mouseClick(hours, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(hours->timeWidget()));
    QTest::mouseClick(picker.other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Both are awaited in one condition, as neither order of closing is prescribed.
    QTRY_VERIFY(!popup->isVisible() && !hours->timeWidget()->isVisible());
}

TORAVI_TEST_CLASS(DateTimeTest)
#include "DateTimeTest.moc"
