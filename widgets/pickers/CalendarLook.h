#ifndef CALENDARLOOK_H
#define CALENDARLOOK_H

#include <QFont>

class QCalendarWidget;
class QColor;
class QPainter;
class QRect;
class QString;

// What both kit calendars share below their bar: the widget's set-up and the painting of the
// selected day, of today and of days out of range. Which state wins stays with each calendar.
namespace CalendarLook {

// Chinese names, no Qt navigation bar or week numbers, grey single-letter day names on white
// (in the day font when dayFontHeader is true) and the kit's style.
void setUp(QCalendarWidget *calendar, bool dayFontHeader = false);
// The font of the date-time calendar's days and day names.
QFont dayFont(QFont base);

void paintSelected(QPainter *painter, const QRect &rect, const QString &day, const QColor &blue);
void paintToday(QPainter *painter, const QRect &rect, const QString &day, const QColor &blue);
void paintOutOfRange(QPainter *painter, const QRect &rect, const QString &day);

} // namespace CalendarLook

#endif // CALENDARLOOK_H
