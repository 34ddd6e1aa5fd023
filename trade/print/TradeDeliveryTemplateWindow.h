#ifndef TRADEDELIVERYTEMPLATEWINDOW_H
#define TRADEDELIVERYTEMPLATEWINDOW_H

#include <QWidget>

// The delivery list's fixed layout, shown as a picture: its print items cannot be moved.
class TradeDeliveryTemplateWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TradeDeliveryTemplateWindow(QWidget *parent = nullptr);
};

#endif // TRADEDELIVERYTEMPLATEWINDOW_H
