#ifndef APIDISTRIBUTOR_H
#define APIDISTRIBUTOR_H

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

// Carries the results of the threaded server calls to their receivers; the calls emit on
// their worker threads, receivers on the GUI thread get them queued.
class APIDistributor : public QObject
{
    Q_OBJECT
public:
    static APIDistributor *getInstance();

    // Writes the warning and emits requestErrorOccurred.
    void requestError(QString text);

    void sendShopInfo(QByteArray array);
    void sendCommonMenu(QByteArray array);
    void sendAnnoucement(QByteArray array);
    void sendCheckInfo(QByteArray array);
    void sendCurCoreInfo(QByteArray mobileArray, QByteArray allArray);
    void sendCommissionAndNum(QByteArray array);
    void sendUpdateVersion(QByteArray array);
    void sendOrderRelation(QByteArray array);
    void sendCategory(QByteArray array);
    void sendOrderRelationAndCategoryExec(QByteArray orderRelation, QByteArray category);
    void sendOrderRelationAndCategory(QByteArray orderRelation, QByteArray category);
    void sendImage(QString url, QImage image);

signals:
    void requestErrorOccurred(QString text);
    void shopInfoReady(QByteArray array);
    void commonMenuReady(QByteArray array);
    void annoucementReady(QByteArray array);
    void checkInfoReady(QByteArray array);
    void curCoreInfoReady(QByteArray mobileArray, QByteArray allArray);
    void commissionAndNumReady(QByteArray array);
    void updateVersionReady(QByteArray array);
    void orderRelationReady(QByteArray array);
    void categoryReady(QByteArray array);
    void orderRelationAndCategoryExecReady(QByteArray orderRelation, QByteArray category);
    void orderRelationAndCategoryReady(QByteArray orderRelation, QByteArray category);
    void imageComming(QString url, QImage image);

private:
    APIDistributor() = default;

    static std::atomic<APIDistributor *> instance;
    static QMutex mutex;
};

#endif // APIDISTRIBUTOR_H
