#ifndef COMMODITYMANAGERSEARCHDIALOG_H
#define COMMODITYMANAGERSEARCHDIALOG_H

#include "commodity/data/queryConditionStr.h"
#include "widgets/Rt9GridImage.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The advanced search of the commodity list: keyword, price and stock ranges, type, platform
// category path and brand, written into the list filter on confirm.
class CommodityManagerSearchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CommodityManagerSearchDialog(QWidget *parent = nullptr);

    void init();
    void initCategoryComboBox(QComboBox *box);
    void initComboBox(QComboBox *box, int level, QString parentCode, QString placeholder);
    void clearComboBox(QComboBox *box, QString placeholder);
    void setComboBox(QComboBox *box, QVariant value);
    void initBrandComboBox(QComboBox *box, QString categoryCode);

    // What the advanced search narrows the list by ("价格 5~5，品牌 …"), empty when nothing.
    static QString filterSummary(const queryConditionStr &condition);

private slots:
    void on_pushButton_confirm_clicked();
    void on_pushButton_cancel_clicked();
    void on_sysClose_clicked();
    void on_sysMin_clicked();
    void onFirstCategoryChanged();
    void onSecondCategoryChanged();
    void onThirdCategoryChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void connectCascade(bool on);

    Rt9GridImage m_shadow;
    QLineEdit *m_key = nullptr;
    QLineEdit *m_priceFrom = nullptr;
    QLineEdit *m_priceTo = nullptr;
    QLineEdit *m_stockFrom = nullptr;
    QLineEdit *m_stockTo = nullptr;
    QComboBox *m_type = nullptr;
    QComboBox *m_first = nullptr;
    QComboBox *m_second = nullptr;
    QComboBox *m_third = nullptr;
    QComboBox *m_fourth = nullptr;
    QComboBox *m_brand = nullptr;
    QLabel *m_hint = nullptr;
};

#endif // COMMODITYMANAGERSEARCHDIALOG_H
