#ifndef TIMESELECTWIDGET_H
#define TIMESELECTWIDGET_H

#include <QDateTime>
#include <QWidget>

class QCalendarTimeEdit;

// A start/end pair of date-time edits in one frame; each side's value bounds the other side.
class TimeSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TimeSelectWidget(QWidget *parent = nullptr);
    ~TimeSelectWidget() override;

    QCalendarTimeEdit *getLineEditStarttimePointer() const { return m_start; }
    QCalendarTimeEdit *getLineEditEndtimePointer() const { return m_end; }
    QString getStartTime() const;
    QString getEndTime() const;
    void setStartTime(const QString &text);
    void setEndTime(const QString &text);
    void setStartTimePlaceholderText(const QString &text);
    void setEndTimePlaceholderText(const QString &text);
    void setTimerWidgetVisible(bool visible);

public slots:
    void onLineEditStartTimetextChanged(const QString &text);
    void onLineEditEndTimetextChanged(const QString &text);

private:
    QCalendarTimeEdit *m_start = nullptr;
    QCalendarTimeEdit *m_end = nullptr;
    // What the other side's bound was before this side first set it, to lift it on a clear.
    QDateTime m_endMinBefore;
    QDateTime m_startMaxBefore;
    bool m_endMinSet = false;
    bool m_startMaxSet = false;
};

#endif // TIMESELECTWIDGET_H
