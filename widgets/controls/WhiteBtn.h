#ifndef WHITEBTN_H
#define WHITEBTN_H

#include <QWidget>

// The round white knob of the on/off switch.
class WhiteBtn : public QWidget
{
    Q_OBJECT
public:
    explicit WhiteBtn(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // WHITEBTN_H
