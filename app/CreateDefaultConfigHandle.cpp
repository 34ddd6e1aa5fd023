#include "CreateDefaultConfigHandle.h"

#include "DeviceInfoConfig.h"
#include "QuilloDefaultConfig.h"

using namespace DefaultConfigNameSpace;

CreateDefaultConfigHandle *CreateDefaultConfigHandle::getInstance()
{
    static CreateDefaultConfigHandle *const handle = new CreateDefaultConfigHandle;
    return handle;
}

CreateDefaultConfigHandle::CreateDefaultConfigHandle()
{
    DefaultConfigFlag settings = QuilloConfig;
    createSpecifyHandle(settings);
    DefaultConfigFlag device = DeviceConfig;
    createSpecifyHandle(device);
}

CreateDefaultConfigHandle::~CreateDefaultConfigHandle()
{
    qDeleteAll(m_handlers);
}

void CreateDefaultConfigHandle::createSpecifyHandle(DefaultConfigFlag &flag)
{
    if (m_handlers.contains(flag))
        return;
    switch (flag) {
    case QuilloConfig:
        m_handlers.insert(flag, new QuilloDefaultConfig);
        break;
    case DeviceConfig:
        m_handlers.insert(flag, new DeviceInfoConfig);
        break;
    default:
        break;
    }
}

void CreateDefaultConfigHandle::createSpecifyConfig(DefaultConfigFlag &flag)
{
    if (flag != AllConfig) {
        createSpecifyHandle(flag);
        return;
    }
    DefaultConfigFlag settings = QuilloConfig;
    createSpecifyHandle(settings);
    DefaultConfigFlag device = DeviceConfig;
    createSpecifyHandle(device);
}
