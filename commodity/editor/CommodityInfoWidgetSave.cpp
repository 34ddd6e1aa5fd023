// The save road of the detail pane: collection, warnings, time check, conflict question,
// upload and its result.
#include "CommodityInfoWidget.h"
#include "ui_CommodityInfoWidget.h"

#include "CMBasicWidget.h"
#include "CMDetailReport.h"
#include "CMProductFailedInfoWidget.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/UnknownUpload.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/kit/CMUploadColumns.h"
#include "commodity/kit/CMUploadDetail.h"
#include "commodity/kit/GoodsPageState.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CMInfoTabWidget.h"
#include "widgets/dialogs/CommonMaskWidget.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// The main record of a save, without the children that went up with it.
QVariantMap mainRecordOf(QJsonObject save)
{
    save.remove(QStringLiteral("inList"));
    return save.toVariantMap();
}

const int kMaskLeft = 15;
const int kMaskTop = 39;
const int kMaskRight = 15;
const int kMaskBottom = 15;

} // namespace

struct CommodityInfoWidget::SaveCollection
{
    QJsonObject obj;
    QList<QPointer<CMBasicWidget>> pages;
    bool missing = false;
    bool changed = false;
    int result = 0;
    std::function<void(int result, const QJsonObject &obj)> done;
};

bool CommodityInfoWidget::beginCollection(QJsonObject &dataobj)
{
    if (m_placeholderMode)
        return false;
    if (!m_mask) {
        m_mask = new CommonMaskWidget(this);
        m_mask->setMargin(kMaskLeft, kMaskTop, kMaskRight, kMaskBottom);
        placeMask();
    }
    m_mask->showMaskWidget();
    dataobj.insert(QStringLiteral("productCode"), m_productCode);
    if (m_detail.contains(QStringLiteral("supplierCode")))
        dataobj.insert(QStringLiteral("supplierCode"),
                       m_detail.value(QStringLiteral("supplierCode")));
    return true;
}

bool CommodityInfoWidget::takePageAnswer(SaveCollection &run, CMBasicWidget *page, int answer)
{
    // Sensitive words, or a check that did not come back: the other pages wait.
    if (answer == -2 || answer == -3) {
        ui->commodityTabWidget->setCurrentWidget(page);
        run.result = answer;
        return false;
    }
    if (answer == -1) {
        if (!run.missing)
            ui->commodityTabWidget->setCurrentWidget(page);
        run.missing = true;
    } else if (answer == 1) {
        run.changed = true;
    }
    return true;
}

int CommodityInfoWidget::resultOf(SaveCollection &run) const
{
    if (run.result == 0 && addUnsentLocalEdits(run.obj))
        run.changed = true;
    if (run.result < 0)
        return run.result;
    if (run.missing)
        return -1;
    return run.changed ? 1 : 0;
}

int CommodityInfoWidget::onGetCMDetailDataObject(QString &productCode, QJsonObject &dataobj)
{
    productCode = m_productCode;
    if (!beginCollection(dataobj))
        return 0;
    // The pages stay alive until the collection ends, whatever arrives during their waits.
    QPointer<CommodityInfoWidget> self(this);
    const bool outer = !m_collecting;
    m_collecting = true;
    SaveCollection run;
    run.obj = dataobj;
    const QList<CMBasicWidget *> pages = m_pages;
    for (CMBasicWidget *page : pages) {
        if (!page)
            continue;
        int answer = page->getSaveDataJsonOnject(run.obj, false);
        if (!self)
            return 0;
        // A caller that wants the answer at once cannot wait for a check: nothing is saved
        // unchecked.
        if (answer == CMBasicWidget::UncheckedText)
            answer = -3;
        if (!takePageAnswer(run, page, answer))
            break;
    }
    const int result = resultOf(run);
    dataobj = run.obj;
    if (outer) {
        m_collecting = false;
        runDeferredReload();
    }
    return result;
}

