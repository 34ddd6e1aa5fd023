#ifndef CMPRICETIPSWINDOW_H
#define CMPRICETIPSWINDOW_H

#include "CMBatchSaveTipsWindow.h"
#include "commodity/data/childCommidityListStr.h"

class CMChildSkuLoader;
class CMTableView;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Batch edit of prices: one new price for every row, or the current prices changed by
// 加/减/乘/除 with a rounding.
class CMPriceTipsWindow : public CMBatchSaveTipsWindow
{
    Q_OBJECT
public:
    explicit CMPriceTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetText(const QList<mainCommidityStr> &products);

    // The replace mode's arithmetic on one current price: operation 0 加, 1 减, 2 乘, 3 除;
    // rounding 0 none (two decimals), 1 half up, 2 up, 3 down.
    static QString
    calculatePrice(const QString &current, const QString &operand, int operation, int rounding);
    // A result the shop cannot take: too long, negative or not above zero.
    static bool outOfRange(const QString &price);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private slots:
    void btn_newPrice_clicked();
    void btn_replace_clicked();
    void comboxCurrentIndexChanged(int index);
    void clearPreview();

private:
    void setupUi();
    bool checkDataValid();
    QList<QStringList> preview();
    void saveDate();
    void onSaverProgress(int num) override;

    QRadioButton *newPriceBtn = nullptr;
    QRadioButton *replaceBtn = nullptr;
    QLineEdit *newPriceEdit = nullptr;
    QComboBox *operationBox = nullptr;
    QComboBox *roundingBox = nullptr;
    QLineEdit *operandEdit = nullptr;
    QLabel *rangeWarning = nullptr;
    CMTableView *m_table = nullptr;
    CMChildSkuLoader *m_loader = nullptr;
    QList<childCommidityListStr> m_childLists;
    bool m_previewValid = false;
};

#endif // CMPRICETIPSWINDOW_H
