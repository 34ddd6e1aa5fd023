#define QTEST_QPA_MOUSE_HANDLING
#include "FakeMarket.h"
#include "UpdateRoutes.h"
#include "UpdaterFixture.h"
#include "net/BodyLimit.h"
#include "tests/support/ShortLimitFor.h"
#include "tests/support/TestSupport.h"
#include "updater/DownloadWidget.h"
#include "updater/ProcessStop.h"
#include "updater/UpdaterResources.h"
#include "widgets/Question.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

using Updater::DownloadWidget;
using namespace UpdaterFixture;

namespace {

// The bytes of a body refused for its size, as the updater's log tells them.
QtMessageHandler s_previousHandler = nullptr;
qint64 s_refusedAfter = -1;

void readRefusedSize(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression refused(QStringLiteral("wrong size after (\\d+) bytes"));
    const QRegularExpressionMatch match = refused.match(message);
    if (match.hasMatch())
        s_refusedAfter = match.captured(1).toLongLong();
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// Reports a chosen amount of free space, so the threshold can be tried on any disk.
class SpaceWidget : public DownloadWidget
{
public:
    SpaceWidget(const QString &url, qint64 freeMiB)
        : DownloadWidget(QStringLiteral("1.1.1.1"), QString(), url, QString())
        , m_free(freeMiB)
    { }
    qint64 getDiskFreeSpace(QString path) override
    {
        return m_free < 0 ? DownloadWidget::getDiskFreeSpace(path) : m_free;
    }

private:
    qint64 m_free;
};

} // namespace

class UpgradeFlowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void downloadsVerifiesAndInstalls_data();
    void downloadsVerifiesAndInstalls();
    void failuresLeaveTheInstallationAsItWas_data();
    void failuresLeaveTheInstallationAsItWas();
    void missingUserFolderStopsBeforeAnyRequest();
    void cancelDuringDownloadWritesAndStartsNothing();

    void processesOfThisInstallationOnlyAreFound();
    void cancelOrEscapeInTheQuestionStopsNothing_data();
    void cancelOrEscapeInTheQuestionStopsNothing();
    void quitClosesTheOpenQuestion();
    void continueStopsTheRunningProgramsAndUpdates();
    void withoutRunningProgramsNothingIsAsked();
    void cancelDuringThePauseLooksForNothing();

private:
    QString url(UpdateRoutes::Road road) const
    {
        return m_market.url(UpdateRoutes::imagePath(road));
    }
    QString imagePath() const
    {
        return DownloadWidget::downloadFolder() + QLatin1Char('/')
            + DownloadWidget::imageFileName();
    }
    QProcess *startProgram(const QString &path);
    void expectUntouched();

    FakeMarket m_market;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_recordDir;
    QString m_install;
    QString m_record;
    int m_quits = 0;
    QList<QProcess *> m_started;
};

void UpgradeFlowTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    m_market.update().setImage(makeImage(QStringLiteral("new")));
    QVERIFY(!m_market.update().signature().isEmpty());
    Updater::initResources();
    DownloadWidget::setQuitFunction([this] { ++m_quits; });
}

void UpgradeFlowTest::init()
{
    QDir().mkpath(TestSupport::documents() + QStringLiteral("/ToraviAssistData"));
    QFile::remove(imagePath());
    m_dir = std::make_unique<QTemporaryDir>();
    m_install = m_dir->path() + QStringLiteral("/Toravi");
    QVERIFY(makeInstallation(m_install, QStringLiteral("old")));
    m_recordDir = std::make_unique<QTemporaryDir>();
    m_record = m_recordDir->path() + QStringLiteral("/record.txt");
    qputenv("TORAVI_FAKEAPP_RECORD", m_record.toUtf8());
    m_quits = 0;
    m_market.clearRequests();
}

void UpgradeFlowTest::cleanup()
{
    Question::resetSeam();
    BodyLimit::setCeiling(-1);
    for (QProcess *process : qAsConst(m_started)) {
        process->kill();
        process->waitForFinished(5000);
        delete process;
    }
    m_started.clear();
}

