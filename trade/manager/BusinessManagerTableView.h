/*
 * Declares a table view that draws one model in three tables and is driven by its owner, which
 * sets a condition or status, reports the start and end of a download and reads back the marks.
 * Picked orders and delivery requests leave through the two signals, while scrolling, marking and
 * the menu are handled by the view's own slots.
 */
#ifndef BUSINESSMANAGERTABLEVIEW_H
#define BUSINESSMANAGERTABLEVIEW_H

#include "trade/data/tranQueryCondition.h"

#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QStringList>
#include <QTableView>

class BusinessManagerHeadView;
class BusinessManagerTableModel;
class QAction;
class QMenu;

// The order list of regular merchants: columns 0 to 3 frozen on the left, the deliver column
// pinned on the right, check marks with a select-all header box, paging by scrolling.
class BusinessManagerTableView : public QTableView
{
    Q_OBJECT
public:
    explicit BusinessManagerTableView(QWidget *parent = nullptr);

    void fresh();
    // Replaces the whole condition and returns to the top; the form without an argument keeps
    // both.
    void fresh(tranQueryCondition condition);
    tranQueryCondition getQueryCondition() const;
    void setUpdateSubChecked(bool keep);
    // Expects status, return flag and remark flag in this order; missing entries count as empty.
    void orderStatusSelect(QStringList category);
    // Status 0 means a start; otherwise update_type 0, 1 or 2 chooses how the rows are read again.
    void onDataFinished(int status, int update_type);
    void getCheckedItems(bool &isAll, QStringList &codes) const;
    void scrolltoItem();
    void freshUpdataData();
    // Takes model column numbers; column 15 is hidden in this table whatever the list says.
    void hideSelectColumn(QList<int> hidden);

    // These objects live and die with the view; callers borrow the pointers.
    BusinessManagerTableModel *tableModel() const { return m_model; }
    QTableView *frozenTable() const { return m_frozen; }
    QTableView *deliverTable() const { return m_deliver; }
    BusinessManagerHeadView *frozenHeader() const { return m_frozenHeader; }
    QMenu *contextMenu() const { return m_menu; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    void orderCodeTriggered(QString orderCode);
    void signalDelivery(QString orderCode);

public slots:
    void onScrollValueChanged(int value);
    void onCustomContextMenuRequested(QPoint pos);
    void onSelectAll();
    // Ctrl+A and 编辑 › 全选: every row ticked, as the header's 全选 does.
    void selectAll() override;
    void onSpaceClicked();
    void onHeaderCheck(bool checked);
    void onCheck();
    void onUnCheck();
    void onOpenInfo();
    void onTableViewClicked(QModelIndex index);
    void onRowListUpdateFinished(QList<int> rows);
    // pos places the hint shown when no order is marked.
    void onUpdateCheckedOrder(QPoint pos);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private slots:
    void updateFztvGeometry();
    void updateFztvSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateThisSectionWidth(int logicalIndex, int oldSize, int newSize);
    void showToolTip(const QModelIndex &index);

private:
    void clearHeaderBox();
    // Can name a row repeatedly, once per selected cell.
    QVector<int> selectedRowList() const;

    BusinessManagerTableModel *m_model = nullptr;
    QTableView *m_frozen = nullptr;
    QTableView *m_deliver = nullptr;
    BusinessManagerHeadView *m_frozenHeader = nullptr;
    BusinessManagerHeadView *m_deliverHeader = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_checkAction = nullptr;
    QAction *m_unCheckAction = nullptr;
    QAction *m_updateAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_spaceAction = nullptr;
};

#endif // BUSINESSMANAGERTABLEVIEW_H
