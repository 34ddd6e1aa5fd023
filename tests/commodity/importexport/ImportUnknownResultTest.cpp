#include "ExchangeFixture.h"

#include "app/ControlManagerClass.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/FileDropComponent.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/ShortLimitFor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>

// An import upload the server may have taken without answering: never invited again, read
// back from the import list before the same file goes out once more.
class ImportUnknownResultTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void uploadTakenThenDroppedIsSentOnceAndReadBack();
    void uploadTakenAfterTheTimeLimitIsNotSentAgain();
    void uploadTheServerNeverTookIsSentWhenOfferedAgain();
    void correctedSheetOfTheSameNameIsSentAfterAnUnknownUpload();

private:
    void offer(const QString &path)
    {
        emit m_window->findChild<FileDropComponent *>()->signalDropFileName(path);
    }
    void open()
    {
        m_window = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
        m_window->show();
    }
    QString message() const { return m_window->findChild<QLabel *>("messageLabel")->text(); }
    QString progress() const { return m_window->findChild<QLabel *>("progressLabel")->text(); }
    QString sheet(const QString &name)
    {
        const QString path = ExchangeFixture::folder("unknown-" + name) + "/" + name;
        ExchangeFixture::write(path, QByteArray(2048, 'x'));
        return path;
    }
    void reopen()
    {
        m_window->close();
        QTRY_VERIFY(m_window.isNull());
        open();
    }
    QPointer<CommodityImportWindow> m_window;
};

void ImportUnknownResultTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void ImportUnknownResultTest::init()
{
    QVERIFY(ExchangeFixture::reset());
}

void ImportUnknownResultTest::cleanup()
{
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    GoodsRoad::market().releaseHeld();
    GoodsRoad::market().clearScriptedReplies();
    if (m_window)
        m_window->close();
    QTRY_VERIFY(m_window.isNull());
}

// The HTTP layer would send the file again on the dropped connection: once is all that goes.
void ImportUnknownResultTest::uploadTakenThenDroppedIsSentOnceAndReadBack()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.queueReply(ExchangeRoutes::uploadExcelPath, FakeReply::appliedThenDropped());
    open();
    QSignalSpy queued(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalExcelUploadFInished);
    const QString path = sheet("dropped.xls");
    offer(path);
    QVERIFY(queued.wait(15000));
    const QList<ExchangeRoutes::Upload> uploads = fake.exchange().uploads();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 1);
    // Read back from the list: the merchant learns it joined the queue, as if answered.
    QCOMPARE(queued.first(), (QList<QVariant> {path, uploads.first().fileId}));
    QCOMPARE(m_window->currentPage(), m_window->progressPage());
    QVERIFY2(progress().startsWith(QStringLiteral("文件上传成功，已加入导入队列")),
             qPrintable(progress()));
}

// The server took the file after the request met its time limit: the window says the result is
// unknown and invites no retry, and the file offered again is found in the list, not sent.
void ImportUnknownResultTest::uploadTakenAfterTheTimeLimitIsNotSentAgain()
{
    FakeMarket &fake = GoodsRoad::market();
    RequestTimeLimit::setInterval(300);
    fake.queueReply(ExchangeRoutes::uploadExcelPath, FakeReply::appliedAfter(1500));
    open();
    const QString path = sheet("late.xls");
    offer(path);
    QTRY_VERIFY_WITH_TIMEOUT(message().contains(QStringLiteral("导入记录中暂未找到该文件")), 15000);
    QCOMPARE(m_window->currentPage(), m_window->messagePage());
    QVERIFY2(message().startsWith(QStringLiteral("上传结果未知")), qPrintable(message()));
    QVERIFY(!message().contains(QStringLiteral("uploaderror")));
    QVERIFY(message().contains(QStringLiteral("'lookin'>查看导入记录</a>")));
    QTRY_COMPARE_WITH_TIMEOUT(fake.exchange().uploads().size(), 1, 10000);

    // The merchant closes the window and offers the same file again later.
    m_window->close();
    QTRY_VERIFY(m_window.isNull());
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    open();
    QSignalSpy queued(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalExcelUploadFInished);
    offer(path);
    QVERIFY(queued.wait(15000));
    QCOMPARE(queued.first(), (QList<QVariant> {path, fake.exchange().uploads().first().fileId}));
    QVERIFY2(progress().startsWith(QStringLiteral("上一次上传的该文件已加入导入队列")),
             qPrintable(progress()));
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 1);
    QCOMPARE(fake.exchange().uploads().size(), 1);
}

