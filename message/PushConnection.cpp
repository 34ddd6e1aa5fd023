#include "PushConnection.h"

PushConnection::PushConnection(QObject *parent)
    : QObject(parent)
{ }

PushConnection *PushConnection::getInstance()
{
    static PushConnection *const connection = new PushConnection;
    return connection;
}

void PushConnection::restoreConnection() { }

void PushConnection::connectTry(int err_code)
{
    Q_UNUSED(err_code)
}

int PushConnection::setConnectionInfo(const QString &info)
{
    m_closedByUser = false;
    if (!info.isEmpty())
        m_info = info;
    return 0;
}

void PushConnection::closeConnection()
{
    m_closedByUser = true;
}
