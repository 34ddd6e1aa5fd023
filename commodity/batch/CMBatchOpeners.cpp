/*
 * Opens the batch edit dialogs for a set of products and passes what they save back to the object
 * that asked. Each opener builds its dialog, fills its table with the items and hands it to run,
 * which connects the result and shows the dialog modally. install makes four of the openers
 * reachable through GoodsPageHooks; the others are not registered there and have to be called
 * directly.
 */
#include "CMBatchOpeners.h"

#include "CMBusinessCodeTipsWindow.h"
#include "CMBusinessTittleTipsWindow.h"
#include "CMClassifyTipsWindow.h"
#include "CMInventoryTipsWindow.h"
#include "CMPriceTipsWindow.h"
#include "CMSaleStatusTipsWindow.h"
#include "CMSellingPointTipsWindow.h"
#include "CMTemplateTipsWindow.h"
#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/GoodsPageHooks.h"

#include <QMetaObject>
#include <QPointer>

namespace {
// The receiver hears the saved products through its onItemsChanged slot.
template<typename Dialog> void run(Dialog *dialog, QObject *receiver)
{
    // Turns null if the receiver is destroyed while the dialog is open, so a late save is dropped
    // instead of reaching a dead object.
    QPointer<QObject> target(receiver);
    QObject::connect(
        dialog, &Dialog::sendUpdateDate, dialog, [target](QList<mainCommidityStr> products) {
            // The slot is looked up by name at run time, so the compiler does not notice a renamed
            // slot or a changed parameter type.
            if (target)
                QMetaObject::invokeMethod(
                    target.data(), "onItemsChanged", Q_ARG(QList<mainCommidityStr>, products));
        });
    // Blocks until the dialog closes, so the table must be filled and the connection made before
    // this point.
    dialog->exec();
}
} // namespace

void CMBatchOpeners::install()
{
    // The name must match the type as spelled in Q_ARG, because a call queued to a receiver in
    // another thread finds the type by that name to copy the list.
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchTitle, &openTitle);
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchSellerCode, &openSellerCode);
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchPrice, &openPrice);
    GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchSellingPoint, &openSellingPoint);
}

void CMBatchOpeners::openTitle(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog
        = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
    dialog->setTableWidgetText(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openSellerCode(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMBusinessCodeTipsWindow(QStringLiteral("CommodityBusinessCodeTipsWindow"));
    dialog->setTableWidgetText(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openPrice(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMPriceTipsWindow(QStringLiteral("CommodityPriceTipsWindow"));
    dialog->setTableWidgetText(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openSellingPoint(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMSellingPointTipsWindow(QStringLiteral("CommoditySellingPointTipsWindow"));
    dialog->setTableWidgetText(items);
    run(dialog, receiver);
}

// This dialog and the three below take their items through setTableWidgetData, where those above
// use setTableWidgetText.
void CMBatchOpeners::openInventory(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMInventoryTipsWindow(QStringLiteral("CommodityInventoryTipsWindow"));
    dialog->setTableWidgetData(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openShopCategory(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMClassifyTipsWindow(QStringLiteral("CommodityClassifyTipsWindow"));
    dialog->setTableWidgetData(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openSaleStatus(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMSaleStatusTipsWindow(QStringLiteral("CommoditySaleStatusTipsWindow"));
    dialog->setTableWidgetData(items);
    run(dialog, receiver);
}

void CMBatchOpeners::openFreightTemplate(QObject *receiver, const QList<mainCommidityStr> &items)
{
    auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
    dialog->setTableWidgetData(items);
    run(dialog, receiver);
}
