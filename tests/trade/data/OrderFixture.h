#ifndef ORDERFIXTURE_H
#define ORDERFIXTURE_H

#include <QString>
#include <QStringList>
#include <QVector>

// A real trans.db of about thirty orders with one to three lines each, written through its own
// connection and then handed to the reader. Sale times lie a day back, O01 newest, ten minutes
// apart, so the store's purge of old orders keeps them.
namespace OrderFixture {

struct Line
{
    QString omsitemno;
    QString productName;
    QString remindshipnum = QStringLiteral("0");
    QString expressno;
    QString overduemark = QStringLiteral("0");
    QString returnFlag = QStringLiteral("0");
    QString expressComany;
    QString lineStatus; // empty: the order's status
};

struct Order
{
    QString code;
    QString status = QStringLiteral("10");
    QString username;
    QString customername;
    QString mobphonenum;
    QString customerAddress;
    QString mdmregioncode;
    QString memoinformation;
    QString orderremark;
    QString returnFlag = QStringLiteral("0");
    bool nullZipcode = false;
    QVector<Line> lines;
};

Line line(const QString &item, const QString &product);

// O01 to O30; see OrderFixture.cpp for what each one is there for.
QVector<Order> standardOrders();
// The stored sale time of order k (1 for O01).
QString saleTime(int k);
QString code(int k);

// Writes the orders into a fresh file at path; false with a warning on failure.
bool write(const QString &path, const QVector<Order> &orders);
// Writes the standard orders into the test HOME and points the reader at them.
QString useStandard();
// Points the reader at the file and waits until the writer has opened it; false when it did not.
bool use(const QString &path);

} // namespace OrderFixture

#endif // ORDERFIXTURE_H
