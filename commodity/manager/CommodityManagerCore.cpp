/*
 * Holds the single controller between the goods page, the shared filter in GoodsPageState and the
 * downloads in goodsApi. Filter changes are copied from the stored condition, altered, stored back
 * and then applied to the registered tables, each with its tab's own restriction. Toolbar actions
 * take the ticked rows of currentView and hand them to a registered hook or a WindowManager
 * window. Downloads pass a chain of questions before a request is sent: first the open product's
 * unsent edit, then what happens to modified or local goods.
 */
#include "CommodityManagerCore.h"

#include "CommodityManagerCommodityTableView.h"
#include "CommodityManagerWindow.h"
#include "app/CommonMethod.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMDetailPane.h"
#include "commodity/kit/CMDownloadPromptWindow.h"
#include "commodity/kit/CMFullDownloadPromptWindow.h"
#include "commodity/kit/GoodsPageState.h"
#include "net/Url.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/QCusToolTip.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPointer>

CommodityManagerCore *CommodityManagerCore::instance = nullptr;
QMutex CommodityManagerCore::mutex;

namespace {
// The two questions give their prompt's codes, 1 yes, 2 no and 3 cancel; one deleted during
// its loop counts as refused.
template<typename Prompt>
int askPrompt(Question::YesDoes yesDoes, const char *name, Question::Answer whenGone)
{
    // Prompt codes are compared as plain numbers further down, so this mapping must hold: 1 goes
    // ahead, 2 declines, 3 cancels. An answer outside Yes and No ends as 3.
    switch (CMPromptBasicWindow::ask(yesDoes, new Prompt(QLatin1String(name), nullptr), whenGone)) {
    case Question::Answer::Yes:
        return 1;
    case Question::Answer::No:
        return 2;
    case Question::Answer::Cancel:
        break;
    }
    return 3;
}

int defaultDownloadPrompt()
{
    // A prompt that disappears counts as Cancel, code 3, on which askOverwriteModified stops the
    // download. No would instead let it run with the update switch off.
    return askPrompt<CMDownloadPromptWindow>(
        Question::YesDoes::Overwrites, "CommodityDownloadTipsWindow", Question::Answer::Cancel);
}

int defaultFullDownloadPrompt()
{
    // Here No is enough for a vanished prompt: the callers accept only code 1, so 2 and 3 both
    // stop the deletion.
    return askPrompt<CMFullDownloadPromptWindow>(
        Question::YesDoes::Deletes, "CommodityFullDownloadTipsWindow", Question::Answer::No);
}

// The questions are asked through these two variables, so setDownloadPrompt and
// setFullDownloadPrompt can replace them without changing the download code.
CommodityManagerCore::PromptOpener g_downloadPrompt = defaultDownloadPrompt;
CommodityManagerCore::PromptOpener g_fullDownloadPrompt = defaultFullDownloadPrompt;

QString now()
{
    // Local time, sent as the endTime of a download. hh without an AM/PM marker counts 24 hours,
    // so two in the afternoon is 14.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

CommodityManagerCore *CommodityManagerCore::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&mutex);
        // Tested again under the lock: a caller that waited for the mutex may find the object
        // already made and must not create a second one.
        if (!instance)
            instance = new CommodityManagerCore;
    }
    return instance;
}

CommodityManagerCore::CommodityManagerCore()
    : QObject(nullptr)
{
    // Registration lets these two types travel as arguments of queued signals.
    qRegisterMetaType<queryConditionStr>("queryConditionStr");
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
    connect(GoodsPageState::getInstance(),
            &GoodsPageState::itemsChanged,
            this,
            &CommodityManagerCore::onItemsChanged);
    // Queued, because the slot can open a modal question. goodsApi finishes emitting first, and
    // the question opens later from the event loop. The resume connection below is queued for the
    // same reason.
    connect(goodsApi::getInstance(),
            &goodsApi::fullDownloadRequired,
            this,
            &CommodityManagerCore::onFullDownloadRequired,
            Qt::QueuedConnection);
    connect(goodsApi::getInstance(),
            &goodsApi::resumeRequired,
            this,
            &CommodityManagerCore::onResumeRequired,
            Qt::QueuedConnection);
}

const queryConditionStr &CommodityManagerCore::condition() const
{
    // The filter is kept in GoodsPageState, not here. Methods that change it take a copy, alter
    // that and store it back, so fields they do not touch survive.
    return GoodsPageState::getInstance()->condition();
}

