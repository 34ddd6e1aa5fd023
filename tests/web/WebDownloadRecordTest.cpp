/*
 * Checks the download history, the choice of free file names and the size texts without starting a
 * download. The history tests write rows straight into the store, call initData to load them into
 * the controller, and then compare what the controller returns. That order matters because the
 * controller answers from memory. init empties only the store, so a test that reads the history
 * has to call initData itself.
 */
#include "web/webDownloadRecord.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "tests/support/TestSupport.h"
#include "web/webDownloadAccess.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Writes to the store alone and returns the id given to the row; the controller knows nothing of
// it until the next initData. No file is created under /downloads, as the history tests work with
// the paths only. The default state 3 is a completed download.
QString store(const QString &file, const QString &time, int state = 3)
{
    DownloadRecordStr record;
    record.state = state;
    record.filePath = QStringLiteral("/downloads/") + file;
    record.url = QStringLiteral("https://files.example/") + file;
    record.time = time;
    return webDownloadAccess::getInstance()->storeDownloadRecord(record);
}

// Keeps the order of the records, so comparing the result checks the sorting within a day as well
// as the content.
QStringList names(const DayDownloadRecordStr &day)
{
    QStringList list;
    for (const DownloadRecordStr &record : day.records)
        list << QFileInfo(record.filePath).fileName();
    return list;
}

} // namespace

class WebDownloadRecordTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void historyIsGroupedByDay();
    void searchMatchesBaseNames_data();
    void searchMatchesBaseNames();
    void changesReachMemoryAndStore();
    void removingTheLastRecordOfADayRemovesTheDay();
    void freeNames();
    void sizeTexts_data();
    void sizeTexts();
};

void WebDownloadRecordTest::init()
{
    userinfo_t info;
    info.userName = QStringLiteral("web_shop");
    CommonData::getInstance()->setUserInfo(info);
    QVector<DownloadRecordStr> old;
    webDownloadAccess::getInstance()->getDownloadRecord(old);
    for (const DownloadRecordStr &record : qAsConst(old))
        webDownloadAccess::getInstance()->deleteDownloadRecord(record.id);
}

void WebDownloadRecordTest::historyIsGroupedByDay()
{
    // The rows go in neither sorted by day nor by time, so the expected order cannot simply be the
    // order of storing. The first two lie only two seconds apart but on either side of midnight,
    // and so belong to different days.
    store(QStringLiteral("late.txt"), QStringLiteral("2026-12-07 23:59:59"));
    store(QStringLiteral("midnight.txt"), QStringLiteral("2026-12-08 00:00:01"));
    store(QStringLiteral("morning.txt"), QStringLiteral("2026-12-08 09:00:00"), 1);
    store(QStringLiteral("old.txt"), QStringLiteral("2026-11-30 12:00:00"));
    webDownloadRecord *controller = webDownloadRecord::getInstance();
    controller->initData();

    QList<DayDownloadRecordStr> days;
    controller->getdayDownloadRecordLst(days);
    // Four rows make three days, the newest day first. Within 2026-12-08 the later time also comes
    // first: 09:00:00 before 00:00:01.
    QCOMPARE(days.size(), 3);
    QCOMPARE(days.at(0).date, QStringLiteral("2026-12-08"));
    QCOMPARE(names(days.at(0)), (QStringList {"morning.txt", "midnight.txt"}));
    QCOMPARE(days.at(0).records.at(0).state, 1); // kept as stored
    QCOMPARE(days.at(1).date, QStringLiteral("2026-12-07"));
    QCOMPARE(days.at(2).date, QStringLiteral("2026-11-30"));
}

void WebDownloadRecordTest::searchMatchesBaseNames_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("case-sensitive") << "Report" << QStringList();
    QTest::newRow("lower case") << "report" << QStringList {"report.pdf"};
    // The keyword is compared with the name up to its last dot. For data.tar.gz that is data.tar,
    // so "tar" is found and "gz" is not.
    QTest::newRow("inner suffix is the base") << "tar" << QStringList {"data.tar.gz"};
    QTest::newRow("last suffix is not") << "gz" << QStringList();
    // Both files match, and the newer day leads: data.tar.gz of 2 December stands before
    // report.pdf of 1 December.
    QTest::newRow("empty finds all") << "" << QStringList {"data.tar.gz", "report.pdf"};
}

void WebDownloadRecordTest::searchMatchesBaseNames()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    store(QStringLiteral("report.pdf"), QStringLiteral("2026-12-01 10:00:00"));
    store(QStringLiteral("data.tar.gz"), QStringLiteral("2026-12-02 10:00:00"));
    webDownloadRecord::getInstance()->initData();
    QList<DayDownloadRecordStr> days;
    webDownloadRecord::getInstance()->searchDownloadRecord(keyword, days);
    QStringList all;
    for (const DayDownloadRecordStr &day : qAsConst(days)) {
        // A day without a match has to be left out altogether and not returned with an empty list.
        QVERIFY(!day.records.isEmpty());
        all << names(day);
    }
    QCOMPARE(all, found);
}

