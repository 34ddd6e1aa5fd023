/*
 * Uploads edited products slice by slice, driven by m_state. For each slice the changes are
 * collected, the modify times checked unless the upload is forced, the children sent, then the
 * products, and the outcome stored before the server's state is read back. m_sliceResults gathers
 * outcomes by product code, and a failure in m_childFailures outweighs the success of its product.
 * Answers count only if m_state and m_request still fit, which drops late ones. A request left
 * unanswered is not repeated: the server is read to see whether it was applied, and later slices
 * are not sent. The object serves one run and ends in endSelf().
 */
#include "CMUploadDate.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/UnknownUpload.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/CMIncrementUpdate.h"
#include "commodity/kit/CMSpecColumns.h"
#include "commodity/kit/CMUploadCheck.h"
#include "commodity/kit/CMUploadColumns.h"
#include "commodity/kit/CMUploadDetail.h"
#include "commodity/kit/CMUploadPromptWindow.h"
#include "commodity/kit/GoodsPageState.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {
// The key that ties changes, outcomes and store rows together, for products and children alike;
// empty if the map lacks it.
QString code(const QMap<QString, QVariant> &map)
{
    return map.value(QStringLiteral("productCode")).toString();
}
} // namespace

CMUploadDate *CMUploadDate::instance = nullptr;
QMutex CMUploadDate::instance_mutex;

// After endSelf() the pointer is null again, so the next call creates a fresh object while the
// finished one waits for its deletion. Do not keep the returned pointer beyond a run.
CMUploadDate *CMUploadDate::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CMUploadDate;
    }
    return instance;
}

// Asks without creating an instance, which getInstance() would do.
bool CMUploadDate::exists()
{
    return instance != nullptr;
}

CMUploadDate::CMUploadDate()
{
    // Queued connections can carry these argument types only once they are registered under the
    // names used in the signals.
    qRegisterMetaType<QMap<int, QString>>("QMap<int,QString>");
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
    // Marks of failed products and the outcomes of children reach the store through this signal.
    // Its last argument is 1 for rows of children and 0 for rows of products.
    connect(this,
            &CMUploadDate::setSelectedGoodsData,
            CommidityDataStore::getInstance()->writer,
            &StoreCommidityData::storeModifiedGoodsData);
    connect(CMCheckTimeMatch::getInstance(),
            &CMCheckTimeMatch::checkTimeResultLst,
            this,
            &CMUploadDate::onCheckTimeResultLst);
}

// The reason kept with a product as upLoadFailReson, while getResultText() gives the text for its
// row in uploadResult. Codes that are no failure, such as 0 and 5, have no reason and give an
// empty string.
QString CMUploadDate::getFailText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("子商品参数错误");
    case 3:
        return QStringLiteral("与线上商品库冲突，请更新本地商品信息后重新修改上传");
    case 4:
        return CMUploadDetail::networkText();
    case ReplyUnreadable:
        return QStringLiteral("服务器返回数据异常，请稍后重试");
    case ResultUnknown:
        return CMUploadCheck::unknownText();
    default:
        return QString();
    }
}

// Also covers the outcomes without a failure reason: 0 for uploaded, 5 for nothing to update, and
// LocalNotUpdated for a product whose local copy could not be written afterwards.
QString CMUploadDate::getResultText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("上传成功");
    case 2:
        return QStringLiteral("上传失败-参数错误");
    case 3:
        return QStringLiteral("上传失败-数据冲突");
    case 4:
        return QStringLiteral("上传失败-网络异常");
    case 5:
        return QStringLiteral("无更新数据");
    case LocalNotUpdated:
        return CMIncrementUpdate::localWriteFailedText();
    case ReplyUnreadable:
        return QStringLiteral("上传失败-服务器返回数据异常");
    case ResultUnknown:
        return CMUploadCheck::unknownText();
    default:
        return QString();
    }
}

QString CMUploadDate::uploadChildCmResultAnalyze(int flag)
{
    return CMUploadDetail::uploadChildCmResultAnalyze(flag);
}