int CommodityManagerCore::navigationIndex() const
{
    return GoodsPageState::getInstance()->navigationIndex();
}

void CommodityManagerCore::setNavigationIndex(int index)
{
    GoodsPageState::getInstance()->setNavigationIndex(index);
}

void CommodityManagerCore::setDownloadPrompt(PromptOpener opener)
{
    // A null opener puts the default question back, so g_downloadPrompt can be called without a
    // test.
    g_downloadPrompt = opener ? opener : defaultDownloadPrompt;
}

void CommodityManagerCore::setFullDownloadPrompt(PromptOpener opener)
{
    g_fullDownloadPrompt = opener ? opener : defaultFullDownloadPrompt;
}

void CommodityManagerCore::report(const char *codeOnSale,
                                  const char *codeForSale,
                                  const char *element)
{
    // Only navigation indexes 0 and 1 have codes; on any other index the click is not reported.
    if (navigationIndex() == 0) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QLatin1String(element),
                                                            QLatin1String(codeOnSale),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
    } else if (navigationIndex() == 1) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QLatin1String(element),
                                                            QLatin1String(codeForSale),
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    }
}

void CommodityManagerCore::setCurrentTableView(int tab)
{
    // The gap at index 2 is not read: tab 2 counts as a violation and takes its code from forSale
    // whatever the navigation index. Opened with index 0, it reports "SP03040003".
    static const char *const onSale[]
        = {"SP02040001", "SP02040002", nullptr, "SP02040003", "SP02040004"};
    static const char *const forSale[]
        = {"SP03040001", "SP03040002", "SP03040003", "SP03040004", "SP03040005"};
    // An index outside 0 to 4 leaves currentView as it was and reports nothing, but the page
    // window below is still reset.
    if (tab >= 0 && tab < 5) {
        currentView = tabViews[tab];
        const bool violation = tab == 2;
        if (navigationIndex() == 0 && !violation) {
            BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                                QStringLiteral("XSCSFL"),
                                                                QLatin1String(onSale[tab]),
                                                                QStringLiteral("商品-线上出售"),
                                                                QJsonObject());
        } else if (navigationIndex() == 1 || violation) {
            BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                                QStringLiteral("XSDSFL"),
                                                                QLatin1String(forSale[tab]),
                                                                QStringLiteral("商品-线上待售"),
                                                                QJsonObject());
        }
    }
    // The tabs share one filter: the keyword in the box, the navigation's categories and the
    // advanced search stay, so what every tab shows matches what the page says. Only the page
    // window starts over.
    queryConditionStr c = condition();
    // Back to the first page, so an offset reached in one tab is not applied to the next.
    c.pageOffset = 0;
    c.pageCount = 10;
    c.startId = 0;
    c.endId = 0;
    c.spareCount = 10;
    c.saleStatus = QString::number(navigationSaleStatus);
    // Stored directly, without conditionChanged: only the page window and the sale status differ,
    // and the search fields are as before.
    GoodsPageState::getInstance()->setCondition(c);
}

void CommodityManagerCore::setCondition(const queryConditionStr &newCondition)
{
    // Stored before the signal, so a slot that calls condition() already gets the new filter. The
    // other methods here that write to GoodsPageState themselves do not emit conditionChanged.
    GoodsPageState::getInstance()->setCondition(newCondition);
    emit conditionChanged(newCondition);
}

void CommodityManagerCore::freshTableView(const queryConditionStr &newCondition)
{
    // The filter has to be in place first, since the refresh without arguments reads it back from
    // the store of page state.
    setCondition(newCondition);
    freshTableView();
}

queryConditionStr CommodityManagerCore::tabCondition(int tab) const
{
    // Works on a copy, so a tab's restriction does not leak into the shared filter. It overrides
    // the merchant's value: with keyword "cup" and stock 5 to 20, tab 1 asks for "cup" with stock
    // 0 to 0. Tab 0 gets the shared filter unchanged.
    queryConditionStr c = condition();
    switch (tab) {
    case 1:
        c.invQty_lower_limit = QStringLiteral("0");
        c.invQty_upper_limit = QStringLiteral("0");
        break;
    case 2:
        // Replaces the navigation's sale status. The widget's count for this tab uses the same
        // "4", and a change here must be made there too.
        c.saleStatus = QStringLiteral("4");
        break;
    case 3:
        c.isModified = QStringLiteral("1");
        break;
    case 4:
        c.upLoadFails = QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        break;
    default:
        break;
    }
    return c;
}

