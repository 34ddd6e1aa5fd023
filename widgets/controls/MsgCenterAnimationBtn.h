#ifndef MSGCENTERANIMATIONBTN_H
#define MSGCENTERANIMATIONBTN_H

#include <QVariant>
#include <QWidget>

class WhiteBtn;

// A 40 x 22 on/off switch whose knob slides in 50 ms; the state flips when the slide ends.
class MsgCenterAnimationBtn : public QWidget
{
    Q_OBJECT
public:
    explicit MsgCenterAnimationBtn(QWidget *parent = nullptr);

    void setBtnStatus(int status);
    int getBtnStatus() const { return m_status; }
    int knobX() const { return m_knobX; }
    void startAnimation(int direction);

public slots:
    void onValueChanged(const QVariant &value);
    void onFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    WhiteBtn *m_knob = nullptr;
    int m_status = 1;
    int m_knobX = 20;
};

#endif // MSGCENTERANIMATIONBTN_H
