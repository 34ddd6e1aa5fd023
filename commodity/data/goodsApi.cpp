#include "goodsApi.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"

#include <QThread>

goodsApi::goodsApi(QObject *parent)
    : QObject(parent)
{ }

void goodsApi::commodityProc(QUrl cur_url, QString data)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(data)
}

void goodsApi::netErrWithUrl(QUrl cur_url, QString err_hint)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(err_hint)
}

goodsApi *goodsApi::getInstance()
{
    static goodsApi *const api = [] {
        auto *made = new goodsApi;
        if (QThread *logic = CommonMethod::getLogicThread())
            made->moveToThread(logic);
        return made;
    }();
    return api;
}

void goodsApi::getBasicData()
{
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.supplierType != QLatin1String("C") || info.roleType == QLatin1String("02"))
        return;
    // The page size, warehouse and supply-category queries come with the goods layer.
    ++m_basicDataRequests;
}
