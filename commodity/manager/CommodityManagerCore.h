#ifndef COMMODITYMANAGERCORE_H
#define COMMODITYMANAGERCORE_H

#include "commodity/data/mainCommidityStr.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CommonPageWidget;

// The commodity manager's controller; so far it holds the page container for the windows that
// open pages in it.
class CommodityManagerCore : public QObject
{
    Q_OBJECT
public:
    static CommodityManagerCore *getInstance();

    void setPageWidget(CommonPageWidget *container);
    CommonPageWidget *pageWidget() const;

public slots:
    // Records changed by a batch edit or an upload; the open list views take them from here.
    void onItemsChanged(QList<mainCommidityStr> records);

private:
    CommodityManagerCore() = default;

    QPointer<CommonPageWidget> m_container;
};

#endif // COMMODITYMANAGERCORE_H