void CommodityManagerCore::freshTableView()
{
    for (int tab = 0; tab < 5; ++tab) {
        // Entries stay null until a page registers its tables, so each is tested. Background tabs
        // are refreshed too, which is why switching tabs needs no reload.
        if (tabViews[tab])
            tabViews[tab]->fresh(tabCondition(tab));
    }
}

QList<mainCommidityStr> CommodityManagerCore::checkedOfCurrentView() const
{
    if (!currentView)
        return {};
    return currentView->checkedItems();
}

void CommodityManagerCore::onShopCategoryChanged(int saleStatus, QStringList cateCodeList)
{
    if (saleStatus != navigationSaleStatus) {
        // Set before the signal, because the page's slot reads the new status back from this
        // field.
        navigationSaleStatus = saleStatus;
        emit navigationSaleStatusChanged();
    }
    // Copied only after the signal: the page's slot may switch to tab 0, and that goes through
    // setCurrentTableView, which stores a condition of its own. A copy taken earlier would
    // overwrite it with old values.
    queryConditionStr c = condition();
    c.saleStatus = QString::number(saleStatus);
    // Replaces the earlier categories instead of adding to them; an empty list removes the
    // restriction.
    c.assortCodes = cateCodeList;
    GoodsPageState::getInstance()->setCondition(c);
    freshTableView();
}

void CommodityManagerCore::onSearchTextChanged(QString text)
{
    queryConditionStr c = condition();
    // Only the keyword changes; categories and advanced filter stay in force. An empty text ends
    // the keyword search.
    c.keyword = text;
    GoodsPageState::getInstance()->setCondition(c);
    freshTableView();
}

void CommodityManagerCore::showNothingChecked(const QPoint &point)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(point, QStringLiteral("请先勾选商品后继续操作"), 2000);
}

void CommodityManagerCore::onUploadAction(QPoint point)
{
    if (!currentView)
        return;
    // Reported before the selection is checked, so a click with nothing ticked counts as well.
    report("SP02010002", "SP03010002");
    const QList<mainCommidityStr> items = currentView->checkedItems();
    if (items.isEmpty()) {
        showNothingChecked(point);
        return;
    }
    // The upload dialog comes only from a registered hook. Without one the click ends in a debug
    // line.
    if (GoodsPageHooks::BatchOpener upload
        = GoodsPageHooks::batchOpener(GoodsPageHooks::BatchUpload))
        upload(this, items);
    else
        qDebug() << "CommodityManagerCore::onUploadAction: no upload dialog" << items.size();
}

void CommodityManagerCore::runBatch(GoodsPageHooks::BatchEdit kind,
                                    const char *codeOnSale,
                                    const char *codeForSale)
{
    if (!currentView)
        return;
    report(codeOnSale, codeForSale);
    // An empty selection is not stopped here, unlike in onUploadAction; the opener or window
    // receives the empty list.
    const QList<mainCommidityStr> items = currentView->checkedItems();
    // A registered opener takes precedence over the WindowManager window for the same kind.
    if (GoodsPageHooks::BatchOpener opener = GoodsPageHooks::batchOpener(kind)) {
        opener(this, items);
        return;
    }
    WindowManager *windows = WindowManager::getInstance();
    switch (kind) {
    case GoodsPageHooks::BatchInventory:
        windows->openCommodityInventoryyTipsWindow(this, items);
        break;
    case GoodsPageHooks::BatchShopCategory:
        windows->openCommodityClassifyTipsWindow(this, items);
        break;
    case GoodsPageHooks::BatchSaleStatus:
        // This window also receives the navigation's sale status.
        windows->openCommoditySaleStatusTipsWindow(this, items, navigationSaleStatus);
        break;
    case GoodsPageHooks::BatchFreightTemplate:
        windows->openCommodityTmplateTipsWindow(this, items);
        break;
    // Title, seller code, price and selling point have no window in this switch, so without a hook
    // they end up here and are only logged.
    default:
        qDebug() << "CommodityManagerCore::runBatch: no dialog for" << kind << items.size();
        break;
    }
}

void CommodityManagerCore::onSellerHeaderAction()
{
    // This slot and the seven after it differ only in the batch kind and the two report codes; the
    // common work is in runBatch.
    runBatch(GoodsPageHooks::BatchTitle, "SP02010006", "SP03010006");
}

void CommodityManagerCore::onSellerCodeAction()
{
    runBatch(GoodsPageHooks::BatchSellerCode, "SP02010007", "SP03010007");
}

void CommodityManagerCore::onPriceAction()
{
    runBatch(GoodsPageHooks::BatchPrice, "SP02010008", "SP03010008");
}

