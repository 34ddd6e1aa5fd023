#ifndef COMMONAPPDATA_H
#define COMMONAPPDATA_H

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVector>

class DataMatch;

// One app the service market recommends to the shop.
struct recommendAppInfo
{
    QString serverId;
    QString serverName;
    QString buyUrl;
    QString serverIcon;
};

// The app lists of the app center; so far the recommended apps.
class CommonAppData : public QObject
{
    Q_OBJECT
public:
    static CommonAppData *getInstance();

    void getRecommendAppList(QVector<recommendAppInfo> &out) const;
    void refreshRecommendAppList();

signals:
    void signalRecommendAppList(QVector<recommendAppInfo> list);

private slots:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);

private:
    CommonAppData();

    DataMatch *m_match = nullptr;
    QString m_recommendKey;
    QVector<recommendAppInfo> m_recommends;
};

#endif // COMMONAPPDATA_H
