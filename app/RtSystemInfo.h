#ifndef RTSYSTEMINFO_H
#define RTSYSTEMINFO_H

#include <QMap>
#include <QString>
#include <QStringList>

// What the program asks of the operating system: processes by name and the version name.
class RtSystemInfo
{
public:
    virtual ~RtSystemInfo() = default;

    virtual QMap<int, QString> getTargetProcessInfo(QString name) = 0;
    virtual QString getSystemVersionInfo() = 0;
    virtual void initNumToVer() = 0;

    // This machine's hardware addresses, computed once per process.
    static QStringList get_local_mac();

protected:
    QMap<int, QString> m_numToVer;
};

#endif // RTSYSTEMINFO_H
