/*
 * Checks which values of a server product detail are passed on to a locally stored product that
 * may carry unsent edits. Each test fills the local tables, calls notifyMainProductRefreash with a
 * detail and reads the signal that ControlManagerClass emits. The rule tested is a comparison of
 * three copies: a column whose local value differs from its pre-edit copy is held back, and an
 * unedited one follows the server. Differing edit times on the two sides are what makes a notice
 * go out at all.
 */
#include "EditorFixture.h"
#include "tests/support/TestSupport.h"

#include "app/ControlManagerClass.h"
#include "commodity/editor/notifyMainProductRefreash.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Differs from kServerTime, so a row stored with it counts as out of date against serverDetail().
const char kLocalTime[] = "2026-12-01 10:00:00";
const char kServerTime[] = "2026-12-20 08:30:00";

// Builds a detail with the server's own key names, some of which differ from the local columns:
// freightCode ends up as freightTemplateId and saleDate as effectiveDate. The two children share
// one subCmCode on purpose, so a test can tell which of them was matched: for R5 both are R501,
// with stock 7 in the first and 8 in the second.
QJsonObject serverDetail(const QString &code)
{
    return QJsonObject {
        {QStringLiteral("productCode"), code},
        {QStringLiteral("lastModifyTime"), QLatin1String(kServerTime)},
        {QStringLiteral("cmTitle"), QStringLiteral("服务器标题")},
        {QStringLiteral("sellPoint"), QStringLiteral("服务器卖点")},
        {QStringLiteral("invQty"), QStringLiteral("50")},
        {QStringLiteral("price"), QStringLiteral("9.90")},
        {QStringLiteral("supplierCmCode"), QStringLiteral("SV-1")},
        {QStringLiteral("freightCode"), QStringLiteral("FT002")},
        {QStringLiteral("freighttemplatename"), QStringLiteral("满99包邮")},
        {QStringLiteral("saleStatus"), QStringLiteral("0")},
        {QStringLiteral("saleDate"), QStringLiteral("2027-01-01")},
        {QStringLiteral("assortCode"), QStringLiteral("101")},
        {QStringLiteral("assortName"), QStringLiteral("分类101")},
        {QStringLiteral("categoryCode"), QStringLiteral("R1")},
        {QStringLiteral("categoryName"), QStringLiteral("茶")},
        {QStringLiteral("brandCode"), QStringLiteral("B0101")},
        {QStringLiteral("brandName"), QStringLiteral("青禾")},
        {QStringLiteral("childList"),
         QJsonArray {QJsonObject {{QStringLiteral("subCmCode"), code + QStringLiteral("01")},
                                  {QStringLiteral("subItemCode"), QStringLiteral("SV-1-1")},
                                  {QStringLiteral("subPrice"), QStringLiteral("5.00")},
                                  {QStringLiteral("subInvQty"), QStringLiteral("7")}},
                     QJsonObject {{QStringLiteral("subCmCode"), code + QStringLiteral("01")},
                                  {QStringLiteral("subItemCode"), QStringLiteral("SECOND")},
                                  {QStringLiteral("subPrice"), QStringLiteral("6.00")},
                                  {QStringLiteral("subInvQty"), QStringLiteral("8")}}}},
    };
}

// The columns that an unsent edit can hold back, by their local names. Other values, such as
// categoryName, pass even when these do not.
const QStringList kEight {QStringLiteral("cmTitle"),
                          QStringLiteral("sellPoint"),
                          QStringLiteral("invQty"),
                          QStringLiteral("price"),
                          QStringLiteral("supplierCmCode"),
                          QStringLiteral("freightTemplateId"),
                          QStringLiteral("saleStatus"),
                          QStringLiteral("assortCode")};

// The arguments of one emitted signal. The entries of keys name the cells of each list in rows,
// position by position.
struct Notice
{
    QString code;
    QMap<QString, QString> values;
    QStringList keys;
    QVector<QStringList> rows;
};

// Collects the notices for as long as it lives. It must exist before notifyMainProductRefreash is
// called, since a signal emitted earlier is not kept.
class NoticeRecorder : public QObject
{
public:
    NoticeRecorder()
    {
        connect(
            ControlManagerClass::getInstance(),
            &ControlManagerClass::signalRefreashcmProcuctData,
            this,
            [this](QString code,
                   QMap<QString, QString> values,
                   QStringList keys,
                   QVector<QStringList> rows) {
                notices.append({code, values, keys, rows});
            },
            Qt::DirectConnection);
    }
    QList<Notice> notices;
};

} // namespace

class EditorRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void sameOrMissingServerTimeSendsNothing_data();
    void sameOrMissingServerTimeSendsNothing();
    void productWithoutEditsTakesEverything();
    void editedColumnsStayLocal();
    void editWithoutItsPreEditCopyTakesNoColumn();
    void childrenKeepTheirEditsAndFollowTheServer();
};

void EditorRefreshTest::initTestCase()
{
    QVERIFY(EditorFixture::loggedIn());
}

void EditorRefreshTest::init()
{
    EditorFixture::reset();
}

void EditorRefreshTest::sameOrMissingServerTimeSendsNothing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("serverTime");
    // Equal times on both sides mean there is nothing newer to take.
    QTest::newRow("same time") << true << QString::fromLatin1(kLocalTime);
    QTest::newRow("no server time") << true << QString();
    // Here the server's time is present, but no stored product exists that could be refreshed.
    QTest::newRow("no local row") << false << QString::fromLatin1(kServerTime);
}

void EditorRefreshTest::sameOrMissingServerTimeSendsNothing()
{
    QFETCH(bool, stored);
    QFETCH(QString, serverTime);
    if (stored)
        EditorFixture::insertProduct(QStringLiteral("R1"),
                                     {{QStringLiteral("lastModifyTime"), kLocalTime}});
    QJsonObject detail = serverDetail(QStringLiteral("R1"));
    // Replaces the time that serverDetail() put in, so the rows differ in that one value of the
    // detail.
    detail.insert(QStringLiteral("lastModifyTime"), serverTime);
    NoticeRecorder recorder;
    notifyMainProductRefreash(detail, QStringLiteral("R1"));
    QVERIFY(recorder.notices.isEmpty());
}

void EditorRefreshTest::productWithoutEditsTakesEverything()
{
    // No pre-edit copy is stored and the product is not inserted as edited, so no column has a
    // reason to stay local.
    EditorFixture::insertProduct(QStringLiteral("R2"),
                                 {{QStringLiteral("lastModifyTime"), kLocalTime}});
    NoticeRecorder recorder;
    notifyMainProductRefreash(serverDetail(QStringLiteral("R2")), QStringLiteral("R2"));
    QCOMPARE(recorder.notices.size(), 1);
    const QMap<QString, QString> values = recorder.notices.first().values;
    for (const QString &column : kEight)
        QVERIFY2(values.contains(column), qPrintable(column));
    // The next three values check the translation of key names as well as the values: freightCode,
    // freighttemplatename and saleDate arrive under the names of the local columns.
    QCOMPARE(values.value(QStringLiteral("freightTemplateId")), QStringLiteral("FT002"));
    QCOMPARE(values.value(QStringLiteral("freightTemplateName")), QStringLiteral("满99包邮"));
    QCOMPARE(values.value(QStringLiteral("effectiveDate")), QStringLiteral("2027-01-01"));
    QCOMPARE(values.value(QStringLiteral("assortName")), QStringLiteral("分类101"));
    QCOMPARE(values.value(QStringLiteral("lastModifyTime")), QLatin1String(kServerTime));
    QCOMPARE(values.value(QStringLiteral("brandName")), QStringLiteral("青禾"));
    // The order matters as much as the names, because the rows are plain lists without keys. Cell
    // 3 is the price and cell 4 the stock, as the test of the children reads them.
    QCOMPARE(recorder.notices.first().keys,
             (QStringList {"subCmCode",
                           "subCmName",
                           "subSupplierCmCode",
                           "subPrice",
                           "subStock",
                           "lastModifyTime"}));
}

