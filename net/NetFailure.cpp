/*
 * Sorts a failed reply into a kind by asking the limits first and the send-once record last.
 */
#include "NetFailure.h"

#include "BodyLimit.h"
#include "RequestTimeLimit.h"
#include "SendOnce.h"

NetFailure::Kind NetFailure::of(QNetworkReply *reply)
{
    if (!reply)
        return Other;
    if (BodyLimit::ended(reply))
        return TooLarge;
    if (RequestTimeLimit::timedOut(reply))
        return TimedOut;
    if (SendOnce::mayHaveArrived(reply))
        return Unanswered;
    return Other;
}
