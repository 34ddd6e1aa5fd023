#ifndef COMMODITYMANAGERIMPORTWIDGET_H
#define COMMODITYMANAGERIMPORTWIDGET_H

#include "mainframe/LogOutWidgetInterFace.h"

#include <QWidget>

// Entry point of the page "导入记录"; the page itself comes with its own subsystem.
class CommodityManagerImportWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerImportWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void onExcelUploadFInished();
};

#endif // COMMODITYMANAGERIMPORTWIDGET_H
