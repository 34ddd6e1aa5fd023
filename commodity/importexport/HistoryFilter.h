#ifndef HISTORYFILTER_H
#define HISTORYFILTER_H

#include <QDate>
#include <QString>
#include <QVector>

class QCalendarTimeEdit;
class QEvent;
class QLineEdit;
class QObject;
class TimeSelectWidget;

// The filter bar shared by the import and export history pages: a name part and an inclusive
// date range over "yyyy-MM-dd hh:mm:ss" times, and the calendars' limits.
class HistoryFilter
{
public:
    HistoryFilter(const QString &namePart, const QString &start, const QString &end);
    // What the filter bar holds now.
    HistoryFilter(const QLineEdit *fileName, TimeSelectWidget *range);
    bool keeps(const QString &fileName, const QString &time) const;
    // The rows kept, in their order; name and time are the row's fields tested.
    template<typename Row>
    QVector<Row> kept(const QVector<Row> &rows, QString Row::*name, QString Row::*time) const
    {
        QVector<Row> result;
        for (const Row &row : rows) {
            if (keeps(row.*name, row.*time))
                result << row;
        }
        return result;
    }

    // Sets the range a date edit's calendar offers before it opens (three years back at most).
    static void limitCalendars(TimeSelectWidget *range, QObject *watched, QEvent *event);

private:
    QString m_name;
    QDate m_start;
    QDate m_end;
};

#endif // HISTORYFILTER_H
