#ifndef APPAUTH_H
#define APPAUTH_H

#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>

// Confirms a service-market app's access to the shop's data with the platform ("authConfirm")
// and hands the answer on as authResult. Every request has a key of its own, and its answer
// (or its failure, with an empty result) carries that key: a window acts only on the answer
// to the request it sent.
class AppAuth : public QObject
{
    Q_OBJECT
public:
    static AppAuth *getInstance();

    explicit AppAuth(QObject *parent = nullptr);

    // Sends the confirmation for clientIdValKey; gives the request's key, empty when nothing
    // was sent (an empty clientIdValKey emits parameterErr).
    QString queryAuthConform(const QString &clientIdValKey);

    // url gets the request's address for a non-empty clientIdValKey (0); -1 for an empty one.
    int setAuthConformData(QString &url, const QString &clientIdValKey);
    QString sendAuthData(const QString &url);
    // The result flag, hint and entry address read from one authConfirm answer.
    struct Answer
    {
        QString result;
        QString hint;
        QString entryUrl;
    };
    static Answer readAnswer(const QJsonValue &body);
    static QString getValue(const QString &text);
    // Only web addresses are opened: http or https with a host.
    static bool isWebAddress(const QString &url);
    // url for the log: its one-time key, code and state masked.
    static QString maskForLog(const QString &url);
    // The reason shown when the platform's answer never came or could not be read.
    static QString noAnswerText();

signals:
    // key: what queryAuthConform gave for the request this answers. result "Y" confirmed, "N"
    // refused, empty when the request got no answer or no readable one.
    void authResult(QString result_text, QString hint_text, QString redirect_url, QString key);
    void parameterErr(int msg_type, QString hint_text);

private:
    void authProc(const QString &key, const QJsonValue &body);

    QString m_basePath;

    static AppAuth *app_auth;
    static QMutex acc_mutex;
};

#endif // APPAUTH_H
