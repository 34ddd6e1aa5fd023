#ifndef COMMODITYLEFTSET_H
#define COMMODITYLEFTSET_H

#include "commodity/data/shopCategoryListStr.h"
#include "services/LogOutWidgetInterFace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The left navigation of the commodity manager: products on sale or for sale, each as a tree
// of the shop's own categories with the number of local products in every node.
class commodityLeftSet : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit commodityLeftSet(QWidget *parent = nullptr);

    void setUi();
    void getData();
    void getLocalCateInfo();
    void setCateInfo(QJsonArray &list);
    void setCateInfoSort(const QVector<shopCategoryListStr> &list);
    void setGoodsNumInfo();
    void setToolBoxContent();
    void setTreeWidgetContent(const QVector<QStringList> &counts,
                              QTreeWidget *tree,
                              const QVector<shopCategoryListStr> &list);
    void setSelectedItem();
    void visitReport() override;
    void updateCateInfo() { }

    QTreeWidget *onSaleTree() const { return m_onSaleTree; }
    QTreeWidget *forSaleTree() const { return m_forSaleTree; }
    QStackedWidget *stack() const { return m_stack; }
    const QVector<shopCategoryListStr> &categories() const { return m_categories; }
    int failureCount() const { return m_failures; }
    int pageNumber() const { return m_pageNo; }
    // How long a failed category request waits before the next try.
    static int retryDelayMs;
    // Once the tries are used up the stored categories stand, and the server is asked again
    // at this interval until it answers.
    static constexpr int RecoveryDelayMs = 30000;
    QTimer *recoveryTimer() const { return m_recoveryTimer; }

public slots:
    void treeWidget_onSale_itemPressed(QTreeWidgetItem *item, int column);
    void treeWidget_forSale_itemPressed(QTreeWidgetItem *item, int column);
    void treeWidget_onSale_itemEntered(QTreeWidgetItem *item, int column);
    void treeWidget_forSale_itemEntered(QTreeWidgetItem *item, int column);
    void on_btn_onSale_clicked();
    void on_btn_forSale_clicked();
    void onStateWidgetCurrentChanged();
    void mainProductListFinshed(const QStringList &prd_ids,
                                const QString &finish_time,
                                int op_status,
                                int cur_update_type);
    void onNotifyRefreashCommodityLeftData();
    void clearData();
    void onToolBoxButtonClicked() { }
    // Asks the server for the categories again after the tries of a load were used up.
    void retryCategories();

signals:
    void cateSelected(int saleStatus, QStringList cateCode);
    void cmItemCurrentChanged(int index);

private:
    void startLoad();
    // What the store holds, shown before the server's categories come.
    void showStored();
    void onCategoryPage(int err_code, const QJsonObject &obj);
    void finishLoad(QVector<shopCategoryListStr> list);
    void itemPressed(QTreeWidgetItem *item, int saleClass, const char *module, const char *element);
    void itemEntered(QTreeWidgetItem *item, const QVector<QStringList> &counts);
    void switchTo(int page, const char *element);

    QPushButton *m_onSaleButton = nullptr;
    QPushButton *m_forSaleButton = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTreeWidget *m_forSaleTree = nullptr;
    QTreeWidget *m_onSaleTree = nullptr;
    QVector<shopCategoryListStr> m_categories;
    QVector<QStringList> m_forSaleCounts;
    QVector<QStringList> m_onSaleCounts;
    int m_failures = 0;
    int m_pageNo = 1;
    bool m_firstLoad = true;
    QString m_selectedFirst;
    QString m_selectedSecond;
    QJsonArray m_collected;
    // A reply belongs to the load that asked for it.
    int m_loadGeneration = 0;
    bool m_waiting = false;
    bool m_recovering = false;
    bool m_serverShown = false;
    QTimer *m_recoveryTimer = nullptr;
};

#endif // COMMODITYLEFTSET_H
