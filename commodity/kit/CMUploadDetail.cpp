#include "CMUploadDetail.h"

#include "CMIncrementUpdate.h"
#include "CMUploadCheck.h"

#include "commodity/data/goodsApi.h"
#include "commodity/data/mainCommidityStr.h"

#include <QDebug>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPointer>

namespace {
const char *const kChildTexts[] = {
    "上传成功",
    "商家编码异常",
    "商品编码异常",
    "商品编码非子码",
    "申请信息表不存在",
    "没有修改的信息",
    "子商品商家商品编码异常",
    "价格格式异常",
    "不可修改价格（Tessark，黄金价，CO2O)",
    "强制限价校验不通过",
    "库存格式异常",
    "不可操作库存(模式不对或是多仓)",
};
} // namespace

CMUploadDetail *CMUploadDetail::instance = nullptr;
QMutex CMUploadDetail::instance_mutex;

CMUploadDetail *CMUploadDetail::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CMUploadDetail;
    }
    return instance;
}

void CMUploadDetail::deleteInstance()
{
    CMUploadDetail *current = nullptr;
    {
        QMutexLocker locker(&instance_mutex);
        current = instance;
        instance = nullptr;
    }
    delete current;
}

CMUploadDetail::CMUploadDetail()
{
    qRegisterMetaType<CMUploadOutcome>("CMUploadOutcome");
}

void CMUploadDetail::send(goodsApi::OpCode op, const QList<QMap<QString, QVariant>> &records)
{
    // The request layer ends every request (its time limit answers NoAnswer); an answer of an
    // earlier request of this upload is not the open one's.
    const int request = ++m_request;
    goodsApi::getInstance()->call(
        op, records, this, [this, op, request](int err_code, const QJsonObject &obj) {
            if (request == m_request)
                answered(op, err_code, obj);
        });
}

QString CMUploadDetail::networkText()
{
    return QStringLiteral("网络异常，请重试");
}

QString CMUploadDetail::uploadChildCmResultAnalyze(int flag)
{
    if (flag < 0 || flag >= int(std::size(kChildTexts)))
        return QString();
    return QString::fromUtf8(kChildTexts[flag]);
}

void CMUploadDetail::setUploadData(QJsonObject &record)
{
    m_retry = 0;
    m_childFailures.clear();
    m_main.clear();
    m_children.clear();
    const QJsonArray children = record.value(QStringLiteral("inList")).toArray();
    if (children.isEmpty()) {
        m_main = record.toVariantMap();
        uploadCurrencyCm();
        return;
    }
    for (const QJsonValue &child : children)
        m_children.append(child.toObject().toVariantMap());
    record.remove(QStringLiteral("inList"));
    m_main = record.toVariantMap();
    uploadChildCm();
}

QStringList CMUploadDetail::batchCodes() const
{
    QStringList codes;
    const int n = qMin(ChildrenPerRequest, m_children.size());
    for (int i = 0; i < n; ++i)
        codes << m_children.at(i).value(QStringLiteral("productCode")).toString();
    return codes;
}

CMUploadOutcome CMUploadDetail::childrenOutcome(bool mainTaken) const
{
    if (m_childFailures.isEmpty())
        return {0, QStringLiteral("上传成功")};
    for (const QString &reason : m_childFailures) {
        if (reason != CMUploadCheck::unknownText())
            return {2, QStringLiteral("子商品参数错误")};
    }
    // What is known of the product itself: its record went through, or nothing of it was sent.
    return {ChildrenUnknown, mainTaken ? QStringLiteral("上传成功") : CMUploadCheck::unknownText()};
}

void CMUploadDetail::uploadChildCm()
{
    if (m_children.isEmpty()) {
        uploadCurrencyCm();
        return;
    }
    m_state = State::Children;
    send(goodsApi::OpBatchModifyChildCm, m_children.mid(0, ChildrenPerRequest));
}

void CMUploadDetail::uploadCurrencyCm()
{
    if (m_main.size() < 3) {
        // Nothing but the identifying keys: nothing for the server.
        report(childrenOutcome(false));
        return;
    }
    m_state = State::Main;
    send(goodsApi::OpBatchUpdateMainProduct, QList<QMap<QString, QVariant>> {m_main});
}

