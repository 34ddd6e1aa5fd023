/*
 * Describes the order tables' columns to the shared column dialog: keys and file come from the
 * head data manager, captions are given here, and a changed choice goes back to that manager.
 */
#include "TradeManagerUserDefineList.h"

#include "TradeWidgetHeadDataManager.h"

namespace {
// Evaluated before the base class is constructed, so it must not depend on the dialog object.
UserDefineListDialog::Setup tradeSetup()
{
    TradeWidgetHeadDataManager *heads = TradeWidgetHeadDataManager::getInstance();
    UserDefineListDialog::Setup setup;
    setup.objectName = QStringLiteral("TradeManagerUserDefineList");
    setup.keys = heads->getTrademanagerWidgetUserDefineList();
    setup.texts = QStringList {QStringLiteral("全部"),
                               QStringLiteral("订单编号"),
                               QStringLiteral("商品名称"),
                               QStringLiteral("下单时间"),
                               QStringLiteral("买家"),
                               QStringLiteral("订单提示"),
                               QStringLiteral("交易状态"),
                               QStringLiteral("运费"),
                               QStringLiteral("实收款（元）"),
                               QStringLiteral("收件人"),
                               QStringLiteral("收件地址"),
                               QStringLiteral("发货方式"),
                               QStringLiteral("物流公司"),
                               QStringLiteral("运单号"),
                               QStringLiteral("操作")};
    // Positions in texts counted from 0: the order number, the product name and the last entry,
    // the operations. Inserting a caption before one of them shifts these numbers.
    setup.fixedBoxes = {1, 2, 14};
    setup.file = TradeWidgetHeadDataManager::tradeFile();
    setup.changed = [](const QList<int> &states) {
        return TradeWidgetHeadDataManager::getInstance()->TrademanagerWidgetheadDataChange(states);
    };
    return setup;
}
} // namespace

TradeManagerUserDefineList::TradeManagerUserDefineList(QWidget *parent)
    : UserDefineListDialog(tradeSetup(), parent)
{ }
