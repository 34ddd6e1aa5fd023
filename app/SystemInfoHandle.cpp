/*
 * Creates the process's one MacSystemInfo, hands it out and replaces it on request.
 */
#include "SystemInfoHandle.h"

#include "MacSystemInfo.h"

SystemInfoHandle *SystemInfoHandle::getInstance()
{
    static SystemInfoHandle *const handle = new SystemInfoHandle;
    return handle;
}

SystemInfoHandle::SystemInfoHandle()
    : m_systemInfo(new MacSystemInfo)
{ }

SystemInfoHandle::~SystemInfoHandle()
{
    delete m_systemInfo;
}

// A pointer copied from m_systemInfo before this call must not be used after it.
void SystemInfoHandle::createSystemInHandle()
{
    delete m_systemInfo;
    m_systemInfo = new MacSystemInfo;
}