// Starts a run over the given list and returns while its requests are still open. Row numbers in
// the signals are positions in this list, so a receiver has to keep its rows in the same order
// until the run ends.
void CMUploadDate::setUploadData(const QList<mainCommidityStr> &list,
                                 ChildChanges &children,
                                 bool force)
{
    m_position = 0;
    m_resent = 0;
    m_silent = false;
    m_uploading = true;
    m_force = force;
    m_childQueue.clear();
    m_childFailures.clear();
    m_list = list;
    m_childChanges = children;
    if (goodsApi::getInstance()->getDownloadStatus()) {
        // The refresh cannot ask the goods API while it downloads: nothing is sent.
        qDebug() << "CMUploadDate: a download runs, the upload is refused";
        QMap<int, QString> rows;
        for (int i = 0; i < m_list.size(); ++i)
            rows.insert(i, getResultText(4));
        // The run is closed before the signal goes out, so a receiver that calls getInstance()
        // gets a new object. This one still exists for the emit, because endSelf() only schedules
        // the deletion.
        m_uploading = false;
        m_state = State::Done;
        endSelf();
        if (!rows.isEmpty())
            emit uploadResult(rows);
        return;
    }
    // setUploadLstResult() makes the same connection for each refresh. Without UniqueConnection
    // one finished refresh would call the slot several times and skip slices.
    connect(CMIncrementUpdate::getInstance(),
            &CMIncrementUpdate::incrementUpdateOver,
            this,
            &CMUploadDate::onIncrementUpdateOver,
            Qt::UniqueConnection);
    setCurrentUploadLst();
}

// The size of the slice at m_position, shorter at the end of the list. It gives the same value
// throughout a slice because m_position moves only when the slice is finished.
int CMUploadDate::sliceCount() const
{
    return qMin(SliceSize, m_list.size() - m_position);
}

QStringList CMUploadDate::sliceChangeCodes() const
{
    QStringList codes;
    for (const QMap<QString, QVariant> &change : m_sliceChanges)
        codes << code(change);
    return codes;
}

// Ends the object's life as the current upload. The shared pointer is cleared only if it still
// points here, so a newer instance is left alone.
void CMUploadDate::endSelf()
{
    m_state = State::Done;
    {
        QMutexLocker locker(&instance_mutex);
        if (instance == this)
            instance = nullptr;
    }
    // Makes the number of any open request stale, so that its answer is ignored if it arrives
    // before the object is deleted.
    ++m_request;
    disconnect(CMCheckTimeMatch::getInstance(), nullptr, this, nullptr);
    // Deferred, since callers further up the stack still use this object after the call.
    deleteLater();
}

// Takes the next slice, or ends the run when the list is used up. The per-slice containers are
// emptied first; otherwise outcomes of the previous slice would be stored again.
void CMUploadDate::setCurrentUploadLst()
{
    const int remaining = m_list.size() - m_position;
    if (remaining <= 0) {
        m_uploading = false;
        CMIncrementUpdate::deleteInstance();
        endSelf();
        return;
    }
    m_state = State::Collecting;
    m_sliceStuck = false;
    const int n = sliceCount();
    m_sliceResults.clear();
    m_sliceChanges.clear();
    m_sentCodes.clear();
    QList<int> positions;
    getModifyCurrencyCmLst(n, positions);
    // Nothing to send in this slice: its products already have their outcome, either 5 or a
    // refusal, and only need storing.
    if (m_sliceChanges.isEmpty()) {
        setUploadLstResult();
        return;
    }
    // After a silence the remaining slices are still collected, so that unchanged products get
    // their 5, but the changed ones are marked as failed without a request.
    if (m_silent) {
        tellSliceUnsent();
        return;
    }
    // A receiver may cancel the upload or delete this object during the signal, hence both tests
    // after it.
    QPointer<CMUploadDate> self(this);
    emit sending(positions);
    if (!self || m_state != State::Collecting)
        return;
    // A forced upload skips the comparison of modify times and so cannot end in the conflict
    // outcome 3.
    if (m_force) {
        uploadListDate();
        return;
    }
    QStringList codes;
    QStringList times;
    for (int i : qAsConst(positions)) {
        codes << m_list.at(i).productCode;
        times << m_list.at(i).lastModifyTime;
    }
    // The state is set before the call, because onCheckTimeResultLst() ignores a result that comes
    // in any other state.
    m_state = State::Checking;
    CMCheckTimeMatch::getInstance()->checkTimeMatch(codes, times, 2);
}

