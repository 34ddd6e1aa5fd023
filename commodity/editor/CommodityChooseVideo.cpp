#include "CommodityChooseVideo.h"

CommodityChooseVideo::CommodityChooseVideo(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{ }
