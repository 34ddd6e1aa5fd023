/*
 * Renews the date limits of a pair of time pickers at each left press, and tells the caller when
 * Return or Enter was struck in one of them.
 */
#include "TradeTimeLimits.h"

#include "widgets/pickers/QCalendarTimeEdit.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>

bool TradeTimeLimits::filter(QCalendarTimeEdit *start,
                             QCalendarTimeEdit *end,
                             const QString &startTime,
                             const QString &endTime,
                             QObject *watched,
                             QEvent *event)
{
    if (watched != start && watched != end)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (event->type() != QEvent::MouseButtonPress
        || !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
        return false;
    // One reading of the clock serves both limits. addMonths stays on real days: three months
    // before 31 May is the last day of February.
    const QDateTime now = QDateTime::currentDateTime();
    if (watched == start) {
        // Once an end is chosen, the start's maximum is left untouched here.
        if (endTime.isEmpty())
            start->setCalendarMaxDate(now);
        start->setCalendarMinDate(now.addMonths(-3));
    } else {
        end->setCalendarMaxDate(now);
        // Without a start the end may still lie anywhere in the last three months.
        const QDateTime from
            = QDateTime::fromString(startTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // An empty or differently written start time parses as invalid and takes the three-month
        // limit.
        end->setCalendarMinDate(from.isValid() ? from : now.addMonths(-3));
    }
    return false;
}