void CommodityInfoWidget::collectSave(std::function<void(int, const QJsonObject &)> done)
{
    auto run = std::make_shared<SaveCollection>();
    if (!beginCollection(run->obj)) {
        done(0, run->obj);
        return;
    }
    for (CMBasicWidget *page : qAsConst(m_pages))
        run->pages << QPointer<CMBasicWidget>(page);
    run->done = std::move(done);
    collectPage(run, 0);
}

void CommodityInfoWidget::collectPage(const std::shared_ptr<SaveCollection> &run, int index)
{
    while (index < run->pages.size() && !run->pages.at(index))
        ++index;
    if (index >= run->pages.size()) {
        const int result = resultOf(*run);
        run->done(result, run->obj);
        return;
    }
    // The page answers once its texts are checked; gone with the page (the pane's end, its
    // tab's close), the answer reaches nobody and nothing is uploaded.
    const QPointer<CMBasicWidget> page = run->pages.at(index);
    const QPointer<CommodityInfoWidget> self(this);
    page->collectSaveData(run->obj,
                          [this, self, page, run, index](int answer, const QJsonObject &out) {
                              if (!self || !page)
                                  return;
                              run->obj = out;
                              if (!takePageAnswer(*run, page, answer)) {
                                  run->done(resultOf(*run), run->obj);
                                  return;
                              }
                              collectPage(run, index + 1);
                          });
}

bool CommodityInfoWidget::mayRun(const std::function<void()> &goOn)
{
    // The pane must outlive a question of its own that is still open.
    if (inNestedLoop())
        return false;
    // An upload under way, or one the server took, already carries the edit.
    if (m_saving || m_editSent || !isDataModify())
        return true;
    QPointer<CommodityInfoWidget> self(this);
    const bool upload = askUploadUnsaved();
    if (!self)
        return true;
    if (!upload) {
        m_editKept = true;
        return true;
    }
    m_afterUpload = goOn;
    onSaveUploadBtnClicked();
    return false;
}

void CommodityInfoWidget::onSaveUploadBtnClicked()
{
    if (m_saving || inNestedLoop())
        return;
    m_saving = true;
    showSaveBusy(true);
    collectSave(
        [this](int result, const QJsonObject &collected) { onSaveCollected(result, collected); });
}

void CommodityInfoWidget::onSaveCollected(int result, QJsonObject saveObject)
{
    if (result == -2) {
        hideMask();
        const QString field = saveObject.value(QStringLiteral("extInfo")).toString();
        saveObject.remove(QStringLiteral("extInfo"));
        showToastAtButton(QStringLiteral("%1中含有敏感词").arg(field), true, 0);
        endSave();
        return;
    }
    if (result == -3) {
        hideMask();
        showToastAtButton(saveObject.take(QStringLiteral("extMsg")).toString(), true, 0);
        endSave();
        return;
    }
    if (result == -1) {
        hideMask();
        // A page that could not read its own content says so instead.
        const QString message = saveObject.take(QStringLiteral("extMsg")).toString();
        showToastAtButton(
            message.isEmpty() ? QStringLiteral("请填写必填参数") : message, false, -38);
        endSave();
        return;
    }
    if (result == 0) {
        hideMask();
        CMDetailReport::click(QStringLiteral("060001"));
        endSave();
        return;
    }
    m_pendingSave = saveObject;
    // The edit was made from the copy the pages show: its change time is what the server's is
    // compared with, whatever a download stored since (it would hide a change made elsewhere).
    QString localTime = m_detail.value(QStringLiteral("lastModifyTime")).toString();
    if (localTime.isEmpty()) {
        QVector<QStringList> rows;
        CommidityDataStore::getInstance()->getSelectedGoodsData(
            QStringList {m_productCode}, QStringList {QStringLiteral("lastModifyTime")}, rows, 0);
        localTime = rows.isEmpty() ? QString() : rows.first().value(0);
    }
    CMDetailReport::click(QStringLiteral("060001"));
    if (localTime.isEmpty()) {
        qDebug().noquote() << QStringLiteral(
            "CommodityInfoWidget::onSaveUploadBtnClicked: no time");
        hideMask();
        showToastCentred(
            QStringLiteral("商品数据异常，请刷新后重试"), QCusToolTip::WARING_TYPE, 2000);
        endSave();
        return;
    }
    m_checkedTime = localTime;
    // The local copy was refreshed since the last upload taken: its time holds that upload.
    if (localTime != m_appliedOver
        || m_appliedSave.value(QStringLiteral("productCode")).toString() != m_productCode)
        m_appliedSave = QJsonObject();
    CMCheckTimeMatch::getInstance()->checkTimeMatch(
        QStringList {m_productCode}, QStringList {localTime}, 1);
}

