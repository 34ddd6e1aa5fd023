#ifndef GOODSAPI_H
#define GOODSAPI_H

#include <QObject>
#include <QString>
#include <QUrl>

// The goods API: receives the routed goods replies and their failures.
class goodsApi : public QObject
{
    Q_OBJECT
public:
    // The goods API of the logged-in shop, on the logic thread.
    static goodsApi *getInstance();
    // Starts the basic goods queries of a supplier's main account.
    void getBasicData();
    int basicDataRequests() const { return m_basicDataRequests; }

public slots:
    void commodityProc(QUrl cur_url, QString data);
    void netErrWithUrl(QUrl cur_url, QString err_hint);

public:
    explicit goodsApi(QObject *parent = nullptr);

private:
    int m_basicDataRequests = 0;
};

#endif // GOODSAPI_H