void UpgradeFlowTest::cleanupTestCase()
{

    // A quit still pending must not end the event loops of the classes after this one.
    DownloadWidget::setQuitFunction([] {});
    m_market.stop();
}

QProcess *UpgradeFlowTest::startProgram(const QString &path)
{
    auto *process = new QProcess;
    m_started << process;
    process->start(path, {QStringLiteral("--stay")});
    process->waitForStarted(5000);
    return process;
}

void UpgradeFlowTest::expectUntouched()
{
    QCOMPARE(installedVersion(m_install), QStringLiteral("old"));
    QVERIFY(!QFile::exists(imagePath()));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("Toravi")}));
}

void UpgradeFlowTest::downloadsVerifiesAndInstalls_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<qint64>("freeMiB");
    QTest::newRow("length, exactly 2048 MiB free") << int(UpdateRoutes::WithLength) << qint64(2048);
    QTest::newRow("chunked without length") << int(UpdateRoutes::Chunked) << qint64(-1);
    QTest::newRow("relative redirect") << int(UpdateRoutes::RelativeRedirect) << qint64(-1);
    QTest::newRow("slow stream") << int(UpdateRoutes::Slow) << qint64(-1);
}

void UpgradeFlowTest::downloadsVerifiesAndInstalls()
{
    QFETCH(int, road);
    QFETCH(qint64, freeMiB);
    // Pieces of an eighth of the image, whatever the size of the program packed in it.
    if (road == UpdateRoutes::Slow)
        m_market.update().setSlowStream(qMax(256, m_market.update().image().size() / 8), 30);
    SpaceWidget window(url(UpdateRoutes::Road(road)), freeMiB);
    window.setApplicationFolder(m_install);
    window.show();
    QList<double> targets;
    connect(window.animationTimer(), &QTimer::timeout, &window, [&] {
        targets << window.targetProgress();
    });
    TestSupport::Answers answers;
    window.toUpgrade();

    QCOMPARE(answers.asked(), 0);
    QVERIFY(window.quitRequested());
    QCOMPARE(window.shownProgress(), 1.0);
    QCOMPARE(window.statusText(), QStringLiteral("正在准备，请耐心等待"));
    QCOMPARE(window.animationTimer()->interval(), 5);
    QVERIFY(std::is_sorted(targets.cbegin(), targets.cend()));
    QCOMPARE(QFileInfo(imagePath()).size(), qint64(m_market.update().image().size()));
    QVERIFY(TestSupport::waitUntil([this] { return !readRecord(m_record).isEmpty(); }, 20000));
    QCOMPARE(readRecord(m_record),
             QStringList({QStringLiteral("new ") + QFileInfo(m_install).canonicalFilePath()
                          + QStringLiteral("/ToraviAssist")}));
    QCOMPARE(installedVersion(m_install), QStringLiteral("new"));
    QTRY_COMPARE(m_quits, 1);
}

void UpgradeFlowTest::failuresLeaveTheInstallationAsItWas_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<qint64>("freeMiB");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("requested");
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_market.port());
    auto road = [&base](UpdateRoutes::Road r) {
        return base + UpdateRoutes::imagePath(r);
    };
    QTest::newRow("404") << road(UpdateRoutes::Missing) << qint64(-1) << "下载失败"
                         << "下载失败" << true;
    QTest::newRow("redirect page to another host")
        << road(UpdateRoutes::ForeignRedirect) << qint64(-1) << "下载失败"
        << "下载失败" << true;
    QTest::newRow("bad signature") << road(UpdateRoutes::BadSignature) << qint64(-1) << "更新失败"
                                   << "安装包校验失败,请稍后重试" << true;
    QTest::newRow("2047 MiB free") << road(UpdateRoutes::WithLength) << qint64(2047) << "更新失败"
                                   << "磁盘剩余空间不足200M,请释放一些再进行更新" << false;
    QTest::newRow("stall") << road(UpdateRoutes::Stall) << qint64(-1) << "下载失败"
                           << "下载超时" << true;
    // Cut at the test's ceiling of 1 MiB instead of the image cap.
    QTest::newRow("body without end") << road(UpdateRoutes::Endless) << qint64(-1) << "下载失败"
                                      << "安装包大小有误，下载已停止" << true;
    QTest::newRow("ends halfway") << road(UpdateRoutes::Cut) << qint64(-1) << "下载失败"
                                  << "下载失败" << true;
    QTest::newRow("plain http elsewhere")
        << "http://downloads.example.com/ToraviAssist.zip" << qint64(-1) << "下载失败"
        << "下载失败" << false;
    QTest::newRow("empty address") << QString() << qint64(-1) << "下载失败"
                                   << "下载失败" << false;
}

