#ifndef LIMITEDACCESSMANAGER_H
#define LIMITEDACCESSMANAGER_H

#include <QNetworkAccessManager>

// The one network access manager of the program and its helper programs: every request it
// sends, by any of its methods, leaves with the request time limit and the body limit armed
// (the cap its request carries, BodyLimit::setCap, else BodyLimit::DefaultCap), so no road can
// send one without them. A road that learns a better limit later (a length from the head) may
// tighten it with BodyLimit::watch.
class LimitedAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit LimitedAccessManager(QObject *parent = nullptr);

signals:
    // A request has just been sent, its limits armed.
    void sent(QNetworkReply *reply);

protected:
    QNetworkReply *createRequest(Operation op,
                                 const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;
};

#endif // LIMITEDACCESSMANAGER_H
