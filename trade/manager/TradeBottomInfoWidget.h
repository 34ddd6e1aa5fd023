#ifndef TRADEBOTTOMINFOWIDGET_H
#define TRADEBOTTOMINFOWIDGET_H

#include <QWidget>

// Entry point of the order update status strip of the bottom bar.
class TradeBottomInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TradeBottomInfoWidget(QWidget *parent = nullptr);
};

#endif // TRADEBOTTOMINFOWIDGET_H
