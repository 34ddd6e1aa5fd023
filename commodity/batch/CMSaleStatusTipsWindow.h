#ifndef CMSALESTATUSTIPSWINDOW_H
#define CMSALESTATUSTIPSWINDOW_H

#include "CMBatchSaveTipsWindow.h"

class CMTableView;
class QNoKeyPressDateTimeEdit;
class QRadioButton;

// Batch edit of the sale status: 立即上架, 放入仓库, or 定时上架 on a chosen later date.
class CMSaleStatusTipsWindow : public CMBatchSaveTipsWindow
{
    Q_OBJECT
public:
    explicit CMSaleStatusTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetData(const QList<mainCommidityStr> &products);

    // The current-value text of a sale status.
    static QString statusText(const mainCommidityStr &product);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private:
    void setupUi();
    QString newText() const;
    void onSaverProgress(int num) override;

    CMTableView *m_table = nullptr;
    QRadioButton *nowRadio = nullptr;
    QRadioButton *warehouseRadio = nullptr;
    QRadioButton *timedRadio = nullptr;
    QNoKeyPressDateTimeEdit *dateEdit = nullptr;
};

#endif // CMSALESTATUSTIPSWINDOW_H
