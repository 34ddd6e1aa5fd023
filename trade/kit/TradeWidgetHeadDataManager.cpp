/*
 * Ties the trade table's column keys to the current user's column file and leaves reading and
 * comparing it to ColumnListFile. The key list is built once, in the constructor, and handed over
 * with each call, so both queries work from the same keys in the same order.
 */
#include "TradeWidgetHeadDataManager.h"

#include "app/CommonData.h"
#include "app/SettingKeys.h"
#include "widgets/dialogs/ColumnListFile.h"

TradeWidgetHeadDataManager *TradeWidgetHeadDataManager::getInstance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static TradeWidgetHeadDataManager *instance = new TradeWidgetHeadDataManager;
    return instance;
}

TradeWidgetHeadDataManager::TradeWidgetHeadDataManager()
{
    // "logistics_company " keeps its trailing blank: stored files carry it so.
    m_tradeKeys = QStringList {QStringLiteral("all"),
                               QStringLiteral("order_code"),
                               QStringLiteral("commodity_name"),
                               QStringLiteral("order_time"),
                               QStringLiteral("buyer"),
                               QStringLiteral("order_tip"),
                               QStringLiteral("trade_status"),
                               QStringLiteral("freight"),
                               QStringLiteral("receipt"),
                               QStringLiteral("receiver"),
                               QStringLiteral("receive_address"),
                               QStringLiteral("delivery_method"),
                               QStringLiteral("logistics_company "),
                               QStringLiteral("waybill")};
}

QString TradeWidgetHeadDataManager::tradeFile()
{
    // Built anew on each call and not stored, so the path follows the user directory that is
    // current at that moment.
    return SettingKeys::pathIn(CommonData::getInstance()->getCurUserDir(),
                               SettingKeys::File::TradeColumns);
}

QList<int> TradeWidgetHeadDataManager::getTrademanagerManagerHideColumnList() const
{
    return ColumnListFile::hideList(tradeFile(), m_tradeKeys);
}

bool TradeWidgetHeadDataManager::TrademanagerWidgetheadDataChange(QList<int> states) const
{
    // Only compares: the states are handed on with the file and the keys, and nothing is stored in
    // this object.
    return ColumnListFile::differs(tradeFile(), m_tradeKeys, states);
}
