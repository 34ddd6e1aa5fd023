#include "TransactionAcess.h"

#include "login/QueryAssitant.h"

#include <atomic>

QMutex TransactionAcess::r_w_mutex;

TransactionAcess *TransactionAcess::getInstance()
{
    static std::atomic<TransactionAcess *> instance {nullptr};
    static QMutex instance_mutex;
    TransactionAcess *access = instance.load(std::memory_order_acquire);
    if (!access) {
        QMutexLocker locker(&instance_mutex);
        access = instance.load(std::memory_order_relaxed);
        if (!access) {
            access = new TransactionAcess;
            instance.store(access, std::memory_order_release);
        }
    }
    return access;
}

TransactionAcess::TransactionAcess(QObject *parent)
    : QObject(parent)
    , m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accessTransDb")))
    , m_query(new QueryAssitant(nullptr))
{ }

int TransactionAcess::setDB(QString path)
{
    if (m_db.isOpen())
        m_db.close();
    m_db.setDatabaseName(path);
    return 0;
}

namespace {

QString columnValue(const QStringList &values, const QStringList &columns, const char *column)
{
    const int index = columns.indexOf(QLatin1String(column));
    return index >= 0 && index < values.size() ? values.at(index) : QString();
}

} // namespace

int TransactionAcess::createCommonOrderInfo(const QStringList &values,
                                            const QStringList &columns,
                                            commonOrderInfo &info)
{
    const struct
    {
        const char *column;
        QString commonOrderInfo::*field;
    } fields[] = {
        {"countFreight", &commonOrderInfo::countFreight},
        {"orderCode", &commonOrderInfo::orderCode},
        {"orderTotalStatus", &commonOrderInfo::orderTotalStatus},
        {"saleTime", &commonOrderInfo::saleTime},
        {"username", &commonOrderInfo::username},
        {"totalPayment", &commonOrderInfo::totalPayment},
        {"mdmregioncode", &commonOrderInfo::mdmregioncode},
        {"mdmcitycode", &commonOrderInfo::mdmcitycode},
        {"mdmdistrictcode", &commonOrderInfo::mdmdistrictcode},
        {"mdmregionname", &commonOrderInfo::mdmregionname},
        {"mdmcityname", &commonOrderInfo::mdmcityname},
        {"mdmdistrictname", &commonOrderInfo::mdmdistrictname},
        {"detailaddress", &commonOrderInfo::detailaddress},
        {"customername", &commonOrderInfo::customername},
        {"mobphonenum", &commonOrderInfo::mobphonenum},
        {"phonenum", &commonOrderInfo::phonenum},
        {"zipcode", &commonOrderInfo::zipcode},
        {"memoinformation", &commonOrderInfo::memoinformation},
        {"orderremark", &commonOrderInfo::orderremark},
        {"customerAddress", &commonOrderInfo::customerAddress},
    };
    for (const auto &entry : fields)
        info.*entry.field = columnValue(values, columns, entry.column);
    return 0;
}

int TransactionAcess::createDetailOrderInfo(QStringList values,
                                            const QStringList &columns,
                                            detailOrderInfo &line)
{
    const struct
    {
        const char *column;
        QString detailOrderInfo::*field;
    } fields[] = {
        {"fpsdeliveryflag", &detailOrderInfo::fpsdeliveryflag},
        {"orderCode", &detailOrderInfo::orderCode},
        {"orderLineStatus", &detailOrderInfo::orderLineStatus},
        {"commoditycode", &detailOrderInfo::commoditycode},
        {"productName", &detailOrderInfo::productName},
        {"payAmount", &detailOrderInfo::payAmount},
        {"saleNum", &detailOrderInfo::saleNum},
        {"unitPrice", &detailOrderInfo::unitPrice},
        {"o2oOrderType", &detailOrderInfo::o2oOrderType},
        {"isprosupplierdelivery", &detailOrderInfo::isprosupplierdelivery},
        {"omsitemno", &detailOrderInfo::omsitemno},
        {"expressno", &detailOrderInfo::expressno},
        {"hwgflag", &detailOrderInfo::hwgflag},
        {"transportfee", &detailOrderInfo::transportfee},
        {"remindshipnum", &detailOrderInfo::remindshipnum},
        {"sendType", &detailOrderInfo::sendType},
        {"returnFlag", &detailOrderInfo::returnFlag},
        {"expresscompanycode", &detailOrderInfo::expresscompanycode},
        {"expressComany", &detailOrderInfo::expressComany},
        {"overduemark", &detailOrderInfo::overduemark},
    };
    for (const auto &entry : fields)
        line.*entry.field = columnValue(values, columns, entry.column);
    return 0;
}