void CommodityManagerCore::onSellingPointAction()
{
    runBatch(GoodsPageHooks::BatchSellingPoint, "SP02010009", "SP03010009");
}

void CommodityManagerCore::onInventoryAction()
{
    runBatch(GoodsPageHooks::BatchInventory, "SP02010010", "SP03010010");
}

void CommodityManagerCore::onShopCategoryAction()
{
    runBatch(GoodsPageHooks::BatchShopCategory, "SP02010011", "SP03010011");
}

void CommodityManagerCore::onSaleStateAction()
{
    runBatch(GoodsPageHooks::BatchSaleStatus, "SP02010012", "SP03010012");
}

void CommodityManagerCore::onFreightTemplateAction()
{
    runBatch(GoodsPageHooks::BatchFreightTemplate, "SP02010013", "SP03010013");
}

bool CommodityManagerCore::askOverwriteModified(const QStringList &codes)
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    bool modified = false;
    // No codes means the whole store is checked. A caller with a selection must therefore pass a
    // list that is not empty, or it would be asked about goods it did not select.
    if (codes.isEmpty()) {
        modified = store->getModfiedInfoNum(true) > 0;
    } else {
        // The stored rows, not the list's copies: an edit may not have reached the list yet.
        QVector<QStringList> rows;
        store->getSelectedGoodsData(codes, {QStringLiteral("isModified")}, rows, 0);
        // One modified row is enough to ask. value(0) gives an empty string for a row without
        // columns, which counts as not modified.
        for (const QStringList &row : qAsConst(rows))
            modified = modified || row.value(0) == QLatin1String("1");
    }
    // With nothing modified there is no question, and the update switch is left as it is.
    if (!modified)
        return true;
    const int result = g_downloadPrompt();
    // Only cancel stops the download. Code 1 sets the switch to true and code 2 to false, and both
    // let the caller go on, so false from this method means cancelled, not declined.
    if (result == 3)
        return false;
    store->setUpdateSwitch(goodsApi::OpDownload, result == 1);
    return true;
}

bool CommodityManagerCore::openEditMayGo(const std::function<void()> &goOn) const
{
    // Without a window or pane there is no open edit and the action may proceed. Otherwise the
    // pane decides. A caller that gets false returns at once; goOn holds the same next step for
    // the pane.
    CMDetailPane *pane = managerWindow ? managerWindow->detailPane() : nullptr;
    return !pane || pane->mayRun(goOn);
}

void CommodityManagerCore::dropOpenEdit() const
{
    // Called only after the merchant has agreed to the deletion, so refusing a full download
    // leaves the open edit as it was.
    if (CMDetailPane *pane = managerWindow ? managerWindow->detailPane() : nullptr)
        pane->dropUnsentEdit();
}

bool CommodityManagerCore::startUpdateDownload()
{
    // The open product's unsent edit first: the download would hide what changed since.
    if (!openEditMayGo([this] { updateDownloadAfterEdit(); }))
        return false;
    // The same step as in the lambda above. It is a method of its own so that it can be run from
    // here or by the pane, with the overwrite question still asked.
    return updateDownloadAfterEdit();
}

bool CommodityManagerCore::updateDownloadAfterEdit()
{
    if (!askOverwriteModified())
        return false;
    // updateType tells the downloads apart: "1" for this update, "0" for the full download and "2"
    // for selected products.
    goodsApi::getInstance()->queryMainProductList(
        goodsApi::ParamMap {{QStringLiteral("pageNo"), QStringLiteral("1")},
                            {QStringLiteral("pageSize"), QStringLiteral("20")},
                            {QStringLiteral("updateType"), QStringLiteral("1")},
                            {QStringLiteral("endTime"), now()}});
    return true;
}

void CommodityManagerCore::onUpdateAction()
{
    // Reported only if the request went out within this call. A cancelled question, or a run left
    // to the pane, sends no report.
    if (startUpdateDownload())
        report("SP02010003", "SP03010003");
}

bool CommodityManagerCore::startFullDownload()
{
    // The open product's unsent edit is asked about before the download's own questions.
    if (!openEditMayGo([this] { fullDownloadAfterEdit(); }))
        return false;
    return fullDownloadAfterEdit();
}

