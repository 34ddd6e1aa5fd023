#include "APIDistributor.h"

#include <QCoreApplication>
#include <QDebug>

std::atomic<APIDistributor *> APIDistributor::instance {nullptr};
QMutex APIDistributor::mutex;

APIDistributor *APIDistributor::getInstance()
{
    APIDistributor *distributor = instance.load(std::memory_order_acquire);
    if (distributor)
        return distributor;
    QMutexLocker locker(&mutex);
    distributor = instance.load(std::memory_order_relaxed);
    if (!distributor) {
        distributor = new APIDistributor;
        // Its home is the GUI thread even when a worker asks first; worker threads end.
        if (QCoreApplication::instance())
            distributor->moveToThread(QCoreApplication::instance()->thread());
        instance.store(distributor, std::memory_order_release);
    }
    return distributor;
}

void APIDistributor::requestError(QString text)
{
    qWarning() << "APIRequestError:" << text;
    emit requestErrorOccurred(text);
}

void APIDistributor::sendShopInfo(QByteArray array)
{
    emit shopInfoReady(array);
}

void APIDistributor::sendCommonMenu(QByteArray array)
{
    emit commonMenuReady(array);
}

void APIDistributor::sendAnnoucement(QByteArray array)
{
    emit annoucementReady(array);
}

void APIDistributor::sendCheckInfo(QByteArray array)
{
    emit checkInfoReady(array);
}

void APIDistributor::sendCurCoreInfo(QByteArray mobileArray, QByteArray allArray)
{
    emit curCoreInfoReady(mobileArray, allArray);
}

void APIDistributor::sendCommissionAndNum(QByteArray array)
{
    emit commissionAndNumReady(array);
}

void APIDistributor::sendUpdateVersion(QByteArray array)
{
    emit updateVersionReady(array);
}

void APIDistributor::sendOrderRelation(QByteArray array)
{
    emit orderRelationReady(array);
}

void APIDistributor::sendCategory(QByteArray array)
{
    emit categoryReady(array);
}

void APIDistributor::sendOrderRelationAndCategoryExec(QByteArray orderRelation, QByteArray category)
{
    emit orderRelationAndCategoryExecReady(orderRelation, category);
}

void APIDistributor::sendOrderRelationAndCategory(QByteArray orderRelation, QByteArray category)
{
    emit orderRelationAndCategoryReady(orderRelation, category);
}

void APIDistributor::sendImage(QString url, QImage image)
{
    emit imageComming(url, image);
}
