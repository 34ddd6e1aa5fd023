#include "PushEncodApi.h"

PushEncodApi::PushEncodApi(QObject *parent)
    : QObject(parent)
{ }

void PushEncodApi::encodeKeyProc(const QUrl &cur_url, const QString &data)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(data)
}

void PushEncodApi::netErrProc(QUrl cur_url, QString err_hint)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(err_hint)
}
