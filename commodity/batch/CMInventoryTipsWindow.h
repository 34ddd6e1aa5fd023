#ifndef CMINVENTORYTIPSWINDOW_H
#define CMINVENTORYTIPSWINDOW_H

#include "CMBatchSaveTipsWindow.h"
#include "commodity/data/childCommidityListStr.h"

#include <QJsonObject>

class CMChildSkuLoader;
class CMParallelwaretipwindow;
class CMTableView;
class QComboBox;
class QLineEdit;
class QRadioButton;

// Batch edit of stock: 修改 adds to or subtracts from the current stock, 替换 sets it. Shops
// with several warehouses get the warehouse notice instead.
class CMInventoryTipsWindow : public CMBatchSaveTipsWindow
{
    Q_OBJECT
public:
    static constexpr long long MaxStock = 9999999;

    explicit CMInventoryTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetData(const QList<mainCommidityStr> &products);
    void showParallelPage();

    // The modify mode's result for one current stock: operation 0 加, 1 减, kept within
    // 0 to 9999999.
    static QString calculateInventory(const QString &current, const QString &amount, int operation);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private slots:
    void onWareTypeAnswered(int err_code);
    void onRadioModifyClicked();
    void onRadioReplaceClicked();

private:
    void setupUi();
    QString newStock(const QString &current) const;
    QList<QStringList> preview();
    void onSaverProgress(int num) override;

    CMTableView *m_table = nullptr;
    QLineEdit *valueEdit = nullptr;
    CMParallelwaretipwindow *m_notice = nullptr;
    QRadioButton *modifyRadio = nullptr;
    QRadioButton *replaceRadio = nullptr;
    QComboBox *operationBox = nullptr;
    CMChildSkuLoader *m_loader = nullptr;
    QList<childCommidityListStr> m_childLists;
    int m_total = 0;
};

#endif // CMINVENTORYTIPSWINDOW_H
