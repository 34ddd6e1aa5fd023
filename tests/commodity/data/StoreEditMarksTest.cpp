/*
 * Checks which local edits survive when values from the server or from a finished upload are
 * written over them. An edit is recognised by comparing the stored value with a baseline: for a
 * product that is its row in mainProductInfoModify, for a child row the JSON in spare1. Each test
 * therefore stores value and baseline first, writes through the store, and then reads both back,
 * since a wrong baseline would make later edits look unedited or the reverse.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/CommidityDataStore.h"
#include "tests/support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace GoodsStoreFixture;

namespace {

CommidityDataStore *store()
{
    return CommidityDataStore::getInstance();
}

// E1 was edited locally: title and selling point, from "old title" and "old point".
void insertEdited(const QString &title, const QString &sellPoint)
{
    insertProduct(QStringLiteral("E1"),
                  {{"cmTitle", title}, {"sellPoint", sellPoint}, {"isModified", "1"}});
    sql(QStringLiteral("INSERT INTO mainProductInfoModify (account, supplierCode, productCode, "
                       "createTime, cmTitle, sellPoint) VALUES (?, 'S1', 'E1', 't', 'old title', "
                       "'old point')"),
        {QLatin1String(kAccount)});
}

// The baseline is fixed at price 1.00 and stock 5. An argument that differs from it, such as stock
// 77, stands for a local edit.
void insertChild(const QString &code, const QString &price, const QString &stock)
{
    sql(QStringLiteral(
            "INSERT INTO childProductInfo (account, productCode, subCmName, subCmCode, "
            "subPrice, subStock, lastModifyTime, spare1) VALUES (?, 'P1', '红', ?, ?, ?, "
            "'t', ?)"),
        {QLatin1String(kAccount),
         code,
         price,
         stock,
         QStringLiteral(R"({"subPrice":"1.00","subStock":"5","subCmName":"红"})")});
}

} // namespace

class StoreEditMarksTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init() { clearTables(); }

    // The refresh after an upload writes the uploaded values with isModified "0".
    void clearingTheMarkKeepsWhatTheWriteDoesNotCarry_data()
    {
        QTest::addColumn<QString>("sellPoint");
        QTest::addColumn<QString>("uploadedTitle");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QVector<QStringList>>("row");
        QTest::addColumn<QVector<QStringList>>("copy");
        // The uploaded title equals the stored one and the selling point equals its copy, so no
        // edit remains: the mark is cleared and the copy is deleted.
        QTest::newRow("everything uploaded")
            << "old point"
            << "new title"
            << "0" << QVector<QStringList> {{"new title", "old point"}} << QVector<QStringList> {};
        // The title is settled, so the copy takes "new title" as its new baseline. The selling
        // point still differs from "old point" and wasn't sent, so the mark has to stay, or that
        // edit would no longer be known as pending.
        QTest::newRow("an edit in a column not uploaded")
            << "new point"
            << "new title"
            << "1" << QVector<QStringList> {{"new title", "new point"}}
            << QVector<QStringList> {{"new title", "old point"}};
        // The upload sent "first title", but the row has since become "new title". The newer text
        // is kept with its mark, and the copy stays at "old title".
        QTest::newRow("changed again since it was uploaded")
            << "old point"
            << "first title"
            << "1" << QVector<QStringList> {{"new title", "old point"}}
            << QVector<QStringList> {{"old title", "old point"}};
    }
    void clearingTheMarkKeepsWhatTheWriteDoesNotCarry()
    {
        QFETCH(QString, sellPoint);
        QFETCH(QString, uploadedTitle);
        QFETCH(QString, mark);
        QFETCH(QVector<QStringList>, row);
        QFETCH(QVector<QStringList>, copy);
        insertEdited(QStringLiteral("new title"), sellPoint);
        // The write asks for isModified "0", but that is only a request: the expected mark is "1"
        // in two of the three cases.
        QVector<QStringList> values {{uploadedTitle, "0", "0", ""}};
        QCOMPARE(store()->setCurHisMainPrdData(
                     {"E1"}, {"cmTitle", "isModified", "upLoadFail", "upLoadFailReson"}, values),
                 0);
        // These reads have no WHERE clause and rely on E1 being the only product, which init
        // ensures by emptying the tables.
        QCOMPARE(sql(QStringLiteral("SELECT isModified FROM mainProductInfo")),
                 (QVector<QStringList> {{mark}}));
        QCOMPARE(sql(QStringLiteral("SELECT cmTitle, sellPoint FROM mainProductInfo")), row);
        QCOMPARE(sql(QStringLiteral("SELECT cmTitle, sellPoint FROM mainProductInfoModify")), copy);
    }

    void childValuesKeepEditsUnlessOverwritten()
    {
        insertChild(QStringLiteral("P1-a"), QStringLiteral("1.00"), QStringLiteral("5"));
        // Its stock was edited here.
        insertChild(QStringLiteral("P1-b"), QStringLiteral("1.00"), QStringLiteral("77"));
        const QMap<QString, QString> server {{"subPrice", "2.00"}, {"subStock", "9"}};
        // The result counts the rows written: P1-gone has no stored row, is not inserted, and
        // leaves 2. With false the values count as the server's, so local edits are respected.
        QCOMPARE(store()->setChildProductValues(
                     QStringLiteral("P1"),
                     {{"P1-a", server}, {"P1-b", server}, {"P1-gone", server}},
                     false),
                 2);
        const QString read = QStringLiteral("SELECT subPrice, subStock, spare1 FROM "
                                            "childProductInfo WHERE subCmCode = ?");
        // Parses the third column of the query, spare1. If the row were absent, the default values
        // would end in an empty object, and the comparison would fail instead of crashing.
        const auto baseline = [&read](const QString &code) {
            return QJsonDocument::fromJson(sql(read, {code}).value(0).value(2).toUtf8()).object();
        };
        QCOMPARE(sql(read, {"P1-a"}).value(0).mid(0, 2), (QStringList {"2.00", "9"}));
        QCOMPARE(baseline("P1-a").value("subPrice").toString(), QStringLiteral("2.00"));
        // The new values are merged into the baseline: the name, which the server didn't send, is
        // still there.
        QCOMPARE(baseline("P1-a").value("subCmName").toString(), QStringLiteral("红"));
        // The edit is judged column by column. The price 1.00 equals its baseline and becomes
        // 2.00, while the stock 77 differs from 5 and stays.
        QCOMPARE(sql(read, {"P1-b"}).value(0).mid(0, 2), (QStringList {"2.00", "77"}));
        // The baseline of the edited stock stays at 5 and doesn't move to the server's 9, unlike
        // the product copy, which does take the server's value for an edited column.
        QCOMPARE(baseline("P1-b").value("subStock").toString(), QStringLiteral("5"));
        QCOMPARE(count(QStringLiteral("childProductInfo")), 2);

        // What an upload sent is the stored value and the one edits are measured from.
        QCOMPARE(store()->setChildProductValues(
                     QStringLiteral("P1"), {{"P1-b", {{"subStock", "78"}}}}, true),
                 1);
        QCOMPARE(sql(read, {"P1-b"}).value(0).value(1), QStringLiteral("78"));
        QCOMPARE(baseline("P1-b").value("subStock").toString(), QStringLiteral("78"));
        // Only the value columns can be named.
        QCOMPARE(store()->setChildProductValues(
                     QStringLiteral("P1"), {{"P1-a", {{"subCmName = 'x' --", "y"}}}}, true),
                 -1);
    }
};

TORAVI_TEST_CLASS(StoreEditMarksTest)
#include "StoreEditMarksTest.moc"
