#include "MireloServiceProcess.h"

#include "MireloPlungin.h"

#include <QDebug>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>
#include <QtEndian>

namespace {
bool hasAll(const QJsonObject &obj, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!obj.contains(key))
            return false;
    }
    return true;
}

QString text(const QJsonObject &obj, const QString &key)
{
    return obj.value(key).toString();
}

int number(const QJsonObject &obj, const QString &key)
{
    bool ok = false;
    const int value = obj.value(key).toString().toInt(&ok);
    return ok ? value : 0;
}

QStringList common(const QStringList &more)
{
    return QStringList {QStringLiteral("Version"), QStringLiteral("uuid"), QStringLiteral("MsgID")}
    + more;
}
} // namespace

MireloServiceProcess::MireloServiceProcess(int &keyNumber, int launcherPid, QObject *parent)
    : QObject(parent)
    , m_keyNumber(keyNumber)
    , m_launcherPid(launcherPid)
{ }

QByteArray MireloServiceProcess::frame(const QJsonObject &object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Indented);
    QByteArray out(4, '\0');
    qToBigEndian<qint32>(qint32(body.size()), out.data());
    return out + body;
}

void MireloServiceProcess::businessProcess()
{
    qDebug() << "MireloServiceProcess::businessProcess";
    m_invalid = false;
    m_outgoing.clear();
    const QJsonObject root = QJsonDocument::fromJson(m_incoming).object();
    if (root.contains(QLatin1String("mirelo_connection_request")))
        connectionBusiness(root.value(QLatin1String("mirelo_connection_request")).toObject());
    else if (root.contains(QLatin1String("mirelo_inform_request")))
        informBusiness(root.value(QLatin1String("mirelo_inform_request")).toObject());
    else if (root.contains(QLatin1String("mirelo_status_request")))
        statusBusiness(root.value(QLatin1String("mirelo_status_request")).toObject());
    else if (root.contains(QLatin1String("toravi_command_response")))
        commandBusiness(root.value(QLatin1String("toravi_command_response")).toObject());
    else {
        qDebug() << "invalid_data";
        m_invalid = true;
    }
}

void MireloServiceProcess::connectionBusiness(QJsonObject obj)
{
    if (!hasAll(obj, common({QStringLiteral("appVersion"), QStringLiteral("clientName")}))) {
        m_invalid = true;
        return;
    }
    m_uuid = text(obj, QStringLiteral("uuid"));
    obj.remove(QStringLiteral("appVersion"));
    obj.remove(QStringLiteral("clientName"));
    MireloPlungin *link = MireloPlungin::instance();
    if (!link->isCreateSharedMem()) {
        m_invalid = true;
        return;
    }
    obj.insert(QStringLiteral("SharedMemory"), QString::number(m_keyNumber));
    if (number(obj, QStringLiteral("appId")) == m_launcherPid && m_launcherPid > 0) {
        obj.insert(QStringLiteral("ControlCommand"), QStringLiteral("0"));
    } else {
        obj.insert(QStringLiteral("ControlCommand"), QStringLiteral("3"));
        m_keepSession = false;
        link->mirelotRestartMsg();
    }
    m_outgoing = frame(QJsonObject {{QStringLiteral("mirelo_connection_response"), obj}});
}

void MireloServiceProcess::informBusiness(QJsonObject obj)
{
    if (!hasAll(obj, common({QStringLiteral("MsgNumber"), QStringLiteral("TrayIconFlashing")}))) {
        m_invalid = true;
        return;
    }
    emit mireloInform(
        1, number(obj, QStringLiteral("MsgNumber")), text(obj, QStringLiteral("TrayIconFlashing")));
    obj.remove(QStringLiteral("NotificationTone"));
    obj.remove(QStringLiteral("OperationHint"));
    m_outgoing = frame(QJsonObject {{QStringLiteral("mirelo_inform_response"), obj}});
}

void MireloServiceProcess::statusBusiness(QJsonObject obj)
{
    qDebug() << "MireloServiceProcess::statusBusiness: " << obj.keys();
    if (!hasAll(obj, common({QStringLiteral("Status"), QStringLiteral("MireloLogo")}))) {
        m_invalid = true;
        return;
    }
    emit mireloStatus(
        0, number(obj, QStringLiteral("Status")), text(obj, QStringLiteral("MireloLogo")));
    obj.remove(QStringLiteral("Status"));
    m_outgoing = frame(QJsonObject {{QStringLiteral("mirelo_status_response"), obj}});
}

void MireloServiceProcess::commandBusiness(QJsonObject obj)
{
    if (!hasAll(obj, common({QStringLiteral("ExitStatus")}))) {
        m_invalid = true;
        return;
    }
    const QString exitText = obj.value(QStringLiteral("ExitStatus")).toVariant().toString();
    if (exitText != QLatin1String("True") && exitText != QLatin1String("false"))
        return;
    qDebug() << "MireloServiceProcess::commandBusiness: " << obj.keys();
    emit mqReponse(text(obj, QStringLiteral("ExitStatus")),
                   text(obj, QStringLiteral("OperationHint")));
}

void MireloServiceProcess::createCmd(const int &code, const QString &text)
{
    qDebug() << "cmd_type:" << code;
    m_invalid = false;
    const QString version = QStringLiteral("1.0.0");
    const QString msgId = QString::number(QRandomGenerator::global()->bounded(0x7fffffff));
    switch (code) {
    case 1:
        createCmdImpl(version, msgId, QStringLiteral("1"), QString(), QString());
        break;
    case 2:
        createCmdImpl(version, msgId, QStringLiteral("2"), QString(), QString());
        break;
    case 3:
        createCmdImpl(version, msgId, QStringLiteral("0"), QString(), QString());
        break;
    case 4:
        createCmdImpl(version, msgId, QStringLiteral("3"), QStringLiteral("CreateNewChat"), text);
        break;
    default:
        m_invalid = true;
        qDebug() << "MireloServiceProcess::createCmd invalid data";
    }
}

void MireloServiceProcess::createCmdImpl(
    QString version, QString msgId, QString controlCommand, QString extraKey, QString extraValue)
{
    QJsonObject inner {{QStringLiteral("Version"), version},
                       {QStringLiteral("uuid"), m_uuid},
                       {QStringLiteral("MsgID"), msgId},
                       {QStringLiteral("ControlCommand"), controlCommand}};
    if (!extraKey.isEmpty())
        inner.insert(extraKey, extraValue);
    m_outgoing = frame(QJsonObject {{QStringLiteral("toravi_command"), inner}});
    // The chat parameter names an order: its size is enough for the log.
    qDebug() << " restored_window: " << m_outgoing.size();
}
