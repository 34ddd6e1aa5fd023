#ifndef SHORTLIMITFOR_H
#define SHORTLIMITFOR_H

#include "FakeMarket.h"
#include "FakeRequest.h"
#include "net/RequestTimeLimit.h"

#include <QObject>
#include <QString>

// A short request time limit for the first request to path alone: once the fake has it, the
// limit is the usual one again, so that the reads that follow do not run into it on a busy
// machine.
class ShortLimitFor
{
public:
    ShortLimitFor(FakeMarket &fake, const QString &path, int ms)
    {
        RequestTimeLimit::setInterval(ms);
        m_connection = QObject::connect(
            &fake, &FakeMarket::requestReceived, [path](const FakeRequest &request) {
                if (request.path == path)
                    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
            });
    }
    ~ShortLimitFor()
    {
        QObject::disconnect(m_connection);
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    }
    ShortLimitFor(const ShortLimitFor &) = delete;
    ShortLimitFor &operator=(const ShortLimitFor &) = delete;

private:
    QMetaObject::Connection m_connection;
};

#endif // SHORTLIMITFOR_H
