#ifndef LEFTTOOLWIDGETNEW_H
#define LEFTTOOLWIDGETNEW_H

#include "CustomWidget.h"

class QPushButton;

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
};

#endif // LEFTTOOLWIDGETNEW_H
