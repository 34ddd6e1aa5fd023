#ifndef COMMONAPPDATA_H
#define COMMONAPPDATA_H

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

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

Q_DECLARE_METATYPE(commonAppInfo)
Q_DECLARE_METATYPE(recommendAppInfo)

// A shortcut app of the app center's row: what its tile needs.
struct ServiceMarketApp
{
    QString orderId;
    QString logo;
    QString name;
};

// The app lists of the app center: the shop's bought apps and the recommended ones, each kept
// from its last good reply.
class CommonAppData : public QObject
{
    Q_OBJECT
public:
    static CommonAppData *getInstance();

    void getRecommendAppList(QVector<recommendAppInfo> &out) const;
    // Always answered with signalRecommendAppList: the new list, or the kept one when the
    // request failed, and then recommendFailure() says why.
    void refreshRecommendAppList();
    // Why the last refresh of the recommended apps brought no list; empty after a good reply.
    QString recommendFailure() const { return m_recommendFailure; }
    void getCommonAppList(QVector<commonAppInfo> &out) const { out = m_commons; }
    // Always answered with signalCommonAppList: the new list, or the kept one on a failure.
    void refreshCommonAppList();
    // True once a good reply of the shop's common apps has filled the list: before that the
    // (empty) list says nothing about what the server holds.
    bool commonAppListAnswered() const { return m_commonAnswered; }
    // Saves the shop's shortcut apps, in this order, on the server.
    void setCommonAppList(const QStringList &orderIds);
    QVector<ServiceMarketApp> getServiceMarketAppList() const;
    QStringList getServiceMarketAppOrderList() const;

signals:
    void signalRecommendAppList(QVector<recommendAppInfo> list);
    void signalCommonAppList(QVector<commonAppInfo> list);
    // The app center changed the shop's common apps.
    void signalRefreshCommonAppWidget();

private:
    CommonAppData();
    void commonAppReply(const QJsonObject &reply);
    void recommendAppReply(const QJsonObject &reply);

    // The numbers of the newest refreshes; answers of earlier ones are dropped.
    int m_recommendRequest = 0;
    int m_commonRequest = 0;
    int m_editRequest = 0;
    bool m_commonAnswered = false;
    QString m_recommendFailure;
    QVector<recommendAppInfo> m_recommends;
    QVector<commonAppInfo> m_commons;
};

#endif // COMMONAPPDATA_H
