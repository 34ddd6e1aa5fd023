#ifndef COURIER_CRASHINFOSTRUCT_H
#define COURIER_CRASHINFOSTRUCT_H

#include <QList>
#include <QNetworkCookie>
#include <QString>

namespace courier {

// One crash record as CrashCourier sends it; copied by value wherever it is handed on.
struct CrashInfoStruct
{
    QString type;
    QString errorCode;
    QString filePath;
    QString appVersion;
    QString crashTime;
    QString serialName;
    QString mac;
    QString systemName;
    QString systemId;
    QList<QNetworkCookie> cookies;
    QString url;
};

} // namespace courier

#endif // COURIER_CRASHINFOSTRUCT_H
