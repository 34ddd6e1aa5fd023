#ifndef CREATEDEFAULTCONFIGHANDLE_H
#define CREATEDEFAULTCONFIGHANDLE_H

#include <QMap>

class CreateConfigInterface;

namespace DefaultConfigNameSpace {
enum DefaultConfigFlag { AllConfig = -1, QuilloConfig = 0, DeviceConfig = 1 };
}

// Makes sure the settings file and the device file exist; settings first.
class CreateDefaultConfigHandle
{
public:
    static CreateDefaultConfigHandle *getInstance();

    void createSpecifyHandle(DefaultConfigNameSpace::DefaultConfigFlag &flag);
    void createSpecifyConfig(DefaultConfigNameSpace::DefaultConfigFlag &flag);

private:
    CreateDefaultConfigHandle();
    ~CreateDefaultConfigHandle();

    QMap<DefaultConfigNameSpace::DefaultConfigFlag, CreateConfigInterface *> m_handlers;
};

#endif // CREATEDEFAULTCONFIGHANDLE_H