// Sorts the products of the slice into those with something to send, which go to m_sliceChanges,
// and those whose outcome is already known. A position is added together with each change, so both
// lists run in parallel.
void CMUploadDate::getModifyCurrencyCmLst(int count, QList<int> &positions)
{
    // Columns and keys are parallel: the store's column name and the name of the same field in the
    // request, with productCode first in both.
    QStringList columns {QStringLiteral("productCode")};
    QStringList keys = columns;
    for (const auto &pair : CMUploadColumns::Main) {
        columns << QLatin1String(pair[0]);
        keys << QLatin1String(pair[1]);
    }
    CommidityDataStore *store = CommidityDataStore::getInstance();
    for (int i = m_position; i < m_position + count; ++i) {
        const mainCommidityStr &c = m_list.at(i);
        if (c.isModified != QLatin1String("1")) {
            m_sliceResults.insert(c.productCode, {5, QString()});
            continue;
        }
        QMap<QString, QStringList> current;
        QMap<QString, QStringList> before;
        store->getSelectedGoodsData({c.productCode}, columns, current, before);
        QMap<QString, QVariant> change;
        // A product missing from either the current or the earlier values has nothing to compare,
        // so its change stays empty; it can still go up for its children.
        if (current.contains(c.productCode) && before.contains(c.productCode)) {
            const QStringList now = current.value(c.productCode);
            const QStringList was = before.value(c.productCode);
            // Only fields that differ are sent. If the price went from 10 to 12 and the rest is
            // equal, the change holds mainPrice = 12 and nothing else until the code is added
            // below.
            for (int k = 0; k < columns.size(); ++k) {
                if (now.value(k) != was.value(k))
                    change.insert(keys.at(k), now.value(k));
            }
        }
        // A refused product never enters m_sliceChanges, so its children are not sent either.
        const QString refused = keepSendable(c, change);
        if (!refused.isEmpty()) {
            m_sliceResults.insert(c.productCode, {2, refused});
            continue;
        }
        // The code is added last. A change with one entry therefore means that only children are
        // to be sent, which uploadCurrencyCmLst() relies on.
        if (!change.isEmpty() || m_childChanges.contains(c.productCode)) {
            change.insert(QStringLiteral("productCode"), c.productCode);
            m_sliceChanges.append(change);
            positions.append(i);
        } else {
            m_sliceResults.insert(c.productCode, {5, QString()});
        }
    }
}

// Returns the reason for a refusal, or an empty string if the change may go up. It may also shrink
// the change, even to nothing. Only edited fields are in the map, so an untouched price or stock
// is not checked.
QString CMUploadDate::keepSendable(const mainCommidityStr &c, QMap<QString, QVariant> &change)
{
    const QString price = QStringLiteral("mainPrice");
    const QString stock = QStringLiteral("mainInv");
    // The SKUs of a general-code product carry its prices and stocks; its own are not sent,
    // as the detail editor never sends them.
    if (c.cmmdtyType == QLatin1String("01")) {
        change.remove(price);
        change.remove(stock);
        return QString();
    }
    // What the detail editor would refuse does not go up either.
    if (change.contains(price) && SpecColumns::isPriceMissing(change.value(price).toString()))
        return uploadChildCmResultAnalyze(7);
    // The stock has to be a whole number from 0 to 9999999: "9999999" passes, while "10000000",
    // "-1", "3.5" and an empty text are refused.
    if (change.contains(stock)) {
        bool ok = false;
        const qint64 n = change.value(stock).toString().toLongLong(&ok);
        if (!ok || n < 0 || n > 9999999)
            return uploadChildCmResultAnalyze(10);
    }
    return QString();
}

// Takes the products that may not be sent out of the slice and sends the rest. A product without
// an entry in the results counts as 0 and is sent.
void CMUploadDate::onCheckTimeResultLst(const QMap<QString, int> &results)
{
    if (m_state != State::Checking)
        return;
    // A result list for other commodities belongs to another check.
    for (const QString &key : results.keys()) {
        if (!sliceChangeCodes().contains(key))
            return;
    }
    // Stays set for the rest of the run. Products of this slice that passed the check are still
    // sent; later slices are not.
    if (CMCheckTimeMatch::getInstance()->metSilence())
        m_silent = true;
    // Backwards, because removeAt() moves the entries behind it and a forward loop would skip one.
    for (int i = m_sliceChanges.size() - 1; i >= 0; --i) {
        const QString c = code(m_sliceChanges.at(i));
        // Answers of the check are not outcome codes: 1 becomes the conflict outcome 3 and 2 the
        // network outcome 4.
        const int answer = results.value(c, 0);
        if (answer == CMCheckTimeMatch::Unreadable) {
            m_sliceResults.insert(c, {ReplyUnreadable, getFailText(ReplyUnreadable)});
            m_sliceChanges.removeAt(i);
        } else if (answer == 2) {
            m_sliceResults.insert(c, {4, getFailText(4)});
            m_sliceChanges.removeAt(i);
        } else if (answer == 1) {
            m_sliceResults.insert(c, {3, getFailText(3)});
            m_sliceChanges.removeAt(i);
        }
    }
    if (m_sliceChanges.isEmpty())
        setUploadLstResult();
    else
        uploadListDate();
}

