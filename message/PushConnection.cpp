#include "PushConnection.h"

PushConnection::PushConnection(QObject *parent)
    : QObject(parent)
{ }

void PushConnection::connectTry(int err_code)
{
    Q_UNUSED(err_code)
}