bool CommodityManagerCore::fullDownloadAfterEdit()
{
    // A full download cut off is what runs (setUpdateInfo finishes it first): it deletes
    // nothing unless it starts over from its first page, so the merchant hears what happens.
    goodsApi *api = goodsApi::getInstance();
    CommidityDataStore *store = CommidityDataStore::getInstance();
    // Two cases. An unfinished run that can go on without emptying the tables asks whether to
    // continue, then about modified goods. If there is no such run, or it would empty the tables,
    // the deletion question is asked instead.
    if (!store->unfinishedFullRun().isEmpty() && !api->requestEmptiesTables(QStringLiteral("0"))) {
        // Drawn as the full download's other question, in the same prompt.
        auto *prompt = new CMFullDownloadPromptWindow(
            QStringLiteral("CommodityFullDownloadTipsWindow"),
            QStringLiteral(
                "上次的全量下载尚未完成，将继续下载\n剩余的商品，本地商品数据不会删除。\n"
                "是否继续下载？"),
            nullptr);
        prompt->setObjectName(QStringLiteral("commodityFinishFullDownloadPrompt"));
        // The order of the tests is the order of the questions: answering anything but yes here
        // skips the one about modified goods.
        if (CMPromptBasicWindow::ask(Question::YesDoes::Proceeds, prompt, Question::Answer::No)
                != Question::Answer::Yes
            || !askOverwriteModified())
            return false;
    } else {
        // The full download starts over and empties the list: after the unsent edit's question
        // comes the deletion's, and only then is anything sent.
        if (g_fullDownloadPrompt() != 1)
            return false;
        dropOpenEdit();
    }
    // Both branches send the same request with updateType "0"; whether it continues or starts over
    // is not chosen here.
    goodsApi::getInstance()->queryMainProductList(
        goodsApi::ParamMap {{QStringLiteral("pageNo"), QStringLiteral("1")},
                            {QStringLiteral("pageSize"), QStringLiteral("20")},
                            {QStringLiteral("updateType"), QStringLiteral("0")},
                            {QStringLiteral("endTime"), now()}});
    return true;
}

void CommodityManagerCore::onUpgradeAction()
{
    if (startFullDownload())
        report("SP02010004", "SP03010004");
}

void CommodityManagerCore::onFullDownloadRequired()
{
    // A cut-off full download waits to be finished (the next update, login or 下载全部商品
    // does): nothing to ask, and nothing that would delete the goods.
    if (!CommidityDataStore::getInstance()->unfinishedFullRun().isEmpty()) {
        qDebug().noquote() << QStringLiteral("CommodityManagerCore: a cut-off full download "
                                             "waits to be finished; no question");
        return;
    }
    // With no local products there is nothing to lose: no question.
    if (CommidityDataStore::getInstance()->isManiProductInfoEmpty()) {
        goodsApi::getInstance()->queryMainProductList(
            goodsApi::ParamMap {{QStringLiteral("pageNo"), QStringLiteral("1")},
                                {QStringLiteral("pageSize"), QStringLiteral("20")},
                                {QStringLiteral("updateType"), QStringLiteral("0")},
                                {QStringLiteral("endTime"), now()}});
        return;
    }
    // Calls the download itself, not onUpgradeAction, so a download asked for by goodsApi is not
    // reported as a click.
    startFullDownload();
}

void CommodityManagerCore::onResumeRequired(QString updateType, bool emptiesTables)
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    // The count covers the whole store. With nothing modified the run resumes without a question,
    // even if it empties the tables.
    if (store->getModfiedInfoNum(true) > 0) {
        if (emptiesTables) {
            // Starting over empties every table: the full download's own questions. An edit
            // uploaded first leaves the resumed run to the next start or download.
            if (!openEditMayGo({}) || g_fullDownloadPrompt() != 1)
                return;
            dropOpenEdit();
        } else if (!askOverwriteModified()) {
            return;
        }
    }
    // Sends only the update type it was given; unlike the other downloads, no page number or end
    // time is set here.
    goodsApi::getInstance()->queryMainProductList(
        goodsApi::ParamMap {{QStringLiteral("updateType"), updateType}});
}

void CommodityManagerCore::onUpdateSelectedAction()
{
    if (!currentView)
        return;
    const QList<mainCommidityStr> items = currentView->checkedItems();
    // Returns quietly with nothing ticked, without the tooltip the upload and export actions show.
    if (items.isEmpty())
        return;
    QStringList codes;
    QList<QMap<QString, QString>> requests;
    codes.reserve(items.size());
    requests.reserve(items.size());
    for (const mainCommidityStr &item : items) {
        codes.append(item.productCode);
        // One request per product, each with its own code: three ticked rows make three maps with
        // updateType "2". codes holds the same products for the check on modified rows.
        requests.append({{QStringLiteral("productCode"), item.productCode},
                         {QStringLiteral("updateType"), QStringLiteral("2")}});
    }
    // The open product's unsent edit first: the download would hide what changed since.
    if (!openEditMayGo([this, codes, requests] { selectedDownloadAfterEdit(codes, requests); }))
        return;
    selectedDownloadAfterEdit(codes, requests);
}