void CommodityInfoWidget::onCheckLastModifyTimeResult(QString productCode, int result)
{
    if (m_saving && m_verifying && productCode == m_productCode) {
        // The edit time moved since the check before the upload: the server took it.
        settleUnanswered(result == CMCheckTimeMatch::Changed         ? CMUploadCheck::Applied
                             : result == CMCheckTimeMatch::Unchanged ? CMUploadCheck::NotApplied
                                                                     : CMUploadCheck::Unknown);
        return;
    }
    if (!m_saving || productCode != m_productCode || m_pendingSave.isEmpty())
        return;
    if (result == CMCheckTimeMatch::Failed || result == CMCheckTimeMatch::Unreadable) {
        // No comparison was possible: nothing is uploaded, and it is no conflict.
        hideMask();
        showToastCentred(result == CMCheckTimeMatch::Failed
                             ? QStringLiteral("网络异常，请稍后重试")
                             : QStringLiteral("服务器返回数据异常，请稍后重试"),
                         QCusToolTip::ERROR_TYPE,
                         2000);
        m_pendingSave = QJsonObject();
        endSave();
        return;
    }
    const auto ownFor = [this](const QJsonObject &record) {
        return record.value(QStringLiteral("productCode")).toString() == m_productCode;
    };
    // The edit time may have moved by an upload of the merchant's whose answer never came, or
    // by one taken whose refresh has not reached the local copy yet.
    const QJsonObject sentBefore = ownFor(m_unsettledSave) ? m_unsettledSave
        : ownFor(m_appliedSave)                            ? m_appliedSave
                                                           : QJsonObject();
    if (result != 0 && !sentBefore.isEmpty()) {
        const QString asked = m_productCode;
        checkOwnChange(sentBefore, [this, asked](bool own) {
            if (!m_saving || asked != m_productCode || m_pendingSave.isEmpty())
                return;
            m_unsettledSave = QJsonObject();
            m_appliedSave = QJsonObject();
            if (!own && !confirmConflict())
                return;
            sendPendingSave(false);
        });
        return;
    }
    if (result != 0 && !confirmConflict())
        return;
    sendPendingSave(result == CMCheckTimeMatch::Unchanged);
}

bool CommodityInfoWidget::confirmConflict()
{
    QPointer<CommodityInfoWidget> self(this);
    const bool goOn = runQuestion(Question::YesDoes::Overwrites,
                                  QStringLiteral("数据冲突，是否继续上传？\n如选择继续上传，"
                                                 "将会强制覆盖您线上的商品数据"));
    if (!self)
        return false;
    if (!goOn) {
        hideMask();
        m_pendingSave = QJsonObject();
        endSave();
    }
    return goOn;
}

void CommodityInfoWidget::sendPendingSave(bool timeUnchanged)
{
    // A fresh upload for every save, connected before it starts.
    CMUploadDetail *upload = CMUploadDetail::getInstance();
    connect(upload,
            &CMUploadDetail::uploadResult,
            this,
            &CommodityInfoWidget::onUpladResult,
            Qt::UniqueConnection);
    m_checkedUnchanged = timeUnchanged;
    QJsonObject record = m_pendingSave;
    m_pendingSave = QJsonObject();
    m_sentSave = record;
    upload->setUploadData(record);
}

