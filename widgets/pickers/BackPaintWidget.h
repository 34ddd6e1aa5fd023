#ifndef BACKPAINTWIDGET_H
#define BACKPAINTWIDGET_H

#include <QWidget>

class QCustomCalendarTimeWidget;

// The frameless shadowed frame of the date-time pop-up; it hides when it loses the focus to a
// place outside itself.
class BackPaintWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BackPaintWidget(QWidget *parent = nullptr);
    ~BackPaintWidget() override;

    void setCalendarTimeWidget(QCustomCalendarTimeWidget *calendar) { m_calendar = calendar; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCustomCalendarTimeWidget *m_calendar = nullptr;
};

#endif // BACKPAINTWIDGET_H
