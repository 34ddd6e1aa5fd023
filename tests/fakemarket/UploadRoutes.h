#ifndef UPLOADROUTES_H
#define UPLOADROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class FakeMarket;

// The upload endpoints: the batch update of main products and the child change. Each product
// and child is answered on its own: accepted (the goods as served take the values and a new
// change time), refused with a reason or a result flag, left out of the reply, or slow.
class UploadRoutes
{
public:
    struct Outcome
    {
        enum Kind { Accept, Refuse, Omit };
        Kind kind = Accept;
        QString reason; // main products
        int flag = 0; // children
        int delayMs = 0; // the whole reply waits for its slowest entry

        static Outcome refused(const QString &reason);
        static Outcome refusedChild(int flag);
        static Outcome omitted();
        static Outcome slow(int delayMs);
    };

    explicit UploadRoutes(FakeMarket &market);
    void install();

    // The next `times` answers (-1: every answer) for one product or child code.
    void scriptProduct(const QString &productCode, const Outcome &outcome, int times = -1);
    void scriptChild(const QString &childCode, const Outcome &outcome, int times = -1);
    void clearScripts();

    // The change time an accepted upload gives, "yyyy-MM-dd hh:mm:ss" (default: now).
    void setChangeTime(const QString &time);

private:
    struct Script
    {
        Outcome outcome;
        int times = -1;
    };

    Outcome next(QHash<QString, QList<Script>> &scripts, const QString &code);
    QString changeTime() const;
    FakeReply mainUpdate(const FakeRequest &request);
    FakeReply childUpdate(const FakeRequest &request);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    QHash<QString, QList<Script>> m_products;
    QHash<QString, QList<Script>> m_children;
    QString m_changeTime;
};

#endif // UPLOADROUTES_H
