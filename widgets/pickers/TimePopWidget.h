#ifndef TIMEPOPWIDGET_H
#define TIMEPOPWIDGET_H

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QWidget>

class QPushButton;

// The button grid of an hour, minute or second field; values that would leave the range are
// disabled.
class TimePopWidget : public QWidget
{
    Q_OBJECT
public:
    TimePopWidget(QWidget *parent, int unit);
    ~TimePopWidget() override;

    void setDateTime(const QDateTime &min, const QDateTime &max, const QDateTime &current);
    void setCalendarPopWidget(QWidget *frame) { m_frame = frame; }
    bool containsPopWidget(QWidget *widget) const;
    QList<QPushButton *> buttons() const { return m_buttons; }

signals:
    void signalTimeBtnClicked(QString number);

public slots:
    void onBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();

    int m_unit;
    QWidget *m_frame = nullptr;
    QMap<int, int> m_counts;
    QList<QPushButton *> m_buttons;
};

#endif // TIMEPOPWIDGET_H
