#ifndef LPTRADEMANAGERTABLEVIEW_H
#define LPTRADEMANAGERTABLEVIEW_H

#include "trade/data/basicOrderInfo.h"
#include "trade/data/tranQueryCondition.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <QVector>

class LpTradeManagerHeadView;
class LpTradeManagerTableModel;
class QAction;
class QMenu;

// The order list of "LP" merchants: three views over one model and one selection; the main
// view, a frozen view over its left edge (the check box and the three columns after it) and a
// narrow operation view over its right edge with the delivery link. Pages by scrolling except
// in the merged view, which shows everything at once.
class LpTradeManagerTableview : public QTableView
{
    Q_OBJECT
public:
    explicit LpTradeManagerTableview(QWidget *parent = nullptr);

    void fresh();
    void fresh(tranQueryCondition condition);
    tranQueryCondition getQueryCondition() const;
    void orderStatusSelect(QStringList category);
    void getCheckedItems(bool &isAll, QStringList &codes) const;
    void setUpdateSubChecked(bool keep);
    void onDataFinished(int status, int update_type);
    void scrolltoItem();
    void hideSelectColumn(const QList<int> &hidden);
    void freshUpdataData();
    void update(QList<basicOrderInfo> &rows);

    LpTradeManagerTableModel *tableModel() const { return m_model; }
    QTableView *frozenTable() const { return frozenTableView; }
    QTableView *operationTable() const { return operationTableView; }
    LpTradeManagerHeadView *frozenHeader() const { return headView; }
    QMenu *contextMenu() const { return menu; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void orderCodeTriggered(QString orderCode);
    void signalDelivery(QString orderCode);

public slots:
    void onUpdateCheckedOrder(QPoint point);
    void onScrollValueChanged(int value);
    void onCustomContextMenuRequested(QPoint pos);
    void onSpaceClicked();
    void onHeaderCheck(bool checked);
    void onCheck();
    void onUnCheck();
    void onOpenInfo();
    void onSelectAll();
    // Ctrl+A and 编辑 › 全选: every row ticked, as the header's 全选 does.
    void selectAll() override;
    void onTableViewClicked(QModelIndex index);
    void onRowListUpdateFinished(QList<int> rows);
    void showToolTip(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private slots:
    void updateFztvGeometry();
    void updateFztvSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateThisSectionWidth(int logicalIndex, int oldSize, int newSize);

private:
    void clearHeaderBox();
    QVector<int> selectedRowList() const;

    QMenu *menu = nullptr;
    QAction *checkAction = nullptr;
    QAction *unCheckAction = nullptr;
    QAction *updateCheckedAction = nullptr;
    QAction *openInfoAction = nullptr;
    QAction *spaceAction = nullptr;
    QTableView *frozenTableView = nullptr;
    QTableView *operationTableView = nullptr;
    LpTradeManagerHeadView *operationHeadView = nullptr;
    LpTradeManagerHeadView *headView = nullptr;
    LpTradeManagerTableModel *m_model = nullptr;
    QVector<int> columnWidths;
};

#endif // LPTRADEMANAGERTABLEVIEW_H
