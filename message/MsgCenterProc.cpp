#include "MsgCenterProc.h"

MsgCenterProc::MsgCenterProc(QObject *parent)
    : QObject(parent)
{ }

void MsgCenterProc::msgCenterProc(QString req_type,
                                  QUrl cur_url,
                                  QJsonValue jv_body,
                                  QJsonValue jv_header)
{
    Q_UNUSED(req_type)
    Q_UNUSED(cur_url)
    Q_UNUSED(jv_body)
    Q_UNUSED(jv_header)
}

void MsgCenterProc::msgCenterListProc(QString req_type, QUrl cur_url, QString data)
{
    Q_UNUSED(req_type)
    Q_UNUSED(cur_url)
    Q_UNUSED(data)
}
