/*
 * Sorts a finished reply into failed, answered or nothing to say, and passes the first two on as
 * signals of one shared notifier. A property on the reply keeps a second call for it silent. A
 * server heard on another connection skips the sorting. Signals go out directly on the notifier's
 * own thread and are queued from other threads.
 */
#include "RequestOutcomes.h"

#include "BodyLimit.h"
#include "RequestTimeLimit.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkReply>
#include <QThread>
#include <QVariant>

namespace {

const char kToldProperty[] = "toraviOutcomeTold";

enum class Outcome { Nothing, Failed, Answered };

Outcome outcomeOf(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    // Must come before the range check below: OperationCanceledError is 5 and lies between
    // ConnectionRefusedError (1) and UnknownProxyError (199), so a plain cancel would count as a
    // network failure. A cancel code on a reply marked as timed out does go on to that check.
    if (error == QNetworkReply::OperationCanceledError && !RequestTimeLimit::timedOut(reply))
        return Outcome::Nothing;
    if (BodyLimit::ended(reply))
        return Outcome::Nothing;
    // The network's and the proxies' own codes; a refused password is the proxy's (407).
    if (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownProxyError)
        return Outcome::Failed;
    // A 404 or 500 ends here too: its error code lies above the proxy range, and a status line
    // means that a server spoke.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return Outcome::Answered;
    return Outcome::Nothing;
}

} // namespace

RequestOutcomes *RequestOutcomes::instance()
{
    static RequestOutcomes *s_instance = [] {
        auto *outcomes = new RequestOutcomes;
        if (QCoreApplication *app = QCoreApplication::instance())
            outcomes->moveToThread(app->thread());
        return outcomes;
    }();
    return s_instance;
}

void RequestOutcomes::tell(QNetworkReply *reply)
{
    if (!reply || reply->property(kToldProperty).toBool())
        return;
    // Marked before the sorting, so a reply that says nothing is settled as well.
    reply->setProperty(kToldProperty, true);
    const Outcome outcome = outcomeOf(reply);
    if (outcome == Outcome::Nothing)
        return;
    RequestOutcomes *outcomes = instance();
    // Holds the outcome and not the reply, which may be gone when a queued call runs.
    const auto emitIt = [outcomes, outcome] {
        if (outcome == Outcome::Failed)
            emit outcomes->networkFailed();
        else
            emit outcomes->serverAnswered();
    };
    if (QThread::currentThread() == outcomes->thread())
        emitIt();
    else
        QMetaObject::invokeMethod(outcomes, emitIt, Qt::QueuedConnection);
}

void RequestOutcomes::tellAnswered()
{
    RequestOutcomes *outcomes = instance();
    if (QThread::currentThread() == outcomes->thread())
        emit outcomes->serverAnswered();
    else
        QMetaObject::invokeMethod(
            outcomes, [outcomes] { emit outcomes->serverAnswered(); }, Qt::QueuedConnection);
}
