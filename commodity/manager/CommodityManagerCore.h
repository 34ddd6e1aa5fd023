#ifndef COMMODITYMANAGERCORE_H
#define COMMODITYMANAGERCORE_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/data/queryConditionStr.h"
#include "commodity/kit/GoodsPageHooks.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CommodityManagerCommodityTableView;
class CommodityManagerWindow;

// The controller of the commodity manager tab: the five list views, the list filter, the left
// navigation's state and every action of the function bar. GUI thread only.
class CommodityManagerCore : public QObject
{
    Q_OBJECT
public:
    static CommodityManagerCore *getInstance();

    // The two download questions: the overwrite-or-skip question before an update download
    // while products are modified (1 overwrite, 2 skip, 3 cancel) and the confirmation of a
    // full download (1 yes, 2 no).
    using PromptOpener = int (*)();
    static void setDownloadPrompt(PromptOpener opener);
    static void setFullDownloadPrompt(PromptOpener opener);

    QPointer<CommodityManagerCommodityTableView> tabViews[5];
    QPointer<CommodityManagerCommodityTableView> currentView;
    // The filter and the navigation entry live in the goods kit's GoodsPageState, where the
    // other goods pages read them; the manager alone sets them.
    const queryConditionStr &condition() const;
    int navigationIndex() const;
    void setNavigationIndex(int index);
    int navigationSaleStatus = 0;
    QPointer<CommodityManagerWindow> managerWindow;

    void setCurrentTableView(int tab);
    void setCondition(const queryConditionStr &newCondition);
    void freshTableView(const queryConditionStr &newCondition);
    void freshTableView();
    int getNavigationSaleStatus() const { return navigationSaleStatus; }
    // The condition that tab's view gets on top of the filter.
    queryConditionStr tabCondition(int tab) const;
    // The checked products of the current tab; empty while no tab is shown.
    QList<mainCommidityStr> checkedOfCurrentView() const;
    // The update download as the function bar starts it, through the overwrite-or-skip
    // question when products are modified; false when the user cancelled.
    bool startUpdateDownload();
    // The re-download of the checked products, through the same question when one of them is
    // modified.
    void onUpdateSelectedAction();

public slots:
    void onShopCategoryChanged(int saleStatus, QStringList cateCodeList);
    void onSearchTextChanged(QString text);
    void onUploadAction(QPoint point);
    void onSellerHeaderAction();
    void onSellerCodeAction();
    void onPriceAction();
    void onSellingPointAction();
    void onInventoryAction();
    void onShopCategoryAction();
    void onSaleStateAction();
    void onFreightTemplateAction();
    void onUpdateAction();
    void onUpgradeAction();
    void onBtnpdateSelectedAction();
    void onMenuUpdateSelectedAction();
    void onItemsChanged(QList<mainCommidityStr> list);
    void onExportChoosedAction(QPoint point);
    void onExportCurGroupAction();
    void onExportAllAction();
    void onExportCustomAction();
    void onImportBtnClicked();
    void onImportGoodHistoryAction();
    void onexportHistoryAction();
    void onAbbBtnClicked();
    // goodsApi found no earlier download to update from: offer the full download.
    void onFullDownloadRequired();
    // goodsApi would resume an interrupted run over modified products: ask first.
    void onResumeRequired(QString updateType, bool emptiesTables);

signals:
    void conditionChanged(queryConditionStr condition);
    void navigationSaleStatusChanged();

private:
    CommodityManagerCore();

    void report(const char *codeOnSale, const char *codeForSale, const char *element = "CZGN");
    void runBatch(GoodsPageHooks::BatchEdit kind, const char *codeOnSale, const char *codeForSale);
    bool startFullDownload();
    // What follows the unsent-edit question of each download: its own questions, then the run.
    bool fullDownloadAfterEdit();
    bool updateDownloadAfterEdit();
    void selectedDownloadAfterEdit(const QStringList &codes,
                                   const QList<QMap<QString, QString>> &requests);
    // Before a download: the detail pane's unsent edit gets its question now, over the list as
    // it is. False when the run does not start now: 是 uploads the edit and goOn follows once
    // the server took it.
    bool openEditMayGo(const std::function<void()> &goOn) const;
    // The run starts: the edit the merchant chose not to upload goes with it.
    void dropOpenEdit() const;
    // The overwrite-or-skip question when one of codes (every product when empty) is modified;
    // false when the user cancelled.
    bool askOverwriteModified(const QStringList &codes = {});
    void showNothingChecked(const QPoint &point);

    static CommodityManagerCore *instance;
    static QMutex mutex;
};

#endif // COMMODITYMANAGERCORE_H
