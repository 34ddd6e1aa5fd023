/*
 * Sets up the general column dialog for the commodity table. commoditySetup gathers the keys,
 * visible names, fixed box, file and change test in one Setup, because the base class needs it
 * before this constructor's body runs.
 */
#include "CommodityUserDefineList.h"

#include "TableWidgetHeadDataManager.h"

namespace {
UserDefineListDialog::Setup commoditySetup()
{
    TableWidgetHeadDataManager *heads = TableWidgetHeadDataManager::getInstance();
    UserDefineListDialog::Setup setup;
    setup.objectName = QStringLiteral("CommodityUserDefineList");
    setup.keys = heads->getCommodityWidgetUserDefineList();
    // The names stand in the same order as the 15 keys listed in TableWidgetHeadDataManager, for
    // example index 10 is 价格 there as "price". A new column needs its entry at the same position
    // in both.
    setup.texts = QStringList {QStringLiteral("全部"),
                               QStringLiteral("商品标题"),
                               QStringLiteral("商品类型"),
                               QStringLiteral("发布时间"),
                               QStringLiteral("操作状态"),
                               QStringLiteral("销售状态"),
                               QStringLiteral("类目"),
                               QStringLiteral("品牌"),
                               QStringLiteral("Vesmor商品编码"),
                               QStringLiteral("商家商品编码"),
                               QStringLiteral("价格"),
                               QStringLiteral("库存"),
                               QStringLiteral("店铺分类"),
                               QStringLiteral("卖点"),
                               QStringLiteral("运费模板")};
    // Counted from 0, where 全部 stands, index 1 is 商品标题.
    setup.fixedBoxes = {1};
    setup.file = TableWidgetHeadDataManager::commodityFile();
    setup.changed = [](const QList<int> &states) {
        return TableWidgetHeadDataManager::getInstance()->CommodityWidgetheadDataChange(states);
    };
    return setup;
}
} // namespace

CommodityUserDefineList::CommodityUserDefineList(QWidget *parent)
    : UserDefineListDialog(commoditySetup(), parent)
{
    setMaximumSize(390, 390);
}
