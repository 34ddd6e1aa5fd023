#ifndef BACKPAINTWIDGET_H
#define BACKPAINTWIDGET_H

#include <QWidget>

class QCustomCalendarTimeWidget;

// The frameless shadowed frame of the date-time pop-up. Its edit closes it on a press outside
// and on Escape.
class BackPaintWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BackPaintWidget(QWidget *parent = nullptr);
    ~BackPaintWidget() override;

    void setCalendarTimeWidget(QCustomCalendarTimeWidget *calendar) { m_calendar = calendar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCustomCalendarTimeWidget *m_calendar = nullptr;
};

#endif // BACKPAINTWIDGET_H