void UpgradeFlowTest::failuresLeaveTheInstallationAsItWas()
{
    QFETCH(QString, address);
    QFETCH(qint64, freeMiB);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, requested);
    const bool endless = address.contains(QLatin1String("/endless/"));
    if (endless)
        BodyLimit::setCeiling(1024 * 1024);
    s_refusedAfter = -1;
    s_previousHandler = qInstallMessageHandler(readRefusedSize);
    const auto restoreLog = qScopeGuard([] { qInstallMessageHandler(s_previousHandler); });
    // A silent server is ended by the request layer's limit, shortened here.
    const bool stall = address.contains(QLatin1String("/stall/"));
    std::optional<ShortLimitFor> limit;
    if (stall)
        limit.emplace(m_market, UpdateRoutes::imagePath(UpdateRoutes::Stall), 1000);
    QElapsedTimer clock;
    clock.start();
    SpaceWidget window(address, freeMiB);
    window.setApplicationFolder(m_install);
    window.show();
    TestSupport::Answers answers {Question::Answer::Yes};
    window.toUpgrade();

    QCOMPARE(answers.asked(), 1);
    QVERIFY2(askedTexts().startsWith(title + QLatin1Char('|')), qPrintable(askedTexts()));
    QVERIFY2(askedTexts().contains(QLatin1Char('|') + text + QLatin1Char('|')),
             qPrintable(askedTexts()));
    QVERIFY(window.quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QCOMPARE(m_market.requests().isEmpty(), !requested);
    if (stall)
        QVERIFY(clock.elapsed() < 15000);
    // A body without end is read no further than one chunk past the cap.
    if (endless) {
        QVERIFY2(s_refusedAfter > 1024 * 1024, qPrintable(QString::number(s_refusedAfter)));
        QVERIFY2(s_refusedAfter <= 1024 * 1024 + BodyLimit::ChunkBytes,
                 qPrintable(QString::number(s_refusedAfter)));
    }
    // Nothing was started: no program wrote its record.
    QTest::qWait(50);
    QCOMPARE(readRecord(m_record), QStringList());
    expectUntouched();
}

void UpgradeFlowTest::missingUserFolderStopsBeforeAnyRequest()
{
    QDir(TestSupport::documents() + QStringLiteral("/ToraviAssistData")).removeRecursively();
    SpaceWidget window(url(UpdateRoutes::WithLength), -1);
    window.setApplicationFolder(m_install);
    TestSupport::Answers answers {Question::Answer::Yes};
    window.toUpgrade();
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().contains(QStringLiteral("未找到用户目录,请先安装程序再进行升级")));
    QVERIFY(m_market.requests().isEmpty());
    QTRY_COMPARE(m_quits, 1);
}

void UpgradeFlowTest::cancelDuringDownloadWritesAndStartsNothing()
{
    m_market.update().setSlowStream(512, 150);
    SpaceWidget window(url(UpdateRoutes::Slow), -1);
    window.setApplicationFolder(m_install);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Once bytes flow, the user closes the window and confirms.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, &window, [&] {
        if (window.targetProgress() <= 0)
            return;
        poll.stop();
        auto *close = window.findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"));
        QVERIFY(close);
        QTimer::singleShot(0, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    });
    poll.start();
    TestSupport::Answers answers {Question::Answer::Yes};
    window.toUpgrade();
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().startsWith(QStringLiteral("更新|是否取消?")));
    QVERIFY(window.quitRequested());
    QVERIFY(window.targetProgress() < 1);
    QTRY_COMPARE(m_quits, 1);
    QTest::qWait(50);
    QCOMPARE(readRecord(m_record), QStringList());
    expectUntouched();
}

