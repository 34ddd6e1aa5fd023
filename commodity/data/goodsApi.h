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
public slots:
    void commodityProc(QUrl cur_url, QString data);
    void netErrWithUrl(QUrl cur_url, QString err_hint);

public:
    explicit goodsApi(QObject *parent = nullptr);
};

#endif // GOODSAPI_H
