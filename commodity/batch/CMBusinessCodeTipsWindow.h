/*
 * Declares the dialog that edits codes at two levels, products and their SKUs, which is why it
 * keeps a loader next to the inherited product list.
 */
#ifndef CMBUSINESSCODETIPSWINDOW_H
#define CMBUSINESSCODETIPSWINDOW_H

#include "CMTextBatchTipsWindow.h"
#include "commodity/data/childCommidityListStr.h"

class CMChildSkuLoader;

// Batch edit of the merchant codes of products and of the SKUs of general-code products.
class CMBusinessCodeTipsWindow : public CMTextBatchTipsWindow
{
    Q_OBJECT
public:
    explicit CMBusinessCodeTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetText(QList<mainCommidityStr> products) override;

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;
    void savedNum(int num) override;

private:
    QList<QStringList> preview();
    bool checkDataEmpty() const;
    void saveDate();

    CMChildSkuLoader *m_loader = nullptr;
    // Rebuilt by onApplyWindow: the changed general-code products, each with only its changed
    // SKUs.
    QList<childCommidityListStr> m_childLists;
};

#endif // CMBUSINESSCODETIPSWINDOW_H
