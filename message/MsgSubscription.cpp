#include "MsgSubscription.h"

MsgSubscription::MsgSubscription(QObject *parent)
    : QObject(parent)
{ }

void MsgSubscription::msgSubProc(QUrl cur_url, QString jv_body, QJsonValue jv_header)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(jv_body)
    Q_UNUSED(jv_header)
}
