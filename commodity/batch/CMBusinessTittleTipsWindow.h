/*
 * Declares a title dialog that adds no state of its own: products, table and save progress live in
 * the base classes, and a static description tells them which field to edit.
 */
#ifndef CMBUSINESSTITTLETIPSWINDOW_H
#define CMBUSINESSTITTLETIPSWINDOW_H

#include "CMTextBatchTipsWindow.h"

// Batch edit of the product titles.
class CMBusinessTittleTipsWindow : public CMTextBatchTipsWindow
{
    Q_OBJECT
public:
    explicit CMBusinessTittleTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetText(QList<mainCommidityStr> products) override;

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;
    void savedNum(int num) override;

private:
    static FieldEdit fieldEdit();
    QList<QStringList> preview();
};

#endif // CMBUSINESSTITTLETIPSWINDOW_H
