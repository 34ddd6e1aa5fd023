#ifndef TRADEMANAGEWINDOW_H
#define TRADEMANAGEWINDOW_H

#include "services/LogOutWidgetInterFace.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class BusinessManagerWidget;
class CSplitter;
class QClickLabel;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TradeManagerLeftSet;

// The page "交易管理": the category tree on the left, the function bar on top, the order list
// above the order detail in a splitter, and the detail's save bar. Built once; at its building
// it decides between the full download and an incremental update.
class TradeManageWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit TradeManageWindow(QWidget *parent = nullptr);
    ~TradeManageWindow() override;

    void visitReport() override;

    // The order detail below the list belongs to the order detail's folder; the shell installs
    // how it is built and wired to the list. Without it the pane stays plain.
    struct DetailPaneHooks
    {
        std::function<QWidget *(QWidget *parent, BusinessManagerWidget *list)> create;
        std::function<void(QWidget *pane, QPushButton *save)> setSaveButton;
        std::function<void(QWidget *pane)> minimise;
    };
    static void setDetailPaneHooks(DetailPaneHooks hooks);

    TradeManagerLeftSet *leftSet() const { return m_leftSet; }
    BusinessManagerWidget *orderList() const { return m_list; }
    QWidget *functionBar() const { return m_functionBar; }
    // Where the order detail sits (below the list); a plain pane until the detail is there.
    QWidget *detailPane() const { return m_detail; }
    CSplitter *splitter() const { return m_splitter; }
    QWidget *bottomBar() const { return m_bottom; }

public slots:
    void onSpliterLabelClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void openingDecision();
    QWidget *createDetailPane();
    void addBottomWidget(QWidget *detail);
    void minimiseDetail();

    QHBoxLayout *m_leftColumn = nullptr;
    QWidget *m_leftWidget = nullptr;
    QClickLabel *m_spliterLabel = nullptr;
    QVBoxLayout *m_spliterLayout = nullptr;
    TradeManagerLeftSet *m_leftSet = nullptr;
    QWidget *m_functionBar = nullptr;
    BusinessManagerWidget *m_list = nullptr;
    QWidget *m_detail = nullptr;
    CSplitter *m_splitter = nullptr;
    QWidget *m_bottom = nullptr;
    QPushButton *m_save = nullptr;
    QMargins m_leftMargins;
};

#endif // TRADEMANAGEWINDOW_H
