#ifndef COMMODITYMANAGERWINDOW_H
#define COMMODITYMANAGERWINDOW_H

#include "services/LogOutWidgetInterFace.h"

#include <QJsonObject>
#include <QMargins>
#include <QString>
#include <QWidget>

class CMDetailPane;
class CSplitter;
class CommodityManagerCommodityWidget;
class CommodityManagerFunctionWidget;
class QClickLabel;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class commodityLeftSet;

// The commodity management tab: the function bar on top, the category navigation beside a
// fold handle, and the product list above the detail panel in a splitter with an upload bar.
class CommodityManagerWindow : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerWindow(QWidget *parent = nullptr);

    void initControl();
    // The detail panel below the list: the window's splitter takes it in place of the empty
    // panel; the upload button of the bottom bar is its save-and-upload button.
    void setDetailWidget(QWidget *detail);
    QWidget *detailWidget() const { return m_detail; }
    // The detail editor below the list; nullptr while the placeholder stands there.
    CMDetailPane *detailPane() const;
    QPushButton *uploadButton() const { return m_uploadButton; }
    CSplitter *splitter() const { return m_splitter; }
    CommodityManagerCommodityWidget *commodityWidget() const { return m_list; }
    CommodityManagerFunctionWidget *functionBar() const { return functionWidget; }
    commodityLeftSet *navigation() const { return leftSet; }

    void updateMainProduct();
    void visitReport() override;

public slots:
    void onSpliterLabelClicked();
    void onItemChanged(int index);
    void onCheckLastModifyTimeResult();
    // Until the detail panel answers, every product click is accepted and announced.
    bool onProductCodeTriggered(QString productCode, bool uploadFailed);

signals:
    void productCodeSelected(QString productCode, bool uploadFailed);

protected:
    // The detail pane below the list is asked about an unsent edit first.
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    void onUpdateCheckAnswer(int err_code, const QJsonObject &obj);
    void addBottomWidget();

    QMargins savedLeftMargins;
    commodityLeftSet *leftSet = nullptr;
    CommodityManagerFunctionWidget *functionWidget = nullptr;
    bool updateChecked = false;
    QPushButton *m_uploadButton = nullptr;

    QVBoxLayout *m_topLayout = nullptr;
    QHBoxLayout *m_leftRow = nullptr;
    QWidget *m_leftWidget = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    QClickLabel *m_spliterLabel = nullptr;
    QStackedWidget *m_stackWidget = nullptr;
    QWidget *m_page1 = nullptr;
    QVBoxLayout *m_spliterLayout = nullptr;
    CSplitter *m_splitter = nullptr;
    CommodityManagerCommodityWidget *m_list = nullptr;
    QWidget *m_detail = nullptr;
};

#endif // COMMODITYMANAGERWINDOW_H
