#include "PopMsgProc.h"

PopMsgProc::PopMsgProc(QObject *parent)
    : QObject(parent)
{ }

void PopMsgProc::popMsgProc(QString req_type,
                            QUrl cur_url,
                            QJsonValue jv_body,
                            QJsonValue jv_header)
{
    Q_UNUSED(req_type)
    Q_UNUSED(cur_url)
    Q_UNUSED(jv_body)
    Q_UNUSED(jv_header)
}
