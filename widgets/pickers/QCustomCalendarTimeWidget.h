/*
 * Declares a calendar whose result is a day plus a time: the base class holds the day, the three
 * edits hold the time as text, and one range bounds both together. The result leaves only through
 * the two signals, so whoever owns the pop-up has to store it and close the window.
 */
#ifndef QCUSTOMCALENDARTIMEWIDGET_H
#define QCUSTOMCALENDARTIMEWIDGET_H

#include "CalendarNavigation.h"

#include <QCalendarWidget>
#include <QDateTime>

class QLabel;
class QPushButton;
class TimeEditPopEdit;

// The calendar of the date-time pop-up: a year and month bar, the day grid, a row of hour,
// minute and second fields and the clear and confirm buttons.
class QCustomCalendarTimeWidget : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit QCustomCalendarTimeWidget(QWidget *parent = nullptr);
    ~QCustomCalendarTimeWidget() override;

    void setCalendarMinDate(const QDateTime &min);
    void setCalendarMaxDate(const QDateTime &max);
    QDateTime calendarMinDate() const { return m_min; }
    QDateTime calendarMaxDate() const { return m_max; }
    void setTimerWidgetVisible(bool visible);
    void setDataLabelTimeText(int year, int month);
    // Overwrites the fields with the current time, or with the time of the bound it lies beyond.
    void updateTimeEditTimer();

signals:
    void signalSetCalendarTime(QDateTime data);
    void signalClearDateTime();

public slots:
    void onbtnClicked();
    void onUpdateHMSmmTime(const QDate &date);
    void onHHTimeSelect(int value);
    void onMMTimeSelect(int value);
    void onSSTimeSelect(int value);

protected:
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    void initControl();
    void initTopWidget();
    void initTimeEditWidget();
    void initBottomWidget();
    void applyTime(int hour, int minute, int second);
    void onEnsure();

    CalendarNavigation m_nav;
    QPushButton *m_ensureBtn = nullptr;
    QPushButton *m_clearBtn = nullptr;
    TimeEditPopEdit *m_hhEdit = nullptr;
    TimeEditPopEdit *m_mmEdit = nullptr;
    TimeEditPopEdit *m_ssEdit = nullptr;
    // Handed to the time fields; not owned here.
    QWidget *m_frame = nullptr;
    // Each bound stays invalid until set, which means no limit on that side.
    QDateTime m_min;
    QDateTime m_max;
    QWidget *m_timeRow = nullptr;
};

#endif // QCUSTOMCALENDARTIMEWIDGET_H
