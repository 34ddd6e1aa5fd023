/*
 * Declares the window that fits the sellPoint field into the batch text editing of its base class.
 */
#ifndef CMSELLINGPOINTTIPSWINDOW_H
#define CMSELLINGPOINTTIPSWINDOW_H

#include "CMTextBatchTipsWindow.h"

// Batch edit of the selling points.
class CMSellingPointTipsWindow : public CMTextBatchTipsWindow
{
    Q_OBJECT
public:
    explicit CMSellingPointTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetText(QList<mainCommidityStr> products) override;

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;
    void savedNum(int num) override;

private:
    // Static because the description depends on no state of the window.
    static FieldEdit fieldEdit();
    QList<QStringList> preview();
};

#endif // CMSELLINGPOINTTIPSWINDOW_H
