#ifndef GOODSPAGESTATE_H
#define GOODSPAGESTATE_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"

#include <QList>
#include <QObject>

// What the goods manager page shows, for the other goods pages to read: the navigation entry
// (0 on sale, 1 for sale; their usage codes follow it) and the list's filter (the export dialog
// starts from it). The manager's controller sets them; changed follows each change. The page
// container they repaint is the shell's, kept in the window registry. GUI thread only.
class GoodsPageState : public QObject
{
    Q_OBJECT
public:
    static GoodsPageState *getInstance();

    int navigationIndex() const { return m_navigationIndex; }
    void setNavigationIndex(int index);
    const queryConditionStr &condition() const { return m_condition; }
    void setCondition(const queryConditionStr &condition);

signals:
    void changed();
    // Products whose rows changed behind the list (an upload's refresh wrote them); the goods
    // manager redraws them.
    void itemsChanged(QList<mainCommidityStr> items);

private:
    GoodsPageState();

    int m_navigationIndex = 0;
    queryConditionStr m_condition;
};

#endif // GOODSPAGESTATE_H