void UpgradeFlowTest::processesOfThisInstallationOnlyAreFound()
{
    const QString elsewhere = m_dir->path() + QStringLiteral("/Other");
    QDir().mkpath(elsewhere);
    QVERIFY(placeFakeProgram(elsewhere + QStringLiteral("/ToraviAssist")));
    QVERIFY(placeFakeProgram(m_install + QStringLiteral("/Mirelo")));
    QVERIFY(placeFakeProgram(m_install + QStringLiteral("/toraviassist")));
    QProcess *main = startProgram(m_install + QStringLiteral("/ToraviAssist"));
    QProcess *im = startProgram(m_install + QStringLiteral("/Mirelo"));
    QProcess *lower = startProgram(m_install + QStringLiteral("/toraviassist"));
    QProcess *other = startProgram(elsewhere + QStringLiteral("/ToraviAssist"));
    const QStringList names = {QStringLiteral("ToraviAssist"), QStringLiteral("Mirelo")};

    QList<int> pids = {42};
    Updater::getPidByName(pids, names, m_install);
    QList<int> expected = {42, int(main->processId()), int(im->processId())};
    std::sort(expected.begin() + 1, expected.end());
    QCOMPARE(pids, expected);

    pids.clear();
    Updater::getPidByName(pids, names, QString());
    QCOMPARE(pids, QList<int>());

    Updater::KillAppProcess(QString::number(main->processId()));
    QVERIFY(main->waitForFinished(5000));
    QCOMPARE(main->exitStatus(), QProcess::CrashExit); // ended by the signal
    QCOMPARE(other->state(), QProcess::Running);
    QCOMPARE(lower->state(), QProcess::Running);
    Updater::KillAppProcess(QStringLiteral("not a number"));
    Updater::KillAppProcess(QStringLiteral("-1"));
    QCOMPARE(im->state(), QProcess::Running);
}

void UpgradeFlowTest::cancelOrEscapeInTheQuestionStopsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("取消") << false;
    QTest::newRow("Escape") << true;
}

void UpgradeFlowTest::cancelOrEscapeInTheQuestionStopsNothing()
{
    QFETCH(bool, escape);
    QProcess *main = startProgram(m_install + QStringLiteral("/ToraviAssist"));
    DownloadWidget window(
        QStringLiteral("1.1.1.1"), QString(), url(UpdateRoutes::WithLength), QString());
    window.setApplicationFolder(m_install);
    window.show();
    QStringList statuses;
    QStringList seen;
    // "取消" is the box's cancel button; Escape is pressed in the box itself.
    if (!escape)
        Question::answerNext({Question::Answer::No});
    Question::setHook([&](QDialog *box) {
        statuses << window.statusText();
        seen << dialogTexts(box);
        if (escape)
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
    });
    window.begin();
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().contains(QStringLiteral("检测到Toravi助手正在运行")));
    QVERIFY(seen.first().contains(QStringLiteral("|继续更新|取消")));
    QCOMPARE(statuses, QStringList({QStringLiteral("正在初始化，请耐心等待")}));
    QVERIFY(window.quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QVERIFY(!main->waitForFinished(200));
    QVERIFY(m_market.requests().isEmpty());
    expectUntouched();
}

void UpgradeFlowTest::quitClosesTheOpenQuestion()
{
    QProcess *main = startProgram(m_install + QStringLiteral("/ToraviAssist"));
    DownloadWidget window(
        QStringLiteral("1.1.1.1"), QString(), url(UpdateRoutes::WithLength), QString());
    window.setApplicationFolder(m_install);
    window.show();
    bool leftOpen = false;
    Question::setHook([&](QDialog *box) {
        // The window is closed from outside while the question waits for an answer.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        QTimer::singleShot(5000, box, [box, &leftOpen] {
            leftOpen = true;
            box->done(-1);
        });
    });
    window.begin();
    QVERIFY(!leftOpen);
    QVERIFY(window.quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QCOMPARE(main->state(), QProcess::Running);
    QVERIFY(m_market.requests().isEmpty());
}

