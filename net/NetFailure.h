#ifndef NETFAILURE_H
#define NETFAILURE_H

#include <QMetaType>

class QNetworkReply;

// Why a request failed, carried with its answer: roads choose by the kind, never by the words
// shown to the merchant, so that a reworded text (or a server whose body reads like one) steers
// nothing.
class NetFailure
{
public:
    enum Kind {
        None, // not a failure
        TimedOut, // the request time limit ended it: the server may still have applied it
        TooLarge, // its body passed what its kind may hold
        Unanswered, // sent once, its connection ended after it went out
        Other, // any other failure: an HTTP error, a refused connection, a bad redirect
    };

    // The kind of a reply that failed: Other unless one of the limits or a send once says more.
    static Kind of(QNetworkReply *reply);

private:
    NetFailure() = delete;
};

Q_DECLARE_METATYPE(NetFailure::Kind)

#endif // NETFAILURE_H
