#ifndef SYSTEMINFOHANDLE_H
#define SYSTEMINFOHANDLE_H

class MacSystemInfo;

// Keeps the one shared system-information object.
class SystemInfoHandle
{
public:
    static SystemInfoHandle *getInstance();

    void createSystemInHandle();

    MacSystemInfo *m_systemInfo = nullptr;

private:
    SystemInfoHandle();
    ~SystemInfoHandle();
};

#endif // SYSTEMINFOHANDLE_H
