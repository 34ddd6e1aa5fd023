#include "crashcourier/CourierLog.h"
#include "CourierFixture.h"

#include <QRegularExpression>

class CourierLogTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Courier::freshStart(); }
    void linesCarryTheLevelAndTheMainProgramsFormat_data();
    void linesCarryTheLevelAndTheMainProgramsFormat();
    void firstLineOfAMonthMakesItsFolder();
};

void CourierLogTest::linesCarryTheLevelAndTheMainProgramsFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    QTest::newRow("info") << int(QtInfoMsg) << "";
}

void CourierLogTest::linesCarryTheLevelAndTheMainProgramsFormat()
{
    QFETCH(int, type);
    QFETCH(QString, prefix);
    const QMessageLogContext context("src/file.cpp", 42, "f", "default");
    const QString line
        = courier::CourierLog::line(QtMsgType(type), context, QStringLiteral("100% 上报 %1"));
    const QRegularExpression format(QStringLiteral(
        R"(^DateTime:\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \S+ 100% 上报 %1 File:src/file.cpp  Line:42$)"));
    QVERIFY(line.startsWith(prefix + QStringLiteral("DateTime:")));
    QVERIFY2(format.match(line.mid(prefix.size())).hasMatch(), qPrintable(line));
}

void CourierLogTest::firstLineOfAMonthMakesItsFolder()
{
    const QString path = courier::CourierLog::logFilePath();
    QVERIFY(path.endsWith(QDate::currentDate().toString(QStringLiteral("/yyyy/MM"))
                          + QStringLiteral("/CrashCourier.log")));
    QVERIFY(!QFileInfo::exists(CrashPaths::logRoot()));
    const QMessageLogContext context;
    courier::myMessageOutput(QtDebugMsg, context, QStringLiteral("first"));
    courier::myMessageOutput(QtInfoMsg, context, QStringLiteral("second"));
    const QStringList lines = TestSupport::readFile(path).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Debug:DateTime:")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("DateTime:")));
    QCOMPARE(lines.at(2), QString());
}

TORAVI_TEST_CLASS(CourierLogTest)
#include "CourierLogTest.moc"
