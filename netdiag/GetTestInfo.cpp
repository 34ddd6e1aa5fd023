#include "GetTestInfo.h"

#include "GetOutInfo.h"
#include "GetlocalInfo.h"

GetTestInfo::GetTestInfo(QObject *parent)
    : QObject(parent)
    , m_local(new GetlocalInfo)
    , m_out(new GetOutInfo)
{
    connect(m_local, &GetlocalInfo::localInfo, this, &GetTestInfo::localInfo);
    connect(m_local, &GetlocalInfo::pingOriginalText, this, &GetTestInfo::pingOriginalText);
    connect(m_out, &GetOutInfo::outIpInfo, this, &GetTestInfo::outIpInfo);
}

GetTestInfo::~GetTestInfo()
{
    delete m_local;
    delete m_out;
}

void GetTestInfo::freshDns()
{
    m_local->freshDns();
}

void GetTestInfo::setIplist(QStringList &list)
{
    m_local->setPingList(list);
}

void GetTestInfo::getUrlTest(QString url)
{
    m_out->testUrl(url);
}

void GetTestInfo::closeDlg()
{
    m_out->closeHttp();
}
