#include "CMCheckTimeMatch.h"

#include "commodity/data/goodsApi.h"
#include "commodity/data/mainCommidityStr.h"

#include <QDebug>
#include <QJsonArray>
#include <QMutexLocker>

namespace {
// A failed answer is followed by the same request again while the count is at most this.
constexpr int kResendLimit = 3;

// A success answers with a list of {productCode, lastEditTime}; anything else cannot be read.
bool hasReadableList(const QJsonObject &reply)
{
    const QJsonValue list = reply.value(QStringLiteral("resultInfo"));
    if (!list.isArray())
        return false;
    for (const QJsonValue &value : list.toArray()) {
        const QJsonObject entry = value.toObject();
        if (!value.isObject()
            || GoodsJson::textOf(entry.value(QStringLiteral("productCode"))).isEmpty()
            || !entry.contains(QStringLiteral("lastEditTime")))
            return false;
    }
    return true;
}
} // namespace

CMCheckTimeMatch *CMCheckTimeMatch::instance = nullptr;
QMutex CMCheckTimeMatch::instance_mutex;

CMCheckTimeMatch *CMCheckTimeMatch::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CMCheckTimeMatch;
    }
    return instance;
}

CMCheckTimeMatch::CMCheckTimeMatch()
{
    qRegisterMetaType<QMap<QString, int>>("QMap<QString,int>");
}

void CMCheckTimeMatch::checkTimeMatch(const QStringList &codes,
                                      const QStringList &times,
                                      int mode,
                                      bool followUp)
{
    m_followUp = followUp;
    m_codes = codes;
    m_times = times;
    m_position = 0;
    m_failures = 0;
    m_silent = false;
    m_mode = mode;
    m_results.clear();
    if (codes.isEmpty()) {
        // Nothing to ask: the caller still hears an answer, and no empty request leaves.
        qDebug() << "CMCheckTimeMatch: a check without codes";
        m_checking = true;
        if (mode == 1)
            m_results.insert(QString(), 2);
        checkTimeMatchOver();
        return;
    }
    m_checking = true;
    checkTime();
}

QStringList CMCheckTimeMatch::currentCodes() const
{
    const int n = qMin(CodesPerRequest, m_codes.size() - m_position);
    return n > 0 ? m_codes.mid(m_position, n) : QStringList();
}

void CMCheckTimeMatch::checkTime()
{
    QList<QMap<QString, QString>> maps;
    const QStringList codes = currentCodes();
    for (const QString &code : codes)
        maps.append({{QStringLiteral("productCode"), code}});
    // An answer of an earlier check (started again meanwhile) is not the open request's.
    const int request = ++m_request;
    const auto onAnswer = [this, request](int err_code, const QJsonObject &obj) {
        if (request == m_request)
            answered(err_code, obj);
    };
    if (m_followUp)
        goodsApi::getInstance()->followUp(goodsApi::OpLastUpdateTime, maps, this, onAnswer);
    else
        goodsApi::getInstance()->call(goodsApi::OpLastUpdateTime, maps, this, onAnswer);
}

void CMCheckTimeMatch::answered(int err_code, const QJsonObject &obj)
{
    if (!m_checking)
        return;
    // The request layer's time limit (or a drop) ended it.
    if (err_code == goodsApi::NoAnswer) {
        takeSilence();
        return;
    }
    // A success whose list cannot be read is a failure as well, though not of the network.
    const bool unreadable = err_code == 0 && !hasReadableList(obj);
    if (err_code != 0 || unreadable) {
        if (m_failures <= kResendLimit) {
            ++m_failures;
            checkTime();
            return;
        }
        m_failures = 0;
        if (unreadable) {
            qDebug() << "CMCheckTimeMatch: the answer holds no readable list for"
                     << currentCodes().size() << "codes";
            takeResult(Unreadable);
            return;
        }
    }
    setCheckTimeResult(obj);
}

void CMCheckTimeMatch::takeSilence()
{
    // A server that stays silent gets no further tries, nor do the codes after these: asking
    // it again would only wait out the limit once more for each request.
    qDebug() << "CMCheckTimeMatch: no answer in time for" << currentCodes().size() << "codes";
    m_failures = 0;
    m_silent = true;
    setCheckTimeResult(QJsonObject());
}

void CMCheckTimeMatch::takeResult(int result)
{
    const QStringList codes = currentCodes();
    for (const QString &code : codes)
        m_results.insert(code, result);
    advance(codes.size());
}

void CMCheckTimeMatch::advance(int answered)
{
    m_position += answered;
    if (m_position >= m_codes.size()) {
        checkTimeMatchOver();
        return;
    }
    if (!m_silent) {
        checkTime();
        return;
    }
    for (int i = m_position; i < m_codes.size(); ++i)
        m_results.insert(m_codes.at(i), Failed);
    m_position = m_codes.size();
    checkTimeMatchOver();
}

void CMCheckTimeMatch::setCheckTimeResult(const QJsonObject &reply)
{
    const QStringList codes = currentCodes();
    if (reply.value(QStringLiteral("ret")).toString() == QLatin1String("Y")) {
        QMap<QString, QString> serverTimes;
        const QJsonArray list = reply.value(QStringLiteral("resultInfo")).toArray();
        for (const QJsonValue &value : list) {
            const QJsonObject entry = value.toObject();
            serverTimes.insert(GoodsJson::textOf(entry.value(QStringLiteral("productCode"))),
                               GoodsJson::textOf(entry.value(QStringLiteral("lastEditTime"))));
        }
        for (int i = 0; i < codes.size(); ++i) {
            const QString &code = codes.at(i);
            const QString local = m_times.value(m_position + i);
            // A code the server does not list reads as an empty time.
            m_results.insert(code, serverTimes.value(code) == local ? 0 : 1);
        }
    } else {
        for (const QString &code : codes)
            m_results.insert(code, Failed);
    }
    advance(codes.size());
}

void CMCheckTimeMatch::checkTimeMatchOver()
{
    m_checking = false;
    ++m_request;
    if (m_mode == 1) {
        const QString first = m_codes.value(0);
        emit checkTimeReselt(first, m_results.value(first, 0));
        return;
    }
    emit checkTimeResultLst(m_results);
}
