#include "ProcessWebReqire.h"

ProcessWebReqire::ProcessWebReqire(QObject *parent)
    : QObject(parent)
{ }

// The launch-URL protocol comes with the request layer.
void ProcessWebReqire::parsePramImpl(const QString &argument)
{
    Q_UNUSED(argument)
}
