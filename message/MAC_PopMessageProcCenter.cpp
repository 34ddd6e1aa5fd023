/*
 * Turns each pushed message into a desktop notification with an optional sound, and routes a click
 * on it to a web tab or to the message center. What a click needs is stored under the
 * notification's token until the notifier reports it closed. init must run once before pushes
 * arrive here, while showNotification can also be called directly.
 */
#include "MAC_PopMessageProcCenter.h"

#include "MessageLinks.h"
#include "PushConnection.h"
#include "app/CommonMethod.h"
#include "app/SavedSounds.h"
#include "platform/DesktopNotifier.h"
#include "playMediaManger.h"
#include "services/WindowManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <atomic>

MAC_PopMessageProcCenter *MAC_PopMessageProcCenter::getInstance()
{
    static std::atomic<MAC_PopMessageProcCenter *> instance {nullptr};
    static QMutex mutex;
    MAC_PopMessageProcCenter *center = instance.load(std::memory_order_acquire);
    if (!center) {
        QMutexLocker locker(&mutex);
        center = instance.load(std::memory_order_relaxed);
        if (!center) {
            center = new MAC_PopMessageProcCenter;
            instance.store(center, std::memory_order_release);
        }
    }
    return center;
}

MAC_PopMessageProcCenter::MAC_PopMessageProcCenter(QObject *parent)
    : QObject(parent)
    , m_notifier(new DesktopNotifier(this))
    , m_player(new playMediaManger(this))
{
    connect(m_notifier, &DesktopNotifier::actionInvoked, this, &MAC_PopMessageProcCenter::onAction);
    // Dropping the entry keeps the table to open notifications; an action that comes later for
    // this token finds nothing in onAction and is ignored.
    connect(m_notifier, &DesktopNotifier::notificationClosed, this, [this](int token) {
        m_delivered.remove(token);
    });
}

void MAC_PopMessageProcCenter::init()
{
    // Connecting a second time would run onPushDataReady twice for a push and show the message
    // twice.
    if (m_initialised)
        return;
    m_initialised = true;
    connect(PushConnection::getInstance(),
            &PushConnection::pushDataReady,
            this,
            &MAC_PopMessageProcCenter::onPushDataReady);
    connect(
        m_player, &playMediaManger::mediaStatus, this, &MAC_PopMessageProcCenter::on_mediaStatus);
}

void MAC_PopMessageProcCenter::setFallbackTray(QSystemTrayIcon *tray)
{
    m_notifier->setFallbackTray(tray);
}

void MAC_PopMessageProcCenter::onPushDataReady(int op_code,
                                               int err_code,
                                               QJsonObject jv_body,
                                               int param)
{
    Q_UNUSED(op_code)
    Q_UNUSED(err_code)
    Q_UNUSED(param)
    const QString title = jv_body.value(QLatin1String("firstLevelNametext")).toVariant().toString();
    const QString text = jv_body.value(QLatin1String("messagetext")).toVariant().toString();
    m_link = jv_body.value(QLatin1String("linkUrl")).toVariant().toString();
    // Going through QVariant also accepts a number: a typeId sent as 12 becomes "12", where
    // QJsonValue::toString would give an empty string.
    m_typeId = jv_body.value(QLatin1String("typeId")).toVariant().toString();
    qDebug() << "MAC_PopMessageProcCenter::onPushDataReady type" << m_typeId << "members"
             << jv_body.keys();
    showNotification(title, text, m_link, m_typeId);
}

int MAC_PopMessageProcCenter::showNotification(const QString &title,
                                               const QString &text,
                                               const QString &link,
                                               const QString &typeId)
{
    // A notification needs both parts; with either one empty, no token is made, no sound is played
    // and no signal is sent.
    if (title.isEmpty() || text.isEmpty())
        return 0;
    const int token = m_notifier->notify(title, text);
    // The link is kept per token because m_link holds only the latest push: a click on an older
    // notification must still open its own link.
    m_delivered.insert(token, Delivered {link, typeId});
    playPopMsgVideo();
    // With this as the context object, the timer's call is dropped if the center is destroyed
    // within the five seconds.
    QTimer::singleShot(
        RemoveAfterMs, this, [this, token] { m_notifier->closeNotification(token); });
    emit notificationShown(token);
    return token;
}

QString MAC_PopMessageProcCenter::soundFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VideoFile/msg.wav");
}

void MAC_PopMessageProcCenter::playPopMsgVideo()
{
    // The setting is asked for at each message, not stored here.
    if (!SavedSounds::isOn(SavedSounds::MessageSound))
        return;
    m_player->addMedia(msgMedia, soundFile());
    m_player->startPlay(msgMedia);
}

void MAC_PopMessageProcCenter::on_mediaStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia)
        m_player->clearCurrentMedia();
}

void MAC_PopMessageProcCenter::onAction(int token, const QString &action)
{
    const auto it = m_delivered.constFind(token);
    if (it == m_delivered.constEnd())
        return;
    // Copied, not referenced: closing the notification can emit notificationClosed, whose handler
    // removes this entry from the table.
    const Delivered delivered = it.value();
    if (action == DesktopNotifier::ActionClose) {
        qDebug() << "关闭按钮 按下!";
        m_notifier->closeNotification(token);
        return;
    }
    if (action == DesktopNotifier::ActionView || action == DesktopNotifier::ActionDefault) {
        // A click on the body does what 查看详情 does: the link, else the message center.
        qDebug() << (action == DesktopNotifier::ActionView ? "查看详情按钮 按下!"
                                                           : "消息通知被按下!");
        if (!delivered.link.isEmpty()) {
            // A link that does not pass falls through to the message center, so the click still
            // leads somewhere.
            if (MessageLinks::isOpenable(delivered.link)) {
                CommonMethod::getInstance()->addNewTabPage(PageWeb, delivered.link);
                return;
            }
            qDebug() << "MAC_PopMessageProcCenter: link outside the platform refused";
        }
        openMessageCenter(delivered.typeId);
        return;
    }
    // An action with any other key goes to the message center without trying the link.
    qDebug() << "消息通知被按下!";
    openMessageCenter(delivered.typeId);
}

void MAC_PopMessageProcCenter::openMessageCenter(const QString &typeId)
{
    // The window is requested first, because the category is selected later by looking that window
    // up by name.
    WindowManager::getInstance()->openMessageCenterWindow();
    emit messageCenterRequested(typeId);
    openSelectedMsgTypeWidget(typeId);
}

void MAC_PopMessageProcCenter::openSelectedMsgTypeWidget(const QString &typeId)
{
    if (typeId.isEmpty())
        return;
    // The delay gives the window time to come up. The lookup happens when the timer fires, so a
    // window that is gone by then is skipped, and typeId is captured by value because the caller's
    // string may no longer exist.
    QTimer::singleShot(SelectCategoryDelayMs, this, [typeId] {
        QWidget *window
            = WindowManager::getInstance()->findWindowName(QStringLiteral("MessageCenterWindow"));
        if (window)
            QMetaObject::invokeMethod(window, "openSelectedMsgTypeWidget", Q_ARG(QString, typeId));
    });
}
