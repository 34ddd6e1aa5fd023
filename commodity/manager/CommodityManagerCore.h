#ifndef COMMODITYMANAGERCORE_H
#define COMMODITYMANAGERCORE_H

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

private:
    CommodityManagerCore() = default;

    QPointer<CommonPageWidget> m_container;
};

#endif // COMMODITYMANAGERCORE_H
