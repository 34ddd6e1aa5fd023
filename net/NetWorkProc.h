#ifndef NETWORKPROC_H
#define NETWORKPROC_H

#include <QObject>
#include <QStringList>

// The shared HTTP client.
class NetWorkProc : public QObject
{
    Q_OBJECT
public:
    static NetWorkProc *instance();

    // The values of the login cookies "kvrTGC", "kvrAuthId", "idsLoginUserIdLastTime", "nick".
    QStringList getKvrInfo();

private:
    NetWorkProc();
};

#endif // NETWORKPROC_H