void CommodityInfoWidget::checkOwnChange(const QJsonObject &record,
                                         std::function<void(bool own)> onDone)
{
    const QString code = record.value(QStringLiteral("productCode")).toString();
    QList<QMap<QString, QVariant>> children;
    for (const QJsonValue &child : record.value(QStringLiteral("inList")).toArray())
        children << child.toObject().toVariantMap();
    const auto checkChildren = [this, code, children, onDone] {
        if (children.isEmpty()) {
            onDone(true);
            return;
        }
        CMUploadCheck::children(
            code, children, this, [onDone](const CMUploadCheck::Results &results) {
                for (const int verdict : results) {
                    if (verdict != CMUploadCheck::Applied) {
                        onDone(false);
                        return;
                    }
                }
                onDone(true);
            });
    };
    const QVariantMap main = mainRecordOf(record);
    // Nothing but the keys that name the product: no main record went up.
    if (main.size() < 3) {
        checkChildren();
        return;
    }
    CMUploadCheck::product(main, this, [checkChildren, onDone](int verdict) {
        if (verdict != CMUploadCheck::Applied) {
            onDone(false);
            return;
        }
        checkChildren();
    });
}

void CommodityInfoWidget::onUpladResult(QString productCode,
                                        std::pair<int, QString> result,
                                        QMap<QString, QString> childCmFail)
{
    if (productCode != m_productCode)
        return;
    // What went up, kept for the check of an unanswered main record: storing the children
    // ends the record of the send.
    m_unansweredSave = m_sentSave;
    // Its values, less the children the server refused, for a later conflict check when its
    // outcome stays unknown.
    m_unsettledCandidate = m_sentSave;
    QJsonArray unsettledChildren;
    m_unknownChildren.clear();
    for (const QJsonValue &child : m_sentSave.value(QStringLiteral("inList")).toArray()) {
        const QString sku = child.toObject().value(QStringLiteral("productCode")).toString();
        if (childCmFail.value(sku) == CMUploadCheck::unknownText())
            m_unknownChildren << sku;
        if (!childCmFail.contains(sku) || childCmFail.value(sku) == CMUploadCheck::unknownText())
            unsettledChildren.append(child);
    }
    m_unsettledCandidate.insert(QStringLiteral("inList"), unsettledChildren);
    const bool stopped = result.first == CMUploadDetail::StoppedUnknown;
    if (stopped) {
        // The main record was held back: only the children may have moved the edit time.
        QJsonObject keys;
        for (const QString &key : {QStringLiteral("productCode"), QStringLiteral("cmmdtyType")}) {
            if (m_unsettledCandidate.contains(key))
                keys.insert(key, m_unsettledCandidate.value(key));
        }
        keys.insert(QStringLiteral("inList"), unsettledChildren);
        m_unsettledCandidate = keys;
    }
    const bool unknown = stopped || result.first == CMUploadDetail::ChildrenUnknown;
    m_unsettledSave = unknown ? m_unsettledCandidate : QJsonObject();
    // The children that went up are stored as sent, whatever became of the main record.
    storeSentChildren(childCmFail);
    if (result.first == CMUploadDetail::Unanswered) {
        // Children that went up before it moved the product's edit time as well: then only
        // the product's values tell whether the server took the main record.
        if (!m_unansweredSave.value(QStringLiteral("inList")).toArray().isEmpty()) {
            m_verifying = true;
            const QString asked = m_productCode;
            CMUploadCheck::product(
                mainRecordOf(m_unansweredSave), this, [this, asked](int verdict) {
                    if (m_saving && m_verifying && asked == m_productCode)
                        settleUnanswered(verdict);
                });
            return;
        }
        // The server may have applied it: its edit time tells, before anything is shown.
        if (m_checkedUnchanged && !m_checkedTime.isEmpty()) {
            m_verifying = true;
            CMCheckTimeMatch::getInstance()->checkTimeMatch(
                QStringList {m_productCode}, QStringList {m_checkedTime}, 1, true);
            return;
        }
        settleUnanswered(CMUploadCheck::Unknown);
        return;
    }
    hideMask();
    if (result.first != 0) {
        // Children whose batch got no answer and that the server could not tell of are
        // listed with that word, and the upload is not called failed.
        uploadFailed(result.second, childCmFail, unknown);
        return;
    }
    uploadApplied();
}

