#ifndef TRADEMANAGERLEFTSET_H
#define TRADEMANAGERLEFTSET_H

#include "services/LogOutWidgetInterFace.h"
#include "trade/data/tranQueryCondition.h"

#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CommodityManagerMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QueryLabelTip;

// The left column of the trade manager: the order categories with their counts, the sync menu
// of "更新订单", the old-orders link and the waybill template entry.
class TradeManagerLeftSet : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit TradeManagerLeftSet(QWidget *parent = nullptr);
    ~TradeManagerLeftSet() override;

    void visitReport() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    CommodityManagerMenu *updateMenu() const { return m_updateMenu; }
    CommodityManagerMenu *busyBubble() const { return m_busyBubble; }
    int currentCategory() const { return m_current; }
    // The category's three-entry list as orderStatusSelect sends it.
    static QStringList categoryList(int category);
    // How many orders a list of the condition holds by the tree's last counts, when its filter
    // is a category's (its status, refund and message fields, as the list takes them from
    // orderStatusSelect) and no search narrows it; -1 otherwise or while the counts could not
    // be read.
    int listCount(const tranQueryCondition &condition) const;

signals:
    void orderStatusSelect(QStringList orderStatus);
    void updateCheckedOrder(QPoint pos);

public slots:
    void onTreeWidgetOrderInfoPressed(QTreeWidgetItem *item, int column);
    void onDataFinished(int status, int update_type = 0);
    void onUpdateAction();
    void onUpdateCheckedAction();
    void onDownloaAction();
    void onAutoUpdateSetAction();
    void onUpdateMenuMoveOut();
    void onDisabledMenuMoveOut();
    void on_btn_oldOrder_clicked();
    void on_btn_template_clicked();

private:
    void setUi();
    void setTreeWidgetContent(QTreeWidget *tree, QStringList &names, QStringList &children);
    void loadTips();
    void selectCurrent();
    void setExpand(bool expand);
    void showToast(const QString &text);

    QTreeWidget *m_tree = nullptr;
    QPushButton *m_update = nullptr;
    QPushButton *m_oldOrder = nullptr;
    QPushButton *m_template = nullptr;
    QueryLabelTip *m_tips = nullptr;
    QMap<QString, QStringList> m_counts;
    // By category, the orders its list holds; -1 before the first read or after a failed one.
    QVector<int> m_listCounts;
    QStringList m_names;
    QStringList m_children;
    int m_current = 2;
    CommodityManagerMenu *m_updateMenu = nullptr;
    CommodityManagerMenu *m_busyBubble = nullptr;
};

#endif // TRADEMANAGERLEFTSET_H
