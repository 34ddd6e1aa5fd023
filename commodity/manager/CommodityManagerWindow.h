#ifndef COMMODITYMANAGERWINDOW_H
#define COMMODITYMANAGERWINDOW_H

#include "mainframe/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "商品管理"; the page itself comes with its own subsystem.
class CommodityManagerWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerWindow(QWidget *parent = nullptr);

    void visitReport() override;
};

#endif // COMMODITYMANAGERWINDOW_H
