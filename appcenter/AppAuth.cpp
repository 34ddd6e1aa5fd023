#include "AppAuth.h"

AppAuth::AppAuth(QObject *parent)
    : QObject(parent)
{ }

void AppAuth::authProc(QString req_type, QUrl cur_url, QJsonValue jv_body)
{
    Q_UNUSED(req_type)
    Q_UNUSED(cur_url)
    Q_UNUSED(jv_body)
}
