#include "InsertAppLoadInfo.h"

InsertAppLoadInfo::InsertAppLoadInfo(QObject *parent)
    : QObject(parent)
{ }

void InsertAppLoadInfo::setLoginInfo(const QMap<QString, QString> &info)
{
    m_loginInfo = info;
}
