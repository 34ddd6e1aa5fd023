#include "CommodityChoosePhoto.h"

CommodityChoosePhoto::CommodityChoosePhoto(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{ }
