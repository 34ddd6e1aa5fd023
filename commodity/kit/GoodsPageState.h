#ifndef GOODSPAGESTATE_H
#define GOODSPAGESTATE_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// What the goods manager page shows, for the other goods pages to read: the page container
// they repaint, the navigation entry (0 on sale, 1 for sale; their usage codes follow it) and
// the list's filter (the export dialog starts from it). The manager's controller writes them.
// GUI thread only.
class GoodsPageState : public QObject
{
    Q_OBJECT
public:
    static GoodsPageState *getInstance();

    // The page container stands above the goods pages, which only repaint it; it may be
    // closed while they live on.
    QPointer<QWidget> pageWidget;
    int navigationIndex = 0;
    queryConditionStr condition;

signals:
    // Products whose rows changed behind the list (an upload's refresh wrote them); the goods
    // manager redraws them.
    void itemsChanged(QList<mainCommidityStr> items);

private:
    GoodsPageState();
};

#endif // GOODSPAGESTATE_H