// Children go first, as the outcome of a product depends on theirs. The queue holds the codes of
// products with child changes, in slice order.
void CMUploadDate::uploadListDate()
{
    // Noted now because uploadCurrencyCmLst() later removes products that have only children.
    // setUploadLstResult() still has to know that something of theirs went out.
    m_sentCodes = sliceChangeCodes();
    for (const QMap<QString, QVariant> &change : qAsConst(m_sliceChanges)) {
        if (m_childChanges.contains(code(change)))
            m_childQueue.append(code(change));
    }
    if (!m_childQueue.isEmpty())
        uploadChildCmLst();
    else
        uploadCurrencyCmLst();
}

// Sends the next batch for the first product in the queue; a request never mixes the children of
// two products.
void CMUploadDate::uploadChildCmLst()
{
    // A reference, so the erase below shortens the stored list and takeChildOutcomes() can see
    // whether children are left. The key stays even with an empty list, since setUploadLstResult()
    // asks whether the product had child changes.
    QList<QMap<QString, QVariant>> &pending = m_childChanges[m_childQueue.first()];
    const int n = qMin(ChildrenPerRequest, pending.size());
    m_sentChildren = pending.mid(0, n);
    pending.erase(pending.begin(), pending.begin() + n);
    m_state = State::Children;
    send(goodsApi::OpBatchModifyChildCm, m_sentChildren);
}

void CMUploadDate::send(goodsApi::OpCode op, const QList<QMap<QString, QVariant>> &records)
{
    // The request layer ends every request (its time limit answers NoAnswer); an answer of an
    // earlier request of this run is not the open one's.
    const int request = ++m_request;
    goodsApi::getInstance()->call(
        op, records, this, [this, op, request](int err_code, const QJsonObject &obj) {
            if (request == m_request)
                answered(op, err_code, obj);
        });
}

// Routes an answer by operation and tells silence from an error. For children, an error code other
// than NoAnswer is not handled apart: the reply itself decides, and one without "ret" = Y fails
// the batch.
void CMUploadDate::answered(goodsApi::OpCode op, int err_code, const QJsonObject &obj)
{
    if (op == goodsApi::OpBatchModifyChildCm) {
        if (m_state != State::Children || m_childQueue.isEmpty())
            return;
        if (err_code == goodsApi::NoAnswer) {
            checkUnansweredBatch();
            return;
        }
        setChildCmUpdateResult(obj);
        return;
    }
    if (m_state != State::Main)
        return;
    if (err_code == goodsApi::NoAnswer) {
        // Sent and not answered: sending it again could apply it twice.
        checkUnansweredMain();
        return;
    }
    // An error answer, unlike silence, allows another try. The first error sets m_resent to 1 and
    // sends the same records again; the next one resets it to 0 and lets the reply decide, which
    // marks the products as failed unless it says Y.
    if (err_code != 0) {
        if (m_resent == 0) {
            m_resent = 1;
            uploadCurrencyCmLst();
            return;
        }
        m_resent = 0;
    }
    setMainCmUpdateResult(obj);
}

// Reads each product of the open request back from the server. An applied change counts as
// uploaded and anything else as unknown, not as failed.
void CMUploadDate::checkUnansweredMain()
{
    m_silent = true;
    m_state = State::CheckingMain;
    // The late answer is not awaited any more.
    const int request = ++m_request;
    // Shared by the callbacks to find the last one, as the reads may end in any order. With three
    // products it runs 3, 2, 1, 0, and at 0 the slice is closed.
    auto pending = std::make_shared<int>(m_sliceChanges.size());
    for (const QMap<QString, QVariant> &change : qAsConst(m_sliceChanges)) {
        const QString c = code(change);
        CMUploadCheck::product(change, this, [this, request, pending, c](int result) {
            if (request != m_request || m_state != State::CheckingMain)
                return;
            // The product's own values arrived, but a child that failed earlier still decides the
            // outcome.
            if (result == CMUploadCheck::Applied && m_childFailures.contains(c)) {
                const int failure = m_childFailures.value(c);
                m_sliceResults.insert(c, {failure, getFailText(failure)});
            } else if (result == CMUploadCheck::Applied) {
                m_sliceResults.insert(c, {0, QString()});
            } else {
                // Not held yet is not refused: the request may still be applied late.
                m_sliceResults.insert(c, {ResultUnknown, getFailText(ResultUnknown)});
            }
            if (--*pending == 0)
                setUploadLstResult();
        });
    }
}