void WebDownloadRecordTest::changesReachMemoryAndStore()
{
    const QString id = store(QStringLiteral("c.bin"), QStringLiteral("2026-12-03 10:00:00"), 1);
    webDownloadRecord *controller = webDownloadRecord::getInstance();
    controller->initData();
    controller->setRecordState(id, 2);
    QSignalSpy updated(controller, &webDownloadRecord::signalUpdateDownloadFileInfo);
    // 6000000000 is larger than a 32-bit integer can hold, so the size survives only if memory,
    // store and reading back all keep 64 bits.
    controller->updateDownloadFileInfo(id, QStringLiteral("/downloads/c(1).bin"), 6000000000LL);
    QCOMPARE(updated.count(), 1);
    // Unknown ids are only passed on.
    controller->updateDownloadFileInfo(QStringLiteral("999999"), QStringLiteral("/x"), 1);
    // The signal comes for an unknown id as well, so a listener cannot take it as proof that a
    // record exists.
    QCOMPARE(updated.count(), 2);

    QList<DayDownloadRecordStr> memory;
    // Has to be read before initData, which replaces the memory with what the store holds. The
    // first list thus shows the change in memory and the second shows what was written; the loop
    // below asks the same of both.
    controller->getdayDownloadRecordLst(memory);
    controller->initData();
    QList<DayDownloadRecordStr> stored;
    controller->getdayDownloadRecordLst(stored);
    for (const QList<DayDownloadRecordStr> &days : {memory, stored}) {
        QCOMPARE(days.size(), 1);
        const DownloadRecordStr &record = days.at(0).records.at(0);
        QCOMPARE(record.state, 2);
        QCOMPARE(record.filePath, QStringLiteral("/downloads/c(1).bin"));
        QCOMPARE(record.fileSize, 6000000000LL);
    }
}

void WebDownloadRecordTest::removingTheLastRecordOfADayRemovesTheDay()
{
    const QString alone = store(QStringLiteral("alone.txt"), QStringLiteral("2026-12-04 10:00:00"));
    store(QStringLiteral("first.txt"), QStringLiteral("2026-12-05 10:00:00"));
    const QString second
        = store(QStringLiteral("second.txt"), QStringLiteral("2026-12-05 11:00:00"));
    webDownloadRecord *controller = webDownloadRecord::getInstance();
    controller->initData();
    // 5 December has two records and keeps its day with first.txt, while 4 December loses its only
    // one and has to vanish from the list.
    controller->removeDownloadRecord(second, false);
    controller->removeDownloadRecord(alone, false);
    QList<DayDownloadRecordStr> days;
    controller->getdayDownloadRecordLst(days);
    QCOMPARE(days.size(), 1);
    QCOMPARE(names(days.at(0)), QStringList {"first.txt"});
    QVector<DownloadRecordStr> stored;
    webDownloadAccess::getInstance()->getDownloadRecord(stored);
    // Three rows were stored and two removed, so the removals reached the store and not just the
    // memory.
    QCOMPARE(stored.size(), 1);
}

void WebDownloadRecordTest::freeNames()
{
    const QString folder = CommonUtils::getDownloadDirpath();
    QVERIFY(QDir().mkpath(folder));
    // Files left in the folder would take up names and shift the numbers expected below.
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + name);
    // Each temporary QFile creates its file on opening and closes it when destroyed, which leaves
    // an empty file; only the name matters here.
    for (const char *name :
         {"a.pdf", "a(1).pdf", "b.pdf", "b(1).pdf.download", "data.tar.gz", "README"})
        QVERIFY(QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly));
    webDownloadRecord *controller = webDownloadRecord::getInstance();
    // The number goes before the last suffix and rises until the name is free: a.pdf and a(1).pdf
    // exist, so a(2).pdf is next. A running part counts as taken too: b(1).pdf.download blocks
    // b(1).pdf, which leads to b(2).pdf. A name that is free comes back unchanged.
    const QList<QPair<QString, QString>> cases {{"a.pdf", "a(2).pdf"},
                                                {"b.pdf", "b(2).pdf"},
                                                {"data.tar.gz", "data.tar(1).gz"},
                                                {"README", "README(1)."},
                                                {"new.txt", "new.txt"}};
    for (const auto &entry : cases) {
        QString name = entry.first;
        QCOMPARE(controller->getAvailableFilePath(name), folder + QLatin1Char('/') + entry.second);
    }
    // A setting that names a missing folder falls back to the default folder.
    QString gone = folder + QStringLiteral("/gone");
    CommonUtils::setDownloadDirParh(gone);
    // The answer is a(2).pdf once more, as in the first case above: asking for a name neither
    // creates nor reserves the file.
    QString name = QStringLiteral("a.pdf");
    QCOMPARE(controller->getAvailableFilePath(name), folder + QStringLiteral("/a(2).pdf"));
}

void WebDownloadRecordTest::sizeTexts_data()
{
    // The unit changes at exactly 1024 of the one below. Bytes are shown without decimals and
    // larger units with two, so 1536 / 1024 gives 1.50 KB.
    QTest::addColumn<double>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << 512.0 << "512 B";
    QTest::newRow("zero") << 0.0 << "0 B";
    QTest::newRow("one KB") << 1024.0 << "1.00 KB";
    QTest::newRow("KB") << 1536.0 << "1.50 KB";
    QTest::newRow("MB") << 1024.0 * 1024 << "1.00 MB";
    QTest::newRow("GB") << 1024.0 * 1024 * 1024 << "1.00 GB";
}

void WebDownloadRecordTest::sizeTexts()
{
    QFETCH(double, bytes);
    QFETCH(QString, text);
    QCOMPARE(webDownloadRecord::withUnit(bytes), text);
}

TORAVI_TEST_CLASS(WebDownloadRecordTest)
#include "WebDownloadRecordTest.moc"
