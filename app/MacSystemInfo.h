#ifndef MACSYSTEMINFO_H
#define MACSYSTEMINFO_H

#include "RtSystemInfo.h"

class MacSystemInfo : public RtSystemInfo
{
public:
    MacSystemInfo() = default;

    // Processes whose name equals the pattern or contains a match of it as a regular expression.
    QMap<int, QString> getTargetProcessInfo(QString name) override;
    QString getSystemVersionInfo() override;
    void initNumToVer() override;

    // The version number the table is keyed by; 0 where the system is not one of the table's.
    static int systemVersionNumber();
};

#endif // MACSYSTEMINFO_H
