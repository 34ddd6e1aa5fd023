#ifndef QCALENDARTIMEEDIT_H
#define QCALENDARTIMEEDIT_H

#include <QDateTime>
#include <QLineEdit>

class BackPaintWidget;
class QCustomCalendarTimeWidget;

// A read-only edit holding one date-time chosen from a calendar pop-up within a range.
class QCalendarTimeEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit QCalendarTimeEdit(QWidget *parent = nullptr);
    ~QCalendarTimeEdit() override;

    // A minimum above the maximum (or a maximum below the minimum) is refused.
    void setCalendarMinDate(const QDateTime &min);
    void setCalendarMaxDate(const QDateTime &max);
    QDateTime calendarMinDate() const { return m_min; }
    QDateTime calendarMaxDate() const { return m_max; }
    void setTimerWidgetVisible(bool visible);
    bool timerWidgetVisible() const { return m_timeShown; }

    void initControlcalendar();
    void popCalendarTimeWidget();
    BackPaintWidget *popWidget() const { return m_frame; }
    QCustomCalendarTimeWidget *calendar() const { return m_calendar; }

signals:
    void SelectedDateTime(QString curDateTime);

public slots:
    void hideCalendarTimeWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCustomCalendarTimeWidget *m_calendar = nullptr;
    BackPaintWidget *m_frame = nullptr;
    QDateTime m_min;
    QDateTime m_max;
    bool m_timeShown = true;
};

#endif // QCALENDARTIMEEDIT_H
