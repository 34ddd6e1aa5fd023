#ifndef COMMODITYMANAGEREXPORTWIDGET_H
#define COMMODITYMANAGEREXPORTWIDGET_H

#include "mainframe/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "导出记录"; the page itself comes with its own subsystem.
class CommodityManagerExportWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerExportWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void freshTableData();
};

#endif // COMMODITYMANAGEREXPORTWIDGET_H
