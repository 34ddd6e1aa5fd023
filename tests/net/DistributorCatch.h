#ifndef DISTRIBUTORCATCH_H
#define DISTRIBUTORCATCH_H

#include "net/APIDistributor.h"

#include <QList>
#include <QObject>
#include <QVariant>

// Records one APIDistributor signal on the test's thread: the calls emit on worker threads,
// so the record is made through a queued connection, as a GUI receiver gets it.
template<typename... Args> class DistributorCatch
{
public:
    explicit DistributorCatch(void (APIDistributor::*signal)(Args...))
    {
        QObject::connect(APIDistributor::getInstance(), signal, &m_context, [this](Args... args) {
            calls.append(QVariantList {QVariant::fromValue(args)...});
        });
    }

    int count() const { return calls.size(); }
    QVariant last(int argument) const { return calls.last().at(argument); }

    QList<QVariantList> calls;

private:
    QObject m_context;
};

#endif // DISTRIBUTORCATCH_H
