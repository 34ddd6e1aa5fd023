#ifndef TRADEMANAGERFUNCTIONCALENDAR_H
#define TRADEMANAGERFUNCTIONCALENDAR_H

#include <QWidget>

class QCalendarTimeEdit;

// The start and end sale time of the trade function bars. The fields show the chosen times
// shortened; the getters and the tool tip give them whole.
class TrademanagerFunctionCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit TrademanagerFunctionCalendar(QWidget *parent = nullptr);

    QString getStratTime() const { return m_startTime; }
    QString getEndTime() const { return m_endTime; }
    void resetStartTime();
    void resetEndTime();
    QCalendarTimeEdit *getLineEditStarttimePointer() const { return m_start; }
    QCalendarTimeEdit *getLineEditEndtimePointer() const { return m_end; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(QCalendarTimeEdit *edit, QString &stored, const QString &text);

    QCalendarTimeEdit *m_start = nullptr;
    QCalendarTimeEdit *m_end = nullptr;
    QString m_startTime;
    QString m_endTime;
};

#endif // TRADEMANAGERFUNCTIONCALENDAR_H
