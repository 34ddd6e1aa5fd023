/*
 * Holds the ordered column keys of the commodity table and uses them to read and compare the
 * user's stored column choice. The chooser dialog takes its keys, file path and change test from
 * this one shared instance.
 */
#include "TableWidgetHeadDataManager.h"

#include "app/CommonData.h"
#include "app/SettingKeys.h"
#include "widgets/dialogs/ColumnListFile.h"

TableWidgetHeadDataManager *TableWidgetHeadDataManager::getInstance()
{
    static TableWidgetHeadDataManager *instance = new TableWidgetHeadDataManager;
    return instance;
}

TableWidgetHeadDataManager::TableWidgetHeadDataManager()
{
    // Order matters: the chooser's visible names follow it position by position, so inserting or
    // moving a key here alone would put names beside the wrong columns.
    m_commodityKeys = QStringList {QStringLiteral("all"),
                                   QStringLiteral("commodity_title"),
                                   QStringLiteral("commodity_type"),
                                   QStringLiteral("publish_time"),
                                   QStringLiteral("operate_status"),
                                   QStringLiteral("sell_status"),
                                   QStringLiteral("kind"),
                                   QStringLiteral("brand"),
                                   QStringLiteral("vm_commodity_code"),
                                   QStringLiteral("merchant_commodity_code"),
                                   QStringLiteral("price"),
                                   QStringLiteral("repertory"),
                                   QStringLiteral("shop_category"),
                                   QStringLiteral("sellpoint"),
                                   QStringLiteral("carriagetemplate")};
}

// Built anew on each call from the current user directory, so the path is not kept from an earlier
// user.
QString TableWidgetHeadDataManager::commodityFile()
{
    return SettingKeys::pathIn(CommonData::getInstance()->getCurUserDir(),
                               SettingKeys::File::GoodsColumns);
}

QList<int> TableWidgetHeadDataManager::getCommodityManagerHideColumnList() const
{
    return ColumnListFile::hideList(commodityFile(), m_commodityKeys);
}

// Answers whether the given states differ from the stored ones; the instance itself keeps no copy
// of them.
bool TableWidgetHeadDataManager::CommodityWidgetheadDataChange(QList<int> states) const
{
    return ColumnListFile::differs(commodityFile(), m_commodityKeys, states);
}
