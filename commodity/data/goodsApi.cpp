#include "goodsApi.h"

goodsApi::goodsApi(QObject *parent)
    : QObject(parent)
{ }

void goodsApi::commodityProc(QUrl cur_url, QString data)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(data)
}

void goodsApi::netErrWithUrl(QUrl cur_url, QString err_hint)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(err_hint)
}