void CommodityInfoWidget::settleUnanswered(int verdict)
{
    m_verifying = false;
    hideMask();
    if (verdict == CMUploadCheck::Applied) {
        // As after an answered success, the local copy is refreshed from the server.
        CMIncrementUpdate::getInstance()->setUpdateData(mainRecordOf(m_unansweredSave));
        uploadApplied();
    } else {
        // Not held yet is not refused: a request whose answer never came may still be applied
        // (late). The edits stay for another upload, and its edit time is checked against them.
        m_unsettledSave = m_unsettledCandidate;
        storeUnknownResult();
        showToastCentred(CMUploadCheck::unknownText(), QCusToolTip::WARING_TYPE, 3000);
        endSave();
    }
}

void CommodityInfoWidget::storeUnknownResult()
{
    const QJsonObject sent = m_unsettledCandidate;
    const QString code = sent.value(QStringLiteral("productCode")).toString();
    // The main edit, sent or held back, stays the product's local edit.
    QMap<QString, QString> main;
    for (const auto &pair : CMUploadColumns::Main) {
        const QJsonValue value = m_unansweredSave.value(QLatin1String(pair[1]));
        if (!value.isUndefined())
            main.insert(QLatin1String(pair[0]), value.toVariant().toString());
    }
    QMap<QString, QMap<QString, QString>> children;
    for (const QJsonValue &value : sent.value(QStringLiteral("inList")).toArray()) {
        const QJsonObject child = value.toObject();
        const QString sku = child.value(QStringLiteral("productCode")).toString();
        if (!m_unknownChildren.contains(sku))
            continue;
        QMap<QString, QString> columns;
        for (const auto &pair : CMUploadColumns::Child) {
            const QJsonValue v = child.value(QLatin1String(pair[0]));
            if (!v.isUndefined())
                columns.insert(QLatin1String(pair[1]), v.toVariant().toString());
        }
        children.insert(sku, columns);
    }
    // The list hears of it once it is in the store, open pane or not.
    UnknownUpload::store(code,
                         main,
                         children,
                         CMUploadCheck::unknownText(),
                         GoodsPageState::getInstance(),
                         [code](bool stored) {
                             if (!stored)
                                 return;
                             QVector<mainCommidityStr> records;
                             CommidityDataStore::getInstance()->getSelectedGoodsData(
                                 {code}, QStringList(), records);
                             if (!records.isEmpty())
                                 emit GoodsPageState::getInstance()->itemsChanged(records.toList());
                         });
}

