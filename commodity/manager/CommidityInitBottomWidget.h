#ifndef COMMIDITYINITBOTTOMWIDGET_H
#define COMMIDITYINITBOTTOMWIDGET_H

#include <QWidget>

// Entry point of the goods download status strip of the bottom bar.
class CommidityInitBottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommidityInitBottomWidget(QWidget *parent = nullptr);
};

#endif // COMMIDITYINITBOTTOMWIDGET_H
