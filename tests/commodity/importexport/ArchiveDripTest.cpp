#include "ExchangeFixture.h"

#include "commodity/importexport/CommodityExport.h"
#include "message/PushConnection.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/DripReply.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>

// The export's archive from a server that sends it 50 bytes a second without end.
class ArchiveDripTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(GoodsRoad::loggedIn());
        CommodityExport::setFileChooser([this] { return m_chosen; });
    }
    void cleanupTestCase() { CommodityExport::setFileChooser(nullptr); }
    void init()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!CommodityExport::getInstance()->noticeWouldWait(),
                                 4 * CommodityExport::NoticeSpacingMs);
        QVERIFY(ExchangeFixture::reset());
    }

    // The drip stays above the low-speed rule: the whole-answer limit gives the fetch up, so a
    // later notice of the export fetches the archive again and finishes it, where the first
    // fetch held the export for good.
    void aDrippingArchiveIsGivenUpAtTheWholeLimit()
    {
        const QString path = ExchangeFixture::folder("drip") + "/dripped.csv";
        m_chosen = path;
        QSignalSpy rows(CommodityExport::getInstance(), &CommodityExport::addNewExportRecord);
        CommodityExport::getInstance()->exportApi(QStringLiteral("exportApply"),
                                                  QMap<QString, QString>());
        QVERIFY(rows.wait(10000));
        const QString id = rows.first().first().value<QMap<QString, QString>>().value("reqID");
        QVERIFY(!id.isEmpty());
        FakeMarket &fake = GoodsRoad::market();
        const QString archive = ExchangeRoutes::exportFilePrefix + id + ".zip";
        fake.queueReply(archive, dripReply("application/zip"));
        QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
        const int whole = 1500;
        RequestTimeLimit::setWholeLimit(whole);
        const auto restore = qScopeGuard(
            [] { RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit); });
        QSignalSpy messages(CommodityExport::getInstance(), &CommodityExport::pushMsg);
        const QJsonObject notice = fake.exchange().exportNotice(id, 3);
        push(notice);
        QVERIFY(fake.waitForRequests(archive, 1, 10000));
        QElapsedTimer clock;
        clock.start();
        RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit);

        // Notices that come while the fetch runs start none of their own.
        QVERIFY(TestSupport::waitUntil(
            [&] {
                push(notice);
                return fake.requestCount(archive) >= 2;
            },
            whole + 10000));
        QVERIFY2(clock.elapsed() >= whole * 8 / 10, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(
            !messages.isEmpty() && messages.last() == (QList<QVariant> {2, id, 5}), 10000);
        QVERIFY(ExchangeFixture::read(path).startsWith("商品编码,商品标题\n"));
    }

private:
    void push(const QJsonObject &notice)
    {
        emit PushConnection::getInstance()->pushDataReady(2, 0, notice, 1);
    }
    QString m_chosen;
};

TORAVI_TEST_CLASS(ArchiveDripTest)
#include "ArchiveDripTest.moc"
