#ifndef MESSAGEROUTES_H
#define MESSAGEROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

class FakeMarket;

// The message side of the marketplace: the push key, the announcement count and read reports,
// the pop-message pages and the subscription settings, with what the program changed.
class MessageRoutes
{
public:
    explicit MessageRoutes(FakeMarket &market);

    void install();

    static const QString keyPath;
    static const QString unreadCountPath;
    static const QString readAnnouncePath;
    static const QString popMessagePath;
    static const QString typeSubPath;
    static const QString typeSetPath;
    static const QString setTypePath;
    static const QString remindQueryPath;
    static const QString remindSetPath;
    // Manual runs: pushes a new message of the category "typeId" (default MF01) to every client.
    static const QString pushControlPath;

    // Forgets the pushed messages and the read reports: the pages and counts as at the start.
    void resetMessages();
    // Announcements the shop has not read.
    void setUnreadAnnouncements(int count);
    // Everything the shop holds now counts as read; messages pushed later are new.
    void markShopRead();
    // The messages of a category, newest first, in the grouped form ("id", "groups", "state", ...):
    // the pushed ones first, then the category's own.
    QJsonArray popMessages(const QString &code) const;
    // The messages of the category not read yet: the one count every answer gives.
    int unreadCount(const QString &code) const;
    // "isSubscribe" of a second-level type as the server holds it now.
    QString subscription(const QString &msgTypeId) const;
    QJsonArray remindModes() const;

private:
    void noteRead(const QJsonObject &params);
    bool isRead(const QString &code, int id) const;
    FakeReply unreadCount() const;
    FakeReply popMessagePage(const FakeRequest &request) const;
    FakeReply typeSub() const;
    FakeReply typeSet(const FakeRequest &request) const;
    FakeReply setType(const FakeRequest &request);
    FakeReply pushNewMessage(const FakeRequest &request);
    FakeReply remindQuery() const;
    FakeReply remindSet(const FakeRequest &request);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    int m_unreadAnnouncements = 2;
    QHash<QString, QString> m_subscriptions; // msgTypeId -> isSubscribe
    QHash<QString, QString> m_remindModes; // typeId -> remindMode
    QHash<QString, QJsonArray> m_pushed; // typeId -> messages pushed on request, newest first
    QSet<int> m_readIds; // messages reported read
    QSet<QString> m_readCategories; // categories reported read as a whole
};

#endif // MESSAGEROUTES_H
