#ifndef LEFTTOOLWIDGETNEW_H
#define LEFTTOOLWIDGETNEW_H

#include "CustomWidget.h"

class CustomButton;

// Back, forward and refresh of the page on screen.
class LeftToolWidgetNew : public CustomWidget
{
    Q_OBJECT
public:
    explicit LeftToolWidgetNew(QWidget *parent = nullptr);

signals:
    void backMsg();
    void forwardMsg();
    void refreshMsg();

protected:
    // A drag that starts over this strip never reaches the window.
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_back_pb_clicked();
    void on_forward_pb_clicked();
    void on_fresh_pb_clicked();

private:
    CustomButton *m_back = nullptr;
    CustomButton *m_forward = nullptr;
    CustomButton *m_fresh = nullptr;
};

#endif // LEFTTOOLWIDGETNEW_H