void CMUploadDetail::answered(goodsApi::OpCode op, int err_code, const QJsonObject &obj)
{
    if (op == goodsApi::OpBatchModifyChildCm) {
        if (m_state != State::Children)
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
        m_retry = 0;
        report({Unanswered, networkText()});
        return;
    }
    if (err_code != 0 && m_retry < 1) {
        ++m_retry;
        uploadCurrencyCm();
        return;
    }
    if (err_code != 0)
        m_retry = 0;
    setCurrenCmUpdateResult(obj);
}

void CMUploadDetail::checkUnansweredBatch()
{
    m_state = State::CheckingChildren;
    // The batch's late answer is not awaited any more.
    const int request = ++m_request;
    const int batch = qMin(ChildrenPerRequest, m_children.size());
    CMUploadCheck::children(
        m_main.value(QStringLiteral("productCode")).toString(),
        m_children.mid(0, batch),
        this,
        [this, request, batch](const CMUploadCheck::Results &results) {
            if (request != m_request || m_state != State::CheckingChildren)
                return;
            // A child the server does not hold yet may still be applied by the batch whose
            // answer never came: its outcome is unknown, not failed.
            bool untold = false;
            for (auto it = results.constBegin(); it != results.constEnd(); ++it) {
                if (it.value() != CMUploadCheck::Applied)
                    m_childFailures.insert(it.key(), CMUploadCheck::unknownText());
                untold = untold || it.value() == CMUploadCheck::Unknown;
            }
            m_children = m_children.mid(batch);
            if (untold && (!m_children.isEmpty() || m_main.size() >= 3)) {
                stopUntold();
                return;
            }
            uploadChildCm();
        });
}

void CMUploadDetail::stopUntold()
{
    qDebug() << "CMUploadDetail: the server could not tell of a batch, nothing more is sent";
    for (const QMap<QString, QVariant> &child : qAsConst(m_children))
        m_childFailures.insert(child.value(QStringLiteral("productCode")).toString(),
                               networkText());
    m_children.clear();
    report({StoppedUnknown, CMUploadCheck::unknownText()});
}

void CMUploadDetail::setChildCmUpdateResult(const QJsonObject &reply)
{
    const int batch = qMin(ChildrenPerRequest, m_children.size());
    if (reply.value(QStringLiteral("ret")).toString() == QLatin1String("Y")) {
        const QJsonArray list = reply.value(QStringLiteral("outList")).toArray();
        QStringList answered;
        for (const QJsonValue &value : list) {
            const QJsonObject entry = value.toObject();
            const QString code = GoodsJson::textOf(entry.value(QStringLiteral("productCode")));
            answered << code;
            const int flag = entry.value(QStringLiteral("flag")).toVariant().toInt();
            if (flag != 0)
                m_childFailures.insert(code, uploadChildCmResultAnalyze(flag));
        }
        // A child the server did not answer for cannot count as uploaded.
        for (const QString &code : batchCodes()) {
            if (!answered.contains(code))
                m_childFailures.insert(code, networkText());
        }
    } else {
        for (const QString &code : batchCodes())
            m_childFailures.insert(code, networkText());
    }
    m_children = m_children.mid(batch);
    uploadChildCm();
}

void CMUploadDetail::setCurrenCmUpdateResult(const QJsonObject &reply)
{
    CMUploadOutcome result(0, QString());
    if (reply.value(QStringLiteral("ret")).toString() != QLatin1String("Y")) {
        result = {4, networkText()};
    } else {
        const QJsonArray list = reply.value(QStringLiteral("resultInfo")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("flag")).toString() == QLatin1String("Y")) {
                result = childrenOutcome(true);
            } else {
                result = {2, GoodsJson::textOf(entry.value(QStringLiteral("reason")))};
            }
        }
    }
    report(result);
}

void CMUploadDetail::report(const CMUploadOutcome &result)
{
    m_state = State::Done;
    const QString code = m_main.value(QStringLiteral("productCode")).toString();
    const QMap<QString, QVariant> main = m_main;
    const bool sentMain = main.size() >= 3;
    // This instance is done: the next upload gets a fresh one.
    {
        QMutexLocker locker(&instance_mutex);
        if (instance == this)
            instance = nullptr;
    }
    ++m_request;
    deleteLater();
    // The refresh of a main record that went up exists before the result is heard, so the
    // editor hears of its local write; an upload of children alone has no refresh.
    QPointer<CMIncrementUpdate> refresh;
    if (result.first == 0 && sentMain)
        refresh = CMIncrementUpdate::getInstance();
    emit uploadResult(code, result, m_childFailures);
    if (refresh)
        refresh->setUpdateData(main);
}
