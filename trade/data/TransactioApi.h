#ifndef TRANSACTIOAPI_H
#define TRANSACTIOAPI_H

#include <QObject>
#include <QString>
#include <QUrl>

// The order API: receives the routed order replies and their failures.
class TransactioApi : public QObject
{
    Q_OBJECT
public:
    static TransactioApi *getInstance();

public slots:
    void transProc(QUrl cur_url, QString data);
    void netErrTans(QUrl cur_url, QString err_hint);

private:
    explicit TransactioApi(QObject *parent = nullptr);
};

#endif // TRANSACTIOAPI_H
