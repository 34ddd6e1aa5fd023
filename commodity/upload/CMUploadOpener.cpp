#include "CMUploadOpener.h"

#include "CMUploadTipsWindow.h"

#include "commodity/data/mainCommidityStr.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/kit/GoodsPageHooks.h"

#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

namespace {
void requestExport(const QMap<QString, QString> &conditions, const QStringList &productCodes)
{
    CommodityExport *service = CommodityExport::getInstance();
    if (productCodes.isEmpty())
        service->exportApi(QStringLiteral("exportApply"), conditions);
    else
        service->exportApi(QStringLiteral("exportApply"), productCodes);
}
} // namespace

void CMUploadOpener::install()
{
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchUpload, &openUpload);
    GoodsPageHooks::setExportRequest(&requestExport);
}

void CMUploadOpener::openUpload(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMUploadTipsWindow(QStringLiteral("CommodityUploadTipsWindow"));
    dialog->setTableWidgetText(items);
    QPointer<QObject> target(receiver);
    QObject::connect(dialog,
                     &CMUploadTipsWindow::sendUpdateDate,
                     dialog,
                     [target](QList<mainCommidityStr> records) {
                         if (target)
                             QMetaObject::invokeMethod(target.data(),
                                                       "onItemsChanged",
                                                       Q_ARG(QList<mainCommidityStr>, records));
                     });
    dialog->exec();
}
