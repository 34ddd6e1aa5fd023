#ifndef LEFTTOOLWIDGET_H
#define LEFTTOOLWIDGET_H

#include "mainframe/CustomWidget.h"

class CustomButton;

// Back, forward and refresh of the other front end's current page, at the left of its tool row.
class LeftToolWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit LeftToolWidget(QWidget *parent = nullptr);

signals:
    void backMsg();
    void forwardMsg();
    void refreshMsg();

public slots:
    void on_back_pb_clicked();
    void on_forward_pb_clicked();
    void on_fresh_pb_clicked();

protected:
    // Moves over the buttons never drag the window.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    CustomButton *m_back = nullptr;
    CustomButton *m_forward = nullptr;
    CustomButton *m_fresh = nullptr;
};

#endif // LEFTTOOLWIDGET_H
