#ifndef QCUSTOMCALENDARWIDGET_H
#define QCUSTOMCALENDARWIDGET_H

#include "CalendarNavigation.h"

#include <QCalendarWidget>

class QLabel;
class QPushButton;

// A date calendar with its own year and month bar and a confirm button; the choice is taken
// over when "确定" is pressed, not on a day click.
class QCustomCalendarWidget : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit QCustomCalendarWidget(QWidget *parent = nullptr);
    ~QCustomCalendarWidget() override;

    void setDataLabelTimeText(int year, int month);

signals:
    void signalSetCalendarTime(QDate data);

public slots:
    void onbtnClicked();

protected:
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    void initControl();
    void initTopWidget();
    void initBottomWidget();

    CalendarNavigation m_nav;
    QPushButton *m_ensureBtn = nullptr;
};

#endif // QCUSTOMCALENDARWIDGET_H
