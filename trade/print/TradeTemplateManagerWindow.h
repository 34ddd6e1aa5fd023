#ifndef TRADETEMPLATEMANAGERWINDOW_H
#define TRADETEMPLATEMANAGERWINDOW_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

class CommodityManagerMenu;
class QAction;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TradeDeliveryTemplateWindow;
class TradeManagerWaybillTemplate;

// The page "运单模板管理": the tree of system and custom waybill templates with the editor beside
// it, and the fixed delivery-list picture on its second side.
class TradeTemplateManagerWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit TradeTemplateManagerWindow(QWidget *parent = nullptr);
    ~TradeTemplateManagerWindow() override;

    void visitReport() override;

    QTreeWidget *tree() const { return m_tree; }
    TradeManagerWaybillTemplate *editor() const { return m_editor; }
    CommodityManagerMenu *contextMenu() const { return m_menu; }
    QAction *editAction() const { return m_edit; }
    QAction *deleteAction() const { return m_delete; }

public slots:
    void onOrderModularInfoSelect(int index);
    void onOrderListChanged(int index);
    void onNewTempAdded(QString tempName);

signals:
    void waybillTemplateWindowShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btn_waybill_clicked();
    void on_btn_deliver_clicked();
    void onTreeWidgetPressed(QTreeWidgetItem *item, int column);
    void onEditAction();
    void onDeleteAction();
    void on_btn_newTemp_clicked();
    void onTempNameChanged(QString name);

private:
    void buildForm();
    void initControl();
    void setTreeWidgetContent();
    void setLastSelectedState(bool selected);
    QTreeWidgetItem *itemOf(int index) const;
    void switchSide(bool waybill);
    void report(const QString &page,
                const QString &module,
                const QString &element,
                const QString &title);

    QPushButton *m_btnWaybill = nullptr;
    QPushButton *m_btnDeliver = nullptr;
    QStackedWidget *m_left = nullptr;
    QStackedWidget *m_right = nullptr;
    QTreeWidget *m_tree = nullptr;
    QWidget *m_waybillSide = nullptr;
    QWidget *m_deliverSide = nullptr;
    TradeManagerWaybillTemplate *m_editor = nullptr;
    TradeDeliveryTemplateWindow *m_delivery = nullptr;
    CommodityManagerMenu *m_menu = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_delete = nullptr;
};

#endif // TRADETEMPLATEMANAGERWINDOW_H
