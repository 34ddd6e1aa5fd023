#ifndef TRADEMANAGEWINDOW_H
#define TRADEMANAGEWINDOW_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "交易管理"; the page itself comes with its own subsystem.
class TradeManageWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit TradeManageWindow(QWidget *parent = nullptr);

    void visitReport() override;
};

#endif // TRADEMANAGEWINDOW_H
