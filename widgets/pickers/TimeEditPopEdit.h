/*
 * Declares a field that creates its grid on first use and holds the range, frame and unit the grid
 * will need.
 */
#ifndef TIMEEDITPOPEDIT_H
#define TIMEEDITPOPEDIT_H

#include <QDateTime>
#include <QLineEdit>

class TimePopWidget;

// An hour, minute or second field of the date-time pop-up; a left click opens its button grid.
class TimeEditPopEdit : public QLineEdit
{
    Q_OBJECT
public:
    TimeEditPopEdit(QWidget *parent, int unit);
    ~TimeEditPopEdit() override;

    void setCalendarPopWidget(QWidget *frame);
    void setDateTime(const QDateTime &min, const QDateTime &max, const QDateTime &current);
    void hideTimeWidget();
    // Null until popTimeWidget() has run for the first time.
    TimePopWidget *timeWidget() const { return m_grid; }
    void popTimeWidget();

signals:
    void signalTimeSelect(int time);

public slots:
    void onSignalTimeBtnClicked(const QString &number);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initControl();

    TimePopWidget *m_grid = nullptr;
    QWidget *m_frame = nullptr;
    // 0 for hours, 1 for minutes, 2 for seconds; fixed for the field's life and handed to the
    // grid.
    int m_unit;
    QDateTime m_min;
    QDateTime m_max;
    QDateTime m_current;
};

#endif // TIMEEDITPOPEDIT_H
