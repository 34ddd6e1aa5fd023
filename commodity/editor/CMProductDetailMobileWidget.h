#ifndef CMPRODUCTDETAILMOBILEWIDGET_H
#define CMPRODUCTDETAILMOBILEWIDGET_H

#include "CMBasicWidget.h"

// The mobile description page; its modules come with the description pages.
class CMProductDetailMobileWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductDetailMobileWidget(QWidget *parent = nullptr);

    void setupUI(const QJsonObject &detail) override;
};

#endif // CMPRODUCTDETAILMOBILEWIDGET_H
