/*
 * Decides which history rows stay visible for a file name part and a range of days, and limits the
 * days the range's calendars offer. The texts of the filter bar are parsed once, on construction;
 * a text that is no valid date leaves that end of the range open.
 */
#include "HistoryFilter.h"

#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
const char kDate[] = "yyyy-MM-dd";
}

HistoryFilter::HistoryFilter(const QString &namePart, const QString &start, const QString &end)
    : m_name(namePart)
    , m_start(QDate::fromString(start, QLatin1String(kDate)))
    , m_end(QDate::fromString(end, QLatin1String(kDate)))
{ }

HistoryFilter::HistoryFilter(const QLineEdit *fileName, TimeSelectWidget *range)
    : HistoryFilter(fileName->text(),
                    range->getLineEditStarttimePointer()->text(),
                    range->getLineEditEndtimePointer()->text())
{ }

bool HistoryFilter::keeps(const QString &fileName, const QString &time) const
{
    // An empty name part matches every row; otherwise the match is case sensitive.
    if (!m_name.isEmpty() && !fileName.contains(m_name, Qt::CaseSensitive))
        return false;
    if (!m_start.isValid() && !m_end.isValid())
        return true;
    const QDate date = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
    // Once a bound is set, a row whose time can't be parsed is dropped, as it can't be placed in
    // the range.
    if (!date.isValid())
        return false;
    if (m_start.isValid() && date < m_start)
        return false;
    // Whole days are compared: with an end of 2024-01-05, a row at 23:59:59 that day is kept.
    return !m_end.isValid() || date <= m_end;
}

void HistoryFilter::limitCalendars(TimeSelectWidget *range, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress
        || !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
        return;
    QCalendarTimeEdit *start = range->getLineEditStarttimePointer();
    QCalendarTimeEdit *end = range->getLineEditEndtimePointer();
    const QDateTime now = QDateTime::currentDateTime();
    const auto midnight = [](const QString &text) {
        return QDateTime(QDate::fromString(text, QLatin1String(kDate)), QTime(0, 0));
    };
    // The edit refuses a bound that crosses the other one it holds; setting the earliest day
    // again after the latest gets every range in, whatever the edit held before.
    const auto limit
        = [](QCalendarTimeEdit *edit, const QDateTime &earliest, const QDateTime &latest) {
              edit->setCalendarMinDate(earliest);
              edit->setCalendarMaxDate(latest);
              edit->setCalendarMinDate(earliest);
          };
    // Each edit is limited by the other's text: with a start of 2024-01-05 the end calendar runs
    // from that midnight to now.
    if (watched == start)
        limit(start, now.addYears(-3), end->text().isEmpty() ? now : midnight(end->text()));
    else if (watched == end)
        limit(end, start->text().isEmpty() ? now.addYears(-3) : midnight(start->text()), now);
}