void EditorRefreshTest::editedColumnsStayLocal()
{
    // The first map is the edited product, the second its copy from before the edit. The titles
    // differ, so the title was edited; the price is 1.00 in both, so it was not.
    EditorFixture::insertEditedProduct(QStringLiteral("R3"),
                                       {{QStringLiteral("lastModifyTime"), kLocalTime},
                                        {QStringLiteral("cmTitle"), QStringLiteral("我改的")},
                                        {QStringLiteral("price"), QStringLiteral("1.00")}},
                                       {{QStringLiteral("lastModifyTime"), kLocalTime},
                                        {QStringLiteral("cmTitle"), QStringLiteral("原来的")},
                                        {QStringLiteral("price"), QStringLiteral("1.00")}});
    NoticeRecorder recorder;
    notifyMainProductRefreash(serverDetail(QStringLiteral("R3")), QStringLiteral("R3"));
    QCOMPARE(recorder.notices.size(), 1);
    const QMap<QString, QString> values = recorder.notices.first().values;
    // An edited column is left out of the map altogether, not sent with its local value.
    QVERIFY(!values.contains(QStringLiteral("cmTitle")));
    // The local 1.00 equals the pre-edit 1.00, so the server's 9.90 replaces it.
    QCOMPARE(values.value(QStringLiteral("price")), QStringLiteral("9.90"));
    QVERIFY(values.contains(QStringLiteral("saleStatus")));
}

void EditorRefreshTest::editWithoutItsPreEditCopyTakesNoColumn()
{
    // With an empty pre-edit copy nobody can tell which columns were edited, so the eight are held
    // back together, even those the merchant did not touch.
    EditorFixture::insertEditedProduct(QStringLiteral("R4"),
                                       {{QStringLiteral("lastModifyTime"), kLocalTime},
                                        {QStringLiteral("cmTitle"), QStringLiteral("我改的")}},
                                       {});
    NoticeRecorder recorder;
    notifyMainProductRefreash(serverDetail(QStringLiteral("R4")), QStringLiteral("R4"));
    QCOMPARE(recorder.notices.size(), 1);
    const QMap<QString, QString> values = recorder.notices.first().values;
    for (const QString &column : kEight)
        QVERIFY2(!values.contains(column), qPrintable(column));
    // The notice is still sent, with the values that do not belong to the eight.
    QCOMPARE(values.value(QStringLiteral("categoryName")), QStringLiteral("茶"));
}

void EditorRefreshTest::childrenKeepTheirEditsAndFollowTheServer()
{
    const QString code = QStringLiteral("R5");
    // The product itself has no edits; those of a child are kept in its own row, in the JSON of
    // spare1, which holds the values from before the edit.
    EditorFixture::insertProduct(code, {{QStringLiteral("lastModifyTime"), kLocalTime}});
    // Price edited, stock not: the local price with the server's stock, the first match.
    EditorFixture::insertChild(
        code,
        {{QStringLiteral("subCmCode"), code + QStringLiteral("01")},
         {QStringLiteral("subCmName"), QStringLiteral("红色")},
         {QStringLiteral("subPrice"), QStringLiteral("4.00")},
         {QStringLiteral("subStock"), QStringLiteral("3")},
         {QStringLiteral("spare1"), QStringLiteral(R"({"subPrice":"4.50","subStock":"3"})")}});
    // Gone from the server.
    EditorFixture::insertChild(
        code,
        {{QStringLiteral("subCmCode"), code + QStringLiteral("09")},
         {QStringLiteral("subPrice"), QStringLiteral("1")},
         {QStringLiteral("subStock"), QStringLiteral("1")},
         {QStringLiteral("spare1"), QStringLiteral(R"({"subPrice":"1","subStock":"1"})")}});
    // Traced for R501: the local price 4.00 differs from 4.50 in spare1, so it was edited and
    // stays; the local stock 3 equals the 3 in spare1, so the server's 7 takes its place.
    NoticeRecorder recorder;
    notifyMainProductRefreash(serverDetail(code), code);
    QCOMPARE(recorder.notices.size(), 1);
    const QVector<QStringList> rows = recorder.notices.first().rows;
    // R509 has no partner in the server's childList and gets no row.
    QCOMPARE(rows.size(), 1);
    // The name 红色 comes from the local row, as the server's children carry none. SV-1-1 and 7
    // belong to the first of the two children with this code; the second would have given SECOND
    // and 8.
    QCOMPARE(rows.first(),
             (QStringList {code + "01",
                           QStringLiteral("红色"),
                           "SV-1-1",
                           "4.00",
                           "7",
                           QLatin1String(kServerTime)}));
}

TORAVI_TEST_CLASS(EditorRefreshTest)
#include "EditorRefreshTest.moc"
