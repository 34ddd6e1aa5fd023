#ifndef REQUESTOUTCOMES_H
#define REQUESTOUTCOMES_H

#include <QObject>

class QNetworkReply;

// What every request's end says of the network, whatever road sent it: a reply that ended in a
// failure of the network or a proxy (no connection, a silence or a drip the time limit ended, a
// refused proxy) says it is broken, any answer of the server that it works; a cancel of the
// program's own and a body refused for its size say nothing. Every request sent through
// LimitedAccessManager is told here once, at its end; the HTTP client turns it into the online
// state (NetWorkProc::connectErr). The one object lives on the GUI thread: replies of other
// threads are told there, queued.
class RequestOutcomes : public QObject
{
    Q_OBJECT
public:
    static RequestOutcomes *instance();

    // Once per reply, at its end, from the reply's thread; a reply told already is left alone.
    static void tell(QNetworkReply *reply);
    // A server spoke on a connection of its own (the push socket opened, a message, a pong):
    // an answer like a request's, from any thread.
    static void tellAnswered();

signals:
    void networkFailed();
    void serverAnswered();

private:
    RequestOutcomes() = default;
};

#endif // REQUESTOUTCOMES_H
