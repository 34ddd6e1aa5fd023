/*
 * Translates the server's delivery refusal codes and numeric order statuses into Chinese texts
 * through two static maps shared by all objects. The constructor fills only the refusal texts;
 * initOrderTotalStatus must run before orderCodeName can find anything. One mutex guards filling
 * and look-up of both maps.
 */
#include "transCodeNameConvert.h"

#include <QMutex>

QMap<QString, QString> transCodeNameConvert::del_code_name;
QMap<int, QString> transCodeNameConvert::order_status_names;

namespace {
// The tables are filled on one thread and read on others.
QMutex &tableMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

transCodeNameConvert::transCodeNameConvert()
{
    // Called without holding tableMutex, since the callee locks it and a QMutex is not recursive
    // by default. Filling again is harmless: insert replaces the value under an existing key.
    initDeliverErrcodeName();
}

void transCodeNameConvert::init()
{
    initDeliverErrcodeName();
}

void transCodeNameConvert::initDeliverErrcodeName()
{
    QMutexLocker locker(&tableMutex());
    del_code_name.insert(QStringLiteral("biz.returing.order.cannot.delivery"),
                         QStringLiteral("退款中的订单不能发货！"));
    del_code_name.insert(QStringLiteral("biz.orderDelivery.default-sendaddress:inexistence"),
                         QStringLiteral("卖家退货信息不能为空！"));
    del_code_name.insert(QStringLiteral("biz.custom.seaorderdelivery.invalid-biz:expressNo"),
                         QStringLiteral("该物流单号已存在，请重新输入物流单号！"));
    del_code_name.insert(QStringLiteral("biz.orderDelivery.expressno-value:existence"),
                         QStringLiteral("该物流单号已存在，请重新输入物流单号！"));
    del_code_name.insert(QStringLiteral("biz.orderDelivery.deliveryphone-format:error"),
                         QStringLiteral("手机号只能为1至20位的纯数字！"));
    del_code_name.insert(QStringLiteral("biz.orderDelivery.order-status:error"),
                         QStringLiteral("买家尚未付款！"));
    // Look-ups match the whole key exactly, so the space after the colon is part of this code.
    del_code_name.insert(
        QStringLiteral("biz.custom.addpackageorderdeliver.invalid-biz: orderLineNumbers"),
        QStringLiteral("订单行项目数及金额不符合海关规定！"));
    del_code_name.insert(
        QStringLiteral("biz.custom.addpackageorderdeliver.shutdown.order.cannot.delivery"),
        QStringLiteral("交易已关闭，不能发货！"));
}

// The keys are the numeric status codes and need not be consecutive: 21 finds "部分发货", while 22
// finds nothing and orderCodeName returns -1.
void transCodeNameConvert::initOrderTotalStatus()
{
    QMutexLocker locker(&tableMutex());
    order_status_names.insert(0, QStringLiteral("订单取消"));
    order_status_names.insert(5, QStringLiteral("等待支付"));
    order_status_names.insert(10, QStringLiteral("买家已付款"));
    order_status_names.insert(20, QStringLiteral("卖家已发货"));
    order_status_names.insert(21, QStringLiteral("部分发货"));
    order_status_names.insert(30, QStringLiteral("交易成功"));
    order_status_names.insert(40, QStringLiteral("交易关闭"));
}

int transCodeNameConvert::deliveryErrcodeName(QString code, QString &name)
{
    QMutexLocker locker(&tableMutex());
    // constFind leaves the map unchanged for an unknown code, where operator[] would insert an
    // empty text and make the code look known next time.
    const auto it = del_code_name.constFind(code);
    if (it == del_code_name.constEnd())
        return -1;
    name = it.value();
    return 0;
}

int transCodeNameConvert::orderCodeName(const int &code, QString &name)
{
    QMutexLocker locker(&tableMutex());
    const auto it = order_status_names.constFind(code);
    if (it == order_status_names.constEnd())
        return -1;
    // The text is copied out while the lock is still held, because the iterator points into the
    // shared map.
    name = it.value();
    return 0;
}
