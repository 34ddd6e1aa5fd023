#ifndef COMMONTIPMENU_H
#define COMMONTIPMENU_H

#include <QMenu>

// A pop-up menu that its owner opens on hover beside a button and hides when the pointer leaves.
class CommonTipMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CommonTipMenu(QWidget *parent = nullptr);

    // An empty menu stays hidden.
    void showAndRaise();
    bool mouseIsIn();

signals:
    void moveOut();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // COMMONTIPMENU_H
