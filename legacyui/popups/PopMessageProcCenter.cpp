/*
 * Receives pushed messages and passes them on by type code to the window manager, as a task window
 * or a tray pop-up. Nothing arrives until init() has connected the singleton to the push
 * connection.
 */
#include "legacyui/popups/PopMessageProcCenter.h"

#include "homepage/RenewalQueryData.h"
#include "message/PushConnection.h"
#include "services/WindowManager.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

#include <atomic>

// Double-checked creation: the acquire load pairs with the release store, so a thread that sees
// the pointer also sees the finished object. The second check under the lock stops two waiting
// threads from creating one each. The object belongs to the thread that asks first.
PopMessageProcCenter *PopMessageProcCenter::getInstance()
{
    static std::atomic<PopMessageProcCenter *> instance {nullptr};
    static QMutex mutex;
    PopMessageProcCenter *center = instance.load(std::memory_order_acquire);
    if (!center) {
        QMutexLocker locker(&mutex);
        center = instance.load(std::memory_order_relaxed);
        if (!center) {
            center = new PopMessageProcCenter;
            instance.store(center, std::memory_order_release);
        }
    }
    return center;
}

PopMessageProcCenter::PopMessageProcCenter(QObject *parent)
    : QObject(parent)
{ }

void PopMessageProcCenter::init()
{
    // A second connection would show every message twice.
    if (m_initialised)
        return;
    m_initialised = true;
    connect(PushConnection::getInstance(),
            &PushConnection::pushDataReady,
            this,
            &PopMessageProcCenter::onPushDataReady);
}

void PopMessageProcCenter::onPushDataReady(int op_code,
                                           int err_code,
                                           QJsonObject jv_body,
                                           int param)
{
    Q_UNUSED(op_code)
    Q_UNUSED(err_code)
    Q_UNUSED(param)
    qDebug() << "pop message: " << jv_body;
    // Another code, or none, opens no window.
    const QString typeCode
        = jv_body.value(QStringLiteral("templateTypeCode")).toVariant().toString();
    if (typeCode == QLatin1String("PCmessagePopout"))
        openMessageTaskPopupWindow(jv_body);
    else if (typeCode == QLatin1String("PCmessageFloatbox"))
        openMessageTrayPopupWindow(jv_body);

    // Checked apart from the type code, so a matching message refreshes the renewal data even when
    // it opened no window.
    if (jv_body.value(QStringLiteral("msgTypeId")).toVariant().toString()
        == QLatin1String("MF01F04F40"))
        RenewalQueryData::getInstance()->refreshRenewalData();
}

void PopMessageProcCenter::openMessageTaskPopupWindow(const QJsonObject &message)
{
    WindowManager::getInstance()->openMessageTaskPopupWindow(message);
}

void PopMessageProcCenter::openMessageTrayPopupWindow(const QJsonObject &message)
{
    WindowManager::getInstance()->openMessageTrayPopupWindow(message);
}
