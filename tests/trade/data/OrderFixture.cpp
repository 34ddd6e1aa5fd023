/*
 * Builds an order store with known contents and points the program's data layer at it.
 * standardOrders describes 30 orders in memory, write turns such a list into a new SQLite file
 * with the program's own table definitions, and use hands the file to TransactionAcess and waits
 * until it is ready. useStandard does all three. One number k, counted from 1, ties an order
 * together: it gives the code, the sale time and the place in the list, so inserting or moving an
 * order shifts the sale times of those behind it.
 */
#include "OrderFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactionAcess.h"
#include "trade/data/TransactionTablesManagement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace OrderFixture {

namespace {

// Fixed at the first call, so every sale time of a test run is counted from the same moment.
// Reading the clock each time would let saleTime(k) differ between writing the file and checking
// it.
const QDateTime &base()
{
    static const QDateTime time = QDateTime::currentDateTime().addDays(-1);
    return time;
}

// Derives the texts from k so that each order can be told apart. Order 5 gets code "O05", mobile
// "13800000005" and one line "O05-1"; standardOrders then changes what a case needs.
Order order(int k, const QString &status = QStringLiteral("10"))
{
    Order o;
    o.code = code(k);
    o.status = status;
    o.username = QStringLiteral("buyer%1").arg(k);
    o.customername = QStringLiteral("收件人%1").arg(k);
    o.mobphonenum = QStringLiteral("1380000%1").arg(k, 4, 10, QLatin1Char('0'));
    o.customerAddress = QStringLiteral("地址%1").arg(k);
    o.mdmregioncode = QStringLiteral("r%1").arg(k);
    o.lines = {line(o.code + "-1", QStringLiteral("商品%1").arg(k))};
    return o;
}

// The program's own table definitions; the description is filled once something constructs
// the tables' manager, as the database layer does at start.
const int kZipcodeValue = 17;

// Built once, on the first call. The manager is constructed only if the description is still
// empty, and repeated statements are dropped so that each runs once.
const QStringList &createStatements()
{
    static const QStringList statements = [] {
        if (TransactionTablesManagement::getTransDbBasic().createStatements.isEmpty())
            new TransactionTablesManagement(nullptr);
        QStringList list = TransactionTablesManagement::getTransDbBasic().createStatements;
        list.removeDuplicates();
        return list;
    }();
    return statements;
}

} // namespace

Line line(const QString &item, const QString &product)
{
    Line l;
    l.omsitemno = item;
    l.productName = product;
    return l;
}