void CommodityInfoWidget::uploadFailed(const QString &reason,
                                       const QMap<QString, QString> &childCmFail,
                                       bool unknown)
{
    if (unknown) {
        storeUnknownResult();
        showToastCentred(CMUploadCheck::unknownText(), QCusToolTip::WARING_TYPE, 3000);
    } else {
        showToastCentred(QStringLiteral("上传失败"), QCusToolTip::ERROR_TYPE, 2000);
    }
    CMInfoTabWidget *tabs = ui->commodityTabWidget;
    if (m_failedPage && tabs->indexOf(m_failedPage) < 0) {
        disconnect(
            tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
        tabs->addTab(m_failedPage, QStringLiteral("上传失败原因"));
        connect(tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
    }
    if (m_failedPage)
        m_failedPage->setTmpFailedData(m_detail, reason, childCmFail);
    endSave();
}

void CommodityInfoWidget::uploadApplied()
{
    // The run the merchant chose to upload first goes on, after this upload's own steps.
    const std::function<void()> goOn = std::move(m_afterUpload);
    m_afterUpload = nullptr;
    if (goOn)
        QTimer::singleShot(0, this, goOn);
    showToastCentred(QStringLiteral("上传成功"), QCusToolTip::VALID_TYPE, 1500);
    // The server took it: an unknown result an earlier upload left is over, in the list too.
    settleUnknownResult();
    // The refresh that follows writes the local copy; a copy it cannot write is said. An upload
    // of children alone has none, and none is made for it.
    if (CMIncrementUpdate::exists())
        connect(CMIncrementUpdate::getInstance(),
                &CMIncrementUpdate::localWriteFailed,
                this,
                &CommodityInfoWidget::onLocalWriteFailed,
                Qt::UniqueConnection);
    m_appliedSave = m_unsettledCandidate;
    m_appliedOver = m_checkedTime;
    m_editSent = true;
    // The reload below brings the server's copy; the edits it would have asked about are sent.
    m_refreshAfterLoop = false;
    endSave();
    QPointer<CommodityInfoWidget> self(this);
    QTimer::singleShot(ReloadDelayMs, this, [self] {
        if (!self)
            return;
        // A run that emptied the list took the product with it.
        if (self->m_productCode.isEmpty())
            return;
        if (self->m_saving || self->inNestedLoop()) {
            self->m_refreshAfterLoop = true;
            return;
        }
        self->queryMessageInfoData();
    });
}

void CommodityInfoWidget::onLocalWriteFailed(const QString &productCode)
{
    if (productCode != m_productCode)
        return;
    showToastCentred(CMIncrementUpdate::localWriteFailedText(), QCusToolTip::ERROR_TYPE, 3000);
}

bool CommodityInfoWidget::addUnsentLocalEdits(QJsonObject &dataobj) const
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    bool added = false;
    QStringList columns;
    for (const auto &pair : CMUploadColumns::Main)
        columns << QLatin1String(pair[0]);
    QVector<QStringList> current;
    QVector<QStringList> before;
    store->getSelectedGoodsData(QStringList {m_productCode}, columns, current, before);
    if (!current.isEmpty() && !before.isEmpty()) {
        const QStringList &now = current.first();
        const QStringList &was = before.first();
        // The sale status and its date go together: the page's choice stands for both.
        const bool pageSetSale = dataobj.contains(QStringLiteral("saleSet"));
        for (int i = 0; i < columns.size(); ++i) {
            const QString key = QLatin1String(CMUploadColumns::Main[i][1]);
            if (now.value(i) == was.value(i) || dataobj.contains(key))
                continue;
            if (pageSetSale && key == QLatin1String("saleDate"))
                continue;
            dataobj.insert(key, now.value(i));
            added = true;
        }
    }

    QVector<QStringList> children;
    QStringList childColumns {QStringLiteral("subCmCode")};
    for (const auto &pair : CMUploadColumns::Child)
        childColumns << QLatin1String(pair[1]);
    childColumns << QStringLiteral("org_value");
    store->getSelectedGoodsData(QStringList {m_productCode}, childColumns, children, 1);
    QJsonArray inList = dataobj.value(QStringLiteral("inList")).toArray();
    bool childAdded = false;
    for (const QStringList &row : qAsConst(children)) {
        if (row.size() < childColumns.size() || row.first().isEmpty())
            continue;
        const QJsonObject org = QJsonDocument::fromJson(row.last().toUtf8()).object();
        // Without the values it was edited from, a child's edit cannot be told.
        if (org.isEmpty())
            continue;
        int at = -1;
        for (int k = 0; k < inList.size() && at < 0; ++k) {
            if (inList.at(k).toObject().value(QStringLiteral("productCode")).toString()
                == row.first())
                at = k;
        }
        QJsonObject child = at >= 0 ? inList.at(at).toObject() : QJsonObject();
        bool changed = false;
        for (int c = 0; c < int(std::size(CMUploadColumns::Child)); ++c) {
            const QString key = QLatin1String(CMUploadColumns::Child[c][0]);
            const QString column = QLatin1String(CMUploadColumns::Child[c][1]);
            const QString value = row.at(c + 1);
            if (!org.contains(column) || value == org.value(column).toVariant().toString()
                || child.contains(key))
                continue;
            child.insert(key, value);
            changed = true;
        }
        if (!changed)
            continue;
        child.insert(QStringLiteral("productCode"), row.first());
        if (at >= 0)
            inList.replace(at, child);
        else
            inList.append(child);
        childAdded = true;
    }
    if (childAdded) {
        dataobj.insert(QStringLiteral("inList"), inList);
        added = true;
    }
    return added;
}

void CommodityInfoWidget::storeSentChildren(const QMap<QString, QString> &childCmFail)
{
    const QJsonArray sent = m_sentSave.value(QStringLiteral("inList")).toArray();
    const QString code = m_sentSave.value(QStringLiteral("productCode")).toString();
    m_sentSave = QJsonObject();
    QMap<QString, QMap<QString, QString>> values;
    QStringList taken;
    for (const QJsonValue &value : sent) {
        const QJsonObject child = value.toObject();
        const QString sku = child.value(QStringLiteral("productCode")).toString();
        if (sku.isEmpty() || childCmFail.contains(sku))
            continue;
        taken << sku;
        QMap<QString, QString> columns;
        for (const auto &pair : CMUploadColumns::Child) {
            const QJsonValue v = child.value(QLatin1String(pair[0]));
            if (!v.isUndefined())
                columns.insert(QLatin1String(pair[1]), v.toVariant().toString());
        }
        if (!columns.isEmpty())
            values.insert(sku, columns);
    }
    if (!code.isEmpty() && !values.isEmpty())
        CommidityDataStore::getInstance()->setChildProductValues(code, values, true);
    // A child the server took is no longer of unknown result, whatever became of the rest.
    if (!code.isEmpty() && !taken.isEmpty())
        CommidityDataStore::getInstance()->settleUnknownUpload(code, taken, false);
}

void CommodityInfoWidget::settleUnknownResult()
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    if (store->settleUnknownUpload(m_productCode, {}, true) != 0)
        return;
    QVector<mainCommidityStr> records;
    store->getSelectedGoodsData({m_productCode}, QStringList(), records);
    if (!records.isEmpty())
        emit GoodsPageState::getInstance()->itemsChanged(records.toList());
}

