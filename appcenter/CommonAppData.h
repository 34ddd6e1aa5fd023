#ifndef COMMONAPPDATA_H
#define COMMONAPPDATA_H

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

class DataMatch;
class QJsonObject;

// An app the shop has bought in the service market.
struct commonAppInfo
{
    QString orderId;
    QString name;
    QString failureTime;
    QString url;
    QString logo;
    bool isFailure = false;
};

// One app the service market recommends to the shop.
struct recommendAppInfo
{
    QString serverId;
    QString serverName;
    QString buyUrl;
    QString serverIcon;
};

// The app lists of the app center: the shop's bought apps and the recommended ones, each kept
// from its last good reply.
class CommonAppData : public QObject
{
    Q_OBJECT
public:
    static CommonAppData *getInstance();

    void getRecommendAppList(QVector<recommendAppInfo> &out) const;
    void refreshRecommendAppList();
    void getCommonAppList(QVector<commonAppInfo> &out) const { out = m_commons; }
    // Always answered with signalCommonAppList: the new list, or the kept one on a failure.
    void refreshCommonAppList();

signals:
    void signalRecommendAppList(QVector<recommendAppInfo> list);
    void signalCommonAppList(QVector<commonAppInfo> list);
    // The app center changed the shop's common apps.
    void signalRefreshCommonAppWidget();

private slots:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);

private:
    CommonAppData();
    void commonAppReply(const QJsonObject &reply);

    DataMatch *m_match = nullptr;
    QString m_recommendKey;
    QString m_commonKey;
    QVector<recommendAppInfo> m_recommends;
    QVector<commonAppInfo> m_commons;
};

#endif // COMMONAPPDATA_H
