/*
 * Opens the modal upload dialog for a list of products and passes the records it emits on to the
 * object that asked for it. The opener has to be installed first, which makes it the batch upload
 * action of the goods page.
 */
#include "CMUploadOpener.h"

#include "CMUploadTipsWindow.h"

#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/GoodsPageHooks.h"

#include <QMetaObject>
#include <QPointer>

void CMUploadOpener::install()
{
    // A call by name that is queued to another thread can only copy its argument if the type is
    // registered.
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchUpload, &openUpload);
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
                         // The receiver may be destroyed while the dialog is open; the guarded
                         // pointer is then null and the records are dropped.
                         if (target)
                             QMetaObject::invokeMethod(target.data(),
                                                       "onItemsChanged",
                                                       Q_ARG(QList<mainCommidityStr>, records));
                     });
    dialog->exec();
}
