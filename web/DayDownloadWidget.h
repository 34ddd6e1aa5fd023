/*
 * Declares the widget for one day of downloads; it deletes itself once its last row is gone, so
 * holders of a pointer must watch for its destruction.
 */
#ifndef DAYDOWNLOADWIDGET_H
#define DAYDOWNLOADWIDGET_H

#include "webDownloadAccess.h"

#include <QWidget>

class QTimer;
class QVBoxLayout;

// One day of the download manager: a dot and the day's title on the timeline, its rows beside.
class DayDownloadWidget : public QWidget
{
    Q_OBJECT
public:
    DayDownloadWidget(const DayDownloadRecordStr &day, QWidget *parent);
    ~DayDownloadWidget() override;

    QString getDateText() const;
    void insertDownloadRecord(const DownloadRecordStr &record);
    QString date() const { return m_date; }
    QString title() const { return m_title; }
    int rowCount() const { return m_rows; }
    // Null unless the title is today's or yesterday's.
    QTimer *refreshTimer() const { return m_timer; }
    QVBoxLayout *rowLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onDownloadWidgetDestroyed();
    void onTimerOver();

private:
    void setUi(const DayDownloadRecordStr &day);

    QString m_title;
    QString m_date;
    QTimer *m_timer = nullptr;
    // Rows still alive; raised for each row created and lowered by its destroyed signal.
    int m_rows = 0;
    bool m_closing = false;
    // Stays null when the day came without records.
    QVBoxLayout *m_layout = nullptr;
};

#endif // DAYDOWNLOADWIDGET_H
