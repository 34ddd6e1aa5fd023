#ifndef DOWNARRORWTIP_H
#define DOWNARRORWTIP_H

#include <QMenu>

// The shadowed parentless pop-up menu that carries a question-mark tip's text.
class DownArrorwTip : public QMenu
{
    Q_OBJECT
public:
    DownArrorwTip();
    ~DownArrorwTip() override;

    void showAndRaise();

signals:
    void moveOut();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // DOWNARRORWTIP_H
