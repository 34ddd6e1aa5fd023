#include "AppAuth.h"

#include "app/CommonData.h"
#include "app/LogMask.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

AppAuth *AppAuth::app_auth = nullptr;
QMutex AppAuth::acc_mutex;

namespace {
QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

bool AppAuth::isWebAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QString AppAuth::maskForLog(const QString &url)
{
    QUrl parsed(url);
    QUrlQuery query(parsed);
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    QUrlQuery masked;
    for (const auto &item : items) {
        const QString name = item.first.toLower();
        const bool secret = name == QLatin1String("clientidvalkey") || name == QLatin1String("code")
            || name == QLatin1String("state");
        masked.addQueryItem(item.first, secret ? LogMask::Mask : item.second);
    }
    parsed.setQuery(masked);
    return LogMask::maskUrl(parsed);
}

QString AppAuth::noAnswerText()
{
    return QStringLiteral("网络异常，授权未完成，请稍后重试");
}

AppAuth *AppAuth::getInstance()
{
    if (!app_auth) {
        QMutexLocker locker(&acc_mutex);
        if (!app_auth)
            app_auth = new AppAuth;
    }
    return app_auth;
}

AppAuth::AppAuth(QObject *parent)
    : QObject(parent)
    , m_basePath(CommonData::getInstance()->getBasepath(true))
{ }

QString AppAuth::queryAuthConform(const QString &clientIdValKey)
{
    QString url;
    if (setAuthConformData(url, clientIdValKey) != 0)
        return QString();
    const QString key = sendAuthData(url);
    qDebug().noquote() << QStringLiteral("queryAuthConform: ") + maskForLog(url);
    return key;
}

int AppAuth::setAuthConformData(QString &url, const QString &clientIdValKey)
{
    if (clientIdValKey.isEmpty()) {
        emit parameterErr(0, QStringLiteral("the memeber var is empty"));
        return -1;
    }
    url = m_basePath + QStringLiteral("zorpweb/contract/market/authConfirm?clientIdValKey=")
        + encoded(clientIdValKey);
    return 0;
}

QString AppAuth::sendAuthData(const QString &url)
{
    auto key = std::make_shared<QString>();
    // A confirmation grants the app: sent once, never again by the HTTP layer.
    *key = KeyedAnswer::getOnce(url, this, [this, key](const KeyedAnswer::Reply &reply) {
        if (!reply.ok) {
            qDebug() << "AppAuth: authConfirm got no answer:" << reply.error;
            emit authResult(QString(), noAnswerText(), QString(), *key);
            return;
        }
        authProc(*key, QJsonDocument::fromJson(reply.data).object());
    });
    return *key;
}

void AppAuth::authProc(const QString &key, const QJsonValue &body)
{
    const Answer answer = readAnswer(body);
    qDebug().noquote() << QStringLiteral("AppAuth::authProc: result ") + answer.result
            + QStringLiteral(", entry ") + maskForLog(answer.entryUrl);
    emit authResult(answer.result, answer.hint, answer.entryUrl, key);
}

AppAuth::Answer AppAuth::readAnswer(const QJsonValue &body)
{
    const QJsonObject object = body.toObject();
    Answer answer;
    answer.result = text(object, "result");
    answer.hint = text(object, "errorMsg");
    if (answer.hint.isEmpty())
        answer.hint = text(object, "errorCode");
    // One arg() over all seven values: a "%1" inside one of them stays text. The query values
    // are encoded; the redirect address is the server's own and stays as it came.
    answer.entryUrl
        = QStringLiteral("%1?scope=%2&userid=%3&state=%4&code=%5&itemcode=%6&orderId=%7")
              .arg(getValue(text(object, "redirectUri")),
                   encoded(getValue(text(object, "scope"))),
                   encoded(getValue(text(object, "userid"))),
                   encoded(getValue(text(object, "state"))),
                   encoded(getValue(text(object, "code"))),
                   encoded(getValue(text(object, "itemCode"))),
                   encoded(getValue(text(object, "orderId"))));
    return answer;
}

QString AppAuth::getValue(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("null") : text;
}
