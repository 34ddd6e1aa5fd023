#ifndef DATAMATCH_H
#define DATAMATCH_H

#include "NetFailure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// A requester's relay: registered with DataDistribute under a reply key, it hands that one
// reply (or its failure) on together with the key.
class DataMatch : public QObject
{
    Q_OBJECT
public:
    explicit DataMatch(QObject *parent = nullptr);

    void sendBlockData(QUrl cur_url,
                       const QByteArray &data,
                       const QString &file_name,
                       const QString &key);
    void sendNetError(QUrl cur_url,
                      const QString &err_hint,
                      const QString &key,
                      NetFailure::Kind failure = NetFailure::Other);
    bool getReused() const { return reused; }

signals:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key, NetFailure::Kind failure);

private:
    QStringList m_list;
    bool reused = false;
};

#endif // DATAMATCH_H
