#ifndef TRADETIMELIMITS_H
#define TRADETIMELIMITS_H

#include <QString>

class QCalendarTimeEdit;
class QEvent;
class QObject;

// The sale-time limits of the function bars' pickers: the start within the last three months
// up to now (or up to the end chosen), the end from the start chosen up to now.
namespace TradeTimeLimits {
// Applies the limits on a left press into either field; true for Return or Enter in one of
// them (the bar then runs its search). The event always goes on.
bool filter(QCalendarTimeEdit *start,
            QCalendarTimeEdit *end,
            const QString &startTime,
            const QString &endTime,
            QObject *watched,
            QEvent *event);
} // namespace TradeTimeLimits

#endif // TRADETIMELIMITS_H
