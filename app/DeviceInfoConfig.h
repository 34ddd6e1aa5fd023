#ifndef DEVICEINFOCONFIG_H
#define DEVICEINFOCONFIG_H

#include "CreateConfigInterface.h"

#include <QString>

// Prepares the device file ".deviceinfo" with three identifiers that never change afterwards.
class DeviceInfoConfig : public CreateConfigInterface
{
public:
    DeviceInfoConfig();

    static QString deviceFile();

    void createDeviceConfig();
    void createConfig(const QString &path);
    void init();
    QString createDeviceId();
};

#endif // DEVICEINFOCONFIG_H