// An upload left unanswered that the list never shows was not taken: offered again, it goes.
void ImportUnknownResultTest::uploadTheServerNeverTookIsSentWhenOfferedAgain()
{
    FakeMarket &fake = GoodsRoad::market();
    RequestTimeLimit::setInterval(300);
    fake.queueReply(ExchangeRoutes::uploadExcelPath, FakeReply::heldStatus(503));
    open();
    const QString path = sheet("never.xls");
    offer(path);
    QTRY_VERIFY_WITH_TIMEOUT(message().contains(QStringLiteral("导入记录中暂未找到该文件")), 15000);
    fake.releaseHeld();
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QMetaObject::invokeMethod(
        m_window->findChild<QLabel *>("messageLabel"), "linkActivated", Q_ARG(QString, "lookin"));
    QTRY_VERIFY(m_window.isNull());
    open();
    QSignalSpy queued(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalExcelUploadFInished);
    offer(path);
    QVERIFY(queued.wait(15000));
    QCOMPARE(fake.exchange().uploads().size(), 1);
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 2);
    QVERIFY2(progress().startsWith(QStringLiteral("文件上传成功，已加入导入队列")),
             qPrintable(progress()));
}

// The list knows a file by its name alone; the window knows the bytes it sent. A sheet corrected
// and saved under the same name after an unknown upload is sent; the first bytes again are not.
void ImportUnknownResultTest::correctedSheetOfTheSameNameIsSentAfterAnUnknownUpload()
{
    FakeMarket &fake = GoodsRoad::market();
    fake.queueReply(ExchangeRoutes::uploadExcelPath, FakeReply::appliedAfter(1500));
    open();
    const QString path = sheet("same.xls");
    {
        ShortLimitFor limit(fake, ExchangeRoutes::uploadExcelPath, 300);
        offer(path);
        QTRY_VERIFY_WITH_TIMEOUT(message().contains(QStringLiteral("导入记录中暂未找到该文件")),
                                 15000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(fake.exchange().uploads().size(), 1, 10000);
    const QString first = fake.exchange().uploads().first().fileId;

    // Same size, other bytes.
    const QByteArray corrected(2048, 'y');
    ExchangeFixture::write(path, corrected);
    reopen();
    QSignalSpy queued(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalExcelUploadFInished);
    offer(path);
    QVERIFY2(queued.wait(15000), qPrintable(progress()));
    QList<ExchangeRoutes::Upload> uploads = fake.exchange().uploads();
    QCOMPARE(uploads.size(), 2);
    QCOMPARE(uploads.last().fileName, QStringLiteral("same.xls"));
    QCOMPARE(uploads.last().body, corrected);
    QCOMPARE(queued.takeFirst(), (QList<QVariant> {path, uploads.last().fileId}));
    QVERIFY2(progress().startsWith(QStringLiteral("文件上传成功，已加入导入队列")),
             qPrintable(progress()));

    // The first bytes again, with the list newest first: the corrected sheet's import is not
    // taken for the earlier one.
    ExchangeFixture::write(path, QByteArray(2048, 'x'));
    QJsonArray newestFirst;
    for (const ExchangeRoutes::Upload &upload : qAsConst(uploads))
        newestFirst.prepend(QJsonObject {
            {"fileId", upload.fileId}, {"fileName", upload.fileName}, {"dealStatus", "10"}});
    fake.queueReply(ExchangeRoutes::importRecordsPath,
                    FakeReply::json({{"returnFlag", "Y"}, {"fileList", newestFirst}}));
    reopen();
    offer(path);
    QVERIFY2(queued.wait(15000), qPrintable(progress()));
    QCOMPARE(queued.first(), (QList<QVariant> {path, first}));
    QVERIFY2(progress().startsWith(QStringLiteral("上一次上传的该文件已加入导入队列")),
             qPrintable(progress()));
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 2);
}

TORAVI_TEST_CLASS(ImportUnknownResultTest)
#include "ImportUnknownResultTest.moc"