void CommodityManagerCore::selectedDownloadAfterEdit(const QStringList &codes,
                                                     const QList<QMap<QString, QString>> &requests)
{
    // Asks only about the selected products, so a modified product outside the selection raises no
    // question. The caller has already ruled out an empty list, which would mean the whole store.
    if (!askOverwriteModified(codes))
        return;
    goodsApi::getInstance()->queryMainProductList(requests);
}

void CommodityManagerCore::onBtnpdateSelectedAction()
{
    onUpdateSelectedAction();
    // Sent whatever the action did, so an empty selection or a cancelled question is reported too.
    // The menu version below does the same.
    report("SP02010005", "SP03010005");
}

void CommodityManagerCore::onMenuUpdateSelectedAction()
{
    onUpdateSelectedAction();
    // The element code follows the navigation as well. On an index other than 0 or 1 the value
    // chosen here does not matter, since report sends nothing.
    report("SP02030001", "SP03030001", navigationIndex() == 0 ? "CSSPLB" : "DSSPLB");
}

void CommodityManagerCore::onItemsChanged(QList<mainCommidityStr> list)
{
    // Tabs 0 to 2 are handed the changed items. Tabs 3 and 4 select by modified state and upload
    // result, which an edit or upload can change, so products may enter or leave them and they are
    // refreshed as a whole.
    for (int tab = 0; tab < 3; ++tab) {
        if (tabViews[tab])
            tabViews[tab]->update(list);
    }
    for (int tab = 3; tab < 5; ++tab) {
        if (tabViews[tab])
            tabViews[tab]->fresh();
    }
}

void CommodityManagerCore::onExportChoosedAction(QPoint point)
{
    // Reported before the view and the selection are checked, as with the upload.
    report("SP02010015", "SP03010015");
    if (!currentView)
        return;
    const QList<mainCommidityStr> items = currentView->checkedItems();
    if (items.isEmpty()) {
        showNothingChecked(point);
        return;
    }
    QStringList codes;
    codes.reserve(items.size());
    for (const mainCommidityStr &item : items)
        codes.append(item.productCode);
    // The first argument holds conditions and the second product codes. Here only the codes limit
    // the export, so the filter on the page plays no part. Without a registered request nothing is
    // exported.
    if (GoodsPageHooks::ExportRequest request = GoodsPageHooks::exportRequest())
        request({}, codes);
}

void CommodityManagerCore::onExportCurGroupAction()
{
    report("SP02010016", "SP03010016");
    QMap<QString, QString> conditions;
    // Index 0 exports sale status "1" and index 1 sale status "2". On any other index the map
    // stays empty, which makes the same request as onExportAllAction. Keyword and categories are
    // not included.
    if (navigationIndex() == 0)
        conditions.insert(QStringLiteral("saleStatus"), QStringLiteral("1"));
    else if (navigationIndex() == 1)
        conditions.insert(QStringLiteral("saleStatus"), QStringLiteral("2"));
    if (GoodsPageHooks::ExportRequest request = GoodsPageHooks::exportRequest())
        request(conditions, {});
}

void CommodityManagerCore::onExportAllAction()
{
    report("SP02010017", "SP03010017");
    if (GoodsPageHooks::ExportRequest request = GoodsPageHooks::exportRequest())
        request({}, {});
}

void CommodityManagerCore::onExportCustomAction()
{
    report("SP02010018", "SP03010018");
    WindowManager::getInstance()->openCommodityExportWindow(managerWindow);
}

void CommodityManagerCore::onImportBtnClicked()
{
    report("SP02010014", "SP03010014");
    WindowManager::getInstance()->openCommodityImportWindow();
}

void CommodityManagerCore::onImportGoodHistoryAction()
{
    report("SP02010019", "SP03010019");
}

void CommodityManagerCore::onexportHistoryAction()
{
    report("SP02010020", "SP03010020");
}

void CommodityManagerCore::onAbbBtnClicked()
{
    // The page is opened first and the click reported afterwards, the reverse of the import and
    // export actions.
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::CommonityAddUrl());
    report("SP02010001", "SP03010001");
}