// Translates the reply for one batch into an outcome for each child sent. If A, B and C were sent
// and the reply names A with flag 0 and B with flag 3, then A gets 0, B gets 2 with the text for
// flag 3, and C gets 4.
void CMUploadDate::setChildCmUpdateResult(const QJsonObject &reply)
{
    QMap<QString, Result> outcomes;
    if (reply.value(QStringLiteral("ret")).toString() == QLatin1String("Y")) {
        for (const QJsonValue &value : reply.value(QStringLiteral("outList")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString child = GoodsJson::textOf(entry.value(QStringLiteral("productCode")));
            const int flag = entry.value(QStringLiteral("flag")).toVariant().toInt();
            outcomes.insert(child, {flag != 0 ? 2 : 0, uploadChildCmResultAnalyze(flag)});
        }
        // A child the reply does not name has not gone up.
        for (const QMap<QString, QVariant> &child : qAsConst(m_sentChildren)) {
            if (!outcomes.contains(code(child)))
                outcomes.insert(code(child), {4, CMUploadDetail::networkText()});
        }
    } else {
        // A batch refused as a whole sets the product's failure to 4 here, replacing one noted for
        // an earlier batch.
        m_childFailures.insert(m_childQueue.first(), 4);
        for (const QMap<QString, QVariant> &child : qAsConst(m_sentChildren))
            outcomes.insert(code(child), {4, CMUploadDetail::networkText()});
    }
    takeChildOutcomes(outcomes);
}

// The counterpart of checkUnansweredMain() for a batch of children. The same step in m_request
// drops the late answer and identifies this check.
void CMUploadDate::checkUnansweredBatch()
{
    m_silent = true;
    m_state = State::CheckingChildren;
    // The batch's late answer is not awaited any more.
    const int request = ++m_request;
    CMUploadCheck::children(
        m_childQueue.first(),
        m_sentChildren,
        this,
        [this, request](const CMUploadCheck::Results &results) {
            if (request != m_request || m_state != State::CheckingChildren)
                return;
            QMap<QString, Result> outcomes;
            for (auto it = results.constBegin(); it != results.constEnd(); ++it) {
                // A child not held yet may still be applied by the batch left unanswered.
                if (it.value() == CMUploadCheck::Applied) {
                    outcomes.insert(it.key(), {0, uploadChildCmResultAnalyze(0)});
                } else {
                    outcomes.insert(it.key(), {ResultUnknown, getFailText(ResultUnknown)});
                    // Neither applied nor not applied: the read gave no clear answer. The rest of
                    // the slice is then held back by takeChildOutcomes().
                    if (it.value() != CMUploadCheck::NotApplied)
                        m_sliceStuck = true;
                }
            }
            takeChildOutcomes(outcomes);
        });
}

// Stores the outcomes of the batch just sent and decides what follows: the next batch of the same
// product, the next product, the products themselves, or the end of the slice. It expects the
// batch's product at the head of the queue and its children in m_sentChildren.
void CMUploadDate::takeChildOutcomes(const QMap<QString, Result> &outcomes)
{
    const QString current = m_childQueue.first();
    QStringList failedCodes;
    QVector<QStringList> failedRows;
    QStringList doneCodes;
    QVector<QStringList> doneRows;
    QMap<QString, QMap<QString, QString>> unknownChildren;
    QString unknownReason;
    QMap<QString, QMap<QString, QVariant>> sentByCode;
    for (const QMap<QString, QVariant> &child : qAsConst(m_sentChildren))
        sentByCode.insert(code(child), child);

    // The baselines of the children as stored, to move the uploaded values into them.
    QMap<QString, QString> baselines;
    // The stored baselines are needed only for children that went up, so the read is skipped if
    // none did.
    if (std::any_of(
            outcomes.cbegin(), outcomes.cend(), [](const Result &r) { return r.first == 0; })) {
        QVector<QStringList> stored;
        CommidityDataStore::getInstance()->getSelectedGoodsData(
            {current}, {QStringLiteral("subCmCode"), QStringLiteral("org_value")}, stored, 1);
        for (const QStringList &row : qAsConst(stored))
            baselines.insert(row.value(0), row.value(1));
    }
    for (auto it = outcomes.constBegin(); it != outcomes.constEnd(); ++it) {
        const QString &child = it.key();
        const int status = it.value().first;
        const QString &text = it.value().second;
        const QMap<QString, QVariant> sent = sentByCode.value(child);
        // A parameter error outweighs the other failures. After batches ending in 4 and then 2 the
        // product keeps 2, and a later 4 does not replace it.
        if (status == 2) {
            m_childFailures.insert(current, 2);
        } else if (status != 0) {
            if (!m_childFailures.contains(current))
                m_childFailures.insert(current, status);
        }
        if (status == ResultUnknown) {
            // The product's state in the store, as every upload stores it.
            unknownChildren.insert(child, {});
            unknownReason = text;
            continue;
        }
        if (status != 0) {
            failedCodes << child;
            // The store knows the failures 2 to 4.
            failedRows << QStringList {QString::number(status == 2 ? 2 : 4), text, child};
            continue;
        }
        // What went up is now the value the child was last seen with online.
        QJsonObject baseline = QJsonDocument::fromJson(baselines.value(child).toUtf8()).object();
        // Only the fields that were sent move into the baseline; the others keep their stored
        // value. The first name of a pair is the request key, the second the key in the baseline.
        // A stored baseline that is no JSON object starts empty.
        for (const auto &pair : CMUploadColumns::Child) {
            const QString key = QLatin1String(pair[0]);
            if (sent.contains(key))
                baseline.insert(QLatin1String(pair[1]), sent.value(key).toString());
        }
        doneCodes << child;
        doneRows << QStringList {
            QStringLiteral("0"),
            text,
            child,
            QString::fromUtf8(QJsonDocument(baseline).toJson(QJsonDocument::Compact))};
    }
    // The rows built above follow this order of fields, with org_value appended for the uploaded
    // children. Changing one side alone would write values into the wrong columns.
    const QStringList fields {QStringLiteral("upLoadFail"),
                              QStringLiteral("upLoadFailReson"),
                              QStringLiteral("subCmCode")};
    if (!failedCodes.isEmpty())
        emit setSelectedGoodsData(failedCodes, fields, failedRows, 1);
    if (!unknownChildren.isEmpty())
        UnknownUpload::store(current, {}, unknownChildren, unknownReason);
    if (!doneCodes.isEmpty())
        emit setSelectedGoodsData(
            doneCodes, fields + QStringList {QStringLiteral("org_value")}, doneRows, 1);
    m_sentChildren.clear();

    // The product leaves the queue once none of its children are pending; otherwise the next call
    // to uploadChildCmLst() continues with it. This comes before the test for a stuck slice, so
    // that a finished product is not treated as unsent.
    if (m_childChanges.value(current).isEmpty())
        m_childQueue.removeFirst();
    // The slice goes on only while the server still answers the reads after a silence.
    if (m_sliceStuck) {
        tellSliceUnsent();
        return;
    }
    if (!m_childQueue.isEmpty())
        uploadChildCmLst();
    else
        uploadCurrencyCmLst();
}

// Closes a slice without sending more, either because an earlier silence stopped the run or
// because a batch could not be checked. In the first case the queue is empty and only the products
// get an outcome.
void CMUploadDate::tellSliceUnsent()
{
    // The children not sent yet stay modified, failed like the network.
    for (const QString &product : qAsConst(m_childQueue)) {
        QStringList codes;
        QVector<QStringList> rows;
        for (const QMap<QString, QVariant> &child : m_childChanges.value(product)) {
            codes << code(child);
            rows << QStringList {QStringLiteral("4"), CMUploadDetail::networkText(), code(child)};
        }
        // Done after the loop has read the list. The removal also keeps setUploadLstResult() from
        // seeing child changes for this product.
        m_childChanges.remove(product);
        if (!m_childFailures.contains(product))
            m_childFailures.insert(product, 4);
        if (!codes.isEmpty())
            emit setSelectedGoodsData(codes,
                                      {QStringLiteral("upLoadFail"),
                                       QStringLiteral("upLoadFailReson"),
                                       QStringLiteral("subCmCode")},
                                      rows,
                                      1);
    }
    m_childQueue.clear();
    // A product whose children were sent keeps their outcome (an unknown one stays unknown).
    for (const QString &c : sliceChangeCodes()) {
        const int failure = m_childFailures.value(c, 4);
        m_sliceResults.insert(c, {failure, getFailText(failure)});
    }
    // Only after the loop above, which takes its codes from these changes.
    m_sliceChanges.clear();
    setUploadLstResult();
}

// Settles the products that had only children and sends the others in one request. A resend passes
// here again and finds no such products left, so the same records go out.
void CMUploadDate::uploadCurrencyCmLst()
{
    for (int i = m_sliceChanges.size() - 1; i >= 0; --i) {
        if (m_sliceChanges.at(i).size() != 1)
            continue;
        // Nothing but children: their outcome is the commodity's.
        const QString c = code(m_sliceChanges.at(i));
        if (m_childFailures.contains(c)) {
            const int failure = m_childFailures.value(c);
            m_sliceResults.insert(c, {failure, getFailText(failure)});
        } else {
            // Not "nothing to update" in the end: setUploadLstResult() turns 5 into 0 for a
            // product with child changes.
            m_sliceResults.insert(c, {5, QString()});
        }
        m_sliceChanges.removeAt(i);
    }
    if (m_sliceChanges.isEmpty()) {
        setUploadLstResult();
        return;
    }
    m_state = State::Main;
    send(goodsApi::OpBatchUpdateMainProduct, m_sliceChanges);
}

// Sets an outcome for each product in the request. Flag Y means uploaded unless a child failed;
// another flag gives 2 with the server's reason; a reply without "ret" = Y gives 4 to all of them.
void CMUploadDate::setMainCmUpdateResult(const QJsonObject &reply)
{
    if (reply.value(QStringLiteral("ret")).toString() == QLatin1String("Y")) {
        QStringList answered;
        for (const QJsonValue &value : reply.value(QStringLiteral("resultInfo")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString c = GoodsJson::textOf(entry.value(QStringLiteral("productCode")));
            answered << c;
            if (entry.value(QStringLiteral("flag")).toString() == QLatin1String("Y")) {
                if (m_childFailures.contains(c)) {
                    const int failure = m_childFailures.value(c);
                    m_sliceResults.insert(c, {failure, getFailText(failure)});
                } else {
                    m_sliceResults.insert(c, {0, QString()});
                }
            } else {
                m_sliceResults.insert(
                    c, {2, GoodsJson::textOf(entry.value(QStringLiteral("reason")))});
            }
        }
        // A commodity the reply leaves out cannot count as uploaded.
        for (const QString &c : sliceChangeCodes()) {
            if (!answered.contains(c))
                m_sliceResults.insert(c, {4, getFailText(4)});
        }
    } else {
        for (const QString &c : sliceChangeCodes())
            m_sliceResults.insert(c, {4, getFailText(4)});
    }
    setUploadLstResult();
}

// Writes the slice's outcomes to the store and to m_list, tells the receivers, and then either
// refreshes what was uploaded or goes straight to the next slice. Each product falls into one of
// three groups: sent and done, nothing sent, or failed.
void CMUploadDate::setUploadLstResult()
{
    const int n = sliceCount();
    QStringList failedCodes;
    QVector<QStringList> failedRows;
    QList<int> failedPositions;
    QStringList doneCodes;
    QStringList unsentCodes;
    QMap<int, QString> rows;
    bool sentSome = false;
    for (int i = m_position; i < m_position + n; ++i) {
        // A reference, so that the copies passed to sendUpdateDate() below carry the new failure
        // marks.
        mainCommidityStr &c = m_list[i];
        const auto found = m_sliceResults.constFind(c.productCode);
        if (found == m_sliceResults.constEnd())
            continue;
        int r = found->first;
        const QString text = found->second;
        if (r == 0 || r == 5) {
            // The product itself had no change, but its children went up, so the row reports
            // success.
            if (r == 5 && m_childChanges.contains(c.productCode))
                r = 0;
            // Only what went out is read back from the server.
            if (m_sentCodes.contains(c.productCode)) {
                doneCodes << c.productCode;
                sentSome = sentSome || r == 0;
            } else {
                unsentCodes << c.productCode;
            }
        } else {
            // The store knows the failures 2 to 4 and the unknown outcome; an unreadable
            // answer is a server failure.
            const int stored = r == ResultUnknown ? StoredUnknown : r == ReplyUnreadable ? 4 : r;
            const QString status = QString::number(stored);
            // The unknown outcome is stored through UnknownUpload and the product stays marked as
            // modified. Other failures are written with isModified as it was, so the edits can be
            // uploaded again.
            if (r == ResultUnknown) {
                UnknownUpload::store(c.productCode, {}, {}, text);
                c.isModified = QStringLiteral("1");
            } else {
                failedCodes << c.productCode;
                failedRows << QStringList {text, status, c.isModified};
            }
            c.upLoadFailReson = text;
            c.upLoadFail = status;
            failedPositions << i;
        }
        rows.insert(i, getResultText(r));
    }
    clearUnsentMarks(unsentCodes);
    if (!failedCodes.isEmpty())
        emit setSelectedGoodsData(failedCodes,
                                  {QStringLiteral("upLoadFailReson"),
                                   QStringLiteral("upLoadFail"),
                                   QStringLiteral("isModified")},
                                  failedRows,
                                  0);
    // Both signals below can lead to this object being deleted or the upload being cancelled. A
    // cancelled object may still exist with the state Done, so the pointer test alone is not
    // enough.
    QPointer<CMUploadDate> self(this);
    if (!failedPositions.isEmpty()) {
        QList<mainCommidityStr> failed;
        for (int i : qAsConst(failedPositions))
            failed << m_list.at(i);
        emit sendUpdateDate(failed);
    }
    if (self)
        emit uploadResult(rows);
    if (!self || m_state == State::Done)
        return;
    // Past the silence only what went up is worth a read of the server.
    if (!doneCodes.isEmpty() && (!m_silent || sentSome)) {
        // m_position stays on this slice during the refresh, because onLocalWriteFailed() searches
        // the slice by it. onIncrementUpdateOver() moves it on.
        m_state = State::Refreshing;
        CMIncrementUpdate *refresh = CMIncrementUpdate::getInstance();
        connect(refresh,
                &CMIncrementUpdate::incrementUpdateOver,
                this,
                &CMUploadDate::onIncrementUpdateOver,
                Qt::UniqueConnection);
        connect(refresh,
                &CMIncrementUpdate::localWriteFailed,
                this,
                &CMUploadDate::onLocalWriteFailed,
                Qt::UniqueConnection);
        refresh->setUpdateData(doneCodes, m_sliceChanges);
        return;
    }
    // Without a refresh no signal will continue the run, so the next slice starts from here.
    m_position += n;
    setCurrentUploadLst();
}

// Resets the marks of products for which nothing was sent and shows the stored rows again. A
// product with isModified "1" whose values equal the old ones is reset, and so is an unmodified
// one with a failure mark such as "4"; one with neither mark is skipped.
void CMUploadDate::clearUnsentMarks(const QStringList &codes)
{
    CommidityDataStore *store = CommidityDataStore::getInstance();
    QVector<mainCommidityStr> records;
    for (const QString &c : codes) {
        QVector<QStringList> marks;
        store->getSelectedGoodsData(
            {c}, {QStringLiteral("isModified"), QStringLiteral("upLoadFail")}, marks, 0);
        if (marks.isEmpty())
            continue;
        const QStringList &mark = marks.first();
        // A product edited back to its old values is no longer modified; one left alone keeps
        // its row as it is.
        if (mark.value(0) != QLatin1String("1")
            && (mark.value(1).isEmpty() || mark.value(1) == QLatin1String("0")))
            continue;
        QVector<QStringList> values {{QStringLiteral("0"), QStringLiteral("0"), QString()}};
        // A result other than 0 is a failed write. The product then keeps its marks and is left
        // out of the change signal, so the page does not show a state the store does not have.
        if (store->setCurHisMainPrdData({c},
                                        {QStringLiteral("isModified"),
                                         QStringLiteral("upLoadFail"),
                                         QStringLiteral("upLoadFailReson")},
                                        values)
            != 0) {
            qDebug() << "CMUploadDate: the marks of a product with nothing to send stay";
            continue;
        }
        // Read again after the write, so that the signal carries the rows as the store now holds
        // them.
        QVector<mainCommidityStr> read;
        store->getSelectedGoodsData({c}, QStringList(), read);
        records << read;
    }
    if (!records.isEmpty())
        emit GoodsPageState::getInstance()->itemsChanged(records.toList());
}

// Replaces the row text sent earlier: the upload succeeded, but the local copy was not updated.
// The run itself goes on and waits for incrementUpdateOver.
void CMUploadDate::onLocalWriteFailed(const QString &productCode)
{
    if (m_state != State::Refreshing)
        return;
    for (int i = m_position; i < m_position + sliceCount(); ++i) {
        if (m_list.at(i).productCode == productCode) {
            emit uploadResult({{i, getResultText(LocalNotUpdated)}});
            return;
        }
    }
}

// Continues after the refresh. The state test ignores a refresh that ends while this run is not
// waiting for one; counting it would skip a slice.
void CMUploadDate::onIncrementUpdateOver()
{
    if (m_state != State::Refreshing)
        return;
    m_position += sliceCount();
    setCurrentUploadLst();
}

// Stops the run, after asking if an upload is active, and returns false only when the user
// declines. Requests already sent are not taken back; endSelf() just makes their answers stale.
bool CMUploadDate::cancelUpload()
{
    if (m_uploading) {
        // Answers keep arriving while the question is open, so the run can finish and this object
        // be deleted before the user replies. Members must not be touched after that without this
        // test.
        QPointer<CMUploadDate> self(this);
        const bool stop
            = CMPromptBasicWindow::ask(
                  Question::YesDoes::Discards,
                  new CMUploadPromptWindow(QStringLiteral("CommodityUploadPromptWindow")))
            == Question::Answer::Yes;
        // The upload may have ended while the question was open.
        if (!self)
            return stop;
        if (!stop)
            return false;
    }
    m_uploading = false;
    CMIncrementUpdate::deleteInstance();
    endSelf();
    return true;
}
