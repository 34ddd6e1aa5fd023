#include "TableWidgetHeadDataManager.h"

#include "app/CommonData.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

TableWidgetHeadDataManager *TableWidgetHeadDataManager::getInstance()
{
    static TableWidgetHeadDataManager *instance = new TableWidgetHeadDataManager;
    return instance;
}

TableWidgetHeadDataManager::TableWidgetHeadDataManager()
{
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

QString TableWidgetHeadDataManager::commodityFile()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/commoditywidgethead.ini");
}

QString TableWidgetHeadDataManager::tradeFile()
{
    return CommonData::getInstance()->getCurUserDir()
        + QStringLiteral("/trademanagerwidgethead.ini");
}

QList<int> TableWidgetHeadDataManager::hideList(const QString &file, const QStringList &keys)
{
    QList<int> hidden;
    if (!QFileInfo::exists(file))
        return hidden;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("userdefinelist"));
    for (int i = 2; i < keys.size(); ++i) {
        if (settings.value(keys.at(i)).toInt() == 0) {
            hidden.append(i + 1);
            qDebug() << "TableWidgetHeadDataManager: hidden column" << i + 1;
        }
    }
    settings.endGroup();
    return hidden;
}

bool TableWidgetHeadDataManager::differs(const QString &file,
                                         const QStringList &keys,
                                         const QList<int> &states)
{
    if (!QFileInfo::exists(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("userdefinelist"));
    for (int i = 0; i < keys.size(); ++i) {
        if (settings.value(keys.at(i)).toInt() != states.value(i, 0))
            return true;
    }
    return false;
}

QList<int> TableWidgetHeadDataManager::getCommodityManagerHideColumnList() const
{
    return hideList(commodityFile(), m_commodityKeys);
}

QList<int> TableWidgetHeadDataManager::getTrademanagerManagerHideColumnList() const
{
    return hideList(tradeFile(), m_tradeKeys);
}

bool TableWidgetHeadDataManager::CommodityWidgetheadDataChange(QList<int> states) const
{
    return differs(commodityFile(), m_commodityKeys, states);
}

bool TableWidgetHeadDataManager::TrademanagerWidgetheadDataChange(QList<int> states) const
{
    return differs(tradeFile(), m_tradeKeys, states);
}
