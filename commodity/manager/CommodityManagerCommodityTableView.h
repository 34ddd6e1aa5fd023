#ifndef COMMODITYMANAGERCOMMODITYTABLEVIEW_H
#define COMMODITYMANAGERCOMMODITYTABLEVIEW_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"

#include <QList>
#include <QModelIndex>
#include <QTableView>
#include <QVector>

class CommodityManagerCommodityHeadView;
class CommodityManagerCommodityTableModel;
class QAction;
class QMenu;

// One commodity table: the number, check box and title stay in place in a frozen view laid over
// the first three columns while the others scroll; paging by scrolling, check marks, context
// menu and row clicks.
class CommodityManagerCommodityTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CommodityManagerCommodityTableView(QWidget *parent = nullptr);

    void setType(int type);
    void fresh();
    void fresh(queryConditionStr condition);
    QList<mainCommidityStr> checkedItems();
    void update(QList<mainCommidityStr> &list);
    void scrolltoItem();
    void hideSelectColumn(QList<int> columns);

    CommodityManagerCommodityTableModel *tableModel() const { return m_model; }
    QTableView *frozenView() const { return frozenTableView; }
    CommodityManagerCommodityHeadView *checkHeader() const { return m_header; }
    QMenu *contextMenu() const { return m_menu; }

public slots:
    void onScrollValueChanged(int value);
    void onCustomContextMenuRequested(QPoint pos);
    void onSelectAll();
    void onSpaceClicked();
    void onHeaderCheck(bool toggled);
    void onCheck();
    void onUnCheck();
    void onOpenInfo();
    void onCopyInfo();
    void onEditOnline();
    void onTableViewClicked(QModelIndex index);
    void onRowListUpdateFinished(QList<int> rowList);

signals:
    bool productCodeTriggered(QString productCode, bool uploadFailed);
    // A reload found no row.
    void emptied();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void updateFztvGeometry();
    void updateFztvSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateThisSectionWidth(int logicalIndex, int oldSize, int newSize);
    void clearHeaderBox();
    void reportMenu(const char *codeOnSale, const char *codeForSale);
    QVector<int> selectedRowList() const;

    CommodityManagerCommodityTableModel *m_model = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_checkAction = nullptr;
    QAction *m_uncheckAction = nullptr;
    QAction *m_updateAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_spaceAction = nullptr;
    QModelIndex lastClickedIndex;
    QVector<int> defaultColumnWidths;
    QTableView *frozenTableView = nullptr;
    CommodityManagerCommodityHeadView *m_header = nullptr;
};

#endif // COMMODITYMANAGERCOMMODITYTABLEVIEW_H
