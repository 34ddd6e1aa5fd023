#include "MessageModule.h"

#include "MAC_PopMessageProcCenter.h"
#include "MessageCenterWindow.h"
#include "MsgCenterProc.h"
#include "services/WindowManager.h"

MessageModule *MessageModule::getInstance()
{
    static MessageModule *const module = new MessageModule;
    return module;
}

MessageModule::MessageModule(QObject *parent)
    : QObject(parent)
{
    connect(this, &MessageModule::openMessageCenter, this, &MessageModule::showMessageCenter);
}

void MessageModule::showMessageCenter(const QString &typeId)
{
    WindowManager::getInstance()->openMessageCenterWindow();
    auto *window = qobject_cast<MessageCenterWindow *>(
        WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow")));
    if (window && !typeId.isEmpty())
        window->openSelectedMsgTypeWidget(typeId);
}

void MessageModule::forgetLogin()
{
    m_firstCountSeen = false;
}

void MessageModule::start(QSystemTrayIcon *tray)
{
    MsgCenterProc *proc = MsgCenterProc::getInstance();
    MAC_PopMessageProcCenter *center = MAC_PopMessageProcCenter::getInstance();
    if (!m_started) {
        m_started = true;
        center->init();
        center->setFallbackTray(tray);
        connect(proc,
                &MsgCenterProc::msgNumResult,
                this,
                [this, center](int flag, int type, qlonglong total) {
                    if (flag != has_data || type != 1)
                        return;
                    emit unreadCountChanged(total);
                    // The reminder speaks of what was unread at login: only the first count
                    // may give it. Later messages are announced by their own notices.
                    if (m_firstCountSeen)
                        return;
                    m_firstCountSeen = true;
                    if (total > 0)
                        center->showNotification(QStringLiteral("新消息提醒"),
                                                 QStringLiteral("您有未处理的消息"));
                });
        connect(proc,
                &MsgCenterProc::signalUpdateUnreadNum,
                this,
                [this](int flag, int type, qlonglong total, bool) {
                    if (flag == has_data && type == 1)
                        emit unreadCountChanged(total);
                });
        connect(center,
                &MAC_PopMessageProcCenter::messageCenterRequested,
                this,
                &MessageModule::openMessageCenter);
    }
    proc->queryMsgNum();
}
