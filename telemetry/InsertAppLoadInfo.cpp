#include "InsertAppLoadInfo.h"

#include "DataCollection.h"

#include <QTimer>

namespace {
const QTime kStopTime(23, 50, 0);
const QTime kLoginTime(0, 0, 10);
const int kSecondsPerDay = 24 * 60 * 60;
const int kNextDayFiring = 10 * 60; // 00:10:00
} // namespace

InsertAppLoadInfo::InsertAppLoadInfo(QObject *parent)
    : QObject(parent)
{
    init();
}

InsertAppLoadInfo::~InsertAppLoadInfo()
{
    m_timer->stop();
}

void InsertAppLoadInfo::init()
{
    m_timer = new QTimer(this);
    setTimerInterval(kStopTime);
    connect(m_timer, &QTimer::timeout, this, &InsertAppLoadInfo::insertLogic);
}

void InsertAppLoadInfo::setLoginInfo(const QMap<QString, QString> &info)
{
    m_loginInfo = info;
}

int InsertAppLoadInfo::secondsToNextFiring(const QTime &now)
{
    const QTime whole(now.hour(), now.minute(), now.second());
    if (whole < kStopTime)
        return whole.secsTo(kStopTime);
    return kSecondsPerDay - QTime(0, 0).secsTo(whole) + kNextDayFiring;
}

void InsertAppLoadInfo::setTimerInterval(const QTime &time)
{
    Q_UNUSED(time)
    m_timer->setInterval(secondsToNextFiring(QTime::currentTime()) * 1000);
    m_timer->start();
}

void InsertAppLoadInfo::insertLogic()
{
    DataCollection *collection = DataCollection::getInstance();
    if (m_stopDue)
        collection->collectData(
            QMap<QString, QString> {{QStringLiteral("cltstp"), QStringLiteral("0")}}, 8);
    else
        collection->collectData(m_loginInfo, 5);
    setTimerInterval(m_stopDue ? kLoginTime : kStopTime);
    m_stopDue = !m_stopDue;
}
