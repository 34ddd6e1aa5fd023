#ifndef COMMODITYMANAGERCOMMODITYWIDGET_H
#define COMMODITYMANAGERCOMMODITYWIDGET_H

#include "commodity/data/queryConditionStr.h"

#include <QWidget>

class CommodityManagerCommodityTableView;
class CommodityManagerSearchLineEdit;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

// The commodity list: five tabs with their counts over one table each, the keyword box, the
// advanced search and the column chooser.
class CommodityManagerCommodityWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommodityManagerCommodityWidget(QWidget *parent = nullptr);

    CommodityManagerCommodityTableView *table(int tab) const;
    QPushButton *tabButton(int tab) const;
    CommodityManagerSearchLineEdit *searchBox() const { return m_search; }
    QStackedWidget *stack() const { return m_stack; }

public slots:
    void onScrolltoItem();

signals:
    bool productCodeTriggered(QString productCode, bool uploadFailed);
    // The list on screen holds no row: nothing in it can be the product shown below it.
    void shownListEmpty();

private slots:
    void onNavigationSaleStatusChanged();
    void on_stackedWidget_currentChanged(int index);
    void onBtnGroupClicked(int id);
    void on_btn_query_clicked();
    void on_btn_advanced_clicked();
    void on_btn_custom_clicked();
    void onRefreshButtonText();
    void onConditionChanged(const queryConditionStr &condition);
    void clearData();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    // A search or filter that leaves a tab's table empty says so over its rows.
    void updateNoMatch(int tab);
    void report(const char *module,
                const char *codeOnSale,
                const char *codeForSale,
                const char *moduleForSale = nullptr);

    QButtonGroup *m_group = nullptr;
    QPushButton *m_tabs[5] = {};
    QTimer *m_countsLater = nullptr;
    QStackedWidget *m_stack = nullptr;
    CommodityManagerSearchLineEdit *m_search = nullptr;
    CommodityManagerCommodityTableView *m_tables[5] = {};
    QLabel *m_noMatch[5] = {};
};

#endif // COMMODITYMANAGERCOMMODITYWIDGET_H
