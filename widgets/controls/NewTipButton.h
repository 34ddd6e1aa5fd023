#ifndef NEWTIPBUTTON_H
#define NEWTIPBUTTON_H

#include <QPushButton>

// A push button that can paint a small red "new" dot at its left edge or top-right corner.
class NewTipButton : public QPushButton
{
    Q_OBJECT
public:
    enum TipPosition_e { NoTip = 0, LeftTip = 1, TopRightTip = 2 };

    explicit NewTipButton(QWidget *parent = nullptr);

    void setTipVisible(bool visible, TipPosition_e position);
    void setEllipseRadius(int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TipPosition_e m_position = NoTip;
    bool m_visible = false;
    int m_size = 6;
};

#endif // NEWTIPBUTTON_H
