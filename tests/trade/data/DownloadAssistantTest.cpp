/*
 * Follows a download's settings from the map given to the assistant, through the record it emits,
 * to the row that the reader returns from the store. The first test catches the storeSettings
 * signal, while the second hands a record to the writer itself and reads it back. The last one
 * checks how a time range is cut into sections of up to seven days. The store is reset before each
 * test, so the checks on an empty store hold in any order.
 */
#include "ApiServerFixture.h"
#include "tests/support/TestSupport.h"
#include "trade/data/DownloadTransAssitant.h"
#include "trade/data/StoreTransData.h"
#include "trade/data/TransactionAcess.h"

#include <QSignalSpy>
#include <QTest>

// The run record a starting download leaves, and the assistant's dormant week plan.
class DownloadAssistantTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void settingsBecomeTheRunRecord_data();
    void settingsBecomeTheRunRecord();
    void theStoredRunIsTheNewestUpdateInfo();
    void theDormantPlanCutsWeeks_data();
    void theDormantPlanCutsWeeks();
};

void DownloadAssistantTest::init()
{
    ApiServerFixture::get().resetStore();
}

void DownloadAssistantTest::settingsBecomeTheRunRecord_data()
{
    using Map = QMap<QString, QString>;
    QTest::addColumn<Map>("settings");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    // "0" and "7" come from the assistant, as the settings hold neither. pageNo fills only its own
    // field: curPageNo stays empty, as do the section and finish fields. orderLineStatus has no
    // place in the compared list.
    QTest::newRow("an update") << Map {{"pageNo", "1"},
                                       {"pageSize", "50"},
                                       {"upddateType", "2"},
                                       {"orderLineStatus", ""},
                                       {"startTime", "2026-12-20 10:00:00"},
                                       {"endTime", "2026-12-21 10:00:00"},
                                       {"settingTime", "2026-12-21 10:00:01"}}
                               << QStringList {"0",
                                               "7",
                                               "",
                                               "1",
                                               "50",
                                               "2",
                                               "",
                                               "2026-12-20 10:00:00",
                                               "2026-12-21 10:00:00",
                                               "2026-12-21 10:00:01",
                                               "",
                                               "",
                                               ""}
                               << 1 << 50;
    // Missing keys become empty strings, and both page numbers read as 0. Just the two section
    // constants are filled in.
    QTest::newRow("nothing") << Map()
                             << QStringList {"0", "7", "", "", "", "", "", "", "", "", "", "", ""}
                             << 0 << 0;
}

void DownloadAssistantTest::settingsBecomeTheRunRecord()
{
    using Map = QMap<QString, QString>;
    // The alias is needed here because the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(Map, settings);
    QFETCH(QStringList, record);
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    DownloadTransAssitant assistant;
    // The spy must exist before setSettings, which emits the signal before it returns.
    QSignalSpy spy(&assistant, &DownloadTransAssitant::storeSettings);
    assistant.setSettings(settings);
    QCOMPARE(spy.size(), 1);
    // value() yields a default record if the argument holds another type, so a wrong type shows up
    // as wrong fields below.
    const transStoreDbStr r = spy.first().first().value<transStoreDbStr>();
    QCOMPARE((QStringList {r.sectionNum,
                           r.sectionSize,
                           r.curSectionNo,
                           r.pageNo,
                           r.pageSize,
                           r.upddateType,
                           r.curPageNo,
                           r.startTime,
                           r.endTime,
                           r.settingTime,
                           r.curSectionFinished,
                           r.spare,
                           r.isFinished}),
             record);
    QCOMPARE(assistant.currentPageNo(), pageNo);
    QCOMPARE(assistant.currentPageSize(), pageSize);
}

void DownloadAssistantTest::theStoredRunIsTheNewestUpdateInfo()
{
    ApiServerFixture &f = ApiServerFixture::get();
    TransactionAcess *reader = TransactionAcess::getInstance();
    // Old content makes the check meaningful: with no run stored, the reader must empty the list
    // instead of leaving it as it was.
    QStringList info {QStringLiteral("stale")};
    reader->getUpdateInfo(info);
    QVERIFY(info.isEmpty());
    transStoreDbStr none;
    // The same for the record: an end time left from earlier use must not pass for a stored run's.
    none.endTime = QStringLiteral("kept?");
    reader->getDownloadInfo(none);
    QVERIFY(none.endTime.isEmpty());

    transStoreDbStr run;
    run.sectionNum = QStringLiteral("0");
    run.sectionSize = QStringLiteral("7");
    run.pageSize = QStringLiteral("50");
    run.upddateType = QStringLiteral("0");
    run.startTime = QStringLiteral("2026-12-01 00:00:00");
    run.endTime = QStringLiteral("2026-12-21 00:00:00");
    run.settingTime = QStringLiteral("2026-12-21 00:00:05");
    // The reads below follow without any wait, so the row has to be stored by the time this call
    // returns.
    ApiServerFixture::onWriter([&] { f.writer()->storeSettings(run); });
    reader->getUpdateInfo(info);
    // The list holds the time of the setting first and the update type second.
    QCOMPARE(info, (QStringList {run.settingTime, QStringLiteral("0")}));
    // The record sets no account, yet the row carries the current one. pageNo was never set and is
    // stored as NULL; without ifnull that NULL would turn the whole joined string into NULL.
    QCOMPARE(
        f.column(QStringLiteral("SELECT account || '|' || sectionSize || '|' || pageSize || '|' || "
                                "ifnull(pageNo, 'null') FROM updateRecordInfo")),
        QStringList {ApiServerFixture::account() + QStringLiteral("|7|50|null")});
    // Not finished yet: no run to continue from.
    reader->getDownloadInfo(none);
    QVERIFY(none.endTime.isEmpty());
}

void DownloadAssistantTest::theDormantPlanCutsWeeks_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QString>("lastEnd");
    // From 1 January, 14 days make two full weeks. Ten days make one week and a rest of three
    // days, and 100 days make 14 weeks and a rest of two, so 15 sections. The last section ends at
    // the requested end, not at a full week.
    QTest::newRow("14 days") << "2026-01-15 00:00:00" << 2 << "2026-01-15 00:00:00";
    QTest::newRow("10 days") << "2026-01-11 00:00:00" << 2 << "2026-01-11 00:00:00";
    QTest::newRow("100 days") << "2026-04-11 00:00:00" << 15 << "2026-04-11 00:00:00";
    // A reversed range gives an empty plan, so there is no last end to compare.
    QTest::newRow("end before start") << "2025-12-31 00:00:00" << 0 << QString();
}

void DownloadAssistantTest::theDormantPlanCutsWeeks()
{
    QFETCH(QString, end);
    QFETCH(int, sections);
    QFETCH(QString, lastEnd);
    DownloadTransAssitant assistant;
    assistant.createReqSections(QStringLiteral("2026-01-01 00:00:00"), end);
    const QMap<int, QStringList> plan = assistant.sectionPlan();
    QCOMPARE(plan.size(), sections);
    // last() must not be called on an empty map. It returns the section with the highest number,
    // whose entry 1 is its end time.
    if (sections > 0)
        QCOMPARE(plan.last().value(1), lastEnd);
}

TORAVI_TEST_CLASS(DownloadAssistantTest)
#include "DownloadAssistantTest.moc"
