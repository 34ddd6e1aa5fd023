#ifndef CMPRODUCTDETAILPCWIDGET_H
#define CMPRODUCTDETAILPCWIDGET_H

#include "CMBasicWidget.h"

// The PC description page; its editor comes with the description pages.
class CMProductDetailPCWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductDetailPCWidget(QWidget *parent = nullptr);

    void setupUI(const QJsonObject &detail) override;
};

#endif // CMPRODUCTDETAILPCWIDGET_H