void UpgradeFlowTest::continueStopsTheRunningProgramsAndUpdates()
{
    const QString elsewhere = m_dir->path() + QStringLiteral("/Other");
    QDir().mkpath(elsewhere);
    QVERIFY(placeFakeProgram(elsewhere + QStringLiteral("/ToraviAssist")));
    QVERIFY(placeFakeProgram(m_install + QStringLiteral("/Mirelo")));
    QList<QProcess *> ours = {startProgram(m_install + QStringLiteral("/ToraviAssist")),
                              startProgram(m_install + QStringLiteral("/ToraviAssist")),
                              startProgram(m_install + QStringLiteral("/Mirelo"))};
    QProcess *other = startProgram(elsewhere + QStringLiteral("/ToraviAssist"));
    // The fake programs started here record themselves too; only what starts later counts.
    QTRY_COMPARE(readRecord(m_record).size(), 4);
    QFile::remove(m_record);

    DownloadWidget window(
        QStringLiteral("1.1.1.1"), QString(), url(UpdateRoutes::WithLength), QString());
    window.setApplicationFolder(m_install);
    window.show();
    TestSupport::Answers answers {Question::Answer::Yes};
    window.begin();
    QCOMPARE(answers.asked(), 1);
    for (QProcess *process : ours)
        QVERIFY(process->state() == QProcess::NotRunning || process->waitForFinished(5000));
    QCOMPARE(other->state(), QProcess::Running);
    QVERIFY(window.quitRequested());
    QVERIFY(TestSupport::waitUntil([this] { return !readRecord(m_record).isEmpty(); }, 20000));
    QCOMPARE(readRecord(m_record).first(),
             QStringLiteral("new ") + QFileInfo(m_install).canonicalFilePath()
                 + QStringLiteral("/ToraviAssist"));
    QCOMPARE(installedVersion(m_install), QStringLiteral("new"));
    QTRY_COMPARE(m_quits, 1);
}

void UpgradeFlowTest::withoutRunningProgramsNothingIsAsked()
{
    // The program of another installation is not ours to stop.
    const QString elsewhere = m_dir->path() + QStringLiteral("/Other");
    QDir().mkpath(elsewhere);
    QVERIFY(placeFakeProgram(elsewhere + QStringLiteral("/ToraviAssist")));
    QProcess *other = startProgram(elsewhere + QStringLiteral("/ToraviAssist"));
    DownloadWidget window(
        QStringLiteral("1.1.1.1"), QString(), url(UpdateRoutes::Missing), QString());
    window.setApplicationFolder(m_install);
    window.show();
    QStringList statuses;
    TestSupport::Answers answers {Question::Answer::Yes};
    answers.onAsked([&](QDialog *) { statuses << window.statusText(); });
    QElapsedTimer clock;
    clock.start();
    window.begin();
    QVERIFY(clock.elapsed() >= 1000);
    // Only the download's own failure is shown, after the status moved on.
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().startsWith(QStringLiteral("下载失败|")));
    QCOMPARE(statuses, QStringList({QStringLiteral("正在读取文件列表，请耐心等待")}));
    QCOMPARE(other->state(), QProcess::Running);
    QTRY_COMPARE(m_quits, 1);
}

void UpgradeFlowTest::cancelDuringThePauseLooksForNothing()
{
    QProcess *main = startProgram(m_install + QStringLiteral("/ToraviAssist"));
    DownloadWidget window(
        QStringLiteral("1.1.1.1"), QString(), url(UpdateRoutes::WithLength), QString());
    window.setApplicationFolder(m_install);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"));
    QTimer::singleShot(100, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    TestSupport::Answers answers {Question::Answer::Yes};
    window.begin();
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().startsWith(QStringLiteral("更新|是否取消?")));
    QVERIFY(window.quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QCOMPARE(window.statusText(), QStringLiteral("正在初始化，请耐心等待"));
    QCOMPARE(main->state(), QProcess::Running);
    QVERIFY(m_market.requests().isEmpty());
    expectUntouched();
}

TORAVI_TEST_CLASS(UpgradeFlowTest)
#include "UpgradeFlowTest.moc"
