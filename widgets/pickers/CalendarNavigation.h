#ifndef CALENDARNAVIGATION_H
#define CALENDARNAVIGATION_H

#include <QList>
#include <QString>

class QCalendarWidget;
class QLabel;
class QObject;
class QPushButton;

// The year and month bar that both kit calendars show in place of Qt's own navigation bar.
struct CalendarNavigation
{
    QPushButton *leftYearBtn = nullptr;
    QPushButton *leftMonthBtn = nullptr;
    QPushButton *rightYearBtn = nullptr;
    QPushButton *rightMonthBtn = nullptr;
    QLabel *dataLabel = nullptr;

    // Builds the bar on top of the calendar's layout; the buttons are left for the caller to
    // connect, and the label shows the selected date's month.
    static CalendarNavigation addTo(QCalendarWidget *calendar);
    static QString monthText(int year, int month);

    // The four buttons, for connecting them to the calendar's slot.
    QList<QPushButton *> buttons() const;

    // Turns the calendar's page for a click on one of the four buttons.
    void step(QCalendarWidget *calendar, const QObject *button) const;
};

#endif // CALENDARNAVIGATION_H
