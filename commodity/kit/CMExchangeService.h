#ifndef CMEXCHANGESERVICE_H
#define CMEXCHANGESERVICE_H

#include <QObject>
#include <QString>

// The import and export service as the goods manager's function bar hears it: the pushed
// notices of imports and exports light its history marks, the refusals of an export show beside
// its export button, which also shows while a request is unanswered. The service of the import and
// export folder derives from it and installs where to find it (GoodsPageHooks::setExchangeSource).
class CMExchangeService : public QObject
{
    Q_OBJECT
public:
    explicit CMExchangeService(QObject *parent = nullptr);

signals:
    void exportError(QString errorMsg);
    void pushMsg(int msgType, QString fileId, int state);
    // An export request is on its way and unanswered (true), or none is any more (false).
    void exportWaiting(bool waiting);
};

#endif // CMEXCHANGESERVICE_H