void CommodityInfoWidget::endSave()
{
    // A save that ends without the server taking it leaves the run it held back unstarted.
    m_afterUpload = nullptr;
    m_saving = false;
    m_verifying = false;
    showSaveBusy(false);
    runDeferredReload();
}

void CommodityInfoWidget::showSaveBusy(bool busy)
{
    if (!m_uploadBtn)
        return;
    if (busy && m_uploadBtn->text() != QStringLiteral("保存中…"))
        m_uploadText = m_uploadBtn->text();
    // Nothing loaded, nothing to upload: the button is greyed until a detail shows.
    m_uploadBtn->setEnabled(!busy && !m_placeholderMode);
    if (!m_uploadText.isEmpty())
        m_uploadBtn->setText(busy ? QStringLiteral("保存中…") : m_uploadText);
}

void CommodityInfoWidget::placeMask()
{
    if (!m_mask)
        return;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    m_mask->getMargin(left, top, right, bottom);
    m_mask->setGeometry(left, top, width() - left - right, height() - top - bottom);
}

void CommodityInfoWidget::hideMask()
{
    if (m_mask)
        m_mask->hide();
}

void CommodityInfoWidget::showToastAtButton(const QString &text, bool centred, int xOffset)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setText(text);
    QWidget *anchor = m_uploadBtn ? static_cast<QWidget *>(m_uploadBtn.data()) : this;
    QPoint global;
    if (centred) {
        const int width = tip->getLabeltextWidth();
        global = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width / 2, 28));
        const int desktop = QApplication::desktop()->width();
        if (global.x() + width >= desktop)
            global.setX(desktop - width);
    } else {
        global = anchor->mapToGlobal(QPoint(0, 0)) + QPoint(xOffset, 28);
    }
    tip->setShowText(global, 2000);
}

void CommodityInfoWidget::showToastCentred(const QString &text, int type, int msec)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(static_cast<QCusToolTip::TipType_e>(type));
    tip->setText(text);
    const QPoint local(width() / 2 - tip->getLabeltextWidth() / 2,
                       height() / 2 - tip->height() / 2);
    tip->setShowText(mapToGlobal(local), msec);
}