// Padded to two digits, so the codes of the 30 orders sort as text in the order of k: "O09" comes
// before "O10".
QString code(int k)
{
    return QStringLiteral("O%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Each order is ten minutes older than the one before, so order 1 is the newest and order 30 lies
// five hours before base().
QString saleTime(int k)
{
    return base().addSecs(-600 * k).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Starts from 30 uniform orders that differ in status, then turns single ones into special cases.
// Tests may rely on these numbers and texts, so a new case belongs on an order that has none yet.
QVector<Order> standardOrders()
{
    QVector<Order> orders;
    for (int k = 1; k <= 30; ++k) {
        // Fourteen orders keep "10": 1 to 3, 5 to 7, 9, 10 and 25 to 30. The branches below give
        // the other sixteen their status.
        QString status = QStringLiteral("10");
        if (k == 4 || k == 8 || (k >= 11 && k <= 14))
            status = QStringLiteral("21");
        else if (k >= 15 && k <= 17)
            status = QStringLiteral("20");
        else if (k == 18 || k == 19)
            status = QStringLiteral("5");
        else if (k >= 20 && k <= 22)
            status = QStringLiteral("30");
        else if (k == 23)
            status = QStringLiteral("0");
        else if (k == 24)
            status = QStringLiteral("40");
        orders.append(order(k, status));
    }
    // Takes the order's number rather than its index, so at(4) is the order with code "O04".
    auto at = [&orders](int k) -> Order & {
        return orders[k - 1];
    };

    // Two lines that differ: the one with more reminders shows, several-lines flag.
    at(1).lines = {line("O01-1", "甲"), line("O01-2", "乙")};
    at(1).lines[0].remindshipnum = "2";
    at(1).lines[1].remindshipnum = "1";
    // Two lines equal in every list column: one combination, no flag.
    at(2).lines = {line("O02-1", "丙"), line("O02-2", "丙")};
    // Reminders compare as text: "9" before "10".
    at(3).lines = {line("O03-1", "十"), line("O03-2", "九")};
    at(3).lines[0].remindshipnum = "10";
    at(3).lines[1].remindshipnum = "9";
    // Its first line carries the waybill number "O09" and the most reminders of that number.
    at(4).lines = {line("O04-1", "丁"), line("O04-2", "戊")};
    // "O09" is also the code of order 9, and order 15 carries it as a waybill number too. A search
    // for it can thus match one order by code and two through their lines.
    at(4).lines[0].expressno = "O09";
    at(4).lines[0].remindshipnum = "5";
    // Three lines, only the last overdue.
    at(5).lines = {line("O05-1", "己"), line("O05-2", "庚"), line("O05-3", "辛")};
    at(5).lines[0].remindshipnum = "3";
    at(5).lines[1].remindshipnum = "2";
    at(5).lines[2].remindshipnum = "1";
    // The overdue line is the one with the fewest reminders, so a list that shows the line with
    // the most has to look at the others for the mark.
    at(5).lines[2].overduemark = "1";
    // Found both by its own code and through a line carrying it as waybill number.
    at(6).lines[0].expressno = "O06";
    // Order 16 shares the waybill number but not the code, so a search for "O06" has two orders to
    // find, and order 6 must not appear twice.
    at(16).lines[0].expressno = "O06";
    at(7).memoinformation = "请尽快发货";
    at(8).orderremark = "卖家备注";
    at(15).lines[0].expressno = "O09";
    at(15).lines[0].overduemark = "1";
    at(15).lines[0].remindshipnum = "1";
    // Order 10 has the return flag on the order and on its line, order 17 on the order alone,
    // which tells the two sources apart.
    at(10).returnFlag = "1";
    at(10).lines[0].returnFlag = "1";
    at(17).returnFlag = "1";
    // The apostrophe is the quote character of SQL texts, so a lookup by this name works only if
    // the name is bound or escaped.
    at(11).username = "o'brien";
    // Words of no caption of a print ("顾客留言", "商家备忘"), so a check finds the values alone.
    at(14).memoinformation = "轻放易碎";
    at(14).orderremark = "周五发出";
    // The one order whose zipcode is stored as NULL instead of a text.
    at(20).nullZipcode = true;
    // An order without lines: it gets a row in basicOrderInfo with no products and none in
    // detailOrderInfo, so a join over both tables drops it.
    at(25).lines.clear();
    // Receivers for merging: O26, O28 and O29 share name, mobile and address; O27 differs
    // in the mobile; region codes r1, r2, r1, r3.
    const QStringList regions {"r1", "r2", "r1", "r3"};
    const QStringList mobiles {"13900000001", "13900000002", "13900000001", "13900000001"};
    // The lists are indexed from order 26. O26 and O28 end up equal in the region code too, while
    // O29 differs from them only there.
    for (int k = 26; k <= 29; ++k) {
        at(k).customername = "赵一";
        at(k).customerAddress = "北京路1号";
        at(k).mobphonenum = mobiles.at(k - 26);
        at(k).mdmregioncode = regions.at(k - 26);
    }
    // Old and outside most windows, found only through its waybill number.
    at(30).lines[0].expressno = "WB-M";
    // Only the first line carries the waybill number; these two show whether a hit brings the
    // order's other lines along.
    at(30).lines.append(line("O30-2", "壬"));
    at(30).lines.append(line("O30-3", "癸"));
    return orders;
}

// Writes the orders to a new file and returns false if opening, a statement, an insert or the
// commit failed. A failed statement is logged and the rest still runs, so one call reports all of
// them.
bool write(const QString &path, const QVector<Order> &orders)
{
    // An earlier file would still hold its tables and rows, and the new orders would be added to
    // them.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool ok = true;
    {
        // A connection of its own name leaves the program's connections alone. The enclosing block
        // ends the life of db and query before removeDatabase, which warns about a connection
        // still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "orderFixture");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString &statement : createStatements()) {
            if (!query.exec(statement)) {
                qWarning() << "OrderFixture:" << statement << query.lastError().text();
                ok = false;
            }
        }
        // One transaction around all inserts spares SQLite a separate commit to disk for each row.
        db.transaction();
        int k = 0;
        for (const Order &o : orders) {
            // Counts along with the list and starts at 1, so order 1 gets saleTime(1). It has to
            // match the number in the order's code.
            ++k;
            QStringList products;
            for (const Line &l : o.lines)
                products.append(l.productName);
            // Prepared again for each order because the same query object runs the detail inserts
            // in between.
            if (!query.prepare(
                    "INSERT INTO basicOrderInfo (account, countFreight, orderCode, "
                    "orderTotalStatus, "
                    "saleTime, username, totalPayment, mdmregioncode, mdmcitycode, "
                    "mdmdistrictcode, "
                    "mdmregionname, mdmcityname, mdmdistrictname, detailaddress, customername, "
                    "mobphonenum, phonenum, zipcode, memoinformation, orderremark, "
                    "customerAddress, "
                    "productName, returnFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, "
                    "?, ?, ?, ?, ?, ?, ?)"))
                qWarning() << "OrderFixture: prepare" << query.lastError().text();
            // Values are bound by position, so their order has to follow the 23 columns above. The
            // payment tells orders apart: order 3 has "30.00".
            const QVariantList values {"demo",
                                       "6.00",
                                       o.code,
                                       o.status,
                                       saleTime(k),
                                       o.username,
                                       QString("%1.00").arg(k * 10),
                                       o.mdmregioncode,
                                       "c1",
                                       "d1",
                                       "江苏省",
                                       "南京市",
                                       "玄武区",
                                       "中山路" + o.code,
                                       o.customername,
                                       o.mobphonenum,
                                       "025-1" + o.code,
                                       o.nullZipcode ? QVariant(QVariant::String)
                                                     : QVariant("210000"),
                                       o.memoinformation,
                                       o.orderremark,
                                       o.customerAddress,
                                       products.join(","),
                                       o.returnFlag};
            // Texts the server left out are stored as empty texts, as the writer stores them.
            for (int i = 0; i < values.size(); ++i) {
                const QVariant &value = values.at(i);
                // Binding a null value would store NULL. Only the zipcode of an order with
                // nullZipcode may stay that way; kZipcodeValue is its index in values and has to
                // move if a column is put in before it.
                const bool keepNull = i == kZipcodeValue && o.nullZipcode;
                query.addBindValue(value.isNull() && !keepNull ? QVariant(QString("")) : value);
            }
            if (!query.exec()) {
                qWarning() << "OrderFixture:" << query.lastError().text();
                ok = false;
            }
            for (const Line &l : o.lines) {
                query.prepare(
                    "INSERT INTO detailOrderInfo (account, fpsdeliveryflag, orderCode, "
                    "orderLineStatus, commoditycode, productName, payamount, saleNum, unitPrice, "
                    "o2oOrderType, isprosupplierdelivery, omsitemno, expressno, hwgflag, "
                    "transportfee, remindshipnum, sendType, returnFlag, expresscompanycode, "
                    "expressComany, overduemark, saleTime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                // Again by position, for 22 columns. A line without a status takes the order's,
                // and a company code is filled in only along with a waybill number.
                const QVariantList lineValues {"demo",
                                               "0",
                                               o.code,
                                               l.lineStatus.isEmpty() ? o.status : l.lineStatus,
                                               "P-" + l.omsitemno,
                                               l.productName,
                                               "9.90",
                                               "1",
                                               "9.90",
                                               "0",
                                               "0",
                                               l.omsitemno,
                                               l.expressno,
                                               "0",
                                               "0.00",
                                               l.remindshipnum,
                                               "0",
                                               l.returnFlag,
                                               l.expressno.isEmpty() ? "" : "EMS",
                                               l.expressComany,
                                               l.overduemark,
                                               saleTime(k)};
                for (const QVariant &value : lineValues)
                    query.addBindValue(value.isNull() ? QVariant(QString("")) : value);
                if (!query.exec()) {
                    qWarning() << "OrderFixture:" << query.lastError().text();
                    ok = false;
                }
            }
        }
        // The commit stands first in the expression so that it also runs after an earlier failure;
        // with ok in front, the short circuit would skip it.
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase("orderFixture");
    return ok;
}

// Returns true as soon as the store reports ready and false after ten seconds without a report.
bool use(const QString &path)
{
    TransactionAcess *access = TransactionAcess::getInstance();
    // The spy has to be connected before setDB sets the work going, or a signal sent in between
    // would go unseen.
    QSignalSpy ready(access, &TransactionAcess::storeReady);
    access->setDB(path);
    // The writer opens the file, and purges old orders, on its own thread.
    if (ready.wait(10000))
        return true;
    qWarning() << "OrderFixture: the store did not get ready for" << path;
    return false;
}

// Writes the standard orders anew on each call, so changes made by an earlier test are gone. The
// path is returned even if writing or opening failed, which leaves only a warning in the log.
QString useStandard()
{
    const QString path = TestSupport::home() + "/orders/trans.db";
    if (!write(path, standardOrders()))
        qWarning() << "OrderFixture: the standard file could not be written";
    use(path);
    return path;
}

} // namespace OrderFixture
